#pragma once
// A registration point: a named static slot through which one subsystem calls
// a service of another that may not exist yet. The owning subsystem fills the
// slot when it starts; a call through an empty slot logs a warning once and
// gives the failure value.
//
//   static inline engine::ServiceSlot<void(bool)> Zy1Start_SetPermission{"Zy1Start.SetPermission"};
//   Zy1Start_SetPermission.Fill([](bool granted) { Zy1Start::SetPermission(granted); });
//   Zy1Start_SetPermission(true);
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

template <class Signature>
class ServiceSlot;

template <class R, class... A>
class ServiceSlot<R(A...)> {
public:
    explicit ServiceSlot(const char* service, R failure = R{}) : m_Service(service), m_Failure(std::move(failure)) {}

    void Fill(std::function<R(A...)> fn) { m_Fn = std::move(fn); }
    // Empties the slot; the next call through it logs again.
    void Clear() {
        m_Fn = nullptr;
        m_Logged = false;
    }
    bool IsFilled() const { return static_cast<bool>(m_Fn); }
    const char* service() const { return m_Service; }

    R operator()(A... args) const {
        if (!m_Fn) {
            if (!m_Logged) {
                m_Logged = true;
                Debug::LogWarning(std::string(m_Service) + " is not available: its subsystem has not filled the slot");
            }
            return m_Failure;
        }
        return m_Fn(std::forward<A>(args)...);
    }

private:
    const char* m_Service;
    R m_Failure;
    std::function<R(A...)> m_Fn;
    mutable bool m_Logged = false;
};

template <class... A>
class ServiceSlot<void(A...)> {
public:
    explicit ServiceSlot(const char* service) : m_Service(service) {}

    void Fill(std::function<void(A...)> fn) { m_Fn = std::move(fn); }
    void Clear() {
        m_Fn = nullptr;
        m_Logged = false;
    }
    bool IsFilled() const { return static_cast<bool>(m_Fn); }
    const char* service() const { return m_Service; }

    void operator()(A... args) const {
        if (!m_Fn) {
            if (!m_Logged) {
                m_Logged = true;
                Debug::LogWarning(std::string(m_Service) + " is not available: its subsystem has not filled the slot");
            }
            return;
        }
        m_Fn(std::forward<A>(args)...);
    }

private:
    const char* m_Service;
    std::function<void(A...)> m_Fn;
    mutable bool m_Logged = false;
};

}  // namespace engine
