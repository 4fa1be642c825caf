/*
 * Checks how a state machine is read from JSON and deep-copied. The tests read a script, copy it
 * into a new or already filled machine, and compare nodes by pointer for independence and by value
 * for content. Copying gives the target its own states, actions, conditions and parameters, aims
 * transitions at the target's states by id, and resolves Owner references against the target's
 * owner. It also changes its source, from which dead and empty entries are removed.
 */
#include <gtest/gtest.h>

#include "client/script/OnCustomEvent.h"
#include "client/script/ScriptAsset.h"
#include "client/script/stock/StockValues.h"
#include "engine/core/GameObject.h"
#include "tests/support/ScriptTestSupport.h"

namespace sm = StateMachine;

namespace {

class CopyTest : public zytest::ScriptTest {
protected:
    // Copies into a new machine that has no owner; a test that needs Owner references resolved
    // sets up its target itself.
    std::shared_ptr<sm::StateMachine> Copy(const std::shared_ptr<sm::StateMachine>& from) {
        auto to = engine::AssetObject::Create<sm::StateMachine>();
        sm::StateMachine::Copy(*from, *to, nullptr);
        return to;
    }
};

// States by index: 0 is the any-state, 1 is "a", 2 is "b" and 3 is a second state with the id "b".
// The "(Clone)" marks stand at the end of names and once in the middle, and "n" starts at 1.
const char* kScript = R"JSON({"parameters": [{"kind": "IntParameter", "parameterName": "n", "value": 1}],
  "states": [
    {"class": "AnyState", "name": "Any(Clone)", "id": "any"},
    {"name": "Intro(Clone) part(Clone)", "id": "a", "isDefaultState": true, "color": 3,
     "position": [10, 20, 150, 30], "description": "first",
     "actions": [{"class": "SetInt", "name": "set(Clone)", "parameter": {"reference": "n"}, "value": 5},
                 {"class": "SetObject", "parameter": {"reference": "Owner"}, "value": {"reference": "None"}}],
     "transitions": [{"name": "go(Clone)", "toState": "b",
                      "conditions": [{"class": "UEvent.OnCustomEvent", "name": "wait(Clone)", "_event": "Go"}]}]},
    {"name": "B", "id": "b", "transitions": [{"toState": "a"}]},
    {"name": "B twin", "id": "b"}
  ]})JSON";

TEST_F(CopyTest, CopiesShareNoNodeOrParameterAndDropEveryCloneSuffix) {
    auto source = Script(kScript);
    auto one = Copy(source), two = Copy(source);
    ASSERT_EQ(one->states.size(), 4u);
    EXPECT_TRUE(dynamic_cast<sm::AnyState*>(one->states[0].get())) << "the any-state keeps its class";
    EXPECT_EQ(one->states[0]->name(), "Any");
    // The mark goes wherever it stands, not only at the end: "Intro(Clone) part(Clone)" becomes
    // "Intro part".
    EXPECT_EQ(one->states[1]->name(), "Intro part");
    EXPECT_EQ(one->states[1]->actions[0]->name(), "set");
    EXPECT_EQ(one->states[1]->transitions[0]->name(), "go");
    EXPECT_EQ(one->states[1]->transitions[0]->conditions[0]->name(), "wait");
    EXPECT_EQ(one->states[1]->color, 3);
    EXPECT_EQ(one->states[1]->position, engine::Rect(10, 20, 150, 30));
    EXPECT_EQ(one->states[1]->description, "first");
    EXPECT_TRUE(one->states[1]->isDefaultState);

    for (size_t s = 0; s < one->states.size(); ++s) {
        EXPECT_NE(one->states[s], two->states[s]);
        EXPECT_NE(one->states[s], source->states[s]);
    }
    auto* a1 = static_cast<sm::Action::SetInt*>(one->states[1]->actions[0].get());
    auto* a2 = static_cast<sm::Action::SetInt*>(two->states[1]->actions[0].get());
    auto* src = static_cast<sm::Action::SetInt*>(source->states[1]->actions[0].get());
    EXPECT_NE(a1, a2);
    EXPECT_NE(a1->parameter, a2->parameter);
    EXPECT_NE(a1->parameter, src->parameter);
    // A parameter in a node's field must point to the machine that holds the node, or a write
    // through it would land in another machine.
    EXPECT_EQ(a1->parameter->stateMachine.get(), one.get()) << "bound to its own copy";
    EXPECT_EQ(a1->value->value, 5);
    EXPECT_NE(one->parameters[0], two->parameters[0]);

    // A write in one copy leaves the other.
    a1->parameter->SetValue(9);
    // The action's field refers to "n" by name, so the 9 written through the field shows up in
    // this copy's own parameter, while the other copy and the source keep 1.
    EXPECT_EQ(one->GetPrameter("n")->GetAny(), sm::AnyValue(9));
    EXPECT_EQ(two->GetPrameter("n")->GetAny(), sm::AnyValue(1));
    EXPECT_EQ(source->GetPrameter("n")->GetAny(), sm::AnyValue(1));
}

TEST_F(CopyTest, TransitionsAreReAimedByIdAtTheFirstStateOfThatId) {
    auto source = Script(kScript);
    auto copy = Copy(source);
    auto& go = copy->states[1]->transitions[0];
    // Index 3 has the id "b" too; the search by id stops at the first match.
    EXPECT_EQ(go->toState.get(), copy->states[2].get()) << "the first state with id b, not its twin";
    EXPECT_EQ(go->fromState.get(), copy->states[1].get());
    EXPECT_EQ(copy->states[2]->transitions[0]->toState.get(), copy->states[1].get());
    EXPECT_EQ(copy->FindStateById("b"), copy->states[2].get());
}

TEST_F(CopyTest, EmptyFieldsGetFreshParametersAndOwnerAndNoneReferencesResolve) {
    auto source = Script(kScript);
    auto* cond = static_cast<sm::Condition::UEvent::OnCustomEvent*>(source->states[1]->transitions[0]->conditions[0].get());
    EXPECT_FALSE(cond->intParameter) << "not in the asset";
    auto* owner = engine::GameObject::Create("owner");
    auto to = engine::AssetObject::Create<sm::StateMachine>();
    // The owner is set before the copy, which resolves the script's "Owner" reference from it.
    to->owner = owner;
    sm::StateMachine::Copy(*source, *to, nullptr);
    auto* copied = static_cast<sm::Condition::UEvent::OnCustomEvent*>(to->states[1]->transitions[0]->conditions[0].get());
    // The source's field is empty, yet the copy's is filled with a parameter of value 0 bound to
    // the new machine, so the copied node can use it without a null check.
    ASSERT_TRUE(copied->intParameter) << "a fresh parameter of the field's kind";
    EXPECT_EQ(copied->intParameter->value, 0);
    EXPECT_EQ(copied->intParameter->stateMachine.get(), to.get());
    auto* setObject = static_cast<sm::Action::SetObject*>(to->states[1]->actions[1].get());
    EXPECT_EQ(setObject->parameter->value.get(), owner) << "Owner: the copy's owner";
    EXPECT_TRUE(setObject->value->isNone);
    EXPECT_FALSE(setObject->parameter->isNone);
}

TEST_F(CopyTest, MissingEntriesArePrunedFromTheSourceAndTheCopyOfACopyHoldsTheSameContent) {
    auto source = Script(kScript);
    // The action is destroyed but its pointer stays in the list, so an entry that is not null can
    // still be dead.
    source->states[1]->actions[1]->DeleteAction();     // destroyed, still listed
    source->states.push_back(nullptr);                  // an empty entry
    source->parameters.push_back(nullptr);
    auto first = Copy(source);
    // The copy cleans the source itself: five states become four, two actions one and two
    // parameters one.
    EXPECT_EQ(source->states.size(), 4u) << "pruned in place";
    EXPECT_EQ(source->states[1]->actions.size(), 1u);
    EXPECT_EQ(source->parameters.size(), 1u);
    auto second = Copy(first);
    ASSERT_EQ(second->states.size(), first->states.size());
    for (size_t i = 0; i < first->states.size(); ++i) {
        EXPECT_EQ(second->states[i]->id, first->states[i]->id);
        EXPECT_EQ(second->states[i]->name(), first->states[i]->name());
        EXPECT_EQ(second->states[i]->actions.size(), first->states[i]->actions.size());
        EXPECT_EQ(second->states[i]->transitions.size(), first->states[i]->transitions.size());
    }
    // After two copies the transition still leads from "a" to "b", so re-aiming does not depend on
    // the first source.
    EXPECT_EQ(second->states[1]->transitions[0]->toState->id, "b");
}

TEST_F(CopyTest, CopyingIntoAMachineDestroysItsOldContent) {
    auto source = Script(kScript);
    auto to = Copy(source);
    // These references watch objects without keeping them alive, so they turn false once the
    // objects are destroyed. They are taken before the second copy, because setInt points into the
    // content which that copy destroys.
    engine::Ref<sm::State> oldState = to->states[1].get();
    engine::Ref<sm::NamedParameter> oldParam = to->parameters[0].get();
    auto* setInt = static_cast<sm::Action::SetInt*>(to->states[1]->actions[0].get());
    engine::Ref<sm::NamedParameter> oldField = setInt->parameter.get();
    sm::StateMachine::Copy(*source, *to, nullptr);
    EXPECT_FALSE(oldState) << "destroyed at once";
    EXPECT_FALSE(oldParam);
    EXPECT_FALSE(oldField) << "with the parameters in its nodes' fields";
    EXPECT_EQ(to->states.size(), 4u);
}

// --- the reader --------------------------------------------------------------

TEST_F(CopyTest, TheReaderLogsAndSkipsWhatItDoesNotKnow) {
    auto s = Script(R"({"states": [
        {"class": "AnyState", "id": "any"},
        {"class": "Nonsense", "id": "x"},
        {"name": "A", "id": "a", "isDefaultState": "yes",
         "actions": [{"class": "NoSuchAction"}, {"class": "SetInt", "bogus": 1, "value": {"kind": "FloatParameter"}},
                     {"class": "SetInt", "value": "text"}],
         "transitions": [{"toState": "nowhere", "conditions": [{"class": "SetInt"}]}]}]})",
                    "bad.asset");
    ASSERT_TRUE(s);
    // The unknown class is dropped and the states after it move up, so "A" is now at index 1.
    EXPECT_EQ(s->states.size(), 2u);
    // Only the unknown action is dropped. Both SetInt actions stay, although each has a field
    // value that was refused.
    EXPECT_EQ(s->states[1]->actions.size(), 2u);
    EXPECT_TRUE(s->states[1]->transitions[0]->conditions.empty()) << "an action is not a condition";
    // A transition whose target id is unknown is kept, with no target.
    EXPECT_FALSE(s->states[1]->transitions[0]->toState);
    // The text "yes" is not taken as a boolean; the field keeps false and an error is logged.
    EXPECT_FALSE(s->states[1]->isDefaultState);
    for (const char* part : {"unknown state class \"Nonsense\"", "unknown action class \"NoSuchAction\"",
                             "unknown field bogus", "FloatParameter where IntParameter belongs",
                             "value \"text\" does not fit IntParameter", "unknown condition class \"SetInt\"",
                             "no state with id \"nowhere\"", "field isDefaultState"})
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, std::string("StateMachine bad.asset: ")) &&
                    m_Log->Contains(engine::LogType::Error, part))
            << part;
    // Text that does not parse gives no machine at all, unlike the unknown entries above, which
    // are skipped one by one.
    EXPECT_FALSE(sm::ReadStateMachine("broken.asset", "[1, 2"));
    EXPECT_TRUE(m_Log->Contains("StateMachine broken.asset: not a JSON object"));
}

}  // namespace

namespace {

TEST_F(CopyTest, ALongChainReadAndCopiedAimsEveryTransitionAtItsState) {
    // Each state goes to the one after it, the last back to the first; an id
    // no state has leaves its transition unaimed.
    constexpr int kStates = 3000;
    std::string json = R"({"states": [)";
    for (int i = 0; i < kStates; ++i) {
        if (i) json += ",";
        // State 2999 goes to (2999 + 1) % 3000 = 0, which closes the ring, and state 7 gets an id
        // that no state has.
        const std::string to = i == 7 ? "nowhere" : "s" + std::to_string((i + 1) % kStates);
        json += R"({"id": "s)" + std::to_string(i) + R"(", "transitions": [{"toState": ")" + to + R"("}]})";
    }
    json += "]}";
    // Opened before the read, so that it catches the message about the unknown id.
    zytest::LogCapture log;
    auto source = Script(json);
    ASSERT_EQ(source->states.size(), static_cast<size_t>(kStates));
    EXPECT_TRUE(log.Contains("no state with id \"nowhere\""));
    auto copy = Copy(source);
    ASSERT_EQ(copy->states.size(), static_cast<size_t>(kStates));
    for (int i = 0; i < kStates; ++i) {
        const size_t next = static_cast<size_t>((i + 1) % kStates);
        // The same checks run on the source and the copy: each transition must stay within its own
        // machine, and the one from state 7 must have no target in either.
        for (const auto& m : {source, copy}) {
            const auto& t = m->states[static_cast<size_t>(i)]->transitions.at(0);
            EXPECT_EQ(t->fromState.get(), m->states[static_cast<size_t>(i)].get());
            EXPECT_EQ(t->toState.get(), i == 7 ? nullptr : m->states[next].get()) << i;
        }
    }
}

}  // namespace
