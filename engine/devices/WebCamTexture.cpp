/*
 * Shows a camera's pictures as a texture. Play opens the named device and enters the texture in
 * the runtime's CameraSystem, whose input-phase hook polls each playing texture once a frame. A
 * poll that yields a picture swaps it into the pixels and notes the frame number, which
 * didUpdateThisFrame compares with the clock. Pause only leaves the polling list, while Stop also
 * closes the source.
 */
#include "engine/devices/WebCamTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/devices/detail/CameraSource.h"

namespace engine {

namespace detail {

// The playing camera textures of one runtime, polled at the start of every frame.
struct CameraSystem {
    explicit CameraSystem(Runtime& rt)
        : m_Runtime(rt), m_Hook(rt.AddFrameHook(FramePhase::Input, [this] { Poll(); })) {
        m_Textures.reserve(4);
    }
    bool Alive() const { return m_Hook.Connected(); }
    void Add(WebCamTexture* t) {
        // A texture is entered once at most, so it is not polled twice in a frame.
        if (std::find(m_Textures.begin(), m_Textures.end(), t) == m_Textures.end()) m_Textures.push_back(t);
    }
    void Remove(WebCamTexture* t) { std::erase(m_Textures, t); }
    void Poll() {
        const auto& c = m_Runtime.clock();
        // Polling calls no game code, so the list cannot change during the pass.
        for (WebCamTexture* t : m_Textures) t->EnginePoll(c.unscaledTime, c.frameCount);
    }
    // The list holds plain pointers and owns nothing; a texture must be removed before it dies,
    // which its destructor does through Stop.
    Runtime& m_Runtime;
    Connection m_Hook;
    std::vector<WebCamTexture*> m_Textures;
};

}  // namespace detail

const std::string& WebCamTexture::StaticClassName() {
    static const std::string n = "WebCamTexture";
    return n;
}

WebCamTexture::WebCamTexture() : Texture2D("WebCamTexture", 0, 0) {
    const auto list = devices();
    if (!list.empty()) m_DeviceName = list.front().name;
}

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS)
    : Texture2D("WebCamTexture", 0, 0),
      m_DeviceName(std::move(deviceName)),
      m_ReqW(std::max(0, requestedWidth)),
      m_ReqH(std::max(0, requestedHeight)),
      m_ReqFps(std::max(0, requestedFPS)) {}

WebCamTexture::~WebCamTexture() { Stop(); }

std::vector<WebCamDevice> WebCamTexture::devices() {
    std::vector<WebCamDevice> out;
    for (auto& e : detail::ListCameraDevices()) out.push_back(e.device);
    return out;
}

void WebCamTexture::SetDeviceName(std::string name) {
    if (name == m_DeviceName) return;
    Stop();
    m_DeviceName = std::move(name);
}

bool WebCamTexture::Play() {
    if (m_Playing) return true;
    if (!Runtime::HasCurrent()) return false;
    // After Pause the source is still open and is used again, so the requested size and rate are
    // not sent a second time.
    if (!m_Source) {
        std::unique_ptr<detail::CameraSource> source;
        for (auto& e : detail::ListCameraDevices())
            if (e.device.name == m_DeviceName) source = e.open();
        if (!source) {
            Debug::LogError("WebCamTexture: no camera named \"" + m_DeviceName + "\"");
            return false;
        }
        std::string error;
        // The source stays local until it has started. A failure therefore leaves m_Source null,
        // and a later Play tries from the beginning.
        if (!source->Start(m_ReqW, m_ReqH, m_ReqFps, Runtime::Current().clock().unscaledTime, error)) {
            Debug::LogError("WebCamTexture: " + m_DeviceName + ": " + error);
            return false;
        }
        m_Source = std::move(source);
    }
    m_System = &RuntimeSystem<detail::CameraSystem>::Get();
    m_System->Add(this);
    m_Playing = true;
    return true;
}

void WebCamTexture::Pause() {
    if (!m_Playing) return;
    m_Playing = false;
    // The system may have gone away with its runtime, leaving m_System dangling. Its address is
    // only compared with the current system's, and it is used only on a match.
    if (m_System && RuntimeSystem<detail::CameraSystem>::Find() == m_System) m_System->Remove(this);
    m_System = nullptr;
}

void WebCamTexture::Stop() {
    // Leaves the polling list before the source is closed.
    Pause();
    if (m_Source) m_Source->Stop();
    m_Source.reset();
}

bool WebCamTexture::didUpdateThisFrame() const {
    // m_UpdatedFrame starts at UINT64_MAX, so no real frame matches until a first picture has
    // arrived. A paused texture reports false even in the frame of its last picture.
    return m_Playing && Runtime::HasCurrent() && m_UpdatedFrame == Runtime::Current().clock().frameCount;
}

std::vector<Color32> WebCamTexture::GetPixels32() const {
    const auto& px = pixels();
    std::vector<Color32> out(px.size() / 4);
    for (size_t i = 0; i < out.size(); ++i) out[i] = Color32(px[4 * i], px[4 * i + 1], px[4 * i + 2], px[4 * i + 3]);
    return out;
}

void WebCamTexture::EnginePoll(double now, uint64_t frame) {
    if (!m_Source) return;
    int w = 0, h = 0;
    if (!m_Source->Take(now, m_Scratch, w, h)) return;
    // A picture whose buffer is not exactly w * h * 4 bytes is dropped, and the texture keeps the
    // one it has.
    if (w <= 0 || h <= 0 || static_cast<size_t>(w) * static_cast<size_t>(h) * 4 != m_Scratch.size()) return;
    // The new picture becomes the pixels; the old ones are the next picture's buffer.
    SwapPixels(w, h, m_Scratch);
    m_UpdatedFrame = frame;
}

}  // namespace engine
