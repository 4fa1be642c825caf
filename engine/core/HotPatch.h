#pragma once
// Hot-patch check of patchable methods. Each patchable method starts with one
// macro naming it "Class.Method"; with no patch loaded the check is one branch.
// When the hot-patch runtime has installed a patch under the method's number,
// the patch runs with the object and the arguments, and its result is returned.
//
//   void SystemDB::SetServerTime(int t) {
//       ZY_HOTFIX("SystemDB.SetServerTime", t);
//       ...
//   }
//   int SystemDB::GetDay() const {
//       ZY_HOTFIX_R("SystemDB.GetDay");
//       ...
//   }
// Static methods use ZY_HOTFIX_S / ZY_HOTFIX_SR. Arguments of other types than
// numbers, booleans, texts, enumerations and object pointers reach a patch as nil.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine::hotpatch {

// FNV-1a of "Class.Method": the method's fixed number.
constexpr uint32_t MethodId(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

struct Opaque {
    const void* ptr = nullptr;
};

class PatchValue {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, Opaque>;
    PatchValue() = default;
    PatchValue(bool v) : m_V(v) {}
    PatchValue(float v) : m_V(static_cast<double>(v)) {}
    PatchValue(double v) : m_V(v) {}
    PatchValue(const char* v) : m_V(std::string(v ? v : "")) {}
    PatchValue(std::string_view v) : m_V(std::string(v)) {}
    PatchValue(const std::string& v) : m_V(v) {}
    PatchValue(std::string&& v) : m_V(std::move(v)) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    PatchValue(T v) : m_V(static_cast<int64_t>(v)) {}
    template <class T>
        requires std::is_enum_v<T>
    PatchValue(T v) : m_V(static_cast<int64_t>(v)) {}
    template <class T>
    PatchValue(T* p) : m_V(Opaque{p}) {}
    template <class T>
        requires(!std::is_arithmetic_v<std::decay_t<T>> && !std::is_enum_v<std::decay_t<T>> &&
                 !std::is_pointer_v<std::decay_t<T>> && !std::is_convertible_v<T, std::string_view>)
    PatchValue(const T&) {}

    const Storage& value() const { return m_V; }
    Storage& value() { return m_V; }

    // Conversions a patch result needs; nil and mismatches give the type's default.
    template <class T>
    T As() const {
        using U = std::decay_t<T>;
        if constexpr (std::is_same_v<U, void>) {
            return;
        } else if constexpr (std::is_same_v<U, bool>) {
            if (auto* b = std::get_if<bool>(&m_V)) return *b;
            return !std::holds_alternative<std::monostate>(m_V);
        } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
            if (auto* i = std::get_if<int64_t>(&m_V)) return static_cast<U>(static_cast<uint64_t>(*i));
            if (auto* d = std::get_if<double>(&m_V)) return static_cast<U>(static_cast<uint64_t>(ToInt64(*d)));
            return U{};
        } else if constexpr (std::is_floating_point_v<U>) {
            if (auto* d = std::get_if<double>(&m_V)) return static_cast<U>(*d);
            if (auto* i = std::get_if<int64_t>(&m_V)) return static_cast<U>(*i);
            return U{};
        } else if constexpr (std::is_same_v<U, std::string>) {
            if (auto* s = std::get_if<std::string>(&m_V)) return *s;
            return {};
        } else {
            static_assert(std::is_default_constructible_v<U>, "a patched method returns a value a patch can give");
            return U{};
        }
    }

private:
    // A number as a 64-bit integer, truncated; NaN gives 0 and numbers beyond the
    // range its nearest end (a cast of those is undefined).
    static int64_t ToInt64(double d) {
        if (d != d) return 0;
        if (d >= 9223372036854775808.0) return INT64_MAX;
        if (d < -9223372036854775808.0) return INT64_MIN;
        return static_cast<int64_t>(d);
    }

    Storage m_V;
};

// What the hot-patch runtime installs: one replacement method.
class Patch {
public:
    virtual ~Patch() = default;
    virtual PatchValue Call(const void* self, std::initializer_list<PatchValue> args) = 0;
};

class Registry {
public:
    static inline bool ms_Active = false;  // any patch installed
    static void Install(uint32_t methodId, std::shared_ptr<Patch> patch);
    static void Install(std::string_view methodName, std::shared_ptr<Patch> patch) {
        Install(MethodId(methodName), std::move(patch));
    }
    static void Remove(uint32_t methodId);
    static void Clear();
    static Patch* Find(uint32_t methodId);
    static size_t Count();
};

// Converts to the patched method's return type.
struct Result {
    PatchValue value;
    template <class T>
    operator T() const {
        return value.As<T>();
    }
};

}  // namespace engine::hotpatch

#define ZY_HOTFIX_IMPL_(NAME, SELF, RET, ...)                                                        \
    do {                                                                                             \
        if (::engine::hotpatch::Registry::ms_Active) [[unlikely]] {                                 \
            static constexpr uint32_t zyHotfixId = ::engine::hotpatch::MethodId(NAME);              \
            if (auto* zyHotfix = ::engine::hotpatch::Registry::Find(zyHotfixId)) {                  \
                RET(zyHotfix->Call(SELF, {__VA_ARGS__}));                                            \
            }                                                                                        \
        }                                                                                            \
    } while (0)
#define ZY_HOTFIX_VOID_(x) \
    do {                   \
        (void)(x);         \
        return;            \
    } while (0)
#define ZY_HOTFIX_VALUE_(x) return ::engine::hotpatch::Result{x}

#define ZY_HOTFIX(NAME, ...) ZY_HOTFIX_IMPL_(NAME, static_cast<const void*>(this), ZY_HOTFIX_VOID_, __VA_ARGS__)
#define ZY_HOTFIX_R(NAME, ...) ZY_HOTFIX_IMPL_(NAME, static_cast<const void*>(this), ZY_HOTFIX_VALUE_, __VA_ARGS__)
#define ZY_HOTFIX_S(NAME, ...) ZY_HOTFIX_IMPL_(NAME, nullptr, ZY_HOTFIX_VOID_, __VA_ARGS__)
#define ZY_HOTFIX_SR(NAME, ...) ZY_HOTFIX_IMPL_(NAME, nullptr, ZY_HOTFIX_VALUE_, __VA_ARGS__)
