/*
 * Encodes a real 16 x 16 picture and rewrites only the size and checksum in its header, so the
 * claimed size no longer fits the pixel data.
 */
#include "tests/support/PngFiles.h"

#include <zlib.h>

#include "engine/assets/Texture.h"

namespace zytest {

namespace {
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
    // Computed last, over type and data with the new sizes in place; a stale checksum would let a
    // reader reject the file before it looks at the size.
    PutBE32(png.data() + 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

}  // namespace zytest
