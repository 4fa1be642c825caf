/*
 * Holds the AES and XOR file streams against keystreams worked out here with direct OpenSSL calls,
 * so an error in the streams' key derivation or counter cannot cancel itself out by being used for
 * both writing and reading. The fixture opens streams in a temporary folder, and its write helper
 * returns the raw stored bytes for comparison. Each stored byte depends only on the plain byte,
 * the key and the position, so lengths are kept, any range can be read or rewritten alone, and a
 * wrong key yields other bytes, not an error. Write ciphers the caller's buffer in place, so tests
 * keep their own copy of what they wrote.
 */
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

namespace {

// The keystreams computed here from the primitives, independently of the streams.
std::vector<uint8_t> IndependentAesKeystream(const std::string& key, size_t length) {
    unsigned char salt[16];
    unsigned int sl = 0;
    std::string s = "kBLK_" + key;
    // The salt is the MD5 of the prefixed key text, so it needs no place in the file and differs
    // from key to key.
    EVP_Digest(s.data(), s.size(), salt, &sl, EVP_md5(), nullptr);
    unsigned char k[16];
    PKCS5_PBKDF2_HMAC(key.data(), static_cast<int>(key.size()), salt, 16, 1000, EVP_sha1(), 16, k);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, k, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::vector<uint8_t> ks(length);
    for (size_t block = 0; block * 16 < length; ++block) {
        unsigned char ctr[16] = {0}, out[16];
        // Counting starts at 1, so the first block of the file encrypts the value 1, not 0.
        uint64_t n = block + 1;
        // Only the low 8 bytes carry the counter, lowest byte first; the upper 8 stay zero.
        for (int i = 0; i < 8; ++i) ctr[i] = static_cast<unsigned char>(n >> (8 * i));
        int ol = 0;
        EVP_EncryptUpdate(ctx, out, &ol, ctr, 16);
        // The last block may be used in part: for 1000 bytes, block 62 starts at 992 and gives 8
        // bytes.
        for (size_t i = 0; i < 16 && block * 16 + i < length; ++i) ks[block * 16 + i] = out[i];
    }
    EVP_CIPHER_CTX_free(ctx);
    return ks;
}

std::vector<uint8_t> IndependentXorKeystream(const std::string& key, size_t length) {
    unsigned char pad[16];
    unsigned int pl = 0;
    std::string s = "kMSK_" + key;
    EVP_Digest(s.data(), s.size(), pad, &pl, EVP_md5(), nullptr);
    std::vector<uint8_t> ks(length);
    // One 16-byte pad repeats through the file, so position 37 uses pad byte 5.
    for (size_t i = 0; i < length; ++i) ks[i] = pad[i % 16];
    return ks;
}

// The same size and seed give the same bytes, so expected data can be made again at will.
std::vector<uint8_t> Plain(size_t n, uint32_t seed = 7) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

class CipherStreamTest : public ::testing::Test {
protected:
    zytest::TempDir dir;

    std::unique_ptr<engine::FileStream> Make(int mode, const std::string& name, FileMode fm, const std::string& key,
                                             FileAccess access = FileAccess::ReadWrite) {
        return CipherHelper::CreateCipherStream(mode, dir / name, fm, key, nullptr, access);
    }
    // Writes `plain` through a stream of the mode and returns the raw stored bytes.
    std::vector<uint8_t> WriteThrough(int mode, const std::string& name, const std::string& key,
                                      std::vector<uint8_t> plain) {
        // The vector was taken by value, so the in-place ciphering spoils this copy and not the
        // caller's.
        auto s = Make(mode, name, FileMode::Create, key);
        EXPECT_TRUE(s);
        EXPECT_TRUE(s->Write(plain.data(), 0, static_cast<int64_t>(plain.size())));
        // Closed before the raw read, so everything written is in the file by then.
        s->Close();
        std::vector<uint8_t> raw;
        engine::Files::ReadAllBytes(dir / name, raw);
        return raw;
    }
};

TEST_F(CipherStreamTest, StoredBytesArePlainXorTheIndependentKeystream) {
    const auto plain = Plain(1000);
    struct Case {
        int mode;
        // The keystream is as long as the plain data, one byte for each stored byte.
        std::vector<uint8_t> ks;
    } cases[] = {{eCM_AES, IndependentAesKeystream("data_ui_login", 1000)},
                 {eCM_XOR, IndependentXorKeystream("data_ui_login", 1000)}};
    for (auto& c : cases) {
        auto raw = WriteThrough(c.mode, "f" + std::to_string(c.mode), "data_ui_login", plain);
        ASSERT_EQ(raw.size(), plain.size()) << "no header, no padding";
        for (size_t i = 0; i < raw.size(); ++i) ASSERT_EQ(raw[i], plain[i] ^ c.ks[i]) << "mode " << c.mode << " at " << i;
    }
    // The derived key is the first 16 bytes of PBKDF2 as computed above.
    EXPECT_NE(AESStream::DeriveKey("a"), AESStream::DeriveKey("A"));
}

TEST_F(CipherStreamTest, ReadsAtAnyPositionAndLengthMatchTheWholeFile) {
    const auto plain = Plain(4096 * 3 + 77);
    for (int mode : {int(eCM_AES), int(eCM_XOR)}) {
        WriteThrough(mode, "r", "dbs", plain);
        auto s = Make(mode, "r", FileMode::Open, "dbs", FileAccess::Read);
        ASSERT_TRUE(s);
        // Picked around block edges: 5 + 11 ends right at 16 and 5 + 12 one past it, 15 + 17 ends
        // at 32 and 15 + 18 crosses it, and 31 is the last byte of a block. Two ranges run to the
        // file's end at 12365.
        struct Range {
            int64_t pos, len;
        } ranges[] = {{5, 11}, {5, 12}, {15, 17}, {15, 18}, {16, 16}, {0, 1}, {31, 1}, {17, 4096 + 3},
                      {4095, 4098}, {12000, 4096 * 3 + 77 - 12000}, {1, 4096 * 3 + 76}};
        for (auto r : ranges) {
            // Four marker bytes on each side of the target catch a read or a decipher step that
            // touches more than it was asked for.
            std::vector<uint8_t> buf(static_cast<size_t>(r.len) + 8, 0xEE);
            ASSERT_EQ(s->Seek(r.pos, engine::SeekOrigin::Begin), r.pos);
            ASSERT_EQ(s->Read(buf.data(), 4, r.len), r.len);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(buf[i], 0xEE) << "before the offset";
            for (size_t i = buf.size() - 4; i < buf.size(); ++i) EXPECT_EQ(buf[i], 0xEE) << "after offset + count";
            ASSERT_EQ(0, std::memcmp(buf.data() + 4, plain.data() + r.pos, static_cast<size_t>(r.len)))
                << "mode " << mode << " pos " << r.pos << " len " << r.len;
            EXPECT_EQ(s->Position(), r.pos + r.len);
        }
        // Chunked reads of odd sizes end to end, then single bytes.
        s->Seek(0, engine::SeekOrigin::Begin);
        std::vector<uint8_t> all;
        std::mt19937 rng(3);
        for (;;) {
            uint8_t chunk[300];
            // The count is between 1 and 299, so it fits the chunk and is never zero; a result of
            // 0 can then only mean the end of the file.
            int64_t n = s->Read(chunk, 0, 1 + rng() % 299);
            if (n <= 0) break;
            all.insert(all.end(), chunk, chunk + n);
        }
        EXPECT_EQ(all, plain);
        s->Seek(37, engine::SeekOrigin::Begin);
        // Position 37 is byte 5 of its block, so a single byte must pick up the keystream
        // mid-block.
        EXPECT_EQ(s->ReadByte(), plain[37]);
    }
}

TEST_F(CipherStreamTest, WritesAnywhereAndLeaveTheCallersBufferCiphered) {
    for (int mode : {int(eCM_AES), int(eCM_XOR)}) {
        auto plain = Plain(100, 9);
        WriteThrough(mode, "w", "cache", plain);
        auto s = Make(mode, "w", FileMode::Open, "cache");
        ASSERT_TRUE(s);
        std::vector<uint8_t> patch = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        // Kept because patch no longer holds the plain bytes after the write.
        auto original = patch;
        s->Seek(13, engine::SeekOrigin::Begin);
        // Covers positions 13 to 32: the tail of one block, a whole one and the first byte of a
        // third.
        ASSERT_TRUE(s->Write(patch.data(), 0, 20));
        EXPECT_NE(patch, original) << "the caller's buffer holds the ciphered bytes";
        EXPECT_EQ(s->Length(), 100) << "writing inside the file does not grow it";
        s->Seek(60, engine::SeekOrigin::Begin);
        ASSERT_TRUE(s->WriteByte(0xAB));
        // The expected contents take the saved copy; the patch buffer would put ciphered bytes
        // here.
        std::copy(original.begin(), original.end(), plain.begin() + 13);
        plain[60] = 0xAB;
        s->Seek(0, engine::SeekOrigin::Begin);
        std::vector<uint8_t> back(100);
        ASSERT_EQ(s->Read(back.data(), 0, 100), 100);
        EXPECT_EQ(back, plain);
    }
}

TEST_F(CipherStreamTest, AnotherKeyOrClassReadsOtherBytesWithoutError) {
    const auto plain = Plain(64);
    WriteThrough(eCM_AES, "k", "ui", plain);
    struct Case {
        int mode;
        const char* key;
        // Tells whether the plain bytes should come back. Letter case and a trailing space both
        // count as part of the key.
        bool same;
    } cases[] = {{eCM_AES, "ui", true}, {eCM_AES, "UI", false}, {eCM_AES, "ui ", false},
                 {eCM_XOR, "ui", false}, {eCM_None, "ui", false}};
    for (auto& c : cases) {
        auto s = Make(c.mode, "k", FileMode::Open, c.key, FileAccess::Read);
        // Opening succeeds for every case, since the file carries nothing a key could be checked
        // against; callers notice a wrong key only from the contents.
        ASSERT_TRUE(s);
        std::vector<uint8_t> back(64);
        ASSERT_EQ(s->Read(back.data(), 0, 64), 64);
        EXPECT_EQ(back == plain, c.same) << c.mode << " " << c.key;
    }
}

TEST_F(CipherStreamTest, ShortReadAtTheEndDeciphersOnlyWhatItReturned) {
    const auto plain = Plain(21);
    for (int mode : {int(eCM_AES), int(eCM_XOR)}) {
        WriteThrough(mode, "s", "k", plain);
        for (FileAccess access : {FileAccess::Read, FileAccess::ReadWrite}) {  // mapped and plain reads
            auto s = Make(mode, "s", FileMode::Open, "k", access);
            s->Seek(10, engine::SeekOrigin::Begin);
            std::vector<uint8_t> buf(40, 0x5A);
            // 21 bytes with the position at 10 leave 11, though 40 are asked for. Deciphering by
            // the requested count would change the markers from index 11 on.
            ASSERT_EQ(s->Read(buf.data(), 0, 40), 11);
            EXPECT_EQ(0, std::memcmp(buf.data(), plain.data() + 10, 11));
            for (size_t i = 11; i < buf.size(); ++i) ASSERT_EQ(buf[i], 0x5A) << "past the returned count";
            // At the end a further read returns 0, and the position must not have moved by the 40
            // requested.
            EXPECT_EQ(s->Read(buf.data(), 0, 40), 0);
        }
    }
}

TEST_F(CipherStreamTest, ZeroLengthFilesAndPlainFallbackModes) {
    engine::Files::WriteAllBytes(dir / "empty", "", 0);
    // Only 1 and 2 select a cipher; the other values, negative and unknown ones included, give a
    // plain stream instead of failing.
    for (int mode : {0, 1, 2, 3, -1, 99}) {
        auto s = Make(mode, "empty", FileMode::Open, "x", FileAccess::Read);
        ASSERT_TRUE(s);
        uint8_t b[4];
        // An empty file has to open and report its end at once, also with read-only access.
        EXPECT_EQ(s->Read(b, 0, 4), 0);
        EXPECT_EQ(s->Length(), 0);
        bool cipher = mode == 1 || mode == 2;
        // The concrete type is checked because an empty file would read the same through any of
        // the streams.
        EXPECT_EQ(dynamic_cast<AESStream*>(s.get()) != nullptr, mode == 2);
        EXPECT_EQ(dynamic_cast<XORStream*>(s.get()) != nullptr, mode == 1);
        if (!cipher) {
            // A plain stream: what is written is stored as it stands.
            auto w = Make(mode, "plain", FileMode::Create, "x");
            uint8_t data[3] = {1, 2, 3};
            ASSERT_TRUE(w->Write(data, 0, 3));
            w->Close();
            std::vector<uint8_t> raw;
            engine::Files::ReadAllBytes(dir / "plain", raw);
            EXPECT_EQ(raw, (std::vector<uint8_t>{1, 2, 3}));
        }
    }
    EXPECT_EQ(CipherHelper::DefaultCipherMode, eCM_XOR);
}

TEST_F(CipherStreamTest, OpeningAMissingFileFailsWithThePlatformsMessage) {
    // The plain stream and both ciphers must report a failed open alike: an empty pointer, with
    // the reason in the caller's string.
    for (int mode : {0, 1, 2}) {
        std::string error;
        auto s = CipherHelper::CreateCipherStream(mode, dir / "nope/data_x", FileMode::Open, "x", &error);
        EXPECT_FALSE(s);
        EXPECT_NE(error.find("Could not find file"), std::string::npos) << error;
    }
}

}  // namespace
