/*
 * Carries a behaviour through waking, sleeping and destruction, and hands its routines and delayed
 * calls to the current Runtime. EngineWake and EngineSleep are the two sides of one switch,
 * m_EnabledState, and SetEnabled goes through the same pair. The routine and invoke counts let the
 * bulk stop, cancel and query calls return without asking the runtime when nothing is pending.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Object::~Object() { MarkDead(); }

Component::~Component() = default;

Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }

const std::string& Component::name() const {
    // The name is returned by reference, so a component without an object needs a string that
    // outlives the call.
    static const std::string empty;
    return m_GameObject ? m_GameObject->name() : empty;
}

Behaviour::~Behaviour() {
    // A behaviour can be destroyed when no runtime is current, and then there is nothing to
    // unregister from.
    if (Runtime::HasCurrent()) {
        Runtime& rt = Runtime::Current();
        if (m_RoutineCount) rt.StopAllRoutines(this);
        if (m_InvokeCount) rt.CancelInvokes(this, nullptr);
        rt.UnregisterBehaviour(this);
    }
}

void Behaviour::EngineWake() {
    if (!IsAlive() || !gameObject() || !gameObject()->activeInHierarchy()) return;
    Runtime& rt = Runtime::Current();
    if (!m_Awoken) {
        // Set before Awake runs, so a nested EngineWake, say from SetEnabled inside Awake, does
        // not call Awake again.
        m_Awoken = true;
        rt.RegisterBehaviour(this);
        Awake();
        // Awake may have destroyed or deactivated its own object, in which case OnEnable must not
        // follow.
        if (!IsAlive() || !gameObject()->activeInHierarchy()) return;
    }
    if (m_Enabled && !m_EnabledState) {
        // Set before OnEnable, so that disabling the behaviour inside OnEnable still reaches
        // OnDisable.
        m_EnabledState = true;
        GameObject::EngineTreeChanged();
        if (m_Started)
            rt.BehaviourStateChanged(this);
        else
            rt.QueueStart(this);
        OnEnable();
    }
}

void Behaviour::EngineSleep(bool stopRoutines) {
    if (stopRoutines) StopAllRoutines();
    if (m_EnabledState) {
        m_EnabledState = false;
        GameObject::EngineTreeChanged();
        if (m_Started && Runtime::HasCurrent()) Runtime::Current().BehaviourStateChanged(this);
        OnDisable();
    }
}

void Behaviour::SetEnabled(bool value) {
    if (m_Enabled == value) return;
    m_Enabled = value;
    GameObject::EngineTreeChanged();
    // On an inactive object only the flag changes; EngineWake reads it when the object becomes
    // active.
    if (!IsAlive() || !gameObject() || !gameObject()->activeInHierarchy()) return;
    if (value)
        EngineWake();
    else
        EngineSleep(false);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsAlive() || !gameObject() || !gameObject()->activeInHierarchy()) {
        // As engines do: a routine cannot start on an inactive object.
        return RoutineHandle();
    }
    return RoutineHandle(Runtime::Current().StartRoutine(this, std::move(routine)));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    // An empty handle, or one whose routine belongs to another behaviour, is ignored.
    if (handle.state() && handle.state()->owner == this) Runtime::Current().StopRoutine(*handle.state());
}

void Behaviour::StopAllRoutines() {
    if (m_RoutineCount) Runtime::Current().StopAllRoutines(this);
}

void Behaviour::Invoke(std::string name, float delay, std::function<void()> call) {
    if (!IsAlive()) return;
    // A negative delay counts as 0.
    Runtime::Current().AddInvoke(this, std::move(name), delay < 0 ? 0.0 : delay, std::move(call));
}

void Behaviour::CancelInvoke(std::string_view name) {
    if (!m_InvokeCount) return;
    std::string n(name);
    Runtime::Current().CancelInvokes(this, &n);
}

void Behaviour::CancelInvoke() {
    if (m_InvokeCount) Runtime::Current().CancelInvokes(this, nullptr);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    if (!m_InvokeCount) return false;
    std::string n(name);
    return Runtime::Current().HasInvoke(this, &n);
}

bool Behaviour::IsInvoking() const { return m_InvokeCount && Runtime::Current().HasInvoke(this, nullptr); }

}  // namespace engine
