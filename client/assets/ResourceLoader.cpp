/*
 * Turns requests for assets into batches and loads them in routines on a host component. A request
 * for a template, clip, icon or state machine is answered at once when its generator already has
 * the asset; otherwise an item goes into a batch, QueueRoutine takes the batch from the queue, and
 * LoadingRoutine loads the items and runs the callback. The Load and Fetch methods go to the
 * generators directly and skip the queue. The queue and m_usedCoroutine together tell whether work
 * is left. Init has to come first, since it creates the instance and starts QueueRoutine.
 */
#include "client/assets/ResourceLoader.h"

#include "client/assets/AssetMapping.h"
#include "client/assets/LoaderServices.h"
#include "client/script/StateMachine.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using engine::Debug;
using engine::Format;

// Null before Init and after Destroy, so Adapter() and Instance() return null then.
std::unique_ptr<ResourceLoader> ResourceLoader::ms_instance;

// --- set-up --------------------------------------------------------------------

ResourceLoader::ResourceLoader()
    : m_requestIcon(std::make_shared<AsyncRequestIcon>()),
      m_requestAsset(std::make_shared<AsyncRequestAssets>()),
      m_requestStateMachine(std::make_shared<AsyncRequestAssets>()),
      m_requestWindowUI(std::make_shared<AsyncRequestAssets>()),
      m_requestAudio(std::make_shared<AsyncRequestAssets>()) {
    // RegisterGenrator stores each generator in m_Generaters under its kind and returns a plain
    // pointer to it. The members only borrow these pointers; registering a kind a second time
    // would free the first generator and leave its member dangling.
    m_iconGenerator = RegisterGenrator<UIIconGenerator>(LoadingType::UIIcon, "ui_icon");
    m_uiGenerator = RegisterGenrator<UIGenerator>(LoadingType::UI, "ui");
    // Scenes are registered with the same folder name as the UI kind, yet have a generator of
    // their own.
    m_sceneGerator = RegisterGenrator<SceneGenerator>(LoadingType::Scene, "ui");
    m_luaGenerator = RegisterGenrator<LuaGenerator>(LoadingType::Lua, "lua");
    m_prefabGenerator = RegisterGenrator<PrefabGenerator>(LoadingType::Prefab, "prefab");
    m_effectGenerator = RegisterGenrator<EffectGenerator>(LoadingType::Effect, "effect");
    m_audioGenerator = RegisterGenrator<AudioGenerator>(LoadingType::Audio, "audio");
    m_dbGenerator = RegisterGenrator<DBGenerator>(LoadingType::Table, "db");
    m_statemachineGenerator = RegisterGenrator<StateMachineGenerator>(LoadingType::StateMachine, "statemachine");
    m_noviceGenerator = RegisterGenrator<NoviceGenerator>(LoadingType::Novice, "novice");
    m_musicgameGenerator = RegisterGenrator<MusicGameGenerator>(LoadingType::MusicGame, "musicgame");
    m_spineGenerator = RegisterGenrator<SpineGenerator>(LoadingType::Spine, "spine");
}

void ResourceLoader::Init(engine::Behaviour* host) {
    AssetBundleManager::SetDevelopmentAssetBundleServer();
    // A second call keeps the first instance and its host; the new host is ignored.
    if (ms_instance) return;
    RegisterClientAssetClasses();
    ms_instance.reset(new ResourceLoader());
    // Must precede StartOnHost, which without a host logs an error and starts nothing, so the
    // queue would never be served.
    ms_instance->m_mainObj = host;
    ms_instance->StartOnHost(ms_instance->QueueRoutine());
}

bool ResourceLoader::LoadTable() {
    // The result is true with or without an instance, so it does not tell whether tables were
    // loaded.
    if (!ms_instance) return true;
    for (LoadingType t : {LoadingType::Lua, LoadingType::Table, LoadingType::UI, LoadingType::UIIcon, LoadingType::Audio,
                          LoadingType::Effect, LoadingType::Prefab, LoadingType::StateMachine, LoadingType::Novice,
                          LoadingType::MusicGame, LoadingType::Spine, LoadingType::Scene})
        if (BaseGenerator* g = (*ms_instance)[t]) g->LoadTable();
    return true;
}

BaseGenerator* ResourceLoader::operator[](LoadingType type) const {
    // A negative value turns into a huge size_t, so the one comparison rejects values on both
    // sides of the range.
    auto i = static_cast<size_t>(type);
    return i < static_cast<size_t>(LoadingType::MAX_OF_TYPE) ? m_Generaters[i].get() : nullptr;
}

AsyncRequestAssets* ResourceLoader::DefaultAssetLoader() { return ms_instance ? ms_instance->m_requestAsset.get() : nullptr; }
AsyncRequestAssets* ResourceLoader::GetWindowUIRequest() {
    return ms_instance ? ms_instance->m_requestWindowUI.get() : nullptr;
}

void ResourceLoader::Destroy() {
    if (!ms_instance) return;
    ms_instance->m_loadingQueue.clear();
    // The loader's routines use its members, so they are stopped before the instance is freed.
    // This goes for the whole host: routines that others started on it end too.
    if (auto* host = ms_instance->m_mainObj.get()) host->StopAllRoutines();
    ms_instance.reset();
}

void ResourceLoader::StartOnHost(engine::Routine r) {
    if (auto* host = m_mainObj.get()) host->StartRoutine(std::move(r));
    else Debug::LogError("ResourceLoader: the host component is gone; nothing loads");
}

// --- queue ---------------------------------------------------------------------

void ResourceLoader::Enqueue(const std::shared_ptr<RequestAssetBase>& batch) {
    // Does not look at the current state. A batch that is already waiting would be queued and run
    // twice, so callers test for None or pass a new batch.
    batch->SetState(RequestState::EnQueue);
    m_loadingQueue.push_back(batch);
}

void ResourceLoader::SetLoadRequest(const std::shared_ptr<RequestAssetBase>& batch) {
    if (!ms_instance || !batch || !batch->IsRequestValid()) return;
    ms_instance->Enqueue(batch);
}

void ResourceLoader::SetLoadRequest(RequestAssetBase* ownBatch) {
    // The queue shares ownership, so a plain pointer has to be matched to the shared_ptr the
    // loader holds for it. A pointer to a batch that is not one of the loader's five is ignored
    // without a message.
    if (!ms_instance || !ownBatch || ownBatch->State() != RequestState::None) return;
    for (const std::shared_ptr<AsyncRequestAssets>* own : {&ms_instance->m_requestAsset, &ms_instance->m_requestWindowUI,
                                                           &ms_instance->m_requestStateMachine, &ms_instance->m_requestAudio})
        if (own->get() == ownBatch) {
            SetLoadRequest(std::static_pointer_cast<RequestAssetBase>(*own));
            return;
        }
    if (ownBatch == ms_instance->m_requestIcon.get()) SetLoadRequest(std::static_pointer_cast<RequestAssetBase>(ms_instance->m_requestIcon));
}

engine::Routine ResourceLoader::QueueRoutine() {
    for (;;) {
        // With 2 routines in use a third may start, with 3 the queue waits. Branches count as
        // well, but are not held back: a batch of 40 items adds 5 to its own 1, and the next batch
        // is taken only once the count is down to 2.
        while (!m_loadingQueue.empty() && m_usedCoroutine <= 2) {
            auto batch = m_loadingQueue.front();
            m_loadingQueue.pop_front();
            // Raised before the routine starts, because the routine lowers it itself at its end.
            // There is also no wait between the pop and this line, so IsReady never sees the batch
            // in neither place.
            ++m_usedCoroutine;
            StartOnHost(LoadingRoutine(std::move(batch), nullptr));
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine ResourceLoader::LoadingRoutine(std::shared_ptr<RequestAssetBase> batch,
                                               std::shared_ptr<RequestAssetBase> parent) {
    // Both pointers are taken by value, so the routine keeps its batch and the parent alive across
    // its waits, even when the caller has let go of them.
    batch->SetState(RequestState::Loading);
    size_t p = 0;
    auto& list = batch->RequestList();
    // Example: 20 items give 2 groups, branches load items 0 to 7 and 8 to 15, and this routine
    // goes on at p = 16 with the last 4. With 16 items it has none left and only waits. A list of
    // exactly 8 is not split, which also keeps a branch from branching again.
    if (list.size() > static_cast<size_t>(REQUESTS_FOR_QUEUE)) {
        size_t groups = list.size() / REQUESTS_FOR_QUEUE;
        for (size_t g = 0; g < groups; ++g) {
            std::shared_ptr<RequestAssetBase> branch = batch->NewOfSameClass();
            for (size_t i = 0; i < static_cast<size_t>(REQUESTS_FOR_QUEUE); ++i)
                branch->RequestList().push_back(list[g * REQUESTS_FOR_QUEUE + i]);
            ++m_usedCoroutine;
            // Counted before the branch starts, as the branch lowers it when it ends; the other
            // order could let the count miss a branch that finishes at once.
            ++batch->m_PendingBranches;
            StartOnHost(LoadingRoutine(std::move(branch), batch));
        }
        p = groups * REQUESTS_FOR_QUEUE;
    }
    for (;;) {
        // The count is read anew before each item: items added while loading load too.
        while (p < batch->RequestList().size()) {
            // A copy of the shared_ptr, not a reference: the list may grow or be reset during the
            // wait below, and the item has to outlive that.
            std::shared_ptr<RequestItem> item = batch->RequestList()[p++];
            BaseGenerator* g = (*this)[item->loadingType];
            // Starts out holding null, so an item without a generator, or one whose load stores
            // nothing, still completes, with a null asset. One failed item does not stop the
            // batch.
            auto result = std::make_shared<engine::AssetPtr>();
            if (g) co_await g->LoadAssetAsync(item, result);
            item->OnComplete(*result);
        }
        // The callback comes after every item, the branches' too.
        if (batch->m_PendingBranches <= 0) break;
        // Wakes for two reasons: the branches are done, or the list has grown past the size seen
        // here. In both cases the loop goes round again, so late items load before the check on
        // the branches is repeated.
        size_t seen = batch->RequestList().size();
        engine::WaitUntil more([&batch, seen] { return batch->m_PendingBranches <= 0 || batch->RequestList().size() > seen; });
        co_await more;
    }
    // The detour through unsigned makes the subtraction wrap instead of overflowing a signed
    // value. The slot is given back before the callback, so the callback does not find its own
    // batch counted as work in progress.
    m_usedCoroutine = static_cast<int32_t>(static_cast<uint32_t>(m_usedCoroutine) - 1u);
    // Back to None before the callback, so that the callback can queue this same batch again.
    batch->SetState(RequestState::None);
    // A branch ends here without callback or Reset: its items are also in the parent's list, and
    // the parent deals with them there.
    if (parent) {
        --parent->m_PendingBranches;
        co_return;
    }
    if (const auto& cb = batch->GetCallback()) {
        RequestCallback call = cb;  // the callback may replace itself
        call(*batch);
    }
    // If the callback has queued the batch again, its state is now EnQueue and the list is left
    // alone, or the new items would be at risk. Otherwise p tells Reset how many items this run
    // went through, those of the branches included.
    if (batch->State() == RequestState::None) {
        batch->Reset(static_cast<int32_t>(p));
        // Served icon items have done their work: drop them so the batch does not
        // walk every icon ever asked for again on each later run.
        if (auto* icons = dynamic_cast<AsyncRequestIcon*>(batch.get())) {
            auto& l = icons->RequestList();
            std::erase_if(l, [](const std::shared_ptr<RequestItem>& it) {
                // The leading :: is needed because inside ResourceLoader the plain name
                // RequestIcon finds the member function and not the item class.
                return !static_cast<::RequestIcon*>(it.get())->m_image;
            });
        }
    }
}

// --- template requests -------------------------------------------------------------

void ResourceLoader::RequestTemplate(LoadingType type, const std::string& name, TemplateCallback callback) {
    if (name.empty()) return;
    BaseGenerator* g = (*this)[type];
    std::shared_ptr<engine::Template> cached;
    // On a hit the callback runs inside this call, before the request returns, so callers must
    // have their own state ready first.
    if (g && g->GetLoadedObj(name, cached)) {
        if (callback) callback(cached);
        return;
    }
    // A request that waits for its answer has a batch of its own: the screen manager empties
    // the default batch for each screen's preload list, and with it any request waiting there
    // (a window opened just before a screen was pushed never opened). A request without a
    // callback only fills the cache and joins the default batch.
    std::shared_ptr<AsyncRequestAssets> batch = callback ? std::make_shared<AsyncRequestAssets>() : m_requestAsset;
    batch->Add(name, type);
    if (callback) {
        batch->SetCallback([name, callback](IRequestAsset& done) {
            RequestItem* item = done.Item(name);
            auto tpl = item ? item->Prefab() : nullptr;
            // A template that failed to load means no callback at all; the caller is not told.
            if (tpl) callback(tpl);
        });
    }
    // A new batch is always idle here. The default one may be queued or loading already, and then
    // picks up the added item during that run.
    if (batch->State() == RequestState::None) SetLoadRequest(batch);
}

// A screen kind that maps to an empty name ends without a callback, like any empty name.
void ResourceLoader::RequestUI(int32_t eui, TemplateCallback callback) {
    RequestTemplate(LoadingType::UI, UINameService::Call(eui), std::move(callback));
}
void ResourceLoader::RequestUI(const std::string& name, TemplateCallback callback) {
    RequestTemplate(LoadingType::UI, name, std::move(callback));
}
void ResourceLoader::RequestUI_Prefab(const std::string& name, TemplateCallback callback) {
    RequestTemplate(LoadingType::UI, name, std::move(callback));
}
void ResourceLoader::RequestPrefab(const std::string& name, TemplateCallback callback) {
    RequestTemplate(LoadingType::Prefab, name, std::move(callback));
}

void ResourceLoader::RequestAudio(const std::string& name, AudioCallback callback) {
    if (name.empty()) return;
    if (auto clip = engine::AssetValue<engine::AudioClip>(m_audioGenerator->Find(name))) {
        if (callback) callback(clip);
        return;
    }
    m_requestAudio->Add(name, LoadingType::Audio);
    // One callback per batch: a later request replaces an earlier pending one.
    m_requestAudio->SetCallback([name, callback](IRequestAsset& done) {
        RequestItem* item = done.Item(name);
        auto clip = item ? item->Cast<engine::AudioClip>() : nullptr;
        if (callback && clip) callback(clip);
    });
    // A busy batch is not queued again; its running pass reads the list anew and reaches the clip
    // just added.
    if (m_requestAudio->State() == RequestState::None) SetLoadRequest(m_requestAudio);
}

void ResourceLoader::RequestStateMachine(const std::string& name, StateMachineCallback callback) {
    if (name.empty()) return;
    if (auto m = engine::AssetCast<StateMachine::StateMachine>(m_statemachineGenerator->Find(name))) {
        if (callback) callback(m);
        return;
    }
    // A batch per request: a second request while the first is queued or loading
    // must not end the first early nor lose its own answer.
    auto batch = std::make_shared<AsyncRequestAssets>();
    batch->Add(name, LoadingType::StateMachine);
    batch->SetCallback([name, callback](IRequestAsset& done) {
        RequestItem* item = done.Item(name);
        auto m = item ? item->Cast<StateMachine::StateMachine>() : nullptr;
        if (callback && m) callback(m);
    });
    SetLoadRequest(batch);
}

// Loads within the call and bypasses the queue, so the callback has run by the time this returns.
// It is skipped when the asset is missing or is no DataAsset.
void ResourceLoader::SyncRequest(MappedGenerator* g, const std::string& name, const DataCallback& callback) {
    if (name.empty()) return;
    engine::AssetPtr a = g->Find(name);
    if (!a) a = g->LoadAsset(name);
    auto data = engine::AssetCast<engine::DataAsset>(a);
    if (callback && data) callback(data);
}

// The same steps as SyncRequest, but the asset has to be a StateMachine rather than a DataAsset.
void ResourceLoader::RequestNovice(const std::string& name, StateMachineCallback callback) {
    if (name.empty()) return;
    engine::AssetPtr a = m_noviceGenerator->Find(name);
    if (!a) a = m_noviceGenerator->LoadAsset(name);
    auto machine = engine::AssetCast<StateMachine::StateMachine>(a);
    if (callback && machine) callback(machine);
}
void ResourceLoader::RequestMusicGame(const std::string& name, DataCallback callback) {
    SyncRequest(m_musicgameGenerator, name, callback);
}
void ResourceLoader::RequestSpine(const std::string& name, DataCallback callback) {
    SyncRequest(m_spineGenerator, name, callback);
}

void ResourceLoader::RequestScene(const std::string& name, bool additive) {
    if (name.empty()) return;
    auto batch = std::make_shared<AsyncRequestAssets>();
    batch->AddScene(name, additive);
    // The queue, and then the loading routine, become the batch's owners, so it lives on after
    // this function returns.
    SetLoadRequest(batch);
}

// Goes straight to the generator, whereas RequestScene waits its turn in the queue.
bool ResourceLoader::LoadScene(const std::string& name, bool additive) {
    if (name.empty()) return false;
    return m_sceneGerator->LoadScene(name, additive);
}

engine::Routine ResourceLoader::RequestTable(const std::string& name, AssetCallback callback) {
    // Uses the default batch and its single callback slot, so a callback set there before is
    // replaced.
    IAsyncRequestLoad* batch = AsyncRequestLoad(false);
    batch->Add(name, LoadingType::Table);
    batch->Callback([name, callback](IRequestAsset& done) {
        RequestItem* item = done.Item(name);
        // Unlike the template, audio and state machine requests, this one reports a failure, by
        // passing null.
        if (callback) callback(item ? item->asset : nullptr);
    });
    // Waits until the whole loader is idle, so other batches that are queued or loading delay the
    // end of this routine too.
    co_await WaitLoading();
}

// --- icons ---------------------------------------------------------------------

void ResourceLoader::RequestIcon(const std::string& name, engine::Component* image, bool nativeSize) {
    if (name.empty()) return;
    // Without an image there is nothing to set, so the request joins the batch even when the icon
    // is already loaded.
    if (auto s = m_iconGenerator->Find(name); s && image) {
        ImageService::Call(image, s, nativeSize);
        return;
    }
    m_requestIcon->Add(name, image, nativeSize);
    if (m_requestIcon->State() == RequestState::None) SetLoadRequest(m_requestIcon);
}

// Calls LoadAsset directly, so the icon is set before this returns and no batch is involved.
void ResourceLoader::LoadIcon(const std::string& name, engine::Component* image, bool nativeSize) {
    if (!engine::IsValid(image) || name.empty()) return;
    ImageService::Call(image, m_iconGenerator->LoadAsset(name), nativeSize);
}

// The batch keeps its place in the queue; only its items are reset, with 0 as the count of handled
// ones.
void ResourceLoader::CancelRequestIcon() { m_requestIcon->Reset(0); }

// --- fetches -------------------------------------------------------------------

std::shared_ptr<engine::Sprite> ResourceLoader::FetchIcon(const std::string& name) {
    // Find looks among what is loaded and starts no load, so the icon must have been requested
    // earlier. The other Fetch methods work the same way.
    auto s = m_iconGenerator->Find(name);
    if (!s) Debug::LogError(Format("FetchIcon: {0} no find.", name));
    return s;
}

namespace {
// A template the generator has loaded; null, logged as `fetch` of the name, when it has not.
std::shared_ptr<engine::Template> LoadedTemplate(BaseGenerator& generator, const char* fetch, const std::string& name) {
    std::shared_ptr<engine::Template> t;
    if (generator.GetLoadedObj(name, t)) return t;
    Debug::LogError(Format("{0}: {1} no find.", fetch, name));
    return nullptr;
}
}  // namespace

engine::GameObject* ResourceLoader::FetchUI(const std::string& name) {
    auto t = LoadedTemplate(*m_uiGenerator, "FetchUI", name);
    // Every call makes a new object from the shared template. FetchEffect, in contrast, hands out
    // the template itself and leaves the copying to the caller.
    return t ? t->Instantiate() : nullptr;
}

engine::GameObject* ResourceLoader::FetchPrefab(const std::string& name) {
    auto t = LoadedTemplate(*m_prefabGenerator, "FetchPrefab", name);
    return t ? t->Instantiate() : nullptr;
}

std::shared_ptr<engine::Template> ResourceLoader::FetchEffect(const std::string& name) {
    return LoadedTemplate(*m_effectGenerator, "FetchEffect", name);
}

std::shared_ptr<engine::DataAsset> ResourceLoader::FetchTable(const std::string& className) {
    auto t = m_dbGenerator->Find(className);
    if (!t) Debug::LogError(Format("FetchTable: {0} no find.", className));
    return t;
}

std::shared_ptr<engine::AudioClip> ResourceLoader::FetchAudio(const std::string& name) {
    // A missing clip gives null without an error in the log, unlike the other fetches.
    return engine::AssetValue<engine::AudioClip>(m_audioGenerator->Find(name));
}

// --- batches and waiting -----------------------------------------------------------

IAsyncRequestLoad* ResourceLoader::AsyncRequestLoad(bool newQueue) {
    // A new batch starts at None and is therefore always queued below. The default batch may be
    // busy; then it is returned as it is and new items join the current run.
    std::shared_ptr<AsyncRequestAssets> batch = newQueue ? std::make_shared<AsyncRequestAssets>() : m_requestAsset;
    // Queued at once, even while empty: the caller fills it in this frame.
    if (batch->State() == RequestState::None) Enqueue(batch);
    // A borrowed pointer: a new batch is owned by the queue and later by its loading routine, so
    // it must not be kept beyond the run.
    return batch.get();
}

engine::Routine ResourceLoader::WaitLoading() {
    // True idleness needs both an empty queue and no routine in use, so a batch queued during the
    // wait prolongs it.
    co_await engine::WaitWhile([this] { return !IsReady(); });
}

bool ResourceLoader::LoadLua(LuaFileDict& dict) { return m_luaGenerator->ProcessLuaFile(dict); }

void ResourceLoader::ReleaseResources(LoadingType type) {
    if (!ms_instance) return;
    if (BaseGenerator* g = (*ms_instance)[type]) g->UnLoadAssets();
}

engine::Routine ResourceLoader::ReleaseUnUsed() {
    Debug::Log("<color=red>ReleaseUnUsed</color>");
    if (ms_instance) {
        // Items hold shared assets too, so these batches are reset before the generators let go of
        // theirs.
        ms_instance->m_requestAsset->Reset(0);
        ms_instance->m_requestIcon->Reset(0);
    }
    // Audio, Lua, Table, Scene and Novice are not listed, so this call does not unload them;
    // ReleaseResources can do it kind by kind.
    for (LoadingType t : {LoadingType::Effect, LoadingType::Prefab, LoadingType::StateMachine, LoadingType::UI,
                          LoadingType::UIIcon, LoadingType::MusicGame, LoadingType::Spine})
        ReleaseResources(t);
    // Assets are shared: the last owner frees each one. The sweep of unused assets
    // therefore has nothing left to do but end, a frame later as the engine's does.
    co_await engine::NextFrame{};
}
