#pragma once
// The record format of the local cache: explicit, typed and length-checked.
// A cache file (before its cipher) is
//   "ZYLC", u32 format version, u32 layout version of its content,
//   u32 payload length, u32 CRC-32 of the payload, then the payload;
// the payload is the member's fields in order, each a one-byte type tag and
// its value (little-endian; a text is a u32 length and its bytes, a container
// a count then its elements). Reading checks every tag, length and count
// against what is left and throws CacheFormatError at the first mismatch, so
// a truncated, foreign or corrupt file never yields a half-read member.
//
// A store's record type joins by two overloads beside it (global namespace):
//   void CacheWrite(CacheWriter& w, const ShopInfoData& r) { CacheWrite(w, r.m_ID); CacheWrite(w, r.m_Name); }
//   void CacheRead(CacheReader& r, ShopInfoData& d)        { CacheRead(r, d.m_ID); CacheRead(r, d.m_Name); }
// Containers of such records (vector, map, unordered_map, set, OrderedMap,
// PairDictionary) are written whole by the templates below; a record a store
// shares (std::shared_ptr, never null in a cache) is written as the record.
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "client/store/core/PairDictionary.h"
#include "engine/core/OrderedMap.h"

class CacheFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CacheWriter {
public:
    enum Tag : uint8_t { eBool = 1, eInt32 = 2, eUInt32 = 3, eInt64 = 4, eFloat = 5, eDouble = 6, eText = 7, eCount = 8 };

    void Bool(bool v);
    void Int32(int32_t v);
    void UInt32(uint32_t v);
    void Int64(int64_t v);
    void Float(float v);
    void Double(double v);
    void Text(std::string_view v);
    void Count(size_t n);

    const std::vector<uint8_t>& bytes() const { return m_Bytes; }
    std::vector<uint8_t>& bytes() { return m_Bytes; }

private:
    void Raw32(uint32_t v);
    void Raw64(uint64_t v);
    std::vector<uint8_t> m_Bytes;
};

class CacheReader {
public:
    CacheReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    bool Bool();
    int32_t Int32();
    uint32_t UInt32();
    int64_t Int64();
    float Float();
    double Double();
    std::string Text();
    // A container's element count; never more than the bytes left (each element takes one at least).
    size_t Count();
    // Throws when bytes are left over.
    void End() const;
    size_t Remaining() const { return m_Size - m_Pos; }

private:
    void Expect(CacheWriter::Tag tag);
    const uint8_t* Take(size_t n);
    uint32_t Raw32();
    uint64_t Raw64();
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
};

// --- scalars ---
inline void CacheWrite(CacheWriter& w, bool v) { w.Bool(v); }
inline void CacheWrite(CacheWriter& w, int32_t v) { w.Int32(v); }
inline void CacheWrite(CacheWriter& w, uint32_t v) { w.UInt32(v); }
inline void CacheWrite(CacheWriter& w, int64_t v) { w.Int64(v); }
inline void CacheWrite(CacheWriter& w, float v) { w.Float(v); }
inline void CacheWrite(CacheWriter& w, double v) { w.Double(v); }
inline void CacheWrite(CacheWriter& w, const std::string& v) { w.Text(v); }
template <class E>
    requires std::is_enum_v<E>
void CacheWrite(CacheWriter& w, E v) {
    w.Int64(static_cast<int64_t>(v));
}
inline void CacheRead(CacheReader& r, bool& v) { v = r.Bool(); }
inline void CacheRead(CacheReader& r, int32_t& v) { v = r.Int32(); }
inline void CacheRead(CacheReader& r, uint32_t& v) { v = r.UInt32(); }
inline void CacheRead(CacheReader& r, int64_t& v) { v = r.Int64(); }
inline void CacheRead(CacheReader& r, float& v) { v = r.Float(); }
inline void CacheRead(CacheReader& r, double& v) { v = r.Double(); }
inline void CacheRead(CacheReader& r, std::string& v) { v = r.Text(); }
template <class E>
    requires std::is_enum_v<E>
void CacheRead(CacheReader& r, E& v) {
    v = static_cast<E>(r.Int64());
}

// --- containers (declared first, so they nest) ---
template <class T, class A>
void CacheWrite(CacheWriter& w, const std::vector<T, A>& v);
template <class T, class A>
void CacheRead(CacheReader& r, std::vector<T, A>& v);
template <class K, class V, class C, class A>
void CacheWrite(CacheWriter& w, const std::map<K, V, C, A>& m);
template <class K, class V, class C, class A>
void CacheRead(CacheReader& r, std::map<K, V, C, A>& m);
template <class K, class V, class H, class E, class A>
void CacheWrite(CacheWriter& w, const std::unordered_map<K, V, H, E, A>& m);
template <class K, class V, class H, class E, class A>
void CacheRead(CacheReader& r, std::unordered_map<K, V, H, E, A>& m);
template <class K, class C, class A>
void CacheWrite(CacheWriter& w, const std::set<K, C, A>& s);
template <class K, class C, class A>
void CacheRead(CacheReader& r, std::set<K, C, A>& s);
template <class K, class H, class E, class A>
void CacheWrite(CacheWriter& w, const std::unordered_set<K, H, E, A>& s);
template <class K, class H, class E, class A>
void CacheRead(CacheReader& r, std::unordered_set<K, H, E, A>& s);
template <class K, class V, class H>
void CacheWrite(CacheWriter& w, const engine::OrderedMap<K, V, H>& m);
template <class K, class V, class H>
void CacheRead(CacheReader& r, engine::OrderedMap<K, V, H>& m);
template <class K1, class K2, class V, class H1, class H2>
void CacheWrite(CacheWriter& w, const PairDictionary<K1, K2, V, H1, H2>& d);
template <class K1, class K2, class V, class H1, class H2>
void CacheRead(CacheReader& r, PairDictionary<K1, K2, V, H1, H2>& d);

template <class T>
void CacheWrite(CacheWriter& w, const std::shared_ptr<T>& p);
template <class T>
void CacheRead(CacheReader& r, std::shared_ptr<T>& p);

template <class T>
void CacheWrite(CacheWriter& w, const std::shared_ptr<T>& p) {
    if (!p) throw CacheFormatError("a shared record is missing");
    CacheWrite(w, *p);
}
template <class T>
void CacheRead(CacheReader& r, std::shared_ptr<T>& p) {
    auto read = std::make_shared<T>();
    CacheRead(r, *read);
    p = std::move(read);
}

template <class T, class A>
void CacheWrite(CacheWriter& w, const std::vector<T, A>& v) {
    w.Count(v.size());
    for (const T& e : v) CacheWrite(w, e);
}
template <class T, class A>
void CacheRead(CacheReader& r, std::vector<T, A>& v) {
    const size_t n = r.Count();
    v.clear();
    v.reserve(n);
    for (size_t i = 0; i < n; ++i) CacheRead(r, v.emplace_back());
}

namespace detail {
template <class Map>
void WriteMap(CacheWriter& w, const Map& m) {
    w.Count(m.size());
    for (const auto& [k, v] : m) {
        CacheWrite(w, k);
        CacheWrite(w, v);
    }
}
// A key read twice is a corrupt file: a container written whole holds each once.
template <class Map, class K, class V>
void ReadMap(CacheReader& r, Map& m) {
    const size_t n = r.Count();
    m.clear();
    for (size_t i = 0; i < n; ++i) {
        K k{};
        CacheRead(r, k);
        V v{};
        CacheRead(r, v);
        if (!m.emplace(std::move(k), std::move(v)).second) throw CacheFormatError("a key repeated in a dictionary");
    }
}
template <class Set>
void WriteSet(CacheWriter& w, const Set& s) {
    w.Count(s.size());
    for (const auto& k : s) CacheWrite(w, k);
}
template <class Set, class K>
void ReadSet(CacheReader& r, Set& s) {
    const size_t n = r.Count();
    s.clear();
    for (size_t i = 0; i < n; ++i) {
        K k{};
        CacheRead(r, k);
        if (!s.insert(std::move(k)).second) throw CacheFormatError("a key repeated in a set");
    }
}
}  // namespace detail

template <class K, class V, class C, class A>
void CacheWrite(CacheWriter& w, const std::map<K, V, C, A>& m) {
    detail::WriteMap(w, m);
}
template <class K, class V, class C, class A>
void CacheRead(CacheReader& r, std::map<K, V, C, A>& m) {
    detail::ReadMap<std::map<K, V, C, A>, K, V>(r, m);
}
template <class K, class V, class H, class E, class A>
void CacheWrite(CacheWriter& w, const std::unordered_map<K, V, H, E, A>& m) {
    detail::WriteMap(w, m);
}
template <class K, class V, class H, class E, class A>
void CacheRead(CacheReader& r, std::unordered_map<K, V, H, E, A>& m) {
    detail::ReadMap<std::unordered_map<K, V, H, E, A>, K, V>(r, m);
}
template <class K, class C, class A>
void CacheWrite(CacheWriter& w, const std::set<K, C, A>& s) {
    detail::WriteSet(w, s);
}
template <class K, class C, class A>
void CacheRead(CacheReader& r, std::set<K, C, A>& s) {
    detail::ReadSet<std::set<K, C, A>, K>(r, s);
}
template <class K, class H, class E, class A>
void CacheWrite(CacheWriter& w, const std::unordered_set<K, H, E, A>& s) {
    detail::WriteSet(w, s);
}
template <class K, class H, class E, class A>
void CacheRead(CacheReader& r, std::unordered_set<K, H, E, A>& s) {
    detail::ReadSet<std::unordered_set<K, H, E, A>, K>(r, s);
}
template <class K, class V, class H>
void CacheWrite(CacheWriter& w, const engine::OrderedMap<K, V, H>& m) {
    detail::WriteMap(w, m);
}
template <class K, class V, class H>
void CacheRead(CacheReader& r, engine::OrderedMap<K, V, H>& m) {
    const size_t n = r.Count();
    m.Clear();
    for (size_t i = 0; i < n; ++i) {
        K k{};
        CacheRead(r, k);
        V v{};
        CacheRead(r, v);
        if (!m.TryAdd(k, std::move(v))) throw CacheFormatError("a key repeated in a dictionary");
    }
}
template <class K1, class K2, class V, class H1, class H2>
void CacheWrite(CacheWriter& w, const PairDictionary<K1, K2, V, H1, H2>& d) {
    w.Count(static_cast<size_t>(std::distance(d.begin(), d.end())));
    for (const auto& [k1, inner] : d) {
        CacheWrite(w, k1);
        CacheWrite(w, inner);
    }
}
template <class K1, class K2, class V, class H1, class H2>
void CacheRead(CacheReader& r, PairDictionary<K1, K2, V, H1, H2>& d) {
    const size_t n = r.Count();
    d.Clear();
    for (size_t i = 0; i < n; ++i) {
        K1 k1{};
        CacheRead(r, k1);
        if (d.ContainsKey1(k1)) throw CacheFormatError("a key repeated in a dictionary");
        typename PairDictionary<K1, K2, V, H1, H2>::InnerDict inner;
        CacheRead(r, inner);
        d.UpdateOrNewDict(k1, std::move(inner));
    }
}

// The whole file image of a payload, and its check.
class CacheFile {
public:
    static constexpr uint32_t FormatVersion = 1;
    static constexpr size_t HeaderSize = 20;
    // Header and payload.
    static std::vector<uint8_t> Pack(const std::vector<uint8_t>& payload, uint32_t layoutVersion);
    // The payload of a file image; throws CacheFormatError for a wrong magic,
    // format or layout version, length or checksum.
    static std::pair<const uint8_t*, size_t> Unpack(const std::vector<uint8_t>& image, uint32_t layoutVersion);
};
