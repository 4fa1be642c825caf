#pragma once
// The client's one resource interface. Requests with callbacks per asset kind are
// answered at once from the kind's cache, or collected in batches that wait in one
// first-in first-out queue; at most 3 loading routines take batches from it, and a
// batch of more than 8 items loads in branches of 8 side by side. A batch's callback
// runs once every item of it, branches included, has completed.
//
//   ResourceLoader::Init(bootComponent);      // routines run on this component
//   ResourceLoader::LoadTable();              // every kind's manifest and map
//   ILoadAdapter* loader = ResourceLoader::Adapter();
//   loader->RequestUI("ui_login", [](std::shared_ptr<engine::Template> t) { t->Instantiate(canvas); });
//   loader->LoadIcon("icon_gold", image, true);     // at once
//   LuaFileDict scripts; loader->LoadLua(scripts);  // every script of "luasrc"
//
// State machines and tutorial machines reach their callbacks as scripts (the
// script engine registers the class "StateMachine" with engine::AssetFactory:
// client/script/ScriptTypes.h); the loader hands out its cached copy, which the
// receiver clones before running it. Beat maps and skeleton data reach theirs as
// engine::DataAsset (their own subsystems register "BeatNodes" and
// "SkeletonDataAsset" and cast); tables come back from FetchTable as DataAsset
// too (use FetchTableAs).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "client/assets/Generators.h"
#include "client/assets/RequestAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

using TemplateCallback = std::function<void(std::shared_ptr<engine::Template>)>;
using AudioCallback = std::function<void(std::shared_ptr<engine::AudioClip>)>;
using DataCallback = std::function<void(std::shared_ptr<engine::DataAsset>)>;
namespace StateMachine {
class StateMachine;
}
using StateMachineCallback = std::function<void(std::shared_ptr<StateMachine::StateMachine>)>;
using AssetCallback = std::function<void(engine::AssetPtr)>;

class ILoadAdapter {
public:
    virtual ~ILoadAdapter() = default;
    virtual void RequestIcon(const std::string& name, engine::Component* image, bool nativeSize) = 0;
    virtual void RequestUI(int32_t eui, TemplateCallback callback) = 0;
    virtual void RequestUI(const std::string& name, TemplateCallback callback) = 0;
    virtual void RequestUI_Prefab(const std::string& name, TemplateCallback callback) = 0;
    virtual void RequestPrefab(const std::string& name, TemplateCallback callback) = 0;
    virtual void RequestAudio(const std::string& name, AudioCallback callback) = 0;
    virtual void RequestStateMachine(const std::string& name, StateMachineCallback callback) = 0;
    virtual void RequestNovice(const std::string& name, StateMachineCallback callback) = 0;
    virtual void RequestScene(const std::string& name, bool additive) = 0;
    virtual void RequestMusicGame(const std::string& name, DataCallback callback) = 0;
    virtual void RequestSpine(const std::string& name, DataCallback callback) = 0;
    virtual engine::Routine RequestTable(const std::string& name, AssetCallback callback) = 0;
    virtual void LoadIcon(const std::string& name, engine::Component* image, bool nativeSize) = 0;
    virtual bool LoadLua(LuaFileDict& dict) = 0;
    virtual bool LoadScene(const std::string& name, bool additive) = 0;
    virtual std::shared_ptr<engine::Sprite> FetchIcon(const std::string& name) = 0;
    virtual engine::GameObject* FetchUI(const std::string& name) = 0;
    virtual engine::GameObject* FetchPrefab(const std::string& name) = 0;
    virtual std::shared_ptr<engine::Template> FetchEffect(const std::string& name) = 0;
    virtual std::shared_ptr<engine::DataAsset> FetchTable(const std::string& className) = 0;
    virtual std::shared_ptr<engine::AudioClip> FetchAudio(const std::string& name) = 0;
    virtual IAsyncRequestLoad* AsyncRequestLoad(bool newQueue) = 0;
    virtual engine::Routine WaitLoading() = 0;
    virtual bool IsReady() const = 0;
    virtual void CancelRequestIcon() = 0;

    // The table of that class as T (the table module's base), or nothing.
    template <class T>
    std::shared_ptr<T> FetchTableAs(const std::string& className) {
        return std::dynamic_pointer_cast<T>(FetchTable(className));
    }
};

class ResourceLoader : public ILoadAdapter {
public:
    static constexpr int32_t REQUESTS_FOR_QUEUE = 8;

    static void Init(engine::Behaviour* host);
    static bool LoadTable();
    static ILoadAdapter* Adapter() { return ms_instance.get(); }
    static ResourceLoader* Instance() { return ms_instance.get(); }
    static AsyncRequestAssets* DefaultAssetLoader();
    static AsyncRequestAssets* GetWindowUIRequest();
    static void SetLoadRequest(const std::shared_ptr<RequestAssetBase>& batch);
    // The same for one of the loader's own batches (DefaultAssetLoader, GetWindowUIRequest),
    // queued only while idle: a queued or loading batch takes the new items as it goes.
    static void SetLoadRequest(RequestAssetBase* ownBatch);
    static engine::Routine ReleaseUnUsed();
    static void ReleaseResources(LoadingType type);
    static void Destroy();

    BaseGenerator* operator[](LoadingType type) const;
    bool HasCorotuine() const { return m_usedCoroutine < 3; }
    int32_t UsedCoroutines() const { return m_usedCoroutine; }
    size_t QueueLength() const { return m_loadingQueue.size(); }
    template <class G>
    G* RegisterGenrator(LoadingType type, std::string folder) {
        auto g = std::make_unique<G>();
        g->SetFolderWithBundleName(std::move(folder));
        G* raw = g.get();
        m_Generaters[static_cast<size_t>(type)] = std::move(g);
        return raw;
    }

    // --- ILoadAdapter ---
    void RequestIcon(const std::string& name, engine::Component* image, bool nativeSize) override;
    void RequestUI(int32_t eui, TemplateCallback callback) override;
    void RequestUI(const std::string& name, TemplateCallback callback) override;
    void RequestUI_Prefab(const std::string& name, TemplateCallback callback) override;
    void RequestPrefab(const std::string& name, TemplateCallback callback) override;
    void RequestAudio(const std::string& name, AudioCallback callback) override;
    void RequestStateMachine(const std::string& name, StateMachineCallback callback) override;
    void RequestNovice(const std::string& name, StateMachineCallback callback) override;
    void RequestScene(const std::string& name, bool additive) override;
    void RequestMusicGame(const std::string& name, DataCallback callback) override;
    void RequestSpine(const std::string& name, DataCallback callback) override;
    engine::Routine RequestTable(const std::string& name, AssetCallback callback) override;
    void LoadIcon(const std::string& name, engine::Component* image, bool nativeSize) override;
    bool LoadLua(LuaFileDict& dict) override;
    bool LoadScene(const std::string& name, bool additive) override;
    std::shared_ptr<engine::Sprite> FetchIcon(const std::string& name) override;
    engine::GameObject* FetchUI(const std::string& name) override;
    engine::GameObject* FetchPrefab(const std::string& name) override;
    std::shared_ptr<engine::Template> FetchEffect(const std::string& name) override;
    std::shared_ptr<engine::DataAsset> FetchTable(const std::string& className) override;
    std::shared_ptr<engine::AudioClip> FetchAudio(const std::string& name) override;
    IAsyncRequestLoad* AsyncRequestLoad(bool newQueue) override;
    engine::Routine WaitLoading() override;
    bool IsReady() const override { return m_usedCoroutine < 1 && m_loadingQueue.empty(); }
    void CancelRequestIcon() override;

    // The loader's own batches (for the screen manager and tests).
    const std::shared_ptr<AsyncRequestIcon>& IconBatch() const { return m_requestIcon; }
    const std::shared_ptr<AsyncRequestAssets>& AudioBatch() const { return m_requestAudio; }

    UIGenerator* m_uiGenerator = nullptr;
    UIIconGenerator* m_iconGenerator = nullptr;
    DBGenerator* m_dbGenerator = nullptr;
    LuaGenerator* m_luaGenerator = nullptr;
    PrefabGenerator* m_prefabGenerator = nullptr;
    AudioGenerator* m_audioGenerator = nullptr;
    EffectGenerator* m_effectGenerator = nullptr;
    SceneGenerator* m_sceneGerator = nullptr;
    StateMachineGenerator* m_statemachineGenerator = nullptr;
    NoviceGenerator* m_noviceGenerator = nullptr;
    MusicGameGenerator* m_musicgameGenerator = nullptr;
    SpineGenerator* m_spineGenerator = nullptr;

private:
    ResourceLoader();
    void RequestTemplate(LoadingType type, const std::string& name, TemplateCallback callback);
    void SyncRequest(MappedGenerator* g, const std::string& name, const DataCallback& callback);
    void Enqueue(const std::shared_ptr<RequestAssetBase>& batch);
    engine::Routine QueueRoutine();
    engine::Routine LoadingRoutine(std::shared_ptr<RequestAssetBase> batch, std::shared_ptr<RequestAssetBase> parent);
    void StartOnHost(engine::Routine r);

    static std::unique_ptr<ResourceLoader> ms_instance;
    std::deque<std::shared_ptr<RequestAssetBase>> m_loadingQueue;
    engine::Ref<engine::Behaviour> m_mainObj;
    int32_t m_usedCoroutine = 0;
    std::shared_ptr<AsyncRequestIcon> m_requestIcon;
    std::shared_ptr<AsyncRequestAssets> m_requestAsset;
    std::shared_ptr<AsyncRequestAssets> m_requestStateMachine;
    std::shared_ptr<AsyncRequestAssets> m_requestWindowUI;
    std::shared_ptr<AsyncRequestAssets> m_requestAudio;
    std::unique_ptr<BaseGenerator> m_Generaters[static_cast<size_t>(LoadingType::MAX_OF_TYPE)];
};
