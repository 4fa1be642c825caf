#include "engine/assets/Texture.h"

#include <png.h>

#include <algorithm>
#include <cstring>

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

std::shared_ptr<Texture2D> Texture2D::FromPNG(std::string name, const uint8_t* data, size_t size,
                                              std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!data || size == 0 || !png_image_begin_read_from_memory(&image, data, size)) {
        if (error) *error = image.message[0] ? image.message : "not a PNG";
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    // Refuse absurd sizes before allocating: a corrupt header must not exhaust memory.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        if (error) *error = "bad PNG size";
        png_image_free(&image);
        return nullptr;
    }
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return nullptr;
    }
    int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    png_image_free(&image);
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
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) return out;
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) out.clear();
    out.resize(size);
    return out;
}

Texture2D::Texture2D(std::string name, int width, int height)
    : Asset(std::move(name)),
      m_Width(std::max(0, width)),
      m_Height(std::max(0, height)),
      m_Pixels(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4, 0) {}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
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
