/*
 * Callers fill a batch through IAsyncRequestLoad or AsyncRequestIcon::Add, the loader drives it
 * through RequestAssetBase, and the callback reads the results through IRequestAsset. Items are
 * held by shared_ptr, so the loader can put the same item into a second batch and have its result
 * show up in both. The loader moves a batch from None to EnQueue to Loading and back to None, and
 * the callback runs after that return.
 */
#pragma once
// Request records and batches of the resource loader. A batch (RequestAssetBase)
// is a list of items, one asset each, with a state and one callback; the loader
// queues it, loads its items through the kinds' generators and then hands the
// batch to its callback, which looks its item up by name.
//
//   auto* load = ResourceLoader::Adapter()->AsyncRequestLoad(true);
//   load->AddAudio("bgm_login");
//   load->Callback([](IRequestAsset& done) {
//       if (auto* item = done.Item("bgm_login")) Play(item->Cast<engine::AudioClip>());
//   });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/template/Template.h"

// The values are array indexes: the loader keeps one generator per value. A new kind needs
// MAX_OF_TYPE raised, a generator registered in the loader's constructor and an entry in
// LoadTable; items of a kind without a generator complete with a null asset.
enum class LoadingType : int32_t {
    UI = 0,
    MIN_OF_TYPE = 0,
    UIIcon = 1,
    Table = 2,
    Lua = 3,
    Prefab = 4,
    Audio = 5,
    Effect = 6,
    Scene = 7,
    StateMachine = 8,
    Novice = 9,
    MusicGame = 10,
    Spine = 11,
    // One past the last kind: 12 for the indexes 0 to 11. MIN_OF_TYPE, by contrast, is itself a
    // kind, the same value as UI.
    MAX_OF_TYPE = 12,
};

// None covers both a batch never queued and one whose run has ended. The loader tests for it
// before it queues one of its shared batches, which keeps that batch from standing in the queue
// twice.
enum class RequestState : int32_t { None = 0, EnQueue = 1, Loading = 2 };

class RequestItem {
public:
    RequestItem(std::string name, LoadingType type) : Name(std::move(name)), loadingType(type) {}
    virtual ~RequestItem() = default;

    std::string Name;
    LoadingType loadingType;
    bool HasManifest = false;
    engine::AssetPtr asset;

    virtual void Reset();
    // The loader calls this even when nothing was loaded, so the pointer can be null.
    virtual void OnComplete(engine::AssetPtr loaded);

    // The asset as a template, or nothing.
    std::shared_ptr<engine::Template> Prefab() const { return engine::AssetCast<engine::Template>(asset); }
    template <class T>
    std::shared_ptr<T> Cast() const {
        return engine::AssetValue<T>(asset);
    }
    // A new copy of a template asset (at the scene root), or nothing.
    engine::GameObject* Instance() const;
    template <class C>
    C* InstanceComponent() const;
};

class RequestIcon : public RequestItem {
public:
    RequestIcon(std::string name, engine::Component* image, bool nativeSize);
    // A Ref and not a plain pointer, since the image can go away while its icon loads. After a run
    // the loader drops the items whose m_image tests false.
    engine::Ref<engine::Component> m_image;
    bool isNativeSize = false;
    void Reset() override;
    void OnComplete(engine::AssetPtr loaded) override;
};

class RequestScene : public RequestItem {
public:
    RequestScene(std::string name, bool additive) : RequestItem(std::move(name), LoadingType::Scene), IsAdditive(additive) {}
    bool IsAdditive = false;
    bool IsValid = false;
    bool IsSceneValid() const;
    bool IsSceneLoaded() const;
};

class IRequestAsset;
using RequestCallback = std::function<void(IRequestAsset&)>;

class IRequestLoad {
public:
    virtual ~IRequestLoad() = default;
    virtual RequestState State() const = 0;
    virtual bool IsRequestValid() const = 0;
    // A count of items from the front: the loader passes how many the ended run went through, such
    // as 20 for 20 items, or 0 when it cancels or releases.
    virtual void Reset(int32_t start) = 0;
};

class IRequestAsset {
public:
    virtual ~IRequestAsset() = default;
    virtual std::vector<std::shared_ptr<RequestItem>>& RequestList() = 0;
    // The pointer is borrowed from the batch, which the loader resets after the callback, so a
    // callback takes the asset and does not keep the item.
    virtual RequestItem* Item(const std::string& name) = 0;
    virtual RequestItem* ItemUI(int32_t eui) = 0;  // by screen kind (UIName.EUI)
    virtual RequestItem* Item(int32_t position) = 0;
};

class IAsyncRequestLoad {
public:
    virtual ~IAsyncRequestLoad() = default;
    virtual RequestItem* Add(const std::string& name, LoadingType type) = 0;
    virtual RequestItem* AddUI(int32_t eui) = 0;
    virtual RequestItem* AddUI(const std::string& name) = 0;
    virtual RequestItem* AddIcon(const std::string& name) = 0;
    virtual RequestItem* AddPrefab(const std::string& name) = 0;
    virtual RequestItem* AddEffect(const std::string& name) = 0;
    virtual RequestItem* AddAudio(const std::string& name) = 0;
    virtual RequestScene* AddScene(const std::string& name, bool additive) = 0;
    virtual bool IsReady() const = 0;
    virtual void Callback(RequestCallback callback) = 0;
};

class RequestAssetBase : public IRequestLoad, public IRequestAsset {
public:
    RequestState State() const override { return m_State; }
    // Sets the field alone. A batch marked busy without standing in the queue would be passed over
    // by the requests that test for None.
    void SetState(RequestState s) { m_State = s; }
    bool IsRequestValid() const override { return !m_requests.empty(); }
    std::vector<std::shared_ptr<RequestItem>>& RequestList() override { return m_requests; }
    RequestItem* Item(const std::string& name) override;
    RequestItem* ItemUI(int32_t eui) override;
    RequestItem* Item(int32_t position) override;
    // There is one slot, read when the items are done, so a call made while the batch is queued or
    // loading still replaces the callback.
    virtual void SetCallback(RequestCallback cb) { m_Callback = std::move(cb); }
    const RequestCallback& GetCallback() const { return m_Callback; }
    virtual bool IsReady() const { return m_State == RequestState::None; }
    // A new empty batch of the same class (the loader's branches).
    virtual std::unique_ptr<RequestAssetBase> NewOfSameClass() const = 0;

    // Tells the batch's routine that a branch of it is still loading.
    int32_t m_PendingBranches = 0;

protected:
    // Can grow while the batch loads, so the loader walks it by index and holds no iterator across
    // a wait.
    std::vector<std::shared_ptr<RequestItem>> m_requests;
    RequestCallback m_Callback;
    RequestState m_State = RequestState::None;
};

class AsyncRequestAssets : public RequestAssetBase, public IAsyncRequestLoad {
public:
    AsyncRequestAssets() = default;
    AsyncRequestAssets(const std::string& name, LoadingType type, RequestCallback cb);

    RequestItem* Add(const std::string& name, LoadingType type) override;
    RequestItem* AddUI(int32_t eui) override;
    RequestItem* AddUI(const std::string& name) override { return Add(name, LoadingType::UI); }
    RequestItem* AddIcon(const std::string& name) override { return Add(name, LoadingType::UIIcon); }
    RequestItem* AddPrefab(const std::string& name) override { return Add(name, LoadingType::Prefab); }
    RequestItem* AddEffect(const std::string& name) override { return Add(name, LoadingType::Effect); }
    RequestItem* AddAudio(const std::string& name) override { return Add(name, LoadingType::Audio); }
    RequestScene* AddScene(const std::string& name, bool additive) override;
    // Needed because IAsyncRequestLoad declares its own pure IsReady; without this override the
    // class would stay abstract.
    bool IsReady() const override { return RequestAssetBase::IsReady(); }
    void Callback(RequestCallback cb) override { SetCallback(std::move(cb)); }
    void Reset(int32_t start) override;
    std::unique_ptr<RequestAssetBase> NewOfSameClass() const override { return std::make_unique<AsyncRequestAssets>(); }

private:
    std::shared_ptr<RequestScene> m_LastScene;  // an unqueued empty-name scene item stays alive for its caller
};

class AsyncRequestIcon : public RequestAssetBase {
public:
    RequestIcon* Add(const std::string& name, engine::Component* image, bool nativeSize);
    void Reset(int32_t start) override;
    std::unique_ptr<RequestAssetBase> NewOfSameClass() const override { return std::make_unique<AsyncRequestIcon>(); }
};

template <class C>
C* RequestItem::InstanceComponent() const {
    engine::GameObject* go = Instance();
    return go ? go->GetComponent<C>() : nullptr;
}
