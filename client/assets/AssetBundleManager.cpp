/*
 * Keeps a registry of open asset bundles, counted by reference and shared through static maps. A
 * folder's manifest is initialized first; opening a bundle then also opens the dependencies that
 * the manifest lists, and unloading gives those references back. Asynchronous loads are queued as
 * operations, which move forward only when Update is called regularly, while callers poll or wait
 * on IsDone. Damage found in a bundle, on opening or later, is passed to listeners through one
 * event.
 */
#include "client/assets/AssetBundleManager.h"

#include <algorithm>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/BundleScene.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using engine::Debug;
using engine::Format;

// Keyed by the last part of the folder path, see ManifestKey.
std::map<std::string, std::shared_ptr<engine::AssetBundleManifest>> AssetBundleManager::ms_AssetBundleManifest;
// Keyed by bundle name without the folder. The unique_ptr keeps an entry's address fixed while
// other bundles come and go, so LoadedAssetBundle pointers last until that entry is erased.
std::map<std::string, std::unique_ptr<LoadedAssetBundle>> AssetBundleManager::ms_LoadedAssetBundles;
// The dependency names recorded when a bundle was opened. Bundles without dependencies have no
// entry, and the entry goes at the bundle's first unload.
std::map<std::string, std::vector<std::string>> AssetBundleManager::ms_Dependencies;
std::vector<std::shared_ptr<AssetBundleLoadOperation>> AssetBundleManager::ms_InProgressOperations;
// Put straight in front of the file name with no separator, so it has to end with its own slash.
std::string AssetBundleManager::ms_DataPath;

namespace {
// These two bundles stay open when their count reaches zero, see UnloadAssetBundleInternal.
bool IsFont(const std::string& name) { return name == "font01" || name == "font02"; }
}  // namespace

// The lambda holds a shared_ptr, so the operation outlives its removal from the queue for as long
// as someone waits on it. The operation must already be owned by a shared_ptr when this is called.
engine::WaitUntil AssetBundleLoadOperation::Wait() {
    auto self = shared_from_this();
    return engine::WaitUntil([self] { return self->IsDone(); });
}

// --- paths ---------------------------------------------------------------------

std::string AssetBundleManager::GetPlatformName() {
    const std::string& p = engine::Application::platform();
    if (p == "OSX" || p == "Windows" || p == "iOS" || p == "Android" || p == "WebGL") return p;
    Debug::LogError(Format("Unknown platform: {0}", p));
    return {};
}

void AssetBundleManager::SetDevelopmentAssetBundleServer() {
    SetSourceAssetBundleURL(Format(DataPathFormat, engine::Application::persistentDataPath()));
}

void AssetBundleManager::SetSourceAssetBundleURL(std::string url) { ms_DataPath = std::move(url); }

// The path is relative to the data path. A directory of that name does not count as a bundle.
bool AssetBundleManager::CheckBundleExist(const std::string& relativePath) {
    if (IsUnsafeName(relativePath)) return false;
    return engine::Files::Exists(ms_DataPath + relativePath) && !engine::Files::IsDirectory(ms_DataPath + relativePath);
}

// Refuses names that could lead out of the data folder: empty, absolute, with a backslash or a
// NUL, or with ".." as a path part. Dots inside a longer part pass, as in "a..b".
bool AssetBundleManager::IsUnsafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return true;
    // ".." as a whole path part.
    size_t start = 0;
    // For "a/.." the parts are "a" (0 to 1) and ".." (2 to 4), and the second one refuses the
    // name. start may equal the size, which gives an empty last part after a trailing slash;
    // substr would throw beyond that.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// "x/y/dbs" and "dbs" both give "dbs", so folders with the same last part share one manifest.
std::string AssetBundleManager::ManifestKey(const std::string& folder) {
    auto slash = folder.find_last_of('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

// --- manifests -------------------------------------------------------------------

bool AssetBundleManager::HasManifest(const std::string& folder) {
    return ms_AssetBundleManifest.count(ManifestKey(folder)) > 0;
}

std::shared_ptr<engine::AssetBundleManifest> AssetBundleManager::GetManifest(const std::string& folder) {
    auto it = ms_AssetBundleManifest.find(ManifestKey(folder));
    return it == ms_AssetBundleManifest.end() ? nullptr : it->second;
}

// Calling this again for a known folder is cheap and returns true without opening anything.
bool AssetBundleManager::InitializeManifest(const std::string& folder, const std::string& manifestBundleName,
                                            int32_t cipherMode) {
    std::string key = ManifestKey(folder);
    if (ms_AssetBundleManifest.count(key)) return true;
    LoadedAssetBundle* loaded = nullptr;
    // No manifest is registered under this key yet, so LoadDependencies finds none and the
    // manifest bundle is opened alone.
    if (LoadAssetBundleBase(LoadBundleArgument(manifestBundleName, folder, cipherMode), &loaded)) {
        auto manifest = engine::AssetCast<engine::AssetBundleManifest>(
            loaded->m_AssetBundle->LoadAsset("AssetBundleManifest", "AssetBundleManifest"));
        if (manifest) {
            ms_AssetBundleManifest.emplace(key, manifest);
            // Passing false leaves the loaded objects in place: the manifest just stored has to
            // outlive the bundle it came from.
            UnloadAssetBundle(manifestBundleName, false);
            return true;
        }
    }
    Debug::LogError(Format("InitializeManifest Error: {0}", manifestBundleName));
    return false;
}

// --- opening ---------------------------------------------------------------------

void AssetBundleManager::IncDependenciesBundleRefCount(const std::string& bundleName) {
    // Mirrors on a repeated load what LoadDependencies did on the first: each recorded dependency
    // gets one more reference. One that is not open is logged and skipped.
    auto it = ms_Dependencies.find(bundleName);
    if (it == ms_Dependencies.end()) return;
    for (const auto& dep : it->second) {
        auto d = ms_LoadedAssetBundles.find(dep);
        if (d == ms_LoadedAssetBundles.end()) {
            Debug::LogError(
                Format("IncDependenciesRefCount :: Null Dependencies Bundle:{0} assetBundelName:{1}", dep, bundleName));
            continue;
        }
        // Adding as unsigned makes an overflow wrap instead of being undefined behaviour.
        d->second->m_ReferencedCount = static_cast<int32_t>(static_cast<uint32_t>(d->second->m_ReferencedCount) + 1u);
    }
}

// Opens a bundle or, if it is open already, adds a reference. On success the caller owes one
// UnloadAssetBundle; on failure *loaded is null and no entry is added for the bundle.
bool AssetBundleManager::LoadAssetBundleBase(const LoadBundleArgument& arg, LoadedAssetBundle** loaded) {
    if (loaded) *loaded = nullptr;
    // An open bundle is found by name alone; the folder and cipher mode of this request play no
    // part.
    if (auto it = ms_LoadedAssetBundles.find(arg.m_BundleName); it != ms_LoadedAssetBundles.end()) {
        it->second->m_ReferencedCount = static_cast<int32_t>(static_cast<uint32_t>(it->second->m_ReferencedCount) + 1u);
        IncDependenciesBundleRefCount(arg.m_BundleName);
        if (loaded) *loaded = it->second.get();
        return true;
    }
    if (arg.m_CipherMode != CipherStream::eCM_XOR && arg.m_CipherMode != CipherStream::eCM_AES &&
        arg.m_CipherMode != CipherStream::eCM_None)
        return false;
    // Names come from maps and manifests on the device: never let one leave the data folder.
    if (IsUnsafeName(arg.m_BundleName) || arg.m_BundleName.find('/') != std::string::npos ||
        IsUnsafeName(arg.m_Folder)) {
        // A bundle name must be a single path part, while a folder may have several: "a/b" passes
        // as a folder but is refused as a bundle.
        Debug::LogError(Format("Load Bundle Error: refused name {0}/{1}", arg.m_Folder, arg.m_BundleName));
        return false;
    }
    // Every archive this manager opens reports its damaged payloads here.
    static engine::Connection damaged = engine::AssetBundle::Damaged().Add(&AssetBundleManager::OnArchiveDamaged);
    bool ciphered = arg.m_CipherMode != CipherStream::eCM_None;
    const std::string fileName = FileNameOf(arg);
    std::string path = ms_DataPath + fileName;
    std::string error;
    // Bundles are only read: open them read-only (which also maps them).
    auto stream = CipherStream::CipherHelper::CreateCipherStream(arg.m_CipherMode, path, engine::FileMode::Open,
                                                                 arg.m_BundleName, &error, engine::FileAccess::Read);
    // A stream that cannot be opened is only logged. The damage event is kept for files that open
    // but hold no readable archive.
    if (!stream) {
        Debug::LogError(error);
        return false;
    }
    // Taken before the move below, which hands the stream to the bundle. The entry only borrows
    // this pointer, and it stays null for plain files.
    engine::Stream* raw = ciphered ? stream.get() : nullptr;
    std::string archiveError;
    auto bundle = engine::AssetBundle::LoadFromStream(std::move(stream), &archiveError);  // closes it on failure
    if (!bundle) {
        Debug::LogError(Format("Load Bundle Error: {0}", path));
        // The file is there but holds no readable archive: damaged on the device.
        BundleDamaged().Invoke(BundleDamage{arg.m_Folder, arg.m_BundleName, fileName, archiveError});
        return false;
    }
    auto entry = std::make_unique<LoadedAssetBundle>();
    entry->m_AssetBundle = std::move(bundle);
    entry->m_DataStream = raw;
    entry->m_ReferencedCount = 1;
    entry->m_FileName = fileName;
    entry->m_Folder = arg.m_Folder;
    LoadedAssetBundle* e = entry.get();
    // The entry is registered before its dependencies load. If A and B depend on each other,
    // loading B finds A here and only counts it up, instead of recursing without end.
    ms_LoadedAssetBundles[arg.m_BundleName] = std::move(entry);
    LoadDependencies(arg);
    if (loaded) *loaded = e;
    return true;
}

void AssetBundleManager::LoadDependencies(const LoadBundleArgument& arg) {
    auto it = ms_AssetBundleManifest.find(ManifestKey(arg.m_Folder));
    if (it == ms_AssetBundleManifest.end()) return;
    if (!it->second) {
        Debug::LogError(Format("bundleName:{0} LoadDependencies::manifest==null", arg.m_BundleName));
        return;
    }
    std::vector<std::string> deps = it->second->GetAllDependencies(arg.m_BundleName);
    if (deps.empty()) return;
    // Recorded before loading, so a dependency that fails to open is still on the list and
    // GetLoadedAssetBundle can report it.
    ms_Dependencies[arg.m_BundleName] = deps;
    for (const auto& dep : deps) {
        // Dependencies are looked for in the same folder with the same cipher mode. A failed one
        // is logged but does not fail the bundle that needs it.
        if (!LoadAssetBundleBase(LoadBundleArgument(dep, arg.m_Folder, arg.m_CipherMode), nullptr))
            Debug::LogError("LoadDepAssetBundleInternal: download.assetBundle == null");
    }
}

// Unlike LoadAssetBundleBase, this insists on an initialized manifest, since without one the
// dependencies would be silently left out.
std::shared_ptr<engine::AssetBundle> AssetBundleManager::LoadAssetBundle(const LoadBundleArgument& arg) {
    if (!HasManifest(arg.m_Folder)) {
        Debug::LogError(Format("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize() {0}/{1}",
                               arg.m_Folder, arg.m_BundleName));
        return nullptr;
    }
    LoadedAssetBundle* loaded = nullptr;
    if (!LoadAssetBundleBase(arg, &loaded)) {
        Debug::LogError("LoadAssetBundleInternal: download.assetBundle == null");
        return nullptr;
    }
    return loaded->m_AssetBundle;
}

// Takes a reference on the bundle, which remains even when the asset itself comes back null.
// *bundle is null if the bundle could not be opened.
engine::AssetPtr AssetBundleManager::LoadAsset(const LoadBundleArgument& arg, const std::string& assetName,
                                               const std::string& className,
                                               std::shared_ptr<engine::AssetBundle>* bundle) {
    if (bundle) bundle->reset();
    LoadedAssetBundle* loaded = nullptr;
    if (!LoadAssetBundleBase(arg, &loaded)) return nullptr;
    if (bundle) *bundle = loaded->m_AssetBundle;
    return loaded->m_AssetBundle->LoadAsset(assetName, className);
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(const LoadBundleArgument& arg,
                                                                                  const std::string& assetName,
                                                                                  const std::string& className) {
    // A matching load still in the queue is shared, and no further bundle reference is taken for
    // it. The class name is not part of the match.
    for (auto& op : ms_InProgressOperations)
        if (op->IsLoading(arg.m_BundleName, assetName)) {
            if (auto asset = std::dynamic_pointer_cast<AssetBundleLoadAssetOperation>(op)) return asset;
            break;
        }
    // This may be null. The operation is queued all the same and reports itself done at once, with
    // no asset.
    auto bundle = LoadAssetBundle(arg);
    auto op = std::make_shared<AssetBundleLoadAssetOperationFull>(std::move(bundle), assetName, className);
    ms_InProgressOperations.push_back(op);
    return op;
}

std::shared_ptr<AssetBundleLoadOperation> AssetBundleManager::LoadSceneAsync(const LoadBundleArgument& arg,
                                                                             bool isAdditive) {
    // The result can be ignored because the operation looks the bundle up by name in its first
    // Update.
    LoadAssetBundle(arg);
    auto op = std::make_shared<AssetBundleLoadLevelOperation>(arg.m_BundleName, arg.m_SceneName, isAdditive);
    ms_InProgressOperations.push_back(op);
    return op;
}

// Takes no reference. Null with an empty error means the bundle is not open; null with a text
// means one of its recorded dependencies is not.
LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(const std::string& bundleName, std::string* error) {
    if (error) error->clear();
    auto it = ms_LoadedAssetBundles.find(bundleName);
    if (it == ms_LoadedAssetBundles.end()) return nullptr;
    if (auto d = ms_Dependencies.find(bundleName); d != ms_Dependencies.end())
        for (const auto& dep : d->second)
            if (!ms_LoadedAssetBundles.count(dep)) {
                std::string text = Format("Dependency Bundle error: {0}", dep);
                Debug::LogError(text);
                if (error) *error = text;
                return nullptr;
            }
    return it->second.get();
}

// Folder "dbs" and bundle "a" give "dbs/data_a" when ciphered and "dbs/a" when plain.
std::string AssetBundleManager::FileNameOf(const LoadBundleArgument& arg) {
    const bool ciphered = arg.m_CipherMode != CipherStream::eCM_None;
    return arg.m_Folder + "/" + (ciphered ? "data_" : "") + arg.m_BundleName;
}

// A local static is built on first use, so listeners can subscribe even during static
// initialization.
engine::Event<const BundleDamage&>& AssetBundleManager::BundleDamaged() {
    static engine::Event<const BundleDamage&> event;
    return event;
}

// Finds the entry by the archive's address, as the callback brings no bundle name. An archive
// outside the registry is ignored.
void AssetBundleManager::OnArchiveDamaged(const engine::AssetBundle& archive, const std::string& what) {
    for (auto& [name, entry] : ms_LoadedAssetBundles)
        if (entry->m_AssetBundle.get() == &archive) {
            // A copy: a listener may look at the registry.
            const BundleDamage damage{entry->m_Folder, name, entry->m_FileName, what + " fails its check"};
            BundleDamaged().Invoke(damage);
            // Leaving right after the event matters: a listener that unloads a bundle could
            // invalidate the loop's iterator.
            return;
        }
}

// True only if damage was reported. A bundle that is not open or already unloaded proves nothing
// about the file, so it gives false.
bool AssetBundleManager::ReportMissingAsset(const LoadBundleArgument& arg, const std::string& assetName) {
    auto it = ms_LoadedAssetBundles.find(arg.m_BundleName);
    if (it == ms_LoadedAssetBundles.end() || it->second->m_AssetBundle->isUnloaded()) return false;
    if (it->second->m_AssetBundle->Contains(assetName)) return false;
    const BundleDamage damage{it->second->m_Folder, arg.m_BundleName, it->second->m_FileName,
                              "asset " + assetName + " that its map names is missing"};
    BundleDamaged().Invoke(damage);
    return true;
}

// -1 means not open, while a font whose last reference was returned gives 0.
int32_t AssetBundleManager::ReferenceCount(const std::string& bundleName) {
    auto it = ms_LoadedAssetBundles.find(bundleName);
    return it == ms_LoadedAssetBundles.end() ? -1 : it->second->m_ReferencedCount;
}

// --- releasing -------------------------------------------------------------------

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& bundleName, bool unloadAllObjects) {
    auto it = ms_LoadedAssetBundles.find(bundleName);
    if (it == ms_LoadedAssetBundles.end()) {
        Debug::LogError(Format("[x] UnloadAssetBundleInternal not find: {0}", bundleName));
        return;
    }
    // The old value decides: the bundle closes on the step from 1 to 0.
    int32_t before = it->second->m_ReferencedCount;
    it->second->m_ReferencedCount = static_cast<int32_t>(static_cast<uint32_t>(before) - 1u);
    // The fonts lose the reference but stay open for the rest of the run.
    if (before == 1 && !IsFont(bundleName)) {
        // Unload is called explicitly because callers may still hold the shared_ptr, so erasing
        // the entry need not destroy the archive.
        it->second->m_AssetBundle->Unload(unloadAllObjects);  // also closes its stream
        ms_LoadedAssetBundles.erase(it);
    }
}

void AssetBundleManager::UnloadDependencies(const std::string& bundleName) {
    auto it = ms_Dependencies.find(bundleName);
    if (it == ms_Dependencies.end()) return;
    // The list is moved out and its entry erased first, so the loop works on names that no longer
    // depend on the map.
    std::vector<std::string> deps = std::move(it->second);
    ms_Dependencies.erase(it);
    for (const auto& dep : deps) UnloadAssetBundleInternal(dep, false);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& bundleName, bool unloadAllObjects) {
    UnloadAssetBundleInternal(bundleName, unloadAllObjects);
    // At every unload, closed or not: a bundle loaded twice gives its dependencies'
    // references back only once. Callers rely on this order; kept as it is.
    UnloadDependencies(bundleName);
}

// Closes everything whatever the counts, fonts included, and destroys loaded objects too.
// Manifests go as well, so InitializeManifest has to run again before LoadAssetBundle works.
// Operations still held by callers are no longer updated.
void AssetBundleManager::UnloadAll() {
    for (auto& [name, entry] : ms_LoadedAssetBundles) entry->m_AssetBundle->Unload(true);
    ms_LoadedAssetBundles.clear();
    ms_Dependencies.clear();
    ms_AssetBundleManifest.clear();
    ms_InProgressOperations.clear();
}

void AssetBundleManager::Update() {
    // Walking backwards lets finished operations be erased without skipping others, and ones
    // appended during the pass wait for the next call.
    for (size_t i = ms_InProgressOperations.size(); i-- > 0;) {
        // An operation's Update may itself shrink the queue, for example through UnloadAll, so the
        // index is checked again. The copied pointer keeps the operation alive, and erasing
        // searches for it because its position may have changed.
        if (i >= ms_InProgressOperations.size()) continue;
        auto op = ms_InProgressOperations[i];
        if (!op->Update()) {
            auto it = std::find(ms_InProgressOperations.begin(), ms_InProgressOperations.end(), op);
            if (it != ms_InProgressOperations.end()) ms_InProgressOperations.erase(it);
        }
    }
}

// --- operations ------------------------------------------------------------------

bool AssetBundleLoadAssetOperationFull::Update() {
    // The first call starts the request and later ones return true until it is done. False takes
    // the operation off the queue.
    if (m_Request) return !m_Request->isDone();
    if (Bundle) {
        m_Request = Bundle->LoadAssetAsync(m_AssetName, m_Type);
        return true;
    }
    return false;
}

// A missing bundle counts as done, so a waiter is not left hanging. With a bundle, nothing is done
// before the first Update has made the request.
bool AssetBundleLoadAssetOperationFull::IsDone() { return !Bundle || (m_Request && m_Request->isDone()); }

bool AssetBundleLoadAssetOperationFull::IsLoading(const std::string& bundleName, const std::string& assetName) const {
    return Bundle && Bundle->name() == bundleName && m_AssetName == assetName;
}

engine::AssetPtr AssetBundleLoadAssetOperationFull::GetAsset() {
    // Gives null until the request is done, and also when the loaded asset is not of the requested
    // class.
    if (m_Request && m_Request->isDone() && m_Request->asset &&
        engine::AssetFactory::ClassMatches(*m_Request->asset, m_Type))
        return m_Request->asset;
    return nullptr;
}

// Runs once: it returns false on every path, so the queue drops the operation and IsDone follows
// the scene request from there.
bool AssetBundleLoadLevelOperation::Update() {
    if (m_Request) return false;
    // Lets IsDone tell "not tried yet" from "tried, but no request could be made".
    m_Updated = true;
    LoadedAssetBundle* b = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, &m_DownloadingError);
    if (b) {
        auto scenes = b->m_AssetBundle->GetAllScenePaths();
        // Only the first scene in the bundle is loaded. Without scenes there is no request, and
        // the operation ends as done.
        if (!scenes.empty())
            m_Request = engine::LoadBundleSceneAsync(
                b->m_AssetBundle, scenes.front(), m_IsAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    }
    return false;
}

bool AssetBundleLoadLevelOperation::IsDone() {
    if (m_Request) return m_Request->isDone();
    if (!m_Updated) return false;
    // Reached only when Update ran without making a request. The failure is logged and still
    // counts as done, so waiting ends.
    if (!m_DownloadingError.empty()) Debug::LogError(m_DownloadingError);
    return true;
}

bool AssetBundleLoadLevelOperation::IsLoading(const std::string& bundleName, const std::string& assetName) const {
    return m_AssetBundleName == bundleName && m_LevelName == assetName;
}
