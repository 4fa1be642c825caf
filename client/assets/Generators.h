#pragma once
// One generator per asset kind: the kind's bundle folder and asset map, its cache
// of loaded assets, a load routine per request, a synchronous load for some kinds,
// and the release of its cache. All bundle access goes through AssetBundleManager.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/CipherStream.h"
#include "client/assets/RequestAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/template/Template.h"

// The scripts by name (file name without its last extension), in the bundle's order.
using LuaFileDict = engine::OrderedMap<std::string, std::vector<uint8_t>>;
// A load routine's result: set before the routine ends (null when nothing loaded).
using LoadResult = std::shared_ptr<engine::AssetPtr>;
using AssetCache = std::unordered_map<std::string, engine::AssetPtr>;

class BaseGenerator {
public:
    virtual ~BaseGenerator() = default;
    std::string FolderName;
    std::unordered_map<std::string, std::string> m_BundleInfoDict;

    virtual int32_t CipherMode() const { return CipherStream::CipherHelper::DefaultCipherMode; }
    virtual engine::Routine LoadAssetAsync(std::shared_ptr<RequestItem> item, LoadResult result) = 0;
    virtual void UnLoadAssets() {}
    virtual bool GetLoadedObj(const std::string& name, std::shared_ptr<engine::Template>& out);
    virtual bool LoadTable() = 0;
    virtual const char* ClassName() const = 0;  // "UIGenerator", ...

    void SetFolderWithBundleName(std::string folder) { FolderName = std::move(folder); }
    bool CreateBundleInfoDict(const std::string& folder, const std::string& mapName);
    static void LogErrorMessage(const std::string& assetName, const std::string& assetClass);
    // The bundle of an asset, or null.
    const std::string* BundleOf(const std::string& assetName) const;

protected:
    engine::Routine LoadAssetAsyncInternal(std::string assetName, std::string assetClass, AssetCache& cache,
                                           LoadResult result);
    engine::AssetPtr LoadAssetInternal(const std::string& assetName, const std::string& assetClass, AssetCache& cache);
    void UnLoadAssetsInternal(AssetCache& cache);
    bool LoadManifestAndMap(const std::string& mapName);
};

// The kinds that load one asset class through their map and cache it.
class MappedGenerator : public BaseGenerator {
public:
    enum class Lookup { Lower, AsGiven };
    struct Config {
        const char* className;
        const char* mapName;
        const char* assetClass;
        const char* suffix;  // appended to the lower-cased request name
        Lookup lookup;
        bool checkAlive;
        bool releases;
        bool answersTemplate;  // answers GetLoadedObj
    };
    explicit MappedGenerator(Config c) : m_Config(c) {}

    engine::Routine LoadAssetAsync(std::shared_ptr<RequestItem> item, LoadResult result) override;
    void UnLoadAssets() override {
        if (m_Config.releases) UnLoadAssetsInternal(m_Requests);
    }
    bool GetLoadedObj(const std::string& name, std::shared_ptr<engine::Template>& out) override;
    bool LoadTable() override { return LoadManifestAndMap(m_Config.mapName); }
    const char* ClassName() const override { return m_Config.className; }

    // The cached asset (the kind's own lookup rule), or null.
    engine::AssetPtr Find(const std::string& name) const;
    // Synchronous load (icon, tutorial, beat-map and skeleton kinds).
    engine::AssetPtr LoadAsset(const std::string& name);
    std::string AssetNameOf(const std::string& requestName) const;
    const AssetCache& Cache() const { return m_Requests; }

protected:
    Config m_Config;
    AssetCache m_Requests;
};

struct UIGenerator : MappedGenerator {
    UIGenerator() : MappedGenerator({"UIGenerator", "ui_ab_map", "GameObject", "", Lookup::Lower, true, true, true}) {}
};
struct PrefabGenerator : MappedGenerator {
    PrefabGenerator()
        : MappedGenerator({"PrefabGenerator", "prefab_ab_map", "GameObject", "", Lookup::Lower, true, true, true}) {}
};
struct EffectGenerator : MappedGenerator {
    EffectGenerator()
        : MappedGenerator({"EffectGenerator", "effect_ab_map", "GameObject", "", Lookup::AsGiven, true, true, true}) {}
};
// Never registered with the loader; has no folder.
struct ItemGenerator : MappedGenerator {
    ItemGenerator()
        : MappedGenerator({"ItemGenerator", "item_ab_map", "GameObject", "_prefab", Lookup::AsGiven, true, true, true}) {}
};
struct AudioGenerator : MappedGenerator {
    AudioGenerator()
        : MappedGenerator({"AudioGenerator", "audio_ab_map", "AudioClip", "", Lookup::AsGiven, false, true, false}) {}
    static std::string GetBundleName(const std::string& name);
};
// Cached under the name with ".asset": a lookup finds a machine only when asked with it.
struct StateMachineGenerator : MappedGenerator {
    StateMachineGenerator()
        : MappedGenerator({"StateMachineGenerator", "statemachine_ab_map", "StateMachine", ".asset", Lookup::AsGiven,
                           true, true, false}) {}
};
struct NoviceGenerator : MappedGenerator {
    NoviceGenerator()
        : MappedGenerator({"NoviceGenerator", "novice_ab_map", "StateMachine", "", Lookup::AsGiven, true, false, false}) {}
};
struct MusicGameGenerator : MappedGenerator {
    MusicGameGenerator()
        : MappedGenerator({"MusicGameGenerator", "musicgame_ab_map", "BeatNodes", "", Lookup::AsGiven, true, true, false}) {}
};
struct SpineGenerator : MappedGenerator {
    SpineGenerator()
        : MappedGenerator({"SpineGenerator", "spine_ab_map", "SkeletonDataAsset", "", Lookup::AsGiven, true, true, false}) {}
};

class UIIconGenerator : public BaseGenerator {
public:
    static constexpr size_t kReleaseThreshold = 50;
    engine::Routine LoadAssetAsync(std::shared_ptr<RequestItem> item, LoadResult result) override;
    void UnLoadAssets() override;
    bool LoadTable() override { return LoadManifestAndMap("icon_ab_map"); }
    const char* ClassName() const override { return "UIIconGenerator"; }
    std::shared_ptr<engine::Sprite> Find(const std::string& name) const;
    std::shared_ptr<engine::Sprite> LoadAsset(const std::string& name);
    size_t CachedCount() const { return m_UIIconRequests.size(); }

private:
    std::shared_ptr<engine::Sprite> TryLoadSubAssets(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                     const std::string& name);
    void AddSpriteToRequests(const std::shared_ptr<engine::Sprite>& sprite);
    AssetCache m_UIIconRequests;
};

class DBGenerator : public BaseGenerator {
public:
    int32_t CipherMode() const override { return CipherStream::eCM_AES; }
    engine::Routine LoadAssetAsync(std::shared_ptr<RequestItem> item, LoadResult result) override;
    bool LoadTable() override;
    const char* ClassName() const override { return "DBGenerator"; }
    std::shared_ptr<engine::DataAsset> Find(const std::string& className) const;
    size_t TableCount() const { return m_Requests.size(); }

private:
    AssetCache m_Requests;  // class name -> table
};

class LuaGenerator : public BaseGenerator {
public:
    engine::Routine LoadAssetAsync(std::shared_ptr<RequestItem> item, LoadResult result) override;
    bool LoadTable() override;
    const char* ClassName() const override { return "LuaGenerator"; }
    bool ProcessLuaFile(LuaFileDict& dict);
    // "luasrc" on a 64-bit process, "luasrc32" otherwise.
    static std::string BundleName(size_t pointerSize = sizeof(void*));
};

class SceneGenerator : public BaseGenerator {
public:
    engine::Routine LoadAssetAsync(std::shared_ptr<RequestItem> item, LoadResult result) override;
    bool LoadTable() override { return CreateBundleInfoDict(FolderName, "scene_ab_map"); }
    const char* ClassName() const override { return "SceneGenerator"; }
    bool LoadScene(const std::string& sceneName, bool additive);
    engine::Scene* SetActiveScene(const std::string& sceneName, bool additive);
    void EnableCameraAudioListener(bool flag);
};
