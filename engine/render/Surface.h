#pragma once
// Engine internal: a memory surface with SDL2's software renderer on it. A
// batch of triangles is drawn as that renderer draws it: the upright
// rectangles it finds (two triangles of one colour) are copied or filled
// straight into the pixels by the same rules (RectCopy), the rest goes to its
// triangle rasteriser. Pictures are read in place; a picture is uploaded to
// the renderer only when a triangle needs it, and again only once its pixels
// changed.
#include <SDL2/SDL.h>

#include <cstdint>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/SoftRaster.h"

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
    // With `pixels`, the surface draws into them (w x h RGBA rows, kept alive by
    // the caller until the next Ensure) instead of memory of its own.
    bool Ensure(int width, int height, uint8_t* pixels = nullptr);
    int width() const { return m_W; }
    int height() const { return m_H; }
    SDL_Renderer* renderer() const { return m_Renderer; }
    SDL_Surface* surface() const { return m_Surface; }

    // Whether a texture can be drawn from (a size and all its pixels).
    static bool Usable(const Texture2D* t);
    // Drops what is kept of textures that are gone, and the triangle copies
    // not drawn since the sweep before last (call once a frame).
    void Sweep();

    // Fills a rect (whole surface for null) with RGBA, no blending.
    void Fill(const SDL_Rect* r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    // Draws triangles (blended where the picture or the colour has alpha below
    // one), cut to `clip` when given; an unusable texture draws untextured.
    // Textured triangles too large for the rasteriser's sums are cut into
    // smaller ones first.
    // With `wholeTexels`, upright pictures map each texel to its own pixel up to
    // the far edge (see softraster::Source); glyphs are drawn so.
    void Draw(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, const std::shared_ptr<Texture2D>& tex,
              const SDL_Rect* clip, bool wholeTexels = false);
    // Rects whose pixels later opaque draws set whatever is under them: until
    // called again with null, opaque fills (Fill, untextured full-alpha
    // triangles) leave them alone. Kept by the caller.
    void SetHidden(const std::vector<SDL_Rect>* hidden) { m_Hidden = hidden; }
    // The pixels an untextured batch sets to one opaque colour whatever was
    // under them, when it is two triangles making one upright rectangle (as
    // Draw would draw it, cut to `clip` and the surface); false otherwise.
    bool OpaqueCover(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, const SDL_Rect* clip,
                     SDL_Rect& out) const;
    // Pixels after every queued draw: RGBA bytes, rows top to bottom, `pitch` bytes apart.
    uint8_t* Pixels();
    int pitch() const { return m_Surface ? m_Surface->pitch : 0; }

    // Textures uploaded to any surface's renderer since start-up.
    static uint64_t uploads();

private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        uint64_t serial = 0;       // told apart from an earlier texture at the same address
        uint32_t version = 0;      // of the pixels `opaque` was read from
        bool known = false, opaque = false;
        uint32_t sdlVersion = 0;   // of the pixels in `sdl`
        int w = 0, h = 0;
        SDL_Texture* sdl = nullptr;
    };
    void Free();
    // The clip cut to the surface (the whole surface for none; an empty rect when nothing is left).
    SDL_Rect CutClip(const SDL_Rect* clip) const;
    // The rasteriser's view of the surface, cut to `clip`.
    softraster::Target TargetFor(const SDL_Rect* clip) const;
    Entry* EntryOf(const std::shared_ptr<Texture2D>& t);
    SDL_Texture* Uploaded(const std::shared_ptr<Texture2D>& t, Entry& e);
    void Submit(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, const std::shared_ptr<Texture2D>& tex,
                const SDL_Rect* clip, bool wholeTexels);
    void FlushPending(const std::vector<SDL_Vertex>& v, const std::shared_ptr<Texture2D>& tex, Entry* e);
    void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int k);
    // A textured triangle drawn again alike is laid down from its copy, made the
    // second time it is drawn (a moving one is never copied).
    using CopyKey = std::array<uint32_t, 24>;
    struct CopyKeyHash {
        size_t operator()(const CopyKey& k) const;
    };
    struct Kept {
        softraster::TriangleCopy copy;
        uint64_t used = 0;  // the sweep count when last drawn
        bool made = false;
    };
    softraster::TriangleCopy* CopyFor(const Entry& e, int tw, int th, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                      const SDL_Rect& clip, bool& fresh);
    std::unordered_map<CopyKey, Kept, CopyKeyHash> m_Copies;
    size_t m_CopyBytes = 0;
    uint64_t m_Sweeps = 0;
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    int m_W = 0, m_H = 0;
    std::unordered_map<const Texture2D*, Entry> m_Textures;
    std::vector<SDL_Vertex> m_SplitV;  // scratch for cut triangles, kept to spare allocations
    std::vector<int> m_SplitIdx;
    std::vector<int> m_Pending;        // triangles left to the rasteriser, in order
    std::vector<SDL_Vertex> m_EdgeV;   // the batch with moved copies of edge-bound corners
    const std::vector<SDL_Rect>* m_Hidden = nullptr;
};

// The opaque rects of a frame's batches in draw order, and for each of them
// what the later ones cover of it (the pixels it need not set).
class CoverList {
public:
    void Clear() { m_Rects.clear(); }
    void Add(const SDL_Rect& r) { m_Rects.push_back(r); }
    size_t size() const { return m_Rects.size(); }
    const std::vector<SDL_Rect>& all() const { return m_Rects; }
    // The rects after the i-th that meet it.
    const std::vector<SDL_Rect>& After(size_t i) {
        m_After.clear();
        const SDL_Rect& a = m_Rects[i];
        for (size_t j = i + 1; j < m_Rects.size(); ++j) {
            const SDL_Rect& b = m_Rects[j];
            if (b.x < a.x + a.w && a.x < b.x + b.w && b.y < a.y + a.h && a.y < b.y + b.h) m_After.push_back(b);
        }
        return m_After;
    }

private:
    std::vector<SDL_Rect> m_Rects, m_After;
};

}  // namespace engine::detail
