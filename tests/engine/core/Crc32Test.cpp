// engine::Crc32 against zlib's crc32: the same value for any length and alignment,
// and the same chaining, so a CRC carried across pieces (a download's chunks, a
// resumed file) matches one over the whole.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "engine/core/Crc32.h"

TEST(Crc32Test, MatchesZlibForAnyLengthAlignmentAndSplit) {
    std::mt19937 rng(32);
    std::vector<uint8_t> bytes(300000);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    const size_t lengths[] = {0, 1, 3, 15, 16, 17, 63, 64, 65, 255, 256, 4095, 4097, 65536, 299000};
    for (size_t len : lengths) {
        for (size_t start : {size_t(0), size_t(1), size_t(7), size_t(33)}) {
            const uint8_t* p = bytes.data() + start;
            const auto want = static_cast<uint32_t>(crc32(0L, p, static_cast<uInt>(len)));
            EXPECT_EQ(engine::Crc32(0, p, len), want) << "length " << len << " from " << start;
            const size_t cut = len ? rng() % len : 0;
            EXPECT_EQ(engine::Crc32(engine::Crc32(0, p, cut), p + cut, len - cut), want)
                << "length " << len << " cut at " << cut;
        }
    }
    EXPECT_EQ(engine::Crc32(0x12345678u, nullptr, 0), 0x12345678u);
}
