/*
 * Keeps one shared collection in a static pointer and answers every lookup from it. GetCollection
 * loads it on demand, and the other lookups go through it first, so each can trigger the load and
 * each copes with a null result. AddToParameterCollection writes its scene object into a shared
 * parameter through the same path.
 */
#include "client/script/GlobalParameterCollection.h"

#include "client/assets/IResources.h"
#include "engine/core/GameObject.h"

namespace StateMachine {

std::shared_ptr<GlobalParameterCollection> GlobalParameterCollection::ms_collection;

const std::string& GlobalParameterCollection::StaticClassName() {
    static const std::string n = "GlobalParameterCollection";
    return n;
}

GlobalParameterCollection* GlobalParameterCollection::GetCollection() {
    // A held collection that has been destroyed counts as none and is loaded again.
    if (ms_collection && ms_collection->IsAlive()) return ms_collection.get();
    ms_collection = engine::AssetCast<GlobalParameterCollection>(
        IResources::Load("GlobalParameterCollection", StaticClassName()));
    return ms_collection.get();
}

NamedParameter* GlobalParameterCollection::GetParameter(const std::string& name) {
    GlobalParameterCollection* c = GetCollection();
    if (!c) return nullptr;
    // Empty entries are skipped, and the first of several parameters with the same name wins.
    for (auto& p : c->parameters)
        if (p && p->parameterName == name) return p.get();
    return nullptr;
}

std::vector<std::shared_ptr<NamedParameter>> GlobalParameterCollection::GetParamters() {
    GlobalParameterCollection* c = GetCollection();
    // The vector is a copy but its parameters are shared: setting a value reaches every script,
    // adding an entry does not.
    return c ? c->parameters : std::vector<std::shared_ptr<NamedParameter>>{};
}

std::vector<std::string> GlobalParameterCollection::GetParamterNames(
    const std::string* group, const std::vector<const engine::AssetClass*>& kinds) {
    std::vector<std::string> out;
    GlobalParameterCollection* c = GetCollection();
    if (!c) return out;
    for (auto& p : c->parameters) {
        if (!p || (group && p->group != *group)) continue;
        // With no kinds given this starts true and the loop below has nothing to test.
        bool kindOk = kinds.empty();
        for (const engine::AssetClass* k : kinds) kindOk = kindOk || p->assetClass() == k;
        if (kindOk) out.push_back(p->parameterName);
    }
    return out;
}

void AddToParameterCollection::Awake() {
    // The cast gives null both for an unknown name and for a parameter of another kind; either way
    // nothing is stored.
    if (auto* p = dynamic_cast<ObjectParameter*>(GlobalParameterCollection::GetParameter(paramterName)))
        p->SetValue(ObjectValue(gameObject()));
}

}  // namespace StateMachine
