#pragma once
// Selectables: the widgets the player operates. A selectable is interactable
// when its own flag is set and every canvas group above it (up to one that
// ignores its parents) is interactable. Its state (normal, highlighted,
// pressed, selected, disabled) shows through its transition on the target
// graphic: a colour tint, a sprite swap or an animation trigger (recorded).
//
//   Button   onClick on a click or submit, while active and interactable
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/template/PersistentEvent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

struct AnimationTriggers {
    std::string normalTrigger = "Normal", highlightedTrigger = "Highlighted", pressedTrigger = "Pressed",
                selectedTrigger = "Selected", disabledTrigger = "Disabled";
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    // The own flag and the canvas groups above.
    bool IsInteractable() const;

    Transition transition() const { return m_Transition; }
    void SetTransition(Transition t) { m_Transition = t; Evaluate(true); }
    const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& c) { m_Colors = c; Evaluate(true); }
    const SpriteState& spriteState() const { return m_SpriteState; }
    void SetSpriteState(const SpriteState& s) { m_SpriteState = s; Evaluate(true); }
    const AnimationTriggers& animationTriggers() const { return m_Triggers; }
    void SetAnimationTriggers(const AnimationTriggers& t) { m_Triggers = t; }
    // The last animation trigger set (the transition Animation).
    const std::string& lastTrigger() const { return m_LastTrigger; }
    Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
    void SetTargetGraphic(Graphic* g) { m_TargetGraphic = g; Evaluate(true); }
    // The target graphic when it is an image.
    Image* image() const;
    NavigationMode navigation() const { return m_Navigation; }
    void SetNavigation(NavigationMode m) { m_Navigation = m; }

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return m_PointerInside; }
    bool isPointerDown() const { return m_PointerDown; }
    bool hasSelection() const { return m_HasSelection; }
    // Makes this the event system's selection.
    virtual void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    // Template fields.
    void SetNormalColor(Color c) { m_Colors.normalColor = c; Evaluate(true); }
    void SetHighlightedColor(Color c) { m_Colors.highlightedColor = c; Evaluate(true); }
    void SetPressedColor(Color c) { m_Colors.pressedColor = c; Evaluate(true); }
    void SetSelectedColor(Color c) { m_Colors.selectedColor = c; Evaluate(true); }
    void SetDisabledColor(Color c) { m_Colors.disabledColor = c; Evaluate(true); }
    void SetColorMultiplier(float k) { m_Colors.colorMultiplier = k; Evaluate(true); }
    void SetFadeDuration(float d) { m_Colors.fadeDuration = d; }
    void SetHighlightedSprite(std::shared_ptr<Sprite> s) { m_SpriteState.highlightedSprite = std::move(s); }
    void SetPressedSprite(std::shared_ptr<Sprite> s) { m_SpriteState.pressedSprite = std::move(s); }
    void SetSelectedSprite(std::shared_ptr<Sprite> s) { m_SpriteState.selectedSprite = std::move(s); }
    void SetDisabledSprite(std::shared_ptr<Sprite> s) { m_SpriteState.disabledSprite = std::move(s); }
    void SetTargetGraphicField(Ref<Graphic> g) { SetTargetGraphic(g.get()); }
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    AnimationTriggers m_Triggers;
    Ref<Graphic> m_TargetGraphic;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override { Evaluate(false); }
    // Shows a state; override for widgets that show more than their target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void Evaluate(bool instant);
    bool MayPress(const PointerEventData& e) const;

    bool m_Interactable = true;
    Transition m_Transition = Transition::ColorTint;
    NavigationMode m_Navigation = NavigationMode::Automatic;
    bool m_PointerInside = false, m_PointerDown = false, m_HasSelection = false;
    std::string m_LastTrigger;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    PersistentEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    // Clicks the button from code, as the player would.
    void Press();
};

}  // namespace engine
