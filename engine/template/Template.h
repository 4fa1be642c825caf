#pragma once
// Templates: a JSON tree of objects that instantiates into game objects.
//
//   {"name": "window_check", "active": true,
//    "rect": {"m_SizeDelta": [600, 400]},                  // fields of "RectTransform"
//    "components": [{"type": "WindowCheck", "fields": {"m_Title": "Title"}}],
//    "children": [{"name": "Title", "components": [{"type": "Text", "fields": {"m_Text": "..."}}]}]}
//
//   auto tpl = engine::Template::Parse("window_check", json, resolver, &error);
//   GameObject* go = tpl->Instantiate(parent, "window_check");
//
// Per object: "name", "active" (true), "tag", "layer", "position"/"rotation"
// (Euler degrees)/"scale" of its transform, "rect" (the fields of the registered
// type "RectTransform", added first), "components" (registered type names, in
// order, with "enabled" and "fields"; see TypeRegistry.h for field values) and
// "children". Parsing refuses a template that names an unknown component type
// (the error says which); unknown field names are logged once and skipped.
//
// Instantiate builds the whole tree inactive, sets every field (object references
// resolved against the new root), names the root, parents it, and only then
// activates it, so Awake and OnEnable run pre-order, components in order, with
// their fields set, before Instantiate returns.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetFactory.h"

namespace engine {

class GameObject;

class Template : public Asset {
public:
    static const std::string& StaticClassName();  // "GameObject"
    const std::string& ClassName() const override { return StaticClassName(); }

    // Null with `error` set when the text is not a template or names an unknown type.
    // `resolver` (may be null) turns "kind:name" references into assets, once, here.
    static std::shared_ptr<Template> Parse(std::string name, std::string_view json, const AssetResolver* resolver,
                                           std::string* error);

    // A new copy of the tree under `parent` (the scene root when null), its root
    // named `name` (the template's root name when empty).
    GameObject* Instantiate(GameObject* parent = nullptr, std::string_view name = {}) const;
    // A new copy of one object of the tree and its children, found by its path from
    // the root ("window/items/item00", as Transform::Find reads it), under `parent`,
    // active as the template has it: how code copies a hidden element template.
    // Object references inside that subtree resolve against the copy; the others
    // stay empty. Null when no object has that path.
    GameObject* InstantiatePart(std::string_view path, GameObject* parent = nullptr, std::string_view name = {}) const;

    const std::string& rootName() const;
    // The asset references found while parsing, "kind:name" (null when unresolved).
    const std::vector<std::pair<std::string, AssetPtr>>& assetReferences() const;

    struct Data;
    explicit Template(std::string name);
    ~Template() override;

private:
    GameObject* InstantiateNode(const void* node, std::string_view partPath, GameObject* parent,
                                std::string_view name) const;
    std::unique_ptr<Data> m_Data;
};

}  // namespace engine
