#pragma once
// The field visitors with which the item mall's records are written to and read
// from the local cache: fixed-size lists as a count and their elements, 16-bit
// fields as 32-bit values. For the records' own .cpp files only.
#include <array>
#include <cstddef>
#include <cstdint>

#include "client/store/core/CacheRecord.h"

namespace itemmallcache {

using ::CacheRead;
using ::CacheWrite;

inline void CacheWrite(CacheWriter& w, int16_t v) { w.Int32(v); }
inline void CacheRead(CacheReader& r, int16_t& v) {
    const int32_t x = r.Int32();
    if (x < INT16_MIN || x > INT16_MAX) throw CacheFormatError("a 16-bit field out of range");
    v = static_cast<int16_t>(x);
}
inline void CacheWrite(CacheWriter& w, uint16_t v) { w.UInt32(v); }
inline void CacheRead(CacheReader& r, uint16_t& v) {
    const uint32_t x = r.UInt32();
    if (x > UINT16_MAX) throw CacheFormatError("a 16-bit field out of range");
    v = static_cast<uint16_t>(x);
}

// Another count than the list's own is a foreign file.
template <class T, size_t N>
void CacheWrite(CacheWriter& w, const std::array<T, N>& a) {
    w.Count(N);
    for (const T& e : a) CacheWrite(w, e);
}
template <class T, size_t N>
void CacheRead(CacheReader& r, std::array<T, N>& a) {
    if (r.Count() != N) throw CacheFormatError("a fixed list of another length");
    for (T& e : a) CacheRead(r, e);
}

struct Writer {
    CacheWriter& w;
    template <class T>
    void operator()(const T& v) const {
        CacheWrite(w, v);
    }
};
struct Reader {
    CacheReader& r;
    template <class T>
    void operator()(T& v) const {
        CacheRead(r, v);
    }
};

}  // namespace itemmallcache
