/*
 * Gives static access to application and screen state that really lives in the current runtime's
 * App record. Nothing is cached here, so each call reads or writes the runtime that is current at
 * that moment, and switching runtimes switches every value. Quitting and opening a URL only leave
 * a record for the host to act on.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
Runtime::App& A() { return Runtime::Current().app(); }
}  // namespace

const std::string& Application::persistentDataPath() { return A().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { A().persistentDataPath = std::move(path); }
const std::string& Application::platform() { return A().platform; }
void Application::SetPlatform(std::string platform) { A().platform = std::move(platform); }

// Logs the first request only, but the latest exit code wins: Quit(0) followed by Quit(3) leaves
// 3.
void Application::Quit(int exitCode) {
    if (!A().quitRequested) Debug::Log("Application.Quit");
    A().quitRequested = true;
    A().quitCode = exitCode;
}
bool Application::isQuitRequested() { return A().quitRequested; }
int Application::quitCode() { return A().quitCode; }

// URLs are kept in call order, repeats included.
void Application::OpenURL(const std::string& url) {
    Debug::Log("Application.OpenURL " + url);
    A().openedURLs.push_back(url);
}
const std::vector<std::string>& Application::openedURLs() { return A().openedURLs; }
bool Application::runInBackground() { return A().runInBackground; }
void Application::SetRunInBackground(bool value) { A().runInBackground = value; }

bool Application::isFocused() { return A().focused; }
bool Application::isPaused() { return A().paused; }

ThreadPriority Application::backgroundLoadingPriority() { return A().backgroundLoadingPriority; }
void Application::SetBackgroundLoadingPriority(ThreadPriority p) { A().backgroundLoadingPriority = p; }
int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }

int Screen::width() { return A().screenWidth; }
int Screen::height() { return A().screenHeight; }
// Leaves a safe area that was set as it is, neither scaled nor clamped to the new size.
void Screen::SetResolution(int w, int h) {
    A().screenWidth = w;
    A().screenHeight = h;
}
// Without a positive width and height the full screen is the answer, and it follows later
// resolution changes: at 1920 by 1080 it is (0, 0, 1920, 1080).
Rect Screen::safeArea() {
    auto& a = A();
    if (a.safeW <= 0 || a.safeH <= 0) return Rect(0, 0, static_cast<float>(a.screenWidth), static_cast<float>(a.screenHeight));
    return Rect(a.safeX, a.safeY, a.safeW, a.safeH);
}
// Passing a rect of zero size therefore goes back to the whole screen.
void Screen::SetSafeArea(Rect r) {
    auto& a = A();
    a.safeX = r.x;
    a.safeY = r.y;
    a.safeW = r.width;
    a.safeH = r.height;
}
float Screen::dpi() { return A().dpi; }
void Screen::SetDpi(float dpi) { A().dpi = dpi; }
int Screen::sleepTimeout() { return A().sleepTimeout; }
void Screen::SetSleepTimeout(int v) { A().sleepTimeout = v; }

}  // namespace engine
