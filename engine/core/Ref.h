#pragma once
// A handle to an engine object that reads as null once the object is destroyed.
//
//   engine::Ref<Screen> screen = ui;
//   ...frames later...
//   if (screen) screen->Refresh();   // false once the screen was destroyed
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_Ptr(p) {
        if (p) m_Life = static_cast<const Object*>(p)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_Ptr(o.m_Ptr), m_Life(o.m_Life) {}

    T* get() const { return (m_Life && m_Life->alive) ? m_Ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() {
        m_Ptr = nullptr;
        m_Life.reset();
    }
    // The handle once pointed at an object (possibly destroyed since).
    bool WasSet() const { return m_Life != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T* m_Ptr = nullptr;
    std::shared_ptr<detail::Life> m_Life;
};

}  // namespace engine
