/*
 * Draws a whole frame by painter's order: cameras with a target texture first, then the screen's
 * cameras, the UI canvases and the immediate-mode commands. Draw renders into a memory surface
 * laid over the output texture's pixels and keeps the result for the current frame number, while
 * DrawTo sends the same passes to a target given by the caller. Each source builds screen
 * triangles in shared scratch vectors, ApplyTextureTransform settles their texture coordinates,
 * and DrawTriangles puts them on the target directly or through masks, stencil and cut-off. As the
 * scratch vectors are shared, a mesh must be drawn before the next one is built. Screenshots and
 * Texture2D::ReadPixels read the finished pixels.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ImmediateGUI.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/Surface.h"
#include "engine/render/TextGenerator.h"
#include "engine/render/VertexHelper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

using detail::DrawTarget;
using detail::Surface;

// The memory surface as a frame's target: layers are composed into its pixels.
class SurfaceTarget final : public DrawTarget {
public:
    explicit SurfaceTarget(Surface& s) : m_S(s) {}
    int width() const override { return m_S.width(); }
    int height() const override { return m_S.height(); }
    void Fill(const SDL_Rect* r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) override {
        m_S.Fill(r, red, green, blue, alpha);
    }
    void Draw(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, const std::shared_ptr<Texture2D>& tex,
              const SDL_Rect* clip, bool wholeTexels) override {
        m_S.Draw(v, idx, tex, clip, wholeTexels);
    }
    uint8_t* Pixels() override { return m_S.Pixels(); }
    int pitch() const override { return m_S.pitch(); }
    void BlendLayer(const uint8_t* layer, const SDL_Rect& at) override {
        uint8_t* dst = m_S.Pixels();
        if (!dst) return;
        // The loops run over the part of `at` inside the surface, while the layer is indexed
        // relative to `at`, so a layer starting left of or above the surface still reads the right
        // pixels.
        for (int y = std::max(0, at.y); y < std::min(at.y + at.h, m_S.height()); ++y)
            for (int x = std::max(0, at.x); x < std::min(at.x + at.w, m_S.width()); ++x) {
                const uint8_t* ps = layer + (static_cast<size_t>(y - at.y) * static_cast<size_t>(at.w) + static_cast<size_t>(x - at.x)) * 4;
                uint8_t* pd = dst + y * m_S.pitch() + x * 4;
                // The layer's colour already contains its alpha and is added as it is: 100 with
                // alpha 128 over 200 gives 100 + 200 * 127 / 255 = 199.
                for (int c = 0; c < 4; ++c) pd[c] = static_cast<uint8_t>(std::min(255, ps[c] + pd[c] * (255 - ps[3]) / 255));
            }
    }

private:
    Surface& m_S;
};

// What one draw needs beyond its triangles.
struct DrawState {
    std::shared_ptr<Texture2D> texture;  // null: untextured
    // Not owned; the rect has to outlive the draw.
    const SDL_Rect* clip = nullptr;
    const uint8_t* coverage = nullptr;  // null: everywhere
    StencilState stencil;
    bool useStencil = false;
    float cutoff = 0;  // pixels of this alpha or less are not drawn (0: none)
    bool glyphs = false;  // from the glyph atlas: each texel on its own pixel
};

// A cover's triangles as the cover search built them.
struct CoverDraw {
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    DrawState state;
    SDL_Rect clip{0, 0, 0, 0};
    bool clipped = false;
};

// One instance for the process. vh, verts and idx are overwritten by each mesh built, whether UI
// item, label, renderer or plane, so their content counts only up to the next build.
struct State {
    Surface frame, scratch;
    SurfaceTarget frameTarget{frame};
    // Keyed by address, which a new texture may get after an old one is gone; the weak pointer
    // beside the surface tells the two apart.
    std::map<const RenderTexture*, std::pair<std::weak_ptr<RenderTexture>, std::unique_ptr<Surface>>> targets;
    std::shared_ptr<Texture2D> output = std::make_shared<Texture2D>("Frame", 0, 0);
    const Runtime* runtime = nullptr;
    // The highest value means that nothing is drawn yet.
    uint64_t drawnFrame = UINT64_MAX;
    uint64_t framesDrawn = 0;
    uint64_t triangles = 0;
    std::vector<uint8_t> stencil;                 // one byte per frame pixel
    Ref<UIText> label;                            // lays out the immediate-mode labels
    std::vector<std::vector<uint8_t>> coverage;   // per image-mask depth (index d: under d masks)
    // Scratch, kept to spare allocations.
    VertexHelper vh;
    std::vector<SDL_Vertex> verts, split;
    std::vector<int> idx, splitIdx;
    std::vector<DrawItem> items;
    std::vector<DrawItem> screenItems;  // the screen's list when the frame surface looked for covers
    detail::CoverList covers;           // the screen's opaque fills, for the frame surface
    std::vector<size_t> coverItems;     // where each stands in screenItems
    std::vector<CoverDraw> coverDraws;  // what each draws (the first coverItems.size() of them)
    std::vector<uint8_t> layer;  // a limited draw's pixels, for a target without pixels of its own
};

State& S() {
    static State s;
    return s;
}

Event<>& BeforeDraw() {
    static Event<> e;
    return e;
}

std::vector<CameraPlane*>& Planes() {
    static std::vector<CameraPlane*> p;
    return p;
}

SDL_Color ToSDL(Color32 c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Factors are held to 0..1, so a tint can darken but never brighten: 200 times 0.5 is 100, 200
// times 3 stays 200.
Color32 Mul(Color32 a, Color m) {
    auto ch = [](uint8_t v, float k) {
        const float x = static_cast<float>(v) * Mathf::Clamp01(k);
        return static_cast<uint8_t>(std::lround(std::min(255.0f, x)));
    };
    return {ch(a.r, m.r), ch(a.g, m.g), ch(a.b, m.b), ch(a.a, m.a)};
}

// --- texture wrap: triangles whose coordinates leave 0..1 ---------------------------------

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex v;
    v.position.x = a.position.x + (b.position.x - a.position.x) * t;
    v.position.y = a.position.y + (b.position.y - a.position.y) * t;
    v.tex_coord.x = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t;
    v.tex_coord.y = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t;
    // Computed as float, because the difference of two bytes may be negative.
    auto c = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t)); };
    v.color = {c(a.color.r, b.color.r), c(a.color.g, b.color.g), c(a.color.b, b.color.b), c(a.color.a, b.color.a)};
    return v;
}

// Keeps the part of a polygon on one side of coordinate `axis` = k (above when `keepAbove`).
void ClipPoly(const std::vector<SDL_Vertex>& in, int axis, float k, bool keepAbove, std::vector<SDL_Vertex>& out) {
    // Walks the edges, the last one closing back to the first corner. An inside corner is kept,
    // and an edge that changes sides adds the crossing point. An edge from 0.5 to 1.5 cut at 1
    // gets its new corner at t = 0.5. Needs `out` to be another vector than `in`, as it is cleared
    // first.
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % n];
        const float va = axis == 0 ? a.tex_coord.x : a.tex_coord.y, vb = axis == 0 ? b.tex_coord.x : b.tex_coord.y;
        // A corner exactly on the line is inside from both directions, so the pieces of
        // neighbouring cells meet there without a gap.
        const bool ia = keepAbove ? va >= k : va <= k, ib = keepAbove ? vb >= k : vb <= k;
        if (ia) out.push_back(a);
        if (ia != ib && va != vb) out.push_back(Lerp(a, b, (k - va) / (vb - va)));
    }
}

// Repeat wrap: cuts each triangle at whole texture coordinates and moves each
// piece into 0..1, since the rasteriser samples one copy of the texture.
void SplitRepeat(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, std::vector<SDL_Vertex>& ov,
                 std::vector<int>& oi) {
    // The outputs are cleared at once, so they must not be the input vectors.
    ov.clear();
    oi.clear();
    std::vector<SDL_Vertex> poly, cellX, cell, tmp;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const SDL_Vertex tri[3] = {v[static_cast<size_t>(idx[t])], v[static_cast<size_t>(idx[t + 1])],
                                   v[static_cast<size_t>(idx[t + 2])]};
        float u0 = tri[0].tex_coord.x, u1 = u0, w0 = tri[0].tex_coord.y, w1 = w0;
        for (auto& p : tri) {
            u0 = std::min(u0, p.tex_coord.x);
            u1 = std::max(u1, p.tex_coord.x);
            w0 = std::min(w0, p.tex_coord.y);
            w1 = std::max(w1, p.tex_coord.y);
        }
        // In 64 bits: coordinates from a template may lie anywhere.
        const int64_t cx0 = Mathf::SaturatingInt(std::floor(u0)),
                      cx1 = std::max<int64_t>(cx0, int64_t{Mathf::SaturatingInt(std::ceil(u1))} - 1);
        // Cells are the whole-number squares the triangle touches: 0.5 to 2.25 covers cells 0 to
        // 2, while 0.5 to 2.0 stops at cell 1, as ceil(2.0) - 1 = 1. The max keeps one cell when
        // all corners share the same whole coordinate.
        const int64_t cy0 = Mathf::SaturatingInt(std::floor(w0)),
                      cy1 = std::max<int64_t>(cy0, int64_t{Mathf::SaturatingInt(std::ceil(w1))} - 1);
        if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 256) continue;  // a texture repeated that often is not drawn
        for (int64_t cx = cx0; cx <= cx1; ++cx) {
            // Cut into a column first and then into rows from that column, so the cut by x is made
            // once per column.
            poly.assign(tri, tri + 3);
            ClipPoly(poly, 0, static_cast<float>(cx), true, tmp);
            ClipPoly(tmp, 0, static_cast<float>(cx + 1), false, cellX);
            if (cellX.size() < 3) continue;
            for (int64_t cy = cy0; cy <= cy1; ++cy) {
                ClipPoly(cellX, 1, static_cast<float>(cy), true, tmp);
                ClipPoly(tmp, 1, static_cast<float>(cy + 1), false, cell);
                // Fewer than three corners enclose no area: the triangle's bounds touch this cell,
                // but the triangle does not.
                if (cell.size() < 3) continue;
                const int base = static_cast<int>(ov.size());
                for (SDL_Vertex p : cell) {
                    // After the shift, rounding may leave a value just outside 0..1; the clamp
                    // holds it there.
                    p.tex_coord.x = std::clamp(p.tex_coord.x - static_cast<float>(cx), 0.0f, 1.0f);
                    p.tex_coord.y = std::clamp(p.tex_coord.y - static_cast<float>(cy), 0.0f, 1.0f);
                    ov.push_back(p);
                }
                // The piece is convex, so a fan from its first corner fills it: five corners give
                // three triangles.
                for (int k = 1; k + 1 < static_cast<int>(cell.size()); ++k) {
                    oi.push_back(base);
                    oi.push_back(base + k);
                    oi.push_back(base + k + 1);
                }
            }
        }
    }
}

// --- drawing ----------------------------------------------------------------------

bool StencilPasses(CompareFunction f, int ref, int value) {
    // The reference stands on the left: Less passes when the reference is below the stored value.
    // Values not listed pass.
    switch (f) {
        case CompareFunction::Never: return false;
        case CompareFunction::Less: return ref < value;
        case CompareFunction::Equal: return ref == value;
        case CompareFunction::LessEqual: return ref <= value;
        case CompareFunction::Greater: return ref > value;
        case CompareFunction::NotEqual: return ref != value;
        case CompareFunction::GreaterEqual: return ref >= value;
        default: return true;
    }
}

uint8_t StencilApply(StencilOp op, int ref, uint8_t value, int writeMask) {
    int v = value;
    switch (op) {
        case StencilOp::Keep: return value;
        case StencilOp::Zero: v = 0; break;
        case StencilOp::Replace: v = ref; break;
        case StencilOp::IncrementSaturate: v = std::min(255, v + 1); break;
        case StencilOp::DecrementSaturate: v = std::max(0, v - 1); break;
        case StencilOp::Invert: v = ~v; break;
        case StencilOp::IncrementWrap: v = (v + 1) & 255; break;
        case StencilOp::DecrementWrap: v = (v - 1) & 255; break;
    }
    // Only the bits in the write mask change: a stored 5, an operation result of 2 and a mask of 3
    // give (5 & ~3) | (2 & 3) = 6.
    return static_cast<uint8_t>((value & ~writeMask) | (v & writeMask));
}

// The pixel bounds of triangles, cut to `clip` and the surface.
SDL_Rect Bounds(const std::vector<SDL_Vertex>& v, const SDL_Rect* clip, int w, int h) {
    // The start values are inverted, so a list without vertices ends as an empty rect.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& p : v) {
        x0 = std::min(x0, p.position.x);
        y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x);
        y1 = std::max(y1, p.position.y);
    }
    int ix0 = std::max(0, Mathf::SaturatingInt(std::floor(x0))), iy0 = std::max(0, Mathf::SaturatingInt(std::floor(y0)));
    // The right and lower ends are exclusive and lie one pixel past the rounded-up edge: x from
    // 3.2 to 7.5 gives 3 to 9, a width of 6.
    int ix1 = std::min(w - 1, Mathf::SaturatingInt(std::ceil(x1))) + 1, iy1 = std::min(h - 1, Mathf::SaturatingInt(std::ceil(y1))) + 1;
    if (clip) {
        ix0 = std::max(ix0, clip->x);
        iy0 = std::max(iy0, clip->y);
        ix1 = std::min(ix1, clip->x + clip->w);
        iy1 = std::min(iy1, clip->y + clip->h);
    }
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

// Draws triangles onto `target`: straight through SDL when nothing limits them,
// else onto the scratch surface first and then pixel by pixel through the
// coverage, the stencil test and the colour mask.
void DrawTriangles(DrawTarget& target, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx,
                   const DrawState& d, std::vector<uint8_t>* coverageOut = nullptr) {
    State& s = S();
    // Counted before any early return, so mask shapes and triangles that end up outside the target
    // are included.
    s.triangles += idx.size() / 3;
    const bool plain = !d.coverage && !d.useStencil && d.stencil.colorMask == ColorWriteMask::All && d.cutoff <= 0 &&
                       !coverageOut;
    if (plain) {
        target.Draw(v, idx, d.texture, d.clip, d.glyphs);
        return;
    }
    const SDL_Rect b = Bounds(v, d.clip, target.width(), target.height());
    if (b.w <= 0 || b.h <= 0) return;
    // The scratch surface has the target's size, so vertices and clip rect hold for both without
    // shifting.
    if (!s.scratch.Ensure(target.width(), target.height())) return;
    // Only the bounds are cleared. The draw below is cut to the same rect and the loop reads
    // nothing outside it, so leftovers elsewhere do no harm.
    s.scratch.Fill(&b, 0, 0, 0, 0);
    s.scratch.Draw(v, idx, d.texture, &b, d.glyphs);
    const uint8_t* src = s.scratch.Pixels();
    uint8_t* dst = target.Pixels();
    if (!src) return;
    // A target without pixels here takes what passes as a layer over it (all channels).
    uint8_t* layer = nullptr;
    if (!dst) {
        // Starts as transparent black, which BlendLayer leaves without effect, so pixels rejected
        // below need no extra handling.
        s.layer.assign(static_cast<size_t>(b.w) * static_cast<size_t>(b.h) * 4, 0);
        layer = s.layer.data();
    }
    bool layered = false;
    const int sp = s.scratch.pitch(), dp = target.pitch(), W = target.width();
    // A cut-off of 0.5 becomes floor(127.5) = 127: alpha 127 is dropped and 128 is drawn.
    const int cut = Mathf::SaturatingInt(std::floor(d.cutoff * 255.0f));
    const int cm = d.stencil.colorMask;
    // The stencil buffer is laid out for the screen, so the test applies only on a target with the
    // same number of pixels; on others the draw goes on without it.
    const bool stencilOn = d.useStencil && static_cast<int>(s.stencil.size()) == W * target.height();
    for (int y = b.y; y < b.y + b.h; ++y) {
        const uint8_t* srow = src + y * sp;
        uint8_t* drow = dst ? dst + y * dp : nullptr;
        for (int x = b.x; x < b.x + b.w; ++x) {
            const uint8_t* ps = srow + x * 4;
            const int a = ps[3];
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x);
            if (coverageOut) {  // a mask's shape: where it draws, under what already limits it
                // Written before the transparent pixels are skipped, so they are recorded as 0.
                // The shape is hard-edged: alpha 1 counts as much as 255. Reading the outer
                // coverage makes a nested mask lie inside its parent.
                const uint8_t under = d.coverage ? d.coverage[i] : 255;
                (*coverageOut)[i] = (a > 0 && under) ? 255 : 0;
            }
            // Transparent and cut-off pixels leave here, before the stencil, so they do not mark
            // it.
            if (a == 0 || a <= cut) continue;
            const int cov = d.coverage ? d.coverage[i] : 255;
            if (cov == 0) continue;
            if (stencilOn) {
                uint8_t& st = s.stencil[i];
                const int rm = d.stencil.readMask;
                // A pixel that fails leaves the stencil value as it was; only the operation for
                // passing is applied.
                if (!StencilPasses(d.stencil.compare, d.stencil.reference & rm, st & rm)) continue;
                st = StencilApply(d.stencil.pass, d.stencil.reference, st, d.stencil.writeMask);
            }
            // Comes after the stencil step, so a material with all colour channels off still
            // writes its stencil shape.
            if (cm == 0 || coverageOut) continue;
            // The scratch holds colour times alpha over transparent black.
            const int ea = a * cov / 255;
            if (layer) {
                uint8_t* pl = layer + (static_cast<size_t>(y - b.y) * static_cast<size_t>(b.w) + static_cast<size_t>(x - b.x)) * 4;
                // The scratch colour is already multiplied by alpha, so only the mask coverage is
                // applied; multiplying by alpha again would darken soft edges.
                for (int c = 0; c < 3; ++c) pl[c] = static_cast<uint8_t>(ps[c] * cov / 255);
                pl[3] = static_cast<uint8_t>(ea);
                layered = true;
                continue;
            }
            uint8_t* pd = drow + x * 4;
            for (int c = 0; c < 3; ++c) {
                // Red, green and blue are the mask bits 8, 4 and 2, reached by shifting 8 right by
                // the channel number.
                if (!(cm & (8 >> c))) continue;
                const int sc = ps[c] * cov / 255;
                pd[c] = static_cast<uint8_t>(std::min(255, sc + pd[c] * (255 - ea) / 255));
            }
            if (cm & ColorWriteMask::Alpha) pd[3] = static_cast<uint8_t>(std::min(255, ea + pd[3] * (255 - ea) / 255));
        }
    }
    // Nothing is sent when no pixel passed.
    if (layered) target.BlendLayer(layer, b);
}

// Texture coordinates of a material's main texture: scale, offset and wrap.
void ApplyTextureTransform(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const Material* m,
                           const Texture2D* tex) {
    // Changes both vectors in place, and wrapping may replace them with longer ones, so the caller
    // must use the sizes found afterwards.
    if (m && m->HasProperty("_MainTex")) {
        const Vector2 sc = m->mainTextureScale(), off = m->mainTextureOffset();
        // With scale 2 and offset 0.5, a coordinate of 0.75 becomes 2.0, which the wrap below then
        // has to handle.
        if (!(sc == Vector2{1, 1}) || !(off == Vector2{0, 0}))
            for (auto& p : v) {
                p.tex_coord.x = p.tex_coord.x * sc.x + off.x;
                p.tex_coord.y = p.tex_coord.y * sc.y + off.y;
            }
    }
    // The small tolerance keeps rounding errors at the edges from causing a split of the whole
    // mesh.
    bool outside = false;
    for (auto& p : v)
        if (p.tex_coord.x < -1e-4f || p.tex_coord.x > 1.0001f || p.tex_coord.y < -1e-4f || p.tex_coord.y > 1.0001f) {
            outside = true;
            break;
        }
    State& s = S();
    if (outside && tex && tex->wrapMode() == TextureWrapMode::Repeat) {
        // The results are swapped in, not copied; the old vectors stay in the state as scratch for
        // the next call.
        SplitRepeat(v, idx, s.split, s.splitIdx);
        v.swap(s.split);
        idx.swap(s.splitIdx);
    } else if (outside) {
        for (auto& p : v) {
            p.tex_coord.x = Mathf::Clamp01(p.tex_coord.x);
            p.tex_coord.y = Mathf::Clamp01(p.tex_coord.y);
        }
    }
    // The rasteriser's rows run down the texture.
    for (auto& p : v) p.tex_coord.y = 1.0f - p.tex_coord.y;
}

// Turns a rect with y upwards into pixels with y downwards: on a height of 600, y from 100 to 200
// becomes rows 400 to 500. Edges are rounded one by one, not as position and size, so two rects
// sharing an edge at 10.5 both get 11, without gap or overlap.
SDL_Rect ClipOf(const Rect& r, int h) {
    const int x0 = Mathf::SaturatingInt(std::floor(r.xMin() + 0.5f)), x1 = Mathf::SaturatingInt(std::floor(r.xMax() + 0.5f));
    const int y0 = Mathf::SaturatingInt(std::floor(h - r.yMax() + 0.5f)), y1 = Mathf::SaturatingInt(std::floor(h - r.yMin() + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// --- the immediate-mode pass ---------------------------------------------------------------

// One hidden text lays the labels out: glyph quads from the font's atlas.
UIText* LabelText() {
    State& s = S();
    // Made on first use, and again whenever the reference has become empty.
    if (!s.label.get()) {
        GameObject* go = GameObject::Create("GUI label");
        go->SetActive(false);
        go->AddComponent<RectTransform>();
        UIText* t = go->AddComponent<UIText>();
        t->SetColor(Color::white());  // the command's colour tints it
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->SetFontSize(28);
        s.label = t;
    }
    return s.label.get();
}

// Lays the text out with the hidden UIText and moves the quads to the command's rect. The mesh is
// centred on the origin with y upwards, while the command's rect has y downwards, so the y offset
// is subtracted from the rect's centre.
void DrawLabel(DrawTarget& target, const GUICommand& c) {
    State& s = S();
    UIText* text = LabelText();
    text->SetText(c.text);
    if (auto* rt = dynamic_cast<RectTransform*>(text->transform())) rt->SetSizeDelta({c.rect.width, c.rect.height});
    s.vh.Clear();
    TextGenerator::Populate(*text, s.vh);
    if (s.vh.currentIndexCount() == 0) return;
    // Fetched after the layout, because Fonts makes its atlas only when the first inked glyph is
    // drawn.
    const auto atlas = TextGenerator::Atlas();
    const float cx = c.rect.x + c.rect.width * 0.5f, cy = c.rect.y + c.rect.height * 0.5f;
    s.verts.clear();
    for (const UIVertex& uv : s.vh.vertices()) {
        SDL_Vertex sv;
        sv.position = {cx + uv.position.x, cy - uv.position.y};
        sv.color = ToSDL(Mul(uv.color, c.color));
        sv.tex_coord = {uv.uv0.x, uv.uv0.y};
        s.verts.push_back(sv);
    }
    s.idx.assign(s.vh.indices().begin(), s.vh.indices().end());
    ApplyTextureTransform(s.verts, s.idx, nullptr, atlas.get());
    DrawState d;
    d.texture = atlas;
    d.glyphs = true;
    DrawTriangles(target, s.verts, s.idx, d);
}

// This frame's GUI commands over everything else.
void DrawGUI(DrawTarget& target) {
    std::vector<SDL_Vertex> v(4);
    const std::vector<int> idx{0, 1, 2, 2, 3, 0};
    for (const GUICommand& c : GUI::commands()) {
        // A command with text draws its label only; its texture and rect fill are not used.
        if (!c.text.empty()) {
            DrawLabel(target, c);
            continue;
        }
        const SDL_Color col = ToSDL(Color32(c.color));
        const float x0 = c.rect.x, y0 = c.rect.y, x1 = c.rect.x + c.rect.width, y1 = c.rect.y + c.rect.height;
        v[0] = {{x0, y0}, col, {0, 0}};
        v[1] = {{x1, y0}, col, {1, 0}};
        v[2] = {{x1, y1}, col, {1, 1}};
        v[3] = {{x0, y1}, col, {0, 1}};
        // A copy for each command, since the wrap step may rewrite the index list.
        std::vector<int> quad = idx;
        ApplyTextureTransform(v, quad, nullptr, c.texture.get());
        DrawState d;
        d.texture = c.texture;
        DrawTriangles(target, v, quad, d);
    }
}

// --- the UI ------------------------------------------------------------------------------

// An item's triangles into s.verts / s.idx and what it is drawn with (all but
// the mask coverage); false when it has none.
bool BuildItem(const DrawItem& item, int H, DrawState& d, SDL_Rect& clip, std::shared_ptr<Material>& mat) {
    // The mesh lands in the shared scratch, where the next call overwrites it. d.clip points at
    // the caller's `clip`, so that variable has to live until the draw is done.
    State& s = S();
    auto* g = const_cast<Graphic*>(item.graphic);
    g->PopulateMesh(s.vh);
    if (s.vh.currentIndexCount() == 0) return false;
    mat = g->materialForRendering();
    std::shared_ptr<Texture2D> tex = g->mainTexture();
    // The graphic's own picture comes first; the material's is used only when it has none.
    if (!tex && mat) tex = mat->mainTexture();
    Color mul = g->tintColor();
    mul.a *= item.alpha;
    if (mat && mat->HasProperty("_Color")) mul = mul * mat->color();
    s.verts.clear();
    const auto& hv = s.vh.vertices();
    s.verts.reserve(hv.size());
    for (const UIVertex& uv : hv) {
        const Vector3 p = item.world.MultiplyPoint(uv.position);
        SDL_Vertex sv;
        sv.position = {p.x, static_cast<float>(H) - p.y};
        sv.color = ToSDL(Mul(uv.color, mul));
        sv.tex_coord = {uv.uv0.x, uv.uv0.y};
        s.verts.push_back(sv);
    }
    s.idx.assign(s.vh.indices().begin(), s.vh.indices().end());
    const int n = static_cast<int>(s.verts.size());
    // An index outside the vertex list is sent to vertex 0, so the lookups that follow stay inside
    // the vector.
    for (int& i : s.idx)
        if (i < 0 || i >= n) i = 0;
    ApplyTextureTransform(s.verts, s.idx, mat.get(), tex.get());

    d = DrawState{};
    d.texture = tex;
    d.glyphs = tex && tex == TextGenerator::Atlas();
    if (item.clipped) {
        clip = ClipOf(item.clipRect, H);
        d.clip = &clip;
    }
    if (mat) {
        d.stencil = mat->stencil();
        d.useStencil = d.stencil.UsesStencil();
        d.cutoff = mat->HasProperty("_CutOff") ? mat->GetFloat("_CutOff") : 0.0f;
    }
    return true;
}

// The screen's items that are opaque upright fills drawn as they stand (no
// picture, mask, stencil or cut-off): their rects in draw order, and each one's
// place in the list. What a later one covers, an earlier one need not set.
void FindCovers(const std::vector<DrawItem>& items, const Surface& frame, int H) {
    State& s = S();
    s.covers.Clear();
    s.coverItems.clear();
    if (!TextGenerator::Atlas()) return;  // texts must show their picture before their meshes are asked for
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        // Masks and masked items are left out, because a fill seen only in part hides nothing for
        // certain; an item that shows no colour sets no pixels.
        if (!item.showColor || item.isMask || item.maskDepth > 0) continue;
        const Canvas* root = item.canvas ? item.canvas->rootCanvas() : nullptr;
        // Canvases drawn into a texture do not land on the screen, so they cover nothing there.
        if (root && root->targetTexture()) continue;
        // Tested before BuildItem, which saves building the mesh. A picture coming from the
        // material is seen only after that and is ruled out by the test on d.texture.
        if (item.graphic->mainTexture()) continue;  // pictures are never taken as covers
        DrawState d;
        SDL_Rect clip;
        std::shared_ptr<Material> mat;
        if (!BuildItem(item, H, d, clip, mat) || Surface::Usable(d.texture.get())) continue;
        if (d.useStencil || d.cutoff > 0 || d.stencil.colorMask != ColorWriteMask::All) continue;
        SDL_Rect r;
        if (!frame.OpaqueCover(s.verts, s.idx, d.clip, r)) continue;
        // Added in step with coverItems and coverDraws: number k in each belongs to the same item,
        // which DrawCanvases relies on.
        s.covers.Add(r);
        s.coverItems.push_back(i);
        // Kept for the draw, which then does not build it again.
        CoverDraw& kept = s.coverDraws.size() < s.coverItems.size() ? s.coverDraws.emplace_back() : s.coverDraws[s.coverItems.size() - 1];
        // Copied out of the scratch vectors, which the next item overwrites. Entries of coverDraws
        // are reused from frame to frame, and those beyond coverItems.size() are stale.
        kept.verts = s.verts;
        kept.idx = s.idx;
        kept.state = d;
        kept.clip = clip;
        kept.clipped = d.clip != nullptr;
        kept.state.clip = nullptr;  // pointed at when drawn (the list may move)
    }
}

// The canvases drawn into `into` (the screen's when none), from `listed` when
// the list was built already.
void DrawCanvases(DrawTarget& target, const RenderTexture* into, const std::vector<DrawItem>* listed = nullptr) {
    State& s = S();
    UISystem* ui = UISystem::Find();
    if (!ui) return;
    // The screen's list is kept in a separate vector, as this one is rebuilt for each target
    // texture while the screen's list still waits to be drawn.
    if (!listed) ui->BuildRenderList(s.items);
    const std::vector<DrawItem>& items = listed ? *listed : s.items;
    const int W = target.width(), H = target.height();
    const size_t npx = static_cast<size_t>(W) * static_cast<size_t>(H);
    // coverItems is in rising order, so one counter moving along with the list finds each cover.
    size_t nextCover = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const Canvas* root = item.canvas ? item.canvas->rootCanvas() : nullptr;
        // Each call draws only the items whose root canvas has this target; null stands for the
        // screen.
        if ((root ? root->targetTexture() : nullptr) != into) continue;
        // A cover (built already) leaves what later covers set.
        if (listed && nextCover < s.coverItems.size() && s.coverItems[nextCover] == i) {
            CoverDraw& c = s.coverDraws[nextCover];
            // Points at the rect stored in the entry itself, now that the list no longer grows.
            c.state.clip = c.clipped ? &c.clip : nullptr;
            // Only covers later in the order may be skipped; earlier ones lie beneath this fill
            // and have to be painted over.
            s.frame.SetHidden(&s.covers.After(nextCover++));
            DrawTriangles(target, c.verts, c.idx, c.state);
            // Lifted at once, so the items between two covers are drawn in full.
            s.frame.SetHidden(nullptr);
            continue;
        }
        DrawState d;
        SDL_Rect clip;
        std::shared_ptr<Material> mat;
        if (!BuildItem(item, H, d, clip, mat)) continue;
        // Items under more than 32 masks use the shape stored for depth 32.
        const int depth = std::min<int>(item.maskDepth, 32);
        if (depth > 0 && static_cast<size_t>(depth) < s.coverage.size() && s.coverage[depth].size() == npx)
            d.coverage = s.coverage[depth].data();
        if (item.showColor) DrawTriangles(target, s.verts, s.idx, d);
        if (item.isMask) {
            // Growing the outer vector moves the inner ones but not their buffers, so d.coverage,
            // which may point into one of them, stays valid.
            if (s.coverage.size() < static_cast<size_t>(depth) + 2) s.coverage.resize(static_cast<size_t>(depth) + 2);
            auto& next = s.coverage[static_cast<size_t>(depth) + 1];
            // Wiped for each mask, since an earlier sibling at this depth left its shape here.
            // Children must therefore follow their own mask in the list before the next mask of
            // that depth.
            next.assign(npx, 0);
            DrawState md = d;
            // This pass records the shape only: the stencil would otherwise be applied a second
            // time after the coloured draw, and a cut-off has no part in the shape.
            md.useStencil = false;
            md.cutoff = 0;
            md.stencil.colorMask = 0;
            DrawTriangles(target, s.verts, s.idx, md, &next);
        }
    }
}

// --- cameras and renderers ------------------------------------------------------------

struct CameraView {
    Vector3 pos, right, up, fwd;
    const Camera* cam;
    float H;
    Vector3 ToScreen(Vector3 w) const {
        const Vector3 d = w - pos;
        // The result is in camera axes, not pixels: x to the right, y up and z the distance ahead.
        // DrawCamera sorts by that z.
        const Vector3 c{Vector3::Dot(d, right), Vector3::Dot(d, up), Vector3::Dot(d, fwd)};
        return c;
    }
};

// Carries its own three vertices, so triangles can be reordered without touching an index list.
struct Tri {
    float depth;
    SDL_Vertex v[3];
};

// Turns one renderer into screen triangles from the first source that applies: geometry it builds
// itself, a sprite, or the mesh of its MeshFilter. Leaves `tris` empty when there is nothing to
// draw. Uses the shared VertexHelper, so no other mesh may be waiting in it.
void CollectRenderer(Renderer* r, const CameraView& view, const Camera& cam, std::vector<Tri>& tris,
                     std::shared_ptr<Texture2D>& tex, std::shared_ptr<Material>& mat) {
    Transform* t = r->transform();
    const Matrix4x4 m = t ? t->localToWorldMatrix() : Matrix4x4::identity();
    const float nearZ = cam.nearClipPlane(), farZ = cam.farClipPlane();
    const float H = view.H;
    auto project = [&](Vector3 local, Color32 c, Vector2 uv, SDL_Vertex& out, float& z) {
        const Vector3 w = m.MultiplyPoint(local);
        const Vector3 sc = cam.WorldToScreenPoint(w);
        z = sc.z;
        out.position = {sc.x, H - sc.y};
        out.color = ToSDL(c);
        out.tex_coord = {uv.x, uv.y};
    };
    auto addTri = [&](const Vector3 (&p)[3], const Color32 (&c)[3], const Vector2 (&uv)[3]) {
        Tri tri;
        float zs[3];
        for (int k = 0; k < 3; ++k) project(p[k], c[k], uv[k], tri.v[k], zs[k]);
        // A triangle with one corner outside the near and far planes is left out whole; it is not
        // cut at the plane.
        for (float z : zs)
            if (z < nearZ || z > farZ) return;
        // The mean of the corners: depths 2, 4 and 6 give 4.
        tri.depth = (zs[0] + zs[1] + zs[2]) / 3.0f;
        tris.push_back(tri);
    };
    mat = r->sharedMaterial();
    const Color tint = mat && mat->HasProperty("_Color") ? mat->color() : Color::white();
    VertexHelper& geometry = S().vh;
    geometry.Clear();
    if (r->BuildGeometry(geometry, tex)) {
        const auto& gv = geometry.vertices();
        const auto& gi = geometry.indices();
        const int n = static_cast<int>(gv.size());
        for (size_t i = 0; i + 2 < gi.size(); i += 3) {
            const int a = gi[i], b = gi[i + 1], e = gi[i + 2];
            // Here a triangle with a bad index is skipped, unlike in BuildItem, which redirects
            // the index.
            if (a < 0 || b < 0 || e < 0 || a >= n || b >= n || e >= n) continue;
            const UIVertex& va = gv[static_cast<size_t>(a)];
            const UIVertex& vb = gv[static_cast<size_t>(b)];
            const UIVertex& ve = gv[static_cast<size_t>(e)];
            addTri({va.position, vb.position, ve.position}, {Mul(va.color, tint), Mul(vb.color, tint), Mul(ve.color, tint)},
                   {va.uv0, vb.uv0, ve.uv0});
        }
        return;
    }
    if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
        const auto& sp = sr->sprite();
        if (!sp || !sp->texture()) return;
        tex = sp->texture();
        const Rect pr = sp->rect();
        // A hundred pixels make one unit: a sprite 200 pixels wide is 2 units wide and, with its
        // pivot at 0.5, reaches from -1 to 1.
        const float w = pr.width / 100.0f, h = pr.height / 100.0f;
        const float x0 = -sp->pivot().x * w, y0 = -sp->pivot().y * h;
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        float u0 = pr.x / tw, u1 = (pr.x + pr.width) / tw;
        // The sprite's rect counts rows from the top, texture coordinates from the bottom: 64 rows
        // at y 0 of a 256 high texture give v from 0.75 to 1.
        float v0 = (th - pr.y - pr.height) / th, v1 = (th - pr.y) / th;
        // Flipping swaps the texture coordinates and leaves the corners alone, so the sprite stays
        // in place around its pivot.
        if (sr->flipX()) std::swap(u0, u1);
        if (sr->flipY()) std::swap(v0, v1);
        const Color32 c(sr->color() * tint);
        const Vector3 q[4] = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
        const Vector2 quv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
        addTri({q[0], q[1], q[2]}, {c, c, c}, {quv[0], quv[1], quv[2]});
        addTri({q[2], q[3], q[0]}, {c, c, c}, {quv[2], quv[3], quv[0]});
        return;
    }
    auto* mf = r->GetComponent<MeshFilter>();
    if (!mf || !mf->sharedMesh()) return;
    const Mesh& mesh = *mf->sharedMesh();
    if (mat) tex = mat->mainTexture();
    const Color32 c(tint);
    const auto& vs = mesh.vertices();
    const auto& uvs = mesh.uv();
    for (int32_t sm = 0; sm < mesh.subMeshCount(); ++sm) {
        const auto& tri = mesh.GetTriangles(sm);
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            // A negative index becomes a huge value when cast, so the one upper bound test below
            // catches it too.
            const size_t a = static_cast<size_t>(tri[i]), b = static_cast<size_t>(tri[i + 1]), e = static_cast<size_t>(tri[i + 2]);
            if (a >= vs.size() || b >= vs.size() || e >= vs.size()) continue;
            const Vector2 ua = uvs.empty() ? Vector2{} : uvs[a], ub = uvs.empty() ? Vector2{} : uvs[b],
                          ue = uvs.empty() ? Vector2{} : uvs[e];
            addTri({vs[a], vs[b], vs[e]}, {c, c, c}, {ua, ub, ue});
        }
    }
}

// The pictures of the camera's planes on one side of its renderers.
void DrawPlanes(const Camera& cam, DrawTarget& target, const Rect& pr, const SDL_Rect& vp, bool nearPlane) {
    State& s = S();
    const float H = static_cast<float>(target.height());
    for (CameraPlane* plane : Planes()) {
        CameraPlanePicture pic;
        // Each plane is asked on both passes and drawn only on the one matching its side, so a
        // picture appears once per camera.
        if (!plane->PlanePicture(cam, pic) || pic.nearPlane != nearPlane || !pic.texture || pic.alpha <= 0) continue;
        // The area is given in fractions of the viewport: x 0.25 and width 0.5 of an 800 wide
        // viewport at 0 reach from 200 to 600.
        const float x0 = pr.x + pic.area.x * pr.width, x1 = x0 + pic.area.width * pr.width;
        const float yb = pr.y + pic.area.y * pr.height, yt = yb + pic.area.height * pr.height;
        const SDL_Color c = ToSDL(Color32(Color(1, 1, 1, Mathf::Clamp01(pic.alpha))));
        auto v = [&](float x, float y, float u, float t) {
            SDL_Vertex out;
            out.position = {x, H - y};
            out.color = c;
            out.tex_coord = {u, t};
            return out;
        };
        // These coordinates already run down the texture, with 0 at the top edge, so
        // ApplyTextureTransform and its flip are not used.
        s.verts.assign({v(x0, yt, 0, 0), v(x1, yt, 1, 0), v(x1, yb, 1, 1), v(x0, yb, 0, 1)});
        s.idx.assign({0, 1, 2, 0, 2, 3});
        DrawState d;
        d.texture = pic.texture;
        d.clip = &vp;
        DrawTriangles(target, s.verts, s.idx, d);
    }
}

// Draws from back to front without a depth buffer: background, far planes, renderers, near planes.
// Changing this order changes what hides what.
void DrawCamera(Camera& cam, DrawTarget& target) {
    State& s = S();
    const int H = target.height();
    const Rect pr = cam.pixelRect();
    SDL_Rect vp = ClipOf(pr, H);
    if (vp.w <= 0 || vp.h <= 0) return;
    if (cam.clearFlags() == CameraClearFlags::SolidColor || cam.clearFlags() == CameraClearFlags::Skybox) {
        const Color32 bg(cam.backgroundColor());
        // The screen's background is made opaque; in a target texture the colour's own alpha is
        // kept, so the picture can be blended later.
        target.Fill(&vp, bg.r, bg.g, bg.b, cam.targetTexture() ? bg.a : 255);
    }
    if (!Planes().empty()) DrawPlanes(cam, target, pr, vp, false);
    Transform* ct = cam.transform();
    CameraView view{ct ? ct->position() : Vector3{}, cam.right(), cam.up(), cam.forward(), &cam, static_cast<float>(H)};
    struct Job {
        Renderer* r;
        int layer, order;
        float dist;
    };
    std::vector<Job> jobs;
    for (Renderer* r : Renderer::All()) {
        if (!r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject()->layer();
        // The range test comes first, because shifting by a layer outside 0..31 would be
        // undefined.
        if (layer < 0 || layer > 31 || !(cam.cullingMask() & (1 << layer))) continue;
        Transform* t = r->transform();
        const float dist = t ? view.ToScreen(t->position()).z : 0;
        jobs.push_back({r, SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(), dist});
    }
    // Sorting layer first, then order, then distance. Being stable, it leaves full ties in the
    // order of Renderer::All, so they do not swap between frames.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.dist > b.dist;  // farthest first
    });
    std::vector<Tri> tris;
    for (const Job& j : jobs) {
        tris.clear();
        std::shared_ptr<Texture2D> tex;
        std::shared_ptr<Material> mat;
        CollectRenderer(j.r, view, cam, tris, tex, mat);
        if (tris.empty()) continue;
        // Sorted within one renderer only: triangles of two renderers never interleave, even where
        // their shapes cross.
        std::stable_sort(tris.begin(), tris.end(), [](const Tri& a, const Tri& b) { return a.depth > b.depth; });
        s.verts.clear();
        s.idx.clear();
        for (const Tri& t : tris)
            for (const SDL_Vertex& v : t.v) {
                // No vertices are shared after the sort, so the indices simply count 0, 1, 2 and
                // on.
                s.idx.push_back(static_cast<int>(s.verts.size()));
                s.verts.push_back(v);
            }
        ApplyTextureTransform(s.verts, s.idx, mat.get(), tex.get());
        DrawState d;
        d.texture = tex;
        d.clip = &vp;
        if (mat) d.cutoff = mat->HasProperty("_CutOff") ? mat->GetFloat("_CutOff") : 0.0f;
        DrawTriangles(target, s.verts, s.idx, d);
    }
    if (!Planes().empty()) DrawPlanes(cam, target, pr, vp, true);
}

// The target's pixels into its texture; a picture that came out the same is
// left as it was, so nothing drawn from it is uploaded or copied again.
void CopyOut(Surface& from, Texture2D& to) {
    const uint8_t* px = from.Pixels();
    if (!px) return;
    const int w = from.width(), h = from.height();
    const size_t row = static_cast<size_t>(w) * 4;
    // A different size counts as changed from the start, so no rows are compared with old pixels.
    bool same = to.width() == w && to.height() == h && to.pixels().size() == row * static_cast<size_t>(h);
    if (!same) to.Resize(w, h);
    uint8_t* out = to.pixelData();
    for (int y = 0; y < h; ++y) {
        // The surface's rows may be further apart than the texture's, so rows are copied one at a
        // time.
        const uint8_t* in = px + static_cast<size_t>(y) * static_cast<size_t>(from.pitch());
        uint8_t* dst = out + static_cast<size_t>(y) * row;
        if (same && std::memcmp(dst, in, row) == 0) continue;
        // From the first differing row on, the rest is copied without comparing; the rows before
        // it were equal already.
        same = false;
        std::memcpy(dst, in, row);
    }
    if (!same) to.Apply();
}

// The cameras with a target texture (always on memory surfaces, read back
// into their textures), then the screen's cameras, canvases and GUI onto `screen`.
void DrawScreen(DrawTarget& screen, const std::vector<DrawItem>* listed = nullptr) {
    State& s = S();
    // Cleared once per frame, not per camera or canvas, so later draws see the values left by
    // earlier ones.
    s.stencil.assign(static_cast<size_t>(screen.width()) * static_cast<size_t>(screen.height()), 0);
    // Cameras with a target first, so the screen's cameras and canvases show their pictures.
    const std::vector<Camera*> cams = Camera::allCameras();
    for (int pass = 0; pass < 2; ++pass) {
        for (Camera* c : cams) {
            const auto& target = c->targetTexture();
            // Pass 0 takes the cameras with a target texture, pass 1 those without.
            if ((pass == 0) != static_cast<bool>(target)) continue;
            if (!target) {
                DrawCamera(*c, screen);
                continue;
            }
            auto& slot = s.targets[target.get()];
            // An entry whose texture is gone, or whose address now belongs to another one, gets a
            // fresh surface.
            if (slot.first.lock() != target) {
                slot.first = target;
                slot.second = std::make_unique<Surface>();
            }
            if (!slot.second->Ensure(std::max(1, target->width()), std::max(1, target->height()))) continue;
            SurfaceTarget into(*slot.second);
            DrawCamera(*c, into);
            DrawCanvases(into, target.get());
            // Copied before the next camera runs, so a later camera can already show this picture.
            CopyOut(*slot.second, *target);
            slot.second->Sweep();
        }
    }
    for (auto it = s.targets.begin(); it != s.targets.end();)
        it = it->second.first.expired() ? s.targets.erase(it) : std::next(it);

    DrawCanvases(screen, nullptr, listed);
    DrawGUI(screen);
    s.scratch.Sweep();
}

// Draws the frame into the output texture, once per runtime and frame number unless forced.
// Without a runtime it returns the last output, which may be empty. The reference stays with the
// state's texture, which Reset replaces.
const Texture2D& Draw(bool force) {
    State& s = S();
    if (!Runtime::HasCurrent()) return *s.output;
    const Runtime* rt = &Runtime::Current();
    const uint64_t frame = Time::frameCount();
    if (!force && s.runtime == rt && s.drawnFrame == frame && s.output->width() > 0) return *s.output;
    // Runs before sizes and lists are read, so changes made by the callbacks still show in this
    // frame.
    BeforeDraw().Invoke();
    s.runtime = rt;
    // Noted before drawing starts, so a DrawFrame call made while drawing returns the output at
    // the check above and does not recurse.
    s.drawnFrame = frame;
    ++s.framesDrawn;
    s.triangles = 0;
    const int W = std::max(1, Screen::width()), H = std::max(1, Screen::height());
    // The frame is drawn straight into the output's pixels.
    if (s.output->width() != W || s.output->height() != H) s.output->Resize(W, H);
    // Asks for the pixel pointer after the resize, which may have moved the buffer.
    if (!s.frame.Ensure(W, H, s.output->pixelData())) return *s.output;
    // The screen's opaque fills first, so that nothing they cover is set before them.
    const std::vector<DrawItem>* listed = nullptr;
    s.covers.Clear();
    s.coverItems.clear();
    if (UISystem* ui = UISystem::Find()) {
        ui->BuildRenderList(s.screenItems);
        FindCovers(s.screenItems, s.frame, H);
        listed = &s.screenItems;
    }
    // The clear leaves out the pixels under opaque fills, as those fills set them later.
    s.frame.SetHidden(&s.covers.all());
    s.frame.Fill(nullptr, 0, 0, 0, 255);
    s.frame.SetHidden(nullptr);
    DrawScreen(s.frameTarget, listed);
    s.frame.Sweep();
    // Asking for the pixels finishes the queued draws, so the texture is complete when Apply is
    // called.
    s.frame.Pixels();
    s.output->Apply();
    return *s.output;
}

std::shared_ptr<RenderTexture>& ActiveTexture() {
    static std::shared_ptr<RenderTexture> a;
    return a;
}

}  // namespace

const Texture2D& FrameRenderer::DrawFrame() { return Draw(false); }
const Texture2D& FrameRenderer::Redraw() { return Draw(true); }
uint64_t FrameRenderer::framesDrawn() { return S().framesDrawn; }
uint64_t FrameRenderer::lastTriangleCount() { return S().triangles; }

// Runs the same passes on a target owned by the caller. It does not touch the output or its frame
// number, so a DrawFrame in the same frame still draws its own picture. No covers are looked for,
// as they belong to the memory surface.
void FrameRenderer::DrawTo(detail::DrawTarget& screen) {
    State& s = S();
    if (!Runtime::HasCurrent() || screen.width() <= 0 || screen.height() <= 0) return;
    BeforeDraw().Invoke();
    ++s.framesDrawn;
    s.triangles = 0;
    screen.Fill(nullptr, 0, 0, 0, 255);
    DrawScreen(screen);
}

Connection FrameRenderer::AddBeforeDraw(std::function<void()> fn) { return BeforeDraw().Add(std::move(fn)); }
void FrameRenderer::AddCameraPlane(CameraPlane* plane) {
    auto& p = Planes();
    // Null and planes already in the list are ignored, so one RemoveCameraPlane undoes any number
    // of adds. The pointer is not owned: a plane has to be removed before it is destroyed.
    if (plane && std::find(p.begin(), p.end(), plane) == p.end()) p.push_back(plane);
}
void FrameRenderer::RemoveCameraPlane(CameraPlane* plane) { std::erase(Planes(), plane); }

void FrameRenderer::Reset() {
    State& s = S();
    // The frame surface lies over the old output's pixels, so it is given size zero before that
    // texture is replaced below.
    s.frame.Ensure(0, 0);
    s.scratch.Ensure(0, 0);
    s.targets.clear();
    s.runtime = nullptr;
    s.drawnFrame = UINT64_MAX;
    s.output = std::make_shared<Texture2D>("Frame", 0, 0);
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    // Draws the frame if that has not happened yet for this frame number, else uses the finished
    // one.
    const Texture2D& f = FrameRenderer::DrawFrame();
    const std::vector<uint8_t> png = f.EncodeToPNG();
    if (png.empty()) {
        Debug::LogError("ScreenCapture: cannot encode the frame");
        return false;
    }
    if (!Files::WriteAllBytes(path, png.data(), png.size())) {
        Debug::LogError("ScreenCapture: cannot write " + path);
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    const Texture2D& f = FrameRenderer::DrawFrame();
    // A texture of its own, so later frames do not change the screenshot.
    auto t = std::make_shared<Texture2D>("Screenshot", f.width(), f.height());
    t->SetPixels32(f.pixels());
    t->Apply();
    return t;
}

// --- render textures and read-back ------------------------------------------------------

const std::string& RenderTexture::StaticClassName() {
    static const std::string n = "RenderTexture";
    return n;
}
std::shared_ptr<RenderTexture> RenderTexture::active() { return ActiveTexture(); }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> rt) { ActiveTexture() = std::move(rt); }

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    const std::shared_ptr<RenderTexture> active = RenderTexture::active();
    // Brings the source up to date first. When this texture is itself the active target, no frame
    // is drawn and its present pixels are the source.
    if (!active || active.get() != this) FrameRenderer::DrawFrame();  // the frame, or the targets drawn by it
    const Texture2D& src = active ? static_cast<const Texture2D&>(*active) : FrameRenderer::DrawFrame();
    const int sw = src.width(), sh = src.height();
    const int x0 = Mathf::SaturatingInt(std::round(source.x)), y0 = Mathf::SaturatingInt(std::round(source.y));
    const int w = Mathf::SaturatingInt(std::round(source.width)), h = Mathf::SaturatingInt(std::round(source.height));
    const std::vector<uint8_t>& sp = src.pixels();
    for (int j = 0; j < h; ++j) {
        const int sy = y0 + j, dy = destY + j;  // rows from the bottom
        // Parts outside this texture are skipped, while parts outside the source are written as
        // transparent black further down.
        if (dy < 0 || dy >= m_Height) continue;
        for (int i = 0; i < w; ++i) {
            const int sx = x0 + i, dx = destX + i;
            if (dx < 0 || dx >= m_Width) continue;
            // Rows are stored from the top but counted from the bottom: with a height of 100, row
            // 0 lies at stored row 99. The source is read the same way. Apply is not called here.
            uint8_t* d = &m_Pixels[(static_cast<size_t>(m_Height - 1 - dy) * m_Width + dx) * 4];
            if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            const uint8_t* p = &sp[(static_cast<size_t>(sh - 1 - sy) * sw + sx) * 4];
            std::copy_n(p, 4, d);
        }
    }
}

}  // namespace engine
