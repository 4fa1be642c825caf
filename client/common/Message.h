#pragma once
// A callback that can be found again in a chain, as delegates are: two
// Messages are equal when made from the same function, from the same method
// of the same object, or when one is a copy of the other.
//
//   Message<> a(&Home::OnEnter);                 // a free or static function
//   Message<int> b(this, &Screen::OnValue);      // a method of an object
//   Message<> c([this] { Refresh(); });          // a callable: equal only to its copies
//   chain.push_back(c); ... std::erase(chain, c);
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace detail {
// One counter for every kind of Message.
inline uint64_t NextMessageKey() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}
}  // namespace detail

template <class... A>
class Message {
public:
    Message() = default;
    Message(std::nullptr_t) {}
    Message(void (*function)(A...)) {
        if (!function) return;
        m_Call = function;
        m_Kind = Kind::Function;
        StoreKey(function);
    }
    template <class T, class M>
        requires std::is_base_of_v<M, T>
    Message(T* target, void (M::*method)(A...)) {
        if (!target || !method) return;
        M* self = target;
        m_Call = [self, method](A... args) { (self->*method)(std::forward<A>(args)...); };
        m_Kind = Kind::Method;
        m_Target = self;
        StoreKey(method);
    }
    template <class F>
        requires(std::is_invocable_v<F&, A...> && !std::is_convertible_v<F, void (*)(A...)> &&
                 !std::is_same_v<std::decay_t<F>, Message>)
    explicit Message(F&& callable) : m_Call(std::forward<F>(callable)) {
        if (!m_Call) return;
        m_Kind = Kind::Callable;
        StoreKey(detail::NextMessageKey());
    }

    void operator()(A... args) const {
        if (m_Call) m_Call(std::forward<A>(args)...);
    }
    explicit operator bool() const { return m_Kind != Kind::None; }
    // The object of a method callback, or nothing.
    const void* Target() const { return m_Target; }

    friend bool operator==(const Message& a, const Message& b) {
        return a.m_Kind == b.m_Kind && a.m_Target == b.m_Target && a.m_Key == b.m_Key;
    }

private:
    enum class Kind : uint8_t { None, Function, Method, Callable };
    template <class K>
    void StoreKey(const K& key) {
        static_assert(sizeof(K) <= sizeof(m_Key), "a method pointer larger than expected");
        std::memcpy(m_Key.data(), &key, sizeof(K));
    }

    std::function<void(A...)> m_Call;
    Kind m_Kind = Kind::None;
    const void* m_Target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> m_Key{};
};

// The callbacks of the sound manager's per-frame chain.
using UpdateEventHandler = Message<>;
