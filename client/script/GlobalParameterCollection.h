#pragma once
// The parameters every script shares: the built-in resource
// "GlobalParameterCollection", loaded at the first lookup and kept for the run.
// While the resource is missing every lookup tries the load again (and the
// built-in resources log each failure); lookups then give none.
//
//   if (NamedParameter* p = GlobalParameterCollection::GetParameter("hero")) ...
//
// AddToParameterCollection, on a scene object, puts that object into the shared
// object parameter it names when it is created.
#include <memory>
#include <string>
#include <vector>

#include "client/script/Parameters.h"
#include "engine/core/Component.h"

namespace StateMachine {

class GlobalParameterCollection : public engine::AssetObject {
public:
    std::vector<std::shared_ptr<NamedParameter>> parameters;

    // The loaded collection, loading it when none is held; null while missing.
    static GlobalParameterCollection* GetCollection();
    static NamedParameter* GetParameter(const std::string& name);
    // The shared list; a new empty list without the resource.
    static std::vector<std::shared_ptr<NamedParameter>> GetParamters();
    // Names of the shared parameters in list order whose group equals `group`
    // (any group when null) and whose exact kind is one of `kinds` (any when empty).
    static std::vector<std::string> GetParamterNames(const std::string* group,
                                                     const std::vector<const engine::AssetClass*>& kinds);
    // Tests: forget the loaded collection (the next lookup loads again).
    static void Forget() { ms_collection.reset(); }
    // Tests and tools: use this collection instead of the built-in one.
    static void SetCollection(std::shared_ptr<GlobalParameterCollection> c) { ms_collection = std::move(c); }

    static const std::string& StaticClassName();

private:
    static std::shared_ptr<GlobalParameterCollection> ms_collection;
};

class AddToParameterCollection : public engine::Behaviour {
public:
    std::string paramterName;

protected:
    void Awake() override;
};

}  // namespace StateMachine
