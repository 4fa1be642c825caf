// Every keystream route this CPU runs, held byte for byte against OpenSSL's ECB
// route: random keys, positions and lengths in memory (counters past 32 bits
// included), then a ciphered file read through AESStream on each route, read-only
// (through the read window) and read-write, into buffers at every place in their lines.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

#include "client/assets/AesCtr.h"
#include "client/assets/CipherStream.h"
#include "engine/core/Files.h"
#include "tests/support/TestSupport.h"

using namespace CipherStream;
using engine::FileAccess;
using engine::FileMode;
using engine::SeekOrigin;

namespace {

std::vector<uint8_t> Noise(size_t n, std::mt19937_64& rng) {
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

std::array<uint8_t, 16> RandomKey(std::mt19937_64& rng) {
    std::array<uint8_t, 16> k{};
    for (auto& b : k) b = static_cast<uint8_t>(rng());
    return k;
}

// Keystream bytes [position, position + n) one OpenSSL ECB block at a time, apart from
// every route's code.
std::vector<uint8_t> OneBlockAtATime(const std::array<uint8_t, 16>& key, int64_t position, size_t n) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::vector<uint8_t> ks(n);
    for (size_t i = 0; i < n;) {
        const uint64_t p = static_cast<uint64_t>(position) + i;
        unsigned char ctr[16] = {0}, out[16];
        for (int b = 0; b < 8; ++b) ctr[b] = static_cast<unsigned char>(((p >> 4) + 1) >> (8 * b));
        int ol = 0;
        EVP_EncryptUpdate(ctx, out, &ol, ctr, 16);
        for (size_t j = p & 15; j < 16 && i < n; ++j, ++i) ks[i] = out[j];
    }
    EVP_CIPHER_CTX_free(ctx);
    return ks;
}

std::string Names(const std::vector<AesRoute>& routes) {
    std::string s;
    for (AesRoute r : routes) s += std::string(s.empty() ? "" : " ") + AesCtr::Name(r);
    return s;
}

}  // namespace

TEST(AesCtrRoutesTest, EveryRouteMakesTheEcbKeystreamAtAnyPositionAndLength) {
    const auto routes = AesCtr::Routes();
    SCOPED_TRACE("routes: " + Names(routes));
    ASSERT_EQ(routes.front(), AesRoute::Ecb);
    EXPECT_EQ(routes.back(), AesCtr::BestRoute());
    std::mt19937_64 rng(90);
    // Around a block, the 8- and 16-block steps and the ECB route's tiles and batches.
    const int64_t lengths[] = {0, 1, 15, 16, 17, 127, 128, 129, 255, 256, 257, 1023, 1025, 4096, 8191, 8193, 70001};
    for (int trial = 0; trial < 60; ++trial) {
        const auto key = RandomKey(rng);
        AesCtr ecb(key, AesRoute::Ecb);
        ASSERT_TRUE(ecb.ok());
        const int64_t length = trial < 17 ? lengths[trial] : int64_t(rng() % 20000);
        // Small positions, and ones whose block counter crosses 2^32 within the run.
        int64_t position = int64_t(rng() % 100000);
        if (trial % 3 == 2) position = (int64_t(1) << 36) - int64_t(rng() % 4096);
        const auto plain = Noise(static_cast<size_t>(length), rng);
        std::vector<uint8_t> want(plain.size());
        ecb.Apply(plain.data(), want.data(), length, position);
        if (trial < 20) {
            const auto ks = OneBlockAtATime(key, position, plain.size());
            for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(want[i], plain[i] ^ ks[i]) << "ecb, byte " << i;
        }
        for (AesRoute route : routes) {
            AesCtr ctr(key, route);
            ASSERT_EQ(ctr.route(), route);
            // Out of place into a buffer shifted off its line, then in place.
            const size_t shift = static_cast<size_t>(rng() % 64);
            std::vector<uint8_t> out(plain.size() + shift + 1, 0x5A);
            ctr.Apply(plain.data(), out.data() + shift, length, position);
            ASSERT_TRUE(std::equal(want.begin(), want.end(), out.begin() + static_cast<ptrdiff_t>(shift)))
                << AesCtr::Name(route) << " at " << position << " length " << length;
            EXPECT_EQ(out[plain.size() + shift], 0x5A) << AesCtr::Name(route) << ": wrote past the end";
            auto inPlace = plain;
            ctr.Apply(inPlace.data(), inPlace.data(), length, position);
            ASSERT_EQ(inPlace, want) << AesCtr::Name(route) << " in place at " << position << " length " << length;
        }
    }
}

// Run with ZY_AES_ROUTE set (the portable-CPU entry of the suite): the cap holds, so the
// other tests of this run go the way a CPU without the faster routes goes.
TEST(AesCtrRoutesTest, ACappedRouteIsTheBestOneTaken) {
    const char* cap = std::getenv("ZY_AES_ROUTE");
    if (!cap || !*cap) GTEST_SKIP() << "ZY_AES_ROUTE is not set";
    const std::string want = cap;
    ASSERT_TRUE(want == "ecb" || want == "aesni") << want;
    EXPECT_EQ(AesCtr::Name(AesCtr::BestRoute()), want);
    EXPECT_EQ(AesCtr::Name(AesCtr::Routes().back()), want);
    AesCtr ctr(AESStream::DeriveKey("dbs"));
    EXPECT_EQ(AesCtr::Name(ctr.route()), want);
    AesCtr fast(AESStream::DeriveKey("dbs"), AesRoute::Vaes);
    EXPECT_EQ(AesCtr::Name(fast.route()), want) << "a route asked for by name stays under the cap";
}

TEST(AesCtrRoutesTest, ACipheredFileReadsTheSameThroughEveryRoute) {
    zytest::TempDir dir;
    std::mt19937_64 rng(1790);
    constexpr size_t kSize = 900 * 1024 + 77;  // many read windows
    for (int file = 0; file < 3; ++file) {
        const std::string keyText = "data_" + std::to_string(rng() % 100000);
        const auto plain = Noise(kSize, rng);
        std::vector<uint8_t> stored(kSize);
        {
            AesCtr ecb(AESStream::DeriveKey(keyText), AesRoute::Ecb);
            ecb.Apply(plain.data(), stored.data(), int64_t(kSize), 0);
        }
        const std::string path = dir / keyText;
        engine::Files::WriteAllBytes(path, stored.data(), stored.size());
        for (FileAccess access : {FileAccess::Read, FileAccess::ReadWrite}) {
            for (AesRoute route : AesCtr::Routes()) {
                AESStream s(path, FileMode::Open, keyText, access);
                ASSERT_TRUE(s.IsOpen()) << s.error();
                s.UseRoute(route);
                ASSERT_EQ(s.route(), route);
                std::vector<uint8_t> buf(kSize + 128);
                for (int read = 0; read < 40; ++read) {
                    // Longer and shorter than a window, a few bytes, to the end and past it.
                    const int64_t len = read % 4 == 0   ? int64_t(rng() % 600000) + 65536
                                        : read % 4 == 1 ? int64_t(rng() % 65536)
                                        : read % 4 == 2 ? int64_t(rng() % 300)
                                                        : int64_t(kSize);
                    const int64_t pos = int64_t(rng() % kSize);
                    const int64_t offset = int64_t(rng() % 64);
                    const int64_t want = std::min<int64_t>(len, int64_t(kSize) - pos);
                    ASSERT_EQ(s.Seek(pos, SeekOrigin::Begin), pos);
                    ASSERT_EQ(s.Read(buf.data(), offset, len), want);
                    ASSERT_EQ(0, std::memcmp(buf.data() + offset, plain.data() + pos, static_cast<size_t>(want)))
                        << AesCtr::Name(route) << " access " << int(access) << " pos " << pos << " len " << len;
                    ASSERT_EQ(s.Position(), pos + want);
                }
            }
        }
    }
}
