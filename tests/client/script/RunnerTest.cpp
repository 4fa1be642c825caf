/*
 * Checks how a StateMachineBehaviour drives its states, by running small JSON-built machines and
 * comparing the hook calls left in a shared trace. The string helpers build the machine text, Run
 * puts a runner on it, and Frames advances the engine, so a test reads as script, frames, events,
 * then expected rows. A trace row holds the action or condition name, the hook and the frame
 * number, which makes both order and timing part of what is checked. The last test covers
 * QuickPass, which moves through several states inside one call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "client/script/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/ScriptTestSupport.h"

namespace sm = StateMachine;
using zytest::Traces;

namespace {

// The play lambdas are not members of the fixture and reach it through a RunnerTest reference, so
// Frames and Current have to be public here.
class RunnerTest : public zytest::ScriptTest {
public:
    using EngineTest::Frames;
    using ScriptTest::Current;
};

// A state with one probe action named after it.
std::string ProbeState(const std::string& id, bool isDefault, const std::string& transitions) {
    // The probe takes the state's id as its name, so a trace row {"A", "OnEnter", 1} can be read
    // as state A being entered. The transitions text is pasted between the array brackets: several
    // entries need their own commas, and an empty string gives a state with no way out of its own.
    return R"({"name": ")" + id + R"(", "id": ")" + id + R"(", "isDefaultState": )" + (isDefault ? "true" : "false") +
           R"(, "actions": [{"class": "Test.Probe", "name": ")" + id + R"("}], "transitions": [)" + transitions + "]}";
}
// The name is what the condition's rows carry in the trace; a machine with two such conditions
// needs different names, like "ab" and "bc" below, when its rows are to be told apart.
std::string Holds(const std::string& to, bool holds, const std::string& name = "c") {
    return R"({"toState": ")" + to + R"(", "conditions": [{"class": "Test.Holds", "name": ")" + name +
           R"(", "holds": )" + (holds ? "true" : "false") + "}]}";
}
std::string OnEvent(const std::string& to, const std::string& event, bool mute = false) {
    return R"({"toState": ")" + to + R"(", "mute": )" + (mute ? "true" : "false") +
           R"(, "conditions": [{"class": "UEvent.OnCustomEvent", "_event": ")" + event + R"("}]})";
}
// An any-state is written even when it has no transitions, because a runner refuses a script that
// lacks one; the setup failure test therefore writes its first script by hand.
std::string Machine(const std::string& states, const std::string& anyTransitions = "") {
    return R"({"states": [{"class": "AnyState", "name": "Any", "id": "any", "transitions": [)" + anyTransitions +
           "]}, " + states + "]}";
}

// One row of the table test. Frames in expected are counted from the moment before play starts, so
// the first frame it runs is 1 whatever the engine's counter says.
struct TraceCase {
    const char* name;
    std::string script;
    std::function<void(RunnerTest&, sm::StateMachineBehaviour*)> play;
    Traces expected;
    std::string finalState;
};

TEST_F(RunnerTest, TracesOfStatesHooksAndFrames) {
    const TraceCase cases[] = {
        {"a state whose condition holds on entry is left in its entry frame, never updated",
         Machine(ProbeState("A", true, Holds("B", true)) + "," + ProbeState("B", false, "")),
         [](RunnerTest& t, sm::StateMachineBehaviour*) { t.Frames(2); },
         {{"A", "OnEnter", 1}, {"c", "OnEnter", 1}, {"c", "Validate", 1}, {"A", "Reset", 1}, {"A", "OnExit", 1},
          {"c", "OnExit", 1}, {"B", "OnEnter", 1}, {"B", "OnUpdate", 2}},
         "B"},
        {"at most one transition per frame along a chain that always holds",
         Machine(ProbeState("A", true, Holds("B", true, "ab")) + "," + ProbeState("B", false, Holds("C", true, "bc")) +
                 "," + ProbeState("C", false, "")),
         [](RunnerTest& t, sm::StateMachineBehaviour*) { t.Frames(3); },
         {{"A", "OnEnter", 1}, {"ab", "OnEnter", 1}, {"ab", "Validate", 1}, {"A", "Reset", 1}, {"A", "OnExit", 1},
          {"ab", "OnExit", 1}, {"B", "OnEnter", 1}, {"bc", "OnEnter", 1},
          {"B", "OnUpdate", 2}, {"bc", "Validate", 2}, {"B", "Reset", 2}, {"B", "OnExit", 2}, {"bc", "OnExit", 2},
          {"C", "OnEnter", 2}, {"C", "OnUpdate", 3}},
         "C"},
        {"an event raised while paused acts after the pause ends",
         Machine(ProbeState("A", true, OnEvent("B", "Go")) + "," + ProbeState("B", false, "")),
         [](RunnerTest& t, sm::StateMachineBehaviour* r) {
             // Frame 1 enters A. Frames 2 and 3 pass while paused and leave no rows, yet they
             // count, so the update that finally acts on the event is in frame 4.
             t.Frames(1);
             r->DisableStateMachine(true);
             EXPECT_TRUE(r->SendEvent("Go", {}));
             t.Frames(2);  // paused: nothing
             r->EnableStateMachine();
             t.Frames(1);
         },
         {{"A", "OnEnter", 1}, {"A", "OnUpdate", 4}, {"A", "Reset", 4}, {"A", "OnExit", 4}, {"B", "OnEnter", 4}},
         "B"},
        {"a muted transition never fires but its condition still listens",
         Machine(ProbeState("A", true, OnEvent("B", "Go", true) + "," + OnEvent("C", "Other")) + "," +
                 ProbeState("B", false, "") + "," + ProbeState("C", false, "")),
         [](RunnerTest& t, sm::StateMachineBehaviour* r) {
             t.Frames(1);
             EXPECT_EQ(r->onReceiveEvent.Count(), 2u) << "both conditions subscribed";
             // Go reaches the condition behind the muted transition, yet A is updated in frame 2
             // and stays the current state.
             r->SendEvent("Go", {});
             t.Frames(1);
             EXPECT_EQ(t.Current(r), "A");
             r->SendEvent("Other", {});
             t.Frames(1);
             EXPECT_EQ(r->onReceiveEvent.Count(), 0u) << "both unsubscribed on exit";
         },
         {{"A", "OnEnter", 1}, {"A", "OnUpdate", 2}, {"A", "OnUpdate", 3}, {"A", "Reset", 3}, {"A", "OnExit", 3},
          {"C", "OnEnter", 3}},
         "C"},
        {"a disabled action gets only Reset and OnExit; a transition whose only condition is off is valid",
         Machine(R"({"name": "A", "id": "A", "isDefaultState": true, "actions": [
             {"class": "Test.Probe", "name": "off", "enabled": false}, {"class": "Test.Probe", "name": "on"}],
             "transitions": [{"toState": "B", "conditions": [
                 {"class": "Test.Holds", "name": "c", "holds": false, "enabled": false}]}]})" "," +
                 ProbeState("B", false, "")),
         [](RunnerTest& t, sm::StateMachineBehaviour*) { t.Frames(2); },
         {{"on", "OnEnter", 1}, {"off", "Reset", 1}, {"off", "OnExit", 1}, {"on", "Reset", 1}, {"on", "OnExit", 1},
          {"B", "OnEnter", 1}, {"B", "OnUpdate", 2}},
         "B"},
        {"an any-state transition into the current state exits and re-enters it",
         Machine(ProbeState("A", true, ""), OnEvent("A", "Again")),
         [](RunnerTest& t, sm::StateMachineBehaviour* r) {
             // Frame 1 enters A; in frame 2 the update, the exit and the second entry follow one
             // another, which shows that a transition to the current state is not skipped.
             t.Frames(1);
             r->SendEvent("Again", {});
             t.Frames(1);
         },
         {{"A", "OnEnter", 1}, {"A", "OnUpdate", 2}, {"A", "Reset", 2}, {"A", "OnExit", 2}, {"A", "OnEnter", 2}},
         "A"},
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTrace();
        auto* runner = Run(Script(c.script));
        // Taken after Run and before play: a hook that ran already inside Run would come out as
        // frame 0 and fail the comparison, so the table also proves that entry waits for the first
        // frame.
        const uint64_t base = engine::Time::frameCount();
        c.play(*this, runner);
        Traces got = Trace();
        for (auto& e : got) e.frame -= base;
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(Current(runner), c.finalState);
        // Destroyed at once, since a runner left alive would keep updating during the next case's
        // frames and add its rows to the shared trace.
        engine::DestroyImmediate(runner->gameObject());
    }
}

TEST_F(RunnerTest, ValidateStopsAtTheFirstFailingConditionAndAnEarlierLatchIsSpent) {
    // Two conditions on one transition: the event latch, then a condition that fails.
    auto script = Script(Machine(R"({"name": "A", "id": "A", "isDefaultState": true, "transitions": [
        {"toState": "B", "conditions": [{"class": "UEvent.OnCustomEvent", "_event": "Go"},
                                         {"class": "Test.Holds", "name": "late", "holds": true},
                                         {"class": "Test.Holds", "name": "never", "holds": false}]}]},
        {"name": "B", "id": "B"})"));
    auto* runner = Run(script);
    // Entering A makes the event condition listen. The two Holds conditions leave their entry rows
    // here too, which is why the trace is cleared before the event is sent.
    Frames(1);
    ClearTrace();
    runner->SendEvent("Go", {});
    Frames(1);
    EXPECT_EQ(Current(runner), "A");
    const Traces once = {{"late", "Validate", engine::Time::frameCount()}, {"never", "Validate", engine::Time::frameCount()}};
    EXPECT_EQ(Trace(), once) << "the third condition is asked and fails";
    // The latch was consumed by that check: without a new event nothing passes the first condition.
    ClearTrace();
    Frames(1);
    EXPECT_TRUE(Trace().empty()) << "the first condition fails at once: later ones are not asked";
}

TEST_F(RunnerTest, EventsCollapseIntoOneLatchKeepingTheLastValue) {
    auto script = Script(Machine(R"({"name": "A", "id": "A", "isDefaultState": true, "transitions": [
        {"toState": "B", "conditions": [{"class": "UEvent.OnCustomEvent", "_event": "Pick", "parameterType": 1,
                                         "intParameter": {"reference": "picked"}}]}]},
        {"name": "B", "id": "B", "transitions": [
        {"toState": "C", "conditions": [{"class": "UEvent.OnCustomEvent", "_event": "Pick"}]}]},
        {"name": "C", "id": "C"})"));
    // Set on the script before Run, so the running machine starts with 0 and the 7 found later
    // must have come from the event.
    script->SetParameter("picked", sm::AnyValue(0), true);
    auto* runner = Run(script);
    Frames(1);
    EXPECT_TRUE(runner->SendEvent("Pick", sm::AnyValue(3)));
    EXPECT_TRUE(runner->SendEvent("Pick", sm::AnyValue(7)));
    EXPECT_TRUE(runner->SendEvent("Unrelated", {})) << "true whatever the name while anyone listens";
    Frames(1);
    EXPECT_EQ(Current(runner), "B") << "two events, one transition";
    EXPECT_EQ(Param(runner, "picked"), sm::AnyValue(7)) << "written through to the machine parameter";
    // B waits for the same event name. If the second Pick were queued rather than merged, one of
    // these three frames would carry the machine on to C.
    Frames(3);
    EXPECT_EQ(Current(runner), "B") << "the second event was spent by the first check";
}

TEST_F(RunnerTest, TwoTransitionsOnOneEventTheFirstFiresAndTheOtherLatchIsCleared) {
    auto script = Script(Machine(R"({"name": "A", "id": "A", "isDefaultState": true, "transitions": [)" +
                                 OnEvent("B", "Go") + "," + OnEvent("C", "Go") + R"(]},
        {"name": "B", "id": "B", "transitions": [)" + OnEvent("A", "Back") + R"(]}, {"name": "C", "id": "C"})"));
    auto* runner = Run(script);
    Frames(1);
    runner->SendEvent("Go", {});
    Frames(1);
    EXPECT_EQ(Current(runner), "B");
    runner->SendEvent("Back", {});
    // The first frame goes back to A, and the second gives A's transitions their next check. A Go
    // latch left over on the second transition would move the machine to C there.
    Frames(2);
    EXPECT_EQ(Current(runner), "A") << "the second latch of the first visit did not carry over";
}

TEST_F(RunnerTest, SendEventWithoutListenersAnswersFalse) {
    auto* runner = Run(Script(Machine(ProbeState("A", true, ""))));
    Frames(1);
    EXPECT_FALSE(runner->SendEvent("Anything", {}));
}

TEST_F(RunnerTest, SetupFailuresLeaveTheRunnerOffAndNotInitialised) {
    auto* none = engine::GameObject::Create("r")->AddComponent<sm::StateMachineBehaviour>();
    EXPECT_FALSE(none->enabled()) << "no source at its creation";
    EXPECT_FALSE(none->initialized);
    auto noAny = Script(R"({"states": [{"name": "A", "id": "A", "isDefaultState": true}]})");
    none->stateMachine = noAny;
    none->EnableStateMachine();
    EXPECT_FALSE(none->enabled()) << "a script without an any-state cannot run";
    Frames(2);
    EXPECT_FALSE(none->startedEnter);

    // No state is marked as default here, so the any-state's transition is the way in. Its
    // condition must already be listening while there is no current state.
    auto* noDefault = Run(Script(Machine(R"({"name": "A", "id": "A", "actions": [{"class": "Test.Probe", "name": "A"}]})",
                                         OnEvent("A", "Start"))));
    Frames(1);
    EXPECT_EQ(Current(noDefault), "") << "no default state: no current state";
    noDefault->SendEvent("Start", {});
    Frames(1);
    EXPECT_EQ(Current(noDefault), "A") << "the any-state brings it in";
}

TEST_F(RunnerTest, SetStateAndSetDefaultStateExitAndEnterByNameAndFlag) {
    auto* runner = Run(Script(Machine(ProbeState("A", true, "") + "," +
                                      R"({"name": "Named B", "id": "B", "actions": [{"class": "Test.Probe", "name": "B"}]})")));
    Frames(1);
    ClearTrace();
    // SetState looks the state up by name, "Named B", while Current reports the id, "B". No frame
    // runs between these calls, so each switch has to be finished when the call returns.
    runner->SetState("Named B");
    EXPECT_EQ(Current(runner), "B");
    runner->SetDefaultState();
    EXPECT_EQ(Current(runner), "A");
    runner->SetState("nothing");
    EXPECT_EQ(Current(runner), "") << "exited, nothing entered";
    const uint64_t f = engine::Time::frameCount();
    EXPECT_EQ(Trace(), (Traces{{"A", "Reset", f}, {"A", "OnExit", f}, {"B", "OnEnter", f}, {"B", "Reset", f},
                               {"B", "OnExit", f}, {"A", "OnEnter", f}, {"A", "Reset", f}, {"A", "OnExit", f}}));
}

TEST_F(RunnerTest, ReplacedCopiesExitNothingAndTheirListenersAreNeverCalled) {
    auto script = Script(Machine(ProbeState("A", true, OnEvent("B", "Go")) + "," + ProbeState("B", false, "")));
    auto* runner = Run(script);
    Frames(1);
    // A weak pointer, so that the test itself does not keep the replaced copy alive and the
    // expired check means something.
    std::weak_ptr<sm::StateMachine> old = runner->executingStateMachine;
    ClearTrace();
    runner->ChangeStageMachine(engine::AssetObject::Instantiate(script));
    EXPECT_TRUE(old.expired()) << "the old copy is gone";
    EXPECT_TRUE(Trace().empty()) << "its states were not exited";
    EXPECT_EQ(runner->onReceiveEvent.Count(), 1u) << "its listener is stale, still counted";
    EXPECT_TRUE(runner->SendEvent("Go", {})) << "answers true while the stale listener exists";
    EXPECT_EQ(runner->onReceiveEvent.Count(), 0u) << "and drops it";
    EXPECT_FALSE(runner->SendEvent("Go", {}));
    // startedEnter stays set: the new copy's current state is updated without having been entered.
    Frames(1);
    EXPECT_EQ(Trace(), (Traces{{"A", "OnUpdate", engine::Time::frameCount()}}));
}

TEST_F(RunnerTest, ChangeThenSetDefaultOnAFreshRunnerEntersTheStartingStateTwice) {
    auto script = Script(Machine(ProbeState("A", true, "")));
    auto* runner = engine::GameObject::Create("r")->AddComponent<sm::StateMachineBehaviour>();
    runner->ChangeStageMachine(engine::AssetObject::Instantiate(script));
    runner->SetDefaultState();
    const uint64_t f = engine::Time::frameCount();
    runner->SetEnabled(true);
    runner->EnableStateMachine();
    Frames(1);
    // At once in the first copy (its default state exited and entered again), then
    // in the next frame in the copy made by Setup, which is the copy that runs.
    EXPECT_EQ(Trace(), (Traces{{"A", "Reset", f}, {"A", "OnExit", f}, {"A", "OnEnter", f}, {"A", "OnEnter", f + 1}}));
}

TEST_F(RunnerTest, PhysicsStepEntersOrRunsFixedHooksWithoutATransitionCheck) {
    // Makes a physics step fall into both frames below. The first trace case uses the same machine
    // without this, and there A is left in its entry frame with no OnUpdate row; here the fixed
    // step has already entered A, so the ordinary update still runs before the check.
    engine::Time::SetFixedDeltaTime(1.0f / 30);
    auto* runner = Run(Script(Machine(ProbeState("A", true, Holds("B", true)) + "," + ProbeState("B", false, ""))));
    (void)runner;
    Frames(1);
    const uint64_t f = engine::Time::frameCount();
    // The fixed step comes first in the frame and enters; the frame's update and check follow.
    EXPECT_EQ(Trace(), (Traces{{"A", "OnEnter", f}, {"c", "OnEnter", f}, {"A", "OnUpdate", f}, {"c", "Validate", f},
                               {"A", "Reset", f}, {"A", "OnExit", f}, {"c", "OnExit", f}, {"B", "OnEnter", f}}));
    ClearTrace();
    Frames(1);
    EXPECT_EQ(Trace(), (Traces{{"B", "OnFixedUpdate", f + 1}, {"B", "OnUpdate", f + 1}}));
}

TEST_F(RunnerTest, SwitchedOffRunsNothingAndResumesWhereItStopped) {
    auto* runner = Run(Script(Machine(ProbeState("A", true, OnEvent("B", "Go")) + "," + ProbeState("B", false, ""))));
    Frames(1);
    // With false the component itself goes off, while A stays entered and its condition stays
    // subscribed; that is why the event sent after switching on again is heard without a new
    // entry.
    runner->DisableStateMachine(false);
    EXPECT_FALSE(runner->enabled());
    ClearTrace();
    Frames(2);
    EXPECT_TRUE(Trace().empty());
    runner->SetEnabled(true);
    runner->SendEvent("Go", {});
    Frames(1);
    EXPECT_EQ(Current(runner), "B");
}

// --- fast-forward ------------------------------------------------------------

TEST_F(RunnerTest, QuickPassFlagClearSetAndCyclic) {
    const std::string pass = "LineSytemDisplayEnd";
    // Clear flag: nothing, and no callback.
    auto* a = Run(Script(Machine(ProbeState("A", true, OnEvent("B", pass)) + "," + ProbeState("B", false, ""))));
    Frames(1);
    int ends = 0;
    a->QuickPass(pass, [&] { ++ends; });
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Current(a), "A");

    // Set flag: passes A and B (they wait for the pass signal), stops at C (waits for a choice).
    auto* b = Run(Script(Machine(ProbeState("A", true, OnEvent("B", pass)) + "," +
                                 ProbeState("B", false, OnEvent("C", pass)) + "," +
                                 ProbeState("C", false, OnEvent("A", "Choice")))));
    Frames(1);
    ClearTrace();
    // No frame runs from here to the comparison, so the whole walk from A over B to C happens
    // within the one call and every row has frame f. States entered on the way get one OnUpdate as
    // well; A, entered earlier, does not.
    b->SetQuickPass(true);
    b->QuickPass(pass, [&] { ++ends; });
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(b->IsQuickPass()) << "cleared at the state that waits";
    EXPECT_EQ(Current(b), "C");
    const uint64_t f = engine::Time::frameCount();
    EXPECT_EQ(Trace(), (Traces{{"A", "Reset", f}, {"A", "OnExit", f}, {"B", "OnEnter", f}, {"B", "OnUpdate", f},
                               {"B", "Reset", f}, {"B", "OnExit", f}, {"C", "OnEnter", f}, {"C", "OnUpdate", f}}));

    // Cyclic: two states that always pass to each other.
    auto* c = Run(Script(Machine(ProbeState("A", true, Holds("B", true)) + "," + ProbeState("B", false, Holds("A", true)))));
    Frames(1);
    c->SetQuickPass(true);
    // Both conditions hold without an event, so the walk would never end by itself. A limit of
    // 10000 state changes stops it, logs once, clears the flag and still runs the callback.
    c->QuickPass(pass, [&] { ++ends; });
    EXPECT_EQ(ends, 2) << "the end callback still runs";
    EXPECT_FALSE(c->IsQuickPass());
    EXPECT_EQ(m_Log->Count("stopped after 10000 state changes"), 1u);
}

}  // namespace
