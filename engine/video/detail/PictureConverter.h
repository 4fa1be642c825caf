#pragma once
// Engine internal: a decoded picture into RGBA8 pixels of a texture, scaled to a
// rectangle of it (swscale; the context is kept while the sizes stay).
#include <cstdint>
#include <vector>

struct AVFrame;
struct SwsContext;

namespace engine {
class Texture2D;
}

namespace engine::detail {

class PictureConverter {
public:
    PictureConverter() = default;
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    // Writes the picture into `target` at (x, y) with size w x h (pixels from the top
    // left, cut to the texture); the rest of the texture becomes transparent black
    // when `clearRest`. False when the picture cannot be converted.
    bool Convert(const AVFrame& picture, Texture2D& target, int x, int y, int w, int h, bool clearRest);

    // Conversions done (tests: headless runs convert nothing).
    static uint64_t conversions();

private:
    SwsContext* m_Sws = nullptr;
    int m_SrcW = 0, m_SrcH = 0, m_SrcFormat = -1, m_DstW = 0, m_DstH = 0, m_Stride = 0;
    std::vector<uint8_t> m_Buffer;
};

}  // namespace engine::detail
