/*
 * Runs state machines read from JSON and logs the hook calls of two probe nodes. The probes append
 * to one process-wide trace, stamped with the current frame, so a test can check both the order
 * and the frame of each call. ScriptTest empties that trace before and after each test and gives
 * the machines an empty global parameter collection.
 */
#include "tests/support/ScriptTestSupport.h"

#include <ostream>

#include "client/script/GlobalParameterCollection.h"
#include "client/script/NodeRegistry.h"
#include "client/script/ScriptAsset.h"
#include "client/script/ScriptTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zytest {

std::ostream& operator<<(std::ostream& os, const TraceEntry& e) {
    return os << "{" << e.node << ", " << e.hook << ", " << e.frame << "}";
}

Traces& ScriptTrace() {
    static Traces t;
    return t;
}

namespace {
void Record(const engine::AssetObject& node, const char* hook) {
    ScriptTrace().push_back({node.name(), hook, engine::Time::frameCount()});
}
}  // namespace

void ProbeAction::OnEnter() { Record(*this, "OnEnter"); }
void ProbeAction::OnUpdate() { Record(*this, "OnUpdate"); }
void ProbeAction::OnFixedUpdate() { Record(*this, "OnFixedUpdate"); }
void ProbeAction::OnExit() { Record(*this, "OnExit"); }
// The base class resets first, so the entry is added once that is done.
void ProbeAction::Reset() {
    StateAction::Reset();
    Record(*this, "Reset");
}

void ProbeCondition::OnEnter() { Record(*this, "OnEnter"); }
void ProbeCondition::OnExit() { Record(*this, "OnExit"); }
// The call is recorded whatever the answer. Without a `holds` parameter the condition is false.
bool ProbeCondition::Validate() {
    Record(*this, "Validate");
    return holds && holds->Value();
}

void ScriptTest::SetUp() {
    EngineTest::SetUp();
    RegisterScriptTypes();
    // SetUp runs for each test, but a function-local static is initialised once, so the probe
    // classes are registered a single time per process.
    static const bool probes = [] {
        ZY_SCRIPT_ACTION(ProbeAction, "Test.Probe");
        ZY_SCRIPT_CONDITION(ProbeCondition, "Test.Holds", holds);
        return true;
    }();
    (void)probes;
    // The per-frame step alone: physics steps are tested on their own.
    engine::Time::SetFixedDeltaTime(0);
    // No built-in resources here: an empty shared collection.
    StateMachine::GlobalParameterCollection::SetCollection(
        engine::AssetObject::Create<StateMachine::GlobalParameterCollection>());
    ClearTrace();
}

void ScriptTest::TearDown() {
    StateMachine::GlobalParameterCollection::Forget();
    ClearTrace();
    EngineTest::TearDown();
}

std::shared_ptr<StateMachine::StateMachine> ScriptTest::Script(std::string_view json, std::string_view name) {
    auto s = StateMachine::ReadStateMachine(name, json);
    // A non-fatal check: the test goes on and the caller receives the null script.
    EXPECT_TRUE(s) << json;
    return s;
}

StateMachine::StateMachineBehaviour* ScriptTest::Run(const std::shared_ptr<StateMachine::StateMachine>& script,
                                                     engine::GameObject* on) {
    if (!on) on = engine::GameObject::Create("runner");
    auto* runner = on->AddComponent<StateMachine::StateMachineBehaviour>();
    // The machine is held back while its source is set and started as the last step, so it never
    // starts without a script.
    runner->DisableStateMachine(true);
    // The clone keeps one run from changing the script object that the test may hand to another
    // runner.
    runner->stateMachine = engine::AssetObject::Instantiate(script);
    runner->SetEnabled(true);
    runner->EnableStateMachine();
    return runner;
}

StateMachine::AnyValue ScriptTest::Param(StateMachine::StateMachineBehaviour* runner, const std::string& name) {
    StateMachine::NamedParameter* p = runner->GetParameter(name);
    // An unknown name gives a default-constructed value, not a failure, so a mistyped name shows
    // only in the caller's comparison.
    return p ? p->GetAny() : StateMachine::AnyValue();
}

std::string ScriptTest::Current(StateMachine::StateMachineBehaviour* runner) {
    StateMachine::State* s = runner->currentState.get();
    return s ? s->id : std::string();
}

}  // namespace zytest
