#pragma once
// The built-in resources: templates and pictures needed before the loader and its
// maps exist, in the bundle "resources" of the folder "ui", read by file name
// ("Prefab/HintUI" and "HintUI" name the same asset). Opened on the first Load,
// then kept for the run; a failed open is tried again on the next Load. A missing
// file (a data folder before its first patch) is told once until it is there.
//
//   auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"

class IResources {
public:
    static bool InitResourceBundle();
    static engine::AssetPtr Load(const std::string& path, const std::string& className = {});
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return engine::AssetValue<T>(Load(path, T::StaticClassName()));
    }
    static void Forget() {  // tests: the next Load opens anew
        ms_resourceBundle.reset();
        ms_MissingTold = false;
    }

private:
    static std::shared_ptr<engine::AssetBundle> ms_resourceBundle;
    static inline bool ms_MissingTold = false;
};

enum class EResourceLoaderMode { eRLS_None = 0, eRLS_Resource = 1, eRLS_AssetDatabase = 2 };
enum class EFileType { eFT_Prefab = 0, eFT_Model = 1, eFT_Animator = 2, eFT_Asset = 3, eFT_Texture = 4, eFT_Ogg = 5, eFT_Wav = 6 };
enum class EFileFolder {
    eFF_BioAnimator = 0, eFF_BioModel, eFF_HeroModel, eFF_Database, eFF_Program, eFF_WorldItem, eFF_SceneData,
    eFF_Sound, eFF_SoundEffect, eFF_SoundUI, eFF_Music, eFF_Effect, eFF_Cutscene, eFF_CutsceneData, eFF_NoviceTeaching
};

// A second path into the engine's own packaged resources; only its resource mode loads.
class GameResourceLoader {
public:
    static std::string Prefix(EFileFolder folder);
    static engine::AssetPtr LoadResource(const std::string& name, EFileFolder folder, EFileType type,
                                         EResourceLoaderMode mode, const std::string& className = {});
};
