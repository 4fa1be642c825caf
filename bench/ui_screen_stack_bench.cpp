// The screen manager under load: 20 screens of 200 widgets each stacked through
// SetUI (only the top drawn) and 10 open windows from the packed sample templates.
// Measured: one frame of the whole client runtime, one refresh broadcast (the top
// screen, every window, the home screen), and a frame with one broadcast in it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/UIWidgets.h"
#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/BootTypes.h"
#include "client/boot/GlobalGameState.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using EUI = UIName::EUI;

// A screen that redraws one of its texts for the codes it cares about.
class BenchScreen : public MainMenu {
public:
    UIText* label = nullptr;
    int refreshes = 0;
    void Refresh(ERefresh code, IRefreshData*) override {
        ++refreshes;
        if (code == ERefresh::eER_CardRefresh && label) label->SetText("Card");
    }
};

class BenchWindow : public WindowUI {
public:
    int refreshes = 0;
    void Refresh(ERefresh, IRefreshData*) override { ++refreshes; }
};

// 10 panels, each with 6 buttons (image, button, label), 4 images and 3 texts: 200 widgets.
BenchScreen* MakeScreen(EUI eui) {
    GameObject* root = GameObject::Create(std::string(UIName::GetUIName(eui)));
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({720, 1280});
    root->AddComponent<GraphicRaycaster>();
    auto* screen = root->AddComponent<BenchScreen>();
    zybench::AddWidgets(root, [screen](Button*, UIText* label) {
        if (!screen->label) screen->label = label;
    });
    return screen;
}

struct Host : Behaviour {};

// The client's screen layer set up once per benchmark.
struct World {
    zytest::TempDir dir;
    std::unique_ptr<zytest::TestRuntime> rt;
    UIManager* manager = nullptr;
    std::vector<BenchScreen*> screens;
    std::vector<BenchWindow*> windows;

    World() {
        Debug::SetConsoleOutput(false);
        rt = std::make_unique<zytest::TestRuntime>(dir.path());
        zytest::CopyPackedDevice();
        RegisterClientTypes();  // the windows' own components, not only the framework's
        NoviceTeachingUIService::Exists.Fill([] { return true; });
        NoviceTeachingUIService::IsPlaying.Fill([] { return false; });
        GameObject* boot = GameObject::Create("Boot");
        auto* host = boot->AddComponent<Host>();
        boot->AddComponent<AssetBundleManager>();
        boot->AddComponent<GlobalGameState>();
        ResourceLoader::Init(host);
        ResourceLoader::LoadTable();
        manager = IResources::Load<Template>("Prefab/UIManager")->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        // None of the names that push the card screens out of the stack.
        const EUI names[] = {EUI::ui_menu, EUI::ui_map, EUI::ui_cooperation, EUI::ui_mainstage,
                             EUI::ui_mainstage_selection, EUI::ui_mainstage_option, EUI::ui_mainstage_random,
                             EUI::ui_mainstage_combo, EUI::ui_mainstage_music, EUI::ui_mainstage_bulletscreen,
                             EUI::ui_card_event, EUI::ui_plotactivity, EUI::ui_plotactivity_select,
                             EUI::ui_plotactivity_memory, EUI::ui_gift, EUI::ui_storyroad, EUI::ui_bookmark,
                             EUI::ui_step, EUI::ui_fund, EUI::ui_exchange_activity};
        for (EUI eui : names) {
            BenchScreen* s = MakeScreen(eui);
            UIManager::SetUI(s);
            screens.push_back(s);
        }
        const EUI windowNames[] = {EUI::window_getitem, EUI::window_phone, EUI::window_line, EUI::window_achievement,
                                   EUI::window_out_door, EUI::window_itemmallpackage, EUI::window_system,
                                   EUI::window_check, EUI::window_check_with_toggle, EUI::window_check_item};
        for (EUI eui : windowNames)
            UIManager::LoadWindowUI<BenchWindow>(eui, [this](BenchWindow* w) { windows.push_back(w); });
        rt->Until([this] { return windows.size() == 10; }, 30.0);
        rt->Frames(30);  // open animations done, loads idle
    }
    ~World() {
        NoviceTeachingUIService::Exists.Clear();
        NoviceTeachingUIService::IsPlaying.Clear();
        zytest::EndLoader();
    }
};

void Check(benchmark::State& state, const World& w) {
    if (w.manager->GetUICount() != 20 || w.manager->GetWindowUICount() != 10)
        state.SkipWithError("the stack or the windows are not all there");
}

void BM_FrameWithStackAndWindows(benchmark::State& state) {
    World w;
    Check(state, w);
    for (auto _ : state) w.rt->Frames(1);
    state.counters["screens"] = w.manager->GetUICount();
    state.counters["windows"] = w.manager->GetWindowUICount();
}
BENCHMARK(BM_FrameWithStackAndWindows)->Unit(benchmark::kMicrosecond);

void BM_BroadcastToAll(benchmark::State& state) {
    World w;
    Check(state, w);
    for (auto _ : state) UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
    int reached = w.screens.back()->refreshes + w.screens.front()->refreshes;
    for (BenchWindow* win : w.windows) reached += win->refreshes;
    state.counters["reached_per_broadcast"] =
        benchmark::Counter(static_cast<double>(reached) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BroadcastToAll)->Unit(benchmark::kNanosecond);

void BM_FrameWithOneBroadcast(benchmark::State& state) {
    World w;
    Check(state, w);
    for (auto _ : state) {
        UIManager::OnRefresh(ERefresh::eER_UpdateLock, nullptr);
        w.rt->Frames(1);
    }
}
BENCHMARK(BM_FrameWithOneBroadcast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
