// Local cache records: a file image, then its payload read as the cached tables
// (data versions, shelves, shops). A payload either reads whole or throws the
// format error; one read, written back and read again, writes the same bytes.
#include <exception>
#include <vector>

#include "client/store/core/CacheRecord.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "fuzz/FuzzTarget.h"

namespace {

template <class T>
void RoundTrip(const uint8_t* data, size_t size) {
    T first{};
    try {
        CacheReader r(data, size);
        CacheRead(r, first);
        r.End();
    } catch (const CacheFormatError&) {
        return;
    }
    CacheWriter w1;
    CacheWrite(w1, first);
    T second{};
    CacheReader r2(w1.bytes().data(), w1.bytes().size());
    CacheRead(r2, second);
    r2.End();
    CacheWriter w2;
    CacheWrite(w2, second);
    ZY_FUZZ_CHECK(w1.bytes() == w2.bytes());
}

}  // namespace

ZY_FUZZ_TARGET(cache_record) {
    // A whole file image gives its payload; any other input is read as a payload.
    const std::vector<uint8_t> image(data, data + size);
    try {
        const auto [payload, length] = CacheFile::Unpack(image, 1);
        ZY_FUZZ_CHECK(payload >= image.data() && payload + length <= image.data() + image.size());
        data = payload;
        size = length;
    } catch (const CacheFormatError&) {
    }
    RoundTrip<decltype(SystemDB::DataVersionDict)>(data, size);
    RoundTrip<decltype(ItemmallDB::AllShelvesInfo)>(data, size);
    RoundTrip<decltype(ItemmallDB::AllShopInfo)>(data, size);
    return 0;
}
