/*
 * Turns a source script into a private running copy and answers lookups on it. Copy empties the
 * target, clones parameters and states with their nodes, gives each parameter field its own
 * parameter, and finally points the transitions at the new states. The owner has to be set before
 * Copy, because parameters that refer to it are filled during cloning; Initialize then binds the
 * nodes to the runner. Lookups by name, id or flag walk the lists in order and return the first
 * match or null.
 */
#include "client/script/StateMachine.h"

#include "client/script/EngineTools.h"
#include "client/script/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"

namespace StateMachine {

std::string StripClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    // The search resumes where the last cut was made, so repeated marks go too:
    // "Say(Clone)(Clone)" is cut at 3, found again at 3, and becomes "Say".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) name.erase(at, kClone.size());
    return name;
}

void StateMachine::Awake() {
    if (!root) root = this;
}

namespace {
// Removes null and destroyed entries in place.
template <class T>
void Prune(std::vector<std::shared_ptr<T>>& list) {
    // Besides dropping dead entries, this keeps source and copy in step: without gaps in the
    // source, equal indexes mean the same item, which the re-aiming in Copy relies on.
    std::erase_if(list, [](const std::shared_ptr<T>& p) { return !p || !p->IsAlive(); });
}

template <class T>
std::shared_ptr<T> CloneNamed(const std::shared_ptr<T>& source) {
    auto c = engine::AssetObject::Instantiate(source);
    if (c) c->SetName(StripClone(c->name()));
    return c;
}

// Every parameter field of a cloned node gets its own parameter, bound to `to`.
void RebindParameters(engine::AssetObject& node, StateMachine& to) {
    // The cast to NamedParameter below is unchecked; it relies on ParameterFields returning
    // parameter fields only.
    for (const engine::AssetField* f : ParameterFields(node.assetClass())) {
        auto source = std::static_pointer_cast<NamedParameter>(f->get(node));
        std::shared_ptr<NamedParameter> p;
        if (source && source->IsAlive()) {
            p = engine::AssetObject::Instantiate(source);
        } else if (const engine::AssetClass* kind = f->ObjectClass()) {
            // An empty or destroyed field gets a parameter of the kind the field declares. If that
            // gives nothing either, the field is left as it is.
            p = std::static_pointer_cast<NamedParameter>(kind->Create());
        }
        if (!p) continue;
        p->stateMachine = &to;
        if (p->reference == "Owner") {
            // Reads the owner now, so a later change of to.owner does not reach this parameter.
            if (auto* o = dynamic_cast<ObjectParameter*>(p.get())) o->value = ObjectValue(to.owner.get());
        }
        if (p->reference == "None") p->isNone = true;
        f->set(node, p);
    }
}
}  // namespace

void StateMachine::Copy(StateMachine& from, StateMachine& to, StateMachine* /*parent*/) {
    // `from` and `to` must be different objects, since this would otherwise destroy the source
    // before it is read.
    to.DeleteStates();
    to.DeleteParameters();

    Prune(from.parameters);
    to.parameters.reserve(from.parameters.size());
    for (auto& p : from.parameters) {
        auto c = engine::AssetObject::Instantiate(p);
        if (!c) continue;
        c->stateMachine = &to;
        to.parameters.push_back(std::move(c));
    }

    Prune(from.states);
    to.states.reserve(from.states.size());
    for (auto& source : from.states) {
        auto state = CloneNamed(source);
        if (!state) continue;
        // The clone's own lists are dropped and refilled below, so that each child is renamed and
        // has its parameters bound to `to`.
        state->actions.clear();
        state->transitions.clear();
        to.states.push_back(state);

        Prune(source->actions);
        for (auto& a : source->actions) {
            auto action = CloneNamed(a);
            if (!action) continue;
            state->actions.push_back(action);
            RebindParameters(*action, to);
        }
        Prune(source->transitions);
        for (auto& t : source->transitions) {
            auto transition = CloneNamed(t);
            if (!transition) continue;
            transition->conditions.clear();
            state->transitions.push_back(transition);
            Prune(t->conditions);
            for (auto& c : t->conditions) {
                auto condition = CloneNamed(c);
                if (!condition) continue;
                transition->conditions.push_back(condition);
                RebindParameters(*condition, to);
            }
        }
    }

    // Re-aim the transitions by state id. A clone that failed (an unregistered
    // class) leaves the lists unaligned with the source: then nothing is re-aimed.
    if (to.states.size() != from.states.size()) return;
    // Targets are read from the original transitions and translated by id: an original aimed at
    // the source state "end" makes its copy aim at the state "end" of `to`. An id that is not
    // found gives null, and that transition never fires.
    const auto byId = to.StatesById();
    auto find = [&byId](const State* s) -> State* {
        if (!s) return nullptr;
        auto it = byId.find(s->id);
        return it == byId.end() ? nullptr : it->second;
    };
    for (size_t i = 0; i < to.states.size(); ++i) {
        auto& copied = to.states[i]->transitions;
        const auto& original = from.states[i]->transitions;
        // The same alignment rule within one state: if one of its transitions could not be cloned,
        // this state is skipped and the others are still re-aimed.
        if (copied.size() != original.size()) continue;
        for (size_t t = 0; t < copied.size(); ++t) {
            const State* f = original[t]->fromState.get();
            const State* target = original[t]->toState.get();
            copied[t]->fromState = find(f);
            copied[t]->toState = find(target);
        }
    }
}

void StateMachine::Initialize(StateMachineBehaviour* runner) {
    // Owner and runner are set before the walk, so nodes can already read them in their own
    // Initialize.
    owner = runner ? runner->gameObject() : nullptr;
    behaviour = runner;
    for (size_t i = 0; i < states.size(); ++i)
        if (auto* s = states[i].get()) s->Initialize(this);
}

NamedParameter* StateMachine::GetPrameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p && p->parameterName == name) return p.get();
    return nullptr;
}

void StateMachine::SetParameter(const std::string& name, const AnyValue& value, bool create) {
    // An existing parameter is never replaced by one of another kind. Calling twice with a new
    // name creates the parameter the first time and stores into it the second time.
    if (!create || GetPrameter(name)) {
        SetParameter(name, value);
        return;
    }
    const engine::AssetClass* kind = EngineTools::GetParameterType(value);
    auto p = kind ? std::static_pointer_cast<NamedParameter>(kind->Create()) : nullptr;
    if (!p) return;
    p->SetAny(value);
    p->parameterName = name;
    p->stateMachine = this;
    parameters.push_back(std::move(p));
}

bool StateMachine::SetParameter(const std::string& name, const AnyValue& value) {
    NamedParameter* p = GetPrameter(name);
    return p && p->SetAny(value);
}

void StateMachine::DeleteStates() {
    for (auto& s : states)
        if (s) s->DeleteState();
    states.clear();
}

void StateMachine::DeleteParameters() {
    // Parameters are destroyed here directly, and clearing the list then gives up its share of
    // them.
    for (auto& p : parameters)
        if (p) DestroyImmediate(p.get());
    parameters.clear();
}

State* StateMachine::FindStateById(const std::string& id) const {
    for (auto& s : states)
        if (s && s->id == id) return s.get();
    return nullptr;
}

std::unordered_map<std::string, State*> StateMachine::StatesById() const {
    std::unordered_map<std::string, State*> byId;
    byId.reserve(states.size());
    for (auto& s : states)
        if (s) byId.emplace(s->id, s.get());
    return byId;
}

State* StateMachine::FindStateByName(const std::string& name) const {
    for (auto& s : states)
        if (s && s->name() == name) return s.get();
    return nullptr;
}

State* StateMachine::DefaultState() const {
    for (auto& s : states)
        if (s && s->isDefaultState) return s.get();
    return nullptr;
}

AnyState* StateMachine::FindAnyState() const {
    // The exact comparison also passes over classes derived from AnyState, and it is what makes
    // the static cast valid.
    for (auto& s : states)
        if (State* p = s.get(); p && typeid(*p) == typeid(AnyState)) return static_cast<AnyState*>(p);
    return nullptr;
}

}  // namespace StateMachine
