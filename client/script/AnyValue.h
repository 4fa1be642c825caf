#pragma once
// The values that script parameters, bus events and list elements carry: nothing,
// a flag, an integer, a float, a text, a colour, a 2D or 3D vector, an engine
// object or a list of values.
//
//   StateMachine::AnyValue v = 3;                  // an integer
//   v.Is<int32_t>();  v.As<int32_t>();             // exact kind, no conversion
//   StateMachine::ToInt(v, out);                   // conversions of the parameters
//
// An engine object is held as ObjectValue: a scene object (game object or
// component, held by a handle that reads null once it is destroyed) or an asset
// (shared). A list is shared: two values that hold one list see each other's changes.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace StateMachine {

// An engine object: a scene object or an asset.
class ObjectValue {
public:
    ObjectValue() = default;
    ObjectValue(std::nullptr_t) {}
    ObjectValue(engine::Object* sceneObject) : m_Scene(sceneObject) {}
    ObjectValue(engine::AssetPtr asset) : m_Asset(std::move(asset)) {}

    // The object while it lives, else null.
    engine::Object* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // The game object: the object itself, or the object a component sits on.
    engine::GameObject* gameObject() const;
    const engine::AssetPtr& asset() const { return m_Asset; }
    template <class T>
    std::shared_ptr<T> AssetAs() const {
        return get() ? std::dynamic_pointer_cast<T>(m_Asset) : nullptr;
    }
    friend bool operator==(const ObjectValue& a, const ObjectValue& b) { return a.get() == b.get(); }

private:
    engine::Ref<engine::Object> m_Scene;
    engine::AssetPtr m_Asset;
};

struct AnyValue;
using AnyList = std::vector<AnyValue>;
using AnyListPtr = std::shared_ptr<AnyList>;

struct AnyValue {
    using Storage = std::variant<std::monostate, bool, int32_t, float, std::string, engine::Color, engine::Vector2,
                                 engine::Vector3, ObjectValue, AnyListPtr>;
    Storage v;

    AnyValue() = default;
    AnyValue(bool b) : v(b) {}
    AnyValue(int32_t i) : v(i) {}
    AnyValue(float f) : v(f) {}
    AnyValue(double d) : v(static_cast<float>(d)) {}
    AnyValue(const char* s) : v(std::string(s ? s : "")) {}
    AnyValue(std::string s) : v(std::move(s)) {}
    AnyValue(engine::Color c) : v(c) {}
    AnyValue(engine::Vector2 x) : v(x) {}
    AnyValue(engine::Vector3 x) : v(x) {}
    AnyValue(ObjectValue o) : v(std::move(o)) {}
    AnyValue(AnyListPtr l) : v(std::move(l)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(v); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(v);
    }
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&v);
    }
    // The value of exactly that kind, or T's default.
    template <class T>
    T As() const {
        if (auto* p = std::get_if<T>(&v)) return *p;
        return T{};
    }
    friend bool operator==(const AnyValue& a, const AnyValue& b) { return a.v == b.v; }
};

// Conversions the parameters and the bus use. Each answers false, `out`
// unchanged, for a value it cannot convert (empty, another kind, a text that
// is not a number).
// Integer: an integer as is, a float to the nearest integer with halves to the
// even neighbour (limited to the integer range), a flag as 1 or 0, a decimal text.
bool ToInt(const AnyValue& value, int32_t& out);
// Float: a float as is, an integer exactly, a flag as 1 or 0, a decimal text.
bool ToFloat(const AnyValue& value, float& out);
// Text form: integers and floats in the invariant form ("12", "2.5", "True"/"False"
// for flags), texts as they are, colours and vectors as "(x, y, z)"; empty for nothing.
std::string ToText(const AnyValue& value);
// An integer as the nearest to a float, halves to the even neighbour, limited to the range.
int32_t RoundToEvenInt(float f);

}  // namespace StateMachine
