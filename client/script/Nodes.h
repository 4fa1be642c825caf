#pragma once
// The bases of every script node: actions (what a state does) and conditions
// (when a transition fires). Concrete nodes keep their inputs and outputs as
// parameter objects in registered fields (NodeRegistry.h) and override the hooks.
//
// What a node may rely on when a hook runs: `stateMachine` is its running machine
// (stateMachine->behaviour is the runner and its event bus, stateMachine->owner
// the runner's scene object) and every parameter field holds a private parameter
// bound to that machine.
#include <functional>
#include <memory>

#include "client/script/Parameters.h"
#include "engine/assets/AssetObject.h"

namespace StateMachine {

class State;
class StateMachine;

class Node : public engine::AssetObject {
public:
    bool enabled = true;  // a disabled node is skipped; nodes may switch themselves off
    bool foldout = true;  // authoring only

protected:
    void Awake() override { hideFlags = engine::HideFlags::HideInHierarchy; }
};

class StateAction : public Node {
public:
    engine::Ref<StateMachine> stateMachine;
    bool finished = false;

    // Binds the action and every parameter in its fields to `machine`.
    void Initialize(StateMachine* machine);
    void Finish() { finished = true; }
    bool IsFinished() const { return finished; }
    // Destroys the parameters held in its fields, then itself.
    void DeleteAction();

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnIKPass(int /*layerIndex*/) {}
    virtual void OnRootMotion() {}
    virtual void OnImmediateGUI() {}
    virtual void OnDrawGuides() {}  // authoring only: never called at run time
    virtual void Reset() { finished = false; }
    // Lets an action rename its state for the authoring tool; nothing calls it at run time.
    virtual void SetStageText(State& /*state*/) {}
};

class StateCondition : public Node {
public:
    engine::Ref<StateMachine> stateMachine;

    void Initialize(StateMachine* machine);
    void DeleteConditon();

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual bool Validate() { return false; }
};

// Every registered field of the node's class whose declared class is a parameter
// kind (inherited fields included), in field order; cached per class.
const std::vector<const engine::AssetField*>& ParameterFields(const engine::AssetClass* nodeClass);
// Each parameter held in those fields of `node` (empty fields skipped).
void ForEachParameter(const engine::AssetObject& node, const std::function<void(NamedParameter&)>& fn);

}  // namespace StateMachine
