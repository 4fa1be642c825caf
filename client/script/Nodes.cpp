/*
 * Finds the parameters held in a node's registered fields, then binds or destroys them together
 * with the node. ParameterFields works out once per class which fields qualify, ForEachParameter
 * visits what a given node holds there, and both node bases build their Initialize and delete
 * methods on that.
 */
#include "client/script/Nodes.h"

#include <unordered_map>

#include "client/script/StateMachine.h"

namespace StateMachine {

namespace {
struct FieldCache {
    uint64_t generation = 0;
    std::vector<const engine::AssetField*> fields;
};
}  // namespace

const std::vector<const engine::AssetField*>& ParameterFields(const engine::AssetClass* nodeClass) {
    static std::unordered_map<const engine::AssetClass*, FieldCache> cache;
    static const std::vector<const engine::AssetField*> none;
    if (!nodeClass) return none;
    FieldCache& c = cache[nodeClass];
    const uint64_t gen = engine::AssetClasses::Generation();
    // A changed registry generation means the cached field pointers may be out of date, so the
    // list is rebuilt in place. A reference returned earlier then shows the new contents.
    if (c.generation != gen) {
        c.fields.clear();
        const engine::AssetClass* base = engine::AssetClasses::Of<NamedParameter>();
        for (const engine::AssetField* f : nodeClass->AllFields()) {
            if (f->kind != engine::AssetFieldKind::Object) continue;
            const engine::AssetClass* declared = f->ObjectClass();
            if (declared && declared->IsA(base)) c.fields.push_back(f);
        }
        c.generation = gen;
    }
    return c.fields;
}

void ForEachParameter(const engine::AssetObject& node, const std::function<void(NamedParameter&)>& fn) {
    // The cast below relies on ParameterFields admitting only fields declared as a NamedParameter
    // kind.
    for (const engine::AssetField* f : ParameterFields(node.assetClass()))
        if (auto p = f->get(node)) fn(static_cast<NamedParameter&>(*p));
}

namespace {
void Bind(engine::AssetObject& node, StateMachine* machine) {
    ForEachParameter(node, [machine](NamedParameter& p) { p.stateMachine = machine; });
}
void DeleteWithParameters(engine::AssetObject& node) {
    // Parameters go first, because the node's fields are the way to reach them. They are destroyed
    // whoever else holds them, so they must be private to this node.
    ForEachParameter(node, [](NamedParameter& p) { engine::AssetObject::DestroyImmediate(&p); });
    engine::AssetObject::DestroyImmediate(&node);
}
}  // namespace

void StateAction::Initialize(StateMachine* machine) {
    stateMachine = machine;
    // Binds only what the fields hold now; a parameter assigned later stays unbound until this
    // runs again.
    Bind(*this, machine);
}

void StateAction::DeleteAction() { DeleteWithParameters(*this); }

void StateCondition::Initialize(StateMachine* machine) {
    stateMachine = machine;
    Bind(*this, machine);
}

void StateCondition::DeleteConditon() { DeleteWithParameters(*this); }

}  // namespace StateMachine
