/*
 * Puts the engine's frames into an SDL window and feeds SDL's events to the engine's input queue.
 * Open fixes the window size and scale and picks the renderer, and that choice decides the path in
 * Present: the accelerated target draws the frame itself, or a finished memory frame is uploaded
 * to a texture and copied. Event positions pass through the same scale on their way back to screen
 * points. Without a successful Open, PumpEvents and Present do nothing. Close releases everything
 * and also runs from the destructor.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Log.h"
#include "engine/render/AcceleratedTarget.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Input.h"

namespace engine {

namespace {

// Named keys go through the switch; F-keys, letters and digits are mapped by offset, so each of
// those runs must be consecutive in KeyCode. SDLK_F3 lies 2 above SDLK_F1 and gives KeyCode::F1 +
// 2. Unmapped keys give None, which Handle drops.
KeyCode KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    return KeyCode::None;
}

// SDL's OpenGL renderer on the window, or null where there is none.
SDL_Renderer* OpenGLRenderer(SDL_Window* window) {
    // Drivers are matched by name because SDL_CreateRenderer takes the driver's index, which
    // differs between machines.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0 || !info.name || std::strcmp(info.name, "opengl") != 0) continue;
        SDL_Renderer* r = SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (r && detail::AcceleratedTarget::Supported(r)) return r;
        // A window holds one SDL renderer at a time, so a rejected one has to go before Open can
        // create the software one.
        if (r) SDL_DestroyRenderer(r);
    }
    return nullptr;
}

bool VideoUp() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

DesktopWindow::DesktopWindow() = default;
DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset. With neither set, SDL's video is not started at all.
    if ((!x || !*x) && (!w || !*w)) return false;
    return VideoUp();
}

bool DesktopWindow::Open(const std::string& title) {
    if (m_Window) return true;
    if (!DisplayAvailable()) {
        Debug::LogWarning(std::string("Window: no display (") + SDL_GetError() + "); running headless");
        return false;
    }
    // At least 1 each way, since both values are divisors below.
    const int sw = std::max(1, Screen::width()), sh = std::max(1, Screen::height());
    // Shrunk to fit the display's usable area, never enlarged.
    SDL_Rect usable{0, 0, sw, sh};
    m_Scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        m_Scale = std::min({1.0f, static_cast<float>(usable.w) / sw, static_cast<float>(usable.h) / sh});
    // A 1080x1920 screen on a usable area of 1920x1080 gets the scale min(1, 1.78, 0.5625) =
    // 0.5625 and a window of 607x1080, fractions cut off.
    m_WinW = std::max(1, static_cast<int>(sw * m_Scale));
    m_WinH = std::max(1, static_cast<int>(sh * m_Scale));
    const bool software = DeviceSettings::Get("render") == "software";
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, m_WinW, m_WinH,
                                SDL_WINDOW_SHOWN | (software ? 0 : SDL_WINDOW_OPENGL));
    // Creating the window can fail just because OpenGL was asked for, so it is tried again without
    // it; the renderer choice below then falls through to software if need be.
    if (!m_Window && !software)
        m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, m_WinW, m_WinH,
                                    SDL_WINDOW_SHOWN);
    if (!m_Window) {
        Debug::LogWarning(std::string("Window: cannot open: ") + SDL_GetError() + "; running headless");
        return false;
    }
    // m_Accel is set only along with a renderer that passed the support check, so elsewhere a
    // non-null m_Accel is the test for the accelerated path.
    if (!software && (m_Renderer = OpenGLRenderer(m_Window)))
        m_Accel = std::make_unique<detail::AcceleratedTarget>(m_Renderer);
    if (!m_Renderer) m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    // Last resort: whichever driver SDL can start on this window.
    if (!m_Renderer) m_Renderer = SDL_CreateRenderer(m_Window, -1, 0);
    if (!m_Renderer) {
        Debug::LogWarning(std::string("Window: no renderer: ") + SDL_GetError());
        // Destroys the window made above, so isOpen is false again and a later Open starts afresh.
        Close();
        return false;
    }
    Debug::Log(m_Accel ? "renderer: opengl" : "renderer: software");
    // SDL sends the SDL_TEXTINPUT events that Handle forwards only while text input is on.
    SDL_StartTextInput();
    Debug::Log("Window: " + std::to_string(m_WinW) + "x" + std::to_string(m_WinH) + " showing a " + std::to_string(sw) +
               "x" + std::to_string(sh) + " screen");
    return true;
}

void DesktopWindow::Close() {
    m_Accel.reset();  // its textures before their renderer
    // Dependents go first: the texture belongs to the renderer, and the renderer to the window.
    if (m_Texture) SDL_DestroyTexture(m_Texture);
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(m_Window);
    }
    // Null pointers make a second Close do nothing and let Open run again. The remembered texture
    // size may stay, as a null texture alone forces a new one.
    m_Texture = nullptr;
    m_Renderer = nullptr;
    m_Window = nullptr;
}

void DesktopWindow::Position(int& x, int& y) const {
    x = y = 0;
    if (m_Window) SDL_GetWindowPosition(m_Window, &x, &y);
}

// Undoes the window's shrinking. At scale 0.5 and a screen height of 800, window point (100, 100)
// is screen point (200, 600).
float DesktopWindow::ToScreenX(float wx) const { return wx / m_Scale; }
// The window counts rows from the top, the screen from the bottom.
float DesktopWindow::ToScreenY(float wy) const { return static_cast<float>(Screen::height()) - wy / m_Scale; }

void DesktopWindow::PumpEvents() {
    if (!m_Window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void DesktopWindow::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: Application::Quit(0); return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit(0);
            return;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. Skipping them keeps one
            // touch from arriving twice, as the mouse and as a finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            m_MouseDown = true;
            Input::QueuePress({ToScreenX(static_cast<float>(e.button.x)), ToScreenY(static_cast<float>(e.button.y))}, 0);
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            m_MouseDown = false;
            Input::QueueRelease({ToScreenX(static_cast<float>(e.button.x)), ToScreenY(static_cast<float>(e.button.y))}, 0);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::QueueMove({ToScreenX(static_cast<float>(e.motion.x)), ToScreenY(static_cast<float>(e.motion.y))}, 0);
            return;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // The pointer's position is asked from SDL, as the event's x and y are the wheel's
            // steps, not a place. The steps are passed on unscaled.
            SDL_GetMouseState(&mx, &my);
            Input::QueueScroll({ToScreenX(static_cast<float>(mx)), ToScreenY(static_cast<float>(my))},
                               {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Fingers come normalised to the window; ids above the mouse's pointer 0.
            const Vector2 p{ToScreenX(e.tfinger.x * static_cast<float>(m_WinW)),
                            ToScreenY(e.tfinger.y * static_cast<float>(m_WinH))};
            // The low 16 bits plus 1 give ids from 1 to 65536, so finger id 0 becomes pointer 1
            // and never mixes with the mouse.
            const int id = static_cast<int>(e.tfinger.fingerId & 0xFFFF) + 1;
            if (e.type == SDL_FINGERDOWN) Input::QueuePress(p, id);
            else if (e.type == SDL_FINGERUP) Input::QueueRelease(p, id);
            else Input::QueueMove(p, id);
            return;
        }
        case SDL_KEYDOWN: {
            // A held key is queued as down once per press. Repeated characters still come in
            // through SDL_TEXTINPUT.
            if (e.key.repeat) return;
            const KeyCode k = KeyOf(e.key.keysym.sym);
            if (k != KeyCode::None) Input::QueueKeyDown(k);
            return;
        }
        case SDL_KEYUP: {
            const KeyCode k = KeyOf(e.key.keysym.sym);
            if (k != KeyCode::None) Input::QueueKeyUp(k);
            return;
        }
        case SDL_TEXTINPUT: Input::QueueText(e.text.text); return;
        default: return;
    }
}

// Starts the accelerated frame and draws it: onto the window when it shows the screen 1:1.
bool DesktopWindow::BeginAccelerated() {
    const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    // The last argument is true only when window and screen sizes match, so a shrunk window takes
    // the indirect way. After false no frame is open, and callers must not call End.
    if (!m_Accel->Begin(w, h, w == m_WinW && h == m_WinH)) return false;
    FrameRenderer::DrawTo(*m_Accel);
    return true;
}

bool DesktopWindow::DrawAcceleratedFrame(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (!m_Accel || !BeginAccelerated()) return false;
    // Pixels are read while the frame is still open, and End follows even if the read fails, so
    // each successful Begin is closed. When no frame could be begun, w and h stay untouched.
    const bool ok = m_Accel->ReadPixels(rgba);
    w = m_Accel->width();
    h = m_Accel->height();
    m_Accel->End();
    return ok;
}

void DesktopWindow::Present() {
    if (!m_Window || !m_Renderer) return;
    const auto start = std::chrono::steady_clock::now();
    if (m_Accel) {
        // If the frame cannot begin, nothing is presented in this call and there is no switch to
        // the software path; the time is still recorded.
        if (BeginAccelerated()) {
            m_Accel->End();
            m_Accel->Sweep();
            // When the frame was not drawn straight onto the window, it sits in a texture that is
            // stretched over the whole window here. The clear colour is set first because
            // SDL_RenderClear uses whatever draw colour was last set.
            if (!m_Accel->direct()) {
                SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
                SDL_RenderClear(m_Renderer);
                SDL_RenderCopy(m_Renderer, m_Accel->frame(), nullptr, nullptr);
            }
            SDL_RenderPresent(m_Renderer);
        }
        m_LastDraw = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return;
    }
    ShowSoftwareFrame();
    m_LastDraw = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void DesktopWindow::ShowSoftwareFrame() {
    const Texture2D& frame = FrameRenderer::DrawFrame();
    if (frame.width() <= 0 || frame.height() <= 0) return;
    // The texture is kept between frames and remade only when the frame's size changes.
    if (!m_Texture || m_TexW != frame.width() || m_TexH != frame.height()) {
        if (m_Texture) SDL_DestroyTexture(m_Texture);
        m_Texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                      frame.height());
        m_TexW = frame.width();
        m_TexH = frame.height();
    }
    // After a failed creation the pointer is null, so the next call tries again.
    if (!m_Texture) return;
    // Four bytes per pixel with no padding between rows, hence a pitch of width * 4; on
    // little-endian machines ABGR8888 means the bytes lie in the order R, G, B, A.
    SDL_UpdateTexture(m_Texture, nullptr, frame.pixels().data(), frame.width() * 4);
    SDL_RenderClear(m_Renderer);
    SDL_RenderCopy(m_Renderer, m_Texture, nullptr, nullptr);
    SDL_RenderPresent(m_Renderer);
}

}  // namespace engine
