#pragma once
// A registration point for a service of a subsystem that is built later.
// The subsystem fills the slot when it starts; until then a call logs once and
// gives the caller's failure value. Tests may fill a slot with their own recorder.
//
//   static inline ServiceSlot<bool(int)> Grant{"Shop.Grant"};
//   Grant.Fill([](int id) { return Shop::Grant(id); });
//   bool ok = Grant.Call(false, 7);   // false, with one warning, while empty
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"

template <class Signature>
class ServiceSlot;

template <class R, class... A>
class ServiceSlot<R(A...)> {
public:
    explicit ServiceSlot(const char* name) : m_Name(name) {}

    void Fill(std::function<R(A...)> fn) {
        m_Fn = std::move(fn);
        m_Warned = false;
    }
    void Clear() { Fill(nullptr); }
    bool Filled() const { return static_cast<bool>(m_Fn); }
    const char* name() const { return m_Name; }
    // For a caller that logs the miss in its own words: true at the first miss
    // since the slot was last filled or cleared, which then counts as warned.
    bool FirstMiss() { return !m_Fn && !std::exchange(m_Warned, true); }

    // A slot with a result gives `failure` while empty; a void slot does nothing.
    template <class F>
        requires(!std::is_void_v<R>)
    R Call(F&& failure, A... args) {
        if (!m_Fn) {
            Warn();
            return static_cast<R>(std::forward<F>(failure));
        }
        return m_Fn(std::forward<A>(args)...);
    }
    void Call(A... args)
        requires std::is_void_v<R>
    {
        if (!m_Fn) {
            Warn();
            return;
        }
        m_Fn(std::forward<A>(args)...);
    }

private:
    void Warn() {
        if (m_Warned) return;
        m_Warned = true;
        engine::Debug::LogWarning(std::string(m_Name) + " is not available: its subsystem has not registered it");
    }
    const char* m_Name;
    std::function<R(A...)> m_Fn;
    bool m_Warned = false;
};
