#pragma once
// Damaged pictures and movies for tests of the media readers.
#include <cstdint>
#include <vector>

namespace zytest {

// A small real PNG whose header (IHDR, with its checksum) claims width x height
// RGBA pixels: what a hostile 1 MB file claiming gigabytes looks like to a reader.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height);

// An MP4 movie with the payload of its media data box ("mdat") overwritten and its
// index ("moov") intact: it opens and declares its length, but no picture decodes.
// False when the movie has no such box.
bool ScrambleMoviePictures(std::vector<uint8_t>& mp4);

}  // namespace zytest
