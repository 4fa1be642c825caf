#pragma once
// Stock actions that control runners (StateMachineBehaviour) on a scene object.
// SetState, SetDefaultState, EnableStateMachine and DisableStateMachine pick the
// object's first runner, or with several the first whose `group` matches; an
// object without a runner changes nothing.
#include <vector>

#include "client/script/StateMachineBehaviour.h"
#include "client/script/stock/StockActions.h"

namespace StateMachine::Action {

class MachineAction : public OnceAction {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    std::shared_ptr<IntParameter> group;

protected:
    bool Begin() override { return GameObjectOf(sceneObject) != nullptr; }
    StateMachineBehaviour* Runner() const;
};

class SetState : public MachineAction {
public:
    std::shared_ptr<StringParameter> _name;

protected:
    void DoAction() override;
};
class SetDefaultState : public MachineAction {
protected:
    void DoAction() override;
};
class EnableStateMachine : public MachineAction {
protected:
    void DoAction() override;
};
class DisableStateMachine : public MachineAction {
public:
    std::shared_ptr<BoolParameter> pause;

protected:
    void DoAction() override;
};

// Gives the object's first runner the script held in `_stateMachine`.
class SetStateMachine : public OnceAction {
public:
    std::shared_ptr<ObjectParameter> sceneObject, _stateMachine;

protected:
    bool Begin() override { return GameObjectOf(sceneObject) != nullptr; }
    void DoAction() override;
};

// Raises `_event` on every runner of the object, with the parameter of the
// chosen kind (none for None).
class SendEvent : public OnceAction {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    std::shared_ptr<StringParameter> _event;
    MessageParameterType parameterType = MessageParameterType::None;
    std::shared_ptr<FloatParameter> floatParameter;
    std::shared_ptr<IntParameter> intParameter;
    std::shared_ptr<StringParameter> stringParameter;
    std::shared_ptr<ObjectParameter> objectParameter;

protected:
    bool Begin() override { return GameObjectOf(sceneObject) != nullptr; }
    void DoAction() override;
};

}  // namespace StateMachine::Action
