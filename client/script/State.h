#pragma once
// States and transitions of a script. The runner (StateMachineBehaviour.h) calls
// the Do* operations; a state enters, updates and exits its actions in list order
// and asks its transitions in list order.
#include <memory>
#include <string>
#include <vector>

#include "client/script/Nodes.h"

namespace StateMachine {

class StateTransition : public Node {
public:
    engine::Ref<State> fromState;  // the state that owns the transition
    engine::Ref<State> toState;    // none: the transition never fires
    bool mute = false;             // never fires; its conditions are still entered and exited
    std::vector<std::shared_ptr<StateCondition>> conditions;

    void Initialize(StateMachine* machine);
    // Enters (exits) every enabled condition in list order.
    void DoEnter();
    void DoExit();
    // The target when every enabled condition holds, asked in list order; the
    // first that does not hold ends the check (later ones are not asked). Muted
    // or without a target: none.
    State* Validate();
    void DeleteTransition();
    void DeleteConditions();
};

class State : public engine::AssetObject {
public:
    static constexpr float kNodeWidth = 150;
    static constexpr float kNodeHeight = 30;

    engine::Rect position{0, 0, kNodeWidth, kNodeHeight};
    std::string id;  // identity inside its script: transitions and next states are found by it
    int32_t color = 0;
    bool isDefaultState = false;
    std::vector<std::shared_ptr<StateTransition>> transitions;
    std::vector<std::shared_ptr<StateAction>> actions;
    std::string description;

    void Initialize(StateMachine* machine);
    // Enabled actions' OnEnter, then every transition's enabled conditions' OnEnter.
    void DoEnter();
    // Every action's Reset then OnExit (disabled ones too), then the conditions
    // enabled at that moment get OnExit.
    void DoExit();
    // The hook of every enabled, unfinished action, in list order.
    void DoUpdate();
    void DoFixedUpdate();
    void DoIKPass(int layerIndex);
    void DoRootMotion();
    void DoImmediateGUI();
    // The first target a transition gives, in list order; none when none fires.
    State* ValidateTransitions();
    bool IsFinished() const;
    void SetStageText();
    void DeleteState();
    void DeleteTransitions();
    void DeleteActions();

protected:
    void Awake() override { hideFlags = engine::HideFlags::HideInHierarchy; }
};

// The state whose transitions are asked when the current state has none that
// fires; entered once when the runner starts, never exited. Known by its exact class.
class AnyState : public State {};

}  // namespace StateMachine
