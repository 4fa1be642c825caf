/*
 * Drives scene loading through the frame loop. The fixture registers three one-object scenes, and
 * each test loads by name, steps a fixed number of frames and checks which objects, scenes and
 * callbacks result. Async operations finish only as frames run, so the counts given to Frames are
 * part of what is tested. OnDestroy calls are counted in a static shared by the tests, which the
 * fixture zeroes before each one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class Marker : public Behaviour {
public:
    static inline int destroyed = 0;

protected:
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Marker::destroyed = 0;
        SceneManager::RegisterScene("One", [] { GameObject::Create("one-root")->AddComponent<Marker>(); });
        SceneManager::RegisterScene("Two", [] { GameObject::Create("two-root"); });
        SceneManager::RegisterScene("Extra", [] { GameObject::Create("extra-root"); });
    }
};

TEST_F(SceneTest, AsyncLoadSwitchesInALaterFrameWithProgressAndKeepsSurvivors) {
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    Frames(1);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "One");
    GameObject* keep = GameObject::Create("keeper");
    DontDestroyOnLoad(keep);
    // The Ref turns false once its object is destroyed, so it can be tested after the switch, when
    // a raw pointer could dangle.
    Ref<GameObject> keepRef = keep;
    Ref<GameObject> oneRoot = GameObject::Find("one-root");
    ASSERT_TRUE(oneRoot);

    std::vector<std::string> loaded;
    // Added after "One" is active, so the list holds "Two" alone. The connection must stay in a
    // variable, since dropping it disconnects the listener.
    auto conn = SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    Frames(5);  // time since level load grows
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.1f);
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    bool completed = false;
    auto c2 = op->completed.Add([&](AsyncOperation&) { completed = true; });
    EXPECT_FALSE(op->isDone());
    Frames(1);
    // The first frame stops at 0.9 with the old scene alive; the second one switches.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(oneRoot);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Two"}));
    EXPECT_FALSE(oneRoot);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(GameObject::Find("two-root"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    // The clock restarted at the switch: 0.05 leaves room for one 1/30 s frame, not for the five
    // before.
    EXPECT_LT(Time::timeSinceLevelLoad(), 0.05f);
}

TEST_F(SceneTest, UnknownSceneLogsAndChangesNothing) {
    SceneManager::LoadScene("One");
    Frames(1);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "Nope"));
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    EXPECT_NE(GameObject::Find("one-root"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadAndUnload) {
    SceneManager::LoadScene("One");
    Frames(1);
    auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    Frames(2);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "One");
    EXPECT_EQ(GameObject::Find("extra-root")->scene()->name(), "Extra");
    auto un = SceneManager::UnloadSceneAsync("Extra");
    Frames(1);
    EXPECT_TRUE(un->isDone());
    EXPECT_EQ(GameObject::Find("extra-root"), nullptr);
    EXPECT_NE(GameObject::Find("one-root"), nullptr);
}

TEST_F(SceneTest, ActivationCanBeHeldBack) {
    auto op = SceneManager::LoadSceneAsync("One");
    // Must be set before the second frame, which would otherwise activate the scene.
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
}

}  // namespace
