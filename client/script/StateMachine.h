#pragma once
// A script: its parameters and its states (the any-state among them). A loaded
// script is never run: the scene clones it into a source for a runner, which
// copies the source into a private running copy (Copy) and binds it (Initialize).
//
//   auto running = engine::AssetObject::Create<StateMachine>();
//   running->owner = runner->gameObject();
//   StateMachine::Copy(*source, *running, nullptr);
//   running->Initialize(runner);
//
// The copy owns fresh clones of every parameter, state, transition, action and
// condition, so two copies of one source share none of them.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/script/State.h"

namespace engine {
class GameObject;
}

namespace StateMachine {

class StateMachineBehaviour;

class StateMachine : public engine::AssetObject {
public:
    std::vector<std::shared_ptr<NamedParameter>> parameters;  // found by name, first match
    std::vector<std::shared_ptr<State>> states;               // the any-state included
    engine::Ref<engine::GameObject> owner;                   // run time: the runner's object
    engine::Ref<StateMachineBehaviour> behaviour;            // run time: the runner
    std::string description;
    // Carried for sub-machines, which the run time never executes; the copy leaves them.
    engine::Ref<StateMachine> root;
    std::vector<std::shared_ptr<StateMachine>> layers;
    int32_t layer = 0;
    bool enabled = true;

    // Replaces the content of `to` with a deep copy of `from`, in this order: the
    // content of `to` is destroyed; missing entries are removed from the lists of
    // `from` in place; parameters are cloned; each state, action, transition and
    // condition is cloned with every "(Clone)" removed from its name; parameter
    // fields get private clones bound to `to` (an empty field a fresh parameter of
    // its kind; "Owner" on an object parameter takes `to.owner`; "None" sets
    // isNone); transitions are re-aimed at the states of `to` by state id (the
    // first of equal ids). `parent` has no effect.
    static void Copy(StateMachine& from, StateMachine& to, StateMachine* parent);
    // owner := the runner's object, behaviour := the runner; binds every action and condition.
    void Initialize(StateMachineBehaviour* runner);

    // The first parameter named exactly `name`, or null.
    NamedParameter* GetPrameter(const std::string& name) const;
    // With `create` and no parameter of that name: a new parameter of the kind
    // EngineTools::GetParameterType gives for the value (a flag: an any-value
    // parameter), holding the value. Otherwise the storing form.
    void SetParameter(const std::string& name, const AnyValue& value, bool create);
    // The storing form: the value, which must already be of the parameter's kind,
    // stored through its Value; false (nothing stored) for no such parameter or a
    // value of another kind.
    bool SetParameter(const std::string& name, const AnyValue& value);
    static AnyListPtr MakeList() { return std::make_shared<AnyList>(); }

    void DeleteStates();
    void DeleteParameters();

    // Lookups of the runner.
    State* FindStateById(const std::string& id) const;
    // Id -> the first state with that id: one walk for re-aiming many transitions.
    std::unordered_map<std::string, State*> StatesById() const;
    State* FindStateByName(const std::string& name) const;
    State* DefaultState() const;
    AnyState* FindAnyState() const;

protected:
    void Awake() override;
};

// Removes every "(Clone)" from a name.
std::string StripClone(std::string name);

}  // namespace StateMachine
