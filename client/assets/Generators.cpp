/*
 * Resolves requested names to bundles through a folder's asset map, loads the assets through
 * AssetBundleManager and caches them by name. LoadManifestAndMap has to run first for the mapped
 * kinds: a name missing from the map is logged and gives null. A cache hit does not go back to the
 * manager, so it takes no further bundle reference, and the unload methods give references back
 * and then empty the cache. Tables and Lua sources are read in bulk from a bundle instead of by
 * name, and scenes pass through the map but are not cached.
 */
#include "client/assets/Generators.h"

#include <set>

#include "client/assets/AssetMapping.h"
#include "client/tables/QueryTableClasses.h"
#include "engine/assets/AssetFactory.h"
#include "engine/assets/BundleScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"

using engine::AssetPtr;
using engine::Debug;
using engine::Format;

// --- BaseGenerator -------------------------------------------------------------

bool BaseGenerator::GetLoadedObj(const std::string& name, std::shared_ptr<engine::Template>& out) {
    // The answer of a generator that holds no templates; MappedGenerator also falls back to it
    // when its configuration has answersTemplate off.
    Debug::LogError(Format("LoadingType:{0} Name:{1} not support GetLoadedObj method", ClassName(), name));
    out.reset();
    return false;
}

void BaseGenerator::LogErrorMessage(const std::string& assetName, const std::string& assetClass) {
    Debug::LogError(Format("LoadAsset Not Find! Type:{0} Name:{1}", assetClass, assetName));
}

// Returns a pointer into the dictionary, or null for an unmapped name. Map names are lower-case,
// so the caller must lower-case its name first. The pointer is good only while the entry stays,
// which matters to the routines that use it again after a wait.
const std::string* BaseGenerator::BundleOf(const std::string& assetName) const {
    auto it = m_BundleInfoDict.find(assetName);
    return it == m_BundleInfoDict.end() ? nullptr : &it->second;
}

bool BaseGenerator::CreateBundleInfoDict(const std::string& folder, const std::string& mapName) {
    auto holder = AssetBundleManager::LoadAsset<AssetMappingBundleInfoHolder>(
        LoadBundleArgument(mapName, folder, CipherMode()), mapName + ".asset");
    if (!holder) {
        Debug::LogError(Format("CreateBundleInfoDict Error: {0}", mapName));
        return false;
    }
    // The first entry wins: if a map lists "icon_a" in two bundles, the later one is ignored.
    for (const auto& r : holder->content) m_BundleInfoDict.try_emplace(r.m_AssetName, r.m_BundleName);
    // The names have been copied into the dictionary by now, so the map's bundle can be closed
    // together with its objects.
    AssetBundleManager::UnloadAssetBundle(mapName, true);
    return true;
}

bool BaseGenerator::LoadManifestAndMap(const std::string& mapName) {
    // The manifest comes first because the manager opens a bundle's dependencies as the manifest
    // lists them. The return value speaks for the map alone.
    AssetBundleManager::InitializeManifest(FolderName, FolderName, CipherMode());
    return CreateBundleInfoDict(FolderName, mapName);
}

engine::Routine BaseGenerator::LoadAssetAsyncInternal(std::string assetName, std::string assetClass,
                                                      AssetCache& cache, LoadResult result) {
    *result = nullptr;
    // `cache` is a reference used again after the wait below, so its owner must outlive the
    // routine.
    if (auto it = cache.find(assetName); it != cache.end()) {
        *result = it->second;
    } else if (const std::string* bundle = BundleOf(assetName)) {
        auto op = AssetBundleManager::LoadAssetAsync(LoadBundleArgument(*bundle, FolderName, CipherMode()), assetName,
                                                     assetClass);
        co_await op->Wait();
        *result = op->GetAsset();
        // A mapped asset that did not load is also reported to the manager, which decides whether
        // the bundle file itself lacks the name. An unmapped name skips this, since there is no
        // bundle to blame, and is only logged.
        if (*result) cache.try_emplace(assetName, *result);
        else AssetBundleManager::ReportMissingAsset(LoadBundleArgument(*bundle, FolderName, CipherMode()), assetName);
    }
    if (!*result) LogErrorMessage(assetName, assetClass);
}

// The blocking twin of LoadAssetAsyncInternal, with the same order: cache, then map, then bundle.
// A failed load is not cached, so the next request tries again.
AssetPtr BaseGenerator::LoadAssetInternal(const std::string& assetName, const std::string& assetClass,
                                          AssetCache& cache) {
    AssetPtr result;
    if (auto it = cache.find(assetName); it != cache.end()) {
        result = it->second;
    } else if (const std::string* bundle = BundleOf(assetName)) {
        const LoadBundleArgument arg(*bundle, FolderName, CipherMode());
        result = AssetBundleManager::LoadAsset(arg, assetName, assetClass);
        if (result) cache.try_emplace(assetName, result);
        else AssetBundleManager::ReportMissingAsset(arg, assetName);
    }
    if (!result) LogErrorMessage(assetName, assetClass);
    return result;
}

// Gives back one reference per cached asset, not per bundle: three assets cached from one bundle
// make three unload calls. The map must still be filled here, because an asset whose name no
// longer resolves is skipped. Passing false asks the manager to leave the loaded objects alone.
void BaseGenerator::UnLoadAssetsInternal(AssetCache& cache) {
    for (auto& [name, asset] : cache)
        if (const std::string* bundle = BundleOf(name)) AssetBundleManager::UnloadAssetBundle(*bundle, false);
    cache.clear();
}

// --- MappedGenerator -----------------------------------------------------------

std::string MappedGenerator::AssetNameOf(const std::string& requestName) const {
    // The suffix is added after the lower-casing and kept as configured, so it has to be
    // lower-case itself to match a map entry.
    return engine::Text::ToLower(requestName) + m_Config.suffix;
}

engine::Routine MappedGenerator::LoadAssetAsync(std::shared_ptr<RequestItem> item, LoadResult result) {
    co_await LoadAssetAsyncInternal(AssetNameOf(item->Name), m_Config.assetClass, m_Requests, result);
}

AssetPtr MappedGenerator::Find(const std::string& name) const {
    // Requests are cached under lower-case names. With Lookup::Lower "UI_Login" finds "ui_login";
    // with the other setting the name is compared as given and misses.
    auto it = m_Requests.find(m_Config.lookup == Lookup::Lower ? engine::Text::ToLower(name) : name);
    if (it == m_Requests.end()) return nullptr;
    // With checkAlive on, an asset that has been destroyed counts as not loaded. Its entry stays
    // in the cache, so UnLoadAssetsInternal still gives its reference back.
    if (m_Config.checkAlive && !engine::IsAlive(it->second)) return nullptr;
    return it->second;
}

bool MappedGenerator::GetLoadedObj(const std::string& name, std::shared_ptr<engine::Template>& out) {
    if (!m_Config.answersTemplate) return BaseGenerator::GetLoadedObj(name, out);
    // The cast gives null for an asset of another class, so a cached asset that is no template
    // also answers false.
    out = engine::AssetCast<engine::Template>(Find(name));
    return out != nullptr;
}

AssetPtr MappedGenerator::LoadAsset(const std::string& name) {
    return LoadAssetInternal(engine::Text::ToLower(name), m_Config.assetClass, m_Requests);
}

std::string AudioGenerator::GetBundleName(const std::string& name) {
    std::string n = engine::Text::ToLower(name);
    // Names that contain "bgm_" have a bundle of their own, and so do names under five characters.
    // The rest are grouped by their first four: "se01_hit" gives "audio_se01", while "hit" stays
    // "hit".
    if (n.find("bgm_") != std::string::npos || n.size() < 5) return n;
    return "audio_" + n.substr(0, 4);
}

// --- UIIconGenerator -----------------------------------------------------------

std::shared_ptr<engine::Sprite> UIIconGenerator::Find(const std::string& name) const {
    // Compares the name as given; both load methods lower-case it before they call.
    auto it = m_UIIconRequests.find(name);
    return it == m_UIIconRequests.end() ? nullptr : engine::AssetCast<engine::Sprite>(it->second);
}

void UIIconGenerator::AddSpriteToRequests(const std::shared_ptr<engine::Sprite>& sprite) {
    // Keyed by the sprite's own name, and a sprite already cached under that name is kept.
    if (sprite) m_UIIconRequests.try_emplace(sprite->name(), sprite);
}

std::shared_ptr<engine::Sprite> UIIconGenerator::TryLoadSubAssets(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                                  const std::string& name) {
    // card_3 is taken from the sheet card: only names whose second-to-last character is "_".
    if (!bundle || name.size() < 2 || name[name.size() - 2] != '_') return nullptr;
    // For card_3 the sheet is "card" (the name less two characters), while card_12 was turned away
    // above because its second-to-last character is "1". Every sprite of the sheet goes into the
    // cache, not just the one wanted, so a later request for card_4 is answered by Find without
    // another load.
    std::shared_ptr<engine::Sprite> found;
    for (auto& a : bundle->LoadAssetWithSubAssets(name.substr(0, name.size() - 2), "Sprite")) {
        auto s = engine::AssetCast<engine::Sprite>(a);
        AddSpriteToRequests(s);
        if (s && s->name() == name && !found) found = s;
    }
    return found;
}

engine::Routine UIIconGenerator::LoadAssetAsync(std::shared_ptr<RequestItem> item, LoadResult result) {
    std::string name = engine::Text::ToLower(item->Name);
    *result = nullptr;
    if (auto s = Find(name)) {
        *result = s;
    } else if (const std::string* bundle = BundleOf(name)) {
        LoadBundleArgument arg(*bundle, FolderName, CipherMode());
        auto op = AssetBundleManager::LoadAssetAsync(arg, name, "Sprite");
        // `bundle` points into the name dictionary and is used again after this wait, so the map
        // must not be emptied while a load is running.
        co_await op->Wait();
        // A sprite found directly is cached under the requested name. Otherwise the open bundle is
        // fetched from the manager's registry, as the operation does not hand it out, and searched
        // for a sheet.
        if (auto s = engine::AssetCast<engine::Sprite>(op->GetAsset())) {
            m_UIIconRequests.try_emplace(name, s);
            *result = s;
        } else if (auto* open = AssetBundleManager::GetLoadedAssetBundle(*bundle, nullptr)) {
            *result = TryLoadSubAssets(open->m_AssetBundle, name);
        }
        // Reported only after the sheet has been tried too; a sprite that exists only inside a
        // sheet would otherwise be reported as missing.
        if (!*result) AssetBundleManager::ReportMissingAsset(arg, name);
    }
    if (!*result) LogErrorMessage(name, "Sprite");
}

std::shared_ptr<engine::Sprite> UIIconGenerator::LoadAsset(const std::string& rawName) {
    std::string name = engine::Text::ToLower(rawName);
    if (auto s = Find(name)) return s;
    std::shared_ptr<engine::Sprite> result;
    if (const std::string* bundle = BundleOf(name)) {
        std::shared_ptr<engine::AssetBundle> archive;
        const LoadBundleArgument arg(*bundle, FolderName, CipherMode());
        // The last argument also hands back the bundle, so the sheet can be searched without
        // opening it a second time.
        result = engine::AssetCast<engine::Sprite>(AssetBundleManager::LoadAsset(arg, name, "Sprite", &archive));
        if (!result && archive && !archive->isUnloaded()) result = TryLoadSubAssets(archive, name);
        if (!result) AssetBundleManager::ReportMissingAsset(arg, name);
    }
    if (!result) LogErrorMessage(name, "Sprite");
    return result;
}

void UIIconGenerator::UnLoadAssets() {
    // Below the threshold nothing is released: the icons stay cached and their bundles stay
    // referenced.
    if (m_UIIconRequests.size() < kReleaseThreshold) return;
    std::set<std::string> released;
    // One unload call is made per bundle, however many of its sprites are cached: insert reports
    // true only for the first sprite of a bundle. This differs from UnLoadAssetsInternal, which
    // counts by asset.
    for (auto& [name, sprite] : m_UIIconRequests)
        if (const std::string* bundle = BundleOf(name))
            if (released.insert(*bundle).second) AssetBundleManager::UnloadAssetBundle(*bundle, false);
    m_UIIconRequests.clear();
}

// --- DBGenerator ---------------------------------------------------------------

engine::Routine DBGenerator::LoadAssetAsync(std::shared_ptr<RequestItem>, LoadResult result) {
    *result = nullptr;
    // Tables are not loaded by name: a request ends with null one frame later. LoadTable fills the
    // cache and Find reads it.
    co_await engine::NextFrame{};
}

bool DBGenerator::LoadTable() {
    AssetBundleManager::InitializeManifest(FolderName, FolderName, CipherMode());
    // False here means that the tables are already held and nothing was loaded, so a caller cannot
    // take false as proof of a failure.
    if (!m_Requests.empty()) return false;
    // Each table class reads its stored sheet into a table (idempotent).
    QueryTableClasses::RegisterAssetReaders();
    LoadedAssetBundle* loaded = nullptr;
    if (!AssetBundleManager::LoadAssetBundleBase(LoadBundleArgument("dbs", FolderName, CipherMode()), &loaded))
        return false;
    // The readers registered above must be in place by now, as they turn the stored sheets into
    // tables. Tables are keyed by class name, so of two assets of one class the first is kept.
    for (auto& a : loaded->m_AssetBundle->LoadAllAssets("DataAsset"))
        if (a) m_Requests.try_emplace(a->ClassName(), a);
    // The cache holds its own shared pointers and the unload spares the objects, so the tables
    // outlast the bundle. `loaded` belongs to the manager's registry and must not be used after
    // this call.
    AssetBundleManager::UnloadAssetBundle("dbs", false);
    return true;
}

std::shared_ptr<engine::DataAsset> DBGenerator::Find(const std::string& className) const {
    auto it = m_Requests.find(className);
    return it == m_Requests.end() ? nullptr : engine::AssetCast<engine::DataAsset>(it->second);
}

// --- LuaGenerator --------------------------------------------------------------

std::string LuaGenerator::BundleName(size_t pointerSize) { return pointerSize == 8 ? "luasrc" : "luasrc32"; }

engine::Routine LuaGenerator::LoadAssetAsync(std::shared_ptr<RequestItem>, LoadResult result) {
    *result = nullptr;
    // Scripts are not served one by one either; ProcessLuaFile delivers them all together.
    co_await engine::NextFrame{};
}

// No asset map is loaded, since the bundle's name follows from the pointer size and its contents
// are listed by the bundle itself.
bool LuaGenerator::LoadTable() { return AssetBundleManager::InitializeManifest(FolderName, FolderName, CipherMode()); }

bool LuaGenerator::ProcessLuaFile(LuaFileDict& dict) {
    // Cleared before the bundle is opened, so a failed open leaves the caller with an empty
    // dictionary rather than old scripts.
    dict.Clear();
    std::string bundleName = BundleName();
    LoadedAssetBundle* loaded = nullptr;
    if (!AssetBundleManager::LoadAssetBundleBase(LoadBundleArgument(bundleName, FolderName, CipherMode()), &loaded)) {
        Debug::LogError(Format("<LuaGenerator> Failed to GetAsset from request: {0}", bundleName));
        return false;
    }
    auto bundle = loaded->m_AssetBundle;
    for (const auto& assetName : bundle->GetAllAssetNames()) {
        // The key drops the folders and the last extension: "lua/ui/login.lua.bytes" becomes
        // "login.lua". Files of the same name in different folders therefore share a key.
        std::string key = assetName.substr(assetName.find_last_of('/') == std::string::npos ? 0 : assetName.find_last_of('/') + 1);
        if (auto dot = key.find_last_of('.'); dot != std::string::npos) key.resize(dot);
        auto text = engine::AssetCast<engine::TextAsset>(bundle->LoadAsset(assetName, "TextAsset"));
        // The first file of a key wins. A duplicate, an empty key or an asset that is no text is
        // logged and skipped, and the method still returns true.
        if (text && !key.empty() && !dict.Contains(key)) {
            dict.Set(key, text->bytes());
        } else {
            Debug::LogError(Format("<LuaGenerator> Failed to GetAsset from request: {0}", assetName));
        }
    }
    // Comes after the loop because it unloads the text assets along with the bundle.
    AssetBundleManager::UnloadAssetBundle(bundleName, true);
    return true;
}

// --- SceneGenerator ------------------------------------------------------------

engine::Routine SceneGenerator::LoadAssetAsync(std::shared_ptr<RequestItem> item, LoadResult result) {
    *result = nullptr;
    auto scene = std::dynamic_pointer_cast<RequestScene>(item);
    // An item that is no RequestScene ends the routine with null and without a log entry.
    if (!scene) co_return;
    std::string name = engine::Text::ToLower(item->Name);
    if (const std::string* bundle = BundleOf(name)) {
        // This constructor takes bundle, scene, folder in that order; all three are strings, so
        // the compiler would not notice a swap.
        auto op = AssetBundleManager::LoadSceneAsync(LoadBundleArgument(*bundle, name, FolderName, CipherMode()),
                                                     scene->IsAdditive);
        co_await op->Wait();
        // A scene is not handed over as an asset: `result` stays null and the request's own flag
        // is what changes.
        scene->IsValid = true;
    } else {
        LogErrorMessage(name, "Scene");
    }
}

bool SceneGenerator::LoadScene(const std::string& sceneName, bool additive) {
    std::string name = engine::Text::ToLower(sceneName);
    if (const std::string* bundle = BundleOf(name)) {
        // Each successful call keeps its reference on the scene's bundle for the run.
        auto archive = AssetBundleManager::LoadAssetBundle(LoadBundleArgument(*bundle, FolderName, CipherMode()));
        if (archive) {
            auto scenes = archive->GetAllScenePaths();
            // The requested name only selects the bundle; what gets loaded is the first scene the
            // bundle lists, so a scene bundle should hold its main scene first.
            if (!scenes.empty() &&
                engine::LoadBundleScene(archive, scenes.front(),
                                        additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single))
                return true;
        }
    }
    // Reached by an unmapped name, a bundle that did not open, a bundle without scenes and a
    // failed scene load alike.
    LogErrorMessage(name, "Scene");
    return false;
}

engine::Scene* SceneGenerator::SetActiveScene(const std::string& sceneName, bool /*additive*/) {
    // The name is passed on as given, not lower-cased as in LoadScene.
    engine::Scene* s = engine::SceneManager::GetSceneByName(sceneName);
    // The engine keeps the scene of the last single load active; nothing to switch.
    if (!s) Debug::LogError(Format("Scene:{0} 載入失敗.", sceneName));
    return s;
}

// The headless engine has no camera or audio listener to switch.
void SceneGenerator::EnableCameraAudioListener(bool) {}
