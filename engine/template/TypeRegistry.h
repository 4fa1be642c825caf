#pragma once
// Types that data reaches by name: templates add components by their type name
// and set their fields; persistent listeners call methods by name. Each type
// describes itself in one place, from an explicit registration function called
// at start-up (not from static initialisers: a static library drops unreferenced
// objects, and with them their registrars).
//
//   void RegisterWidgets() {
//       engine::TypeRegistry::Register<Image>("Image")
//           .Field("m_Color", &Image::m_Color)             // bool/int/float/string/vectors/
//           .Field("m_Sprite", &Image::m_Sprite)           // color/rect/enum, lists of those,
//           .Property("m_FillAmount", &Image::SetFill, &Image::fill);  // setter and getter
//       engine::TypeRegistry::Register<Button>("Button")
//           .Field("onClick", &Button::onClick);            // PersistentEvent<...>
//       engine::TypeRegistry::Register<WindowCheck>("WindowCheck")
//           .Base("WindowUI")                               // fields and methods of the base
//           .Field("m_Title", &WindowCheck::m_Title)        // Ref<Text>: object reference
//           .Method("OnClickYes", &WindowCheck::OnClickYes);
//   }
//
// Field values in a template (JSON): numbers, texts and booleans as such;
// vectors, colours and rects as arrays ([x,y], [r,g,b,a], [x,y,w,h]); enums as
// integers; lists as arrays; an object reference as a path relative to the
// template's root ("" is the root, "Panel/Title"); an asset reference as
// "kind:name" ("sprite:icon_gold", "audio:se_click"); a persistent listener as
// [{"target": "Panel", "type": "WindowCheck", "method": "OnClickYes", "arg": 1}]
// ("arg" optional; "dynamic": true passes the event's own argument).
//
// Registering one name twice for the same C++ type returns the first entry;
// for another type it asserts and keeps the first.
//
// Copies of live objects (engine::Instantiate, Clone.h) copy every registered
// field: a Field reads its member; a Property reads through its getter (a const
// member function or a callable taking the component, whose value converts to
// the setter's). A Property registered without a getter can be set from a
// template but is not copied: the copy keeps its default.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/template/FieldCopy.h"
#include "engine/template/PersistentEvent.h"

namespace engine {

enum class FieldKind : uint8_t {
    Bool, Int, Float, String, Vector2, Vector3, Vector4, Color, Rect, ObjectRef, AssetRef, Listener
};

// A listener entry of a template before its target is resolved.
struct ListenerSpec {
    GameObject* target = nullptr;
    std::string type, method;
    CallArg argument;
    bool dynamic = false;
};

struct FieldValue;
using FieldList = std::vector<FieldValue>;
// A field's value converted for its declared kind (object references already
// resolved to the object, asset references to the asset).
struct FieldValue {
    std::variant<std::monostate, bool, int64_t, double, std::string, Vector2, Vector3, Vector4, Color, Rect,
                 GameObject*, AssetPtr, std::vector<ListenerSpec>, FieldList>
        value;
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    bool list = false;
    std::function<void(Component&, const FieldValue&)> set;
    // Copies the field from a component of the type to another one, object
    // references through the map. Empty for a property with no getter.
    std::function<void(const Component& from, Component& to, const CloneMap& map)> copy;
    // Reads the field as a template value (component and object references as
    // their game object). Empty for a property with no getter.
    std::function<FieldValue(const Component&)> get;
    bool property = false;  // registered with Property
};

struct MethodInfo {
    std::string name;
    std::string typeName;
    std::function<void(Component&, const CallArg&)> invoke;
    bool takesArgument = false;
};

class TypeInfo {
public:
    const std::string& name() const { return m_Name; }
    const std::string& baseName() const { return m_Base; }
    std::type_index type() const { return m_Type; }
    // Adds a component of this type to the object.
    Component* Create(GameObject* go) const { return m_Create(go); }
    bool Is(const Component* c) const { return m_Is(c); }

    // Looks in this type, then its bases.
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // Every field of this type and its bases, the bases' first, in registration
    // order; a field registered again under its name by a derived type replaces the base's.
    std::vector<const FieldInfo*> AllFields() const;
    // The same for methods.
    std::vector<const MethodInfo*> AllMethods() const;

    TypeInfo& Base(std::string baseName) {
        m_Base = std::move(baseName);
        return *this;
    }

    template <class T, class V>
    TypeInfo& Field(std::string name, V T::*member);
    template <class T, class V>
    TypeInfo& Property(std::string name, void (T::*setter)(V));
    template <class T, class V, class G>
    TypeInfo& Property(std::string name, void (T::*setter)(V), G getter);
    template <class T>
    TypeInfo& Method(std::string name, void (T::*method)());
    template <class T, class A>
    TypeInfo& Method(std::string name, void (T::*method)(A));

    TypeInfo(std::string name, std::type_index type, std::function<Component*(GameObject*)> create,
             std::function<bool(const Component*)> is)
        : m_Name(std::move(name)), m_Type(type), m_Create(std::move(create)), m_Is(std::move(is)) {}

private:
    template <class T, class V>
    static FieldInfo SetterInfo(std::string name, void (T::*setter)(V));
    void AddField(FieldInfo f);
    void AddMethod(MethodInfo m);
    std::string m_Name;
    std::type_index m_Type;
    std::function<Component*(GameObject*)> m_Create;
    std::function<bool(const Component*)> m_Is;
    std::string m_Base;
    std::vector<FieldInfo> m_Fields;
    std::vector<MethodInfo> m_Methods;
};

class TypeRegistry {
public:
    template <class T>
    static TypeInfo& Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>, "registered types are components");
        return Add(std::move(typeName), typeid(T), [](GameObject* go) -> Component* { return go->AddComponent<T>(); },
                   [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }
    static const TypeInfo* Find(std::string_view typeName);
    template <class T>
    static const TypeInfo* Of() {
        return FindType(typeid(T));
    }
    // The registered type of a component (its most derived registered class), or null.
    static const TypeInfo* TypeOf(const Component* c);
    // Every registered type, in registration order.
    static void ForEach(const std::function<void(const TypeInfo&)>& fn);

private:
    static TypeInfo& Add(std::string name, std::type_index type, std::function<Component*(GameObject*)> create,
                         std::function<bool(const Component*)> is);
    static const TypeInfo* FindType(std::type_index type);
};

// --- field conversion ------------------------------------------------------

namespace detail {
template <class V>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<V, bool>) return FieldKind::Bool;
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) return FieldKind::Int;
    else if constexpr (std::is_floating_point_v<V>) return FieldKind::Float;
    else if constexpr (std::is_same_v<V, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<V, Vector2>) return FieldKind::Vector2;
    else if constexpr (std::is_same_v<V, Vector3>) return FieldKind::Vector3;
    else if constexpr (std::is_same_v<V, Vector4>) return FieldKind::Vector4;
    else if constexpr (std::is_same_v<V, Color>) return FieldKind::Color;
    else if constexpr (std::is_same_v<V, Rect>) return FieldKind::Rect;
    else if constexpr (std::is_pointer_v<V> || IsRef<V>::value) return FieldKind::ObjectRef;
    else if constexpr (IsShared<V>::value) return FieldKind::AssetRef;
    else if constexpr (std::is_base_of_v<PersistentEventBase, V>) return FieldKind::Listener;
    else static_assert(sizeof(V) == 0, "unsupported field type");
}

template <class P>
P* ObjectAs(GameObject* go) {
    if (!go) return nullptr;
    if constexpr (std::is_same_v<P, GameObject>) return go;
    else if constexpr (std::is_same_v<P, Transform>) return go->transform();
    else return go->GetComponent<P>();
}

void BindListeners(PersistentEventBase& ev, const std::vector<ListenerSpec>& specs);

template <class V>
void Assign(V& out, const FieldValue& fv) {
    const auto& v = fv.value;
    if constexpr (std::is_same_v<V, bool>) {
        if (auto* b = std::get_if<bool>(&v)) out = *b;
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        if (auto* i = std::get_if<int64_t>(&v)) out = static_cast<V>(*i);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (auto* d = std::get_if<double>(&v)) out = static_cast<V>(*d);
    } else if constexpr (std::is_pointer_v<V>) {
        if (auto* g = std::get_if<GameObject*>(&v)) out = ObjectAs<std::remove_pointer_t<V>>(*g);
    } else if constexpr (IsRef<V>::value) {
        if (auto* g = std::get_if<GameObject*>(&v)) out = V(ObjectAs<typename IsRef<V>::elem>(*g));
    } else if constexpr (IsShared<V>::value) {
        if (auto* a = std::get_if<AssetPtr>(&v)) out = AssetValue<typename IsShared<V>::elem>(*a);
    } else if constexpr (std::is_base_of_v<PersistentEventBase, V>) {
        if (auto* l = std::get_if<std::vector<ListenerSpec>>(&v)) BindListeners(out, *l);
    } else {
        if (auto* x = std::get_if<V>(&v)) out = *x;
    }
}

template <class V>
void AssignAny(V& out, const FieldValue& fv) {
    if constexpr (IsVector<V>::value && !std::is_same_v<V, std::string>) {
        out.clear();
        if (auto* l = std::get_if<FieldList>(&fv.value)) {
            out.reserve(l->size());
            for (const auto& e : *l) {
                typename V::value_type tmp{};
                Assign(tmp, e);
                out.push_back(std::move(tmp));
            }
        }
    } else {
        Assign(out, fv);
    }
}

template <class V>
FieldValue ToFieldValue(const V& v) {
    FieldValue out;
    if constexpr (std::is_same_v<V, bool>) {
        out.value = v;
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        out.value = static_cast<int64_t>(v);
    } else if constexpr (std::is_floating_point_v<V>) {
        out.value = static_cast<double>(v);
    } else if constexpr (std::is_pointer_v<V> || IsRef<V>::value) {
        const auto* p = [&] {
            if constexpr (std::is_pointer_v<V>) return v;
            else return v.get();
        }();
        using P = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
        GameObject* go = nullptr;
        if constexpr (std::is_same_v<P, GameObject>) go = const_cast<GameObject*>(p);
        else if constexpr (std::is_base_of_v<Component, P>) go = p ? p->gameObject() : nullptr;
        else if constexpr (std::is_polymorphic_v<P>) {
            if (auto* c = dynamic_cast<const Component*>(p)) go = c->gameObject();
        }
        out.value = go;
    } else if constexpr (IsShared<V>::value) {
        if constexpr (std::is_base_of_v<Asset, typename IsShared<V>::elem>) out.value = AssetPtr(v);
    } else if constexpr (std::is_base_of_v<PersistentEventBase, V>) {
        // listeners are not values
    } else if constexpr (IsVector<V>::value && !std::is_same_v<V, std::string>) {
        FieldList list;
        list.reserve(v.size());
        for (const auto& e : v) list.push_back(ToFieldValue(e));
        out.value = std::move(list);
    } else {
        out.value = v;
    }
    return out;
}

template <class V>
constexpr FieldKind ElemKind() {
    if constexpr (IsVector<V>::value) return KindOf<typename IsVector<V>::elem>();
    else return KindOf<V>();
}
}  // namespace detail

template <class T, class V>
TypeInfo& TypeInfo::Field(std::string name, V T::*member) {
    AddField(FieldInfo{std::move(name), detail::ElemKind<V>(), detail::IsVector<V>::value,
                       [member](Component& c, const FieldValue& fv) {
                           detail::AssignAny(static_cast<T&>(c).*member, fv);
                       },
                       [member](const Component& from, Component& to, const CloneMap& map) {
                           detail::CopyInto(static_cast<T&>(to).*member, static_cast<const T&>(from).*member, map);
                       },
                       [member](const Component& c) { return detail::ToFieldValue(static_cast<const T&>(c).*member); }});
    return *this;
}

template <class T, class V>
FieldInfo TypeInfo::SetterInfo(std::string name, void (T::*setter)(V)) {
    using Plain = std::remove_cvref_t<V>;
    FieldInfo f{std::move(name), detail::ElemKind<Plain>(), detail::IsVector<Plain>::value,
                [setter](Component& c, const FieldValue& fv) {
                    Plain tmp{};
                    detail::AssignAny(tmp, fv);
                    (static_cast<T&>(c).*setter)(std::move(tmp));
                },
                {},
                {},
                true};
    return f;
}

template <class T, class V>
TypeInfo& TypeInfo::Property(std::string name, void (T::*setter)(V)) {
    AddField(SetterInfo(std::move(name), setter));
    return *this;
}

template <class T, class V, class G>
TypeInfo& TypeInfo::Property(std::string name, void (T::*setter)(V), G getter) {
    using Plain = std::remove_cvref_t<V>;
    using Got = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;
    static_assert(std::is_constructible_v<Plain, Got>, "the getter's value converts to the setter's");
    static_assert(!std::is_base_of_v<PersistentEventBase, Got>, "listeners are fields, not properties");
    FieldInfo f = SetterInfo(std::move(name), setter);
    f.copy = [setter, getter](const Component& from, Component& to, const CloneMap& map) {
        Plain value(detail::CopyValue<Got>(std::invoke(getter, static_cast<const T&>(from)), map));
        (static_cast<T&>(to).*setter)(std::move(value));
    };
    f.get = [getter](const Component& c) {
        return detail::ToFieldValue(static_cast<Got>(std::invoke(getter, static_cast<const T&>(c))));
    };
    AddField(std::move(f));
    return *this;
}

template <class T>
TypeInfo& TypeInfo::Method(std::string name, void (T::*method)()) {
    AddMethod(MethodInfo{std::move(name), m_Name, [method](Component& c, const CallArg&) {
                             (static_cast<T&>(c).*method)();
                         }});
    return *this;
}

template <class T, class A>
TypeInfo& TypeInfo::Method(std::string name, void (T::*method)(A)) {
    using Plain = std::remove_cvref_t<A>;
    AddMethod(MethodInfo{std::move(name), m_Name, [method](Component& c, const CallArg& arg) {
                             Plain value{};
                             std::visit(
                                 [&value](const auto& a) {
                                     using X = std::decay_t<decltype(a)>;
                                     if constexpr (std::is_same_v<X, std::monostate>) {
                                     } else if constexpr (std::is_same_v<Plain, std::string>) {
                                         if constexpr (std::is_same_v<X, std::string>) value = a;
                                     } else if constexpr (std::is_arithmetic_v<X> && (std::is_arithmetic_v<Plain> || std::is_enum_v<Plain>)) {
                                         value = static_cast<Plain>(a);
                                     }
                                 },
                                 arg);
                             (static_cast<T&>(c).*method)(value);
                         },
                         true});
    return *this;
}

}  // namespace engine
