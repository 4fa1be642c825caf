/*
 * Runs packed sample scripts from loader request to running state machine, and checks what a
 * player would step through. The fixture copies a device folder, starts a loader on a host object
 * and drops the shared parameter collection, in that order after the base setup. A story request
 * is polled over frames and its asset handed to a runner, which is then driven with events and
 * single frames. Tutorials take the same path but are delivered within the request call. Names
 * that are not packed must leave the callback uncalled.
 */
#include <gtest/gtest.h>

#include "client/assets/ResourceLoader.h"
#include "client/script/GlobalParameterCollection.h"
#include "client/script/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/ScriptTestSupport.h"

namespace sm = StateMachine;

namespace {

struct Host : engine::Behaviour {};

// The sample scripts as the client gets them: packed by zy-pack, read through the
// resource loader from the ciphered bundles of a copied device folder.
class PackedScriptTest : public zytest::ScriptTest {
protected:
    // The device folder has to be in place before the loader starts, and the host before both the
    // loader and the cached pointer to it, since StartLoader takes the host.
    void SetUp() override {
        ScriptTest::SetUp();
        sm::GlobalParameterCollection::Forget();  // the built-in one, from the packed resources
        zytest::CopyPackedDevice();
        host = engine::GameObject::Create("Boot")->AddComponent<Host>();
        zytest::StartLoader(host);
        loader = ResourceLoader::Instance();
    }
    // The loader is ended while the base fixture is still up, the reverse of the setup order.
    void TearDown() override {
        zytest::EndLoader();
        ScriptTest::TearDown();
    }
    // Requests a story and runs up to 30 frames until it arrives. It returns null if none came, so
    // callers assert before using it. The callback writes to locals by reference, so it must not
    // run after this method has returned.
    std::shared_ptr<sm::StateMachine> Story(const std::string& name) {
        std::shared_ptr<sm::StateMachine> got;
        int calls = 0;
        loader->RequestStateMachine(name, [&](std::shared_ptr<sm::StateMachine> m) {
            got = m;
            ++calls;
        });
        // An answer given inside the request call leaves got set already, and then no frame is
        // run.
        for (int i = 0; i < 30 && !got; ++i) Frames(1);
        EXPECT_EQ(calls, 1);
        return got;
    }
    Host* host = nullptr;
    ResourceLoader* loader = nullptr;
};

TEST_F(PackedScriptTest, TheFirstStoryReadsCleanlyAndWaitsOnItsDialogueEventsWithoutAScene) {
    auto asset = Story("story_01");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name(), "story_01.asset");
    // The front() in the message is evaluated only when the expectation fails, that is when the
    // list has an entry, so it does not touch an empty list.
    EXPECT_TRUE(m_Log->errors().empty()) << "the sample script reads cleanly: " << m_Log->errors().front();
    auto* runner = Run(asset);
    EXPECT_EQ(runner->executingStateMachine->name(), "story_01.asset(Clone)");
    Frames(1);
    EXPECT_EQ(Current(runner), "start") << "its steps do nothing without the dialogue scene";
    EXPECT_EQ(Param(runner, "choice"), sm::AnyValue(-1));
    EXPECT_TRUE(runner->SendEvent("DialogEndUIAction", {}));
    Frames(1);
    EXPECT_EQ(Current(runner), "l1");
    // The line end belongs to the scene: without one the tap event latches nothing.
    runner->SendEvent("DialogSystemCheckNext", {});
    Frames(2);
    EXPECT_EQ(Current(runner), "l1");

    // A second run of the cached script starts from its own copy.
    auto again = Story("story_01.asset");  // the cache answers the name with its suffix at once
    // Compares pointers: the name with its suffix must give the same cached object, not a second
    // load with equal content.
    EXPECT_EQ(again, asset);
    auto* second = Run(again);
    Frames(1);
    EXPECT_EQ(Current(second), "start");
    // The first runner stays at l1 while the second stands at start, which shows that running a
    // script does not write its state back into the shared asset.
    EXPECT_EQ(Current(runner), "l1");
}

TEST_F(PackedScriptTest, TheTutorialShowsItsHintsThenWaitsForTheClick) {
    std::shared_ptr<sm::StateMachine> tutorial;
    loader->RequestNovice("novice_01", [&](std::shared_ptr<sm::StateMachine> m) { tutorial = m; });
    ASSERT_TRUE(tutorial) << "synchronous";
    auto* runner = Run(tutorial);
    std::vector<std::string> hints;
    auto probe = std::make_shared<int>(0);
    // The hint is read while "Loop" is being raised, because the parameter holds one text at a
    // time. Reading it after the three frames would show the last hint alone.
    runner->onReceiveEvent.Add(probe, {}, [&](const std::string& name, const sm::AnyValue&) {
        if (name == "Loop") hints.push_back(Param(runner, "hint").As<std::string>());
    });
    Frames(1);
    EXPECT_EQ(Current(runner), "hints") << "the preparing state passes at once";
    Frames(3);
    EXPECT_EQ(hints, (std::vector<std::string>{"點擊卡牌", "選擇隊伍", "開始演出"}));
    EXPECT_EQ(Param(runner, "shown"), sm::AnyValue(2));
    Frames(1);
    EXPECT_EQ(Current(runner), "wait") << "Finished raised and heard";
    Frames(3);
    EXPECT_EQ(Current(runner), "wait");
    runner->SendEvent("NoviceClick", {});
    Frames(1);
    EXPECT_EQ(Current(runner), "done");
    EXPECT_EQ(Param(runner, "done"), sm::AnyValue(true));
}

TEST_F(PackedScriptTest, MissingScriptsAreNeverHandedOn) {
    int calls = 0;
    // The callback counts calls without looking at its argument, so even an answer with a null
    // machine would fail the test.
    loader->RequestStateMachine("no_such_story", [&](std::shared_ptr<sm::StateMachine>) { ++calls; });
    loader->RequestNovice("no_such_tutorial", [&](std::shared_ptr<sm::StateMachine>) { ++calls; });
    Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sm::GlobalParameterCollection::GetCollection()) << "the built-in collection is packed";
    EXPECT_TRUE(sm::GlobalParameterCollection::GetParameter("MainHero"));
}

}  // namespace
