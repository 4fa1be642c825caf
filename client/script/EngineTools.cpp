/*
 * Static helpers that hold no state of their own: type lookup by name, parameter kinds for values,
 * component search, curve sampling, message sending and conversion of template values. GetType
 * asks the two registries, and the Type it returns is what FindAll takes. FindAll and
 * SendMonoMessage both walk the objects of the current runtime and do nothing without one.
 * FromFieldValue narrows numbers to the int32 and float that GetParameterType tests for, so
 * converted values get a matching parameter kind.
 */
#include "client/script/EngineTools.h"

#include <algorithm>

#include "client/script/Parameters.h"
#include "engine/core/GameObject.h"

namespace StateMachine {

// The component type wins when both are set. With neither, the reference is to a static empty
// string, so it stays valid for the caller.
const std::string& EngineTools::Type::name() const {
    static const std::string none;
    if (component) return component->name();
    if (asset) return asset->name();
    return none;
}

EngineTools::Type EngineTools::GetType(std::string_view name) {
    Type t;
    if (name.empty()) return t;
    // The first pass tries the name as given, the second without the prefix: "engine.Image" is
    // looked up whole, then as "Image". A full match therefore wins, and the prefix is dropped at
    // most once before a lookup.
    for (int pass = 0; pass < 2; ++pass) {
        t.component = engine::TypeRegistry::Find(name);
        if (!t.component) t.asset = engine::AssetClasses::Find(name);
        if (t || name.substr(0, kEngineNamespace.size()) != kEngineNamespace) break;
        name.remove_prefix(kEngineNamespace.size());
    }
    return t;
}

const engine::AssetClass* EngineTools::GetParameterType(const AnyValue& value) {
    using engine::AssetClasses;
    if (value.Is<float>()) return AssetClasses::Of<FloatParameter>();
    if (value.Is<int32_t>()) return AssetClasses::Of<IntParameter>();
    if (value.Is<std::string>()) return AssetClasses::Of<StringParameter>();
    if (value.Is<engine::Vector2>()) return AssetClasses::Of<Vector2Parameter>();
    if (value.Is<engine::Vector3>()) return AssetClasses::Of<Vector3Parameter>();
    if (value.Is<ObjectValue>()) return AssetClasses::Of<ObjectParameter>();
    if (value.Is<AnyListPtr>()) return AssetClasses::Of<ListParameter>();
    if (value.Is<engine::Color>()) return AssetClasses::Of<ColorParameter>();
    return AssetClasses::Of<SystemObjectParameter>();
}

std::vector<engine::Component*> EngineTools::FindAll(const Type& type, bool includeInactive) {
    std::vector<engine::Component*> out;
    // An asset class leaves `component` null, so it ends here with an empty list.
    if (!type.component || !engine::Runtime::HasCurrent()) return out;
    engine::Runtime::Current().ForEachObject([&](engine::GameObject* go) {
        // Returning true goes on to the next object; an inactive one is skipped without ending the
        // walk.
        if (!includeInactive && !go->activeInHierarchy()) return true;
        for (auto& c : go->components())
            if (type.component->Is(c.get())) out.push_back(c.get());
        return true;
    });
    return out;
}

engine::Vector3 EngineTools::PointOnCurve(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                          engine::Vector3 p3, float t) {
    // The four weights sum to 2 before the final half. At t = 0 only p1 is left and at t = 1 only
    // p2, so the curve passes through both; at t = 0.5 the weights are -0.0625, 0.5625, 0.5625 and
    // -0.0625.
    const float t2 = t * t, t3 = t2 * t;
    return (p0 * (-t3 + 2 * t2 - t) + p1 * (3 * t3 - 5 * t2 + 2) + p2 * (-3 * t3 + 4 * t2 + t) + p3 * (t3 - t2)) *
           0.5f;
}

bool EngineTools::CatmullRom(const std::vector<engine::Vector3>& points, std::vector<engine::Vector3>& out,
                             int samplesPerSegment, bool includeEndPoints) {
    // Cleared before `points` is read, so the two must be different vectors.
    out.clear();
    if (points.size() < (includeEndPoints ? 2u : 4u) || samplesPerSegment <= 0) return false;
    std::vector<engine::Vector3> p;
    p.reserve(points.size() + 2);
    // A segment needs a neighbour on each side. Doubling the first and last point supplies it, so
    // the curve reaches both ends; without that it runs only from the second point to the last but
    // one.
    if (includeEndPoints) p.push_back(points.front());
    p.insert(p.end(), points.begin(), points.end());
    if (includeEndPoints) p.push_back(points.back());
    // Each segment runs from p[i] to p[i + 1] and leaves out its end, which the next one starts
    // with. Three points with end points make five entries and two segments; at 4 samples each
    // that gives 8 points, plus the closing one below.
    for (size_t i = 1; i + 2 < p.size(); ++i)
        for (int k = 0; k < samplesPerSegment; ++k)
            out.push_back(PointOnCurve(p[i - 1], p[i], p[i + 1], p[i + 2],
                                       static_cast<float>(k) / static_cast<float>(samplesPerSegment)));
    // No sample reaches t = 1, so the end of the last segment is added here.
    out.push_back(p[p.size() - 2]);
    return true;
}

std::string EngineTools::UppercaseFirst(const std::string& text) {
    if (text.empty()) return {};
    std::string s = text;
    // Only ASCII a to z changes; any other first byte stays as it is.
    if (s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

void EngineTools::SendMonoMessage(const std::string& operation, const std::vector<AnyValue>& arguments) {
    if (!engine::Runtime::HasCurrent()) return;
    // Stays at its default when the single argument is of a kind not tested below, such as a
    // vector or a list.
    engine::CallArg arg;
    if (arguments.size() == 1) {
        const AnyValue& a = arguments[0];
        if (auto* b = a.Get<bool>()) arg = *b;
        else if (auto* i = a.Get<int32_t>()) arg = *i;
        else if (auto* f = a.Get<float>()) arg = *f;
        else if (auto* s = a.Get<std::string>()) arg = *s;
    }
    // Collected first: a receiver may create or destroy objects.
    std::vector<std::pair<engine::Ref<engine::Component>, const engine::MethodInfo*>> calls;
    // Activity is tested only while collecting: a component whose object an earlier receiver
    // switches off still gets its call, and one added during the calls does not.
    engine::Runtime::Current().ForEachObject([&](engine::GameObject* go) {
        if (!go->activeInHierarchy()) return true;
        for (auto& c : go->components())
            if (const engine::TypeInfo* t = engine::TypeRegistry::TypeOf(c.get()))
                if (const engine::MethodInfo* m = t->FindMethod(operation)) calls.emplace_back(c.get(), m);
        return true;
    });
    // The Ref gives null for a component that an earlier receiver destroyed, and its call is
    // dropped.
    for (auto& [c, m] : calls)
        if (engine::Component* live = c.get()) m->invoke(*live, arg);
}

AnyValue EngineTools::FromFieldValue(const engine::FieldValue& value) {
    AnyValue out;
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // Integers keep their low 32 bits, so 4294967297 becomes 1, and doubles lose precision
            // to float. An alternative not listed here leaves the result empty.
            if constexpr (std::is_same_v<V, bool>) out = AnyValue(v);
            else if constexpr (std::is_same_v<V, int64_t>) out = AnyValue(static_cast<int32_t>(v));
            else if constexpr (std::is_same_v<V, double>) out = AnyValue(static_cast<float>(v));
            else if constexpr (std::is_same_v<V, std::string>) out = AnyValue(v);
            else if constexpr (std::is_same_v<V, engine::Vector2> || std::is_same_v<V, engine::Vector3> ||
                               std::is_same_v<V, engine::Color>)
                out = AnyValue(v);
            else if constexpr (std::is_same_v<V, engine::Vector4>) out = AnyValue(engine::Color(v.x, v.y, v.z, v.w));
            else if constexpr (std::is_same_v<V, engine::GameObject*>) out = AnyValue(ObjectValue(v));
            else if constexpr (std::is_same_v<V, engine::AssetPtr>) out = AnyValue(ObjectValue(v));
            else if constexpr (std::is_same_v<V, engine::FieldList>) {
                // Lists convert recursively, with one entry for each element even when it converts
                // to nothing, so positions match the source.
                auto list = std::make_shared<AnyList>();
                for (auto& e : v) list->push_back(FromFieldValue(e));
                out = AnyValue(list);
            }
        },
        value.value);
    return out;
}

}  // namespace StateMachine
