#pragma once
// The registry of open asset bundles: opens each bundle of a folder through its
// cipher stream (keyed by the bundle's name), counts references, opens and counts
// dependencies as the folder's manifest lists them, and advances asynchronous
// asset and scene loads once per frame. All state is process-wide; the component
// only adds the per-frame advance and, when destroyed, the unloading of everything.
//
//   AssetBundleManager::SetDevelopmentAssetBundleServer();            // DataPath
//   AssetBundleManager::InitializeManifest("ui", "ui", CipherStream::eCM_XOR);
//   LoadBundleArgument arg("ui_login", "ui", CipherStream::eCM_XOR);
//   auto tpl = AssetBundleManager::LoadAsset<engine::Template>(arg, "ui_login");  // +1 reference
//   AssetBundleManager::UnloadAssetBundle("ui_login", false);                       // -1
//
// Edge rules kept as they are because callers rely on them: the two font bundles
// never close; a bundle's dependencies are given back at its first unload only.
//
// A bundle file found damaged on the device raises BundleDamaged: a file that opens but
// is no readable archive, one of whose payloads reads back damaged, or one that lacks
// an asset its folder's map names (ReportMissingAsset). Whoever keeps the files
// listens (the boot has the patcher fetch it again); this layer only tells.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/assets/CipherStream.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"

struct LoadBundleArgument {
    std::string m_BundleName;
    std::string m_Folder;
    int32_t m_CipherMode = CipherStream::eCM_None;
    std::string m_SceneName;

    LoadBundleArgument(std::string bundleName, std::string folder, int32_t cipherMode)
        : m_BundleName(std::move(bundleName)), m_Folder(std::move(folder)), m_CipherMode(cipherMode) {}
    LoadBundleArgument(std::string bundleName, std::string sceneName, std::string folder, int32_t cipherMode)
        : m_BundleName(std::move(bundleName)), m_Folder(std::move(folder)), m_CipherMode(cipherMode),
          m_SceneName(std::move(sceneName)) {}
};

// What BundleDamaged tells of one damaged bundle file.
struct BundleDamage {
    std::string m_Folder;      // "ui"
    std::string m_BundleName;  // "ui_menu"
    std::string m_FileName;    // below the data folder: "ui/data_ui_menu"
    std::string m_Why;         // "corrupt archive directory", "asset ui_menu fails its check"
};

struct LoadedAssetBundle {
    std::shared_ptr<engine::AssetBundle> m_AssetBundle;
    engine::Stream* m_DataStream = nullptr;  // owned by the archive; null for a plain file
    int32_t m_ReferencedCount = 1;
    std::string m_FileName;  // below the data folder: "ui/data_ui_menu"
    std::string m_Folder;    // "ui"
};

// Something a routine can wait on: `co_await op->Wait()`.
class AssetBundleLoadOperation : public std::enable_shared_from_this<AssetBundleLoadOperation> {
public:
    virtual ~AssetBundleLoadOperation() = default;
    virtual bool IsLoading(const std::string& /*bundleName*/, const std::string& /*assetName*/) const { return false; }
    // True to stay in the in-progress list.
    virtual bool Update() = 0;
    virtual bool IsDone() = 0;
    // Resumes the waiting routine in the first frame in which IsDone is true.
    engine::WaitUntil Wait();
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    virtual engine::AssetPtr GetAsset() = 0;
};

class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::shared_ptr<engine::AssetBundle> bundle, std::string assetName,
                                      std::string type)
        : m_AssetName(std::move(assetName)), m_Type(std::move(type)), Bundle(std::move(bundle)) {}
    bool Update() override;
    bool IsDone() override;
    bool IsLoading(const std::string& bundleName, const std::string& assetName) const override;
    engine::AssetPtr GetAsset() override;

    std::string m_AssetName;
    std::string m_Type;  // the class asked for ("GameObject", "Sprite", ...)
    std::shared_ptr<engine::AssetBundleRequest> m_Request;
    std::shared_ptr<engine::AssetBundle> Bundle;
};

class AssetBundleLoadLevelOperation : public AssetBundleLoadOperation {
public:
    AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName, bool isAdditive)
        : m_AssetBundleName(std::move(bundleName)), m_LevelName(std::move(levelName)), m_IsAdditive(isAdditive) {}
    bool Update() override;
    bool IsDone() override;
    bool IsLoading(const std::string& bundleName, const std::string& assetName) const override;

    std::string m_AssetBundleName;
    std::string m_LevelName;
    bool m_IsAdditive = false;
    std::string m_DownloadingError;
    std::shared_ptr<engine::AsyncOperation> m_Request;

private:
    bool m_Updated = false;
};

class AssetBundleManager : public engine::Behaviour {
public:
    static constexpr const char* DataPathFormat = "{0}/Data/";

    static std::string GetPlatformName();  // empty (and logged) for an unknown platform
    static void SetDevelopmentAssetBundleServer();
    static void SetSourceAssetBundleURL(std::string url);
    static const std::string& DataPath() { return ms_DataPath; }
    static bool CheckBundleExist(const std::string& relativePath);

    static bool InitializeManifest(const std::string& folder, const std::string& manifestBundleName, int32_t cipherMode);
    static bool HasManifest(const std::string& folder);
    static std::string ManifestKey(const std::string& folder);

    static std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const LoadBundleArgument& arg);
    static bool LoadAssetBundleBase(const LoadBundleArgument& arg, LoadedAssetBundle** loaded);
    static engine::AssetPtr LoadAsset(const LoadBundleArgument& arg, const std::string& assetName,
                                      const std::string& className,
                                      std::shared_ptr<engine::AssetBundle>* bundle = nullptr);
    template <class T>
    static std::shared_ptr<T> LoadAsset(const LoadBundleArgument& arg, const std::string& assetName,
                                        std::shared_ptr<engine::AssetBundle>* bundle = nullptr) {
        return engine::AssetValue<T>(LoadAsset(arg, assetName, T::StaticClassName(), bundle));
    }
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const LoadBundleArgument& arg,
                                                                         const std::string& assetName,
                                                                         const std::string& className);
    static std::shared_ptr<AssetBundleLoadOperation> LoadSceneAsync(const LoadBundleArgument& arg, bool isAdditive);
    static LoadedAssetBundle* GetLoadedAssetBundle(const std::string& bundleName, std::string* error);
    static void UnloadAssetBundle(const std::string& bundleName, bool unloadAllObjects);

    // A damaged bundle file of the data folder, on the main thread, once per archive
    // that found it (a file opened again may be told again). Listeners must not
    // unload bundles from inside it.
    static engine::Event<const BundleDamage&>& BundleDamaged();
    // The asset map of `arg`'s folder names `assetName` in this bundle, which opened
    // and holds no asset of that name at all: the file is not the one the map was made
    // with. False (nothing told) when the bundle is not open or does hold the name.
    static bool ReportMissingAsset(const LoadBundleArgument& arg, const std::string& assetName);

    // Every bundle unloaded with its objects, every registry emptied (the
    // component's destruction at quit; tests between cases).
    static void UnloadAll();
    // A bundle or folder name that would leave the data folder.
    static bool IsUnsafeName(std::string_view name);

    // Introspection for tests and tools.
    static int32_t ReferenceCount(const std::string& bundleName);  // -1 when not open
    static size_t InProgressCount() { return ms_InProgressOperations.size(); }
    static std::shared_ptr<engine::AssetBundleManifest> GetManifest(const std::string& folder);

protected:
    void Update() override;
    void OnDestroy() override { UnloadAll(); }

private:
    static void IncDependenciesBundleRefCount(const std::string& bundleName);
    static void LoadDependencies(const LoadBundleArgument& arg);
    static void UnloadAssetBundleInternal(const std::string& bundleName, bool unloadAllObjects);
    static void UnloadDependencies(const std::string& bundleName);
    // The file of an open archive whose payload failed its check.
    static void OnArchiveDamaged(const engine::AssetBundle& archive, const std::string& what);
    static std::string FileNameOf(const LoadBundleArgument& arg);

    static std::map<std::string, std::shared_ptr<engine::AssetBundleManifest>> ms_AssetBundleManifest;
    static std::map<std::string, std::unique_ptr<LoadedAssetBundle>> ms_LoadedAssetBundles;
    static std::map<std::string, std::vector<std::string>> ms_Dependencies;
    static std::vector<std::shared_ptr<AssetBundleLoadOperation>> ms_InProgressOperations;
    static std::string ms_DataPath;
};
