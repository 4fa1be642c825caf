#pragma once
// PNG files for tests of the picture readers.
#include <cstdint>
#include <vector>

namespace zytest {

// A small real PNG whose header (IHDR, with its checksum) claims width x height
// RGBA pixels: what a hostile 1 MB file claiming gigabytes looks like to a reader.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height);

}  // namespace zytest
