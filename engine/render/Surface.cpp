#include "engine/render/Surface.h"

#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Log.h"

namespace engine::detail {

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
    SDL_RenderGeometry(m_Renderer, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

uint8_t* Surface::Pixels() {
    if (!m_Renderer) return nullptr;
    SDL_RenderFlush(m_Renderer);
    return static_cast<uint8_t*>(m_Surface->pixels);
}

}  // namespace engine::detail
