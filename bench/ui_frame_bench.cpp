// One frame of 20 stacked screen-like canvases of 200 widgets each, with a tap
// dispatched to a button of the top screen (press and release in the frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;

RectTransform* Rect(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// A screen: 10 panels, each with 6 buttons (image, button, label), 4 images and 3 texts: 200 widgets.
Canvas* MakeScreen(int order, int& clicks, Button** firstButton) {
    GameObject* root = GameObject::Create("ui_" + std::to_string(order));
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    scaler->SetMatchWidthOrHeight(1);
    root->AddComponent<GraphicRaycaster>();
    for (int p = 0; p < 10; ++p) {
        RectTransform* panel = Rect("panel", root, {0, 560.0f - 120 * p}, {700, 110});
        panel->gameObject()->AddComponent<Image>();
        for (int b = 0; b < 6; ++b) {
            RectTransform* br = Rect("btn", panel->gameObject(), {-300.0f + 110 * b, 0}, {100, 80});
            br->gameObject()->AddComponent<Image>();
            auto* btn = br->gameObject()->AddComponent<Button>();
            btn->onClick.AddListener([&clicks] { ++clicks; });
            if (firstButton && !*firstButton) *firstButton = btn;
            auto* label = Rect("label", br->gameObject(), {0, 0}, {100, 30})->gameObject()->AddComponent<UIText>();
            label->SetText("Button");
            label->SetRaycastTarget(false);
        }
        for (int i = 0; i < 4; ++i)
            Rect("icon", panel->gameObject(), {-300.0f + 200 * i, 40}, {30, 30})->gameObject()->AddComponent<Image>();
        for (int t = 0; t < 3; ++t) {
            auto* text = Rect("text", panel->gameObject(), {-200.0f + 200 * t, -40}, {180, 24})
                             ->gameObject()
                             ->AddComponent<UIText>();
            text->SetText("<color=#ffcc00>12345</color> 文字");
        }
    }
    return canvas;
}

void BM_UIFrame(benchmark::State& state) {
    const bool allEnabled = state.range(0) != 0;
    const bool tap = state.range(1) != 0;
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    Debug::SetConsoleOutput(false);
    int clicks = 0;
    Button* topButton = nullptr;
    std::vector<Canvas*> screens;
    for (int s = 0; s < 20; ++s) {
        Button* first = nullptr;
        screens.push_back(MakeScreen(s + 1, clicks, &first));
        topButton = first;
    }
    // As a screen stack keeps them: only the top drawn, unless all are asked for.
    if (!allEnabled)
        for (int s = 0; s < 19; ++s) screens[s]->SetEnabled(false);
    rt.Frames(2);
    const Vector2 at = Input::ScreenPointOf(topButton->gameObject());
    for (auto _ : state) {
        if (tap) Input::QueueClick(at);
        rt.rt().Tick(1.0f / 30);
    }
    if (tap && clicks != static_cast<int>(state.iterations())) state.SkipWithError("taps were not all clicks");
    state.counters["widgets"] = 20 * 200;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UIFrame)
    ->ArgNames({"allDrawn", "tap"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_UIDrawList(benchmark::State& state) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    Debug::SetConsoleOutput(false);
    int clicks = 0;
    for (int s = 0; s < 20; ++s) MakeScreen(s + 1, clicks, nullptr);
    rt.Frames(2);
    std::vector<DrawItem> items;
    for (auto _ : state) {
        UISystem::Get().BuildDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["drawn"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UIDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
