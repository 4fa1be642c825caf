#pragma once
// The condition that waits for a custom event on its runner's bus. It listens
// from the entry of its state to the exit, latches the event (storing its value
// by `parameterType` through the matching parameter, so a reference writes
// through to a machine parameter) and holds for exactly one check after it.
// Several events before one check collapse into one; the last value stays.
#include <string>

#include "client/script/Nodes.h"
#include "client/script/StateMachineBehaviour.h"

namespace StateMachine::Condition::UEvent {

class OnCustomEvent : public StateCondition {
public:
    std::shared_ptr<StringParameter> _event;
    MessageParameterType parameterType = MessageParameterType::None;
    std::shared_ptr<FloatParameter> floatParameter;
    std::shared_ptr<IntParameter> intParameter;
    std::shared_ptr<StringParameter> stringParameter;
    std::shared_ptr<ObjectParameter> objectParameter;
    bool isTrigger = false;

    void OnEnter() override;
    void OnExit() override;
    bool Validate() override;
    void OnReceive(const std::string& name, const AnyValue& parameter);
};

}  // namespace StateMachine::Condition::UEvent
