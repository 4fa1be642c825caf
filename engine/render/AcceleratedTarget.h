#pragma once
// Engine internal: the frame drawn by an accelerated SDL renderer (OpenGL, on
// a GPU or Mesa's llvmpipe) into a texture at the screen's size, which the
// window then shows scaled. Pictures are uploaded once and again only when
// their pixels changed; pictures are sampled at the nearest texel, as the
// memory surface samples them.
//
//   detail::AcceleratedTarget frame(renderer);
//   if (frame.Begin(w, h)) { FrameRenderer::DrawTo(frame); frame.End(); }
#include <unordered_map>

#include "engine/render/DrawTarget.h"

namespace engine::detail {

class AcceleratedTarget final : public DrawTarget {
public:
    explicit AcceleratedTarget(SDL_Renderer* renderer);
    ~AcceleratedTarget() override;
    AcceleratedTarget(const AcceleratedTarget&) = delete;
    AcceleratedTarget& operator=(const AcceleratedTarget&) = delete;

    // Whether the renderer can draw this way (texture targets, the layer blend).
    static bool Supported(SDL_Renderer* renderer);
    // Starts a frame w x h: straight onto the window when it is that size
    // (`direct`), else into the frame texture; false when it cannot.
    bool Begin(int w, int h, bool direct);
    // Back to the window; the frame texture holds the frame unless drawn direct.
    void End();
    bool direct() const { return m_Direct; }
    SDL_Texture* frame() const { return m_Frame; }
    // The frame being drawn (between Begin and End) as RGBA rows top to bottom.
    bool ReadPixels(std::vector<uint8_t>& rgba);
    // Drops the uploads of textures that are gone.
    void Sweep();
    // Pictures uploaded by any accelerated target since start-up (each once,
    // and again when its pixels change).
    static uint64_t uploads();
    // Layers uploaded: masked, stencilled or cut-off pieces, composed on the CPU each frame.
    static uint64_t layerUploads();

    int width() const override { return m_W; }
    int height() const override { return m_H; }
    void Fill(const SDL_Rect* r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) override;
    void Draw(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, const std::shared_ptr<Texture2D>& tex,
              const SDL_Rect* clip, bool wholeTexels) override;
    uint8_t* Pixels() override { return nullptr; }
    int pitch() const override { return 0; }
    void BlendLayer(const uint8_t* premultiplied, const SDL_Rect& at) override;

private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        uint32_t version = 0;
        int w = 0, h = 0;
        bool opaque = false;  // every texel's alpha is one
        SDL_Texture* sdl = nullptr;
    };
    Entry* Uploaded(const std::shared_ptr<Texture2D>& t);
    void Clip(const SDL_Rect* clip);

    SDL_Renderer* m_Renderer;
    SDL_Texture* m_Frame = nullptr;
    SDL_Texture* m_Layer = nullptr;
    int m_W = 0, m_H = 0, m_LayerW = 0, m_LayerH = 0;
    bool m_Clipped = false, m_Drawing = false, m_Direct = false;
    SDL_Rect m_Clip{0, 0, 0, 0};
    std::unordered_map<const Texture2D*, Entry> m_Textures;
    std::vector<SDL_Vertex> m_Snapped;  // scratch, kept to spare allocations
};

}  // namespace engine::detail
