// One frame of 20 stacked screen-like canvases of 200 widgets each, with a tap
// dispatched to a button of the top screen (press and release in the frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/UIWidgets.h"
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
    zybench::AddWidgets(root, [&](Button* btn, UIText*) {
        // The listener holds a reference to the caller's counter, which must outlive any click
        // dispatched to these buttons. All screens built with the same counter add to it together.
        btn->onClick.AddListener([&clicks] { ++clicks; });
        // Keeps the first button reported and ignores later ones, so the caller must pass in a
        // null slot. A null firstButton means the caller wants no button.
        if (firstButton && !*firstButton) *firstButton = btn;
    });
    return canvas;
}

void BM_UIFrame(benchmark::State& state) {
    // The two arguments follow the order of ArgNames below: first whether all screens stay
    // enabled, then whether each frame gets a tap.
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
        // Overwritten on each pass, so it ends as the first button of the last screen, which has
        // sorting order 20.
        topButton = first;
    }
    // As a screen stack keeps them: only the top drawn, unless all are asked for.
    if (!allEnabled)
        for (int s = 0; s < 19; ++s) screens[s]->SetEnabled(false);
    // These frames run before the tap point is read and before timing starts, so first-frame work
    // stays out of the result.
    rt.Frames(2);
    const Vector2 at = Input::ScreenPointOf(topButton->gameObject());
    for (auto _ : state) {
        // Queued before the tick so that the same frame handles it.
        if (tap) Input::QueueClick(at);
        rt.rt().Tick(1.0f / 30);
    }
    // Demands exactly one click per iteration: 1,000 frames must give 1,000 clicks. A tap that
    // missed or landed on another frame's count would otherwise pass as a cheap frame.
    if (tap && clicks != static_cast<int>(state.iterations())) state.SkipWithError("taps were not all clicks");
    // Counts the widgets created, 4,000, including those on disabled screens.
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

// Times building the draw list alone, with all 20 screens left enabled and no frame ticking inside
// the loop.
void BM_UIDrawList(benchmark::State& state) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    Debug::SetConsoleOutput(false);
    int clicks = 0;
    for (int s = 0; s < 20; ++s) MakeScreen(s + 1, clicks, nullptr);
    rt.Frames(2);
    // Declared outside the loop so its storage can be reused between builds, and so its size can
    // be read afterwards.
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
