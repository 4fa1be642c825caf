// The tutorial conditions on a runner of their own, without an overlay or a scene:
// a target condition hears only its own target's name and remembers the last one,
// a phone-end condition only its own answer.
#include <gtest/gtest.h>

#include "client/script/nodes/NoviceConditions.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "tests/support/ScriptTestSupport.h"

namespace sm = StateMachine;

namespace {

// Each test hangs one condition on the transition from A to B, so the current state's name tells
// whether that condition has held. Nothing else in the script can move the runner.
class NoviceNodesTest : public zytest::ScriptTest {
public:
    using EngineTest::Frames;
    using ScriptTest::Current;

    // State A waits on `condition` (the JSON of one condition) to reach B.
    sm::StateMachineBehaviour* RunWaiting(const std::string& condition) {
        // The condition is pasted in as text and becomes the one entry of the transition's
        // conditions array, so it must be a complete JSON object; a fragment would break the whole
        // script.
        return Run(Script(R"({"states": [{"class": "AnyState", "name": "Any", "id": "any"},
            {"name": "A", "id": "A", "isDefaultState": true, "transitions": [{"toState": "B", "conditions": [)" +
                          condition + R"(]}]}, {"name": "B", "id": "B"}]})"));
    }
    // Returns the first condition of class C in state, transition and condition order, or null
    // when the script has none, which is why callers assert on it. The pointer is borrowed from
    // the runner's machine and must not outlive it.
    template <class C>
    static C* ConditionOf(sm::StateMachineBehaviour* runner) {
        // The search goes through the machine being executed, not the script handed to Run,
        // because that running machine's condition is the one whose remembered name changes.
        for (auto& s : runner->executingStateMachine->states)
            for (auto& t : s->transitions)
                for (auto& c : t->conditions)
                    if (auto* found = dynamic_cast<C*>(c.get())) return found;
        return nullptr;
    }
};

TEST_F(NoviceNodesTest, ATargetConditionHearsOnlyItsTargetAndRemembersTheLastName) {
    auto* runner = RunWaiting(R"({"class": "NoviceCheckTarget", "ComponentName": "screen/btn_ok"})");
    Frames(1);
    auto* condition = ConditionOf<sm::Condition::NoviceCheckTarget>(runner);
    ASSERT_TRUE(condition);
    struct Case {
        const char* what;
        sm::AnyValue parameter;
        std::string remembered;
    };
    // The rows run in order against one condition and build on each other. "No name" and "a
    // number" hold no string, so the name left by the first row stays; an empty string is still a
    // string and replaces it with "".
    const Case ignored[] = {
        {"another target", sm::AnyValue(std::string("screen/btn_back")), "screen/btn_back"},
        {"no name", sm::AnyValue(), "screen/btn_back"},
        {"a number", sm::AnyValue(3), "screen/btn_back"},
        {"an empty name", sm::AnyValue(std::string()), ""},
    };
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(runner->SendEvent("NoviceSystemCheckTarget", c.parameter));
        Frames(1);
        EXPECT_EQ(Current(runner), "A");
        EXPECT_EQ(condition->parameterName, c.remembered);
        EXPECT_EQ(runner->onReceiveEvent.Count(), 1u) << "still listening";
    }
    // The right name arrives under the wrong event, so a condition that compared names without
    // checking the event would move to B here.
    runner->SendEvent("NoviceSystemCheckNext", sm::AnyValue(std::string("screen/btn_ok")));
    Frames(1);
    EXPECT_EQ(Current(runner), "A") << "another event's name";
    runner->SendEvent("NoviceSystemCheckTarget", sm::AnyValue(std::string("screen/btn_ok")));
    Frames(1);
    EXPECT_EQ(Current(runner), "B");
}

TEST_F(NoviceNodesTest, APhoneEndConditionHoldsOnlyOnItsOwnAnswer) {
    for (const bool checkValue : {false, true}) {
        SCOPED_TRACE(checkValue);
        auto* runner = RunWaiting(std::string(R"({"class": "NovicePhoneEndJudge", "CheckValue": )") +
                                  (checkValue ? "true" : "false") + "}");
        Frames(1);
        // With checkValue true this sends false and then the integer 1. If the condition turned
        // numbers into flags, 1 would count as true and the runner would reach B too early.
        runner->SendEvent("NovicePhoneEndJudge", sm::AnyValue(!checkValue));
        runner->SendEvent("NovicePhoneEndJudge", sm::AnyValue(1));
        Frames(2);
        EXPECT_EQ(Current(runner), "A") << "the other answer, or not a flag";
        runner->SendEvent("NovicePhoneEndJudge", sm::AnyValue(checkValue));
        Frames(1);
        EXPECT_EQ(Current(runner), "B");
    }
}

}  // namespace
