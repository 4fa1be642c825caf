/*
 * Passes the runner's calls down the tree of a script: a state hands each hook to its actions and,
 * on entry and exit, to the conditions of its transitions. Transition checks travel the other way,
 * as a condition's answer becomes a target state or null. The flags enabled, finished and mute are
 * read at the moment of each call, so a hook that changes one affects the rest of the same walk.
 */
#include "client/script/State.h"

#include "client/script/StateMachine.h"

namespace StateMachine {

// Hooks may change what they walk (a node switching itself off, a runner
// replacing its copy); the runner keeps the copy alive during a step, and each
// walk re-reads the list's size.

// --- transitions -------------------------------------------------------------

void StateTransition::Initialize(StateMachine* machine) {
    // Disabled conditions are bound too, so one that is switched on later is ready to be asked.
    for (size_t i = 0; i < conditions.size(); ++i)
        if (auto* c = conditions[i].get()) c->Initialize(machine);
}

void StateTransition::DoEnter() {
    for (size_t i = 0; i < conditions.size(); ++i)
        if (auto* c = conditions[i].get(); c && c->enabled) c->OnEnter();
}

void StateTransition::DoExit() {
    for (size_t i = 0; i < conditions.size(); ++i)
        if (auto* c = conditions[i].get(); c && c->enabled) c->OnExit();
}

State* StateTransition::Validate() {
    // Muting is tested first, so a muted transition asks none of its conditions.
    if (mute) return nullptr;
    for (size_t i = 0; i < conditions.size(); ++i) {
        auto* c = conditions[i].get();
        if (!c || !c->enabled) continue;
        if (!c->Validate()) return nullptr;
    }
    // Also reached when no condition is enabled: such a transition fires as soon as it is asked.
    // With conditions A (holds), B (disabled) and C (does not hold), A is asked, B skipped and C
    // ends the check with null.
    return toState.get();
}

void StateTransition::DeleteConditions() {
    for (auto& c : conditions)
        if (c) c->DeleteConditon();
    conditions.clear();
}

void StateTransition::DeleteTransition() {
    // Conditions go first, while the transition that lists them still exists.
    DeleteConditions();
    DestroyImmediate(this);
}

// --- states ------------------------------------------------------------------

void State::Initialize(StateMachine* machine) {
    for (size_t i = 0; i < actions.size(); ++i)
        if (auto* a = actions[i].get()) a->Initialize(machine);
    for (size_t i = 0; i < transitions.size(); ++i)
        if (auto* t = transitions[i].get()) t->Initialize(machine);
}

void State::DoEnter() {
    // Actions enter before the conditions, so a condition's OnEnter already sees what the actions
    // did.
    for (size_t i = 0; i < actions.size(); ++i)
        if (auto* a = actions[i].get(); a && a->enabled) a->OnEnter();
    for (size_t i = 0; i < transitions.size(); ++i)
        if (auto* t = transitions[i].get()) t->DoEnter();
}

void State::DoExit() {
    for (size_t i = 0; i < actions.size(); ++i)
        if (auto* a = actions[i].get()) {
            // OnExit runs on an action that is already reset, so it cannot count on anything Reset
            // clears.
            a->Reset();
            a->OnExit();
        }
    for (size_t i = 0; i < transitions.size(); ++i)
        if (auto* t = transitions[i].get()) t->DoExit();
}

#define ZY_STATE_STEP(HOOK, ...)                                                  \
    for (size_t i = 0; i < actions.size(); ++i)                                   \
        if (auto* a = actions[i].get(); a && a->enabled && !a->finished) a->HOOK(__VA_ARGS__)

void State::DoUpdate() { ZY_STATE_STEP(OnUpdate); }
void State::DoFixedUpdate() { ZY_STATE_STEP(OnFixedUpdate); }
void State::DoIKPass(int layerIndex) { ZY_STATE_STEP(OnIKPass, layerIndex); }
void State::DoRootMotion() { ZY_STATE_STEP(OnRootMotion); }
void State::DoImmediateGUI() { ZY_STATE_STEP(OnImmediateGUI); }
#undef ZY_STATE_STEP

// A transition's own enabled flag plays no part here; mute is what stops it.
State* State::ValidateTransitions() {
    for (size_t i = 0; i < transitions.size(); ++i)
        if (auto* t = transitions[i].get())
            if (State* next = t->Validate()) return next;
    return nullptr;
}

// True for a state without actions, and disabled actions never hold it back.
bool State::IsFinished() const {
    for (auto& a : actions)
        if (a && a->enabled && !a->finished) return false;
    return true;
}

void State::SetStageText() {
    for (size_t i = 0; i < actions.size(); ++i)
        if (auto* a = actions[i].get()) a->SetStageText(*this);
}

void State::DeleteTransitions() {
    for (auto& t : transitions)
        if (t) t->DeleteTransition();
    transitions.clear();
}

void State::DeleteActions() {
    for (auto& a : actions)
        if (a) a->DeleteAction();
    actions.clear();
}

void State::DeleteState() {
    // Children are deleted before the state itself, and the list that owns the state keeps its
    // memory valid until that list is cleared.
    DeleteTransitions();
    DeleteActions();
    DestroyImmediate(this);
}

}  // namespace StateMachine
