// Time from start to the login scene with the sample world: the first scene "Zy1Start"
// as the build ships it, the boot's six steps against the real sample servers (the
// redirect list and setup text, the patcher checking the installed data (zy-install:
// a device that ran the client before) against the patch server's version list, every manager and table, the scripts) until
// "Zy1Login" is the active scene.
//
//   BootToLogin/frames:0   frames back to back (the work itself); counter `frames`
//   BootToLogin/frames:30  a 30 fps frame loop, as the client runs
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/BootTypes.h"
#include "client/boot/CustomEngineLog.h"
#include "client/boot/SceneLoader.h"
#include "client/boot/SoundTypes.h"
#include "client/boot/StartScene.h"
#include "client/boot/WindowPatch.h"
#include "client/boot/Zy1Start.h"
#include "client/net/Lualoader.h"
#include "client/net/NativeBridge.h"
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/login/LoginTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "native/sdk/QmSdkStandIn.h"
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
    RegisterSoundTypes();
    RegisterFrameworkTypes();
    RegisterLoginTypes();
    RegisterLoadingTypes();
    RegisterBootTypes();
    ConnectSetup& setup = StartScene::BuiltInSetup();
    setup.m_Data.ConnectIP = "127.0.0.1";
    setup.m_Data.Port = Server().loginPort();
    SetupText::REDIRECT_DEF_ADDRESS = Server().HttpUrl("/patch/zy1_tw.txt");
    setup.m_Data.DownloadPath = Server().HttpUrl("/patch/");
    uint64_t frames = 0;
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
        Zy1Start::m_setupText = std::make_unique<SetupText>();
        Zy1Start::m_GetPermission = Zy1Start::m_PermissionOK = false;
        SceneLoader::m_IsSceneLoading = false;
        {
            engine::Runtime rt({.persistentDataPath = dir.path(), .randomSeed = 7});
            StartScene::Register();
            state.ResumeTiming();
            engine::SceneManager::LoadScene("Zy1Start");
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            uint64_t n = 0;
            while (!InLogin() && std::chrono::steady_clock::now() < deadline) {
                const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(fps ? 1000000 / fps : 0);
                rt.Tick(1.0f / 30);
                ++n;
                if (fps) std::this_thread::sleep_until(next);
            }
            state.PauseTiming();
            failed |= !InLogin();
            frames = n;
            rt.Shutdown();
        }
        NativeBridge::LuaClose();
        NativeBridge::OnRedirectLoginServer = nullptr;
        NativeBridge::OnNetworkInitComplete = nullptr;
        ResourceLoader::Destroy();
        AssetBundleManager::UnloadAll();
        IResources::Forget();
        Lualoader::ms_luaFiles.Clear();
        CustomEngineLog::Stop();
        QmSDKCallBackServices::ClearAll();
        state.ResumeTiming();
    }
    if (failed) state.SkipWithError("the boot did not reach Zy1Login");
    state.counters["frames"] = static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BootToLogin)->ArgName("frames")->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK_MAIN();
