#pragma once
// Engine internal: a memory surface with SDL2's software renderer on it and the
// textures uploaded to that renderer, refreshed when a texture's pixels change.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Texture2D;
}

namespace engine::detail {

class Surface {
public:
    Surface() = default;
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // (Re)makes the surface at the size; false (error logged) when SDL refuses.
    bool Ensure(int width, int height);
    int width() const { return m_W; }
    int height() const { return m_H; }
    SDL_Renderer* renderer() const { return m_Renderer; }
    SDL_Surface* surface() const { return m_Surface; }

    // The uploaded copy of a texture (null for none or an empty one).
    SDL_Texture* TextureOf(const std::shared_ptr<Texture2D>& t);
    // Drops the copies of textures that are gone.
    void Sweep();

    // Fills a rect (whole surface for null) with RGBA, no blending.
    void Fill(const SDL_Rect* r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    // Draws triangles (blended), cut to `clip` when given. Textured triangles too
    // large for the rasteriser's sums are cut into smaller ones first.
    void Draw(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, SDL_Texture* tex, const SDL_Rect* clip);
    // Pixels after every queued draw: RGBA bytes, rows top to bottom, `pitch` bytes apart.
    uint8_t* Pixels();
    int pitch() const { return m_Surface ? m_Surface->pitch : 0; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        uint32_t version = 0;
        int w = 0, h = 0;
        SDL_Texture* sdl = nullptr;
    };
    void Free();
    void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int k);
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    int m_W = 0, m_H = 0;
    std::unordered_map<const Texture2D*, Entry> m_Textures;
    std::vector<SDL_Vertex> m_SplitV;  // scratch for cut triangles, kept to spare allocations
    std::vector<int> m_SplitIdx;
};

}  // namespace engine::detail
