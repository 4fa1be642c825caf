/*
 * Draws a frame through an SDL renderer, either straight to the window or into a frame texture
 * kept between frames. Begin picks the destination and opens the frame; Fill, Draw, BlendLayer and
 * ReadPixels do nothing useful outside it, and End closes it. Draw fetches pictures through a
 * cache of uploaded textures, which Sweep prunes once their owners are gone. Layers composed in
 * memory arrive through BlendLayer and one reusable streaming texture. The drawing calls share a
 * remembered clip rectangle, so unchanged clips cost no SDL call.
 */
#include "engine/render/AcceleratedTarget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Log.h"

namespace engine::detail {

namespace {

// Totals over all targets, not per instance; plain integers without locking.
uint64_t g_Uploads = 0, g_Layers = 0;

// Layers come as colour times alpha: result = layer + target * (1 - layer alpha).
SDL_BlendMode Premultiplied() {
    // For example, a layer value of 100 at alpha 155 over a target value of 200 gives 100 + 200 *
    // (100 / 255), about 178. Ordinary blending would multiply the layer by its alpha a second
    // time and darken it.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// The pixel size check keeps Uploaded from reading past the buffer: a 16 by 16 picture needs 16 *
// 16 * 4 = 1024 bytes.
bool Usable(const Texture2D* t) {
    return t && t->width() > 0 && t->height() > 0 &&
           t->pixels().size() >= static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
}

}  // namespace

uint64_t AcceleratedTarget::uploads() { return g_Uploads; }
uint64_t AcceleratedTarget::layerUploads() { return g_Layers; }

AcceleratedTarget::AcceleratedTarget(SDL_Renderer* renderer) : m_Renderer(renderer) {}

// The renderer must still exist here, because SDL frees a renderer's textures along with it.
AcceleratedTarget::~AcceleratedTarget() {
    for (auto& [k, e] : m_Textures)
        if (e.sdl) SDL_DestroyTexture(e.sdl);
    if (m_Layer) SDL_DestroyTexture(m_Layer);
    if (m_Frame) SDL_DestroyTexture(m_Frame);
}

bool AcceleratedTarget::Supported(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (!(info.flags & SDL_RENDERER_ACCELERATED) || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
    // SDL refuses a blend mode the renderer cannot do when it is set.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return false;
    const bool ok = SDL_SetTextureBlendMode(probe, Premultiplied()) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

bool AcceleratedTarget::Begin(int w, int h, bool direct) {
    // Cleared first, so that after a failed Begin the drawing calls return early.
    m_Drawing = false;
    if (w <= 0 || h <= 0) return false;
    if (!direct && (!m_Frame || m_W != w || m_H != h)) {
        if (m_Frame) SDL_DestroyTexture(m_Frame);
        m_Frame = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!m_Frame) {
            Debug::LogError(std::string("Renderer: cannot make the frame texture: ") + SDL_GetError());
            return false;
        }
        // The window shows the frame scaled: smoothed there, not in the frame.
        SDL_SetTextureScaleMode(m_Frame, SDL_ScaleModeLinear);
    }
    if (SDL_SetRenderTarget(m_Renderer, direct ? nullptr : m_Frame) != 0) return false;
    // The renderer's clip and m_Clipped are reset together; Clip skips calls on the strength of
    // that flag.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    m_Clipped = false;
    m_W = w;
    m_H = h;
    m_Direct = direct;
    m_Drawing = true;
    return true;
}

void AcceleratedTarget::End() {
    if (m_Drawing && !m_Direct) SDL_SetRenderTarget(m_Renderer, nullptr);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    m_Clipped = false;
    m_Drawing = false;
}

// Works only between Begin and End. The buffer is resized before the read, so it has the full size
// even when the read fails.
bool AcceleratedTarget::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!m_Drawing) return false;
    rgba.resize(static_cast<size_t>(m_W) * static_cast<size_t>(m_H) * 4);
    const SDL_Rect all{0, 0, m_W, m_H};
    return SDL_RenderReadPixels(m_Renderer, &all, SDL_PIXELFORMAT_ABGR8888, rgba.data(), m_W * 4) == 0;
}

void AcceleratedTarget::Sweep() {
    for (auto it = m_Textures.begin(); it != m_Textures.end();) {
        if (it->second.texture.expired()) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = m_Textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the cached SDL texture for a picture, uploading when it is new or its version changed,
// or null if SDL cannot create one. A failed entry keeps a null sdl, so the next call tries again.
AcceleratedTarget::Entry* AcceleratedTarget::Uploaded(const std::shared_ptr<Texture2D>& t) {
    Entry& e = m_Textures[t.get()];
    // The key is a raw address, which a new picture may reuse after the old one died; comparing
    // the weak pointer tells the two apart.
    if (e.sdl && !e.texture.expired() && e.texture.lock() == t && e.version == t->version() && e.w == t->width() &&
        e.h == t->height())
        return &e;
    // A new version of the same picture at the same size keeps its SDL texture and only gets new
    // pixels.
    if (e.sdl && (e.texture.lock() != t || e.w != t->width() || e.h != t->height())) {
        SDL_DestroyTexture(e.sdl);
        e.sdl = nullptr;
    }
    e.texture = t;
    if (!e.sdl) {
        e.sdl = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
        if (!e.sdl) {
            Debug::LogError(std::string("Renderer: cannot upload texture ") + t->name() + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(e.sdl, SDL_ScaleModeNearest);
    }
    const std::vector<uint8_t>& px = t->pixels();
    SDL_UpdateTexture(e.sdl, nullptr, px.data(), t->width() * 4);
    ++g_Uploads;
    const size_t n = static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
    e.opaque = true;
    // Looks at every fourth byte, the alpha, and stops at the first that is not 255.
    for (size_t i = 3; i < n && e.opaque; i += 4) e.opaque = px[i] == 255;
    e.version = t->version();
    e.w = t->width();
    e.h = t->height();
    return &e;
}

void AcceleratedTarget::Clip(const SDL_Rect* clip) {
    if (!clip) {
        if (m_Clipped) SDL_RenderSetClipRect(m_Renderer, nullptr);
        m_Clipped = false;
        return;
    }
    if (m_Clipped && m_Clip.x == clip->x && m_Clip.y == clip->y && m_Clip.w == clip->w && m_Clip.h == clip->h) return;
    SDL_RenderSetClipRect(m_Renderer, clip);
    m_Clip = *clip;
    m_Clipped = true;
}

void AcceleratedTarget::Fill(const SDL_Rect* r, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    if (!m_Drawing) return;
    // A clip left by an earlier Draw would cut the filled rectangle.
    Clip(nullptr);
    // Without blending the alpha is written as given, so a fill can also make the target
    // transparent.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, red, green, blue, alpha);
    if (r) SDL_RenderFillRect(m_Renderer, r);
    else SDL_RenderClear(m_Renderer);
}

void AcceleratedTarget::Draw(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx,
                             const std::shared_ptr<Texture2D>& tex, const SDL_Rect* clip, bool) {
    if (!m_Drawing || v.empty() || idx.empty()) return;
    // SDL takes an empty clip rect for no clip at all.
    if (clip && (clip->w <= 0 || clip->h <= 0)) return;
    // Opaque colours over an opaque picture (or none) come out the same
    // unblended, and the rasteriser then need not read the target.
    bool opaqueColors = true;
    for (const SDL_Vertex& p : v) opaqueColors = opaqueColors && p.color.a == 255;
    SDL_Texture* sdl = nullptr;
    if (Usable(tex.get())) {
        const Entry* e = Uploaded(tex);
        // A picture that fails to upload is skipped, whereas a missing or unusable one is drawn
        // below as plain vertex colours.
        if (!e) return;
        sdl = e->sdl;
        // Set on every draw, since the same picture may come with solid colours once and faded
        // ones the next time.
        SDL_SetTextureBlendMode(sdl, e->opaque && opaqueColors ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    } else {
        // Without a texture, SDL_RenderGeometry takes the renderer's draw blend mode.
        SDL_SetRenderDrawBlendMode(m_Renderer, opaqueColors ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    Clip(clip);
    // Corners on whole pixels, as the memory surface places the upright
    // rectangles it copies (truncated), so that pictures drawn 1:1 (glyphs
    // most of all) read the same texels.
    m_Snapped.assign(v.begin(), v.end());
    // Only positions move, 10.7 to 10 for instance; texture coordinates stay as they came.
    for (SDL_Vertex& p : m_Snapped) {
        p.position.x = std::floor(p.position.x);
        p.position.y = std::floor(p.position.y);
    }
    SDL_RenderGeometry(m_Renderer, sdl, m_Snapped.data(), static_cast<int>(m_Snapped.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void AcceleratedTarget::BlendLayer(const uint8_t* premultiplied, const SDL_Rect& at) {
    if (!m_Drawing || at.w <= 0 || at.h <= 0) return;
    if (!m_Layer || m_LayerW < at.w || m_LayerH < at.h) {
        if (m_Layer) SDL_DestroyTexture(m_Layer);
        // Grows to at least the frame size and never shrinks while creation succeeds: in an 800 by
        // 600 frame a 100 by 50 layer makes an 800 by 600 texture, which later layers up to that
        // size reuse.
        m_LayerW = std::max({m_LayerW, at.w, m_W});
        m_LayerH = std::max({m_LayerH, at.h, m_H});
        m_Layer = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, m_LayerW, m_LayerH);
        if (!m_Layer) {
            // Forgets the size that failed, so the next attempt starts from what its own layer and
            // frame need.
            m_LayerW = m_LayerH = 0;
            return;
        }
        SDL_SetTextureBlendMode(m_Layer, Premultiplied());
        SDL_SetTextureScaleMode(m_Layer, SDL_ScaleModeNearest);
    }
    // Only the top left corner is written and copied; the rest may hold pixels of earlier, larger
    // layers.
    const SDL_Rect part{0, 0, at.w, at.h};
    SDL_UpdateTexture(m_Layer, &part, premultiplied, at.w * 4);
    ++g_Layers;
    Clip(nullptr);
    SDL_RenderCopy(m_Renderer, m_Layer, &part, &at);
}

}  // namespace engine::detail
