// The meshes of the toolkit's graphics: images of every type, raw images, the
// mesh step shared by all graphics, and the shadow and outline effects.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/VertexHelper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Builds the vertices and triangles that UI graphics are drawn with, and picks the material and
// texture they are drawn under. PopulateMesh drives the mesh: it clears the VertexHelper, lets
// OnPopulateMesh write the shape in the rect transform's local space, then passes the same helper
// through the active mesh effects on the object. Image works in two coordinate systems at once,
// positions from the rect and texture coordinates from UVOf, and its radial fills are first
// computed in a unit square and then mapped to both. Shadow and Outline rely on that order, since
// they duplicate whatever the helper already holds and put the copies' triangles first.
Rect LocalRect(const Graphic& g) {
    const RectTransform* rt = g.rectTransform();
    return rt ? rt->rect() : Rect{};
}

// Corners in the order bottom-left, top-left, top-right, bottom-right.
void AddQuad(VertexHelper& vh, Vector2 p0, Vector2 p1, Color32 c, Vector2 uv0, Vector2 uv1) {
    // Indices are relative to the vertices already present, so quads can be appended one after
    // another. The two triangles share the diagonal from bottom-left to top-right.
    const int s = vh.currentVertCount();
    vh.AddVert({p0.x, p0.y, 0}, c, {uv0.x, uv0.y});
    vh.AddVert({p0.x, p1.y, 0}, c, {uv0.x, uv1.y});
    vh.AddVert({p1.x, p1.y, 0}, c, {uv1.x, uv1.y});
    vh.AddVert({p1.x, p0.y, 0}, c, {uv1.x, uv0.y});
    vh.AddTriangle(s, s + 1, s + 2);
    vh.AddTriangle(s + 2, s + 3, s);
}

// A sprite's outer and inner (inside the border) texture rects, bottom-left origin.
struct SpriteUV {
    Vector2 outer0{0, 0}, outer1{1, 1}, inner0{0, 0}, inner1{1, 1};
    Vector4 border;  // pixels: left, bottom, right, top
    Vector2 size{0, 0};  // pixels
};

// Falls back to the defaults when there is no sprite or usable texture: UVs over the whole 0 to 1
// range and a size of zero. Callers test that size, so such an image is not fitted to an aspect.
SpriteUV UVOf(const Sprite* s) {
    SpriteUV u;
    if (!s || !s->texture() || s->texture()->width() <= 0 || s->texture()->height() <= 0) return u;
    const float tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
    const Rect r = s->rect();  // from the top left of the texture
    const float x0 = r.x / tw, x1 = (r.x + r.width) / tw;
    // The sprite rect counts down from the top while UVs count up from the bottom, so the vertical
    // axis is flipped. With a texture 100 high and a rect at y 10 of height 20, y0 is 0.7 and y1
    // is 0.9.
    const float y0 = (th - r.y - r.height) / th, y1 = (th - r.y) / th;
    const Vector4 b = s->border();
    u.outer0 = {x0, y0};
    u.outer1 = {x1, y1};
    u.inner0 = {x0 + b.x / tw, y0 + b.y / th};
    u.inner1 = {x1 - b.z / tw, y1 - b.w / th};
    u.border = b;
    u.size = {r.width, r.height};
    return u;
}

// The point where a ray from c along angle a (radians) leaves the unit square.
Vector2 SquareExit(Vector2 c, float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    // Each test gives the distance to one side the ray is heading for, and the smallest wins. The
    // 1e-6 threshold matters when c lies on a side: from (0, 0) at 90 degrees the cosine comes out
    // as a tiny non-zero value, and dividing by it could give a distance of 0 and return c itself
    // instead of (0, 1).
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (0 - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (0 - c.y) / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// The filled part of a radial fill, as a fan around its centre, in unit-square coordinates.
void RadialFan(Image::FillMethod method, int origin, bool clockwise, float amount, Vector2& centre,
               std::vector<Vector2>& rim) {
    constexpr float D = Mathf::Deg2Rad;
    float span = 360, start = 0;  // degrees; counter-clockwise the fill grows from `start` upwards
    switch (method) {
        case Image::FillMethod::Radial90: {
            // Origins go round clockwise from the bottom-left corner, and `lows` holds the angle
            // at which the quarter inside the square begins. Corner (1, 1) opens from 180 to 270
            // degrees. The mask keeps any origin within the table.
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float lows[4] = {0, -90, 180, 90};
            centre = corners[origin & 3];
            span = 90;
            start = lows[origin & 3];
            break;
        }
        case Image::FillMethod::Radial180: {
            // Midpoints of the bottom, left, top and right sides, each with the lowest angle of
            // the half-turn that faces into the square.
            static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float lows[4] = {0, -90, 180, 90};
            centre = edges[origin & 3];
            span = 180;
            start = lows[origin & 3];
            break;
        }
        default: {
            static const float dirs[4] = {-90, 180, 90, 0};
            centre = {0.5f, 0.5f};
            span = 360;
            start = dirs[origin & 3];
            break;
        }
    }
    const float sweep = span * amount;
    // Clockwise runs downwards from the top of the range.
    float a0, a1;
    // A full circle has no top of its range, so a clockwise fill ends at `start` itself; the other
    // methods measure back from start + span. With origin 2 (up, 90 degrees), clockwise and an
    // amount of 0.25, the fill covers 0 to 90 degrees, the top-right quarter.
    if (method == Image::FillMethod::Radial360) {
        a0 = clockwise ? start - sweep : start;
        a1 = clockwise ? start : start + sweep;
    } else {
        a0 = clockwise ? start + span - sweep : start;
        a1 = clockwise ? start + span : start + sweep;
    }
    rim.clear();
    // The rim is ordered by rising angle: the exit point at a0, the square's corners strictly
    // between, the exit point at a1. Corners are needed because a straight line between two exit
    // points on different sides would cut them off. In the 0 to 90 degree example the rim is (1,
    // 0.5), (1, 1), (0.5, 1).
    rim.push_back(SquareExit(centre, a0 * D));
    static const Vector2 squareCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::vector<std::pair<float, Vector2>> inside;
    for (const Vector2& k : squareCorners) {
        const Vector2 d = k - centre;
        // A corner that is the centre itself has no direction, so it can't be placed on the rim.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        // atan2 gives -180 to 180 degrees, while the fill may start below or end above that. The
        // angle is brought into the turn that begins at a0 so that it compares correctly with a0
        // and a1.
        float a = std::atan2(d.y, d.x) / D;
        while (a < a0) a += 360;
        while (a >= a0 + 360) a -= 360;
        // Both comparisons are strict because the two ends are already added as exit points; a
        // corner exactly on an end would otherwise appear twice.
        if (a > a0 && a < a1) inside.emplace_back(a, k);
    }
    std::sort(inside.begin(), inside.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [a, k] : inside) rim.push_back(k);
    rim.push_back(SquareExit(centre, a1 * D));
}

}  // namespace

// --- every graphic ---------------------------------------------------------------------

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = LocalRect(*this);
    AddQuad(vh, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, Color32(m_Color), {0, 0}, {1, 1});
}

void Graphic::PopulateMesh(VertexHelper& vh) {
    vh.Clear();
    OnPopulateMesh(vh);
    GameObject* go = gameObject();
    if (!go) return;
    // Effects run in component order, each on the previous one's output, so reordering the
    // components changes the result. A shadow placed after an outline also shadows the outline's
    // copies.
    for (const auto& c : go->components())
        if (auto* e = dynamic_cast<BaseMeshEffect*>(c.get()); e && e->isActiveAndEnabled()) e->ModifyMesh(vh);
}

// Chains the modifiers: the graphic's own GetModifiedMaterial first, then those of the other
// components in order, each receiving the last result. The graphic is skipped in the loop so that
// its change isn't applied twice. Disabled behaviours are passed over, while a modifier that isn't
// a Behaviour always takes part.
std::shared_ptr<Material> Graphic::materialForRendering() {
    std::shared_ptr<Material> m = GetModifiedMaterial(m_MaterialObject);
    GameObject* go = gameObject();
    if (!go) return m;
    for (const auto& c : go->components()) {
        auto* mod = dynamic_cast<IMaterialModifier*>(c.get());
        if (!mod || static_cast<Component*>(this) == c.get()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        m = mod->GetModifiedMaterial(m);
    }
    return m;
}

std::shared_ptr<Texture2D> Graphic::mainTexture() const { return m_MaterialObject ? m_MaterialObject->mainTexture() : nullptr; }

void EmptyGraphic::OnPopulateMesh(VertexHelper& vh) { vh.Clear(); }

// --- images ---------------------------------------------------------------------------

std::shared_ptr<Texture2D> Image::mainTexture() const {
    // The sprite's texture takes precedence; the material's is used when there is no sprite or the
    // sprite has no texture.
    if (const auto& s = overrideSprite(); s && s->texture()) return s->texture();
    return Graphic::mainTexture();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Sprite* sprite = overrideSprite().get();
    const SpriteUV u = UVOf(sprite);
    Rect r = LocalRect(*this);
    const Color32 col(m_Color);

    if (m_PreserveAspect && sprite && u.size.x > 0 && u.size.y > 0 && (m_Type == Type::Simple || m_Type == Type::Filled)) {
        // The sprite's aspect inside the rect, placed by the rect's pivot.
        const float want = u.size.x / u.size.y;
        const RectTransform* rt = rectTransform();
        const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
        // A rect too wide for the sprite loses width, otherwise it loses height, and the pivot
        // divides the spare space. A square sprite in a 200 by 100 rect with pivot x 0.5 becomes
        // 100 wide and moves right by 50.
        if (r.height > 0 && r.width / r.height > want) {
            const float w = r.height * want;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else if (want > 0) {
            const float h = r.width / want;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }

    switch (m_Type) {
        case Type::Simple:
            AddQuad(vh, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, col, u.outer0, u.outer1);
            return;
        case Type::Sliced:
        case Type::Tiled: {
            // Only borders and tiles scale with it (a walk up to the canvas).
            const float canvasPpu = pixelsPerUnit();
            const float ppu = canvasPpu > 0 ? canvasPpu : 1.0f;
            Vector4 b{u.border.x / ppu, u.border.y / ppu, u.border.z / ppu, u.border.w / ppu};
            // Without borders there is nothing to slice, so one quad is enough, and m_FillCenter
            // has no say here. Tiled goes on, because its middle cell may still repeat.
            if (m_Type == Type::Sliced && !(b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0)) {
                AddQuad(vh, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, col, u.outer0, u.outer1);
                return;
            }
            // Borders wider than the rect shrink in proportion.
            if (b.x + b.z > r.width && b.x + b.z > 0) {
                // Borders of 20 and 40 in a rect 30 wide give k = 0.5 and become 10 and 20. This
                // keeps the cut lines below in ascending order; the middle column shrinks to
                // nothing and is skipped.
                const float k = r.width / (b.x + b.z);
                b.x *= k;
                b.z *= k;
            }
            if (b.y + b.w > r.height && b.y + b.w > 0) {
                const float k = r.height / (b.y + b.w);
                b.y *= k;
                b.w *= k;
            }
            // Four cut lines per axis make a 3 by 3 grid, and the UV arrays use the same indices,
            // so cell (xi, yi) takes its texture from the matching part of the sprite.
            const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
            const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
            const float us[4] = {u.outer0.x, u.inner0.x, u.inner1.x, u.outer1.x};
            const float vs[4] = {u.outer0.y, u.inner0.y, u.inner1.y, u.outer1.y};
            // Tiles of the inner part, in canvas units; a sprite of no inner part is not tiled.
            const float tileW = (u.size.x - u.border.x - u.border.z) / ppu;
            const float tileH = (u.size.y - u.border.y - u.border.w) / ppu;
            for (int yi = 0; yi < 3; ++yi) {
                for (int xi = 0; xi < 3; ++xi) {
                    if (xi == 1 && yi == 1 && !m_FillCenter) continue;
                    const float x0 = xs[xi], x1 = xs[xi + 1], y0 = ys[yi], y1 = ys[yi + 1];
                    if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
                    // Tiling applies along the middle column and middle row only: the centre
                    // repeats both ways, an edge along its length, and corners are drawn once.
                    const bool tileX = m_Type == Type::Tiled && xi == 1 && tileW > 0;
                    const bool tileY = m_Type == Type::Tiled && yi == 1 && tileH > 0;
                    if (!tileX && !tileY) {
                        AddQuad(vh, {x0, y0}, {x1, y1}, col, {us[xi], vs[yi]}, {us[xi + 1], vs[yi + 1]});
                        continue;
                    }
                    // Whole tiles from the bottom left; the last one in each direction is cut.
                    const float stepX = tileX ? tileW : (x1 - x0), stepY = tileY ? tileH : (y1 - y0);
                    // The small subtraction stops rounding error from adding a sliver: a quotient
                    // of 3.00001 still gives 3 tiles. A cell 100 wide with tiles of 30 gives 4.
                    const int nx = Mathf::SaturatingInt(std::ceil((x1 - x0) / stepX - 1e-4f));
                    const int ny = Mathf::SaturatingInt(std::ceil((y1 - y0) / stepY - 1e-4f));
                    // The product is taken in 64 bits because both counts can be very large.
                    if (static_cast<int64_t>(nx) * ny > 16000) {  // a tile too small for its rect: stretched once
                        AddQuad(vh, {x0, y0}, {x1, y1}, col, {us[xi], vs[yi]}, {us[xi + 1], vs[yi + 1]});
                        continue;
                    }
                    for (int ty = 0; ty < ny; ++ty) {
                        const float ty0 = y0 + ty * stepY, ty1 = std::min(y1, ty0 + stepY);
                        const float fv = (ty1 - ty0) / stepY;
                        for (int tx = 0; tx < nx; ++tx) {
                            const float tx0 = x0 + tx * stepX, tx1 = std::min(x1, tx0 + stepX);
                            // The share of the tile that fits also cuts its UVs, so the last tile
                            // is cropped rather than squeezed. In the 100 by 30 case it is 10 wide
                            // and shows a third of the texture span.
                            const float fu = (tx1 - tx0) / stepX;
                            AddQuad(vh, {tx0, ty0}, {tx1, ty1}, col, {us[xi], vs[yi]},
                                    {us[xi] + (us[xi + 1] - us[xi]) * fu, vs[yi] + (vs[yi + 1] - vs[yi]) * fv});
                        }
                    }
                }
            }
            return;
        }
        case Type::Filled: {
            const float amount = m_FillAmount;
            // The helper was cleared above, so an empty fill leaves no vertices.
            if (amount <= 0) return;
            if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) {
                float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
                const bool fromEnd = (m_FillOrigin & 1) == 1;  // right, top
                if (m_FillMethod == FillMethod::Horizontal) {
                    // An amount of 0.25 covers 0 to 0.25 from the left, or 0.75 to 1 from the
                    // right. Position and UV use the same fractions, so the fill uncovers the
                    // sprite instead of scaling it.
                    if (fromEnd) x0 = 1 - amount; else x1 = amount;
                } else {
                    if (fromEnd) y0 = 1 - amount; else y1 = amount;
                }
                auto P = [&](float fx, float fy) { return Vector2{r.x + r.width * fx, r.y + r.height * fy}; };
                auto U = [&](float fx, float fy) {
                    return Vector2{u.outer0.x + (u.outer1.x - u.outer0.x) * fx, u.outer0.y + (u.outer1.y - u.outer0.y) * fy};
                };
                AddQuad(vh, P(x0, y0), P(x1, y1), col, U(x0, y0), U(x1, y1));
                return;
            }
            Vector2 c;
            std::vector<Vector2> rim;
            RadialFan(m_FillMethod, m_FillOrigin, m_FillClockwise, amount, c, rim);
            auto add = [&](Vector2 f) {
                vh.AddVert({r.x + r.width * f.x, r.y + r.height * f.y, 0}, col,
                           {u.outer0.x + (u.outer1.x - u.outer0.x) * f.x, u.outer0.y + (u.outer1.y - u.outer0.y) * f.y});
            };
            // The centre is vertex s and the rim follows from s + 1, so each neighbouring pair of
            // rim points forms a triangle with the centre; three rim points make two triangles.
            const int s = vh.currentVertCount();
            add(c);
            for (const Vector2& p : rim) add(p);
            for (int i = 0; i + 1 < static_cast<int>(rim.size()); ++i) vh.AddTriangle(s, s + 1 + i, s + 2 + i);
            return;
        }
    }
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = LocalRect(*this);
    // The UV rect is passed on unclamped, so a width of 2 spans the texture twice in UV terms.
    const Rect uv = m_UVRect;
    AddQuad(vh, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, Color32(m_Color), {uv.xMin(), uv.yMin()},
            {uv.xMax(), uv.yMax()});
}

// --- effects ---------------------------------------------------------------------------

void Shadow::AddCopy(VertexHelper& vh, int count, size_t indexCount, float x, float y) {
    auto& verts = vh.vertices();
    auto& idx = vh.indices();
    const int base = vh.currentVertCount();
    for (int i = 0; i < count; ++i) {
        // Taken by value, since push_back may reallocate the vector and leave a reference to an
        // element dangling.
        UIVertex v = verts[static_cast<size_t>(i)];
        v.position.x += x;
        v.position.y += y;
        Color32 c(m_EffectColor);
        // Scales the effect's alpha by the vertex's own, so a faded graphic gets a faded shadow:
        // 128 and 128 give 64.
        if (m_UseGraphicAlpha) c.a = static_cast<uint8_t>((c.a * v.color.a) / 255);
        v.color = c;
        verts.push_back(v);
    }
    // The copy is drawn before (under) everything so far.
    std::vector<int> copy;
    copy.reserve(indexCount);
    // Reads the first `indexCount` indices, so these must still be the source triangles. After one
    // call the front of the list holds the copy instead, which is why a second call with the same
    // counts would not repeat the originals.
    for (size_t i = 0; i < indexCount; ++i) copy.push_back(idx[i] + base);
    idx.insert(idx.begin(), copy.begin(), copy.end());
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    // Both counts are taken before anything is added, as they mark what is to be copied.
    const int n = vh.currentVertCount();
    const size_t ni = static_cast<size_t>(vh.currentIndexCount());
    if (n == 0) return;
    AddCopy(vh, n, ni, m_EffectDistance.x, m_EffectDistance.y);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    const int n = vh.currentVertCount();
    const size_t ni = static_cast<size_t>(vh.currentIndexCount());
    if (n == 0) return;
    // Each copy's triangles go in front of the list, so the originals (last) stay on top.
    const float dx = m_EffectDistance.x, dy = m_EffectDistance.y;
    // One copy for each diagonal. A single quad of 4 vertices and 6 indices ends up with 20 and
    // 30.
    const float offsets[4][2] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    for (auto& o : offsets) {
        // The originals' triangles are always the last `ni` indices.
        auto& idx = vh.indices();
        // Copied out first because the insertion below shifts the list and may reallocate it. `ni`
        // must keep its value from before the loop for this tail to stay the originals.
        std::vector<int> originals(idx.end() - static_cast<std::ptrdiff_t>(ni), idx.end());
        const int base = vh.currentVertCount();
        auto& verts = vh.vertices();
        for (int i = 0; i < n; ++i) {
            // New vertices are appended, so the first n remain the untouched originals in every
            // pass, while `base` grows by n each time.
            UIVertex v = verts[static_cast<size_t>(i)];
            v.position.x += o[0];
            v.position.y += o[1];
            Color32 c(m_EffectColor);
            if (m_UseGraphicAlpha) c.a = static_cast<uint8_t>((c.a * v.color.a) / 255);
            v.color = c;
            verts.push_back(v);
        }
        std::vector<int> copy;
        copy.reserve(ni);
        for (int i : originals) copy.push_back(i + base);
        idx.insert(idx.begin(), copy.begin(), copy.end());
    }
}

}  // namespace engine
