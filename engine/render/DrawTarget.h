#pragma once
// Engine internal: what the frame renderer draws a frame onto. The memory
// surface (the reference: screenshots, read-back, render textures) and the
// window's accelerated renderer take the same triangles, fills and layers.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Texture2D;
}

namespace engine::detail {

class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Sets a rect (all for null) to RGBA, no blending.
    virtual void Fill(const SDL_Rect* r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) = 0;
    // Draws triangles, blended, cut to `clip` when given (an empty clip draws
    // nothing); `wholeTexels`: a glyph atlas's quads, each texel on its own pixel.
    virtual void Draw(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx,
                      const std::shared_ptr<Texture2D>& tex, const SDL_Rect* clip, bool wholeTexels) = 0;
    // The pixels to compose into by hand (RGBA rows `pitch()` apart), after every
    // queued draw; null where they live elsewhere (then layers go through BlendLayer).
    virtual uint8_t* Pixels() = 0;
    virtual int pitch() const = 0;
    // Lays a picture of colour-times-alpha pixels (rows `w * 4` bytes apart) over
    // `at`: result = layer + target * (1 - layer alpha).
    virtual void BlendLayer(const uint8_t* premultiplied, const SDL_Rect& at) = 0;
};

}  // namespace engine::detail
