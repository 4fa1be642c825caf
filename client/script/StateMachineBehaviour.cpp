/*
 * Runs one script on a game object. Setup builds a private copy of the source script and picks its
 * default state and any-state; the first Update or FixedUpdate enters both, and later ones update
 * them. Only Update asks for transitions, exits the current state and enters the next. Hooks may
 * replace the running copy in the middle of a step, so each step holds its own reference to the
 * copy it began with. QuickPass drives the same states in a loop of its own, outside the frames.
 */
#include "client/script/StateMachineBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"

namespace StateMachine {

// --- set-up ------------------------------------------------------------------

void StateMachineBehaviour::Setup() {
    const bool ok = InitStateMachine();
    // A failed set-up switches the component off and leaves initialized as it was, so a first
    // EnableStateMachine can try again.
    SetEnabled(ok);
    if (!ok) return;
    // Must be set before the next line: EnableStateMachine calls Setup while it is false, and the
    // two would call each other without end.
    initialized = true;
    if (start) EnableStateMachine();
    // Makes the next step enter the states instead of updating them.
    startedEnter = false;
}

bool StateMachineBehaviour::InitStateMachine() {
    // On this early return the previous running copy, if there is one, stays in place.
    if (!stateMachine || !stateMachine->IsAlive() || stateMachine->states.empty()) return false;
    stateMachine->behaviour = this;
    // The previous copy goes without exit calls; whatever of it still listens on
    // the bus is held weakly there and is dropped with it.
    auto copy = engine::AssetObject::Create<StateMachine>();
    // Needed before Copy, which fills parameters that refer to "Owner" from this field.
    copy->owner = gameObject();
    StateMachine::Copy(*stateMachine, *copy, nullptr);
    copy->Initialize(this);
    copy->SetName(stateMachine->name());
    executingStateMachine = std::move(copy);
    currentState = executingStateMachine->DefaultState();
    anyState = executingStateMachine->FindAnyState();
    // A default state is optional, an any-state is not: without one the result is false, and the
    // frame calls return at once.
    return anyState.get() != nullptr;
}

void StateMachineBehaviour::EnableStateMachine() {
    if (!initialized) Setup();
    // Lifts a pause only. Once set up, it does not switch a disabled component back on.
    if (stateMachine) isPaused = false;
}

void StateMachineBehaviour::DisableStateMachine(bool pause) {
    if (pause) isPaused = true;
    else SetEnabled(false);
}

void StateMachineBehaviour::ChangeStageMachine(std::shared_ptr<StateMachine> script) {
    stateMachine = std::move(script);
    // Swaps the copy but keeps the enabled, paused and startedEnter flags. SetStateMachine runs
    // the full Setup instead, so its states are entered on the next step.
    InitStateMachine();
}

void StateMachineBehaviour::SetStateMachine(std::shared_ptr<StateMachine> script) {
    stateMachine = std::move(script);
    Setup();
}

// --- states ------------------------------------------------------------------

void StateMachineBehaviour::Enter(State* next) {
    // Assigned before DoEnter, so hooks already see the new state as current. With null there is
    // no current state, and only the any-state can lead on.
    currentState = next;
    if (next) next->DoEnter();
}

void StateMachineBehaviour::SetDefaultState() {
    auto keep = executingStateMachine;
    // The exit comes even when the default state is already current, so the call restarts it.
    if (State* cur = currentState.get()) cur->DoExit();
    Enter(keep ? keep->DefaultState() : nullptr);
}

void StateMachineBehaviour::SetState(const std::string& name) {
    auto keep = executingStateMachine;
    if (State* cur = currentState.get()) cur->DoExit();
    // Searches by name, not by id. An unknown name leaves the runner without a current state,
    // after the old one was exited.
    Enter(keep ? keep->FindStateByName(name) : nullptr);
}

State* StateMachineBehaviour::CheckTransition() {
    State* next = nullptr;
    if (State* cur = currentState.get()) next = cur->ValidateTransitions();
    // The any-state is asked only when the current state gives no target, so it cannot overrule
    // one that does.
    if (!next)
        if (State* any = anyState.get()) next = any->ValidateTransitions();
    return next;
}

// --- frames ------------------------------------------------------------------

void StateMachineBehaviour::Update() {
    if (isPaused || !anyState) return;
    // Hooks may replace the running copy; this one stays alive to the end of the step.
    auto keep = executingStateMachine;
    // The first step enters and does not update, yet transitions are asked right after it, so a
    // state can be entered and left within one Update.
    if (!startedEnter) {
        if (State* any = anyState.get()) any->DoEnter();
        if (State* cur = currentState.get()) cur->DoEnter();
        startedEnter = true;
    } else {
        if (State* any = anyState.get()) any->DoUpdate();
        if (State* cur = currentState.get()) cur->DoUpdate();
    }
    state = CheckTransition();
    if (State* next = state.get()) {
        if (State* cur = currentState.get()) cur->DoExit();
        auto running = executingStateMachine;
        // The target is looked up again by id because an exit hook may have replaced the running
        // copy; `next` would then belong to the old one, which `keep` holds alive for reading its
        // id. The new state gets its first update in the next frame.
        Enter(running ? running->FindStateById(next->id) : nullptr);
    }
    state = nullptr;
}

void StateMachineBehaviour::FixedUpdate() {
    if (isPaused || !anyState) return;
    auto keep = executingStateMachine;
    // Whichever of Update and FixedUpdate comes first does the entering, and the shared flag stops
    // the other from doing it twice. No transitions are asked here, so a change of state waits for
    // Update.
    if (!startedEnter) {
        if (State* any = anyState.get()) any->DoEnter();
        if (State* cur = currentState.get()) cur->DoEnter();
        startedEnter = true;
    } else {
        if (State* any = anyState.get()) any->DoFixedUpdate();
        if (State* cur = currentState.get()) cur->DoFixedUpdate();
    }
}

void StateMachineBehaviour::OnAnimatorIK(int layerIndex) {
    // This and the two hooks below check for themselves that the component is active, and they ask
    // no transitions.
    if (isPaused || !anyState || !isActiveAndEnabled()) return;
    auto keep = executingStateMachine;
    if (State* any = anyState.get()) any->DoIKPass(layerIndex);
    if (State* cur = currentState.get()) cur->DoIKPass(layerIndex);
}

void StateMachineBehaviour::OnAnimatorMove() {
    if (isPaused || !anyState || !isActiveAndEnabled()) return;
    auto keep = executingStateMachine;
    if (State* any = anyState.get()) any->DoRootMotion();
    if (State* cur = currentState.get()) cur->DoRootMotion();
}

void StateMachineBehaviour::OnGUI() {
    if (isPaused || !anyState || !isActiveAndEnabled()) return;
    auto keep = executingStateMachine;
    if (State* any = anyState.get()) any->DoImmediateGUI();
    if (State* cur = currentState.get()) cur->DoImmediateGUI();
}

// --- bus, fast-forward, parameters -------------------------------------------

bool StateMachineBehaviour::SendEvent(const std::string& eventName, const AnyValue& parameter) {
    // The result tells whether anyone was subscribed, not whether the event was used.
    if (onReceiveEvent.Empty()) return false;
    onReceiveEvent.Invoke(eventName, parameter);
    return true;
}

// 1. Without the fast-forward flag: nothing, not even the end callback.
// 2. From the current state, repeatedly: update it (not in the first round), raise
//    the pass signal, ask its transitions (not the any-state's); none: clear the
//    flag and stop; else exit it and enter the next state. The loop also ends when
//    an entry clears the flag, or after kQuickPassLimit changes (logged).
// 3. The end callback, when given.
void StateMachineBehaviour::QuickPass(const std::string& passSignal, const std::function<void()>& onEnd) {
    if (!m_IsQuickPass) return;
    auto keep = executingStateMachine;
    bool first = true;
    int steps = 0;
    do {
        State* s = currentState.get();
        if (!s) {  // no current state: nothing can pass
            m_IsQuickPass = false;
            break;
        }
        // With A to B to C, where C waits: round one signals and moves A to B, round two updates B
        // and moves to C, round three updates C, finds no target and clears the flag, after two
        // changes.
        if (!first) s->DoUpdate();
        first = false;
        SendEvent(passSignal, AnyValue());
        State* next = s->ValidateTransitions();
        if (!next) {
            m_IsQuickPass = false;
            break;
        }
        s->DoExit();
        auto running = executingStateMachine;
        Enter(running ? running->FindStateById(next->id) : nullptr);
        // Counted after the entry, so the change that reaches the limit is still carried out. This
        // bounds a ring of states that would otherwise pass for ever.
        if (++steps >= kQuickPassLimit) {
            engine::Debug::LogError(engine::Format("QuickPass: {0} stopped after {1} state changes without a state that waits",
                                                   keep ? keep->name() : std::string(), steps));
            m_IsQuickPass = false;
            break;
        }
    } while (m_IsQuickPass);
    // Reached by each way out of the loop, including a missing current state and the limit.
    if (onEnd) onEnd();
}

void StateMachineBehaviour::SetParameter(const std::vector<AnyValue>& values) {
    // Expects the name first and the value second; further entries are ignored. Nothing is
    // created: a name the running copy lacks is dropped.
    if (values.size() < 2 || !executingStateMachine) return;
    auto* name = values[0].Get<std::string>();
    if (!name) return;
    executingStateMachine->SetParameter(*name, values[1]);
}

NamedParameter* StateMachineBehaviour::GetParameter(const std::string& name) const {
    // The parameter belongs to the running copy, so a caller should not keep the pointer past the
    // next script change or set-up.
    return executingStateMachine ? executingStateMachine->GetPrameter(name) : nullptr;
}

// The fields are the stored settings; the running copy, the current state and the flags that steer
// a step are not among them. The three methods can be reached by name.
void RegisterRunnerType() {
    engine::TypeRegistry::Register<StateMachineBehaviour>("StateMachineBehaviour")
        .Field("stateMachine", &StateMachineBehaviour::stateMachine)
        .Field("group", &StateMachineBehaviour::group)
        .Field("start", &StateMachineBehaviour::start)
        .Field("debug", &StateMachineBehaviour::debug)
        .Method("EnableStateMachine", &StateMachineBehaviour::EnableStateMachine)
        .Method("SetDefaultState", &StateMachineBehaviour::SetDefaultState)
        .Method("SetState", &StateMachineBehaviour::SetState);
}

}  // namespace StateMachine
