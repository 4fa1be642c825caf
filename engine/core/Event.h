#pragma once
// Multicast events with scoped connections.
//
//   engine::Event<int> changed;
//   engine::Connection c = changed.Add([](int v) { ... });   // disconnects when c dies
//   changed.Invoke(3);
//
// Invoke walks the listeners present when it starts: a listener added during an
// invoke runs from the next invoke on; one removed during an invoke does not run
// if it has not run yet. Invoke allocates nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
class SignalBase {
public:
    virtual ~SignalBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Owns one subscription; disconnects when destroyed or on Disconnect().
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalBase> signal, uint64_t id) : m_Signal(std::move(signal)), m_Id(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : m_Signal(std::move(o.m_Signal)), m_Id(std::exchange(o.m_Id, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            m_Signal = std::move(o.m_Signal);
            m_Id = std::exchange(o.m_Id, 0);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (m_Id != 0) {
            if (auto s = m_Signal.lock()) s->Remove(m_Id);
            m_Id = 0;
        }
        m_Signal.reset();
    }
    // Leaves the subscription in place for the event's whole life.
    void Release() {
        m_Id = 0;
        m_Signal.reset();
    }
    bool Connected() const { return m_Id != 0 && !m_Signal.expired(); }

private:
    std::weak_ptr<detail::SignalBase> m_Signal;
    uint64_t m_Id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_State(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Destroyed by one of its own listeners: the listeners live until the invoke ends.
    ~Event() {
        if (m_State->depth > 0) m_State->self = std::move(m_State);
    }

    [[nodiscard]] Connection Add(Handler handler) {
        uint64_t id = ++m_State->nextId;
        m_State->slots.push_back(Slot{id, std::move(handler)});
        return Connection(m_State, id);
    }
    // For listeners that live as long as the event itself.
    void AddForever(Handler handler) { Add(std::move(handler)).Release(); }

    void Invoke(Args... args) const {
        State& s = *m_State;
        if (s.slots.empty()) return;
        // A listener may destroy the event (its owner): then the state keeps
        // itself until here, which costs nothing when it does not happen.
        ++s.depth;
        const size_t n = s.slots.size();  // slots are only taken out at depth 0
        for (size_t i = 0; i < n; ++i) {
            Slot& slot = s.slots[i];
            if (slot.id != 0) slot.fn(args...);
        }
        if (--s.depth == 0) {
            if (s.dirty) s.Sweep();
            if (s.self) {
                const std::shared_ptr<State> last = std::move(s.self);  // the last use of `s`
            }
        }
    }

    void Clear() {
        for (auto& slot : m_State->slots) slot.id = 0;
        m_State->dirty = true;
        if (m_State->depth == 0) m_State->Sweep();
    }
    size_t Count() const {
        size_t c = 0;
        for (auto& slot : m_State->slots) c += slot.id != 0;
        return c;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Slot {
        uint64_t id;
        Handler fn;
    };
    struct State : detail::SignalBase {
        std::deque<Slot> slots;  // deque: adding during an invoke keeps running slots in place
        std::shared_ptr<State> self;  // while an event destroyed mid-invoke finishes it
        uint64_t nextId = 0;
        int depth = 0;
        bool dirty = false;
        void Remove(uint64_t id) override {
            for (auto& slot : slots) {
                if (slot.id == id) {
                    slot.id = 0;
                    dirty = true;
                    break;
                }
            }
            if (depth == 0) Sweep();
        }
        void Sweep() {
            std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
            dirty = false;
        }
    };
    std::shared_ptr<State> m_State;
};

}  // namespace engine
