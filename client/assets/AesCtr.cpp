#include "client/assets/AesCtr.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define ZY_AES_X86 1
#endif

namespace CipherStream {

namespace {

typedef uint8_t V16 __attribute__((vector_size(16)));

// dst = src ^ ks over n bytes; src may equal dst.
void XorInto(const uint8_t* src, const uint8_t* ks, uint8_t* dst, int64_t n) {
    int64_t i = 0;
    for (; i + 16 <= n; i += 16) {
        V16 a, k;
        std::memcpy(&a, src + i, 16);
        std::memcpy(&k, ks + i, 16);
        a ^= k;
        std::memcpy(dst + i, &a, 16);
    }
    for (; i < n; ++i) dst[i] = src[i] ^ ks[i];
}

// Full blocks from counter value `counter` on (block n has counter n + 1).
using BlockLoop = void (*)(const uint8_t* roundKeys, const uint8_t* src, uint8_t* dst, uint64_t blocks,
                           uint64_t counter);

#ifdef ZY_AES_X86

// One step of the AES-128 key schedule: the key-assist word of the last round key
// (its rotated, substituted top word with the round constant), folded in.
template <int Rcon>
__attribute__((target("aes"))) __m128i NextRoundKey(__m128i k) {
    const __m128i assist = _mm_shuffle_epi32(_mm_aeskeygenassist_si128(k, Rcon), 0xff);
    k = _mm_xor_si128(k, _mm_slli_si128(k, 4));
    k = _mm_xor_si128(k, _mm_slli_si128(k, 4));
    k = _mm_xor_si128(k, _mm_slli_si128(k, 4));
    return _mm_xor_si128(k, assist);
}

__attribute__((target("aes"))) void ExpandKey(const uint8_t* key, uint8_t* out) {
    __m128i k[11];
    k[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
    k[1] = NextRoundKey<0x01>(k[0]);
    k[2] = NextRoundKey<0x02>(k[1]);
    k[3] = NextRoundKey<0x04>(k[2]);
    k[4] = NextRoundKey<0x08>(k[3]);
    k[5] = NextRoundKey<0x10>(k[4]);
    k[6] = NextRoundKey<0x20>(k[5]);
    k[7] = NextRoundKey<0x40>(k[6]);
    k[8] = NextRoundKey<0x80>(k[7]);
    k[9] = NextRoundKey<0x1b>(k[8]);
    k[10] = NextRoundKey<0x36>(k[9]);
    for (int i = 0; i < 11; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * i), k[i]);
}

// Eight blocks a step: their rounds interleave, so the AES unit always has work
// while each block waits for its previous round. The counter block sits in one
// register: the low 64-bit lane counts, the high one stays zero.
__attribute__((target("aes"))) void BlocksAesNi(const uint8_t* roundKeys, const uint8_t* src, uint8_t* dst,
                                                uint64_t blocks, uint64_t counter) {
    __m128i rk[11];
    for (int r = 0; r < 11; ++r) rk[r] = _mm_load_si128(reinterpret_cast<const __m128i*>(roundKeys + 16 * r));
    const __m128i one = _mm_set_epi64x(0, 1);
    __m128i ctr = _mm_set_epi64x(0, static_cast<long long>(counter));
    for (; blocks >= 8; blocks -= 8, src += 128, dst += 128) {
        __m128i x[8];
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            x[i] = _mm_xor_si128(ctr, rk[0]);
            ctr = _mm_add_epi64(ctr, one);
        }
        for (int r = 1; r < 10; ++r) {
#pragma GCC unroll 8
            for (int i = 0; i < 8; ++i) x[i] = _mm_aesenc_si128(x[i], rk[r]);
        }
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16 * i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16 * i),
                             _mm_xor_si128(in, _mm_aesenclast_si128(x[i], rk[10])));
        }
    }
    for (; blocks > 0; --blocks, src += 16, dst += 16) {
        __m128i x = _mm_xor_si128(ctr, rk[0]);
        ctr = _mm_add_epi64(ctr, one);
        for (int r = 1; r < 10; ++r) x = _mm_aesenc_si128(x, rk[r]);
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_xor_si128(in, _mm_aesenclast_si128(x, rk[10])));
    }
}

// The same on 256-bit registers: two blocks each, eight registers, 16 blocks a step.
// What is left (under 16 blocks) goes through the AES-NI loop.
__attribute__((target("aes,vaes,avx2"))) void BlocksVaes(const uint8_t* roundKeys, const uint8_t* src,
                                                        uint8_t* dst, uint64_t blocks, uint64_t counter) {
    __m256i rk[11];
    for (int r = 0; r < 11; ++r)
        rk[r] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(roundKeys + 16 * r)));
    const __m256i two = _mm256_set_epi64x(0, 2, 0, 2);
    // Lane 0: counter, lane 1: counter + 1.
    __m256i ctr = _mm256_set_epi64x(0, static_cast<long long>(counter + 1), 0, static_cast<long long>(counter));
    const uint64_t steps = blocks / 16;
    for (uint64_t s = 0; s < steps; ++s, src += 256, dst += 256) {
        __m256i x[8];
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            x[i] = _mm256_xor_si256(ctr, rk[0]);
            ctr = _mm256_add_epi64(ctr, two);
        }
        for (int r = 1; r < 10; ++r) {
#pragma GCC unroll 8
            for (int i = 0; i < 8; ++i) x[i] = _mm256_aesenc_epi128(x[i], rk[r]);
        }
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 32 * i));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 32 * i),
                                _mm256_xor_si256(in, _mm256_aesenclast_epi128(x[i], rk[10])));
        }
    }
    if (blocks % 16) BlocksAesNi(roundKeys, src, dst, blocks % 16, counter + 16 * steps);
}

// From the CPU's feature bits. The 256-bit route also needs the system to keep the
// upper register halves across switches: OSXSAVE, then the SSE and AVX bits of XCR0.
AesRoute DetectRoute() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_AES)) return AesRoute::Ecb;
    bool wide = false;
    if ((c & bit_OSXSAVE) && (c & bit_AVX)) {
        uint32_t lo = 0, hi = 0;
        __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
        wide = (lo & 6) == 6;
    }
    if (wide && __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_AVX2) && (c & bit_VAES)) return AesRoute::Vaes;
    return AesRoute::AesNi;
}

#else

AesRoute DetectRoute() { return AesRoute::Ecb; }

#endif

// The Ecb route works in batches of counter blocks, one ECB call per tile, each
// tile's XOR right after its keystream while that is still in L1.
constexpr int64_t kBatch = 8192;
constexpr int64_t kTile = 1024;

}  // namespace

using engine::Debug;
using engine::Format;

// ZY_AES_ROUTE=ecb or aesni caps the choice, so a machine with the fast routes can run what
// a CPU without them runs (OpenSSL's own choice inside the Ecb route is OPENSSL_ia32cap's).
AesRoute RouteCap() {
    const char* cap = std::getenv("ZY_AES_ROUTE");
    if (!cap || !*cap) return AesRoute::Vaes;
    for (AesRoute r : {AesRoute::Ecb, AesRoute::AesNi, AesRoute::Vaes})
        if (std::strcmp(cap, AesCtr::Name(r)) == 0) return r;
    Debug::LogWarning(Format("ZY_AES_ROUTE={0} is none of ecb, aesni, vaes: the route is not capped", cap));
    return AesRoute::Vaes;
}

AesRoute AesCtr::BestRoute() {
    static const AesRoute best = std::min(DetectRoute(), RouteCap());
    return best;
}

std::vector<AesRoute> AesCtr::Routes() {
    std::vector<AesRoute> routes{AesRoute::Ecb};
    if (BestRoute() >= AesRoute::AesNi) routes.push_back(AesRoute::AesNi);
    if (BestRoute() >= AesRoute::Vaes) routes.push_back(AesRoute::Vaes);
    return routes;
}

const char* AesCtr::Name(AesRoute route) {
    switch (route) {
        case AesRoute::Ecb: return "ecb";
        case AesRoute::AesNi: return "aesni";
        case AesRoute::Vaes: return "vaes";
    }
    return "?";
}

AesCtr::AesCtr(const std::array<uint8_t, 16>& key, AesRoute route) : m_Route(std::min(route, BestRoute())) {
#ifdef ZY_AES_X86
    if (m_Route != AesRoute::Ecb) {
        ExpandKey(key.data(), m_RoundKeys);
        return;
    }
#endif
    m_Ecb = EVP_CIPHER_CTX_new();
    if (!m_Ecb || EVP_EncryptInit_ex(m_Ecb, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1) {
        EVP_CIPHER_CTX_free(m_Ecb);
        m_Ecb = nullptr;
        return;
    }
    EVP_CIPHER_CTX_set_padding(m_Ecb, 0);
    m_Scratch.reset(new uint8_t[2 * kBatch]());  // counter blocks (upper halves stay zero), keystream
}

AesCtr::~AesCtr() {
    if (m_Ecb) EVP_CIPHER_CTX_free(m_Ecb);
}

void AesCtr::Apply(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position) {
    if (count <= 0 || position < 0) return;
    if (m_Route == AesRoute::Ecb) {
        ApplyEcb(src, dst, count, position);
        return;
    }
#ifdef ZY_AES_X86
    const BlockLoop loop = m_Route == AesRoute::Vaes ? BlocksVaes : BlocksAesNi;
    uint64_t counter = (static_cast<uint64_t>(position) >> 4) + 1;
    // A part block at either end is ciphered in a block of its own.
    auto part = [&](int64_t skip, int64_t n) {
        uint8_t block[16] = {};
        std::memcpy(block + skip, src, static_cast<size_t>(n));
        loop(m_RoundKeys, block, block, 1, counter++);
        std::memcpy(dst, block + skip, static_cast<size_t>(n));
        src += n;
        dst += n;
        count -= n;
    };
    if (const int64_t skip = position & 15) part(skip, std::min<int64_t>(16 - skip, count));
    if (const uint64_t full = static_cast<uint64_t>(count) >> 4) {
        loop(m_RoundKeys, src, dst, full, counter);
        counter += full;
        src += full * 16;
        dst += full * 16;
        count -= static_cast<int64_t>(full * 16);
    }
    if (count > 0) part(0, count);
#endif
}

void AesCtr::ApplyEcb(const uint8_t* src, uint8_t* dst, int64_t count, int64_t position) {
    if (!m_Ecb) return;
    uint8_t* ctr = m_Scratch.get();
    uint8_t* ks = ctr + kBatch;
    uint64_t n = static_cast<uint64_t>(position) >> 4;
    int64_t skip = position & 15;  // the range may start inside block n
    while (count > 0) {
        const int64_t blocks = std::min<int64_t>((skip + count + 15) >> 4, kBatch / 16);
        for (int64_t b = 0; b < blocks; ++b) {
            uint64_t le = n + 1 + static_cast<uint64_t>(b);
            if constexpr (std::endian::native != std::endian::little) le = __builtin_bswap64(le);
            std::memcpy(ctr + 16 * b, &le, 8);
        }
        const int64_t end = std::min<int64_t>(blocks * 16, skip + count);
        for (int64_t t = 0; t < end; t += kTile) {
            const int64_t tileEnd = std::min<int64_t>(t + kTile, blocks * 16);
            int outLen = 0;
            EVP_EncryptUpdate(m_Ecb, ks + t, &outLen, ctr + t, static_cast<int>(tileEnd - t));
            const int64_t lo = std::max(t, skip), hi = std::min(tileEnd, end);
            XorInto(src + (lo - skip), ks + lo, dst + (lo - skip), hi - lo);
        }
        const int64_t take = end - skip;
        src += take;
        dst += take;
        count -= take;
        n += static_cast<uint64_t>(blocks);
        skip = 0;
    }
}

}  // namespace CipherStream
