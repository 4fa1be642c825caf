// Time from start to the login scene with the sample world: the first scene "Zy1Start"
// as the build ships it, the boot's six steps against the real sample servers (the
// redirect list and setup text, the patcher checking the installed data (zy-install:
// a device that ran the client before) against the patch server's version list, every manager and table, the scripts) until
// "Zy1Login" is the active scene.
//
//   BootToLogin/frames:0   frames back to back (the work itself); counter `frames`
//   BootToLogin/frames:30  a 30 fps frame loop, as the client runs
//
// Counters `longest_frame_ms`: the longest single frame of client work (the tick, not
// the wait for the next frame), and `longest_download_frame_ms`: the longest of the
// frames after which a web request is still in flight; each the largest over the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "client/boot/BootTypes.h"
#include "client/boot/StartScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/web/WebRequest.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/BootWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

zytest::ZyServerProcess& Server() {
    static zytest::ZyServerProcess server("--patch-dir " + zytest::PackedServerDir());
    return server;
}

bool InLogin() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s && s->name() == "Zy1Login";
}

void BootToLogin(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    if (!Server().ok()) {
        state.SkipWithError(Server().error().c_str());
        return;
    }
    engine::Debug::SetConsoleOutput(false);
    qmsdk::StandIn::Install();
    RegisterClientTypes();
    zytest::BootWorld::PointAt(Server());
    uint64_t frames = 0;
    double longest = 0, longestDownload = 0;
    bool failed = false;
    for (auto _ : state) {
        state.PauseTiming();
        zytest::TempDir dir;
        // The device of a returning player: the data, its CRC table, the expansion file done.
        const std::string install = zytest::BuildDir() + "/tools/zy-install/zy-install " + zytest::PackedDeviceDir() +
                                    " " + dir.path() + " > /dev/null";
        if (std::system(install.c_str()) != 0) {
            state.SkipWithError("zy-install failed");
            break;
        }
        qmsdk::StandIn::Reset();
        zytest::BootWorld::ResetStart();
        {
            engine::Runtime rt({.persistentDataPath = dir.path(), .randomSeed = 7});
            StartScene::Register();
            state.ResumeTiming();
            engine::SceneManager::LoadScene("Zy1Start");
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            uint64_t n = 0;
            while (!InLogin() && std::chrono::steady_clock::now() < deadline) {
                const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(fps ? 1000000 / fps : 0);
                const auto work = std::chrono::steady_clock::now();
                rt.Tick(1.0f / 30);
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - work).count();
                longest = std::max(longest, ms);
                // A frame the transfer still waits on afterwards; the frame in which
                // the last request completes runs its follow-up work with none in flight.
                if (engine::WebRequest::InFlight() > 0) longestDownload = std::max(longestDownload, ms);
                ++n;
                if (fps) std::this_thread::sleep_until(next);
            }
            state.PauseTiming();
            failed |= !InLogin();
            frames = n;
            rt.Shutdown();
        }
        zytest::BootWorld::EndBoot();
        state.ResumeTiming();
    }
    if (failed) state.SkipWithError("the boot did not reach Zy1Login");
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_download_frame_ms"] = longestDownload;
}

}  // namespace

BENCHMARK(BootToLogin)->ArgName("frames")->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK_MAIN();
