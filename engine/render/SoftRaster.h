#pragma once
// Engine internal: what SDL2's software renderer (2.26) draws, drawn straight
// into 32-bit RGBA pixels with the same bytes coming out, only without its
// per-pixel generic loops:
//   - the upright rectangles it finds in a triangle batch, which it copies
//     (nearest texel, the same texel steps, clipping and rounding, colour and
//     alpha modulation and blend arithmetic) or fills;
//   - its triangles of one colour, untextured or with a picture that runs along
//     the axes (each texel column lies on one pixel column): the same pixels by
//     the same edge tests and top-left rule, the same texels by the same sums.
// What this does not cover (flipped copies, shaded or turned triangles) the
// caller leaves to SDL.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace engine::detail::softraster {

// Pixels to draw on: rows `pitch` bytes apart, `clip` already inside w x h
// (an empty clip draws nothing).
struct Target {
    uint8_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
    SDL_Rect clip{0, 0, 0, 0};
    // Rects that a later opaque draw sets whatever is under them: opaque fills
    // (untextured, full alpha) leave their pixels alone. Null: none.
    const std::vector<SDL_Rect>* hidden = nullptr;
};

// Sets the pixels of `r` (inside the target) to `value`, but those of t.hidden.
void FillOpaque(Target& t, const SDL_Rect& r, uint32_t value);

// A picture read in place (rows `pitch` bytes apart); `opaque` when every
// texel's alpha is 255.
struct Source {
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
    bool opaque = false;
    // The far corners keep their texels (not pulled in by one as the
    // rasteriser does): w texels land on w pixels, the last column and row
    // included. For glyphs, whose ink runs to the edges of their boxes.
    bool wholeTexels = false;
};

// The renderer's rectangle fill with blending on (what a two-triangle quad of
// one colour and no texture becomes).
void Fill(Target& t, const SDL_FRect& d, SDL_Color c);

// The renderer's copy of `s` (texels, before it is cut to the picture) onto `d`
// tinted by `c`; blended unless the picture is opaque and `c` has full alpha.
// False when the copy needs a path this does not take (the caller hands the
// quad to SDL then); true when it is drawn, or when SDL would draw nothing.
bool Copy(Target& t, const Source& src, const SDL_Rect& s, const SDL_FRect& d, SDL_Color c);

// A textured triangle's texels over its box as it puts them down: tinted and,
// where it blends, multiplied by their alpha. Kept by the caller for a triangle
// drawn again alike (the same corners, picture pixels, clip and target), which
// then only lays the copy down: a straight copy, or the blend's last step.
struct TriangleCopy {
    SDL_Rect box{0, 0, 0, 0};
    bool blended = false;
    std::vector<uint32_t> px;  // box.w x box.h
};

// One triangle as the rasteriser draws it, from `src` (null: untextured, blended
// unless its colour is opaque). False when the triangle is not one of those
// above (the caller hands it to SDL then); with `draw` false only that is
// answered and nothing is drawn. With `copy`, a textured triangle is drawn from
// it, made first when `fresh` (the caller vouches that an old copy is of this
// very triangle).
bool Triangle(Target& t, const Source* src, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, bool draw,
              TriangleCopy* copy = nullptr, bool fresh = false);

}  // namespace engine::detail::softraster
