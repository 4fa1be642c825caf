#pragma once
// Events whose listeners come from data: a template names, for a button click or
// a tween end, a target object and a method from the target type's registry
// (TypeRegistry::Method). Runtime listeners are added in code.
//
//   struct Button : engine::Behaviour { engine::PersistentEvent<> onClick; };
//   button->onClick.AddListener([] { ... });   // lives as long as the event
//   button->onClick.Invoke();                   // persistent calls, then runtime listeners
//
// A persistent call whose target was destroyed is skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
struct MethodInfo;

// The one argument a registered method may take: none, or a static value
// stored in the template, or the event's own argument.
using CallArg = std::variant<std::monostate, bool, int32_t, float, std::string>;

struct PersistentCall {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    CallArg argument;      // the stored argument
    bool dynamic = false;  // pass the event's argument instead
};

class PersistentEventBase {
public:
    size_t GetPersistentEventCount() const { return m_Calls.size(); }
    std::string GetPersistentMethodName(size_t index) const;
    Component* GetPersistentTarget(size_t index) const;
    const std::vector<PersistentCall>& persistentCalls() const { return m_Calls; }
    void AddPersistentCall(PersistentCall call) { m_Calls.push_back(std::move(call)); }
    void RemovePersistentCalls() { m_Calls.clear(); }

protected:
    void InvokePersistent(const CallArg& eventArg) const;

private:
    std::vector<PersistentCall> m_Calls;
};

namespace detail {
template <class A>
CallArg ToCallArg(const A& a) {
    if constexpr (std::is_same_v<A, bool>) return CallArg(a);
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) return CallArg(static_cast<int32_t>(a));
    else if constexpr (std::is_floating_point_v<A>) return CallArg(static_cast<float>(a));
    else if constexpr (std::is_convertible_v<A, std::string>) return CallArg(std::string(a));
    else return CallArg();
}
}  // namespace detail

template <class... A>
class PersistentEvent : public PersistentEventBase {
public:
    using Handler = std::function<void(A...)>;
    void AddListener(Handler h) { m_Runtime.AddForever(std::move(h)); }
    [[nodiscard]] Connection Add(Handler h) { return m_Runtime.Add(std::move(h)); }
    void RemoveAllListeners() { m_Runtime.Clear(); }

    void Invoke(A... args) {
        if constexpr (sizeof...(A) == 1) {
            InvokePersistent(detail::ToCallArg(args...));
        } else {
            InvokePersistent(CallArg());
        }
        m_Runtime.Invoke(args...);
    }

private:
    Event<A...> m_Runtime;
};

}  // namespace engine
