// A recycling list of 10,000 items scrolled from end to end, one scroll step per
// frame, against the same frame with the list standing still (the bare reference).
// Counters: cells made (bounded by the rows shown plus one, whatever the count),
// cells refilled per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;

constexpr int kItems = 10000;
// One row takes 56 + 4 = 60 px, so ten rows fill the 600 px high list exactly. While it is
// scrolled between rows, an eleventh shows in part.
constexpr float kRow = 56, kSpace = 4;

// The data setter in Run writes m_Item and SetView turns it into text, so the index has to be set
// before the view is refreshed.
class BenchCell : public ScrollViewCell {
public:
    void Init(GameObject* go) override {
        ScrollViewCell::Init(go);
        m_Text = UIElement::Get<UIText>(go, "txt");
    }
    void SetView() override {
        // A negative index marks a cell with no item behind it. It is put to sleep and its text is
        // left alone.
        if (m_Item < 0) {
            Sleep();
            return;
        }
        // Shown numbers count from one: item 0 reads "1", item 9999 reads "10000".
        m_Text->SetText(Format("{0}", m_Item + 1));
        Wakeup();
    }
    int m_Item = -1;
    UIText* m_Text = nullptr;
};

struct Bench {
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    long refills = 0;
};

RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

// Builds canvas > list > viewport > content > item > txt. The name "txt" has to match the lookup
// in BenchCell::Init.
Bench MakeList() {
    Bench b;
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    RectTransform* list = Rect("list", root, {400, 600});
    list->gameObject()->AddComponent<Image>();
    RectTransform* viewport = Rect("viewport", list->gameObject(), {0, 0});
    // Anchors from 0 to 1 with a zero size delta stretch the viewport over the whole 400 x 600
    // list.
    viewport->SetAnchorMin({0, 0});
    viewport->SetAnchorMax({1, 1});
    viewport->gameObject()->AddComponent<RectMask2D>();
    b.content = Rect("content", viewport->gameObject(), {400, 0});
    RectTransform* item = Rect("item", b.content->gameObject(), {380, kRow});
    item->gameObject()->AddComponent<Image>();
    Rect("txt", item->gameObject(), {200, 40})->gameObject()->AddComponent<UIText>();
    b.view = list->gameObject()->AddComponent<ScrollView>();
    b.view->SetContent(b.content);
    b.view->SetViewport(viewport);
    b.view->SetHorizontal(false);
    b.view->SetInertia(false);
    b.view->SetMovementType(ScrollRect::MovementType::Clamped);
    b.view->m_LayoutType = ScrollView::LayoutType::Vertical;
    b.view->m_Rows = 10;
    b.view->m_SpaceY = kSpace;
    b.view->m_DefaultItem = item;
    b.view->Init<BenchCell>(kItems);
    return b;
}

// moving: one scroll step of 23 px a frame, back to the top after the end.
void Run(benchmark::State& state, bool moving) {
    // Locals are destroyed in reverse order, so the runtime goes before the directory it was
    // given.
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    Debug::SetConsoleOutput(false);
    RegisterFrameworkTypes();
    Bench b = MakeList();
    long* refills = &b.refills;
    b.view->RegisterDataSetter([refills](int i, ScrollViewCell* c) {
        ++*refills;
        // An index past the last item becomes -1, which SetView answers with Sleep.
        static_cast<BenchCell*>(c)->m_Item = i < kItems ? i : -1;
    });
    b.view->ResizeContent(kItems);
    b.view->SetData();
    rt.Frames(2);
    const float end = b.content->sizeDelta().y - 600;
    float y = 0;
    long frames = 0, passes = 0;
    // The first fill and the two settling frames are not part of the measurement.
    b.refills = 0;
    for (auto _ : state) {
        if (moving) {
            // Steps of 23 stay whole numbers small enough for a float to hold exactly, so y does
            // not drift.
            y += 23;
            if (y > end) {
                y = 0;
                ++passes;
            }
            b.content->SetAnchoredPosition({0, y});
        }
        rt.Frames(1);
        ++frames;
    }
    state.counters["cells_made"] = b.view->cellsMade();
    state.counters["refills_per_frame"] = frames ? static_cast<double>(b.refills) / static_cast<double>(frames) : 0;
    state.counters["end_to_end_passes"] = static_cast<double>(passes);
    // Ten rows plus the partly shown one give the limit of 11.
    if (b.view->cellsMade() > 11) state.SkipWithError("the list made more cells than its rows plus one");
}

void BM_ListScrolledEndToEnd(benchmark::State& state) { Run(state, true); }
void BM_ListStandingStill(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_ListStandingStill)->Unit(benchmark::kMicrosecond);
// About 600,000 px of content at 23 px a frame takes some 26,060 frames, so the fixed count covers
// one full pass.
BENCHMARK(BM_ListScrolledEndToEnd)->Unit(benchmark::kMicrosecond)->Iterations(26100);
BENCHMARK_MAIN();
