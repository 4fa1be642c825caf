#pragma once
// The base of the scene components of which one instance serves the whole
// client (the store root, the table registry, the device settings, ...).
//
//   class WaitScreen : public ComponentSingleton<WaitScreen> {
//   protected:
//       void OnInitialize() override { ... }   // once per registration
//   };
//   WaitScreen::instance()->StartWait(true, 15);   // finds or creates it
//   if (DB::IsValid()) ...                          // may already be gone
//
// The first instance to wake (or the first found by `instance`) registers; a
// second one logs a warning and its scene object is destroyed at once, within
// its creation. The registration ends in OnFinalize, which the registered
// instance runs when it is destroyed and when the application quits; a
// destroyed instance reads as unregistered even when its OnFinalize kept it.
// Main thread only.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/text/Format.h"

namespace detail {
// The full name of a type in dotted form ("DB", "engine.Foo").
inline std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    // Built anew rather than replaced in place: GCC 12 warns (-Wrestrict) on the in-place form.
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}
}  // namespace detail

template <class T>
class ComponentSingleton : public engine::Behaviour {
public:
    // The registered instance; when there is none, an active T found in the
    // loaded scenes, else a new T on a new object named after T's full name.
    static T* instance() {
        if (!ms_Instance) {
            T* found = engine::FindObjectOfType<T>();
            if (!found) found = engine::GameObject::Create(TypeFullName())->template AddComponent<T>();
            Initialize(found);
        }
        return ms_Instance.get();
    }
    static bool IsValid() { return static_cast<bool>(ms_Instance); }

    static void Initialize(T* component) {
        if (!engine::IsValid(component)) return;
        if (!ms_Instance) {
            ms_Instance = component;
            ms_InstanceRaw = component;
            static_cast<ComponentSingleton*>(component)->OnInitialize();
            return;
        }
        if (ms_Instance.get() == component) return;
        engine::GameObject* go = component->gameObject();
        engine::Debug::LogWarning(engine::Format("ComponentSingleton<{0}>.Initialize: a second instance, destroyed at once: {1}",
                                                 TypeFullName(), go ? go->name() : std::string()));
        // Dead at once (null, out of finds and of its parent); its memory goes at
        // the end of the frame, so a caller's AddComponent result never dangles.
        engine::Destroy(go ? static_cast<engine::Object*>(go) : component);
    }
    static void Destroyed(T* component) {
        // The component is already marked dead when its OnDestroy runs, so the
        // test is on the registered pointer itself.
        if (component && component == ms_InstanceRaw) static_cast<ComponentSingleton*>(component)->OnFinalize();
    }
    void ReInitInstance() { Initialize(Self()); }

    static std::string TypeFullName() { return detail::SingletonTypeName(typeid(T)); }

protected:
    // Runs once per registration; every subclass supplies it.
    virtual void OnInitialize() = 0;
    // Ends the registration. An override that does not call the base keeps the
    // registration, which then reads as empty once the instance is destroyed.
    virtual void OnFinalize() { Forget(); }
    static void Forget() {
        ms_Instance.reset();
        ms_InstanceRaw = nullptr;
    }

    void Awake() final { Initialize(Self()); }
    void OnDestroy() final { Destroyed(Self()); }
    void OnApplicationQuit() final { Destroyed(Self()); }

private:
    T* Self() { return static_cast<T*>(this); }
    static inline engine::Ref<T> ms_Instance;
    static inline T* ms_InstanceRaw = nullptr;
};
