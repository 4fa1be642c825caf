/*
 * Keeps objects and text colours in step with a toggle. ToggleControl subscribes to the toggle and
 * follows each change, while TextChangeColor subscribes to nothing: it reads the toggle at Start
 * and later only when a caller asks.
 */
#include "client/ui/widgets/components/ToggleComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

void ToggleControl::Awake() {
    ZY_HOTFIX("ToggleControl.Awake");
    m_Toggle = GetComponent<engine::Toggle>();
    engine::Toggle* toggle = m_Toggle.get();
    if (!toggle) return;
    engine::Ref<ToggleControl> self(this);
    // The listener holds a Ref and not a bare pointer, so a call that arrives after this component
    // is gone does nothing.
    m_Hook = toggle->onValueChanged.Add([self](bool on) {
        if (self) self->Apply(on);
    });
    // The listener hears only later changes; without this call both objects would keep their
    // template visibility until the first one.
    Apply(toggle->isOn());
}

void ToggleControl::Apply(bool on) {
    if (engine::GameObject* go = m_OnGameObj.get()) go->SetActive(on);
    if (engine::GameObject* go = m_OffGameObj.get()) go->SetActive(!on);
}

void TextChangeColor::Start() {
    ZY_HOTFIX("TextChangeColor.Start");
    ToggleChangeColor();
}

void TextChangeColor::ToggleChangeColor() {
    ZY_HOTFIX("TextChangeColor.ToggleChangeColor");
    auto* toggle = gameObject()->GetComponentInParent<engine::Toggle>();
    auto* text = GetComponent<engine::UIText>();
    if (!toggle || !text) return;
    text->SetColor(toggle->isOn() ? changeColor : oriColor);
}

void TextChangeColor::ChangeColor() {
    ZY_HOTFIX("TextChangeColor.ChangeColor");
    auto* text = GetComponent<engine::UIText>();
    if (!text) return;
    text->SetColor(text->color() == oriColor ? changeColor : oriColor);
}
