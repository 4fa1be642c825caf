// Drawing benchmarks, each against its bare reference in the same run:
//   BM_DrawListAndTap/screens:20 vs /screens:1      the draw list and a tap with 20 screens loaded of
//                                                   which 19 are hidden, against the visible one alone
//   BM_DrawScreen vs BM_PlainGeometry/login:0       a 200-widget screen drawn at 720x1280 against one
//                                                   SDL_RenderGeometry call of as many triangles
//   BM_DrawLoginScreen vs BM_PlainGeometry/login:1  the sample login screen as a booted run shows it
//                                                   (against the sample servers), the same way
//   BM_DrawHomeScreen vs BM_PlainGeometry/login:2   the sample home screen (ui_menu) as a booted run
//                                                   shows it, each frame a new one (its banners and
//                                                   animations move), only the drawing timed
//   BM_HeadlessFrame                                a frame that nobody draws (compare with ui_frame_bench)
//   BM_WindowFrame/render:0 and /render:1           the 200-widget screen in the window under a virtual
//                                                   display, on the memory surface and with OpenGL
//                                                   (llvmpipe where there is no GPU): the figures of
//                                                   zy1 --stats as counters (frame and draw in ms)
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "bench/UIWidgets.h"
#include "client/boot/LoadingUI.h"
#include "client/boot/StartScene.h"
#include "client/net/ReceiveData.h"
#include "client/tables/VarDefine.h"
#include "client/ui/login/LoginUI.h"
#include "client/ui/login/MainRoad.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/core/DeviceSettings.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"
#include "tests/support/BootWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using namespace engine;

Canvas* MakeScreen(int order, Button** firstButton) {
    GameObject* root = GameObject::Create("ui_" + std::to_string(order));
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    root->AddComponent<GraphicRaycaster>();
    zybench::AddWidgets(root, [&](Button* btn, UIText*) {
        if (firstButton && !*firstButton) *firstButton = btn;
    });
    return canvas;
}

struct World {
    zytest::TempDir dir;
    zytest::TestRuntime rt{dir.path()};
    Button* top = nullptr;
    explicit World(int screens) {
        Debug::SetConsoleOutput(false);
        RegisterUITypes();
        Screen::SetResolution(720, 1280);
        std::vector<Canvas*> all;
        for (int s = 0; s < screens; ++s) {
            Button* first = nullptr;
            all.push_back(MakeScreen(s + 1, &first));
            top = first;
        }
        for (int s = 0; s + 1 < screens; ++s) all[s]->SetEnabled(false);  // as a screen stack keeps them
        rt.Frames(2);
    }
};

void BM_DrawListAndTap(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    const Vector2 at = Input::ScreenPointOf(w.top->gameObject());
    std::vector<DrawItem> items;
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        UISystem::Get().BuildDrawList(items);
        UISystem::Get().Raycast(at, hits, true);
        benchmark::DoNotOptimize(items.data());
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_DrawListAndTap)->ArgName("screens")->Arg(1)->Arg(20);

// Triangle counts of the drawn screens, for their plain twins (the draws run first).
uint64_t g_ScreenTriangles = 0;
uint64_t g_LoginTriangles = 0;
uint64_t g_HomeTriangles = 0;

void BM_DrawScreen(benchmark::State& state) {
    World w(1);
    FrameRenderer::Redraw();  // glyphs and textures made once
    for (auto _ : state) benchmark::DoNotOptimize(&FrameRenderer::Redraw());
    g_ScreenTriangles = FrameRenderer::lastTriangleCount();
    state.counters["triangles"] = static_cast<double>(g_ScreenTriangles);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMillisecond);

bool LoginShown() {
    Scene* s = SceneManager::GetActiveScene();
    auto* name = GameObject::Find("UI_Login/screen/unPatch/server_state/server_name");
    auto* text = name ? name->GetComponent<UIText>() : nullptr;
    return s && s->name() == "Zy1Login" && text && !text->text().empty();
}

// The packed device data installed in the runtime's data folder, as a device that ran the
// client before holds it, then the first scene loaded at a phone's screen size.
bool InstallAndBoot() {
    const std::string install = "'" + zytest::BuildDir() + "/tools/zy-install/zy-install' '" +
                                zytest::PackedDeviceDir() + "' '" + Application::persistentDataPath() + "' > /dev/null";
    if (std::system(install.c_str()) != 0) return false;
    PlayerPrefs::SetString("USE_OBB", "1");
    Screen::SetResolution(720, 1280);
    FrameRenderer::Reset();
    SceneManager::LoadScene("Zy1Start");
    return true;
}

// What a boot leaves in the login's statics, put back for the next one.
void ResetSession() {
    ReceiveData::ms_SelectServer = false;
    ReceiveData::ms_MigrationEnd = false;
    ReceiveData::ms_NeedCreateNewCharacter = false;
    ReceiveData::ms_ReconnectLogin = false;
    LoadingUI::ms_IsLoginLoadingFinish = false;
    LoginUI::m_IsWaitLogin = false;
    LoginUI::m_PlayerIDText = nullptr;
}

// The login screen once its server list is shown, booted as a returning player's device.
void BM_DrawLoginScreen(benchmark::State& state) {
    zytest::TempDir dir;
    zytest::ZyServerProcess server("--patch-dir " + zytest::PackedServerDir() + " --accounts " + dir.path() +
                                   "/accounts.txt");
    if (!server.ok()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    Debug::SetConsoleOutput(false);
    ResetSession();  // a run before this one saw the server list: this one waits for its own
    zytest::BootWorld world;
    bool shown = false;
    {
        zytest::TestRuntime rt(dir.path() + "/device");
        world.Enter(server);
        if (InstallAndBoot()) {
            shown = rt.Until(LoginShown, 60);
            rt.Frames(10);
        }
        if (shown) {
            FrameRenderer::Redraw();
            for (auto _ : state) benchmark::DoNotOptimize(&FrameRenderer::Redraw());
            g_LoginTriangles = FrameRenderer::lastTriangleCount();
            state.counters["triangles"] = static_cast<double>(g_LoginTriangles);
            state.counters["fps"] =
                benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        }
        FrameRenderer::Reset();
    }
    world.Leave();
    ResetSession();
    if (!shown) state.SkipWithError("the boot did not show the login screen");
}
// One boot per run: a fixed count keeps the library from calling it again.
BENCHMARK(BM_DrawLoginScreen)->Unit(benchmark::kMillisecond)->Iterations(100);

// The home screen of a player with a character, reached by the auto-login's tap.
void BM_DrawHomeScreen(benchmark::State& state) {
    zytest::TempDir dir;
    {
        std::ofstream out(dir.path() + "/accounts.txt", std::ios::binary);
        out << "# zy-server accounts 1\n"
               "zy1-desktop-account\t4242\t月島\t雫\t17\t320\t1797000000\n";
    }
    zytest::ZyServerProcess server("--patch-dir " + zytest::PackedServerDir() + " --accounts " + dir.path() +
                                   "/accounts.txt");
    if (!server.ok()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    Debug::SetConsoleOutput(false);
    ResetSession();
    zytest::BootWorld world;
    bool shown = false;
    {
        zytest::TestRuntime rt(dir.path() + "/device");
        world.Enter(server);
        MainRoad road(true);
        if (InstallAndBoot()) {
            shown = rt.Until([] {
                Scene* s = SceneManager::GetActiveScene();
                return s && s->name() == VarDefine::Zy_MAIN_SCENE;
            }, 90) && zytest::SettleHome(rt);
            if (shown) {
                FrameRenderer::DrawFrame();
                for (auto _ : state) {
                    state.PauseTiming();
                    rt.Frames(1);
                    state.ResumeTiming();
                    benchmark::DoNotOptimize(&FrameRenderer::DrawFrame());
                }
                g_HomeTriangles = FrameRenderer::lastTriangleCount();
                state.counters["triangles"] = static_cast<double>(g_HomeTriangles);
            }
        }
        FrameRenderer::Reset();
    }
    world.Leave();
    ResetSession();
    if (!shown) state.SkipWithError("the boot did not reach the home screen");
}
BENCHMARK(BM_DrawHomeScreen)->Unit(benchmark::kMillisecond)->Iterations(100);

// One SDL_RenderGeometry call of a drawn screen's triangle count, as quads of 60x40 pixels.
void BM_PlainGeometry(benchmark::State& state) {
    const uint64_t triangles = state.range(0) == 0   ? g_ScreenTriangles
                               : state.range(0) == 1 ? g_LoginTriangles
                                                     : g_HomeTriangles;
    if (triangles == 0) {
        state.SkipWithError("run after the screen it stands beside");
        return;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (uint64_t q = 0; q < triangles / 2; ++q) {
        const float x = static_cast<float>((q * 61) % 660), y = static_cast<float>((q * 43) % 1240);
        const int b = static_cast<int>(v.size());
        const SDL_Color c{200, 180, 220, 255};
        v.push_back({{x, y}, c, {0, 0}});
        v.push_back({{x, y + 40}, c, {0, 1}});
        v.push_back({{x + 60, y + 40}, c, {1, 1}});
        v.push_back({{x + 60, y}, c, {1, 0}});
        idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    }
    for (auto _ : state) {
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(s->pixels);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}
BENCHMARK(BM_PlainGeometry)->ArgName("login")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A frame of one 200-widget screen that no screenshot, window or read-back asks to draw.
void BM_HeadlessFrame(benchmark::State& state) {
    World w(1);
    const uint64_t drawn = FrameRenderer::framesDrawn();
    for (auto _ : state) w.rt.Frames(1);
    if (FrameRenderer::framesDrawn() != drawn) state.SkipWithError("a headless frame drew pixels");
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_WindowFrame(benchmark::State& state) {
    const bool opengl = state.range(0) == 1;
    zytest::VirtualDisplay x("1024x1400x24");
    if (!x.ok()) {
        state.SkipWithError("no virtual display (Xvfb)");
        return;
    }
    setenv("DISPLAY", x.name().c_str(), 1);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL's video ends before the display does, whichever way the bench ends.
    struct VideoOff {
        ~VideoOff() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } videoOff;
    {
        World w(1);
        if (!opengl) DeviceSettings::Set("render", "software");
        DesktopWindow window;
        const bool open = window.Open("bench");
        DeviceSettings::Remove("render");
        if (!open || window.accelerated() != opengl) {
            state.SkipWithError(opengl ? "no OpenGL renderer (libgl1-mesa-dri)" : "no window");
            return;
        }
        window.Present();  // textures and glyphs made once
        FrameStats stats;
        using clock = std::chrono::steady_clock;
        std::optional<clock::time_point> last;
        for (auto _ : state) {
            const auto start = clock::now();
            window.PumpEvents();
            w.rt.Frames(1);
            window.Present();
            const double frame = std::chrono::duration<double>(clock::now() - start).count();
            // The first frame stands for its own interval.
            stats.Add(frame, window.lastDrawSeconds(), last ? std::chrono::duration<double>(start - *last).count() : frame);
            last = start;
        }
        state.counters["fps"] = stats.fps();
        state.counters["frame_ms"] = stats.medianFrameMs();
        state.counters["worst_ms"] = stats.worstFrameMs();
        state.counters["draw_ms"] = stats.medianDrawMs();
    }
}
BENCHMARK(BM_WindowFrame)->ArgName("render")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
