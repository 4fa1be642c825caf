#include "engine/template/Clone.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"

namespace engine {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

void CopyLocalValues(const Transform& from, Transform& to) {
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
}

class Copier {
public:
    explicit Copier(std::string_view originalName) : m_OriginalName(originalName) {}

    // Makes the tree and its components (inactive root, nothing awake) and maps
    // every original object to its copy.
    GameObject* Build(const GameObject* src, GameObject* parent) {
        GameObject* go = GameObject::Create(src->name(), parent);
        go->SetActive(parent ? src->activeSelf() : false);  // the root waits until the fields are set
        go->SetTag(src->tag());
        go->SetLayer(src->layer());
        m_Map.Add(src, go);

        const Transform* st = src->transform();
        const TypeInfo* transformType = nullptr;
        if (typeid(*st) != typeid(Transform)) {
            transformType = TypeRegistry::TypeOf(st);
            if (transformType) transformType->Create(go);  // replaces the plain transform
            else Warn(*st);
        }
        Transform* dt = go->transform();
        m_Map.Add(st, dt);
        CopyLocalValues(*st, *dt);
        m_Transforms.push_back({st, dt, transformType});
        if (transformType) m_Components.push_back({st, dt, transformType});

        const auto& comps = src->components();
        for (size_t i = 1; i < comps.size(); ++i) {
            const Component* c = comps[i].get();
            const TypeInfo* type = TypeRegistry::TypeOf(c);
            if (!type) {
                Warn(*c);
                m_Map.Add(c, nullptr);
                continue;
            }
            Component* d = type->Create(go);
            m_Map.Add(c, d);
            m_Components.push_back({c, d, type});
        }
        for (size_t i = 0; i < src->childCount(); ++i) Build(src->GetChild(i), go);
        return go;
    }

    // Every registered field, pre-order, once every copy exists to be pointed at.
    void CopyFields() {
        for (const Pair& p : m_Components) {
            CopyFieldsOf(p);
            if (auto* from = dynamic_cast<const Behaviour*>(p.from))
                if (auto* to = dynamic_cast<Behaviour*>(p.to); to && !from->enabled()) to->SetEnabled(false);
        }
        // Setters may move objects of the copy (a tween sampling its value, a
        // slider placing its handle); the copy ends where the original stands.
        for (const Pair& t : m_Transforms) {
            CopyLocalValues(static_cast<const Transform&>(*t.from), static_cast<Transform&>(*t.to));
            if (t.type) CopyFieldsOf(t);
        }
    }

private:
    struct Pair {
        const Component* from;
        Component* to;
        const TypeInfo* type;
    };

    void CopyFieldsOf(const Pair& p) {
        for (const FieldInfo* f : FieldsOf(p.type))
            if (f->copy) f->copy(*p.from, *p.to, m_Map);
    }

    const std::vector<const FieldInfo*>& FieldsOf(const TypeInfo* type) {
        for (auto& [t, fields] : m_Fields)
            if (t == type) return fields;
        m_Fields.emplace_back(type, type->AllFields());
        return m_Fields.back().second;
    }

    void Warn(const Component& c) {
        const std::type_index type(typeid(c));
        for (auto& t : m_Warned)
            if (t == type) return;
        m_Warned.push_back(type);
        Debug::LogWarning(Format("Instantiate {0}: {1} is not a registered type; the copy is made without it",
                                 m_OriginalName, TypeName(typeid(c))));
    }

    std::string_view m_OriginalName;
    CloneMap m_Map;
    std::vector<Pair> m_Components;  // pre-order: an object's transform, its components, then its children
    std::vector<Pair> m_Transforms;  // every object's transform, pre-order (type null for a plain one)
    std::vector<std::pair<const TypeInfo*, std::vector<const FieldInfo*>>> m_Fields;
    std::vector<std::type_index> m_Warned;
};

}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent, std::string_view name,
                        bool worldPositionStays) {
    if (!IsValid(original)) {
        Debug::LogError("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    if (parent && !IsValid(parent)) {
        Debug::LogError(Format("Instantiate {0}: the parent is destroyed", original->name()));
        return nullptr;
    }
    Copier copier(original->name());
    GameObject* root = copier.Build(original, nullptr);
    copier.CopyFields();

    root->SetName(name.empty() ? original->name() + "(Clone)" : std::string(name));
    if (worldPositionStays) {
        // At the scene root local is world: start from the original's world pose,
        // which the move under the parent keeps.
        const Transform* from = original->transform();
        Transform* to = root->transform();
        to->SetLocalPosition(from->position());
        to->SetLocalRotation(from->rotation());
        to->SetLocalScale(from->lossyScale());
    }
    if (parent) root->SetParent(parent, worldPositionStays);
    root->SetActive(original->activeSelf());
    return root;
}

}  // namespace engine
