/*
 * Makes engine objects for the widget tests so that a test can set up a screen in a few calls.
 * Control runs downward: a canvas comes first, rects and graphics are parented under its game
 * object, and a list is assembled from those same rects. The fixture sets the screen size that the
 * position helper assumes, so the two must change together. The helpers return plain pointers into
 * the object tree and keep nothing themselves.
 */
#pragma once
// Builders for the widget tests: a screen-sized canvas (1080 x 1920, scale 1),
// rects placed in it, and a scroll view with its viewport, content and template.
#include <string>

#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestSupport.h"

namespace widgettest {

using namespace engine;

inline Canvas* MakeCanvas(const std::string& name, bool scaler = false) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    if (scaler) {
        auto* s = go->AddComponent<CanvasScaler>();
        s->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // 1080 / 720 and 1920 / 1280 are both 1.5, so one unit of a scaled canvas covers 1.5
        // pixels whichever axis is matched.
        s->SetReferenceResolution({720, 1280});
    }
    return c;
}

inline RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 pos = {0, 0},
                               Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

template <class G = Image>
G* MakeGraphic(const std::string& name, GameObject* parent, Vector2 pos = {0, 0}, Vector2 size = {100, 100}) {
    return MakeRect(name, parent, pos, size)->gameObject()->template AddComponent<G>();
}

// Screen point of a position relative to the centre of a 1080 x 1920 screen.
inline Vector2 At(Vector2 p) { return {540 + p.x, 960 + p.y}; }

struct ListParts {
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    RectTransform* item = nullptr;
};

// A scroll view of `size` at the canvas centre; its template `itemSize`.
inline ListParts MakeList(GameObject* parent, ScrollView::LayoutType layout, int columns, int rows, Vector2 size,
                          Vector2 itemSize) {
    ListParts p;
    RectTransform* root = MakeRect("list", parent, {0, 0}, size);
    root->gameObject()->AddComponent<Image>();
    RectTransform* viewport = MakeRect("viewport", root->gameObject());
    // Stretched anchors with a zero size delta give the viewport the list's own size; the 100 x
    // 100 default of MakeRect would otherwise be added on top.
    viewport->SetAnchorMin({0, 0});
    viewport->SetAnchorMax({1, 1});
    viewport->SetSizeDelta({0, 0});
    viewport->gameObject()->AddComponent<RectMask2D>();
    p.content = MakeRect("content", viewport->gameObject(), {0, 0}, {size.x, 0});
    p.item = MakeRect("item", p.content->gameObject(), {0, 0}, itemSize);
    p.item->gameObject()->AddComponent<Image>();
    p.view = root->gameObject()->AddComponent<ScrollView>();
    p.view->SetContent(p.content);
    p.view->SetViewport(viewport);
    // The horizontal layout scrolls sideways and any other layout value scrolls vertically, so
    // exactly one axis is on.
    p.view->SetHorizontal(layout == ScrollView::LayoutType::Horizontal);
    p.view->SetVertical(layout != ScrollView::LayoutType::Horizontal);
    p.view->m_LayoutType = layout;
    p.view->m_Columns = columns;
    p.view->m_Rows = rows;
    p.view->m_DefaultItem = p.item;
    return p;
}

class WidgetTest : public zytest::EngineTest {
protected:
    // The base fixture goes first. The resolution must stay 1080 x 1920 because At() adds half of
    // it, 540 and 960.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFrameworkTypes();
        Screen::SetResolution(1080, 1920);
    }
};

}  // namespace widgettest
