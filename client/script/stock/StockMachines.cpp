/*
 * Lets a script steer the StateMachineBehaviour runners of a scene object. The actions derived
 * from MachineAction choose one runner through Runner and forward a single call to it.
 * SetStateMachine and SendEvent look up components themselves: the former takes the first runner
 * whatever its group, the latter reaches all of them. An object or runner that can't be found
 * makes the action do nothing.
 */
#include "client/script/stock/StockMachines.h"

#include "client/script/NodeRegistry.h"
#include "engine/core/GameObject.h"

namespace StateMachine::Action {

// The group is compared only when there are several runners. With groups 1 and 2, asking for 2
// gives the second runner, while asking for 5 matches none and falls back to the first.
StateMachineBehaviour* MachineAction::Runner() const {
    engine::GameObject* go = GameObjectOf(sceneObject);
    if (!go) return nullptr;
    std::vector<StateMachineBehaviour*> runners;
    go->GetComponents(runners);
    if (runners.empty()) return nullptr;
    if (runners.size() > 1) {
        const int32_t g = Read(group);
        for (auto* r : runners)
            if (r->group == g) return r;
    }
    return runners.front();
}

void SetState::DoAction() {
    if (auto* r = Runner()) r->SetState(Read(_name));
}
void SetDefaultState::DoAction() {
    if (auto* r = Runner()) r->SetDefaultState();
}
void EnableStateMachine::DoAction() {
    if (auto* r = Runner()) r->EnableStateMachine();
}
void DisableStateMachine::DoAction() {
    if (auto* r = Runner()) r->DisableStateMachine(Read(pause));
}

void SetStateMachine::DoAction() {
    engine::GameObject* go = GameObjectOf(sceneObject);
    auto* r = go ? go->GetComponent<StateMachineBehaviour>() : nullptr;
    if (!r) return;
    r->SetStateMachine(Read(_stateMachine).AssetAs<StateMachine>());
}

void SendEvent::DoAction() {
    engine::GameObject* go = GameObjectOf(sceneObject);
    if (!go) return;
    // Stays empty for None, and is then sent that way.
    AnyValue parameter;
    switch (parameterType) {
        case MessageParameterType::Int: parameter = Read(intParameter); break;
        case MessageParameterType::Float: parameter = Read(floatParameter); break;
        case MessageParameterType::String: parameter = Read(stringParameter); break;
        case MessageParameterType::Object: parameter = Read(objectParameter); break;
        case MessageParameterType::None: break;
    }
    // Name and parameter are read before the loop, so each runner gets the same event even if a
    // listener changes the script's variables.
    const std::string name = Read(_event);
    // Holds references instead of raw pointers, because a runner destroyed during the loop must be
    // seen as gone, not dereferenced.
    std::vector<engine::Ref<StateMachineBehaviour>> runners;
    std::vector<StateMachineBehaviour*> found;
    go->GetComponents(found);
    for (auto* r : found) runners.emplace_back(r);
    for (auto& r : runners)  // a listener may remove a runner
        if (StateMachineBehaviour* live = r.get()) live->SendEvent(name, parameter);
}

void RegisterStockMachineActions() {
    ZY_SCRIPT_NODE_BASE(MachineAction, OnceAction, "StateMachine.Action.MachineAction", sceneObject, group);
    ZY_SCRIPT_ACTION_OF(MachineAction, SetState, "SetState", _name);
    ZY_SCRIPT_ACTION_OF(MachineAction, SetDefaultState, "SetDefaultState");
    ZY_SCRIPT_ACTION_OF(MachineAction, EnableStateMachine, "EnableStateMachine");
    ZY_SCRIPT_ACTION_OF(MachineAction, DisableStateMachine, "DisableStateMachine", pause);
    ZY_SCRIPT_ACTION_OF(OnceAction, SetStateMachine, "SetStateMachine", sceneObject, _stateMachine);
    ZY_SCRIPT_ACTION_OF(OnceAction, SendEvent, "SendEvent", sceneObject, _event, parameterType, floatParameter,
                        intParameter, stringParameter, objectParameter);
}

}  // namespace StateMachine::Action
