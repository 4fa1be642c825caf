#pragma once
// What the application and the device tell the client, for the current runtime.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class Application {
public:
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& platform();  // "Android", "iOS", "Windows", "OSX", "WebGL"
    static void SetPlatform(std::string platform);

    // Recorded; the host stops after the frame.
    static void Quit(int exitCode = 0);
    static bool isQuitRequested();
    static int quitCode();

    // Recorded (a phone would open the browser or store).
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();

    static bool isFocused();
    static bool isPaused();
    // Whether the application keeps running without focus (recorded for the host).
    static bool runInBackground();
    static void SetRunInBackground(bool value);

    static ThreadPriority backgroundLoadingPriority();
    static void SetBackgroundLoadingPriority(ThreadPriority priority);
    static int targetFrameRate();  // -1: the platform default (30 on a phone)
    static void SetTargetFrameRate(int fps);
};

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    static Rect safeArea();  // the whole screen unless set
    static void SetSafeArea(Rect area);
    // Dots per inch of the display; 0 when the device does not tell.
    static float dpi();
    static void SetDpi(float dpi);
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
};

}  // namespace engine
