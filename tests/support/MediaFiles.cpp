/*
 * Turns valid media into damaged media by patching bytes in place. The PNG keeps its real 16 x 16
 * pixel data behind a changed header, and the movie keeps its box layout, so a reader gets past
 * the outer structure before it meets the damage.
 */
#include "tests/support/MediaFiles.h"

#include <zlib.h>

#include <cstring>

#include "engine/assets/Texture.h"

namespace zytest {

namespace {
uint32_t GetBE32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
void PutBE32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
}  // namespace

std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
    const std::vector<uint8_t> rgba(16 * 16 * 4, 77);
    std::vector<uint8_t> png = engine::Texture2D::EncodePNG(16, 16, rgba.data());
    // Signature (8), IHDR length (4) and type (4), then width and height.
    PutBE32(png.data() + 16, width);
    PutBE32(png.data() + 20, height);
    // The checksum covers the type and the 13 data bytes, 17 in all from offset 12, and sits right
    // behind them at 12 + 17 = 29. It must come after both size writes.
    PutBE32(png.data() + 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

bool ScrambleMoviePictures(std::vector<uint8_t>& mp4) {
    // The top-level boxes: a 32-bit size (8 and up here) and a four-letter type.
    for (size_t at = 0; at + 8 <= mp4.size();) {
        const uint32_t size = GetBE32(mp4.data() + at);
        // A size below 8 could not cover its own header, and 0 would keep the walk in place
        // forever.
        if (size < 8 || at + size > mp4.size()) return false;
        if (std::memcmp(mp4.data() + at + 4, "mdat", 4) == 0) {
            for (size_t i = at + 8; i < at + size; ++i) mp4[i] = static_cast<uint8_t>(i * 131u);
            return true;
        }
        at += size;
    }
    return false;
}

}  // namespace zytest
