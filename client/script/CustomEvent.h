#pragma once
// The custom-event bus of a runner: screens raise named events with a value,
// listening conditions latch them.
//
//   bus.Add(self, &OnCustomEvent::OnReceive);        // self: the node's shared_ptr
//   bus.Invoke("DialogSystemCheckNext", AnyValue());  // every listener, in order
//   bus.Remove(this, &OnCustomEvent::OnReceive);      // the most recent equal entry
//
// Listeners are called in the order they subscribed; one subscribed twice is
// called twice. A dispatch walks the list as it was when the event was raised:
// what listeners add or remove during it counts from the next event. Entries hold
// their listener weakly: a listener that has been destroyed without removing
// itself (a running copy dropped by its runner) is never called, and its entries
// are dropped at the next dispatch. Until then they still count in Count().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/script/AnyValue.h"

namespace StateMachine {

class CustomEvent {
public:
    using Handler = std::function<void(const std::string& name, const AnyValue& parameter)>;

    // Tells two handlers of one listener apart.
    struct Operation {
        const std::type_info* type = nullptr;
        size_t index = 0;
        friend bool operator==(const Operation&, const Operation&) = default;
    };

    // Subscribes `handler` for `listener` under `operation`.
    void Add(const std::shared_ptr<const void>& listener, Operation operation, Handler handler);
    template <class T, class M>
    void Add(const std::shared_ptr<T>& listener, void (M::*method)(const std::string&, const AnyValue&)) {
        T* self = listener.get();
        Add(std::static_pointer_cast<const void>(listener), OperationKey(method),
            [self, method](const std::string& n, const AnyValue& p) { (self->*method)(n, p); });
    }
    // Removes the most recent entry of `listener` with `operation`; nothing when none.
    void Remove(const void* listener, Operation operation);
    template <class T, class M>
    void Remove(const T* listener, void (M::*method)(const std::string&, const AnyValue&)) {
        Remove(static_cast<const void*>(listener), OperationKey(method));
    }
    // Calls every live listener of the list as it is now.
    void Invoke(const std::string& name, const AnyValue& parameter);

    // Entries, stale ones included.
    size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    void Clear() { m_Entries.clear(); }

    // The operation of a member function: the same for the same function.
    template <class M>
    static Operation OperationKey(M method) {
        static std::vector<M> known;  // main thread only, as the bus
        for (size_t i = 0; i < known.size(); ++i)
            if (known[i] == method) return {&typeid(M), i};
        known.push_back(method);
        return {&typeid(M), known.size() - 1};
    }

private:
    struct Entry {
        std::weak_ptr<const void> listener;
        const void* key;
        Operation operation;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> m_Entries;
};

}  // namespace StateMachine
