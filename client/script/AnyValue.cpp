/*
 * Resolves the engine object behind a script value and converts script values to integers, floats
 * and text. The conversions test the kind held in the variant; numeric texts are first cut down by
 * Trimmed and then have to parse completely. Floats become integers through RoundToEvenInt and
 * text through AppendFloat, so rounding and number format are each defined in one place.
 */
#include "client/script/AnyValue.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"

namespace StateMachine {

engine::Object* ObjectValue::get() const {
    // An asset, once set, decides the answer: if it is no longer alive the result is null and the
    // scene handle is not consulted.
    if (m_Asset) return m_Asset->IsAlive() ? m_Asset.get() : nullptr;
    return m_Scene.get();
}

engine::GameObject* ObjectValue::gameObject() const {
    engine::Object* o = get();
    // dynamic_cast of a null pointer gives null, so an empty or dead value falls through both
    // tests to the final return.
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
    return nullptr;
}

int32_t RoundToEvenInt(float f) {
    if (std::isnan(f)) return 0;
    // For example 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    const float r = std::nearbyint(f);  // the default rounding mode: halves to even
    // The limits are tested before the cast because converting an out-of-range float to an integer
    // is undefined. The bound is 2^31, as a float cannot hold INT32_MAX exactly; the next smaller
    // float, 2147483520, still fits.
    if (r >= 2147483648.0f) return INT32_MAX;
    if (r <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(r);
}

namespace {
// The result is a view into `s` and is valid only while that string lives unchanged. One leading
// plus is dropped because std::from_chars does not accept it: " +12 " becomes "12".
std::string_view Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    std::string_view t(s.data() + b, e - b);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    return t;
}

void AppendFloat(std::string& out, float f) {
    char buf[32];
    // Without a precision, to_chars writes the shortest digits that read back as the same float,
    // independent of the locale: 2.5 gives "2.5" and 1 gives "1".
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    out.append(buf, r.ptr);
}
}  // namespace

bool ToInt(const AnyValue& value, int32_t& out) {
    if (auto* i = value.Get<int32_t>()) return out = *i, true;
    if (auto* f = value.Get<float>()) return out = RoundToEvenInt(*f), true;
    if (auto* b = value.Get<bool>()) return out = *b ? 1 : 0, true;
    if (auto* s = value.Get<std::string>()) {
        std::string_view t = Trimmed(*s);
        int32_t v = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        // The parse must end exactly at the end of the text. "12.5" stops at the point and fails,
        // and "99999999999" fails as out of range; `v` keeps such results away from `out`.
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || t.empty()) return false;
        out = v;
        return true;
    }
    return false;
}

bool ToFloat(const AnyValue& value, float& out) {
    if (auto* f = value.Get<float>()) return out = *f, true;
    if (auto* i = value.Get<int32_t>()) return out = static_cast<float>(*i), true;
    if (auto* b = value.Get<bool>()) return out = *b ? 1.0f : 0.0f, true;
    if (auto* s = value.Get<std::string>()) {
        std::string_view t = Trimmed(*s);
        float v = 0;
        // The general float format also takes exponents, so "1e3" gives 1000.
        auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || t.empty()) return false;
        out = v;
        return true;
    }
    return false;
}

std::string ToText(const AnyValue& value) {
    std::string out;
    // Each kind is chosen at compile time; an empty value matches no branch and leaves `out`
    // empty.
    std::visit(
        [&out](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, bool>) {
                out = x ? "True" : "False";
            } else if constexpr (std::is_same_v<X, int32_t>) {
                out = std::to_string(x);
            } else if constexpr (std::is_same_v<X, float>) {
                AppendFloat(out, x);
            } else if constexpr (std::is_same_v<X, std::string>) {
                out = x;
            } else if constexpr (std::is_same_v<X, engine::Color>) {
                // A colour is written with a prefix and its alpha, for example "RGBA(1, 0.5, 0,
                // 1)".
                out = "RGBA(";
                for (float c : {x.r, x.g, x.b}) AppendFloat(out, c), out += ", ";
                AppendFloat(out, x.a);
                out += ")";
            } else if constexpr (std::is_same_v<X, engine::Vector2>) {
                out = "(";
                AppendFloat(out, x.x), out += ", ", AppendFloat(out, x.y), out += ")";
            } else if constexpr (std::is_same_v<X, engine::Vector3>) {
                out = "(";
                AppendFloat(out, x.x), out += ", ", AppendFloat(out, x.y), out += ", ", AppendFloat(out, x.z);
                out += ")";
            } else if constexpr (std::is_same_v<X, ObjectValue>) {
                // A component shows the name of its game object. An asset shows its own name, but
                // only while get() still finds it alive; a destroyed object gives the empty text.
                if (auto* go = x.gameObject()) out = go->name();
                else if (x.asset() && x.get()) out = x.asset()->name();
            } else if constexpr (std::is_same_v<X, AnyListPtr>) {
                // The elements are not written out, only this fixed word; a null list gives the
                // empty text.
                if (x) out = "List";
            }
        },
        value.v);
    return out;
}

}  // namespace StateMachine
