// The surface draws triangle batches byte for byte as SDL's software renderer
// draws them, though it copies and fills their rectangles itself: random
// batches of quads and triangles (scaled, cut by the edges and by clips,
// flipped, tinted, faded, over opaque and see-through pictures) against one
// SDL_RenderGeometry call each.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/render/Surface.h"

namespace {

using engine::Texture2D;
using engine::detail::CoverList;
using engine::detail::Surface;

// The sizes are odd and unequal, so mixing up rows and columns changes the result.
constexpr int kW = 97, kH = 61;

// Owns an SDL surface and the software renderer that draws into it. The tests write the background
// straight into the surface's pixels and read the result from there. The surface is declared first
// because the renderer is created from it.
struct Reference {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // This mode governs geometry without a texture; a texture carries its own, set in Upload.
    Reference() { SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND); }
    ~Reference() {
        // The renderer goes first, as it draws into the surface.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The texture as the renderer had it before: uploaded whole, always blended.
    SDL_Texture* Upload(const Texture2D& t) {
        // The caller destroys the returned texture. Rows are tightly packed at four bytes a pixel,
        // as the pitch passed below says.
        SDL_Texture* x = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        SDL_UpdateTexture(x, nullptr, t.pixels().data(), t.width() * 4);
        SDL_SetTextureBlendMode(x, SDL_BLENDMODE_BLEND);
        return x;
    }
};

// Random shapes, colours, pictures and clips, all drawn from one seeded engine. Each call moves
// the engine on, so adding or reordering a call changes every later batch of a test, even with the
// same seed.
class Batches {
public:
    explicit Batches(uint32_t seed) : m_Rng(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_Rng); }
    // Int includes both its ends, so a percent of 5 accepts 0 to 4, five values of the hundred.
    bool Chance(int percent) { return Int(0, 99) < percent; }
    // Corners on whole pixels, half pixels, or anywhere.
    float Coord(float lo, float hi) {
        // Floor, unlike a cast, also moves negative values down: -2.3 comes out as -3, -2.5 or
        // -2.3. Whole and half positions put edges exactly on pixel borders and centres, where the
        // fill rule decides who owns a pixel.
        const float f = std::uniform_real_distribution<float>(lo, hi)(m_Rng);
        switch (Int(0, 2)) {
            case 0: return std::floor(f);
            case 1: return std::floor(f) + 0.5f;
            default: return f;
        }
    }
    // Half of the results are forced to 0 or 255, the ends at which blending keeps or replaces a
    // value outright; a plain draw would seldom hit them.
    uint8_t Channel() {
        switch (Int(0, 3)) {
            case 0: return 0;
            case 1: return 255;
            default: return static_cast<uint8_t>(Int(0, 255));
        }
    }
    SDL_Color Color() {
        // White comes up 30 times in a hundred, another opaque colour in 30% of the remaining 70,
        // so 21, and the other 49 take any alpha as well.
        if (Chance(30)) return {255, 255, 255, 255};
        if (Chance(30)) return {static_cast<uint8_t>(Int(0, 255)), static_cast<uint8_t>(Int(0, 255)),
                                static_cast<uint8_t>(Int(0, 255)), 255};
        return {Channel(), Channel(), Channel(), Channel()};
    }
    std::shared_ptr<Texture2D> Picture(bool opaque) {
        // The 90x160 picture is taller than the 61 rows of the surface, so at its own size it is
        // always cut by an edge.
        static const int sizes[][2] = {{1, 1}, {7, 5}, {32, 32}, {90, 160}, {3, 64}};
        const auto& s = sizes[Int(0, 4)];
        auto t = std::make_shared<Texture2D>("random", s[0], s[1]);
        uint8_t* p = t->pixelData();
        for (int i = 0; i < s[0] * s[1]; ++i) {
            p[i * 4 + 0] = static_cast<uint8_t>(Int(0, 255));
            p[i * 4 + 1] = static_cast<uint8_t>(Int(0, 255));
            p[i * 4 + 2] = static_cast<uint8_t>(Int(0, 255));
            p[i * 4 + 3] = opaque ? 255 : Channel();
        }
        t->Apply();
        return t;
    }
    // A quad laid out as the UI lays them (corners bottom-left, top-left, top-right,
    // bottom-right; triangles 0 1 2, 2 3 0), or a loose triangle.
    void Add(std::vector<SDL_Vertex>& v, std::vector<int>& idx, int tw, int th) {
        // Several shapes share one batch, so indices start after the vertices already there: a
        // second quad after a first has base 4 and uses 4 5 6, 6 7 4.
        const int base = static_cast<int>(v.size());
        if (Chance(15)) {
            for (int k = 0; k < 3; ++k) v.push_back({{Coord(-20, kW + 20), Coord(-20, kH + 20)}, Color(), {Uv(), Uv()}});
            // All three on the far edge, the rasteriser reads past the picture (see below).
            if (v[base].tex_coord.x == 1 && v[base + 1].tex_coord.x == 1 && v[base + 2].tex_coord.x == 1) v[base].tex_coord.x = 0.5f;
            if (v[base].tex_coord.y == 1 && v[base + 1].tex_coord.y == 1 && v[base + 2].tex_coord.y == 1) v[base].tex_coord.y = 0.5f;
            idx.insert(idx.end(), {base, base + 1, base + 2});
            return;
        }
        float x0 = Coord(-30, kW + 10), y0 = Coord(-30, kH + 10);
        // The second corner may land before the first, which mirrors the quad: x0 = 10 with an
        // offset of -3.5 gives x1 = 6.5. One time in twenty a side has no length at all.
        float x1 = Chance(5) ? x0 : x0 + Coord(-5, 80), y1 = Chance(5) ? y0 : y0 + Coord(-5, 60);
        float u0 = Uv(), v0 = Uv(), u1 = Uv(), v1 = Uv();
        // The far edge case of the triangles again: both ends at 1 would read past the picture, so
        // one moves to the middle. Both at 0 may stay, as the first row and column exist.
        if (u0 == 1 && u1 == 1) u0 = 0.5f;
        if (v0 == 1 && v1 == 1) v0 = 0.5f;
        if (Chance(50)) {  // upright, as pictures come
            if (u1 < u0) std::swap(u0, u1);
            if (v1 < v0) std::swap(v0, v1);
        }
        // Callers pass tw as 0 when there is no picture, which turns this off. The start corner
        // keeps its fraction, so an unscaled picture can still sit between pixels.
        if (tw > 0 && Chance(25)) {  // unscaled: a glyph or a picture at its own size
            x1 = x0 + static_cast<float>(tw);
            y1 = y0 + static_cast<float>(th);
            u0 = v0 = 0;
            u1 = v1 = 1;
        }
        SDL_Color c = Color();
        // A colour of its own at the last corner shades only the second triangle, the one that
        // uses that corner.
        const SDL_Color c2 = Chance(10) ? Color() : c;
        v.push_back({{x0, y1}, c, {u0, v1}});
        v.push_back({{x0, y0}, c, {u0, v0}});
        v.push_back({{x1, y0}, c, {u1, v0}});
        v.push_back({{x1, y1}, c2, {u1, v1}});
        // SDL checks coordinates only when a texture is given. One bad corner then drops every
        // shape in the batch, and the surface has to leave the background untouched too.
        if (Chance(10)) v.back().tex_coord.x = 1.0001f;  // out of range: the whole batch is refused
        idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    // Two draws in five land exactly on an edge of the picture, and the rest anywhere between.
    float Uv() {
        switch (Int(0, 4)) {
            case 0: return 0.0f;
            case 1: return 1.0f;
            default: return std::uniform_real_distribution<float>(0, 1)(m_Rng);
        }
    }
    // Width and height can be zero or negative and the corner can lie off the surface, so empty
    // clips and clips across an edge both come up.
    SDL_Rect Clip() { return {Int(-10, kW), Int(-10, kH), Int(-5, kW + 10), Int(-5, kH + 10)}; }

private:
    std::mt19937 m_Rng;
};

std::string Describe(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, const SDL_Rect* clip,
                     const Texture2D* t) {
    std::ostringstream o;
    // Nine significant digits are enough to restore a float exactly, so a failing batch can be
    // rebuilt from its message.
    o.precision(9);
    o << "texture " << (t ? std::to_string(t->width()) + "x" + std::to_string(t->height()) : std::string("none"));
    if (clip) o << " clip " << clip->x << "," << clip->y << " " << clip->w << "x" << clip->h;
    // Walks the indices, not the vertices, with one triangle to a line; a corner shared by two
    // triangles is printed twice.
    for (size_t i = 0; i < idx.size(); ++i) {
        const SDL_Vertex& p = v[static_cast<size_t>(idx[i])];
        // The channels are cast to int because a uint8_t would be printed as a character.
        o << (i % 3 == 0 ? "\n  " : " | ") << p.position.x << "," << p.position.y << " uv " << p.tex_coord.x << ","
          << p.tex_coord.y << " rgba " << int(p.color.r) << "," << int(p.color.g) << "," << int(p.color.b) << ","
          << int(p.color.a);
    }
    return o.str();
}

TEST(SoftRasterTest, BatchesComeOutAsTheRenderersOwnGeometryCallDrawsThem) {
    Batches rng(20240611);
    Reference ref;
    std::vector<uint8_t> mine(static_cast<size_t>(kW) * kH * 4);
    Surface surface;
    // The surface draws into the storage of this vector, so the vector must not be resized while
    // the surface is in use.
    ASSERT_TRUE(surface.Ensure(kW, kH, mine.data()));
    int failures = 0;
    for (int round = 0; round < 4000 && failures < 3; ++round) {
        // The same random background under both.
        uint8_t* bg = static_cast<uint8_t*>(ref.surface->pixels);
        // Alpha is random here as well, so its blending is compared too. Both buffers can be
        // walked as one flat array because 32-bit rows have no padding: 97 * 4 = 388 bytes each.
        for (size_t i = 0; i < mine.size(); ++i) bg[i] = mine[i] = rng.Channel();
        std::shared_ptr<Texture2D> tex;
        if (rng.Chance(80)) tex = rng.Picture(rng.Chance(40));
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        const int shapes = rng.Int(1, 6);
        for (int s = 0; s < shapes; ++s) rng.Add(v, idx, tex ? tex->width() : 0, tex ? tex->height() : 0);
        SDL_Rect clipRect = rng.Clip();
        const SDL_Rect* clip = rng.Chance(40) ? &clipRect : nullptr;

        SDL_Texture* sdl = tex ? ref.Upload(*tex) : nullptr;
        // The renderer keeps its clip from round to round, so it is set every time; null turns
        // clipping off.
        SDL_RenderSetClipRect(ref.renderer, clip);
        // The return value is left alone on purpose of the comparison: a refused batch draws
        // nothing, and the background is then the expected result.
        SDL_RenderGeometry(ref.renderer, sdl, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        // SDL queues its drawing, so the queue is flushed before the pixels are compared.
        SDL_RenderFlush(ref.renderer);
        if (sdl) SDL_DestroyTexture(sdl);

        surface.Draw(v, idx, tex, clip);
        surface.Pixels();
        // The post-increment in the loop yields 0 only at the first mismatch, so first keeps the
        // earliest differing byte while differ goes on counting.
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < mine.size(); ++i)
            if (mine[i] != bg[i] && differ++ == 0) first = i;
        if (differ) {
            ++failures;
            // A byte offset is turned back into a place: byte 1002 belongs to pixel 250, which is
            // column 56 of row 2, channel 2.
            ADD_FAILURE() << "round " << round << ": " << differ << " bytes differ, first at pixel (" << (first / 4) % kW
                          << ", " << (first / 4) / kW << ") channel " << first % 4 << ": " << int(mine[first])
                          << " against " << int(bg[first]) << "\n"
                          << Describe(v, idx, clip, tex.get());
            // Setting the variable to any value adds a dump on stderr: the first differing pixel,
            // up to 40 texels, and a map of the surface with X where pixels differ.
            if (std::getenv("ZY_RECT_MAP")) {
                // Clears the low two bits to reach the start of the pixel: 1002 becomes 1000.
                const size_t i = first & ~size_t{3};
                std::fprintf(stderr, "mine %d %d %d %d ref %d %d %d %d\n", mine[i], mine[i+1], mine[i+2], mine[i+3], bg[i], bg[i+1], bg[i+2], bg[i+3]);
                if (tex) for (int k = 0; k < tex->width() * tex->height() && k < 40; ++k) std::fprintf(stderr, "texel %d: %d %d %d %d\n", k, tex->pixels()[k*4], tex->pixels()[k*4+1], tex->pixels()[k*4+2], tex->pixels()[k*4+3]);
                for (int y = 0; y < kH; ++y) {
                    std::string line;
                    for (int x = 0; x < kW; ++x) {
                        const size_t i = (static_cast<size_t>(y) * kW + x) * 4;
                        line += std::memcmp(&mine[i], &bg[i], 4) ? 'X' : '.';
                    }
                    std::fprintf(stderr, "%s\n", line.c_str());
                }
            }
        }
        surface.Sweep();
    }
}

// A batch drawn again alike is laid down from the copies kept of its triangles
// (made on the second draw, used from the third): every draw over a new
// background still comes out as the renderer draws it.
TEST(SoftRasterTest, BatchesDrawnAgainFromTheirKeptCopiesComeOutTheSame) {
    Batches rng(20261219);
    Reference ref;
    std::vector<uint8_t> mine(static_cast<size_t>(kW) * kH * 4);
    Surface surface;
    ASSERT_TRUE(surface.Ensure(kW, kH, mine.data()));
    int failures = 0;
    for (int round = 0; round < 1500 && failures < 3; ++round) {
        std::shared_ptr<Texture2D> tex = rng.Picture(rng.Chance(40));
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        const int shapes = rng.Int(1, 4);
        for (int s = 0; s < shapes; ++s) rng.Add(v, idx, tex->width(), tex->height());
        SDL_Rect clipRect = rng.Clip();
        const SDL_Rect* clip = rng.Chance(30) ? &clipRect : nullptr;
        // One upload serves all three passes, so the texture is destroyed only after the loop.
        SDL_Texture* sdl = ref.Upload(*tex);
        // Only the third pass draws from kept copies, so fewer passes would leave them untested.
        // Shapes, picture and clip stay the same while the background changes, so a copy that had
        // taken in any of the old background would show.
        for (int pass = 0; pass < 3 && failures < 3; ++pass) {
            uint8_t* bg = static_cast<uint8_t*>(ref.surface->pixels);
            for (size_t i = 0; i < mine.size(); ++i) bg[i] = mine[i] = rng.Channel();
            SDL_RenderSetClipRect(ref.renderer, clip);
            SDL_RenderGeometry(ref.renderer, sdl, v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()));
            SDL_RenderFlush(ref.renderer);
            surface.Draw(v, idx, tex, clip);
            surface.Pixels();
            size_t differ = 0;
            for (size_t i = 0; i < mine.size(); ++i) differ += mine[i] != bg[i];
            if (differ) {
                ++failures;
                ADD_FAILURE() << "round " << round << " pass " << pass << ": " << differ << " bytes differ\n"
                              << Describe(v, idx, clip, tex.get());
            }
        }
        SDL_DestroyTexture(sdl);
        // Called once a batch, so no Sweep falls between the passes that make and use the copies.
        surface.Sweep();
    }
}

// A picture drawn again unchanged is not uploaded again; changed, it is.
TEST(SoftRasterTest, PicturesReachTheRasteriserOnceUntilTheirPixelsChange) {
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    Surface surface;
    ASSERT_TRUE(surface.Ensure(kW, kH, px.data()));
    auto tex = std::make_shared<Texture2D>("t", 4, 4);
    for (int i = 0; i < 16; ++i) tex->pixelData()[i * 4 + 3] = 255;
    tex->Apply();
    // One turned triangle: the rasteriser draws it, from an uploaded copy.
    const std::vector<SDL_Vertex> tri{{{5, 5}, {255, 255, 255, 255}, {0, 0}},
                                      {{40, 9}, {255, 255, 255, 255}, {1, 0}},
                                      {{12, 50}, {255, 255, 255, 255}, {0, 1}}};
    const std::vector<int> idx{0, 1, 2};
    // The counter is static and may already have counted uploads of other tests, so only the
    // difference from here is checked.
    const uint64_t before = Surface::uploads();
    surface.Draw(tri, idx, tex, nullptr);
    EXPECT_EQ(Surface::uploads(), before + 1);
    surface.Draw(tri, idx, tex, nullptr);
    EXPECT_EQ(Surface::uploads(), before + 1);
    tex->pixelData()[0] = 9;
    // The byte was written directly into the pixel data; Apply follows before the redraw that is
    // expected to upload once more.
    tex->Apply();
    surface.Draw(tri, idx, tex, nullptr);
    EXPECT_EQ(Surface::uploads(), before + 2);
    // A rectangle is copied from the picture itself: nothing is uploaded.
    const std::vector<SDL_Vertex> quad{{{2, 20}, {255, 255, 255, 255}, {0, 1}},
                                       {{2, 2}, {255, 255, 255, 255}, {0, 0}},
                                       {{30, 2}, {255, 255, 255, 255}, {1, 0}},
                                       {{30, 20}, {255, 255, 255, 255}, {1, 1}}};
    // Without this, the count could stay the same merely because the triangle's uploaded copy was
    // still current.
    tex->Apply();
    surface.Draw(quad, {0, 1, 2, 2, 3, 0}, tex, nullptr);
    EXPECT_EQ(Surface::uploads(), before + 2);
}

}  // namespace

namespace {

// An opaque untextured quad as the UI lays them, or with its triangles in
// another order or split along the other diagonal.
void OpaqueQuad(Batches& rng, std::vector<SDL_Vertex>& v, std::vector<int>& idx) {
    const int base = static_cast<int>(v.size());
    const float x0 = rng.Coord(-30, kW + 10), y0 = rng.Coord(-30, kH + 10);
    const float x1 = x0 + rng.Coord(-5, 70), y1 = y0 + rng.Coord(-5, 50);
    SDL_Color c{static_cast<uint8_t>(rng.Int(0, 255)), static_cast<uint8_t>(rng.Int(0, 255)),
                static_cast<uint8_t>(rng.Int(0, 255)), 255};
    if (rng.Chance(10)) c.a = static_cast<uint8_t>(rng.Int(0, 254));  // see-through: never a cover
    v.push_back({{x0, y1}, c, {0, 1}});
    v.push_back({{x0, y0}, c, {0, 0}});
    v.push_back({{x1, y0}, c, {1, 0}});
    // One time in twenty a corner has another colour. The quad is still opaque but shaded, so no
    // single colour fills it.
    v.push_back({{x1, y1}, rng.Chance(5) ? SDL_Color{1, 2, 3, 255} : c, {1, 1}});
    // With corners 0 to 3 from bottom-left clockwise, case 0 splits along 0-2 and case 1 along
    // 1-3. Case 2 has the halves of case 0, swapped and started at other corners. In case 3 both
    // halves hold the left edge, so they overlap and leave a wedge at the right edge bare:
    // together they are not a rectangle.
    switch (rng.Int(0, 3)) {
        case 0: idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 3, base}); break;
        case 1: idx.insert(idx.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3}); break;
        case 2: idx.insert(idx.end(), {base + 1, base + 2, base, base + 3, base, base + 2}); break;
        default: idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 1, base + 3}); break;  // overlapping halves
    }
}

}  // namespace

// The rect a batch is taken to cover is exactly the pixels it sets whatever
// was under them: drawn over two backgrounds that differ everywhere, those
// pixels come out alike and all others as they were.
TEST(SoftRasterTest, OpaqueCoversAreThePixelsTheirBatchSets) {
    Batches rng(20261220);
    std::vector<uint8_t> a(static_cast<size_t>(kW) * kH * 4), b(a.size());
    Surface sa, sb;
    ASSERT_TRUE(sa.Ensure(kW, kH, a.data()));
    ASSERT_TRUE(sb.Ensure(kW, kH, b.data()));
    int covers = 0, failures = 0;
    const int rounds = 3000;
    for (int round = 0; round < rounds && failures < 3; ++round) {
        for (size_t i = 0; i < a.size(); ++i) {
            a[i] = rng.Channel();
            // Flipping the top bit moves each byte by 128, 0 to 128 and 255 to 127, so no pixel is
            // alike in both buffers before the draw.
            b[i] = static_cast<uint8_t>(a[i] ^ 0x80);
        }
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        OpaqueQuad(rng, v, idx);
        SDL_Rect clipRect = rng.Clip();
        const SDL_Rect* clip = rng.Chance(30) ? &clipRect : nullptr;
        SDL_Rect cover{0, 0, 0, 0};
        const bool covered = sa.OpaqueCover(v, idx, clip, cover);
        sa.Draw(v, idx, nullptr, clip);
        sb.Draw(v, idx, nullptr, clip);
        sa.Pixels();
        sb.Pixels();
        // A batch not reported as a cover is passed over, so a missed cover is no failure here;
        // the count at the end catches a test that finds too few.
        if (!covered) continue;
        ++covers;
        size_t wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
                const bool set = std::memcmp(&a[i], &b[i], 4) == 0;
                const bool inside = x >= cover.x && x < cover.x + cover.w && y >= cover.y && y < cover.y + cover.h;
                // Counts both kinds of mistake, a pixel set outside the rect and one inside that
                // still shows its background. The rect's far sides are exclusive: x 5 with width 3
                // means columns 5 to 7.
                wrong += set != inside;
            }
        if (wrong) {
            ++failures;
            ADD_FAILURE() << "round " << round << ": " << wrong << " pixels set outside or left inside "
                          << cover.x << "," << cover.y << " " << cover.w << "x" << cover.h << "\n"
                          << Describe(v, idx, clip, nullptr);
        }
    }
    // With 3000 rounds, more than 1000 must have been covers, or the check above would have looked
    // at too little.
    EXPECT_GT(covers, rounds / 3);  // many quads are covers (the rest are off the surface, cut away, shaded or see-through)
}

// A frame drawn with its opaque fills leaving what later covers set (the clear
// too) comes out byte for byte as drawn plainly: random scenes of covers,
// see-through fills, pictures and loose triangles.
TEST(SoftRasterTest, FillsUnderLaterCoversComeOutAsDrawnPlainly) {
    Batches rng(20261221);
    std::vector<uint8_t> plain(static_cast<size_t>(kW) * kH * 4), skipped(plain.size());
    Surface sp, ss;
    ASSERT_TRUE(sp.Ensure(kW, kH, plain.data()));
    ASSERT_TRUE(ss.Ensure(kW, kH, skipped.data()));
    struct Batch {
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        std::shared_ptr<Texture2D> tex;
        SDL_Rect clipRect;
        bool clipped;
    };
    int failures = 0;
    size_t hiddenSeen = 0;
    for (int round = 0; round < 600 && failures < 3; ++round) {
        // Both buffers start with the same noise. A pixel that a fill leaves out and no later
        // cover sets keeps this noise, and so differs from the plain drawing.
        for (size_t i = 0; i < plain.size(); ++i) plain[i] = skipped[i] = rng.Channel();  // stale pixels
        std::vector<Batch> scene(static_cast<size_t>(rng.Int(1, 12)));
        for (Batch& b : scene) {
            if (rng.Chance(60)) {
                OpaqueQuad(rng, b.v, b.idx);
            } else {
                if (rng.Chance(50)) b.tex = rng.Picture(rng.Chance(50));
                rng.Add(b.v, b.idx, b.tex ? b.tex->width() : 0, b.tex ? b.tex->height() : 0);
            }
            b.clipRect = rng.Clip();
            b.clipped = rng.Chance(25);
        }
        sp.Fill(nullptr, 10, 20, 30, 255);
        for (const Batch& b : scene) sp.Draw(b.v, b.idx, b.tex, b.clipped ? &b.clipRect : nullptr);
        sp.Pixels();

        CoverList covers;
        std::vector<size_t> at;
        for (size_t i = 0; i < scene.size(); ++i) {
            SDL_Rect r;
            // Covers are collected before anything is drawn, each with the clip its batch will be
            // drawn with. Entry k of at is the scene index of cover k, in drawing order.
            if (!scene[i].tex && ss.OpaqueCover(scene[i].v, scene[i].idx, scene[i].clipped ? &scene[i].clipRect : nullptr, r)) {
                covers.Add(r);
                at.push_back(i);
            }
        }
        // The clear lies under the whole scene, so it may leave out what any of the covers sets.
        ss.SetHidden(&covers.all());
        ss.Fill(nullptr, 10, 20, 30, 255);
        ss.SetHidden(nullptr);
        size_t next = 0;
        for (size_t i = 0; i < scene.size(); ++i) {
            // Walks the covers in step with the scene: with covers at batches 1 and 3, batch 1
            // takes After(0) and batch 3 takes After(1). Other batches never match and are drawn
            // with nothing hidden.
            const bool cover = next < at.size() && at[next] == i;
            if (cover) {
                const std::vector<SDL_Rect>& later = covers.After(next++);
                hiddenSeen += later.size();
                // The surface is handed a pointer to the list, which is taken back right after the
                // draw, before After is asked again or covers goes out of scope.
                ss.SetHidden(&later);
            }
            ss.Draw(scene[i].v, scene[i].idx, scene[i].tex, scene[i].clipped ? &scene[i].clipRect : nullptr);
            ss.SetHidden(nullptr);
        }
        ss.Pixels();
        size_t differ = 0;
        for (size_t i = 0; i < plain.size(); ++i) differ += plain[i] != skipped[i];
        if (differ) {
            ++failures;
            ADD_FAILURE() << "round " << round << ": " << differ << " bytes differ";
        }
        sp.Sweep();
        ss.Sweep();
    }
    // Counts rects handed to fills, not pixels. Without it the test would also pass if no cover
    // were ever found and both drawings took the same path.
    EXPECT_GT(hiddenSeen, 150u);  // covers did hide pixels of earlier fills
}
