// Long and ragged runs through AESStream: reads and writes that cross the
// stream's internal tiles and batches at every phase, mapped and unmapped,
// checked against a keystream made here block by block.
#include <gtest/gtest.h>
#include <openssl/evp.h>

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

// Block b of the keystream: AES-128-ECB of LE64(b + 1) then 8 zero bytes.
std::vector<uint8_t> BlockByBlockKeystream(const std::string& key, size_t length) {
    auto k = AESStream::DeriveKey(key);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, k.data(), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    // Rounded up to whole blocks because OpenSSL writes 16 bytes at a time: a length of 17 takes
    // 32 bytes, and the resize below cuts it back.
    std::vector<uint8_t> ks((length + 15) & ~size_t(15));
    for (size_t b = 0; b * 16 < length; ++b) {
        unsigned char ctr[16] = {0};
        // The counter is little-endian and starts at 1: block 0 encrypts 01 00 and so on, block
        // 255 encrypts 00 01.
        for (int i = 0; i < 8; ++i) ctr[i] = static_cast<unsigned char>((b + 1) >> (8 * i));
        int ol = 0;
        EVP_EncryptUpdate(ctx, ks.data() + 16 * b, &ol, ctr, 16);
    }
    EVP_CIPHER_CTX_free(ctx);
    ks.resize(length);
    return ks;
}

// A fixed seed gives the same bytes on every run, so a failure can be repeated.
std::vector<uint8_t> Random(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

class CipherStreamRunsTest : public ::testing::Test {
protected:
    zytest::TempDir dir;
    static constexpr size_t kSize = 70000;  // several batches, not a whole number of blocks
    std::vector<uint8_t> plain = Random(kSize, 11);
    // The key text must be the one the tests open the stream with, or no byte would match.
    std::vector<uint8_t> ks = BlockByBlockKeystream("dbs", kSize);

    // Ciphers the file by hand and writes it raw, so the read test does not lean on the stream's
    // own writing.
    void Store() {
        std::vector<uint8_t> raw(kSize);
        for (size_t i = 0; i < kSize; ++i) raw[i] = plain[i] ^ ks[i];
        engine::Files::WriteAllBytes(dir / "data_dbs", raw.data(), raw.size());
    }
};

TEST_F(CipherStreamRunsTest, RaggedReadsMatchThePlainBytesMappedAndUnmapped) {
    Store();
    for (FileAccess access : {FileAccess::Read, FileAccess::ReadWrite}) {
        AESStream s(dir / "data_dbs", FileMode::Open, "dbs", access);
        ASSERT_TRUE(s.IsOpen());
        // Runs around the sizes the stream works in (16, 1024, 8192) at every phase.
        const int64_t lengths[] = {1, 15, 16, 17, 1023, 1024, 1025, 4096, 8191, 8192, 8193, 20000, 65536};
        std::mt19937 rng(5);
        for (int64_t len : lengths) {
            for (int trial = 0; trial < 6; ++trial) {
                // The first two trials start at 0 and 15, the rest at random places that leave
                // room for the whole run: for 65536 bytes the start is at most 4463.
                int64_t pos = trial < 2 ? trial * 15 : int64_t(rng() % (kSize - len));
                // Three marker bytes stand on each side of the target, so a read that spills over
                // either end is caught.
                std::vector<uint8_t> buf(static_cast<size_t>(len) + 6, 0xC3);
                ASSERT_EQ(s.Seek(pos, SeekOrigin::Begin), pos);
                ASSERT_EQ(s.Read(buf.data(), 3, len), len);
                ASSERT_EQ(0, std::memcmp(buf.data() + 3, plain.data() + pos, static_cast<size_t>(len)))
                    << "access " << int(access) << " pos " << pos << " len " << len;
                for (int i : {0, 1, 2}) ASSERT_EQ(buf[i], 0xC3);
                for (size_t i = buf.size() - 3; i < buf.size(); ++i) ASSERT_EQ(buf[i], 0xC3);
            }
        }
        // Sequential 4 KiB reads from an odd start, then a backward seek: what a
        // reader that runs ahead must still get right.
        s.Seek(7, SeekOrigin::Begin);
        std::vector<uint8_t> all(kSize - 7);
        int64_t got = 0;
        for (;;) {
            // Asks for no more than is left: 17 reads of 4096, one of 361, then a count of zero
            // that returns 0 and ends the loop.
            int64_t n = s.Read(all.data(), got, std::min<int64_t>(4096, int64_t(all.size()) - got));
            if (n <= 0) break;
            got += n;
        }
        ASSERT_EQ(got, int64_t(kSize - 7));
        EXPECT_EQ(0, std::memcmp(all.data(), plain.data() + 7, all.size()));
        // Jumps back from the end of the file, so anything kept from the sequential reads must not
        // be served for this position.
        s.Seek(4096, SeekOrigin::Begin);
        uint8_t b[4096];
        ASSERT_EQ(s.Read(b, 0, 4096), 4096);
        EXPECT_EQ(0, std::memcmp(b, plain.data() + 4096, 4096));
    }
}

TEST_F(CipherStreamRunsTest, LongWritesAtOddPositionsStoreTheKeystreamedBytes) {
    Store();
    {
        AESStream s(dir / "data_dbs", FileMode::Open, "dbs");
        ASSERT_TRUE(s.IsOpen());
        struct Run {
            // The runs start off a block edge, except the one at 40000 (16 * 2500), which covers
            // exactly one block. The last ends at 70000, the file's end, so the size must not
            // change.
            int64_t pos, len;
        } runs[] = {{3, 9000}, {20011, 1024}, {40000, 16}, {50001, 19999}};
        for (auto r : runs) {
            auto patch = Random(static_cast<size_t>(r.len), static_cast<uint32_t>(r.pos));
            // Copied before the write, because Write ciphers the patch buffer in place.
            std::copy(patch.begin(), patch.end(), plain.begin() + r.pos);
            ASSERT_EQ(s.Seek(r.pos, SeekOrigin::Begin), r.pos);
            ASSERT_TRUE(s.Write(patch.data(), 0, r.len));
        }
    }
    std::vector<uint8_t> raw;
    // Read raw once the stream's scope has closed, and compared whole, so damage outside the four
    // runs shows as well.
    engine::Files::ReadAllBytes(dir / "data_dbs", raw);
    ASSERT_EQ(raw.size(), kSize);
    for (size_t i = 0; i < kSize; ++i) ASSERT_EQ(raw[i], plain[i] ^ ks[i]) << "at " << i;
}

}  // namespace
