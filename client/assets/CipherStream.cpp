/*
 * Applies the keystream of a file position to bytes on their way to or from a file, so a read or
 * write can start at an arbitrary offset. A read takes its start position first, deciphers what
 * arrived at that position and then advances; a write ciphers the caller's buffer in place and
 * passes it to the base stream. The key material is derived once, after the file has opened, and
 * stays with the stream. The factory at the end picks the stream class by mode and turns a failed
 * open into null plus an error text.
 */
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

// A compiler vector type: one ^ on it works on all 16 bytes.
typedef uint8_t V16 __attribute__((vector_size(16)));

// memcpy rather than a pointer cast, because neither the file bytes nor the shifted pad is sure to
// be 16-byte aligned.
inline V16 Load16(const uint8_t* p) {
    V16 v;
    std::memcpy(&v, p, 16);
    return v;
}
inline void Store16(uint8_t* p, V16 v) { std::memcpy(p, &v, 16); }

inline void Xor16(const uint8_t* src, const uint8_t* ks, uint8_t* dst) { Store16(dst, Load16(src) ^ Load16(ks)); }

}  // namespace

std::array<uint8_t, 16> XorPad(const std::string& key) { return Md5("kMSK_" + key); }

// --- XORStream -----------------------------------------------------------------

XORStream::XORStream(const std::string& path, engine::FileMode mode, const std::string& key,
                     engine::FileAccess access) {
    if (OpenFile(path, mode, access, &m_Error)) m_Salt = XorPad(key);
}

void XORStream::Cipher(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position) const {
    if (count <= 0) return;
    // The pad is laid down twice so that 16 bytes can be read from a phase of 0 to 15 without
    // wrapping. Position 21 has phase 5: ks covers pad[5..20], which is salt bytes 5 to 15
    // followed by 0 to 4.
    uint8_t pad[32];
    std::memcpy(pad, m_Salt.data(), 16);
    std::memcpy(pad + 16, m_Salt.data(), 16);
    const uint8_t* ks = pad + (position & 15);  // 16 keystream bytes from this phase
    int64_t i = 0;
    for (; i + 16 <= count; i += 16) Xor16(src + i, ks, dst + i);
    // Whole blocks leave the phase unchanged, so the tail starts again at ks[0]: with count 20,
    // one block is done and bytes 16 to 19 use ks[0..3].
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
    // Ciphering comes before the base write, while Position() is still the place of the first
    // byte. The buffer holds stored bytes afterwards: writing it a second time at the same
    // position would put plain bytes in the file, since XOR twice cancels out.
    if (count > 0) Cipher(buffer + offset, buffer + offset, count, Position());
    return FileStream::Write(buffer, offset, count);
}

// --- AESStream -----------------------------------------------------------------

std::array<uint8_t, 16> AESStream::DeriveKey(const std::string& key) {
    // The salt comes from the key text itself, so a file can be opened with nothing but its name
    // and the same name gives the same key.
    std::array<uint8_t, 16> salt = Md5("kBLK_" + key), out{};
    PKCS5_PBKDF2_HMAC(key.data(), static_cast<int>(key.size()), salt.data(), static_cast<int>(salt.size()), 1000,
                      EVP_sha1(), 16, out.data());
    return out;
}

AESStream::AESStream(const std::string& path, engine::FileMode mode, const std::string& key,
                     engine::FileAccess access) {
    if (!OpenFile(path, mode, access, &m_Error)) return;
    m_Key = DeriveKey(key);
    m_Ctr = std::make_unique<AesCtr>(m_Key);
    if (!m_Ctr->ok()) {
        m_Error = "AES set-up failed: " + path;
        // Closing makes IsOpen() false, which is the test the factory uses to refuse the stream.
        Close();
    }
}

void AESStream::UseRoute(AesRoute route) {
    if (!IsOpen() || route == this->route()) return;
    auto ctr = std::make_unique<AesCtr>(m_Key, route);
    // The new context replaces the old one only if its set-up worked; otherwise the stream keeps
    // ciphering by its present route.
    if (ctr->ok()) m_Ctr = std::move(ctr);
}

void AESStream::Cipher(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position) {
    // m_Ctr is null until the file has opened; dst is then left as it was.
    if (m_Ctr) m_Ctr->Apply(src, dst, count, position);
}

int64_t AESStream::Read(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!CanRead() || !buffer || offset < 0 || count < 0) return -1;
    const int64_t s = Position();
    uint8_t* dst = buffer + offset;
    int64_t n;
    if (Windowed()) {
        // Deciphered from the read window straight into the caller's buffer, long
        // reads too: the window lies at the file's place in its lines, where the
        // kernel fills it fastest, and the keystream pass reads it from cache.
        n = ReadWindowed(s, count, [this, dst, s](const uint8_t* src, int64_t at, int64_t len, int64_t) {
            Cipher(src, dst + at, len, s + at);
        });
    } else {
        n = ReadAt(s, dst, count);
        // Only the n bytes that arrived are deciphered, in place; what lies behind them in the
        // caller's buffer is not touched.
        if (n > 0) Cipher(dst, dst, n, s);
    }
    if (n > 0) Advance(n);
    return n;
}

bool AESStream::Write(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!CanWrite() || offset < 0 || count < 0 || (!buffer && count > 0)) return false;
    // As in XORStream, the caller's buffer is overwritten with stored bytes, so a caller that
    // still needs the plain text must keep a copy.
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
            // The text is copied out before the return destroys the stream that holds it.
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
