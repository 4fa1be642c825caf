#pragma once
// Elements that follow a toggle.
//
//   ToggleControl     shows m_OnGameObj while its own toggle is on, m_OffGameObj while it is off
//   TextChangeColor   its text in changeColor while the toggle on it or above it is on, else oriColor
//
//   {"type": "ToggleControl", "fields": {"m_OnGameObj": "tab/on", "m_OffGameObj": "tab/off"}}
//   {"type": "TextChangeColor", "fields": {"changeColor": [1, 0.8, 0.2, 1]}}
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

class ToggleControl : public engine::UIBehaviour {
public:
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::GameObject> m_OnGameObj, m_OffGameObj;

protected:
    void Awake() override;

private:
    void Apply(bool on);
    engine::Connection m_Hook;
};

class TextChangeColor : public engine::UIBehaviour {
public:
    // Swaps: a text exactly of oriColor becomes changeColor, any other colour oriColor.
    void ChangeColor();
    // The colour for the toggle's state now (nothing without a toggle or a text).
    void ToggleChangeColor();

    engine::Color oriColor{0.3f, 0.3f, 0.3f, 1};
    engine::Color changeColor = engine::Color::white();

protected:
    void Start() override;
};
