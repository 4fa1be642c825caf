#include "client/boot/DesktopHost.h"

#include "client/boot/SoundTypes.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/login/LoginTypes.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "native/sdk/QmSdkStandIn.h"

namespace {
// The handler does no more than set this atomic flag. The loop in Main polls it once per frame, so
// logging and shutdown run in normal code and not inside a signal handler.
std::atomic<bool> g_Signalled{false};
void OnSignal(int) { g_Signalled = true; }

const char* kUsage =
    "usage: zy1 [--frames N] [--seconds S] [--data DIR] [--url URL] [--device KEY=VALUE]...\n"
    "  --frames N    stop after N frames\n"
    "  --seconds S   stop after S seconds\n"
    "  --data DIR    persistent data folder (default: ./zy1-data)\n"
    "  --url URL     the launch URL, as the launching intent gives it, such as\n"
    "                tessorazy1tw://?LoginIP=127.0.0.1&LoginPort=7001&Show=1\n"
    "                (the same as --device android.intent.data=URL)\n"
    "  --device K=V  a device setting: what the platform stand-ins answer, such as\n"
    "                qmsdk.login=cancel, qmsdk.permission.startup=0, qmsdk.account=NAME\n"
    "                (the keys are listed in native/sdk/QmSdkStandIn.h)\n";
}  // namespace

// Collects errors instead of stopping at the first, so one run can report several. A repeated
// --frames, --seconds or --data overwrites the earlier value, while --device and --url append in
// the order given.
DesktopHostOptions DesktopHost::ParseArguments(int argc, char** argv) {
    DesktopHostOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it. So "--frames --help"
        // reads "--help" as the number and reports an error, and help is not shown.
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                o.errors.push_back(std::string("missing value for ") + what);
                return {};
            }
            return argv[++i];
        };
        if (a == "--frames") {
            int64_t n = 0;
            std::string v = value("--frames");
            // A limit of 0 is valid and ends the loop before the first tick. A missing value gives
            // an empty string that the lambda has already reported, so no second message is added
            // for it.
            if (engine::Text::TryParseLong(v, n) && n >= 0)
                o.frames = static_cast<uint64_t>(n);
            else if (!v.empty())
                o.errors.push_back("--frames takes a whole number: " + v);
        } else if (a == "--seconds") {
            double s = 0;
            std::string v = value("--seconds");
            if (engine::Text::TryParseDouble(v, s) && s >= 0)
                o.seconds = s;
            else if (!v.empty())
                o.errors.push_back("--seconds takes a number: " + v);
        } else if (a == "--data") {
            o.persistentDataPath = value("--data");
        } else if (a == "--url") {
            // Comparing the error count tells a missing value from an empty one: an explicit empty
            // URL still becomes a setting.
            const size_t errorsBefore = o.errors.size();
            std::string v = value("--url");
            if (o.errors.size() == errorsBefore) o.deviceSettings.push_back("android.intent.data=" + v);
        } else if (a == "--device") {
            const size_t errorsBefore = o.errors.size();
            std::string v = value("--device");
            if (o.errors.size() > errorsBefore) continue;  // no value at all
            // An empty value has no '=', so the first test catches it and front() is not reached
            // on an empty string. "K=" passes, "=V" does not.
            if (v.find('=') == std::string::npos || v.front() == '=')
                o.errors.push_back("--device takes KEY=VALUE: " + v);
            else
                o.deviceSettings.push_back(std::move(v));
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            o.errors.push_back("unknown option: " + a);
        }
    }
    return o;
}

void DesktopHost::RegisterScenes() {
    // The scenes' contents come with the boot, login and main-scene code.
    engine::SceneManager::RegisterScene("Zy1Start", [] {});
    engine::SceneManager::RegisterScene("Zy1Login", [] {});
    engine::SceneManager::RegisterScene("Zy1Game", [] {});
}

void DesktopHost::InstallNativeLibraries() { qmsdk::StandIn::Install(); }

int DesktopHost::Main(int argc, char** argv) {
    DesktopHostOptions opt = ParseArguments(argc, argv);
    if (opt.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!opt.errors.empty()) {
        for (auto& e : opt.errors) std::fprintf(stderr, "zy1: %s\n", e.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::RuntimeOptions ro;
    ro.realClock = true;
    ro.persistentDataPath = opt.persistentDataPath.empty() ? "zy1-data" : opt.persistentDataPath;
    engine::Runtime runtime(ro);
    for (const auto& setting : opt.deviceSettings) engine::DeviceSettings::SetFromAssignment(setting);
    InstallNativeLibraries();
    RegisterSoundTypes();
    RegisterFrameworkTypes();
    RegisterLoginTypes();
    RegisterScenes();
    engine::Debug::Log("zy1: starting, persistent data in " + engine::Application::persistentDataPath());
    engine::SceneManager::LoadScene("Zy1Start");

    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto last = start;
    uint64_t frames = 0;
    int exitCode = 0;
    while (true) {
        // The signal is tested before the quit request, so the exit code stays 0 when both are
        // pending.
        if (g_Signalled) {
            engine::Debug::Log("zy1: signal received, stopping");
            break;
        }
        if (engine::Application::isQuitRequested()) {
            exitCode = engine::Application::quitCode();
            break;
        }
        if (opt.frames && frames >= *opt.frames) break;
        const auto now = clock::now();
        if (opt.seconds && std::chrono::duration<double>(now - start).count() >= *opt.seconds) break;

        // A long stall (a debugger, a suspended process) counts as at most a third of a second.
        float dt = std::chrono::duration<float>(now - last).count();
        if (dt > 1.0f / 3.0f) dt = 1.0f / 3.0f;
        // Set to the real time even when dt was cut, so the lost time is dropped and not caught
        // up: a 2 s stall gives one tick of 0.333 s.
        last = now;
        runtime.Tick(dt);
        ++frames;

        int fps = engine::Application::targetFrameRate();
        if (fps <= 0) fps = 30;  // a phone's default
        // The deadline counts from the start of the frame, so the tick's own time is part of it:
        // at 30 fps a 10 ms tick leaves about 23 ms of sleep, and an overrun leaves none.
        const auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
    runtime.Shutdown();
    engine::Debug::Log("zy1: stopped after " + std::to_string(frames) + " frames");
    return exitCode;
}
