#pragma once
// Type lookups of the script engine and a few helpers of the authoring tool.
// Types are reached by name only through the registries: the engine's type
// registry for components (engine/template/TypeRegistry.h) and the asset
// classes for scripts, nodes and parameters (engine/assets/AssetObject.h).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "client/script/AnyValue.h"
#include "engine/assets/AssetObject.h"
#include "engine/template/TypeRegistry.h"

namespace StateMachine {

class EngineTools {
public:
    // The engine's own namespace prefix of type names ("engine.Image").
    static constexpr std::string_view kEngineNamespace = "engine.";

    // A registered type: a component type or an asset class (or neither).
    struct Type {
        const engine::TypeInfo* component = nullptr;
        const engine::AssetClass* asset = nullptr;
        explicit operator bool() const { return component || asset; }
        const std::string& name() const;
        friend bool operator==(const Type&, const Type&) = default;
    };

    // None for an empty name; else the component type of that name, else the
    // asset class, else the same for the name without the engine's prefix.
    static Type GetType(std::string_view name);
    // The parameter kind for a value, tested in this order: float, integer, text,
    // 2D vector, 3D vector, engine object, list, colour; anything else (a flag,
    // nothing) the any-value kind.
    static const engine::AssetClass* GetParameterType(const AnyValue& value);
    // Components of the type: on active scene objects, or with `includeInactive`
    // on every live scene object. Asset classes are not enumerable: none.
    static std::vector<engine::Component*> FindAll(const Type& type, bool includeInactive);

    // Uniform Catmull-Rom sampling; false, no samples, with too few points (two
    // with end points, which are then doubled; four without).
    static bool CatmullRom(const std::vector<engine::Vector3>& points, std::vector<engine::Vector3>& out,
                           int samplesPerSegment, bool includeEndPoints);
    static engine::Vector3 PointOnCurve(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                        float t);
    template <class T>
    static void InvertList(std::vector<T>& points) {
        std::reverse(points.begin(), points.end());
    }
    static std::string UppercaseFirst(const std::string& text);
    // Every component (on active scene objects) whose registered type has the
    // method runs it; no receiver is required. One argument goes alone; more than
    // one cannot be passed to a registered method and go as none.
    static void SendMonoMessage(const std::string& operation, const std::vector<AnyValue>& arguments);

    // A template value as a script value (objects as ObjectValue, lists as a list).
    static AnyValue FromFieldValue(const engine::FieldValue& value);
};

}  // namespace StateMachine
