/*
 * Stores (kind, id) pairs in a component on the object and finds them by a linear scan. The
 * component is added when the first id is stored, and it stays when its last pair is removed.
 */
#include "engine/ui/StandsFor.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Tabs and line breaks would split the audit's lines.
std::string Clean(std::string_view s) {
    std::string out(s);
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}
}  // namespace

void StandsFor::Set(GameObject* go, std::string_view kind, std::string_view id) {
    if (!go || kind.empty()) return;
    auto* self = go->GetComponent<StandsFor>();
    if (!self) {
        // Removing a kind from an object that holds none must not leave an empty component behind.
        if (id.empty()) return;
        self = go->AddComponent<StandsFor>();
    }
    auto& ids = self->m_Ids;
    auto it = std::find_if(ids.begin(), ids.end(), [&](const auto& p) { return p.first == kind; });
    if (id.empty()) {
        if (it != ids.end()) ids.erase(it);
    } else if (it != ids.end()) {
        // Overwriting in place keeps the kind's position in ids().
        it->second = Clean(id);
    } else {
        ids.emplace_back(Clean(kind), Clean(id));
    }
}

std::string StandsFor::Of(const GameObject* go, std::string_view kind) {
    const auto* self = go ? go->GetComponent<StandsFor>() : nullptr;
    if (!self) return {};
    for (const auto& [k, id] : self->m_Ids)
        if (k == kind) return id;
    return {};
}

}  // namespace engine
