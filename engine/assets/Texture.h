#pragma once
// Textures (PNG through libpng, kept as RGBA8) and sprites (a rectangle of a
// texture). A sprite sheet is a texture asset whose named sprites are its
// sub-assets in an archive (see AssetBundle::LoadAssetWithSubAssets).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Texture2D : public Asset {
public:
    Texture2D(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : Asset(std::move(name)), m_Width(width), m_Height(height), m_Pixels(std::move(rgba)) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }

    // Null (and `error` set) when the bytes are not a readable PNG.
    static std::shared_ptr<Texture2D> FromPNG(std::string name, const uint8_t* data, size_t size,
                                              std::string* error = nullptr);
    // PNG bytes of RGBA8 pixels; empty on failure. Used by tools and screenshots.
    static std::vector<uint8_t> EncodePNG(int width, int height, const uint8_t* rgba);

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    const std::vector<uint8_t>& pixels() const { return m_Pixels; }  // rows top to bottom
    Color32 GetPixel(int x, int y) const;

private:
    int m_Width, m_Height;
    std::vector<uint8_t> m_Pixels;
};

class Sprite : public Asset {
public:
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f})
        : Asset(std::move(name)), m_Texture(std::move(texture)), m_Rect(rect), m_Pivot(pivot) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }

    const std::shared_ptr<Texture2D>& texture() const { return m_Texture; }
    Rect rect() const { return m_Rect; }      // in texture pixels, from the top left
    Vector2 pivot() const { return m_Pivot; }  // 0..1 of the rect

private:
    std::shared_ptr<Texture2D> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot;
};

// A video clip: what the headless player needs to play it for its length.
class VideoClip : public Asset {
public:
    VideoClip(std::string name, double length, int width = 0, int height = 0)
        : Asset(std::move(name)), m_Length(length), m_Width(width), m_Height(height) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }
    double length() const { return m_Length; }  // seconds
    int width() const { return m_Width; }
    int height() const { return m_Height; }

private:
    double m_Length;
    int m_Width, m_Height;
};

}  // namespace engine
