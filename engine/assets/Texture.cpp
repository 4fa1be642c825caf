/*
 * Turns PNG bytes into RGBA8 pixels and back through libpng's simplified API, and holds the pixel
 * operations of a texture. Decoding runs from a header check through libpng into a caller's
 * vector, which FromPNG moves into a new texture. Pixels are tightly packed, four bytes each, so
 * access by (x, y) relies on width, height and buffer size agreeing. Swapping and resizing bump
 * the version themselves; SetPixel and SetPixels32 leave that to a later Apply.
 */
#include "engine/assets/Texture.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine {

const std::string& Texture2D::StaticClassName() {
    static const std::string n = "Texture2D";
    return n;
}
const std::string& Sprite::StaticClassName() {
    static const std::string n = "Sprite";
    return n;
}
const std::string& VideoClip::StaticClassName() {
    static const std::string n = "VideoClip";
    return n;
}

namespace {

uint32_t ReadBE32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The size in a PNG's first chunk (IHDR), read before libpng sees the data.
bool HeaderSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the chunk length (4), the type at 12, the width at 16 and
    // the height at 20, so the reads below stay in bounds.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    w = ReadBE32(data + 16);
    h = ReadBE32(data + 20);
    return true;
}

bool Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

bool Texture2D::DecodePNG(std::string_view name, const uint8_t* data, size_t size, std::vector<uint8_t>& rgba,
                          int& width, int& height, std::string* error) {
    uint32_t w = 0, h = 0;
    if (!data || !HeaderSize(data, size, w, h)) return Refuse(error, "not a PNG");
    // Refused before libpng allocates anything: a 1 MB file may claim gigabytes of pixels.
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxSize) || h > static_cast<uint32_t>(kMaxSize)) {
        const std::string why = Format("{0}x{1} is over the {2}x{2} texture limit", w, h, kMaxSize);
        Debug::LogError(Format("Texture2D: picture {0} refused: {1}", name, why));
        return Refuse(error, why);
    }
    png_image image;
    // libpng wants the struct zeroed and its version set before the first call; it keeps its own
    // state behind a pointer in there.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        std::string why = image.message[0] ? image.message : "not a PNG";
        png_image_free(&image);
        return Refuse(error, std::move(why));
    }
    // Set before PNG_IMAGE_SIZE, which works out the bytes per pixel from it. At the 8192x8192
    // limit that comes to 268,435,456 bytes.
    image.format = PNG_FORMAT_RGBA;
    // The limit was checked on w and h, so libpng has to agree with them before its own numbers
    // size the buffer.
    if (image.width != w || image.height != h) {
        png_image_free(&image);
        return Refuse(error, "bad PNG size");
    }
    rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top one first. On failure `rgba` has already
    // been resized, while `width` and `height` keep their old values.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return Refuse(error, std::move(why));
    }
    png_image_free(&image);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::shared_ptr<Texture2D> Texture2D::FromPNG(std::string name, const uint8_t* data, size_t size,
                                              std::string* error) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!DecodePNG(name, data, size, pixels, w, h, error)) return nullptr;
    return std::make_shared<Texture2D>(std::move(name), w, h, std::move(pixels));
}

std::vector<uint8_t> Texture2D::EncodePNG(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || !rgba) return out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the bytes needed in `size`; the second call then
    // writes into storage of that length.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) return out;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) out.clear();
    out.resize(size);
    return out;
}

// The pixel count uses the clamped members, which works because they are declared, and so
// initialised, before m_Pixels. A size of -1x5 gives a 0x5 texture without pixels.
Texture2D::Texture2D(std::string name, int width, int height)
    : Asset(std::move(name)),
      m_Width(std::max(0, width)),
      m_Height(std::max(0, height)),
      m_Pixels(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4, 0) {}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    // In a texture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. The cast comes first so the
    // product is computed in size_t.
    uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

bool Texture2D::SetPixels32(std::vector<uint8_t> rgba) {
    if (rgba.size() != m_Pixels.size()) return false;
    m_Pixels = std::move(rgba);
    return true;
}

// The size of `rgba` is not checked here: it must be width * height * 4, or the bounds tests in
// GetPixel and SetPixel no longer protect the buffer. The vector handed back may have the length
// of an earlier size.
void Texture2D::SwapPixels(int width, int height, std::vector<uint8_t>& rgba) {
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
    m_Pixels.swap(rgba);
    ++m_Version;
}

void Texture2D::Resize(int width, int height) {
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
    m_Pixels.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4, 0);
    ++m_Version;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {};
    const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    return Color32(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
