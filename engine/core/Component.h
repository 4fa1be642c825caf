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
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;

class Component : public Object {
public:
    ~Component() override;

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
    int32_t m_UpdateSlot = -1;  // index in the runtime's behaviour list
    uint32_t m_RoutineCount = 0;
    uint32_t m_InvokeCount = 0;
};

}  // namespace engine
