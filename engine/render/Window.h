#pragma once
// The desktop window: an SDL2 window that shows every drawn frame, scaled to
// fit the display, and turns what the user does into the engine's input:
// mouse buttons and touches into pointer presses, moves and releases at the
// screen point under them (the left button and the first finger are pointer 0),
// the wheel into scrolls, Escape into the back key (KeyCode::Escape), typed text
// into the focused input field (Input::QueueText), and closing into a quit.
//
//   engine::DesktopWindow window;
//   if (!window.Open("zy1")) ...              // no display: stay headless
//   while (running) { window.PumpEvents(); runtime.Tick(dt); window.Present(); }
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class DesktopWindow {
public:
    DesktopWindow() = default;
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

private:
    void Handle(const SDL_Event& e);
    float ToScreenX(float windowX) const;
    float ToScreenY(float windowY) const;

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    int m_TexW = 0, m_TexH = 0;
    int m_WinW = 0, m_WinH = 0;
    float m_Scale = 1;
    bool m_MouseDown = false;
};

}  // namespace engine
