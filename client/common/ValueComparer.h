#pragma once
// Equality, hashing and ordering of objects by a fixed list of selected values.
//
//   ValueComparer<Row> byKey({[](const Row& r) { return ValueComparer<Row>::Value(int64_t{r.m_ID}); },
//                            [](const Row& r) { return ValueComparer<Row>::Value(r.m_Name); }});
//   byKey.Compare(&a, &b);
//
// A selector gives a value or nothing (an absent value). Objects are passed by
// pointer; a null pointer is an absent object.
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

template <class T>
class ValueComparer {
public:
    using Value = std::variant<bool, int64_t, double, std::string>;
    using Selector = std::function<std::optional<Value>(const T&)>;

    explicit ValueComparer(std::vector<Selector> properties) : m_Properties(std::move(properties)) {}
    const std::vector<Selector>& Properties() const { return m_Properties; }

    bool Equals(const T* x, const T* y) const {
        if (x == y) return true;
        if (!x || !y) return false;
        for (const auto& p : m_Properties) {
            if (p(*x) != p(*y)) return false;  // two absent values are equal
        }
        return true;
    }

    // -42 for an absent object; otherwise 17, then for each selector ×23 plus
    // the value's hash (or −1 for an absent value), wrapping at 32 bits.
    int32_t GetHashCode(const T* obj) const {
        if (!obj) return -42;
        uint32_t hash = 17;
        for (const auto& p : m_Properties) {
            const std::optional<Value> v = p(*obj);
            hash = hash * 23u + (v ? static_cast<uint32_t>(HashOf(*v)) : static_cast<uint32_t>(-1));
        }
        return static_cast<int32_t>(hash);
    }

    // The first non-zero comparison of the selected values, in order (an absent
    // value before any present one; texts by their bytes, no locale): −1, 0 or 1.
    int32_t Compare(const T* x, const T* y) const {
        if (x == y) return 0;
        if (!x) return -1;
        if (!y) return 1;
        for (const auto& p : m_Properties) {
            const int32_t c = CompareValues(p(*x), p(*y));
            if (c != 0) return c;
        }
        return 0;
    }

private:
    static int32_t HashOf(const Value& v) {
        if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
        if (const int64_t* i = std::get_if<int64_t>(&v)) {
            const auto u = static_cast<uint64_t>(*i);
            return static_cast<int32_t>(static_cast<uint32_t>(u) ^ static_cast<uint32_t>(u >> 32));
        }
        if (const double* d = std::get_if<double>(&v)) {
            const double value = *d == 0.0 ? 0.0 : *d;  // 0 and -0 are equal
            uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
        }
        // FNV-1a of the bytes: the same text hashes the same in every run.
        uint32_t h = 2166136261u;
        for (char c : std::get<std::string>(v)) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int32_t>(h);
    }

    static int32_t CompareValues(const std::optional<Value>& a, const std::optional<Value>& b) {
        if (!a || !b) return a ? 1 : (b ? -1 : 0);
        if (a->index() != b->index()) return a->index() < b->index() ? -1 : 1;
        if (const auto* s = std::get_if<std::string>(&*a)) {
            const int c = s->compare(std::get<std::string>(*b));
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        return *a < *b ? -1 : (*b < *a ? 1 : 0);
    }

    const std::vector<Selector> m_Properties;
};
