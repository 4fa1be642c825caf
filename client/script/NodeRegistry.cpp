/*
 * Translates between the short names scripts write and the full class names in the asset registry.
 * Lookups add the family's prefix, and ScriptName takes it off again.
 */
#include "client/script/NodeRegistry.h"

namespace StateMachine::Nodes {

namespace {
// The IsA test rejects a class that carries the prefix but does not derive from the family's base.
const engine::AssetClass* FindIn(std::string_view prefix, std::string_view name, const engine::AssetClass* family) {
    if (name.empty()) return nullptr;
    std::string full(prefix);
    full += name;
    const engine::AssetClass* c = engine::AssetClasses::Find(full);
    return c && c->IsA(family) ? c : nullptr;
}
}  // namespace

const engine::AssetClass* FindAction(std::string_view name) {
    return FindIn(kActionPrefix, name, engine::AssetClasses::Of<StateAction>());
}

const engine::AssetClass* FindCondition(std::string_view name) {
    return FindIn(kConditionPrefix, name, engine::AssetClasses::Of<StateCondition>());
}

std::string_view ScriptName(const engine::AssetObject& node) {
    std::string_view n = node.ClassName();
    // "StateMachine.Action.Math.Sum" gives "Math.Sum"; a name with neither prefix comes back
    // whole.
    for (std::string_view prefix : {kActionPrefix, kConditionPrefix})
        if (n.substr(0, prefix.size()) == prefix) return n.substr(prefix.size());
    return n;
}

}  // namespace StateMachine::Nodes
