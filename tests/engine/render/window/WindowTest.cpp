// The desktop window under a virtual X server (Xvfb): real X pointer and key
// events, made with the XTest extension, reach the engine's pointer API and back key.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Window.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "tests/support/TestSupport.h"

// After the engine's headers: X11's macros (None, True, ...) would clash with them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using engine::Behaviour;
using engine::GameObject;

namespace {

// An Xvfb of its own on a free display number, ended with the test.
class VirtualDisplay {
public:
    // Looks for a free display number, starts a server on it and keeps the connection that first
    // gets an answer. If a server exits early, the next number is tried. With no number left,
    // m_Display stays null, and the test has to check for that before it uses display().
    VirtualDisplay() {
        // The start depends on the process id, so test processes running side by side tend to
        // begin at different numbers: pid 1234 gives 90 + 34 = 124. The search goes up to 189.
        for (int n = 90 + static_cast<int>(getpid() % 50); n < 190 && !m_Display; ++n) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            const std::string name = ":" + std::to_string(n);
            m_Pid = fork();
            if (m_Pid == 0) {
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x1400x24", "-nolisten", "tcp", nullptr);
                // Reached only when execlp fails. _exit ends the child without running the exit
                // handlers and stream flushes it inherited from the test process.
                _exit(127);
            }
            // Bounded wait for the server to answer.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < until) {
                if (Display* d = XOpenDisplay(name.c_str())) {
                    m_Display = d;
                    m_Name = name;
                    break;
                }
                int status = 0;
                // Notices a server that has already exited, without sitting out the ten seconds.
                // The child is reaped here, so the pid is reset to keep the destructor from
                // signalling a number the system may reuse.
                if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
                    m_Pid = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    }
    ~VirtualDisplay() {
        // The connection goes first: Xlib by default ends the whole process on an I/O error, which
        // a connection to a stopped server would raise. waitpid then leaves no zombie behind.
        if (m_Display) XCloseDisplay(m_Display);
        if (m_Pid > 0) {
            kill(m_Pid, SIGTERM);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    Display* display() const { return m_Display; }
    const std::string& name() const { return m_Name; }

private:
    pid_t m_Pid = -1;
    Display* m_Display = nullptr;
    std::string m_Name;
};

struct Counter : Behaviour {
    int clicks = 0;
    void OnClick() { ++clicks; }
};

class WindowTest : public zytest::EngineTest {};

TEST_F(WindowTest, AClickAtAButtonReachesItsHandlerAndEscapeIsTheBackKey) {
    VirtualDisplay x;
    ASSERT_TRUE(x.display()) << "Xvfb did not start (install xvfb)";
    // Has to come before the window opens, because SDL reads DISPLAY when its video subsystem
    // starts.
    setenv("DISPLAY", x.name().c_str(), 1);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // a display of an earlier test is gone
    engine::RegisterUITypes();
    engine::Screen::SetResolution(720, 1280);

    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    GameObject* go = GameObject::Create("button", root);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({200, 100});
    // The offset counts from the middle of the 720x1280 screen: 360 + 150 = 510 and 640 + 300 =
    // 940.
    rt->SetAnchoredPosition({150, 300});  // screen (510, 940) from the bottom left
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    auto* counter = go->AddComponent<Counter>();
    button->onClick.AddListener([counter] { counter->OnClick(); });

    engine::DesktopWindow window;
    ASSERT_TRUE(window.Open("test"));
    Frames(1);
    // Bounded: the window is mapped once its first frames have shown.
    for (int i = 0; i < 50; ++i) {
        window.PumpEvents();
        window.Present();
        Frames(1);
        // Waits until the server has handled all requests sent on the test's own connection.
        XSync(x.display(), False);
    }
    int wx = 0, wy = 0;
    window.Position(wx, wy);
    const float s = window.scale();
    // X counts y downwards from the top, the engine upwards from the bottom, so 940 becomes 1280 -
    // 940 = 340. At scale 1 the pointer goes 510 right of and 340 below the window's position.
    const int px = wx + static_cast<int>(510 * s), py = wy + static_cast<int>((1280 - 940) * s);
    XTestFakeMotionEvent(x.display(), -1, px, py, 0);
    XTestFakeButtonEvent(x.display(), 1, True, 0);
    XTestFakeButtonEvent(x.display(), 1, False, 0);
    XSync(x.display(), False);
    const KeyCode esc = XKeysymToKeycode(x.display(), XK_Escape);
    bool backKey = false;
    // Runs until both the click and the key have arrived, for at most 100 rounds of at least 10
    // ms. Escape is sent only in round 10, so the click has the rounds before it to itself.
    for (int i = 0; i < 100 && (counter->clicks == 0 || !backKey); ++i) {
        if (i == 10) {
            XTestFakeKeyEvent(x.display(), esc, True, 0);
            XTestFakeKeyEvent(x.display(), esc, False, 0);
            XSync(x.display(), False);
        }
        window.PumpEvents();
        Frames(1);
        // Once seen, the key press stays noted, since later rounds ask again after the key is up.
        backKey = backKey || engine::Input::GetKeyDown(engine::KeyCode::Escape);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_TRUE(backKey);
    // Window and SDL video end while the server still runs; x, declared first, stops it when the
    // test returns.
    window.Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
