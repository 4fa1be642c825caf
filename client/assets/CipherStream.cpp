#include "client/assets/CipherStream.h"

#include <openssl/evp.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace CipherStream {

namespace {
std::array<uint8_t, 16> Md5(const std::string& text) {
    std::array<uint8_t, 16> out{};
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), out.data(), &len, EVP_md5(), nullptr);
    return out;
}

typedef uint8_t V16 __attribute__((vector_size(16)));

inline V16 Load16(const uint8_t* p) {
    V16 v;
    std::memcpy(&v, p, 16);
    return v;
}
inline void Store16(uint8_t* p, V16 v) { std::memcpy(p, &v, 16); }

inline void Xor16(const uint8_t* src, const uint8_t* ks, uint8_t* dst) { Store16(dst, Load16(src) ^ Load16(ks)); }

// dst = src ^ ks over n bytes, 64 at a time where it can; src may equal dst, ks
// never overlaps either. Plain vector values (no arrays), so nothing goes through
// the stack. While it works it asks for the lines of what comes next (psn bytes
// at ps, pdn bytes at pd, to be written), which then arrive from memory while the
// cipher makes the next keystream.
inline void XorSpan(const uint8_t* src, const uint8_t* ks, uint8_t* dst, int64_t n, const uint8_t* ps,
                    int64_t psn, uint8_t* pd, int64_t pdn) {
    int64_t i = 0;
    for (; i + 64 <= n; i += 64) {
        if (i < psn) __builtin_prefetch(ps + i, 0, 3);
        if (i < pdn) __builtin_prefetch(pd + i, 1, 3);
        V16 a0 = Load16(src + i), a1 = Load16(src + i + 16), a2 = Load16(src + i + 32), a3 = Load16(src + i + 48);
        a0 ^= Load16(ks + i);
        a1 ^= Load16(ks + i + 16);
        a2 ^= Load16(ks + i + 32);
        a3 ^= Load16(ks + i + 48);
        Store16(dst + i, a0);
        Store16(dst + i + 16, a1);
        Store16(dst + i + 32, a2);
        Store16(dst + i + 48, a3);
    }
    for (int64_t j = i; j < psn; j += 64) __builtin_prefetch(ps + j, 0, 3);
    for (int64_t j = i; j < pdn; j += 64) __builtin_prefetch(pd + j, 1, 3);
    for (; i + 16 <= n; i += 16) Xor16(src + i, ks + i, dst + i);
    for (; i < n; ++i) dst[i] = src[i] ^ ks[i];
}

inline void Prefetch(const uint8_t* src, bool withSrc, uint8_t* dst, int64_t n) {
    for (int64_t i = 0; i < n; i += 64) {
        if (withSrc) __builtin_prefetch(src + i, 0, 3);
        __builtin_prefetch(dst + i, 1, 3);
    }
}
}  // namespace

std::array<uint8_t, 16> XorPad(const std::string& key) { return Md5("kMSK_" + key); }

// --- XORStream -----------------------------------------------------------------

XORStream::XORStream(const std::string& path, engine::FileMode mode, const std::string& key,
                     engine::FileAccess access) {
    if (OpenFile(path, mode, access, &m_Error)) m_Salt = XorPad(key);
}

void XORStream::Cipher(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position) const {
    if (count <= 0) return;
    uint8_t pad[32];
    std::memcpy(pad, m_Salt.data(), 16);
    std::memcpy(pad + 16, m_Salt.data(), 16);
    const uint8_t* ks = pad + (position & 15);  // 16 keystream bytes from this phase
    int64_t i = 0;
    for (; i + 16 <= count; i += 16) Xor16(src + i, ks, dst + i);
    for (int j = 0; i < count; ++i, ++j) dst[i] = src[i] ^ ks[j];
}

int64_t XORStream::Read(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!CanRead() || !buffer || offset < 0 || count < 0) return -1;
    const int64_t s = Position();
    uint8_t* dst = buffer + offset;
    int64_t n;
    if (Windowed()) {
        // Deciphered from the read window straight into the caller's buffer.
        n = ReadWindowed(s, count, [this, dst, s](const uint8_t* src, int64_t at, int64_t len, int64_t) {
            Cipher(src, dst + at, len, s + at);
        });
    } else {
        n = ReadAt(s, dst, count);
        if (n > 0) Cipher(dst, dst, n, s);
    }
    if (n > 0) Advance(n);
    return n;
}

bool XORStream::Write(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!CanWrite() || offset < 0 || count < 0 || (!buffer && count > 0)) return false;
    if (count > 0) Cipher(buffer + offset, buffer + offset, count, Position());
    return FileStream::Write(buffer, offset, count);
}

// --- AESStream -----------------------------------------------------------------

std::array<uint8_t, 16> AESStream::DeriveKey(const std::string& key) {
    std::array<uint8_t, 16> salt = Md5("kBLK_" + key), out{};
    PKCS5_PBKDF2_HMAC(key.data(), static_cast<int>(key.size()), salt.data(), static_cast<int>(salt.size()), 1000,
                      EVP_sha1(), 16, out.data());
    return out;
}

AESStream::AESStream(const std::string& path, engine::FileMode mode, const std::string& key,
                     engine::FileAccess access) {
    if (!OpenFile(path, mode, access, &m_Error)) return;
    auto k = DeriveKey(key);
    m_Encryptor = EVP_CIPHER_CTX_new();
    if (!m_Encryptor || EVP_EncryptInit_ex(m_Encryptor, EVP_aes_128_ecb(), nullptr, k.data(), nullptr) != 1) {
        m_Error = "AES set-up failed: " + path;
        Close();
        return;
    }
    EVP_CIPHER_CTX_set_padding(m_Encryptor, 0);
    m_Scratch.reset(new uint8_t[2 * kBatch]());  // counter blocks (upper halves stay zero), keystream
}

AESStream::~AESStream() {
    if (m_Encryptor) EVP_CIPHER_CTX_free(m_Encryptor);
}

void AESStream::Cipher(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position) {
    Cipher(src, dst, count, position, 0);
}

void AESStream::Cipher(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position, int64_t srcAhead) {
    if (count <= 0 || !m_Encryptor) return;
    uint64_t n = static_cast<uint64_t>(position) >> 4;
    int64_t skip = position & 15;  // the range may start inside block n
    uint8_t* ctr = m_Scratch.get();
    uint8_t* ks = ctr + kBatch;
    // The first tile's lines; a sequential reader's previous read already asked
    // for its source.
    const bool sequential = position == m_AheadFrom;
    Prefetch(src, !sequential, dst, std::min<int64_t>(count, kTile - skip));
    int64_t done = 0;
    while (done < count) {
        // A batch covers every block the rest of the range touches, the partial
        // first and last blocks included, up to kBatch bytes.
        const int64_t want = skip + (count - done);
        const int blocks = static_cast<int>(std::min<int64_t>((want + 15) >> 4, kBatch / 16));
        // Counter block n = LE64(n + 1), 8 zero bytes. The upper halves were zeroed
        // once; only the low halves change, and not at all on a re-read.
        if (n != m_CounterBase || blocks > m_CounterBlocks) {
            uint64_t c = n + 1;
            for (int b = 0; b < blocks; ++b, ++c) {
                uint64_t le = c;
                if constexpr (std::endian::native != std::endian::little) le = __builtin_bswap64(le);
                std::memcpy(ctr + 16 * b, &le, 8);
            }
            m_CounterBase = n;
            m_CounterBlocks = blocks;
        }
        // The range's bytes of this batch are ks[skip, end).
        const int64_t take = std::min<int64_t>(int64_t(blocks) * 16 - skip, count - done);
        const int64_t end = skip + take;
        // Tile by tile: a tile's keystream in one ECB call, then its XOR, which asks
        // for the next tile's lines as it goes. Memory and the cipher overlap, as
        // they do inside a fused counter-mode loop; a whole batch in one call would
        // leave them one after the other.
        for (int64_t t = 0; t < end; t += kTile) {
            const int64_t tileEnd = std::min<int64_t>(t + kTile, (end + 15) & ~int64_t(15));
            int outLen = 0;
            EVP_EncryptUpdate(m_Encryptor, ks + t, &outLen, ctr + t, static_cast<int>(tileEnd - t));
            const int64_t lo = std::max<int64_t>(t, skip), hi = std::min<int64_t>(tileEnd, end);
            const int64_t at = done + (lo - skip);  // range offset of ks[lo]
            const int64_t next = done + (hi - skip);
            const int64_t ahead = std::min<int64_t>(kTile, count - next);
            // At the end of the range: the source the next sequential read starts with.
            const int64_t srcNext = next == count ? std::min<int64_t>(kTile, srcAhead) : ahead;
            XorSpan(src + at, ks + lo, dst + at, hi - lo, src + next, srcNext, dst + next, ahead);
        }
        done += take;
        n += static_cast<uint64_t>(blocks);
        skip = 0;
    }
    m_AheadFrom = srcAhead > 0 ? position + count : -1;
}

int64_t AESStream::Read(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!CanRead() || !buffer || offset < 0 || count < 0) return -1;
    const int64_t s = Position();
    uint8_t* dst = buffer + offset;
    int64_t n;
    if (Windowed()) {
        // Deciphered from the read window straight into the caller's buffer.
        n = ReadWindowed(s, count, [this, dst, s](const uint8_t* src, int64_t at, int64_t len, int64_t ahead) {
            Cipher(src, dst + at, len, s + at, ahead);
        });
    } else {
        n = ReadAt(s, dst, count);
        if (n > 0) Cipher(dst, dst, n, s);
    }
    if (n > 0) Advance(n);
    return n;
}

bool AESStream::Write(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!CanWrite() || offset < 0 || count < 0 || (!buffer && count > 0)) return false;
    if (count > 0) Cipher(buffer + offset, buffer + offset, count, Position());
    return FileStream::Write(buffer, offset, count);
}

// --- CipherHelper --------------------------------------------------------------

std::unique_ptr<engine::FileStream> CipherHelper::CreateCipherStream(int32_t mode, const std::string& path,
                                                                     engine::FileMode openMode,
                                                                     const std::string& key, std::string* error,
                                                                     engine::FileAccess access) {
    if (mode == eCM_AES) {
        auto s = std::make_unique<AESStream>(path, openMode, key, access);
        if (!s->IsOpen()) {
            if (error) *error = s->error();
            return nullptr;
        }
        return s;
    }
    if (mode == eCM_XOR) {
        auto s = std::make_unique<XORStream>(path, openMode, key, access);
        if (!s->IsOpen()) {
            if (error) *error = s->error();
            return nullptr;
        }
        return s;
    }
    return engine::FileStream::Open(path, openMode, access, error);
}

}  // namespace CipherStream
