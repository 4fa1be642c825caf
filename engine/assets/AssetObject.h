#pragma once
// Asset objects: data objects of a registered class (state-machine scripts, their
// states and nodes, parameter collections), made in code, read from an asset or
// cloned from another one. Each class describes its stored fields once, by name,
// in an explicit registration function (the same rule as TypeRegistry: nothing
// is registered from static initialisers):
//
//   engine::AssetClasses::Register<State>("StateMachine.State")
//       .Field("id", &State::id)                 // bool/int/enum/float/text/colour/vectors/
//       .Field("position", &State::position)     // rect/curve/list of texts (other
//                                                // copyable types: copied, not read)
//       .Field("actions", &State::actions);      // std::vector<std::shared_ptr<U>>: sub-objects
//   engine::AssetClasses::Register<AnyState>("StateMachine.AnyState").Base<State>();
//
//   auto s = engine::AssetObject::Create<State>("Start");   // defaults, then Awake
//   auto c = engine::AssetObject::Instantiate(*s);          // "Start(Clone)", fields copied
//   engine::AssetObject::DestroyImmediate(c.get());         // dead at once: Ref<> reads null
//
// Ownership is in the field's type: a std::shared_ptr<U> field (or a list of them)
// holds sub-objects the object owns; an engine::Ref<U> field refers to an object
// owned elsewhere. A shallow clone shares the sub-objects with its original; a
// deep clone clones every owned sub-object with it and re-points the references
// that aim into the cloned set at the clones (references elsewhere stay). Only the
// root of a clone gets "(Clone)" after its name. Fields that are not registered
// (run-time state) keep the class's defaults in a clone.
//
// Awake runs once per object: after Create, after a clone's fields are copied,
// and after a reader has set a loaded object's fields (EngineAwake).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

enum class HideFlags : uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(HideFlags set, HideFlags flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class AssetClass;
class AssetObject;
using AssetObjectPtr = std::shared_ptr<AssetObject>;

class AssetObject : public Asset, public std::enable_shared_from_this<AssetObject> {
public:
    AssetObject() = default;
    ~AssetObject() override;

    // The registered class name ("AssetObject" for an unregistered class).
    const std::string& ClassName() const override;
    const AssetClass* assetClass() const;

    HideFlags hideFlags = HideFlags::None;

    // A new object of T with its defaults; Awake has run. T must be registered.
    template <class T>
    static std::shared_ptr<T> Create(std::string name = {});
    // A clone of a registered object (see the header comment); null, with an
    // error, for a null or destroyed original or an unregistered class.
    static AssetObjectPtr Instantiate(const AssetObject* original, bool deep = false);
    template <class T>
    static std::shared_ptr<T> Instantiate(const std::shared_ptr<T>& original, bool deep = false) {
        return std::static_pointer_cast<T>(Instantiate(static_cast<const AssetObject*>(original.get()), deep));
    }
    // Destroys the object now: it reads as dead (handles and caches see it gone)
    // and OnDestroy runs. Its sub-objects are not touched. Idempotent.
    static void DestroyImmediate(AssetObject* object);

    // Engine internal: runs Awake once (readers call it after setting the fields).
    void EngineAwake();

protected:
    virtual void Awake() {}
    virtual void OnDestroy() {}

private:
    friend class AssetClass;
    mutable const AssetClass* m_Class = nullptr;
    bool m_Awoken = false;
};

// Each original of one deep clone to its clone.
class AssetCloneMap {
public:
    void Add(const AssetObject* original, AssetObjectPtr clone) { m_Map.emplace(original, std::move(clone)); }
    AssetObject* Find(const AssetObject* original) const {
        auto it = m_Map.find(original);
        return it == m_Map.end() ? nullptr : it->second.get();
    }
    AssetObjectPtr FindShared(const AssetObject* original) const {
        auto it = m_Map.find(original);
        return it == m_Map.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const AssetObject*, AssetObjectPtr> m_Map;
};

enum class AssetFieldKind : uint8_t {
    Bool, Int, Float, String, Color, Vector2, Vector3, Rect, Curve, StringList,
    Object,      // std::shared_ptr<U>: an owned sub-object
    ObjectList,  // std::vector<std::shared_ptr<U>>: owned sub-objects
    Reference,   // engine::Ref<U>: an object owned elsewhere
    Value,       // any other copyable value: copied as it is, never read from JSON
};

struct AssetField {
    std::string name;
    AssetFieldKind kind = AssetFieldKind::Bool;
    // Object, ObjectList, Reference: the declared class of the objects held.
    std::type_index objectType = typeid(void);
    // Copies the field into a clone: sub-objects as their clones when `map` is
    // given (deep), else as they are; references through `map` when it has them.
    std::function<void(const AssetObject& from, AssetObject& to, const AssetCloneMap* map)> copy;
    // Plain kinds: sets the field from a JSON value; false, field unchanged, for
    // a value of another shape (numbers, texts, booleans as such; colours and
    // vectors and rects as arrays; a curve as [[time, value, in, out], ...]; a
    // list of texts as an array; enums by number).
    std::function<bool(AssetObject&, const nlohmann::json&)> read;
    // Object: the sub-object, or null; set refuses (false) an object of another class.
    std::function<AssetObjectPtr(const AssetObject&)> get;
    std::function<bool(AssetObject&, const AssetObjectPtr&)> set;
    // Object, ObjectList: each sub-object held (nulls skipped), in list order.
    std::function<void(const AssetObject&, const std::function<void(const AssetObjectPtr&)>&)> forEach;
    // String: the text held.
    std::function<std::string(const AssetObject&)> text;
    // The declared class (null while it is not registered).
    const AssetClass* ObjectClass() const;
};

class AssetClass {
public:
    AssetClass(std::string name, std::type_index type, std::function<AssetObjectPtr()> make)
        : m_Name(std::move(name)), m_Type(type), m_Make(std::move(make)) {}

    const std::string& name() const { return m_Name; }
    std::type_index type() const { return m_Type; }
    const AssetClass* base() const { return m_Base; }
    // This class or one derived from `other`.
    bool IsA(const AssetClass* other) const;
    bool IsAbstract() const { return !m_Make; }

    // A new object with its defaults, Awake run; null for an abstract class.
    AssetObjectPtr Create() const;
    // A new object with its defaults, before Awake (for readers, which then set
    // its fields and call EngineAwake); null for an abstract class.
    AssetObjectPtr NewInstance() const;

    // This class's fields, then its bases'.
    const AssetField* FindField(std::string_view name) const;
    // Every field, the bases' first, in registration order.
    const std::vector<const AssetField*>& AllFields() const;

    template <class B>
    AssetClass& Base();
    template <class T, class V>
    AssetClass& Field(std::string name, V T::*member);

private:
    void AddField(AssetField f);
    std::string m_Name;
    std::type_index m_Type;
    std::function<AssetObjectPtr()> m_Make;
    const AssetClass* m_Base = nullptr;
    std::vector<AssetField> m_Fields;
    mutable std::vector<const AssetField*> m_All;
    mutable uint64_t m_AllGeneration = 0;
};

class AssetClasses {
public:
    // Registers T under its name; T is abstract (no Create) when it cannot be
    // made. Registering a name again for the same type returns the first entry;
    // for another type it asserts and keeps the first.
    template <class T>
    static AssetClass& Register(std::string name) {
        static_assert(std::is_base_of_v<AssetObject, T>, "registered asset classes derive from engine::AssetObject");
        std::function<AssetObjectPtr()> make;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            make = [] { return std::make_shared<T>(); };
        return Add(std::move(name), typeid(T), std::move(make));
    }
    static const AssetClass* Find(std::string_view name);
    static const AssetClass* Of(std::type_index type);
    template <class T>
    static const AssetClass* Of() {
        return Of(typeid(T));
    }
    // Bumped at each registration: caches of field lists check it.
    static uint64_t Generation();

private:
    static AssetClass& Add(std::string name, std::type_index type, std::function<AssetObjectPtr()> make);
};

template <class T>
std::shared_ptr<T> AssetObject::Create(std::string name) {
    const AssetClass* c = AssetClasses::Of<T>();
    std::shared_ptr<T> obj = c ? std::dynamic_pointer_cast<T>(c->NewInstance()) : nullptr;
    if (!obj) {
        obj = std::make_shared<T>();  // unregistered: still a usable object, without a class
    }
    obj->SetName(std::move(name));
    obj->EngineAwake();
    return obj;
}

// --- field descriptions ------------------------------------------------------

namespace asset_detail {
template <class V>
struct SharedOf : std::false_type {};
template <class V>
struct SharedOf<std::shared_ptr<V>> : std::true_type {
    using elem = V;
};
template <class V>
struct ListOfShared : std::false_type {};
template <class V>
struct ListOfShared<std::vector<std::shared_ptr<V>>> : std::true_type {
    using elem = V;
};
template <class V>
struct RefOf : std::false_type {};
template <class V>
struct RefOf<Ref<V>> : std::true_type {
    using elem = V;
};

// Plain values from JSON; false for a value of another shape.
bool ReadJson(const nlohmann::json& j, bool& out);
bool ReadJson(const nlohmann::json& j, int32_t& out);
bool ReadJson(const nlohmann::json& j, float& out);
bool ReadJson(const nlohmann::json& j, std::string& out);
bool ReadJson(const nlohmann::json& j, Color& out);
bool ReadJson(const nlohmann::json& j, Vector2& out);
bool ReadJson(const nlohmann::json& j, Vector3& out);
bool ReadJson(const nlohmann::json& j, Rect& out);
bool ReadJson(const nlohmann::json& j, AnimationCurve& out);
bool ReadJson(const nlohmann::json& j, std::vector<std::string>& out);
template <class E>
    requires std::is_enum_v<E>
bool ReadJson(const nlohmann::json& j, E& out) {
    int32_t v = 0;
    if (!ReadJson(j, v)) return false;
    out = static_cast<E>(v);
    return true;
}

template <class V>
constexpr AssetFieldKind KindOf() {
    if constexpr (std::is_same_v<V, bool>) return AssetFieldKind::Bool;
    else if constexpr (std::is_same_v<V, int32_t> || std::is_enum_v<V>) return AssetFieldKind::Int;
    else if constexpr (std::is_same_v<V, float>) return AssetFieldKind::Float;
    else if constexpr (std::is_same_v<V, std::string>) return AssetFieldKind::String;
    else if constexpr (std::is_same_v<V, Color>) return AssetFieldKind::Color;
    else if constexpr (std::is_same_v<V, Vector2>) return AssetFieldKind::Vector2;
    else if constexpr (std::is_same_v<V, Vector3>) return AssetFieldKind::Vector3;
    else if constexpr (std::is_same_v<V, Rect>) return AssetFieldKind::Rect;
    else if constexpr (std::is_same_v<V, AnimationCurve>) return AssetFieldKind::Curve;
    else if constexpr (std::is_same_v<V, std::vector<std::string>>) return AssetFieldKind::StringList;
    else if constexpr (SharedOf<V>::value) return AssetFieldKind::Object;
    else if constexpr (ListOfShared<V>::value) return AssetFieldKind::ObjectList;
    else if constexpr (RefOf<V>::value) return AssetFieldKind::Reference;
    else if constexpr (std::is_copy_assignable_v<V>) return AssetFieldKind::Value;
    else static_assert(sizeof(V) == 0, "unsupported asset field type");
}

// Logged when Base<B>() names a class that is not registered yet (bases first).
void LogBaseMissing(const std::string& className);

// The clone of a sub-object in a deep clone, else the sub-object itself.
template <class U>
std::shared_ptr<U> Mapped(const std::shared_ptr<U>& p, const AssetCloneMap* map) {
    if (!p || !map) return p;
    if (auto c = map->FindShared(p.get())) return std::dynamic_pointer_cast<U>(c);
    return p;
}
}  // namespace asset_detail

template <class B>
AssetClass& AssetClass::Base() {
    const AssetClass* b = AssetClasses::Of<B>();
    if (!b) {
        asset_detail::LogBaseMissing(m_Name);
    }
    m_Base = b;
    return *this;
}

template <class T, class V>
AssetClass& AssetClass::Field(std::string name, V T::*member) {
    using namespace asset_detail;
    AssetField f;
    f.name = std::move(name);
    f.kind = KindOf<V>();
    if constexpr (SharedOf<V>::value) {
        using U = typename SharedOf<V>::elem;
        static_assert(std::is_base_of_v<AssetObject, U>, "sub-objects are asset objects");
        f.objectType = typeid(U);
        f.copy = [member](const AssetObject& from, AssetObject& to, const AssetCloneMap* map) {
            static_cast<T&>(to).*member = Mapped(static_cast<const T&>(from).*member, map);
        };
        f.get = [member](const AssetObject& o) -> AssetObjectPtr { return static_cast<const T&>(o).*member; };
        f.set = [member](AssetObject& o, const AssetObjectPtr& v) {
            auto typed = std::dynamic_pointer_cast<U>(v);
            if (v && !typed) return false;
            static_cast<T&>(o).*member = std::move(typed);
            return true;
        };
        f.forEach = [member](const AssetObject& o, const std::function<void(const AssetObjectPtr&)>& fn) {
            if (const auto& p = static_cast<const T&>(o).*member) fn(p);
        };
    } else if constexpr (ListOfShared<V>::value) {
        using U = typename ListOfShared<V>::elem;
        static_assert(std::is_base_of_v<AssetObject, U>, "sub-objects are asset objects");
        f.objectType = typeid(U);
        f.copy = [member](const AssetObject& from, AssetObject& to, const AssetCloneMap* map) {
            const V& src = static_cast<const T&>(from).*member;
            V out;
            out.reserve(src.size());
            for (const auto& p : src) out.push_back(Mapped(p, map));
            static_cast<T&>(to).*member = std::move(out);
        };
        f.forEach = [member](const AssetObject& o, const std::function<void(const AssetObjectPtr&)>& fn) {
            for (const auto& p : static_cast<const T&>(o).*member)
                if (p) fn(p);
        };
    } else if constexpr (RefOf<V>::value) {
        using U = typename RefOf<V>::elem;
        f.objectType = typeid(U);
        f.copy = [member](const AssetObject& from, AssetObject& to, const AssetCloneMap* map) {
            const V& src = static_cast<const T&>(from).*member;
            V out = src;
            if constexpr (std::is_base_of_v<AssetObject, U>) {
                if (map && src)
                    if (AssetObject* c = map->Find(src.get())) out = V(dynamic_cast<U*>(c));
            }
            static_cast<T&>(to).*member = out;
        };
    } else if constexpr (KindOf<V>() == AssetFieldKind::Value) {
        f.copy = [member](const AssetObject& from, AssetObject& to, const AssetCloneMap*) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
    } else {
        f.copy = [member](const AssetObject& from, AssetObject& to, const AssetCloneMap*) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        f.read = [member](AssetObject& o, const nlohmann::json& j) {
            V tmp{};
            if (!ReadJson(j, tmp)) return false;
            static_cast<T&>(o).*member = std::move(tmp);
            return true;
        };
        if constexpr (std::is_same_v<V, std::string>)
            f.text = [member](const AssetObject& o) { return static_cast<const T&>(o).*member; };
    }
    AddField(std::move(f));
    return *this;
}

}  // namespace engine
