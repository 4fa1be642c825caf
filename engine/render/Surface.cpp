#include "engine/render/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/render/SoftRaster.h"

namespace engine::detail {

namespace {

uint64_t g_Uploads = 0;
uint64_t g_Serials = 0;

// Triangle copies: only worth it for triangles of some size, and held to a bound.
constexpr float kCopyMinArea = 2048.0f;  // doubled pixel area
constexpr size_t kCopyBytesMax = size_t{96} << 20;

// SDL's software rasteriser multiplies a corner's texel position by the triangle's
// doubled area in half-pixel units (four times the doubled pixel area) in 32-bit
// ints; past 2^31 the texture reads run outside the picture (garbage, or a crash).
// A full-screen picture at 1080x1920 is far past it. Half the range leaves room
// for SDL's own rounding of the corners.
constexpr double kRasterLimit = 1073741824.0;  // 2^30

// How many parts each side of a triangle needs so that its parts fit the range.
int PartsNeeded(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int tw, int th) {
    const double cross = std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                   static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    double texel = 0;
    for (const SDL_Vertex* p : {&a, &b, &c})
        texel = std::max({texel, std::fabs(static_cast<double>(p->tex_coord.x) * tw),
                          std::fabs(static_cast<double>(p->tex_coord.y) * th)});
    int k = 1;
    while (k < 256 && (cross / (static_cast<double>(k) * k) + 2.0) * 4.0 * (texel + 1.0) >= kRasterLimit) ++k;
    return k;
}

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex m;
    m.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
    m.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    m.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)};
    return m;
}

// The point s/k along a side, worked out the same way from either end so that
// neighbouring triangles meet at the very same points (no gaps along a side).
SDL_Vertex SidePoint(const SDL_Vertex& p, const SDL_Vertex& q, int s, int k) {
    if (s == 0) return p;
    if (s == k) return q;
    const bool swap = q.position.x < p.position.x || (q.position.x == p.position.x && q.position.y < p.position.y);
    return swap ? Lerp(q, p, static_cast<float>(k - s) / static_cast<float>(k))
                : Lerp(p, q, static_cast<float>(s) / static_cast<float>(k));
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Two triangles in a row as the renderer pairs them into an upright rectangle:
// they share two corners, and with A the top-left and B the bottom-right of the
// current one, the third corner of each lies on a right angle at A..B. Corners
// are compared by index, as it does.
struct Quad {
    int a = -1, b = -1, c = -1, c2 = -1;
};
bool FindQuad(const int prev[3], const int k[3], const std::vector<SDL_Vertex>& v, Quad& q) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
    if (shared != 2) return false;
    const SDL_FPoint p0 = v[static_cast<size_t>(k[0])].position, p1 = v[static_cast<size_t>(k[1])].position,
                     p2 = v[static_cast<size_t>(k[2])].position;
    if (p0.x <= p1.x && p0.y <= p1.y) q.a = (p0.x <= p2.x && p0.y <= p2.y) ? k[0] : k[2];
    else q.a = (p1.x <= p2.x && p1.y <= p2.y) ? k[1] : k[2];
    if (p0.x >= p1.x && p0.y >= p1.y) q.b = (p0.x >= p2.x && p0.y >= p2.y) ? k[0] : k[2];
    else q.b = (p1.x >= p2.x && p1.y >= p2.y) ? k[1] : k[2];
    q.c = (k[0] != q.a && k[0] != q.b) ? k[0] : (k[1] != q.a && k[1] != q.b) ? k[1] : k[2];
    q.c2 = (prev[0] != q.a && prev[0] != q.b) ? prev[0] : (prev[1] != q.a && prev[1] != q.b) ? prev[1] : prev[2];
    const SDL_FPoint A = v[static_cast<size_t>(q.a)].position, B = v[static_cast<size_t>(q.b)].position;
    for (int corner : {q.c, q.c2}) {
        const SDL_FPoint C = v[static_cast<size_t>(corner)].position;
        if (!((A.x == C.x && B.y == C.y) || (A.y == C.y && B.x == C.x))) return false;
    }
    const SDL_Color& col = v[static_cast<size_t>(q.a)].color;
    return SameColor(col, v[static_cast<size_t>(q.b)].color) && SameColor(col, v[static_cast<size_t>(q.c)].color) &&
           SameColor(col, v[static_cast<size_t>(q.c2)].color);
}

}  // namespace

uint64_t Surface::uploads() { return g_Uploads; }

Surface::~Surface() { Free(); }

void Surface::Free() {
    for (auto& [k, e] : m_Textures)
        if (e.sdl) SDL_DestroyTexture(e.sdl);
    m_Textures.clear();
    m_Copies.clear();
    m_CopyBytes = 0;
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
    m_Renderer = nullptr;
    m_Surface = nullptr;
    m_W = m_H = 0;
}

bool Surface::Ensure(int width, int height, uint8_t* pixels) {
    if (m_Surface && m_W == width && m_H == height && (!pixels || m_Surface->pixels == pixels)) return true;
    Free();
    if (width <= 0 || height <= 0) return false;
    // ABGR8888 keeps R, G, B, A in that byte order in memory on little-endian machines.
    m_Surface = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888)
                       : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!m_Surface) {
        Debug::LogError(std::string("Renderer: cannot make a surface: ") + SDL_GetError());
        return false;
    }
    m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
    if (!m_Renderer) {
        Debug::LogError(std::string("Renderer: cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(m_Surface);
        m_Surface = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);  // untextured geometry blends too
    m_W = width;
    m_H = height;
    return true;
}

bool Surface::Usable(const Texture2D* t) {
    return t && t->width() > 0 && t->height() > 0 &&
           t->pixels().size() >= static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
}

Surface::Entry* Surface::EntryOf(const std::shared_ptr<Texture2D>& t) {
    if (!Usable(t.get())) return nullptr;
    Entry& e = m_Textures[t.get()];
    if (e.texture.expired() || e.texture.lock() != t) {  // a new texture at a freed one's address
        if (e.sdl) SDL_DestroyTexture(e.sdl);
        e = Entry{};
        e.texture = t;
        e.serial = ++g_Serials;
    }
    if (!e.known || e.version != t->version()) {
        const std::vector<uint8_t>& px = t->pixels();
        const size_t n = static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
        bool opaque = true;
        for (size_t i = 3; i < n && opaque; i += 4) opaque = px[i] == 255;
        e.opaque = opaque;
        e.known = true;
        e.version = t->version();
    }
    return &e;
}

SDL_Texture* Surface::Uploaded(const std::shared_ptr<Texture2D>& t, Entry& e) {
    if (e.sdl && e.sdlVersion == t->version() && e.w == t->width() && e.h == t->height()) return e.sdl;
    if (e.sdl && (e.w != t->width() || e.h != t->height())) {
        SDL_DestroyTexture(e.sdl);
        e.sdl = nullptr;
    }
    if (!e.sdl) {
        e.sdl = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
        if (!e.sdl) {
            Debug::LogError(std::string("Renderer: cannot upload texture ") + t->name() + ": " + SDL_GetError());
            return nullptr;
        }
    }
    SDL_UpdateTexture(e.sdl, nullptr, t->pixels().data(), t->width() * 4);
    ++g_Uploads;
    e.sdlVersion = t->version();
    e.w = t->width();
    e.h = t->height();
    return e.sdl;
}

void Surface::Sweep() {
    for (auto it = m_Textures.begin(); it != m_Textures.end();) {
        if (it->second.texture.expired()) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = m_Textures.erase(it);
        } else {
            ++it;
        }
    }
    // Copies of a gone texture or of an old version are never drawn again: they age out.
    const uint64_t keep = m_CopyBytes > kCopyBytesMax ? 0 : 1;
    for (auto it = m_Copies.begin(); it != m_Copies.end();) {
        if (it->second.used + keep < m_Sweeps) {
            m_CopyBytes -= it->second.copy.px.capacity() * sizeof(uint32_t);
            it = m_Copies.erase(it);
        } else {
            ++it;
        }
    }
    ++m_Sweeps;
}

size_t Surface::CopyKeyHash::operator()(const CopyKey& k) const {
    Fnv1a64 h;
    for (uint32_t w : k) h.Word(w);
    return static_cast<size_t>(h.value() ^ (h.value() >> 29));
}

softraster::TriangleCopy* Surface::CopyFor(const Entry& e, int tw, int th, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                           const SDL_Rect& clip, bool& fresh) {
    const float area = std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                 (b.position.y - a.position.y) * (c.position.x - a.position.x));
    if (!(area >= kCopyMinArea)) return nullptr;
    CopyKey k{};
    size_t n = 0;
    k[n++] = static_cast<uint32_t>(e.serial);
    k[n++] = static_cast<uint32_t>(e.serial >> 32);
    k[n++] = e.version;
    k[n++] = static_cast<uint32_t>(tw);
    k[n++] = static_cast<uint32_t>(th);
    for (int v : {clip.x, clip.y, clip.w, clip.h}) k[n++] = static_cast<uint32_t>(v);
    for (const SDL_Vertex* p : {&a, &b, &c}) {
        uint32_t w[5];
        static_assert(sizeof(SDL_Vertex) == sizeof w);
        std::memcpy(w, p, sizeof w);
        for (uint32_t x : w) k[n++] = x;
    }
    auto [it, added] = m_Copies.try_emplace(k);
    Kept& kept = it->second;
    kept.used = m_Sweeps;
    if (kept.made) {
        fresh = false;
        return &kept.copy;
    }
    if (added) return nullptr;  // drawn once so far: straight from the picture
    kept.made = true;
    fresh = true;
    return &kept.copy;
}

void Surface::Fill(const SDL_Rect* r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    if (!m_Renderer) return;
    if (m_Hidden && !m_Hidden->empty()) {
        SDL_RenderFlush(m_Renderer);
        softraster::Target t = TargetFor(nullptr);
        SDL_Rect a = t.clip;
        if (r && !SDL_IntersectRect(r, &t.clip, &a)) return;
        softraster::FillOpaque(t, a, SDL_MapRGBA(m_Surface->format, red, green, blue, alpha));
        return;
    }
    // The renderer leaves its last clip on the surface, which SDL_FillRect would honour.
    SDL_SetClipRect(m_Surface, nullptr);
    SDL_FillRect(m_Surface, r, SDL_MapRGBA(m_Surface->format, red, green, blue, alpha));
}

void Surface::Draw(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, const std::shared_ptr<Texture2D>& texture,
                   const SDL_Rect* clip, bool wholeTexels) {
    if (!m_Renderer || v.empty() || idx.empty()) return;
    const std::shared_ptr<Texture2D> none;
    const std::shared_ptr<Texture2D>& tex = Usable(texture.get()) ? texture : none;
    if (tex) {
        // One count for the whole batch, so triangles that share a side cut it alike.
        const size_t n = v.size();
        int k = 1;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const size_t i0 = static_cast<size_t>(idx[t]), i1 = static_cast<size_t>(idx[t + 1]),
                         i2 = static_cast<size_t>(idx[t + 2]);
            if (i0 < n && i1 < n && i2 < n) k = std::max(k, PartsNeeded(v[i0], v[i1], v[i2], tex->width(), tex->height()));
        }
        if (k > 1) {
            m_SplitV.clear();
            m_SplitIdx.clear();
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                const size_t i0 = static_cast<size_t>(idx[t]), i1 = static_cast<size_t>(idx[t + 1]),
                             i2 = static_cast<size_t>(idx[t + 2]);
                if (i0 < n && i1 < n && i2 < n) Split(v[i0], v[i1], v[i2], k);
            }
            Submit(m_SplitV, m_SplitIdx, tex, clip, wholeTexels);
            return;
        }
    }
    Submit(v, idx, tex, clip, wholeTexels);
}

// One batch as SDL_RenderGeometry takes it: refused whole when a texture
// coordinate leaves 0..1 or an index its vertices; then, triangle by triangle,
// the rectangles it would copy or fill are drawn here, everything else (in
// runs, so SDL pairs them as it would have) by SDL.
void Surface::Submit(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, const std::shared_ptr<Texture2D>& tex,
                     const SDL_Rect* clip, bool wholeTexels) {
    const int n = static_cast<int>(v.size());
    if (idx.size() % 3 != 0 || n < 3) return;
    if (tex)
        for (const SDL_Vertex& p : v)
            if (p.tex_coord.x < 0.0f || p.tex_coord.y < 0.0f || p.tex_coord.x > 1.0f || p.tex_coord.y > 1.0f) return;
    for (int i : idx)
        if (i < 0 || i >= n) return;
    Entry* e = tex ? EntryOf(tex) : nullptr;

    softraster::Target target = TargetFor(clip);
    softraster::Source source;
    if (e) {
        source.pixels = tex->pixels().data();
        source.pitch = tex->width() * 4;
        source.w = tex->width();
        source.h = tex->height();
        source.opaque = e->opaque;
        source.wholeTexels = wholeTexels;
    }

    SDL_RenderSetClipRect(m_Renderer, clip);
    m_Pending.clear();
    int prev[3] = {-1, -1, -1};
    auto leave = [this](const int* t) { m_Pending.insert(m_Pending.end(), t, t + 3); };
    // A triangle on its own: drawn here when it can be, else left to SDL.
    const softraster::Source* from = e ? &source : nullptr;
    auto single = [&](const int* t) {
        const SDL_Vertex &a = v[static_cast<size_t>(t[0])], &b = v[static_cast<size_t>(t[1])], &c = v[static_cast<size_t>(t[2])];
        if (!softraster::Triangle(target, from, a, b, c, false)) {
            leave(t);
            return;
        }
        if (!m_Pending.empty()) FlushPending(v, tex, e);
        bool fresh = false;
        softraster::TriangleCopy* copy = e ? CopyFor(*e, source.w, source.h, a, b, c, target.clip, fresh) : nullptr;
        const size_t had = copy ? copy->px.capacity() : 0;
        softraster::Triangle(target, from, a, b, c, true, copy, fresh);
        if (copy) m_CopyBytes += (copy->px.capacity() - had) * sizeof(uint32_t);
    };
    for (size_t i = 0; i < idx.size(); i += 3) {
        const int k[3] = {idx[i], idx[i + 1], idx[i + 2]};
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        Quad q;
        if (!FindQuad(prev, k, v, q)) {
            single(prev);
            std::copy(k, k + 3, prev);
            continue;
        }
        const SDL_Vertex& A = v[static_cast<size_t>(q.a)];
        const SDL_Vertex& B = v[static_cast<size_t>(q.b)];
        const SDL_Color col = v[static_cast<size_t>(k[0])].color;
        const SDL_FRect d{A.position.x, A.position.y, B.position.x - A.position.x, B.position.y - A.position.y};
        bool drawn = true;
        if (tex) {
            const int tw = tex->width(), th = tex->height();
            SDL_Rect s;
            s.x = static_cast<int>(A.tex_coord.x * tw);
            s.y = static_cast<int>(A.tex_coord.y * th);
            s.w = static_cast<int>(B.tex_coord.x * tw - s.x);
            s.h = static_cast<int>(B.tex_coord.y * th - s.y);
            if (s.w != 0 && s.h != 0) {
                if (!m_Pending.empty()) FlushPending(v, tex, e);
                drawn = softraster::Copy(target, source, s, d, col);
            } else if (d.w != 0.0f && d.h != 0.0f) {
                if (!m_Pending.empty()) FlushPending(v, tex, e);
                softraster::Fill(target, d, col);
            }
        } else if (d.w != 0.0f && d.h != 0.0f) {
            if (!m_Pending.empty()) FlushPending(v, tex, e);
            softraster::Fill(target, d, col);
        }
        if (!drawn) {
            leave(prev);
            leave(k);
        }
        prev[0] = -1;
    }
    if (prev[0] != -1) single(prev);
    if (!m_Pending.empty()) FlushPending(v, tex, e);
}

SDL_Rect Surface::CutClip(const SDL_Rect* clip) const {
    if (!clip) return {0, 0, m_W, m_H};
    const int x0 = std::max(clip->x, 0), y0 = std::max(clip->y, 0);
    const int x1 = std::min(clip->x + clip->w, m_W), y1 = std::min(clip->y + clip->h, m_H);
    if (!(clip->w > 0 && clip->h > 0 && x1 > x0 && y1 > y0)) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

softraster::Target Surface::TargetFor(const SDL_Rect* clip) const {
    softraster::Target t;
    t.pixels = static_cast<uint8_t*>(m_Surface->pixels);
    t.pitch = m_Surface->pitch;
    t.w = m_W;
    t.h = m_H;
    t.clip = CutClip(clip);
    t.hidden = m_Hidden;
    return t;
}

bool Surface::OpaqueCover(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, const SDL_Rect* clip,
                          SDL_Rect& out) const {
    const int n = static_cast<int>(v.size());
    if (!m_Renderer || idx.size() != 6 || n < 3) return false;
    for (int i : idx)
        if (i < 0 || i >= n) return false;
    const SDL_Color col = v[static_cast<size_t>(idx[0])].color;
    if (col.a != 255) return false;
    for (int i : idx)
        if (!SameColor(v[static_cast<size_t>(i)].color, col)) return false;
    // The clip as Submit cuts it.
    const SDL_Rect c = CutClip(clip);
    if (clip && c.w == 0) return false;
    auto cut = [&c, &out](int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, c.x);
        y0 = std::max(y0, c.y);
        x1 = std::min(x1, c.x + c.w);
        y1 = std::min(y1, c.y + c.h);
        if (x1 <= x0 || y1 <= y0) return false;
        out = {x0, y0, x1 - x0, y1 - y0};
        return true;
    };
    const int first[3] = {idx[0], idx[1], idx[2]}, second[3] = {idx[3], idx[4], idx[5]};
    Quad q;
    if (FindQuad(first, second, v, q)) {
        // Filled as a rectangle: its corners and size cut toward zero, at least one pixel.
        const SDL_Vertex& A = v[static_cast<size_t>(q.a)];
        const SDL_Vertex& B = v[static_cast<size_t>(q.b)];
        const float w = B.position.x - A.position.x, h = B.position.y - A.position.y;
        if (w == 0.0f || h == 0.0f) return false;
        const int x = static_cast<int>(A.position.x), y = static_cast<int>(A.position.y);
        return cut(x, y, x + std::max(static_cast<int>(w), 1), y + std::max(static_cast<int>(h), 1));
    }
    // Two triangles, each drawn on its own from corners cut to whole pixels: an
    // upright rectangle when they are its two halves on either side of a diagonal.
    int xs[2] = {0, 0}, ys[2] = {0, 0};
    auto corner = [&v](int i, int& x, int& y) {
        const SDL_FPoint p = v[static_cast<size_t>(i)].position;
        if (!(p.x > -4096.0f && p.x < 4096.0f && p.y > -4096.0f && p.y < 4096.0f)) return false;  // left to SDL
        x = static_cast<int>(p.x);
        y = static_cast<int>(p.y);
        return true;
    };
    int px[6], py[6];
    for (int k = 0; k < 6; ++k)
        if (!corner(idx[static_cast<size_t>(k)], px[k], py[k])) return false;
    xs[0] = *std::min_element(px, px + 6);
    xs[1] = *std::max_element(px, px + 6);
    ys[0] = *std::min_element(py, py + 6);
    ys[1] = *std::max_element(py, py + 6);
    if (xs[0] == xs[1] || ys[0] == ys[1]) return false;
    // Each triangle: three distinct corners of the rectangle; the one each lacks
    // lie opposite each other.
    auto lacks = [&](int base) {
        bool has[4] = {false, false, false, false};  // corner (i & 1 ? right : left, i & 2 ? bottom : top)
        for (int k = base; k < base + 3; ++k) {
            const bool right = px[k] == xs[1], bottom = py[k] == ys[1];
            if ((px[k] != xs[0] && !right) || (py[k] != ys[0] && !bottom)) return -1;
            has[(right ? 1 : 0) | (bottom ? 2 : 0)] = true;
        }
        int missing = -1, count = 0;
        for (int i = 0; i < 4; ++i) {
            if (has[i]) ++count;
            else missing = i;
        }
        return count == 3 ? missing : -1;
    };
    const int m1 = lacks(0), m2 = lacks(3);
    if (m1 < 0 || m2 < 0 || (m1 ^ m2) != 3) return false;
    return cut(xs[0], ys[0], xs[1], ys[1]);
}

void Surface::FlushPending(const std::vector<SDL_Vertex>& v, const std::shared_ptr<Texture2D>& tex, Entry* e) {
    // Opaque colours over an opaque picture come out the same unblended, only faster.
    bool opaqueColors = true;
    for (int i : m_Pending) opaqueColors = opaqueColors && v[static_cast<size_t>(i)].color.a == 255;
    SDL_Texture* sdl = nullptr;
    const std::vector<SDL_Vertex>* verts = &v;
    if (tex && e) {
        // A triangle whose texture coordinates all sit on the far edge (a picture
        // clamped to its edge) would be read one row or column past the picture
        // by the rasteriser; it reads the last one instead.
        const int tw = tex->width(), th = tex->height();
        bool copied = false;
        for (size_t t = 0; t < m_Pending.size(); t += 3) {
            bool edgeX = true, edgeY = true;
            for (size_t j = t; j < t + 3; ++j) {
                const SDL_FPoint uv = v[static_cast<size_t>(m_Pending[j])].tex_coord;
                edgeX = edgeX && static_cast<int>(uv.x * static_cast<float>(tw)) >= tw;
                edgeY = edgeY && static_cast<int>(uv.y * static_cast<float>(th)) >= th;
            }
            if (!edgeX && !edgeY) continue;
            if (!copied) {
                m_EdgeV.assign(v.begin(), v.end());
                verts = &m_EdgeV;
                copied = true;
            }
            for (size_t j = t; j < t + 3; ++j) {
                SDL_Vertex p = v[static_cast<size_t>(m_Pending[j])];
                if (edgeX) p.tex_coord.x = (static_cast<float>(tw) - 0.5f) / static_cast<float>(tw);
                if (edgeY) p.tex_coord.y = (static_cast<float>(th) - 0.5f) / static_cast<float>(th);
                m_Pending[j] = static_cast<int>(m_EdgeV.size());
                m_EdgeV.push_back(p);
            }
        }
        sdl = Uploaded(tex, *e);
        if (!sdl) {
            m_Pending.clear();
            return;
        }
        SDL_SetTextureBlendMode(sdl, e->opaque && opaqueColors ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawBlendMode(m_Renderer, opaqueColors ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(m_Renderer, sdl, verts->data(), static_cast<int>(verts->size()), m_Pending.data(),
                       static_cast<int>(m_Pending.size()));
    SDL_RenderFlush(m_Renderer);  // before anything is written straight into the pixels
    m_Pending.clear();
}

// Cuts a triangle into k*k alike ones on a grid of k parts per side.
void Surface::Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int k) {
    const int base = static_cast<int>(m_SplitV.size());
    // Grid point (i, j) = a + i/k (b - a) + j/k (c - a); row i holds k - i + 1 points.
    for (int i = 0; i <= k; ++i)
        for (int j = 0; j <= k - i; ++j) {
            if (j == 0) m_SplitV.push_back(SidePoint(a, b, i, k));
            else if (i == 0) m_SplitV.push_back(SidePoint(a, c, j, k));
            else if (i + j == k) m_SplitV.push_back(SidePoint(b, c, j, k));
            else m_SplitV.push_back(Lerp(SidePoint(a, b, i + j, k), SidePoint(a, c, i + j, k),
                                         static_cast<float>(j) / static_cast<float>(i + j)));
        }
    auto at = [base, k](int i, int j) { return base + i * (k + 1) - i * (i - 1) / 2 + j; };
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k - i; ++j) {
            m_SplitIdx.insert(m_SplitIdx.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
            if (j + 1 < k - i) m_SplitIdx.insert(m_SplitIdx.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
}

uint8_t* Surface::Pixels() {
    if (!m_Renderer) return nullptr;
    SDL_RenderFlush(m_Renderer);
    return static_cast<uint8_t*>(m_Surface->pixels);
}

}  // namespace engine::detail
