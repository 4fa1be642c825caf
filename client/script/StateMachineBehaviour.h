#pragma once
// The component that runs one script. It copies its source into a private
// running copy, enters the any-state and the starting state, steps the actions
// every frame, moves along the first valid transition and carries the custom-event
// bus that screens raise events on.
//
//   auto* runner = go->AddComponent<StateMachineBehaviour>();   // Awake: Setup fails, no source
//   runner->DisableStateMachine(true);
//   runner->stateMachine = engine::AssetObject::Instantiate(loadedScript);
//   runner->SetEnabled(true);
//   runner->EnableStateMachine();          // Setup: copy, bind, unpause
//   ...next frame: any-state and starting state entered...
//   runner->SendEvent("DialogSystemCheckNext", {});
//
// One frame (Update), exactly: the first time the any-state's then the current
// state's DoEnter, later their DoUpdate; then one transition check (the current
// state's transitions, else the any-state's); a state found is entered after the
// current one is exited. So at most one transition happens per frame, and a state
// whose condition holds on entry is left in its entry frame. The physics step
// (FixedUpdate) enters the same way or runs the fixed hooks, with no transition
// check. Nothing runs while paused or without an any-state.
//
// Replacing the running copy (InitStateMachine, ChangeStageMachine, SetStateMachine)
// exits none of its states; its listeners are held weakly by the bus and are never
// called once the copy is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/script/CustomEvent.h"
#include "client/script/StateMachine.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/ImmediateGUI.h"

namespace StateMachine {

enum class MessageParameterType { None = 0, Int = 1, Float = 2, String = 3, Object = 4 };

class StateMachineBehaviour : public engine::Behaviour, public engine::IGUIHandler, public engine::IAnimatorPassHandler {
public:
    // Fast-forward stops after this many state changes in one call (a cycle of
    // states that pass at once); the flag is then cleared and the end callback runs.
    static constexpr int kQuickPassLimit = 10000;

    std::shared_ptr<StateMachine> stateMachine;           // the source
    std::shared_ptr<StateMachine> executingStateMachine;  // the running copy
    engine::Ref<AnyState> anyState;
    engine::Ref<State> currentState;
    int32_t group = 0;
    bool start = true;
    bool debug = false;
    bool isPaused = true;
    bool initialized = false;
    CustomEvent onReceiveEvent;
    bool m_IsQuickPass = false;
    engine::Ref<State> state;  // the next state found by this frame's check
    bool startedEnter = false;

    StateMachineBehaviour() { UseFixedUpdate(); }

    void Setup();
    bool InitStateMachine();
    void EnableStateMachine();
    // true pauses; false switches the component off (on again resumes where it stopped).
    void DisableStateMachine(bool pause);
    void ChangeStageMachine(std::shared_ptr<StateMachine> script);
    void SetStateMachine(std::shared_ptr<StateMachine> script);
    void SetDefaultState();
    void SetState(const std::string& name);
    virtual State* CheckTransition();

    // Calls every listener with the event; false when nobody is subscribed, true
    // otherwise, whatever the name.
    bool SendEvent(const std::string& eventName, const AnyValue& parameter);
    void SetQuickPass(bool value) { m_IsQuickPass = value; }
    bool IsQuickPass() const { return m_IsQuickPass; }
    // Replays the script from the current state while its transitions pass at
    // once, raising `passSignal` before each check; see the .cpp for the steps.
    void QuickPass(const std::string& passSignal, const std::function<void()>& onEnd);

    // values[0] the name, values[1] the value: the running copy's storing SetParameter.
    void SetParameter(const std::vector<AnyValue>& values);
    NamedParameter* GetParameter(const std::string& name) const;
    void SendMessageToLua(const std::vector<AnyValue>& values) { (void)values; }

    // Listener management for conditions (stateMachine->behaviour->...).
    template <class T, class M>
    void Subscribe(const std::shared_ptr<T>& listener, void (M::*method)(const std::string&, const AnyValue&)) {
        onReceiveEvent.Add(listener, method);
    }
    template <class T, class M>
    void Unsubscribe(const T* listener, void (M::*method)(const std::string&, const AnyValue&)) {
        onReceiveEvent.Remove(listener, method);
    }

    // The animation and drawing passes, for an engine that runs them on this object.
    void OnAnimatorIK(int layerIndex) override;
    void OnAnimatorMove() override;
    void OnGUI() override;

protected:
    void Awake() override { Setup(); }
    // The immediate-mode pass reaches the actions only while the runner is on.
    void OnEnable() override { engine::GUI::Register(this, this); }
    void OnDisable() override { engine::GUI::Unregister(this); }
    void Update() override;
    void FixedUpdate() override;

private:
    void Enter(State* next);
};

// Registers the runner component with the type registry (ScriptTypes.cpp).
void RegisterRunnerType();

}  // namespace StateMachine
