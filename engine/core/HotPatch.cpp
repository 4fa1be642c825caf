/*
 * Holds the installed patches in one table by method number, keeping ms_Active true while the
 * table has entries so that unpatched runs skip the lookup.
 */
#include "engine/core/HotPatch.h"

#include <unordered_map>

namespace engine::hotpatch {
namespace {
std::unordered_map<uint32_t, std::shared_ptr<Patch>>& Table() {
    static std::unordered_map<uint32_t, std::shared_ptr<Patch>> t;
    return t;
}
}  // namespace

void Registry::Install(uint32_t id, std::shared_ptr<Patch> patch) {
    if (!patch) return;
    Table()[id] = std::move(patch);
    ms_Active = true;
}

void Registry::Remove(uint32_t id) {
    Table().erase(id);
    ms_Active = !Table().empty();
}

void Registry::Clear() {
    Table().clear();
    ms_Active = false;
}

// The table keeps ownership, so the pointer is only borrowed; replacing or removing the entry may
// destroy the patch.
Patch* Registry::Find(uint32_t id) {
    auto& t = Table();
    auto it = t.find(id);
    return it == t.end() ? nullptr : it->second.get();
}

size_t Registry::Count() { return Table().size(); }

}  // namespace engine::hotpatch
