#pragma once
// Textures (PNG through libpng, kept as RGBA8) and sprites (a rectangle of a
// texture). A sprite sheet is a texture asset whose named sprites are its
// sub-assets in an archive (see AssetBundle::LoadAssetWithSubAssets).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };
enum class TextureFormat { RGBA32 = 4, ARGB32 = 5, RGB24 = 3 };

class Texture2D : public Asset {
public:
    // A texture of the given size, transparent black (RGBA8 whatever the format).
    Texture2D(std::string name, int width, int height);
    Texture2D(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : Asset(std::move(name)), m_Width(width), m_Height(height), m_Pixels(std::move(rgba)) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }

    // The largest width or height a texture may have, as phones' drawing limits go.
    static constexpr int kMaxSize = 8192;

    // Null (and `error` set) when the bytes are not a readable PNG. A picture over
    // kMaxSize is refused from its header, before any pixel is decoded, with a log
    // line naming it.
    static std::shared_ptr<Texture2D> FromPNG(std::string name, const uint8_t* data, size_t size,
                                              std::string* error = nullptr);
    // The same into `rgba` (its storage reused), for callers that keep their own buffer.
    static bool DecodePNG(std::string_view name, const uint8_t* data, size_t size, std::vector<uint8_t>& rgba,
                          int& width, int& height, std::string* error = nullptr);
    // PNG bytes of RGBA8 pixels; empty on failure. Used by tools and screenshots.
    static std::vector<uint8_t> EncodePNG(int width, int height, const uint8_t* rgba);

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    const std::vector<uint8_t>& pixels() const { return m_Pixels; }  // rows top to bottom
    // Pixel (x, y) counts rows from the top, as the pixel rows are kept.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Replaces every pixel (rows top to bottom); refused unless the size matches.
    bool SetPixels32(std::vector<uint8_t> rgba);
    // The pixels to fill in place (rows top to bottom, RGBA8); call Apply after.
    uint8_t* pixelData() { return m_Pixels.data(); }
    // Changes the size; the pixels become transparent black.
    void Resize(int width, int height);
    // Marks the pixels changed, so drawn copies are refreshed.
    void Apply() { ++m_Version; }
    uint32_t version() const { return m_Version; }

    // Copies a rect of the frame being drawn (or of the active render texture)
    // into this texture at (destX, destY). The rect's origin is the bottom left,
    // as screen coordinates are; pixels outside the source read as transparent.
    // Draws the frame first when nothing has drawn it yet.
    void ReadPixels(Rect source, int destX, int destY);
    std::vector<uint8_t> EncodeToPNG() const { return EncodePNG(m_Width, m_Height, m_Pixels.data()); }

    TextureWrapMode wrapMode() const { return m_WrapMode; }
    void SetWrapMode(TextureWrapMode m) { m_WrapMode = m; }

protected:
    std::vector<uint8_t>& mutablePixels() { return m_Pixels; }
    // Takes `rgba` (width x height RGBA8) as the pixels and hands the old ones back in
    // it, so a texture fed every frame keeps two buffers and copies none.
    void SwapPixels(int width, int height, std::vector<uint8_t>& rgba);

private:
    int m_Width, m_Height;
    std::vector<uint8_t> m_Pixels;
    uint32_t m_Version = 0;
    TextureWrapMode m_WrapMode = TextureWrapMode::Clamp;
};

class Sprite : public Asset {
public:
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           Vector4 border = {})
        : Asset(std::move(name)), m_Texture(std::move(texture)), m_Rect(rect), m_Pivot(pivot), m_Border(border) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }

    const std::shared_ptr<Texture2D>& texture() const { return m_Texture; }
    Rect rect() const { return m_Rect; }      // in texture pixels, from the top left
    Vector2 pivot() const { return m_Pivot; }  // 0..1 of the rect
    // The 9-slice border in pixels: left, bottom, right, top (0: none).
    Vector4 border() const { return m_Border; }
    bool hasBorder() const { return m_Border.x > 0 || m_Border.y > 0 || m_Border.z > 0 || m_Border.w > 0; }

private:
    std::shared_ptr<Texture2D> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot;
    Vector4 m_Border;
};

// A video clip: the movie file it names (a path under the data folder, the
// persistent data path, unless absolute) and what is known of it before it is opened.
class VideoClip : public Asset {
public:
    VideoClip(std::string name, double length, int width = 0, int height = 0, std::string originalPath = {})
        : Asset(std::move(name)), m_Length(length), m_Width(width), m_Height(height),
          m_OriginalPath(std::move(originalPath)) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }
    double length() const { return m_Length; }  // seconds
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    // The movie file ("Data/op.mp4"); empty: the clip has no file.
    const std::string& originalPath() const { return m_OriginalPath; }

private:
    double m_Length;
    int m_Width, m_Height;
    std::string m_OriginalPath;
};

}  // namespace engine
