#pragma once
// FNV-1a, 64 bits: a hash that is the same in every run, fed a byte at a time
// (or, where speed counts more than the byte order, a word at a time).
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Fnv1a64 {
public:
    void Byte(uint8_t b) { m_Value = (m_Value ^ b) * kPrime; }
    // The bytes of a plain value, lowest first.
    template <class T>
    void Bytes(T v) {
        static_assert(std::is_integral_v<T>);
        using U = std::make_unsigned_t<T>;
        for (size_t i = 0; i < sizeof(T); ++i) Byte(static_cast<uint8_t>(static_cast<U>(v) >> (8 * i)));
    }
    // A whole word in one step.
    void Word(uint32_t w) { m_Value = (m_Value ^ w) * kPrime; }
    uint64_t value() const { return m_Value; }

private:
    static constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t m_Value = 1469598103934665603ull;
};

}  // namespace engine
