#pragma once
// What the screen benchmarks share: the widgets of a screen-like canvas.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace zybench {

inline engine::RectTransform* Rect(const char* name, engine::GameObject* parent, engine::Vector2 pos,
                                   engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// 10 panels under `root`, each with 6 buttons (image, button, label), 4 images and 3
// texts: 200 widgets. `onButton(button, label)` runs for each button once it is made.
template <class OnButton>
void AddWidgets(engine::GameObject* root, OnButton onButton) {
    using namespace engine;
    for (int p = 0; p < 10; ++p) {
        RectTransform* panel = Rect("panel", root, {0, 560.0f - 120 * p}, {700, 110});
        panel->gameObject()->AddComponent<Image>();
        for (int b = 0; b < 6; ++b) {
            RectTransform* br = Rect("btn", panel->gameObject(), {-300.0f + 110 * b, 0}, {100, 80});
            br->gameObject()->AddComponent<Image>();
            auto* btn = br->gameObject()->AddComponent<Button>();
            auto* label = Rect("label", br->gameObject(), {0, 0}, {100, 30})->gameObject()->AddComponent<UIText>();
            label->SetText("Button");
            label->SetRaycastTarget(false);
            onButton(btn, label);
        }
        for (int i = 0; i < 4; ++i)
            Rect("icon", panel->gameObject(), {-300.0f + 200 * i, 40}, {30, 30})->gameObject()->AddComponent<Image>();
        for (int t = 0; t < 3; ++t)
            Rect("text", panel->gameObject(), {-200.0f + 200 * t, -40}, {180, 24})
                ->gameObject()
                ->AddComponent<UIText>()
                ->SetText("<color=#ffcc00>12345</color> 文字");
    }
}

}  // namespace zybench
