#pragma once
// The desktop window: an SDL2 window that shows every drawn frame, scaled to
// fit the display, and turns what the user does into the engine's input:
// mouse buttons and touches into pointer presses, moves and releases at the
// screen point under them (the left button and the first finger are pointer 0),
// the wheel into scrolls, Escape into the back key (KeyCode::Escape), typed text
// into the focused input field (Input::QueueText), and closing into a quit.
// Where the machine offers an accelerated renderer (OpenGL: a GPU, or Mesa's
// llvmpipe), the frame's draw lists are drawn with it and shown directly;
// otherwise, or with the device setting render=software, the memory surface's
// frame is shown. The choice is logged once ("renderer: opengl" / "renderer: software").
//
//   engine::DesktopWindow window;
//   if (!window.Open("zy1")) ...              // no display: stay headless
//   while (running) { window.PumpEvents(); runtime.Tick(dt); window.Present(); }
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

namespace detail {
class AcceleratedTarget;
}

class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Whether a display can be reached (DISPLAY or WAYLAND_DISPLAY set and SDL's video starts).
    static bool DisplayAvailable();
    // Opens the window at the screen's size (shrunk to fit the display); false, with the
    // reason logged, when there is no display.
    bool Open(const std::string& title);
    bool isOpen() const { return m_Window != nullptr; }
    void Close();
    // Applies what happened since the last call to the engine's input queue.
    void PumpEvents();
    // Draws the current frame and shows it.
    void Present();
    // The window's size in its own pixels and the scale from screen to window.
    int windowWidth() const { return m_WinW; }
    int windowHeight() const { return m_WinH; }
    float scale() const { return m_Scale; }
    // Where the window's top-left corner is on the display (tests move the pointer there).
    void Position(int& x, int& y) const;
    // Whether frames are drawn by the accelerated renderer.
    bool accelerated() const { return m_Accel != nullptr; }
    // How long the last Present took: drawing the frame and showing it.
    double lastDrawSeconds() const { return m_LastDraw; }
    // Draws the frame with the accelerated renderer as Present does and reads it
    // back at the screen's size (RGBA rows top to bottom) instead of showing it;
    // false on the software path.
    bool DrawAcceleratedFrame(std::vector<uint8_t>& rgba, int& w, int& h);

private:
    void Handle(const SDL_Event& e);
    void ShowSoftwareFrame();
    bool BeginAccelerated();
    float ToScreenX(float windowX) const;
    float ToScreenY(float windowY) const;

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    std::unique_ptr<detail::AcceleratedTarget> m_Accel;
    double m_LastDraw = 0;
    int m_TexW = 0, m_TexH = 0;
    int m_WinW = 0, m_WinH = 0;
    float m_Scale = 1;
    bool m_MouseDown = false;
};

}  // namespace engine
