/*
 * Turns a JSON object tree into a reusable node tree, then builds game objects from it on request.
 * Parser fills Template::Data once: it checks component types and field names against TypeRegistry
 * and resolves asset references, but keeps field values as JSON, because object references can be
 * read only against a tree that exists. Builder creates the objects under an inactive root, and
 * InstantiateNode then pairs components with their specs and sets the fields in a second pass.
 * Naming, parenting and activation come last, in that order. Instantiation reads Data without
 * changing it.
 */
#include "engine/template/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/template/TypeRegistry.h"
#include "engine/text/Format.h"

namespace engine {

using nlohmann::json;

namespace {
// One component as parsed. The type and FieldInfo pointers are borrowed from TypeRegistry; the
// values stay as JSON until SetField converts them for a particular instance.
struct ComponentSpec {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<std::pair<const FieldInfo*, json>> fields;
};
struct Node {
    std::string name;
    bool active = true;
    std::string tag;
    int layer = 0;
    // Build applies a transform value when its flag is set; otherwise the new object's own value
    // stands.
    bool hasPosition = false, hasRotation = false, hasScale = false;
    Vector3 position, rotation, scale{1, 1, 1};
    std::vector<ComponentSpec> components;
    std::vector<Node> children;
};
}  // namespace

struct Template::Data {
    Node root;
    std::vector<std::pair<std::string, AssetPtr>> refs;

    // Looks up the full reference text, such as "kind:name". Null means an unresolved reference or
    // one that was never collected.
    AssetPtr FindRef(std::string_view key) const {
        for (auto& [k, a] : refs)
            if (k == key) return a;
        return nullptr;
    }
};

namespace {

// Reads up to n floats into out, which must have room for n consecutive floats. An array needs
// between `required` and n numbers, and components it doesn't reach keep the caller's value: [5,
// 6] with n = 3 and required = 2 leaves out[2] alone. An object has no minimum; absent or
// non-numeric keys also keep the caller's value. A failed array may already have written its first
// elements, so the output counts only when the result is true.
bool ReadVector(const json& j, float* out, int n, int required) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) < required || static_cast<int>(j.size()) > n) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        static const char* keys[] = {"x", "y", "z", "w"};
        for (int i = 0; i < n; ++i)
            if (auto it = j.find(keys[i]); it != j.end() && it->is_number()) out[i] = it->get<float>();
        return true;
    }
    return false;
}

// Fills `data` in place during one parse. When a method returns false, `error` says why and the
// whole template is given up.
struct Parser {
    std::string tplName;
    const AssetResolver* resolver;
    Template::Data* data;
    std::string error;

    void CollectRef(const std::string& text) {
        // Each distinct text is resolved and, if missing, warned about once; failures are stored
        // as null, so they aren't tried again.
        if (std::any_of(data->refs.begin(), data->refs.end(), [&](auto& p) { return p.first == text; })) return;
        // The first colon separates kind from name, so "a:b:c" asks the resolver for kind "a" and
        // name "b:c". Text without a colon never reaches the resolver and ends up null.
        auto colon = text.find(':');
        AssetPtr a;
        if (colon != std::string::npos && resolver && *resolver)
            a = (*resolver)(std::string_view(text).substr(0, colon), std::string_view(text).substr(colon + 1));
        if (!a) Debug::LogWarning(Format("Template {0}: asset reference {1} not found", tplName, text));
        data->refs.emplace_back(text, std::move(a));
    }

    // Resolves assets at parse time so that Convert needs just a lookup in Data. Arrays are walked
    // too, because a list field holds one reference per element.
    void CollectRefs(const FieldInfo& f, const json& v) {
        if (f.kind != FieldKind::AssetRef) return;
        if (v.is_string()) CollectRef(v.get<std::string>());
        else if (v.is_array())
            for (auto& e : v)
                if (e.is_string()) CollectRef(e.get<std::string>());
    }

    // With `rect` set, j is itself the map of field names to values, and type and enabled are not
    // read from it. Otherwise j is a component entry with its fields nested under "fields".
    bool ParseComponent(const json& j, Node& node, bool rect) {
        ComponentSpec entry;
        std::string typeName = rect ? "RectTransform" : j.value("type", std::string());
        entry.type = TypeRegistry::Find(typeName);
        if (!entry.type) {
            error = Format("unknown component type {0} on {1}", typeName.empty() ? "(none)" : typeName, node.name);
            return false;
        }
        const json* fields = rect ? &j : nullptr;
        if (!rect) {
            entry.enabled = j.value("enabled", true);
            if (auto it = j.find("fields"); it != j.end()) fields = &*it;
        }
        if (fields && fields->is_object()) {
            for (auto it = fields->begin(); it != fields->end(); ++it) {
                const FieldInfo* f = entry.type->FindField(it.key());
                // An unknown field costs a warning and that value, whereas an unknown type above
                // fails the template.
                if (!f) {
                    Debug::LogWarning(Format("Template {0}: {1} has no field {2}", tplName, typeName, it.key()));
                    continue;
                }
                CollectRefs(*f, it.value());
                entry.fields.emplace_back(f, it.value());
            }
        }
        node.components.push_back(std::move(entry));
        return true;
    }

    // Reads one object, then its children depth first. Defaults that depend on the position in the
    // tree, such as the name, must be in `node` before the call.
    bool ParseNode(const json& j, Node& node, int depth) {
        if (!j.is_object()) {
            error = "an object entry is not a JSON object";
            return false;
        }
        // Bounds the recursion. The root has depth 0, so 65 nested levels are accepted and the
        // next one is refused.
        if (depth > 64) {
            error = "object tree too deep";
            return false;
        }
        node.name = j.value("name", node.name);
        node.active = j.value("active", true);
        node.tag = j.value("tag", std::string());
        node.layer = j.value("layer", 0);
        float v[3];
        // A rejected array may leave numbers in node.position, but hasPosition stays false and
        // Build then ignores them. Two numbers are enough here; rotation needs all three.
        if (auto it = j.find("position"); it != j.end() && ReadVector(*it, &node.position.x, 3, 2))
            node.hasPosition = true;
        if (auto it = j.find("rotation"); it != j.end() && ReadVector(*it, &node.rotation.x, 3, 3))
            node.hasRotation = true;
        // Seeding with 1 keeps a two-number scale from flattening the z axis: [2, 3] becomes (2,
        // 3, 1).
        v[0] = v[1] = v[2] = 1;
        if (auto it = j.find("scale"); it != j.end() && ReadVector(*it, v, 3, 2)) {
            node.hasScale = true;
            node.scale = Vector3(v[0], v[1], v[2]);
        }
        // The rect is parsed before the other components so that it comes first in
        // node.components; creation and the later matching both follow that order.
        if (auto it = j.find("rect"); it != j.end() && it->is_object())
            if (!ParseComponent(*it, node, true)) return false;
        if (auto it = j.find("components"); it != j.end() && it->is_array())
            for (auto& c : *it)
                if (!c.is_object() || !ParseComponent(c, node, false)) {
                    // ParseComponent sets its own message, so an empty one means that the entry
                    // was not an object.
                    if (error.empty()) error = "a component entry is not a JSON object";
                    return false;
                }
        if (auto it = j.find("children"); it != j.end() && it->is_array())
            for (auto& c : *it) {
                // The child is parsed in its final place. The recursion adds to the child's own
                // vector, not this one, so the reference from back() stays valid throughout.
                node.children.emplace_back();
                node.children.back().name = "GameObject";
                if (!ParseNode(c, node.children.back(), depth + 1)) return false;
            }
        return true;
    }
};

// Instantiation: object references resolve against the new root.
struct Builder {
    const Template::Data& data;
    // Null while Build runs. It must be set before SetField, since Resolve searches from here.
    GameObject* root = nullptr;
    std::string_view tplName;
    std::string_view partPath;  // the copied subtree's path when copying a part

    // Turns a reference path into an object of this instance, or null. For a whole template an
    // empty path or "." is the root itself.
    GameObject* Resolve(const json& v) const {
        if (!v.is_string()) return nullptr;
        std::string_view path = v.get_ref<const std::string&>();
        if (!partPath.empty()) {
            // References are written from the template's root; only those inside the part resolve.
            if (path == partPath) return root;
            // With partPath "window/items", the path "window/items/item00" passes and is cut to
            // "item00", while "window/items20" fails because its next character isn't a slash.
            // References outside the part become null without a warning, as they are expected when
            // copying a part.
            if (path.size() <= partPath.size() + 1 || path.substr(0, partPath.size()) != partPath ||
                path[partPath.size()] != '/')
                return nullptr;
            path.remove_prefix(partPath.size() + 1);
        } else if (path.empty() || path == ".") {
            return root;
        }
        GameObject* go = root->FindChild(path);
        if (!go) Debug::LogWarning(Format("Template {0}: no object at {1}", tplName, path));
        return go;
    }

    // Converts one value, or one element of a list, to the field's kind. False means that the JSON
    // doesn't fit, and SetField then leaves the field untouched.
    bool Convert(FieldKind kind, const json& v, FieldValue& out) const {
        switch (kind) {
            case FieldKind::Bool:
                if (v.is_boolean()) out.value = v.get<bool>();
                else if (v.is_number()) out.value = v.get<double>() != 0;
                else return false;
                return true;
            case FieldKind::Int:
                if (v.is_number_integer()) out.value = v.get<int64_t>();
                else if (v.is_number()) {
                    // A number beyond 64 bits is no integer (converting it is undefined).
                    const double d = v.get<double>();
                    // The upper bound is exclusive because 2^63 itself doesn't fit in int64_t,
                    // while -2^63 does.
                    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
                    // The fraction is cut off toward zero: 2.9 gives 2 and -2.9 gives -2.
                    out.value = static_cast<int64_t>(d);
                }
                else if (v.is_boolean()) out.value = static_cast<int64_t>(v.get<bool>());
                else return false;
                return true;
            case FieldKind::Float:
                if (!v.is_number()) return false;
                out.value = v.get<double>();
                return true;
            case FieldKind::String:
                if (v.is_string()) out.value = v.get<std::string>();
                else if (v.is_null()) out.value = std::string();
                else return false;
                return true;
            case FieldKind::Vector2: {
                Vector2 x;
                if (!ReadVector(v, &x.x, 2, 2)) return false;
                out.value = x;
                return true;
            }
            // Two numbers are accepted, and z then keeps the value a new Vector3 has.
            case FieldKind::Vector3: {
                Vector3 x;
                if (!ReadVector(v, &x.x, 3, 2)) return false;
                out.value = x;
                return true;
            }
            case FieldKind::Vector4: {
                Vector4 x;
                if (!ReadVector(v, &x.x, 4, 4)) return false;
                out.value = x;
                return true;
            }
            case FieldKind::Rect: {
                float r[4] = {0, 0, 0, 0};
                if (!ReadVector(v, r, 4, 4)) return false;
                out.value = Rect(r[0], r[1], r[2], r[3]);
                return true;
            }
            case FieldKind::Color: {
                Color c;
                if (v.is_string()) {
                    const std::string& s = v.get_ref<const std::string&>();
                    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
                    unsigned long n = std::strtoul(s.c_str() + 1, nullptr, 16);
                    // Six digits carry no alpha, so full alpha is added at the low end: "#336699"
                    // becomes 0x336699ff, which the shifts below split into 0x33, 0x66, 0x99 and
                    // 0xff.
                    if (s.size() == 7) n = (n << 8) | 0xff;
                    c = Color32(static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                                static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n));
                } else {
                    // Three numbers are enough; alpha then stays 1.
                    float x[4] = {0, 0, 0, 1};
                    if (!ReadVector(v, x, 4, 3)) return false;
                    c = Color(x[0], x[1], x[2], x[3]);
                }
                out.value = c;
                return true;
            }
            // A path that finds no object still counts as converted, so the field is set to null
            // instead of keeping its default. Values other than null or a string are refused.
            case FieldKind::ObjectRef:
                out.value = v.is_null() ? nullptr : Resolve(v);
                return v.is_null() || v.is_string();
            case FieldKind::AssetRef:
                if (v.is_null()) {
                    out.value = AssetPtr();
                    return true;
                }
                if (!v.is_string()) return false;
                // The parse stored this text in refs, possibly with a null asset; an unresolved
                // reference therefore sets the field to null.
                out.value = data.FindRef(v.get_ref<const std::string&>());
                return true;
            case FieldKind::Listener: {
                if (!v.is_array()) return false;
                std::vector<ListenerSpec> specs;
                for (auto& e : v) {
                    if (!e.is_object()) continue;
                    ListenerSpec s;
                    // A listener without a target means the root when the whole template is built.
                    // For a part, the empty path lies outside it and gives null, which
                    // BindListeners refuses.
                    s.target = Resolve(e.value("target", json("")));
                    s.type = e.value("type", std::string());
                    s.method = e.value("method", std::string());
                    s.dynamic = e.value("dynamic", false);
                    if (auto a = e.find("arg"); a != e.end()) {
                        // The JSON type picks the argument's type: 3 is stored as int32_t and 3.5
                        // as float. Integers are tested first because is_number is true for them
                        // as well. Without a usable "arg", the argument stays unset.
                        if (a->is_boolean()) s.argument = a->get<bool>();
                        else if (a->is_number_integer()) s.argument = a->get<int32_t>();
                        else if (a->is_number()) s.argument = a->get<float>();
                        else if (a->is_string()) s.argument = a->get<std::string>();
                    }
                    specs.push_back(std::move(s));
                }
                out.value = std::move(specs);
                return true;
            }
        }
        return false;
    }

    void SetField(Component& c, const FieldInfo& f, const json& v) const {
        FieldValue fv;
        bool ok = true;
        // A list is all or nothing: one element that fails to convert drops the whole list, and
        // the component keeps the value it had.
        if (f.list) {
            if (!v.is_array()) ok = false;
            else {
                FieldList list;
                for (auto& e : v) {
                    FieldValue ev;
                    if (!Convert(f.kind, e, ev)) {
                        ok = false;
                        break;
                    }
                    list.push_back(std::move(ev));
                }
                fv.value = std::move(list);
            }
        } else {
            ok = Convert(f.kind, v, fv);
        }
        if (!ok) {
            Debug::LogWarning(Format("Template {0}: bad value for field {1}", tplName, f.name));
            return;
        }
        f.set(c, fv);
    }

    // Creates the objects and components of one subtree, parents before children, and records each
    // node with its object in `made`. Fields are left for later because a reference may name an
    // object that comes further on in the tree.
    GameObject* Build(const Node& n, GameObject* parent, std::vector<std::pair<const Node*, GameObject*>>& made) {
        GameObject* go = GameObject::Create(n.name, parent);
        // A null parent marks the root of the build. Children can take their own active flag at
        // once, since the inactive root keeps them from being active in the scene.
        if (!parent) go->SetActive(false);  // the root stays inactive until fields are set
        else go->SetActive(n.active);
        if (!n.tag.empty()) go->SetTag(n.tag);
        go->SetLayer(n.layer);
        made.emplace_back(&n, go);
        for (auto& entry : n.components) entry.type->Create(go);
        // Fetched after the components are created, because a rect transform among them replaces
        // the object's first transform.
        Transform* t = go->transform();
        if (n.hasPosition) t->SetLocalPosition(n.position);
        if (n.hasRotation) t->SetLocalEulerAngles(n.rotation);
        if (n.hasScale) t->SetLocalScale(n.scale);
        for (auto& c : n.children) Build(c, go, made);
        return go;
    }
};

}  // namespace

const std::string& Template::StaticClassName() {
    static const std::string n = "GameObject";
    return n;
}

Template::Template(std::string name) : Asset(std::move(name)), m_Data(std::make_unique<Data>()) {}
Template::~Template() = default;

const std::string& Template::rootName() const { return m_Data->root.name; }
const std::vector<std::pair<std::string, AssetPtr>>& Template::assetReferences() const { return m_Data->refs; }

// Gives null on failure and writes `error`, which may be null, only then. A template that fails
// halfway is dropped here, so callers never see a partly filled one.
std::shared_ptr<Template> Template::Parse(std::string name, std::string_view text, const AssetResolver* resolver,
                                          std::string* error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is handled below.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return nullptr;
    }
    auto tpl = std::make_shared<Template>(name);
    Parser p{name, resolver, tpl->m_Data.get(), {}};
    // The fallback for a root without "name"; ParseNode uses the name already in the node as its
    // default.
    tpl->m_Data->root.name = name;
    bool parsed = false;
    try {
        parsed = p.ParseNode(j, tpl->m_Data->root, 0);
    } catch (const json::exception& e) {
        // A field of the wrong JSON type ("name": [] and the like) is a refused template.
        p.error = std::string("a field has the wrong type: ") + e.what();
    }
    if (!parsed) {
        if (error) *error = p.error;
        return nullptr;
    }
    return tpl;
}

GameObject* Template::Instantiate(GameObject* parent, std::string_view name) const {
    return InstantiateNode(&m_Data->root, {}, parent, name);
}

// Walks the parsed nodes, not live objects, one path segment at a time. The root's own name isn't
// part of the path, an empty path selects the root, and the first of several children with the
// same name wins.
GameObject* Template::InstantiatePart(std::string_view path, GameObject* parent, std::string_view name) const {
    const Node* node = &m_Data->root;
    std::string_view rest = path;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        const Node* next = nullptr;
        for (const Node& c : node->children)
            if (c.name == part) {
                next = &c;
                break;
            }
        if (!next) return nullptr;
        node = next;
        // For "items/item00" the first round looks for "items" and leaves "item00"; without a
        // further slash, the empty rest ends the loop.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return InstantiateNode(node, path, parent, name);
}

GameObject* Template::InstantiateNode(const void* nodePtr, std::string_view partPath, GameObject* parent,
                                      std::string_view name) const {
    // Node is local to this source file, so the header passes it as a void pointer; it must point
    // to a Node of this template's Data.
    const Node& top = *static_cast<const Node*>(nodePtr);
    Builder b{*m_Data, nullptr, this->name(), partPath};
    std::vector<std::pair<const Node*, GameObject*>> made;
    // From here the whole tree exists, so the loop below can resolve references between its
    // objects.
    b.root = b.Build(top, nullptr, made);
    // Components of each object were added in template order; match them up by index.
    for (auto& [node, go] : made) {
        const auto& comps = go->components();
        size_t ci = 0;
        for (auto& entry : node->components) {
            // components()[0] is the transform unless a rect transform replaced it.
            Component* c = nullptr;
            // ci is not reset between specs, so two specs of one type get two different
            // components: if the first stops at index 1, the search for the second starts at 2.
            // Components without a spec, such as a plain transform, are passed over.
            for (; ci < comps.size(); ++ci)
                if (entry.type->Is(comps[ci].get())) {
                    c = comps[ci].get();
                    ++ci;
                    break;
                }
            if (!c) continue;
            for (auto& [f, v] : entry.fields) b.SetField(*c, *f, v);
            // Done while the tree is still inactive, so a disabled behaviour is never active in
            // the scene as enabled first.
            if (!entry.enabled)
                if (auto* beh = dynamic_cast<Behaviour*>(c)) beh->SetEnabled(false);
        }
    }
    if (!name.empty()) b.root->SetName(std::string(name));
    // Passing false keeps the local position, rotation and scale that Build set, now read relative
    // to the new parent.
    if (parent) b.root->SetParent(parent, false);
    // Build forced the root inactive, so its real flag is restored here. This must stay last:
    // activation runs component code that may read the name, parent and fields.
    b.root->SetActive(top.active);
    return b.root;
}

}  // namespace engine
