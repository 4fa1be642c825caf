/*
 * Keeps the list of things to load and the place where each result lands. Requests gather in
 * m_requests in the order they were added, OnComplete stores the loaded asset in its item, and
 * callers find items again by name, position or screen kind. Icon items also hand their sprite to
 * an image element on completion.
 */
#include "client/assets/RequestAsset.h"

#include "client/assets/LoaderServices.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Clearing the name as well means a lookup by the old name no longer finds this item.
void RequestItem::Reset() {
    asset.reset();
    Name.clear();
}

void RequestItem::OnComplete(engine::AssetPtr loaded) { asset = std::move(loaded); }

engine::GameObject* RequestItem::Instance() const {
    auto tpl = Prefab();
    return tpl ? tpl->Instantiate() : nullptr;
}

RequestIcon::RequestIcon(std::string name, engine::Component* image, bool nativeSize)
    : RequestItem(std::move(name), LoadingType::UIIcon), m_image(image), isNativeSize(nativeSize) {}

// Unlike the base version this keeps the name. With the image dropped, a completion that arrives
// later stores its asset but shows nothing.
void RequestIcon::Reset() {
    asset.reset();
    m_image.reset();
}

void RequestIcon::OnComplete(engine::AssetPtr loaded) {
    asset = std::move(loaded);
    if (engine::Component* image = m_image.get()) {
        ImageService::Call(image, engine::AssetCast<engine::Sprite>(asset), isNativeSize);
        // The image is let go after one showing, so completing the item again cannot change the
        // element.
        m_image.reset();
    }
}

bool RequestScene::IsSceneValid() const { return engine::SceneManager::GetSceneByName(Name) != nullptr; }

bool RequestScene::IsSceneLoaded() const {
    auto* s = engine::SceneManager::GetSceneByName(Name);
    return s && s->isLoaded();
}

RequestItem* RequestAssetBase::Item(const std::string& name) {
    for (auto& r : m_requests)
        if (r->Name == name) return r.get();
    return nullptr;
}

RequestItem* RequestAssetBase::ItemUI(int32_t eui) {
    std::string name = UINameService::Call(eui);
    // An empty name must stop here, because Item would match an item whose name Reset has cleared.
    if (name.empty()) return nullptr;
    return Item(name);
}

RequestItem* RequestAssetBase::Item(int32_t position) {
    if (position < 0 || static_cast<size_t>(position) >= m_requests.size()) return nullptr;
    return m_requests[static_cast<size_t>(position)].get();
}

AsyncRequestAssets::AsyncRequestAssets(const std::string& name, LoadingType type, RequestCallback cb) {
    Add(name, type);
    m_Callback = std::move(cb);
}

RequestItem* AsyncRequestAssets::Add(const std::string& name, LoadingType type) {
    if (name.empty()) return nullptr;
    for (auto& r : m_requests)
        if (r->Name == name) {
            // Only the first item of that name is compared: the same type gives it back, another
            // type appends a new item.
            if (r->loadingType == type) return r.get();
            break;
        }
    m_requests.push_back(std::make_shared<RequestItem>(name, type));
    return m_requests.back().get();
}

RequestItem* AsyncRequestAssets::AddUI(int32_t eui) {
    std::string name = UINameService::Call(eui);
    // A screen kind without a name yields null, through Add's check for empty names.
    return Add(name, LoadingType::UI);
}

RequestScene* AsyncRequestAssets::AddScene(const std::string& name, bool additive) {
    auto item = std::make_shared<RequestScene>(name, additive);
    if (!name.empty()) m_requests.push_back(item);
    // A scene with an empty name is not queued, but this reference keeps the returned pointer
    // valid until m_LastScene is replaced.
    m_LastScene = item;
    return item.get();
}

void AsyncRequestAssets::Reset(int32_t /*start*/) {
    m_Callback = nullptr;
    // Drops the list's ownership, so raw pointers from Add may dangle afterwards.
    m_requests.clear();
}

RequestIcon* AsyncRequestIcon::Add(const std::string& name, engine::Component* image, bool nativeSize) {
    // Repeated names are not merged, as each request carries its own image.
    auto item = std::make_shared<RequestIcon>(name, image, nativeSize);
    m_requests.push_back(item);
    return item.get();
}

void AsyncRequestIcon::Reset(int32_t start) {
    // Items stay in the list and are only emptied: with five items, a start of 2 resets positions
    // 2 to 4. A negative start counts as 0, and one past the end does nothing.
    for (size_t i = static_cast<size_t>(std::max(start, 0)); i < m_requests.size(); ++i) m_requests[i]->Reset();
}
