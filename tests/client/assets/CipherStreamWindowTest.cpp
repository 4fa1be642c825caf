// Long reads of read-only streams, which walk the file a read window at a time:
// every length around and past the window, from every place in a line, into
// buffers at every place in theirs, for the plain file stream and both ciphers;
// and a file cut in the middle of a long read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "client/assets/CipherStream.h"
#include "engine/core/Files.h"
#include "tests/support/TestSupport.h"

using namespace CipherStream;
using engine::FileAccess;
using engine::FileMode;
using engine::SeekOrigin;

namespace {

constexpr int64_t kWindowSize = 64 * 1024;  // the streams' read window
constexpr size_t kSize = 5 * kWindowSize + 333;

std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

class CipherStreamWindowTest : public ::testing::Test {
protected:
    zytest::TempDir dir;
    std::vector<uint8_t> plain = Noise(kSize, 3);

    std::string Store(int mode) {
        const std::string path = dir / ("data_" + std::to_string(mode));
        auto s = CipherHelper::CreateCipherStream(mode, path, FileMode::Create, "data_w");
        EXPECT_TRUE(s);
        auto copy = plain;
        EXPECT_TRUE(s->Write(copy.data(), 0, static_cast<int64_t>(copy.size())));
        return path;
    }
    std::unique_ptr<engine::FileStream> Open(int mode, const std::string& path) {
        return CipherHelper::CreateCipherStream(mode, path, FileMode::Open, "data_w", nullptr, FileAccess::Read);
    }
};

TEST_F(CipherStreamWindowTest, LongReadsFromAnyPlaceIntoAnyBufferGiveThePlainBytes) {
    const int64_t lengths[] = {kWindowSize - 1, kWindowSize, kWindowSize + 1, 3 * kWindowSize + 17, int64_t(kSize)};
    const int64_t starts[] = {0, 1, 63, 64, 100, kWindowSize - 5, kWindowSize, 2 * kWindowSize + 37};
    for (const int mode : {eCM_None, eCM_XOR, eCM_AES}) {
        const std::string path = Store(mode);
        auto s = Open(mode, path);
        ASSERT_TRUE(s) << mode;
        std::vector<uint8_t> buf(kSize + 128);
        for (int64_t len : lengths) {
            for (int64_t start : starts) {
                const int64_t want = std::min<int64_t>(len, int64_t(kSize) - start);
                // The buffer at every place in its line, and the file's place plus one.
                for (int64_t skew : {int64_t(0), int64_t(1), int64_t(16), int64_t(37), start % 64}) {
                    std::fill(buf.begin(), buf.end(), uint8_t(0xA5));
                    ASSERT_EQ(s->Seek(start, SeekOrigin::Begin), start);
                    ASSERT_EQ(s->Read(buf.data(), skew, len), want) << mode << " " << start << " " << len << " " << skew;
                    ASSERT_EQ(s->Position(), start + want);
                    ASSERT_EQ(0, std::memcmp(buf.data() + skew, plain.data() + start, static_cast<size_t>(want)))
                        << "mode " << mode << " start " << start << " len " << len << " skew " << skew;
                    for (int64_t i = 0; i < skew; ++i) ASSERT_EQ(buf[size_t(i)], 0xA5);
                    ASSERT_EQ(buf[size_t(skew + want)], 0xA5);
                }
            }
        }
        // Front to back in reads that straddle the windows, then back to the start.
        std::vector<uint8_t> all(kSize);
        s->Seek(0, SeekOrigin::Begin);
        int64_t got = 0;
        while (got < int64_t(kSize)) {
            const int64_t n = s->Read(all.data(), got, std::min<int64_t>(5000, int64_t(kSize) - got));
            ASSERT_GT(n, 0);
            got += n;
        }
        EXPECT_EQ(s->Read(all.data(), 0, 10), 0);  // at the end
        EXPECT_EQ(all, plain) << mode;
        s->Seek(10, SeekOrigin::Begin);
        uint8_t b[100];
        ASSERT_EQ(s->Read(b, 0, 100), 100);
        EXPECT_EQ(0, std::memcmp(b, plain.data() + 10, 100)) << mode;
    }
}

TEST_F(CipherStreamWindowTest, ALongReadAcrossACutReturnsTheBytesBeforeIt) {
    for (const int mode : {eCM_None, eCM_XOR, eCM_AES}) {
        const std::string path = Store(mode);
        auto s = Open(mode, path);
        ASSERT_TRUE(s);
        uint8_t first[16];
        ASSERT_EQ(s->Read(first, 0, 16), 16);  // the first window is read before the cut
        const int64_t cut = 2 * kWindowSize + 1000;
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(cut)), 0);
        std::vector<uint8_t> buf(kSize);
        ASSERT_EQ(s->Read(buf.data(), 0, int64_t(kSize)), cut - 16) << mode;
        EXPECT_EQ(0, std::memcmp(buf.data(), plain.data() + 16, static_cast<size_t>(cut - 16))) << mode;
        EXPECT_EQ(s->Read(buf.data(), 0, 100), 0) << mode;  // the new end
        s->Seek(cut + 50, SeekOrigin::Begin);
        EXPECT_EQ(s->Read(buf.data(), 0, 100), 0) << mode;
    }
}

}  // namespace
