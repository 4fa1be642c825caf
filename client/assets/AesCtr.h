#pragma once
// The keystream of the AES bundles: byte p is byte (p mod 16) of AES-128 of the
// counter block of floor(p / 16), counter block n = LE64(n + 1) then 8 zero bytes.
// OpenSSL's CTR mode counts the whole block big-endian, so it cannot make this
// stream; three routes can, all byte for byte the same:
//   Vaes   a fused counter loop on 256-bit registers, 16 blocks a step (VAES, AVX2)
//   AesNi  the same loop with the AES-NI round instructions, 8 blocks a step
//   Ecb    OpenSSL's ECB over counter blocks laid out in memory, then XOR (any CPU)
// The fastest route the CPU has is chosen once, from its feature bits (ZY_AES_ROUTE=ecb
// or aesni caps it, as a CPU without the faster ones would); the others stay selectable
// so tests can hold each against OpenSSL.
//
//   CipherStream::AesCtr ctr(CipherStream::AESStream::DeriveKey("dbs"));
//   ctr.Apply(src, dst, n, filePosition);   // dst = src ^ keystream, src may equal dst
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace CipherStream {

enum class AesRoute { Ecb = 0, AesNi = 1, Vaes = 2 };

class AesCtr {
public:
    // A route the CPU lacks falls back to the best one it has.
    explicit AesCtr(const std::array<uint8_t, 16>& key, AesRoute route = BestRoute());
    ~AesCtr();
    AesCtr(const AesCtr&) = delete;
    AesCtr& operator=(const AesCtr&) = delete;

    // False when OpenSSL could not set up the ECB route (Apply then does nothing).
    bool ok() const { return m_Route != AesRoute::Ecb || m_Ecb != nullptr; }
    AesRoute route() const { return m_Route; }

    // dst[i] = src[i] ^ keystream byte (position + i) for i < count; src may equal
    // dst, and they do not overlap otherwise.
    void Apply(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position);

    // The CPU's fastest route, found once.
    static AesRoute BestRoute();
    // Every route this CPU runs, Ecb first.
    static std::vector<AesRoute> Routes();
    static const char* Name(AesRoute route);

private:
    void ApplyEcb(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position);

    AesRoute m_Route;
    // The expanded key of the fused routes: 11 round keys.
    alignas(16) uint8_t m_RoundKeys[11 * 16] = {};
    // The Ecb route: OpenSSL's context and room for a batch of counter blocks and
    // their keystream.
    EVP_CIPHER_CTX* m_Ecb = nullptr;
    std::unique_ptr<uint8_t[]> m_Scratch;
};

}  // namespace CipherStream
