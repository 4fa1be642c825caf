// Scenes: a payload in a bundle either loads as a scene or fails the load with
// a reason logged; a loaded scene, its roots of any client class, runs a few
// frames and gives way to an empty scene.
#include <memory>
#include <string>
#include <string_view>

#include "client/boot/BootTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleScene.h"
#include "engine/core/Scene.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/TestSupport.h"

ZY_FUZZ_TARGET(scene) {
    static std::unique_ptr<zytest::TestRuntime> runtime = [] {
        RegisterClientTypes();
        return std::make_unique<zytest::TestRuntime>(zyfuzz::ScratchDir() + "/persistent");
    }();
    engine::AssetBundleWriter writer("fuzz_scene");
    writer.AddScene("scenes/fuzz.scene", std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromMemory(writer.Build(), 0, &error);
    ZY_FUZZ_CHECK(bundle != nullptr);
    if (engine::LoadBundleScene(bundle, "scenes/fuzz.scene", engine::LoadSceneMode::Single)) {
        runtime->Frames(3);
        // Registered again each time: a scene may take any name, this one's too.
        engine::SceneManager::RegisterScene("fuzz_empty", [] {});
        ZY_FUZZ_CHECK(engine::SceneManager::LoadScene("fuzz_empty", engine::LoadSceneMode::Single));
        runtime->Frames(2);
    }
    bundle->Unload(true);
    return 0;
}
