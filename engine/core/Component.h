#pragma once
// Components live on game objects. Behaviour adds the enabled flag, the
// lifecycle calls, routines and delayed calls.
//
// Lifecycle (the engine does its bookkeeping, then calls the protected virtual;
// overrides never need to call the base):
//   Awake      once, when the object is first active (inside AddComponent on an active object)
//   OnEnable   each time the behaviour becomes enabled and its object active
//   Start      once, in the next start phase, before the first Update
//   Update / FixedUpdate / LateUpdate   each frame while enabled and active
//   OnDisable  when disabled, deactivated or destroyed (destruction: at the end of the frame)
//   OnDestroy  at the end of the frame of Destroy, or inside DestroyImmediate
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit   to behaviours on active objects
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;

class Component : public Object {
public:
    ~Component() override;

    // Components of one size are made side by side in shared slabs, so that a
    // frame's pass over many behaviours of one kind reads memory that lies together.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::align_val_t align) noexcept { ::operator delete(p, align); }

    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* m_GameObject = nullptr;
};

namespace detail {
// Which per-frame calls a behaviour class overrides, so that the frame passes skip
// the ones it does not (Update, LateUpdate).
enum : uint8_t { kCallsUpdate = 1, kCallsLateUpdate = 2, kCallsAll = 3 };
template <class T>
constexpr uint8_t BehaviourCalls();
}  // namespace detail

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool value);
    // Enabled, awake and on an active object: what gets Update.
    bool isActiveAndEnabled() const { return m_EnabledState; }

    // Runs the routine up to its first wait before returning.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls (scaled time). They keep going while the object is inactive
    // and end with the behaviour.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Engine internal: lifecycle steps run by the object model.
    void EngineWake();                    // Awake on first use, then OnEnable, on an active object
    void EngineSleep(bool stopRoutines);  // OnDisable when enabled; deactivation also stops routines
    void EngineDestroyed() {
        if (m_Awoken) OnDestroy();
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    // FixedUpdate runs only for behaviours that ask for it (in their constructor).
    void UseFixedUpdate() { m_WantsFixed = true; }
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_EnabledState = false;  // OnEnable ran and OnDisable has not since
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_WantsFixed = false;
    uint8_t m_Calls = detail::kCallsAll;  // set by AddComponent<T>; unknown types get every pass
    int32_t m_UpdateSlot = -1;  // index in the runtime's behaviour list
    int32_t m_RunSlots[3] = {-1, -1, -1};  // indexes in the runtime's Update, LateUpdate, FixedUpdate lists
    int32_t m_StartSlot = -1;   // index in the start queue while queued
    uint32_t m_RoutineCount = 0;
    uint32_t m_InvokeCount = 0;
    detail::RoutineState* m_FirstRoutine = nullptr;  // its running routines, in start order
    detail::RoutineState* m_LastRoutine = nullptr;
};

namespace detail {
// Looks the calls up from a class derived from T, where T's protected overrides are
// visible; a call it cannot see (private, overloaded) counts as overridden.
template <class T>
struct BehaviourCallProbe : T {
    static constexpr uint8_t Calls() {
        uint8_t calls = 0;
        if constexpr (requires { &BehaviourCallProbe::Update; }) {
            if constexpr (!std::is_same_v<decltype(&BehaviourCallProbe::Update), void (Behaviour::*)()>)
                calls |= kCallsUpdate;
        } else {
            calls |= kCallsUpdate;
        }
        if constexpr (requires { &BehaviourCallProbe::LateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&BehaviourCallProbe::LateUpdate), void (Behaviour::*)()>)
                calls |= kCallsLateUpdate;
        } else {
            calls |= kCallsLateUpdate;
        }
        return calls;
    }
};
template <class T>
constexpr uint8_t BehaviourCalls() {
    if constexpr (std::is_final_v<T>)
        return kCallsAll;
    else
        return BehaviourCallProbe<T>::Calls();
}
}  // namespace detail

}  // namespace engine
