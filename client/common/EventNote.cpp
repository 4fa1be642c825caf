/*
 * Keeps the callbacks that take no argument in chains by key: adding creates a chain when the key
 * has none, removing its last callback drops it, and invoking runs a copy of it.
 */
#include "client/common/EventNote.h"

#include "engine/text/Format.h"

void EventNote::Add(std::string_view key, const Message<>& callback) {
    auto it = msgs.noArgument.find(key);
    if (it == msgs.noArgument.end()) it = msgs.noArgument.emplace(std::string(key), std::vector<Message<>>()).first;
    it->second.push_back(callback);
}

void EventNote::Remove(std::string_view key, const Message<>& callback) {
    auto it = msgs.noArgument.find(key);
    if (it == msgs.noArgument.end()) return;
    EraseLast(it->second, callback);
    // An empty chain left here would make Invoke return true with nothing to run.
    if (it->second.empty()) msgs.noArgument.erase(it);
}

bool EventNote::Invoke(std::string_view key) {
    auto it = msgs.noArgument.find(key);
    if (it == msgs.noArgument.end()) return false;
    const std::vector<Message<>> callbacks = it->second;  // callbacks may change the chain
    for (const auto& c : callbacks) c();
    return true;
}

void EventNote::ReportWrongType(std::string_view key) {
    engine::Debug::LogError(engine::Format("EventNote: the callbacks of {0} take another argument type", key));
}
