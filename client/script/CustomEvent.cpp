/*
 * Keeps the event bus's list of subscriptions, matched by listener address and operation, and
 * copies the live ones before a dispatch so that handlers may change the list while it runs.
 */
#include "client/script/CustomEvent.h"

namespace StateMachine {

void CustomEvent::Add(const std::shared_ptr<const void>& listener, Operation operation, Handler handler) {
    // The raw address is only compared, so Remove can still match an entry whose weak pointer has
    // expired.
    m_Entries.push_back(Entry{listener, listener.get(), operation, std::make_shared<Handler>(std::move(handler))});
}

void CustomEvent::Remove(const void* listener, Operation operation) {
    // Searching from the back finds the newest match: with entries A, B, A, removing A leaves A,
    // B.
    for (size_t i = m_Entries.size(); i-- > 0;) {
        if (m_Entries[i].key == listener && m_Entries[i].operation == operation) {
            m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void CustomEvent::Invoke(const std::string& name, const AnyValue& parameter) {
    if (m_Entries.empty()) return;
    // The list as it is now; each listener kept alive while it runs.
    std::vector<std::pair<std::shared_ptr<const void>, std::shared_ptr<Handler>>> snapshot;
    snapshot.reserve(m_Entries.size());
    bool stale = false;
    for (auto& e : m_Entries) {
        auto alive = e.listener.lock();
        if (alive) snapshot.emplace_back(std::move(alive), e.handler);
        else stale = true;
    }
    // Stale entries go after the loop above, which must not have its list changed under it.
    if (stale) std::erase_if(m_Entries, [](const Entry& e) { return e.listener.expired(); });
    for (auto& [listener, handler] : snapshot) (*handler)(name, parameter);
}

}  // namespace StateMachine
