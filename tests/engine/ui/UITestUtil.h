#pragma once
// Small builders for UI tests: a screen-sized canvas and rects placed in it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestSupport.h"

namespace uitest {

using namespace engine;

// A root canvas with a raycaster over the whole 1080 x 1920 screen (scale 1).
inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    return c;
}

// A rect centred at `pos` (relative to the parent's centre) of `size`.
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

// Screen point of a canvas-relative position on a 1080 x 1920 screen.
inline Vector2 At(Vector2 canvasPos) { return {540 + canvasPos.x, 960 + canvasPos.y}; }

inline std::vector<std::string> DrawnNames() {
    std::vector<std::string> out;
    for (auto& d : UISystem::Get().DrawList()) out.push_back(d.gameObject->name());
    return out;
}

inline std::string TopHit(Vector2 screen) {
    std::vector<RaycastResult> hits;
    UISystem::Get().Raycast(screen, hits);
    return hits.empty() ? std::string() : hits.front().gameObject->name();
}

class UITest : public zytest::EngineTest {
protected:
    void Click(Vector2 screen) {
        Input::QueueClick(screen);
        Frames(1);
    }
};

}  // namespace uitest
