#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleScene.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class BundleSceneTest : public zytest::EngineTest {
protected:
    // A bundle file `bundle` holding one scene named `scene` with one root object `root`.
    std::shared_ptr<AssetBundle> Open(const std::string& bundle, const std::string& scene, const std::string& root) {
        AssetBundleWriter w(bundle);
        w.AddScene("scenes/" + bundle + ".scene",
                   R"({"name": ")" + scene + R"(", "roots": [{"name": ")" + root + R"("}]})");
        const auto bytes = w.Build();
        Files::WriteAllBytes(m_Dir / bundle, bytes.data(), bytes.size());
        std::string error;
        auto b = AssetBundle::LoadFromFile(m_Dir / bundle, &error);
        EXPECT_TRUE(b) << error;
        return b;
    }
    bool Load(const std::shared_ptr<AssetBundle>& b) {
        if (!b || !LoadBundleScene(b, b->GetAllScenePaths().front(), LoadSceneMode::Single)) return false;
        Frames(1);
        return true;
    }
};

// A scene read again from its own bundle (the bundle opened again for a second visit)
// is not a second registration; another bundle's scene of that name is, and wins.
TEST_F(BundleSceneTest, ASceneReadAgainFromItsBundleRegistersQuietlyAndAClashIsWarned) {
    struct Step {
        const char* bundle;
        const char* root;
        bool warned;
    };
    const Step steps[] = {
        {"story_probe", "first", false},
        {"story_probe", "first", false},  // the player enters the scene a second time
        {"story_probe", "first", false},
        {"other_probe", "other", true},   // a different bundle claims the name
        {"story_probe", "first", true},   // and the first bundle's scene takes it back, warned again
    };
    for (const Step& s : steps) {
        m_Log->Clear();
        auto b = Open(s.bundle, "BundleSceneProbeScene", s.root);
        ASSERT_TRUE(Load(b)) << s.bundle;
        EXPECT_EQ(m_Log->Contains(LogType::Warning, "scene registered twice: BundleSceneProbeScene"), s.warned)
            << s.bundle;
        Scene* active = SceneManager::GetActiveScene();
        ASSERT_TRUE(active);
        EXPECT_EQ(active->name(), "BundleSceneProbeScene");
        EXPECT_TRUE(GameObject::Find(s.root)) << "the scene is built from " << s.bundle << "'s payload";
    }
}

// Payloads that are no scene fail the load with a log line naming the scene.
TEST_F(BundleSceneTest, APayloadOfTheWrongShapeFailsTheLoadWithAReason) {
    for (const char* payload : {"[]", R"({"roots": {}})", R"({"name": ["DialogScene"], "roots": []})",
                                R"({"name": 7})"}) {
        m_Log->Clear();
        AssetBundleWriter w("bad_scene");
        w.AddScene("scenes/bad.scene", payload);
        std::string error;
        auto b = AssetBundle::LoadFromMemory(w.Build(), 0, &error);
        ASSERT_TRUE(b) << error;
        EXPECT_FALSE(LoadBundleScene(b, "scenes/bad.scene", LoadSceneMode::Single)) << payload;
        EXPECT_TRUE(m_Log->Contains(LogType::Error, "Scene scenes/bad.scene is not a scene")) << payload;
    }
}

}  // namespace

