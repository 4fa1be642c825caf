#pragma once
// Fixtures of the script engine's tests: the script classes registered, scripts
// read from JSON text, runners on fresh objects, and probe nodes that record
// every hook they get with the frame it came in.
//
//   auto script = Script(R"({"states": [{"class": "AnyState", "id": "any"}, ...]})");
//   auto* runner = Run(script);              // switched on and started
//   Frames(1);
//   EXPECT_EQ(Trace(), (Traces{{"A", "OnEnter", 1}, ...}));
//
// "Test.Probe" (action): records OnEnter, OnUpdate, OnFixedUpdate, Reset and
// OnExit under its name. "Test.Holds" (condition): records OnEnter, Validate and
// OnExit under its name and holds while its bool parameter `holds` is true.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/script/StateMachineBehaviour.h"
#include "tests/support/TestSupport.h"

namespace zytest {

struct TraceEntry {
    std::string node, hook;
    uint64_t frame;
    friend bool operator==(const TraceEntry&, const TraceEntry&) = default;
};
using Traces = std::vector<TraceEntry>;
std::ostream& operator<<(std::ostream& os, const TraceEntry& e);

class ProbeAction : public StateMachine::StateAction {
public:
    void OnEnter() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnExit() override;
    void Reset() override;
};

class ProbeCondition : public StateMachine::StateCondition {
public:
    std::shared_ptr<StateMachine::BoolParameter> holds;
    void OnEnter() override;
    void OnExit() override;
    bool Validate() override;
};

// The hooks recorded since the last ClearTrace.
Traces& ScriptTrace();

class ScriptTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A script read from JSON, as the packed asset reader reads it.
    std::shared_ptr<StateMachine::StateMachine> Script(std::string_view json, std::string_view name = "test.asset");
    // A runner on a new object "runner" with a clone of `script` as its source,
    // switched on and started as a scene starts it.
    StateMachine::StateMachineBehaviour* Run(const std::shared_ptr<StateMachine::StateMachine>& script,
                                             engine::GameObject* on = nullptr);
    const Traces& Trace() const { return ScriptTrace(); }
    void ClearTrace() { ScriptTrace().clear(); }
    // A machine parameter of the runner's running copy, as a value.
    StateMachine::AnyValue Param(StateMachine::StateMachineBehaviour* runner, const std::string& name);
    // The current state's id, or "" without one.
    static std::string Current(StateMachine::StateMachineBehaviour* runner);
};

}  // namespace zytest
