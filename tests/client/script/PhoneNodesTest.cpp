// The chat, call and live nodes on the real runner without their scenes, and the
// live nodes against a recorder of the live screen's operations (the live scene
// itself is not built): the vote's parameter kept at 0, the step end time that
// only grows, the vote report's test, the chat choice's int parameter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/script/StateMachineBehaviour.h"
#include "client/script/nodes/LiveNodes.h"
#include "client/script/nodes/PhoneNodes.h"
#include "tests/support/ScriptTestSupport.h"

namespace sm = StateMachine;

namespace {

// Records what the live nodes ask of the screen.
class LiveRecorder : public ILiveSystemScene {
public:
    // Calls in the order they arrive, each as text with its main arguments. Tests compare the
    // whole list, so a missing, extra or reordered call fails.
    std::vector<std::string> calls;
    // A real clock and not a stub, so the end time a condition passes in goes through the same sum
    // as in the last test.
    LiveStepClock clock;
    sm::StateMachineBehaviour* runner = nullptr;

    void SetRunner(sm::StateMachineBehaviour* r) override { runner = r; }
    // Just the id and position are recorded; the remaining arguments are unnamed and ignored.
    void SetUIChar(int32_t id, int32_t pos, int32_t, int32_t, int32_t, int32_t, int32_t, float, int32_t, int32_t,
                   bool) override {
        calls.push_back("SetUIChar(" + std::to_string(id) + "," + std::to_string(pos) + ")");
    }
    void LateEnd() override { calls.push_back("LateEnd"); }
    void SetBGM(int32_t id, int32_t st) override { calls.push_back("SetBGM(" + std::to_string(id) + "," + std::to_string(st) + ")"); }
    void SetSound(int32_t id, int32_t st) override { calls.push_back("SetSound(" + std::to_string(id) + "," + std::to_string(st) + ")"); }
    void SetVoice(int32_t id, int32_t d) override { calls.push_back("SetVoice(" + std::to_string(id) + "," + std::to_string(d) + ")"); }
    void SetUIAction(int32_t k, int32_t d, int32_t) override { calls.push_back("SetUIAction(" + std::to_string(k) + "," + std::to_string(d) + ")"); }
    void SetBackGround(int32_t id, int32_t from, int32_t type, float, engine::Color) override {
        calls.push_back("SetBackGround(" + std::to_string(id) + "," + std::to_string(from) + "," + std::to_string(type) + ")");
    }
    void SetUISelect(int32_t size, int32_t group, const std::string& name) override {
        calls.push_back("SetUISelect(" + std::to_string(size) + "," + std::to_string(group) + "," + name + ")");
    }
    void SetUIState(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t nameID, int32_t contentID, float,
                    engine::Color, engine::Color) override {
        calls.push_back("SetUIState(" + std::to_string(nameID) + "," + std::to_string(contentID) + ")");
    }
    // Adds to the clock on every call, so a condition that reported its end time more than once
    // would show up as 5 instead of 2.5.
    void CheckEnd(float endTime) override {
        clock.Add(endTime);
        calls.push_back("CheckEnd");
    }
};

// Scripts run here with or without a live screen, depending on whether the test fills the static
// scene link.
class PhoneNodesTest : public zytest::ScriptTest {
protected:
    // The link's callback returns the address of a recorder that was local to the test and is gone
    // by now. It is cleared before the base teardown so that nothing there can reach it.
    void TearDown() override {
        LiveSceneLink::Current.Clear();
        ScriptTest::TearDown();
    }
    using ScriptTest::Current;
};

// The first state runs media and vote actions and waits on a step end, the second waits for a vote
// report of 1, and the third ends the screen. "vote" starts at 5 so that its reset to 0 is
// visible, while "poll" is not declared at all, to show that the node creates it.
constexpr const char* kLive = R"({"parameters": [{"kind": "IntParameter", "parameterName": "vote", "value": 5}],
 "states": [{"class": "AnyState", "name": "Any", "id": "any"},
  {"name": "show", "id": "show", "isDefaultState": true, "actions": [
    {"class": "LiveSystemMusic", "BGMID": 1, "BGMState": 0, "SoundID": 2, "SoundState": 0, "VoiceID": 1001, "VoiceDelayTime": 0},
    {"class": "LiveSystemUIBG", "BackGroundID": 3, "BackGroundFromType": 1, "BackGroundType": 2, "DelayTime": 0},
    {"class": "LiveSystemUISelect", "toggleSize": 2, "toggleGroup": 11, "parameterName": "vote"},
    {"class": "LiveSystemUISelect", "toggleSize": 2, "toggleGroup": 10, "parameterName": "poll"}],
   "transitions": [{"toState": "step", "conditions": [{"class": "LiveSystemCheckNext", "EndTime": 2.5}]}]},
  {"name": "step", "id": "step", "transitions": [
    {"toState": "yes", "conditions": [{"class": "LiveSystemSelectButton", "CheckParameter": "", "CheckValue": 1}]}]},
  {"name": "yes", "id": "yes", "actions": [{"class": "LiveSystemEnd"}]}]})";

TEST_F(PhoneNodesTest, LiveNodesCallTheLiveScreenAndTheVoteKeepsItsParameterAtZero) {
    LiveRecorder live;
    // Filled before Run, because the actions of the first state look for the screen as soon as the
    // script starts.
    LiveSceneLink::Current.Fill([&] { return &live; });
    auto* runner = Run(Script(kLive));
    Frames(1);
    // One music action makes three calls, for BGM, sound and voice. CheckEnd comes last because it
    // belongs to the transition's condition, after the state's actions.
    EXPECT_EQ(live.calls, (std::vector<std::string>{"SetBGM(1,0)", "SetSound(2,0)", "SetVoice(1001,0)",
                                                    "SetBackGround(3,1,2)", "SetUISelect(2,11,vote)",
                                                    "SetUISelect(2,10,poll)", "CheckEnd"}));
    // The named parameter is 0 before the vote, made as an int where the script had none.
    EXPECT_EQ(Param(runner, "vote").As<int32_t>(), 0);
    ASSERT_TRUE(Param(runner, "poll").Is<int32_t>());
    EXPECT_EQ(Param(runner, "poll").As<int32_t>(), 0);
    EXPECT_EQ(live.runner, runner) << "the scene link";
    EXPECT_FLOAT_EQ(live.clock.m_EndTime, 2.5f);
    // "LiveSystemNext" passes the step; the vote's report holds on its whole-number value only.
    runner->SendEvent("LiveSystemNext", {});
    Frames(1);
    ASSERT_EQ(Current(runner), "step");
    // Two near misses: the right event with 0 where CheckValue is 1, then the right value under
    // the dialogue's event name. Neither may leave "step".
    runner->SendEvent("LiveSelectButton", sm::AnyValue(int32_t{0}));
    runner->SendEvent("DialogSelectButton", sm::AnyValue(int32_t{1}));
    Frames(1);
    EXPECT_EQ(Current(runner), "step");
    runner->SendEvent("LiveSelectButton", sm::AnyValue(int32_t{1}));
    Frames(1);
    EXPECT_EQ(Current(runner), "yes");
    // The extra frame gives the last state's action time to run; LateEnd is checked only after it.
    Frames(1);
    EXPECT_EQ(live.calls.back(), "LateEnd");
    EXPECT_EQ(Param(runner, "vote").As<int32_t>(), 0) << "the vote's outcome stays out of the parameter";
}

TEST_F(PhoneNodesTest, WithoutTheirScenesTheNodesChangeNothingButTheirParameters) {
    // The link is left empty here, so the same script runs with no screen to call.
    auto* runner = Run(Script(kLive));
    // Two frames give the missing-screen message a chance to repeat, which the count of one below
    // rules out.
    Frames(2);
    EXPECT_EQ(Param(runner, "poll").As<int32_t>(), 0);
    EXPECT_EQ(Current(runner), "show") << "no live screen: the step end never passes by itself";
    EXPECT_EQ(m_Log->Count("LiveSystemUI.liveSys is not available"), 1u) << "logged once";
    // The chat and call nodes without their scenes: entered and finished, nothing else.
    auto* chat = Run(Script(R"({"states": [{"class": "AnyState", "name": "Any", "id": "any"},
      {"name": "a", "id": "a", "isDefaultState": true, "actions": [
        {"class": "LineSystemCheckState"},
        {"class": "LineSystemGetChat", "TargetType": 0, "Target": 1, "TalkID": 401, "InputTime": 1.0},
        {"class": "LineSystemGetSelect", "SelectSize": 2, "SelectID": 101, "parameterName": 7},
        {"class": "PhoneSystemUIBG", "CardID": 1001},
        {"class": "PhoneSystemUIState", "DialogState": 0, "Talker": 1, "Content": 421}],
       "transitions": [{"toState": "b", "conditions": [{"class": "LineSytemDisplayEnd"}]}]},
      {"name": "b", "id": "b"}]})"));
    Frames(1);
    ASSERT_EQ(Current(chat), "a");
    // The index follows the order of actions in the script above, so adding one before
    // LineSystemGetSelect makes the cast return null.
    auto* select = dynamic_cast<sm::Action::LineSystemGetSelect*>(chat->currentState->actions[2].get());
    ASSERT_TRUE(select && select->parameterName);
    // Despite its name, the field holds a parameter and not a text: the bare 7 in the JSON is read
    // as its value.
    EXPECT_EQ(select->parameterName->Value(), 7) << "an int parameter";
    chat->SendEvent("LineSytemDisplayEnd", {});
    Frames(1);
    EXPECT_EQ(Current(chat), "b");
}

TEST_F(PhoneNodesTest, TheLiveStepEndTimeOnlyGrows) {
    struct Case {
        std::vector<float> steps;
        float end;
    };
    // The first case sums to 2 + 0 + 1.5 = 3.5. In the second the -4 is ignored, so the end stays
    // at 1 and does not fall to -3. With no steps it stays at 0.
    const Case cases[] = {{{2.0f, 0.0f, 1.5f}, 3.5f}, {{1.0f, -4.0f}, 1.0f}, {{}, 0.0f}};
    for (const Case& c : cases) {
        LiveStepClock clock;
        for (float s : c.steps) clock.Add(s);
        EXPECT_FLOAT_EQ(clock.m_EndTime, c.end);
        // The comparison is strict: at exactly 3.5 the step is not yet over, at 3.51 it is. An
        // empty clock likewise has not passed at 0.
        EXPECT_FALSE(clock.Passed(c.end)) << "due once the clock is past the end";
        EXPECT_TRUE(clock.Passed(c.end + 0.01f));
    }
}

}  // namespace
