#include "engine/render/Surface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Log.h"

namespace engine::detail {

namespace {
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
}  // namespace

Surface::~Surface() { Free(); }

void Surface::Free() {
    for (auto& [k, e] : m_Textures)
        if (e.sdl) SDL_DestroyTexture(e.sdl);
    m_Textures.clear();
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
    m_Renderer = nullptr;
    m_Surface = nullptr;
    m_W = m_H = 0;
}

bool Surface::Ensure(int width, int height) {
    if (m_Surface && m_W == width && m_H == height) return true;
    Free();
    if (width <= 0 || height <= 0) return false;
    // ABGR8888 keeps R, G, B, A in that byte order in memory on little-endian machines.
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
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

SDL_Texture* Surface::TextureOf(const std::shared_ptr<Texture2D>& t) {
    if (!t || !m_Renderer || t->width() <= 0 || t->height() <= 0) return nullptr;
    if (t->pixels().size() < static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4) return nullptr;
    Entry& e = m_Textures[t.get()];
    const bool same = !e.texture.expired() && e.texture.lock() == t;
    if (same && e.sdl && e.version == t->version() && e.w == t->width() && e.h == t->height()) return e.sdl;
    if (e.sdl && (e.w != t->width() || e.h != t->height() || !same)) {
        SDL_DestroyTexture(e.sdl);
        e.sdl = nullptr;
    }
    if (!e.sdl) {
        e.sdl = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
        if (!e.sdl) {
            Debug::LogError(std::string("Renderer: cannot upload texture ") + t->name() + ": " + SDL_GetError());
            m_Textures.erase(t.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.sdl, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(e.sdl, nullptr, t->pixels().data(), t->width() * 4);
    e.texture = t;
    e.version = t->version();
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
}

void Surface::Fill(const SDL_Rect* r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    if (!m_Renderer) return;
    SDL_RenderFlush(m_Renderer);
    SDL_FillRect(m_Surface, r, SDL_MapRGBA(m_Surface->format, red, green, blue, alpha));
}

void Surface::Draw(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, SDL_Texture* tex, const SDL_Rect* clip) {
    if (!m_Renderer || v.empty() || idx.empty()) return;
    SDL_RenderSetClipRect(m_Renderer, clip);
    int tw = 0, th = 0;
    if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0) {
        // One count for the whole batch, so triangles that share a side cut it alike.
        const size_t n = v.size();
        int k = 1;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const size_t i0 = static_cast<size_t>(idx[t]), i1 = static_cast<size_t>(idx[t + 1]),
                         i2 = static_cast<size_t>(idx[t + 2]);
            if (i0 < n && i1 < n && i2 < n) k = std::max(k, PartsNeeded(v[i0], v[i1], v[i2], tw, th));
        }
        if (k > 1) {
            m_SplitV.clear();
            m_SplitIdx.clear();
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                const size_t i0 = static_cast<size_t>(idx[t]), i1 = static_cast<size_t>(idx[t + 1]),
                             i2 = static_cast<size_t>(idx[t + 2]);
                if (i0 < n && i1 < n && i2 < n) Split(v[i0], v[i1], v[i2], k);
            }
            SDL_RenderGeometry(m_Renderer, tex, m_SplitV.data(), static_cast<int>(m_SplitV.size()), m_SplitIdx.data(),
                               static_cast<int>(m_SplitIdx.size()));
            return;
        }
    }
    SDL_RenderGeometry(m_Renderer, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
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
