#pragma once
// The desktop host: what the phone's operating system and the engine's player
// do for the client. Parses the command line, creates the runtime, registers
// the scenes, loads the first scene "Zy1Start" and runs the frame loop at the
// target frame rate until the client quits, a signal arrives, or a frame or
// time limit given on the command line is reached.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct AuditLook;
}

struct DesktopHostOptions {
    std::optional<uint64_t> frames;  // --frames N
    std::optional<double> seconds;   // --seconds S
    std::string persistentDataPath;  // --data DIR
    std::vector<std::string> deviceSettings;  // --device KEY=VALUE (repeatable)
    std::string loginServer;  // --login-server HOST:PORT: the built-in setup's login server
    int32_t loginPort = 0;
    std::string patchServer;  // --patch-server URL: the built-in bundle path and redirect list
    std::string newsServer;   // --news-server URL: the news page's host (default: the patch server)
    std::string pingAddress;  // --ping-address HOST:PORT: what the connectivity watchdog pings
    bool autoLogin = false;   // --autologin: one tap on the login screen once its list is shown
    std::string screenshot;   // --screenshot PATH: the frame as PNG
    std::optional<double> screenshotAt;  // --screenshot-at S: when (else at the end of the run)
    std::optional<double> screenshotAfterOpen;  // --screenshot-after-open S: S seconds after open=
    std::string uiTexts;      // --ui-texts PATH: the texts on screen at the screenshot
    std::string uiAudit;      // --ui-audit PATH: what the screen shows wrong at the screenshot
    bool openList = false;    // --open-list: print every form open= takes, then stop
    bool window = false;      // --window: show the frames in a window, take input from it
    bool stats = false;       // --stats: frame-rate figures once a second
    std::string audioOut;     // --audio-out PATH.wav: the mix as a WAV file
    std::optional<uint64_t> monkey;  // --monkey SEED: random play from that seed (logs in too)
    std::vector<std::string> errors;
    bool help = false;
};

class DesktopHost {
public:
    static int Main(int argc, char** argv);
    static DesktopHostOptions ParseArguments(int argc, char** argv);
    // Registers the first scene; the others come from the bundles.
    static void RegisterScenes();
    // Points the built-in connection setup at the servers given on the command line.
    static void ApplyConnectOptions(const DesktopHostOptions& options);
    // Installs the native plug-in libraries shipped with the program (the SDK stand-in).
    static void InstallNativeLibraries();
    // The screen's size: the device setting "screen" (WxH), else 720x1280.
    static void ApplyScreenSize();
    // Writes every text the UI shows (active, enabled, not transparent), one a line as
    // "object path<TAB>text" with line breaks written as \n; false when it cannot write.
    static bool WriteShownTexts(const std::string& path);
    // Writes what the screen shows wrong (engine/ui/ScreenAudit.h), one finding a line as
    // "check<TAB>object path<TAB>reason" (an empty file: nothing); false when it cannot write.
    // Elements that moved since `before` (taken a moment earlier, may be null) are on their way.
    static bool WriteAudit(const std::string& path, const engine::AuditLook* before);
};
