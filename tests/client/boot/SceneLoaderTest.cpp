// Scene switches through the scene loader over the packed sample scenes ("Zy1Login",
// "LineSystem" in the bundles of "ui").
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/SceneController.h"
#include "client/boot/SceneLoader.h"
#include "client/boot/Zy1Start.h"
#include "client/net/NetServices.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs SceneLoader on a stepped test runtime. Every SceneLoaderTest case starts in the empty scene
// "Zy1Start", with a boot object that outlives scene switches and carries the loader host, the
// SceneLoader component and the canvas frame. A test asks for a scene, steps frames until that
// scene is active and the loading flag is clear, then checks arrivals, engine settings and log
// lines. The flag and the canvas frame are statics shared between tests, so set-up and teardown
// reset them by hand. The last test uses none of this and builds its own runtime.
class SceneLoaderTest : public zytest::EngineTest {
protected:
    struct Host : engine::Behaviour {};

    void SetUp() override {
        EngineTest::SetUp();
        zytest::CopyPackedDevice();
        engine::GameObject* boot = engine::GameObject::Create("Zy1Start");
        // Marked before the first LoadScene below, as a switch would otherwise destroy the object
        // that m_Host and m_Frame live on.
        engine::DontDestroyOnLoad(boot);
        m_Host = boot->AddComponent<Host>();
        zytest::StartLoader(m_Host);
        m_Frame = engine::GameObject::Create("top", engine::GameObject::Create("CanvasFrame", boot));
        // Assigned directly because no Zy1Start component is added here that would look the frame
        // up.
        Zy1Start::m_CanvasFrame = m_Frame;
        boot->AddComponent<SceneLoader>();
        SceneLoader::m_IsSceneLoading = false;
        engine::SceneManager::RegisterScene("Zy1Start", [] {});
        engine::SceneManager::LoadScene("Zy1Start");
        // The frame lets the switch happen; the tests count on "Zy1Start" being active when they
        // begin.
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Zy1Start::m_CanvasFrame = nullptr;
        SceneLoader::m_IsSceneLoading = false;
        zytest::EndLoader();
    }
    static std::string Active() {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }
    // Waits for both the name and the cleared flag, and returns false when the limit runs out. It
    // proves an arrival only if another scene was active or a load was running before the call.
    bool Arrives(const std::string& name) {
        return m_Rt->Until([&] { return Active() == name && !SceneLoader::IsSceneLoading(); }, 10);
    }

    Host* m_Host = nullptr;
    engine::GameObject* m_Frame = nullptr;
};

TEST_F(SceneLoaderTest, OneLoadAtATimeAndTheCanvasFrameOnlyOutsideLoginAndStart) {
    EXPECT_TRUE(SceneLoader::IsCurrentScene("Zy1Start"));
    EXPECT_FALSE(SceneLoader::IsCurrentScene("zy1start"));  // ordinal
    SceneLoader::LoadScene("LineSystem");
    // No frame has run since the request, so the flag, the priority and the sleep setting are
    // changed inside the call itself.
    EXPECT_TRUE(SceneLoader::IsSceneLoading());
    EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::High);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(m_Frame->activeSelf());
    SceneLoader::LoadScene("Zy1Login");  // refused: a load runs, also for another scene
    // A request for login hides the frame, so a frame still visible shows that the refused call
    // stopped before that step.
    EXPECT_TRUE(m_Frame->activeSelf());
    ASSERT_TRUE(Arrives("LineSystem"));
    EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::BelowNormal);
    // Spare frames in which a login load that had been queued instead of refused would show up.
    Frames(3);
    EXPECT_EQ(Active(), "LineSystem");

    BootService::LoadScene.Call("Zy1Login");  // the return to login's way in
    // Hidden at the request already, not at the arrival.
    EXPECT_FALSE(m_Frame->activeSelf());
    ASSERT_TRUE(Arrives("Zy1Login"));
    SceneLoader::LoadScene("Zy1Login");  // already there: nothing
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
    // Still the lowered value: the request for the active scene returned before raising the
    // priority.
    EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::BelowNormal);

    SceneLoader::LoadScene("NoSuchScene");  // the loader cannot start it: no load is left pending
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
    // The expected error text carries the name in lower case.
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "nosuchscene"));
}

TEST_F(SceneLoaderTest, QueuedLoadsAreRefusedForTheActiveSceneUnlessForced) {
    SceneLoader::LoadSceneAsync("Zy1Start", false);
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
    SceneLoader::LoadSceneAsync("Zy1Login", false);
    EXPECT_TRUE(SceneLoader::IsSceneLoading());
    SceneLoader::LoadSceneAsync("LineSystem", false);  // refused while one runs
    ASSERT_TRUE(Arrives("Zy1Login"));
    Frames(10);
    EXPECT_EQ(Active(), "Zy1Login");

    // Arrivals are recorded because a forced reload ends on the scene that was active before,
    // which the active name alone cannot show.
    std::vector<std::string> arrived;
    engine::Connection c = engine::SceneManager::sceneLoaded().Add(
        [&](engine::Scene& scene, engine::LoadSceneMode) { arrived.push_back(scene.name()); });
    SceneLoader::LoadSceneAsync("Zy1Login", true);  // forced: the same scene again
    EXPECT_TRUE(SceneLoader::IsSceneLoading());
    SceneLoader::LoadSceneAsync("LineSystem", true);  // forced while one runs: a second request
    // Arrives() would not do here: which of the two scenes ends up active depends on which load
    // finishes last.
    ASSERT_TRUE(m_Rt->Until([&] { return arrived.size() == 2 && !SceneLoader::IsSceneLoading(); }, 10));
    std::sort(arrived.begin(), arrived.end());  // the two batches load side by side
    EXPECT_EQ(arrived, (std::vector<std::string>{"LineSystem", "Zy1Login"}));
}

// A double tap, or a tap or a server's second answer while the change runs, asks
// for the scene that is loading: one load, one log line; a scene read again from its
// bundle on a later visit is no second registration.
TEST_F(SceneLoaderTest, ASecondRequestForTheSceneThatIsLoadingIsIgnoredForcedOrNot) {
    std::vector<std::string> arrived;
    engine::Connection c = engine::SceneManager::sceneLoaded().Add(
        [&](engine::Scene& scene, engine::LoadSceneMode) { arrived.push_back(scene.name()); });
    SceneLoader::LoadSceneAsync("LineSystem", false);
    SceneLoader::LoadSceneAsync("LineSystem", false);
    SceneLoader::LoadSceneAsync("LineSystem", true);
    Frames(1);
    SceneLoader::LoadSceneAsync("LineSystem", true);
    SceneLoader::LoadScene("LineSystem");
    ASSERT_TRUE(Arrives("LineSystem"));
    Frames(10);
    EXPECT_EQ(arrived, (std::vector<std::string>{"LineSystem"}));
    // Four repeats were made above, forced and unforced, in the same frame and a frame later, yet
    // the notice is written once for the running load.
    EXPECT_EQ(m_Log->Count("LineSystem is loading already; a second request for it is ignored"), 1u);

    // There, the story forced to play again is a change of its own; so is the way out and back.
    SceneLoader::LoadSceneAsync("LineSystem", true);
    ASSERT_TRUE(m_Rt->Until([&] { return arrived.size() == 2 && !SceneLoader::IsSceneLoading(); }, 10));
    SceneLoader::LoadScene("Zy1Login");
    ASSERT_TRUE(Arrives("Zy1Login"));
    SceneLoader::LoadSceneAsync("LineSystem", false);
    // A repeat during a new load is noted again, which brings the total from 1 to 2; the forced
    // reload before it adds no notice.
    SceneLoader::LoadSceneAsync("LineSystem", false);
    ASSERT_TRUE(Arrives("LineSystem"));
    Frames(10);
    // In order: the first visit, the forced reload, login, and the return.
    EXPECT_EQ(arrived, (std::vector<std::string>{"LineSystem", "LineSystem", "Zy1Login", "LineSystem"}));
    EXPECT_EQ(m_Log->Count("a second request for it is ignored"), 2u) << "once a load";
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Warning, "registered twice"));
}

TEST_F(SceneLoaderTest, AnAdditionalSceneThatArrivesClearsTheLoadingFlag) {
    engine::SceneManager::RegisterScene("Extra", [] { engine::GameObject::Create("ExtraRoot"); });
    SceneLoader::m_IsSceneLoading = true;  // a load is pending
    // Goes straight to SceneManager, so the flag below is cleared by the arrival of a scene
    // SceneLoader never asked for. The active scene stays, as the load is additive.
    engine::SceneManager::LoadScene("Extra", engine::LoadSceneMode::Additive);
    Frames(2);
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
    EXPECT_EQ(Active(), "Zy1Start");
}

TEST(SceneUtilitiesTest, RecursiveFindSearchesEachChildDepthFirst) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    // The tree is root/a/x/b and root/c/b/d, so the name "b" occurs twice, at different depths.
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* a = engine::GameObject::Create("a", root);
    engine::GameObject* deepB = engine::GameObject::Create("b", engine::GameObject::Create("x", a));
    engine::GameObject* c = engine::GameObject::Create("c", root);
    engine::GameObject* laterB = engine::GameObject::Create("b", c);
    engine::GameObject* path = engine::GameObject::Create("d", laterB);
    // The "b" three levels down under the first child wins over the one two levels down under "c":
    // a branch is searched to its end before the next one.
    EXPECT_EQ(TransformExtension::FindChildByRecursive(root->transform(), "b"), deepB->transform());
    // The first "b" has no child "d", so the search goes on until the whole path matches.
    EXPECT_EQ(TransformExtension::FindChildByRecursive(root->transform(), "b/d"), path->transform());
    EXPECT_EQ(TransformExtension::FindChildByRecursive(root->transform(), "c"), c->transform());
    EXPECT_EQ(TransformExtension::FindChildByRecursive(root->transform(), "none"), nullptr);
    EXPECT_EQ(TransformExtension::FindChildByRecursive(nullptr, "b"), nullptr);

    RoutineRunner* runner = engine::GameObject::Create("runner")->AddComponent<RoutineRunner>();
    // Taken while the object lives: the raw runner pointer dangles after the routine ends, whereas
    // the Ref then tests false.
    engine::Ref<engine::GameObject> runnerObject(runner->gameObject());
    int steps = 0;
    // The counter is a parameter, not a capture: a coroutine frame keeps its parameters, while
    // captures stay in the lambda object. The referenced int must outlive the routine.
    auto work = [](int& n) -> engine::Routine {
        ++n;
        co_await engine::NextFrame{};
        ++n;
    };
    runner->ProcessWork(work(steps));
    // ProcessWork runs the routine up to its first co_await at once, before any frame.
    EXPECT_EQ(steps, 1);
    rt.Frames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(runnerObject);  // destroyed once the routine ended
}

}  // namespace
