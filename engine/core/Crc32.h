#pragma once
// CRC-32 as zlib computes it (the same polynomial, start value and chaining:
// Crc32(Crc32(0, a), b) is the CRC of a then b), folded with the CPU's carry-less
// multiply where it has one: several times zlib's speed, which the download
// worker's frames and the file checks feel.
#include <cstddef>
#include <cstdint>

namespace engine {

uint32_t Crc32(uint32_t crc, const void* data, size_t size);

}  // namespace engine
