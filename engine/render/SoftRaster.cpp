#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail::softraster {

namespace {

// Pixels are R, G, B, A bytes; one 32-bit load or store each.
inline uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
inline uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | (g << 8) | (b << 16) | (a << 24); }

// SDL's rectangle intersection: an empty input gives an empty result; the
// result's size may come out negative when they do not meet.
bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) {
        out.w = out.h = 0;
        return false;
    }
    const int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.w, b.x + b.w);
    const int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
}

bool MeetsF(const SDL_FRect& a, const SDL_FRect& b) {
    if (a.w <= 0.0f || a.h <= 0.0f || b.w <= 0.0f || b.h <= 0.0f) return false;
    const float x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.w, b.x + b.w);
    if (x1 <= x0) return false;
    const float y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.h, b.y + b.h);
    return y1 > y0;
}

// How each texel meets the pixel under it.
enum class Op {
    Copy,       // unblended, untinted
    Tint,       // unblended, colour-tinted (alpha stays)
    Blend,      // tint then blend, each step divided by 255
    BlendFast,  // untinted blend of a straight copy: the per-pixel-alpha blitter's steps of 256
};

struct Mod {
    uint32_t r, g, b, a;
};

template <Op op>
inline void Put(uint8_t* d, uint32_t s, const Mod& m) {
    if constexpr (op == Op::Copy) {
        Store(d, s);
    } else if constexpr (op == Op::Tint) {
        Store(d, Pack((s & 0xFF) * m.r / 255, ((s >> 8) & 0xFF) * m.g / 255, ((s >> 16) & 0xFF) * m.b / 255, s >> 24));
    } else if constexpr (op == Op::BlendFast) {
        const uint32_t a = s >> 24;
        if (a == 0) return;
        if (a == 255) {
            Store(d, s);
            return;
        }
        const uint32_t o = Load(d), ia = 255 - a;
        const uint32_t r = ((s & 0xFF) * a >> 8) + ((o & 0xFF) * ia >> 8);
        const uint32_t g = (((s >> 8) & 0xFF) * a >> 8) + (((o >> 8) & 0xFF) * ia >> 8);
        const uint32_t b = (((s >> 16) & 0xFF) * a >> 8) + (((o >> 16) & 0xFF) * ia >> 8);
        const uint32_t al = (a * 255 >> 8) + ((o >> 24) * ia >> 8);
        Store(d, Pack(r, g, b, al));
    } else {
        const uint32_t a = (s >> 24) * m.a / 255;
        if (a == 0) return;  // adds nothing: d + 0 and d * 255 / 255
        uint32_t r = (s & 0xFF) * m.r / 255, g = ((s >> 8) & 0xFF) * m.g / 255, b = ((s >> 16) & 0xFF) * m.b / 255;
        if (a == 255) {
            Store(d, Pack(r, g, b, 255));
            return;
        }
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
        const uint32_t o = Load(d), ia = 255 - a;
        Store(d, Pack(r + ia * (o & 0xFF) / 255, g + ia * ((o >> 8) & 0xFF) / 255, b + ia * ((o >> 16) & 0xFF) / 255,
                      a + ia * (o >> 24) / 255));
    }
}

// Draws the pixels of `area` (inside the target) from texels stepped the way the
// blitters step them: column x takes texel sx + (incx / 2 + (x - x0) * incx) >> 16.
struct Steps {
    int sx, sy;      // the sampled rect's first texel
    uint32_t incx, incy;
    int x0, y0;      // where the sampling started on the target
};

template <Op op>
void Run(Target& t, const Source& src, const Steps& st, const SDL_Rect& area, const Mod& m) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        const uint32_t posy = st.incy / 2 + static_cast<uint32_t>(y - st.y0) * st.incy;
        const uint8_t* srow = src.pixels + static_cast<size_t>(st.sy + static_cast<int>(posy >> 16)) * src.pitch;
        uint8_t* drow = t.pixels + static_cast<size_t>(y) * t.pitch;
        uint32_t posx = st.incx / 2 + static_cast<uint32_t>(area.x - st.x0) * st.incx;
        if (st.incx == 0x10000u && op == Op::Copy) {
            std::memcpy(drow + area.x * 4, srow + (st.sx + static_cast<int>(posx >> 16)) * 4, static_cast<size_t>(area.w) * 4);
            continue;
        }
        for (int x = area.x; x < area.x + area.w; ++x, posx += st.incx)
            Put<op>(drow + x * 4, Load(srow + (st.sx + static_cast<int>(posx >> 16)) * 4), m);
    }
}

void Dispatch(Op op, Target& t, const Source& src, const Steps& st, const SDL_Rect& area, const Mod& m) {
    if (area.w <= 0 || area.h <= 0) return;
    switch (op) {
        case Op::Copy: Run<Op::Copy>(t, src, st, area, m); break;
        case Op::Tint: Run<Op::Tint>(t, src, st, area, m); break;
        case Op::Blend: Run<Op::Blend>(t, src, st, area, m); break;
        case Op::BlendFast: Run<Op::BlendFast>(t, src, st, area, m); break;
    }
}

// The plain blit's clipping of an unscaled copy: the size is the source's.
SDL_Rect ClipUnscaled(const SDL_Rect& clip, int& dx, int& dy, int w, int h) {
    int ox = clip.x - dx;
    if (ox > 0) {
        w -= ox;
        dx += ox;
    }
    ox = dx + w - clip.x - clip.w;
    if (ox > 0) w -= ox;
    int oy = clip.y - dy;
    if (oy > 0) {
        h -= oy;
        dy += oy;
    }
    oy = dy + h - clip.y - clip.h;
    if (oy > 0) h -= oy;
    return {dx, dy, w, h};
}

// --- triangles ---------------------------------------------------------------------

struct Pt {
    int64_t x, y;
};

// Twice the signed area of a, b, c (the rasteriser's edge function of c against a->b).
inline int64_t Cross(const Pt& a, const Pt& b, int64_t cx, int64_t cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// The top-left rule: which edges keep the pixels whose centres lie on them.
bool TopLeft(const Pt& a, const Pt& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

std::vector<int>& Columns() {
    static std::vector<int> v;  // main thread only; kept to spare allocations
    return v;
}
std::vector<int>& Rows() {
    static std::vector<int> v;
    return v;
}

// n pixels of one value.
void FillRow(uint8_t* d, uint32_t v, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(v));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), four);
#endif
    for (; i < n; ++i) Store(d + i * 4, v);
}

// The parts of rows that an opaque fill writes: its span less the hidden rects
// crossing the row, worked out again only on rows where one starts or ends.
class Gaps {
public:
    Gaps(const std::vector<SDL_Rect>* hidden, const SDL_Rect& area) {
        m_Rects.clear();
        if (!hidden) return;
        for (const SDL_Rect& h : *hidden)
            if (h.w > 0 && h.h > 0 && h.x < area.x + area.w && area.x < h.x + h.w && h.y < area.y + area.h &&
                area.y < h.y + h.h)
                m_Rects.push_back(h);
    }
    bool none() const { return m_Rects.empty(); }
    // Fills [xa, xb) of row y (rows come top to bottom).
    void Fill(uint8_t* row, uint32_t v, int y, int xa, int xb) {
        if (y < m_From || y >= m_Until) Rebuild(y);
        int x = xa;
        for (const auto& [s, e] : m_Spans) {
            if (e <= x) continue;
            if (s >= xb) break;
            if (s > x) FillRow(row + x * 4, v, s - x);
            x = std::max(x, e);
            if (x >= xb) return;
        }
        if (x < xb) FillRow(row + x * 4, v, xb - x);
    }

private:
    void Rebuild(int y) {
        m_Spans.clear();
        m_From = y;
        m_Until = INT32_MAX;
        for (const SDL_Rect& h : m_Rects) {
            if (h.y > y) {
                m_Until = std::min(m_Until, h.y);  // starts further down
            } else if (y < h.y + h.h) {
                m_Until = std::min(m_Until, h.y + h.h);
                m_Spans.push_back({h.x, h.x + h.w});
            }
        }
        std::sort(m_Spans.begin(), m_Spans.end());
    }
    // Kept between calls (main thread only) to spare allocations.
    static inline std::vector<SDL_Rect> m_Rects;
    static inline std::vector<std::pair<int, int>> m_Spans;
    int m_From = 0, m_Until = 0;
};

// The blend's last step over a row from a premultiplied copy: each channel
// becomes p + (255 - pa) * d / 255, which leaves d alone where pa is 0 and
// puts p down where pa is 255. x / 255 is (x + 1 + (x >> 8)) >> 8 for every
// x up to 255 * 255.
void BlendRow(uint8_t* d, const uint32_t* p, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
    auto half = [&](__m128i pre, __m128i dst) {
        __m128i a = _mm_shufflelo_epi16(pre, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i x = _mm_mullo_epi16(_mm_sub_epi16(full, a), dst);
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        return _mm_add_epi16(pre, q);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i pre = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i lo = half(_mm_unpacklo_epi8(pre, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(pre, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = p[i], a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            Store(d + i * 4, s);
            continue;
        }
        const uint32_t o = Load(d + i * 4), ia = 255 - a;
        Store(d + i * 4, Pack((s & 0xFF) + ia * (o & 0xFF) / 255, ((s >> 8) & 0xFF) + ia * ((o >> 8) & 0xFF) / 255,
                              ((s >> 16) & 0xFF) + ia * ((o >> 16) & 0xFF) / 255, a + ia * (o >> 24) / 255));
    }
}

}  // namespace

bool Triangle(Target& t, const Source* src, const SDL_Vertex& va, const SDL_Vertex& vb, const SDL_Vertex& vc, bool draw,
              TriangleCopy* copy, bool fresh) {
    if (!SameColor(va.color, vb.color) || !SameColor(va.color, vc.color)) return false;  // shaded
    const SDL_Vertex* v[3] = {&va, &vb, &vc};
    Pt d[3];
    for (int i = 0; i < 3; ++i) {
        // Corners as the renderer queues them: cut to whole pixels, in half pixels.
        const float fx = v[i]->position.x, fy = v[i]->position.y;
        if (!(fx > -4096.0f && fx < 4096.0f && fy > -4096.0f && fy < 4096.0f)) return false;  // its 32-bit sums
        d[i] = {static_cast<int64_t>(static_cast<int>(fx)) * 2, static_cast<int64_t>(static_cast<int>(fy)) * 2};
    }
    int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return true;

    const int64_t minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int64_t minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    SDL_Rect box{static_cast<int>(minX >> 1), static_cast<int>(minY >> 1), static_cast<int>((maxX - minX) >> 1),
                 static_cast<int>((maxY - minY) >> 1)};
    SDL_Rect r;
    Intersect(box, SDL_Rect{0, 0, t.w, t.h}, r);
    SDL_Rect area2;
    Intersect(r, t.clip, area2);
    r = area2;

    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    area = clockwise ? area : -area;
    const int64_t bias[3] = {TopLeft(d[1], d[2], clockwise) ? 0 : -1, TopLeft(d[2], d[0], clockwise) ? 0 : -1,
                             TopLeft(d[0], d[1], clockwise) ? 0 : -1};
    // Edge i runs from e[i][0] to e[i][1]; its function steps by `step` per pixel along a row.
    const Pt* e[3][2] = {{&d[1], &d[2]}, {&d[2], &d[0]}, {&d[0], &d[1]}};
    auto edgeAt = [&](int i, int64_t px, int64_t py) { return sign * Cross(*e[i][0], *e[i][1], px, py); };
    int64_t stepX[3];
    for (int i = 0; i < 3; ++i) stepX[i] = sign * 2 * (e[i][0]->y - e[i][1]->y);

    // Texels: corners in whole texels, those on the far side pulled in by one; a
    // texel column follows the pixel column alone, a texel row the pixel row.
    int64_t s2s0x = 0, s2s1x = 0, s2s0y = 0, s2s1y = 0, s2AreaX = 0, s2AreaY = 0;
    if (src) {
        Pt s[3];
        for (int i = 0; i < 3; ++i)
            s[i] = {static_cast<int>(v[i]->tex_coord.x * static_cast<float>(src->w)),
                    static_cast<int>(v[i]->tex_coord.y * static_cast<float>(src->h))};
        const int64_t sMinX = std::min({s[0].x, s[1].x, s[2].x}), sMaxX = std::max({s[0].x, s[1].x, s[2].x});
        const int64_t sMinY = std::min({s[0].y, s[1].y, s[2].y}), sMaxY = std::max({s[0].y, s[1].y, s[2].y});
        for (Pt& p : s) {
            if (src->wholeTexels) break;
            if (sMaxX > sMinX && p.x == sMaxX) --p.x;
            if (sMaxY > sMinY && p.y == sMaxY) --p.y;
        }
        s2s0x = s[0].x - s[2].x;
        s2s1x = s[1].x - s[2].x;
        s2s0y = s[0].y - s[2].y;
        s2s1y = s[1].y - s[2].y;
        s2AreaX = s[2].x * area;
        s2AreaY = s[2].y * area;
        if (s2AreaX > INT32_MAX || s2AreaY > INT32_MAX) return false;  // past its 32-bit product
        // Along a row the texel row must not move, along a column the texel column.
        const int64_t colY = sign * ((e[0][1]->x - e[0][0]->x) * s2s0x + (e[1][1]->x - e[1][0]->x) * s2s1x);
        const int64_t rowX = sign * (-(e[0][1]->y - e[0][0]->y) * s2s0y - (e[1][1]->y - e[1][0]->y) * s2s1y);
        if (colY != 0 || rowX != 0) return false;  // turned
    }
    if (!draw || r.w <= 0 || r.h <= 0) return true;

    const SDL_Color c = va.color;
    const Mod m{c.r, c.g, c.b, c.a};
    std::vector<int>& cols = Columns();
    std::vector<int>& rows = Rows();
    if (src && (!copy || fresh)) {
        const int64_t py0 = 2 * static_cast<int64_t>(r.y) + 1, px0 = 2 * static_cast<int64_t>(r.x) + 1;
        cols.resize(static_cast<size_t>(r.w));
        rows.resize(static_cast<size_t>(r.h));
        // A texel past the picture (every corner on its far edge) reads the last one.
        // The sums run linearly along a row or column: stepped, not divided, per
        // pixel. Below zero the renderer's truncation and the floor stepped here
        // differ, but both clamp to texel 0.
        auto stepped = [area](int64_t n0, int64_t n1, int count, int hi, std::vector<int>& out) {
            int64_t q = FloorDiv(n0, area), rem = n0 - q * area;
            const int64_t dn = n1 - n0, dq = FloorDiv(dn, area), dr = dn - dq * area;
            for (int i = 0; i < count; ++i) {
                out[static_cast<size_t>(i)] = static_cast<int>(std::clamp<int64_t>(q, 0, hi));
                q += dq;
                rem += dr;
                if (rem >= area) {
                    rem -= area;
                    ++q;
                }
            }
        };
        auto colSum = [&](int64_t px) { return edgeAt(0, px, py0) * s2s0x + edgeAt(1, px, py0) * s2s1x + s2AreaX; };
        auto rowSum = [&](int64_t py) { return edgeAt(0, px0, py) * s2s0y + edgeAt(1, px0, py) * s2s1y + s2AreaY; };
        stepped(colSum(px0), colSum(px0 + 2), r.w, src->w - 1, cols);
        stepped(rowSum(py0), rowSum(py0 + 2), r.h, src->h - 1, rows);
    }
    const bool tinted = (c.r & c.g & c.b) != 0xFF;
    const bool unblended = src ? src->opaque && c.a == 255 : c.a == 255;
    const uint32_t fill = Pack(c.r, c.g, c.b, c.a);
    if (!src && c.a == 0) return true;  // blended to nothing

    if (src && copy) {
        if (fresh) {
            // Each texel as Put would put it: the tinted texel, or tinted and
            // multiplied by its (faded) alpha for the blend.
            copy->box = r;
            copy->blended = !unblended;
            copy->px.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
            for (int y = 0; y < r.h; ++y) {
                const uint8_t* srow = src->pixels + static_cast<size_t>(rows[static_cast<size_t>(y)]) * src->pitch;
                uint32_t* out = copy->px.data() + static_cast<size_t>(y) * static_cast<size_t>(r.w);
                for (int x = 0; x < r.w; ++x) {
                    const uint32_t s = Load(srow + cols[static_cast<size_t>(x)] * 4);
                    if (unblended && !tinted) {
                        out[x] = s;
                    } else if (unblended) {
                        out[x] = Pack((s & 0xFF) * m.r / 255, ((s >> 8) & 0xFF) * m.g / 255, ((s >> 16) & 0xFF) * m.b / 255,
                                      s >> 24);
                    } else {
                        const uint32_t a = (s >> 24) * m.a / 255;
                        out[x] = Pack((s & 0xFF) * m.r / 255 * a / 255, ((s >> 8) & 0xFF) * m.g / 255 * a / 255,
                                      ((s >> 16) & 0xFF) * m.b / 255 * a / 255, a);
                    }
                }
            }
        }
        if (copy->box.x != r.x || copy->box.y != r.y || copy->box.w != r.w || copy->box.h != r.h ||
            copy->px.size() != static_cast<size_t>(r.w) * static_cast<size_t>(r.h))
            return Triangle(t, src, va, vb, vc, true, copy, true);  // not this triangle's copy after all
    }

    // The span of each row inside all three edges (w + bias >= 0 along x): an
    // edge rising along x starts it at ceil(-val / inc), a falling one ends it
    // after floor(val / -inc). val moves by the same amount each row, so the
    // quotients are stepped down the rows instead of divided for each.
    struct EdgeRun {
        int64_t val, dval, inc;
        int64_t q, rem, dq, dr, div;  // floor(n / div) of the edge's n, stepped
        void Step() {
            val += dval;
            q += dq;
            rem += dr;
            if (rem >= div) {
                rem -= div;
                ++q;
            }
        }
    };
    EdgeRun run[3];
    {
        const int64_t py0 = 2 * static_cast<int64_t>(r.y) + 1, px0 = 2 * static_cast<int64_t>(r.x) + 1;
        for (int i = 0; i < 3; ++i) {
            EdgeRun& er = run[i];
            er.inc = stepX[i];
            er.val = edgeAt(i, px0, py0) + bias[i];
            er.dval = edgeAt(i, px0, py0 + 2) + bias[i] - er.val;
            int64_t n = 0, dn = 0;
            if (er.inc > 0) {
                er.div = er.inc;
                n = -er.val + er.inc - 1;
                dn = -er.dval;
            } else if (er.inc < 0) {
                er.div = -er.inc;
                n = er.val;
                dn = er.dval;
            } else {
                er.div = 1;
            }
            er.q = FloorDiv(n, er.div);
            er.rem = n - er.q * er.div;
            er.dq = FloorDiv(dn, er.div);
            er.dr = dn - er.dq * er.div;
        }
    }
    Gaps gaps(!src && unblended ? t.hidden : nullptr, r);
    const bool skipping = !gaps.none();
    for (int y = 0; y < r.h; ++y) {
        int64_t k0 = 0, k1 = r.w;  // [k0, k1)
        for (int i = 0; i < 3; ++i) {
            const EdgeRun& er = run[i];
            if (er.inc > 0) k0 = std::max(k0, er.val >= 0 ? 0 : er.q);
            else if (er.inc < 0) k1 = std::min(k1, er.val < 0 ? 0 : er.q + 1);
            else if (er.val < 0) k1 = k0;
        }
        for (EdgeRun& er : run) er.Step();
        if (k0 >= k1) continue;
        uint8_t* drow = t.pixels + static_cast<size_t>(r.y + y) * t.pitch;
        const int xa = r.x + static_cast<int>(k0), xb = r.x + static_cast<int>(k1);
        if (!src) {
            if (skipping) {
                gaps.Fill(drow, fill, r.y + y, xa, xb);
            } else if (unblended) {
                FillRow(drow + xa * 4, fill, xb - xa);
            } else {
                for (int x = xa; x < xb; ++x) Put<Op::BlendFast>(drow + x * 4, fill, m);
            }
            continue;
        }
        if (copy) {
            const uint32_t* crow = copy->px.data() + static_cast<size_t>(y) * static_cast<size_t>(r.w) + k0;
            if (copy->blended) BlendRow(drow + xa * 4, crow, xb - xa);
            else std::memcpy(drow + xa * 4, crow, static_cast<size_t>(xb - xa) * 4);
            continue;
        }
        const uint8_t* srow = src->pixels + static_cast<size_t>(rows[static_cast<size_t>(y)]) * src->pitch;
        const int* col = cols.data() - r.x;
        if (unblended && !tinted) {
            for (int x = xa; x < xb; ++x) Store(drow + x * 4, Load(srow + col[x] * 4));
        } else if (unblended) {
            for (int x = xa; x < xb; ++x) Put<Op::Tint>(drow + x * 4, Load(srow + col[x] * 4), m);
        } else {
            for (int x = xa; x < xb; ++x) Put<Op::Blend>(drow + x * 4, Load(srow + col[x] * 4), m);
        }
    }
    return true;
}

void Fill(Target& t, const SDL_FRect& d, SDL_Color c) {
    // The rect as the renderer queues it: corners cut toward zero, at least one pixel.
    const SDL_Rect r{static_cast<int>(d.x), static_cast<int>(d.y), std::max(static_cast<int>(d.w), 1),
                     std::max(static_cast<int>(d.h), 1)};
    SDL_Rect a;
    if (!Intersect(r, t.clip, a)) return;
    if (c.a == 0) return;  // premultiplied to nothing over d * 255 / 255
    if (c.a == 255) {
        FillOpaque(t, a, Pack(c.r, c.g, c.b, 255));
        return;
    }
    const uint32_t ia = 255 - c.a;
    const uint32_t pr = c.r * c.a / 255u, pg = c.g * c.a / 255u, pb = c.b * c.a / 255u;
    for (int y = a.y; y < a.y + a.h; ++y) {
        uint8_t* row = t.pixels + static_cast<size_t>(y) * t.pitch;
        for (int x = a.x; x < a.x + a.w; ++x) {
            const uint32_t o = Load(row + x * 4);
            Store(row + x * 4, Pack(ia * (o & 0xFF) / 255 + pr, ia * ((o >> 8) & 0xFF) / 255 + pg,
                                    ia * ((o >> 16) & 0xFF) / 255 + pb, ia * (o >> 24) / 255 + c.a));
        }
    }
}

void FillOpaque(Target& t, const SDL_Rect& r, uint32_t value) {
    Gaps gaps(t.hidden, r);
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint8_t* row = t.pixels + static_cast<size_t>(y) * t.pitch;
        if (gaps.none()) FillRow(row + r.x * 4, value, r.w);
        else gaps.Fill(row, value, y, r.x, r.x + r.w);
    }
}

bool Copy(Target& t, const Source& src, const SDL_Rect& s, const SDL_FRect& d, SDL_Color c) {
    if (s.w <= 0 || s.h <= 0) return false;  // flipped: the rotating copy's path
    // The source cut to the picture, the target tested against the whole output.
    SDL_Rect sr;
    if (!Intersect(s, SDL_Rect{0, 0, src.w, src.h}, sr)) return true;
    if (!MeetsF(d, SDL_FRect{0, 0, static_cast<float>(t.w), static_cast<float>(t.h)})) return true;
    SDL_Rect dr{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w), static_cast<int>(d.h)};
    if (sr.w > 65535 || sr.h > 65535 || dr.w > 65535 || dr.h > 65535) return false;

    const bool tinted = (c.r & c.g & c.b) != 0xFF, faded = c.a != 0xFF;
    const bool unblended = src.opaque && !faded;  // the texture is then drawn without blending
    const Mod m{c.r, c.g, c.b, c.a};
    auto opFor = [&](bool oneToOne) {
        if (unblended) return tinted ? Op::Tint : Op::Copy;
        if (oneToOne && !tinted && !faded) return Op::BlendFast;
        return Op::Blend;
    };

    if (sr.w == dr.w && sr.h == dr.h) {
        int dx = dr.x, dy = dr.y;
        const SDL_Rect a = ClipUnscaled(t.clip, dx, dy, sr.w, sr.h);
        const Steps st{sr.x, sr.y, 0x10000u, 0x10000u, dr.x, dr.y};
        Dispatch(opFor(true), t, src, st, a, m);
        return true;
    }
    if (dr.x < 0 || dr.y < 0 || dr.x + dr.w > t.w || dr.y + dr.h > t.h) {
        // Scaled whole into a picture of the target size, that one copied unscaled.
        if (dr.w <= 0 || dr.h <= 0) return true;
        const Steps st{sr.x, sr.y, (static_cast<uint32_t>(sr.w) << 16) / static_cast<uint32_t>(dr.w),
                       (static_cast<uint32_t>(sr.h) << 16) / static_cast<uint32_t>(dr.h), dr.x, dr.y};
        int dx = dr.x, dy = dr.y;
        const SDL_Rect a = ClipUnscaled(t.clip, dx, dy, dr.w, dr.h);
        Dispatch(opFor(true), t, src, st, a, m);
        return true;
    }
    // Scaled straight onto the target: both rects cut to the clip in doubles, then rounded.
    const double scaleW = static_cast<double>(dr.w) / sr.w, scaleH = static_cast<double>(dr.h) / sr.h;
    double sx0 = sr.x, sy0 = sr.y, sx1 = sx0 + sr.w, sy1 = sy0 + sr.h;
    double dx0 = dr.x - t.clip.x, dy0 = dr.y - t.clip.y;
    double dx1 = dx0 + dr.w, dy1 = dy0 + dr.h;
    if (dx0 < 0) {
        sx0 -= dx0 / scaleW;
        dx0 = 0;
    }
    if (dx1 > t.clip.w) {
        sx1 -= (dx1 - t.clip.w) / scaleW;
        dx1 = t.clip.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scaleH;
        dy0 = 0;
    }
    if (dy1 > t.clip.h) {
        sy1 -= (dy1 - t.clip.h) / scaleH;
        dy1 = t.clip.h;
    }
    dx0 += t.clip.x;
    dx1 += t.clip.x;
    dy0 += t.clip.y;
    dy1 += t.clip.y;
    SDL_Rect fs{Mathf::SaturatingInt(std::round(sx0)), Mathf::SaturatingInt(std::round(sy0)), Mathf::SaturatingInt(std::round(sx1 - sx0)),
                Mathf::SaturatingInt(std::round(sy1 - sy0))};
    SDL_Rect fd{Mathf::SaturatingInt(std::round(dx0)), Mathf::SaturatingInt(std::round(dy0)), Mathf::SaturatingInt(std::round(dx1 - dx0)),
                Mathf::SaturatingInt(std::round(dy1 - dy0))};
    Intersect(SDL_Rect{0, 0, src.w, src.h}, fs, fs);
    Intersect(t.clip, fd, fd);
    if (fd.w == 0 || fd.h == 0 || fs.w <= 0 || fs.h <= 0) return true;
    if (fd.w < 0 || fd.h < 0) return false;  // left to SDL as it stands
    const Steps st{fs.x, fs.y, (static_cast<uint32_t>(fs.w) << 16) / static_cast<uint32_t>(fd.w),
                   (static_cast<uint32_t>(fs.h) << 16) / static_cast<uint32_t>(fd.h), fd.x, fd.y};
    Dispatch(opFor(false), t, src, st, fd, m);
    return true;
}

}  // namespace engine::detail::softraster
