#pragma once
// File streams that cipher on the fly: the device holds ciphered bytes, the
// archive reader and the local cache see plain ones. Both ciphers are stream
// ciphers over the file position (no header, no padding, no length change), so
// reads and writes may start anywhere:
//   stored byte p = plain byte p XOR keystream byte p
//   XOR: keystream p = MD5("kMSK_" + key)[p mod 16]
//   AES: keystream p = byte (p mod 16) of AES-128-ECB(key', counter block of floor(p / 16)),
//        counter block n = LE64(n + 1) then 8 zero bytes,
//        key' = PBKDF2-HMAC-SHA1(key, MD5("kBLK_" + key), 1000)[0..16]
// The key text is the bundle's own name (or the cache entry's name), used as given.
//
//   std::string error;
//   auto s = CipherStream::CipherHelper::CreateCipherStream(CipherStream::eCM_AES, path,
//                                                           engine::FileMode::Open, "dbs", &error);
//   if (!s) Log(error);
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "client/assets/AesCtr.h"
#include "engine/assets/Stream.h"

namespace CipherStream {

enum ECipherMode : int32_t { eCM_None = 0, eCM_XOR = 1, eCM_AES = 2 };

class XORStream : public engine::FileStream {
public:
    // Check IsOpen(); error() tells why it did not open.
    XORStream(const std::string& path, engine::FileMode mode, const std::string& key,
              engine::FileAccess access = engine::FileAccess::ReadWrite);
    const std::string& error() const { return m_Error; }

    // A short read deciphers only the bytes it returned.
    int64_t Read(uint8_t* buffer, int64_t offset, int64_t count) override;
    // Ciphers buffer[offset..offset+count) in place, then writes it.
    bool Write(uint8_t* buffer, int64_t offset, int64_t count) override;

    const std::array<uint8_t, 16>& Salt() const { return m_Salt; }
    // Keystream of file position `position` applied from src to dst (they may be equal).
    void Cipher(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position) const;

private:
    std::array<uint8_t, 16> m_Salt{};
    std::string m_Error;
};

class AESStream : public engine::FileStream {
public:
    AESStream(const std::string& path, engine::FileMode mode, const std::string& key,
              engine::FileAccess access = engine::FileAccess::ReadWrite);
    const std::string& error() const { return m_Error; }

    int64_t Read(uint8_t* buffer, int64_t offset, int64_t count) override;
    bool Write(uint8_t* buffer, int64_t offset, int64_t count) override;

    void Cipher(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position);
    // The derived AES key (for tests and tools that cipher without a file).
    static std::array<uint8_t, 16> DeriveKey(const std::string& key);
    // The keystream's route (the CPU's best unless told otherwise; for tests and benches).
    AesRoute route() const { return m_Ctr ? m_Ctr->route() : AesRoute::Ecb; }
    void UseRoute(AesRoute route);

private:
    std::array<uint8_t, 16> m_Key{};
    std::unique_ptr<AesCtr> m_Ctr;
    std::string m_Error;
};

class CipherHelper {
public:
    static constexpr ECipherMode DefaultCipherMode = eCM_XOR;
    // eCM_AES: an AESStream, eCM_XOR: an XORStream, any other value: a plain file
    // stream (the key is not used). Null with `error` set when the file does not open.
    static std::unique_ptr<engine::FileStream> CreateCipherStream(
        int32_t mode, const std::string& path, engine::FileMode openMode, const std::string& key,
        std::string* error = nullptr, engine::FileAccess access = engine::FileAccess::ReadWrite);
};

// XOR pad of a key text (MD5 of "kMSK_" + key), for the tools that make the files.
std::array<uint8_t, 16> XorPad(const std::string& key);

}  // namespace CipherStream
