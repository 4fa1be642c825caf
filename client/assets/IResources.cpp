/*
 * Opens one asset bundle on demand and reads assets from it by bare file name. The bundle handle
 * is shared static state: Load tests it, runs InitResourceBundle when it is empty or unloaded, and
 * gives null if that fails. The second loader shares nothing with it: it turns a folder kind into
 * a path prefix and asks the engine's packaged resources directly.
 */
#include "client/assets/IResources.h"

#include "client/assets/AssetBundleManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

std::shared_ptr<engine::AssetBundle> IResources::ms_resourceBundle;

bool IResources::InitResourceBundle() {
    // False also means the bundle was already open, so a caller has to test the handle before
    // calling, as Load does.
    if (ms_resourceBundle && !ms_resourceBundle->isUnloaded()) return false;
    AssetBundleManager::SetDevelopmentAssetBundleServer();
    if (AssetBundleManager::CheckBundleExist("ui/data_resources")) {
        // Re-arms the warning below, so a bundle that goes missing again after being found is
        // reported once more.
        ms_MissingTold = false;
        int32_t mode = CipherStream::CipherHelper::DefaultCipherMode;
        AssetBundleManager::InitializeManifest("ui", "ui", mode);
        ms_resourceBundle = AssetBundleManager::LoadAssetBundle(LoadBundleArgument("resources", "ui", mode));
        if (ms_resourceBundle) return true;
        engine::Debug::LogError("InitResourceBundle: ui/data_resources Failed!");
        return false;
    }
    // A data folder the first patch has not filled yet: each Load asks again, one line says so.
    if (!ms_MissingTold)
        engine::Debug::LogWarning("InitResourceBundle: ui/data_resources Failed! It is not in the data folder (yet)");
    ms_MissingTold = true;
    return false;
}

engine::AssetPtr IResources::Load(const std::string& path, const std::string& className) {
    if ((!ms_resourceBundle || ms_resourceBundle->isUnloaded()) && !InitResourceBundle()) return nullptr;
    // The folders are cut first, then the extension: "Prefab/HintUI.prefab" becomes
    // "HintUI.prefab" and then "HintUI". Without a slash the whole path is kept.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    // Only the last extension goes, so "a.b.c" gives "a.b". A dot in first place is part of the
    // name and stays.
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    engine::AssetPtr a = ms_resourceBundle->LoadAsset(name, className);
    if (!a) engine::Debug::LogError(engine::Format("IResources Load {0} Failed!", name));
    return a;
}

// Every prefix ends in a slash because LoadResource appends the name directly: eFF_BioModel with
// "wolf" gives "biology/model/wolf".
std::string GameResourceLoader::Prefix(EFileFolder folder) {
    switch (folder) {
        case EFileFolder::eFF_BioAnimator: return engine::Format("{0}/{1}/", "biology", "animator");
        case EFileFolder::eFF_BioModel: return engine::Format("{0}/{1}/", "biology", "model");
        case EFileFolder::eFF_HeroModel: return engine::Format("{0}/{1}/", "hero", "model");
        case EFileFolder::eFF_Database: return "db/";
        case EFileFolder::eFF_Program: return "programmer/Prefab/";
        case EFileFolder::eFF_WorldItem: return "WorldEditor/WorldItem/";
        case EFileFolder::eFF_SceneData: return "WorldEditor/SceneData/";
        case EFileFolder::eFF_Sound: return "audio/sound/";
        case EFileFolder::eFF_SoundEffect: return "audio/effect/";
        case EFileFolder::eFF_SoundUI: return "audio/ui/";
        case EFileFolder::eFF_Music: return "audio/music/";
        case EFileFolder::eFF_Effect: return "effect/Prefab/normal/";
        case EFileFolder::eFF_Cutscene: return "Cutscene/CutscenePrefab/";
        case EFileFolder::eFF_CutsceneData: return "Cutscene/CutsceneData/";
        case EFileFolder::eFF_NoviceTeaching: return "NoviceTeaching/";
    }
    // Reached only by a value outside the enum; the name then serves as the whole path.
    return {};
}

// The file type has no influence on the path or the result.
engine::AssetPtr GameResourceLoader::LoadResource(const std::string& name, EFileFolder folder, EFileType,
                                                  EResourceLoaderMode mode, const std::string& className) {
    if (mode != EResourceLoaderMode::eRLS_Resource) return nullptr;
    return engine::Resources::Load(Prefix(folder) + name, className);
}
