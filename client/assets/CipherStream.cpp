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

typedef uint64_t V2 __attribute__((vector_size(16)));

inline void Xor16(const uint8_t* src, const uint8_t* ks, uint8_t* dst) {
    V2 a, k;
    std::memcpy(&a, src, 16);
    std::memcpy(&k, ks, 16);
    a ^= k;
    std::memcpy(dst, &a, 16);
}

// dst = src ^ ks over n bytes, 64 at a time where it can; src may equal dst.
inline void XorSpan(const uint8_t* src, const uint8_t* ks, uint8_t* dst, int64_t n) {
    int64_t i = 0;
    for (; i + 64 <= n; i += 64) {
        V2 a[4], k[4];
        std::memcpy(a, src + i, 64);
        std::memcpy(k, ks + i, 64);
        a[0] ^= k[0];
        a[1] ^= k[1];
        a[2] ^= k[2];
        a[3] ^= k[3];
        std::memcpy(dst + i, a, 64);
    }
    for (; i + 16 <= n; i += 16) Xor16(src + i, ks + i, dst + i);
    for (; i < n; ++i) dst[i] = src[i] ^ ks[i];
}

// Counter block of block n: LE64(n + 1), then 8 zero bytes.
inline void CounterBlock(uint8_t* block, uint64_t n) {
    uint64_t c = n + 1;
    if constexpr (std::endian::native != std::endian::little) c = __builtin_bswap64(c);
    const uint64_t zero = 0;
    std::memcpy(block, &c, 8);
    std::memcpy(block + 8, &zero, 8);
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
    int64_t s = Position();
    int64_t n;
    if (Mapping()) {
        // Decipher straight from the mapping into the caller's buffer.
        n = s >= MappingSize() ? 0 : std::min(count, MappingSize() - s);
        Cipher(Mapping() + s, buffer + offset, n, s);
    } else {
        n = ReadAt(s, buffer + offset, count);
        if (n > 0) Cipher(buffer + offset, buffer + offset, n, s);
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
    m_Scratch.reset(new uint8_t[2 * kBatch]);  // counter blocks, keystream
}

AESStream::~AESStream() {
    if (m_Encryptor) EVP_CIPHER_CTX_free(m_Encryptor);
}

void AESStream::Cipher(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position) {
    if (count <= 0 || !m_Encryptor) return;
    uint64_t n = static_cast<uint64_t>(position) >> 4;
    int k = static_cast<int>(position & 15);
    uint8_t* ctr = m_Scratch.get();
    int64_t done = 0;
    if (k != 0) {  // the range starts inside block n
        uint8_t ks[16];
        CounterBlock(ctr, n);
        int outLen = 0;
        EVP_EncryptUpdate(m_Encryptor, ks, &outLen, ctr, 16);
        for (; k < 16 && done < count; ++k, ++done) dst[done] = src[done] ^ ks[k];
        ++n;
    }
    while (done < count) {
        int64_t left = count - done;
        int blocks = static_cast<int>(std::min<int64_t>(left >> 4, kBatch / 16));
        if (blocks == 0) {  // the last partial block
            uint8_t ks[16];
            CounterBlock(ctr, n);
            int outLen = 0;
            EVP_EncryptUpdate(m_Encryptor, ks, &outLen, ctr, 16);
            for (int i = 0; done < count; ++i, ++done) dst[done] = src[done] ^ ks[i];
            break;
        }
        for (int b = 0; b < blocks; ++b) CounterBlock(ctr + 16 * b, n + b);
        // Whole blocks: the keystream goes straight into the destination, then the
        // source is folded in, so each byte is written once and read once.
        int64_t span = int64_t(blocks) * 16;
        if (src == dst) {
            uint8_t* ks = ctr + kBatch;
            int outLen = 0;
            EVP_EncryptUpdate(m_Encryptor, ks, &outLen, ctr, static_cast<int>(span));
            XorSpan(src + done, ks, dst + done, span);
        } else {
            int outLen = 0;
            EVP_EncryptUpdate(m_Encryptor, dst + done, &outLen, ctr, static_cast<int>(span));
            XorSpan(src + done, dst + done, dst + done, span);
        }
        done += span;
        n += static_cast<uint64_t>(blocks);
    }
}

int64_t AESStream::Read(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!CanRead() || !buffer || offset < 0 || count < 0) return -1;
    int64_t s = Position();
    int64_t n;
    if (Mapping()) {
        n = s >= MappingSize() ? 0 : std::min(count, MappingSize() - s);
        Cipher(Mapping() + s, buffer + offset, n, s);
    } else {
        n = ReadAt(s, buffer + offset, count);
        if (n > 0) Cipher(buffer + offset, buffer + offset, n, s);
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
