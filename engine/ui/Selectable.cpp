/*
 * Keeps three flags, pointer inside, pointer down and selected, and turns them into one visual
 * state for an interactive widget. The event handlers change a flag and call Evaluate, which picks
 * the state with currentSelectionState and passes it to DoStateTransition to tint, swap a sprite
 * or record a trigger. The button part adds a click event that pointer clicks, submits and code
 * all raise through Press.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // The object may have become the selection while this component was not enabled, in which case
    // OnSelect did not set the flag.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        m_HasSelection = true;
    m_PointerDown = false;
    Evaluate(true);
}

// Forgets all pointer and selection state. It calls DoStateTransition directly, because Evaluate
// would stop at its active check or choose Disabled for a widget that is not interactable.
void Selectable::OnDisable() {
    m_PointerInside = m_PointerDown = false;
    m_HasSelection = false;
    // The disabled look stays with the graphic only while the selectable runs.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::SetInteractable(bool on) {
    if (on == m_Interactable) return;
    m_Interactable = on;
    // A widget that can't be used gives up the selection. The flag has changed already, so a
    // deselect callback raised here finds the disabled state.
    if (!on) {
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    Evaluate(false);
}

bool Selectable::IsInteractable() const {
    return m_Interactable && gameObject() && CanvasGroup::InteractableAt(gameObject());
}

Image* Selectable::image() const { return dynamic_cast<Image*>(m_TargetGraphic.get()); }

// The order of the tests is the priority. A selected button under the pointer shows Pressed while
// held and Selected after release; Highlighted shows when it is not selected.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_PointerDown) return SelectionState::Pressed;
    if (m_HasSelection) return SelectionState::Selected;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Evaluate(bool instant) {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

// First looks up the tint, sprite and trigger of the state, then applies the one the transition
// uses. Normal has no sprite of its own, so a sprite swap passes null as the override.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Color tint;
    std::shared_ptr<Sprite> sprite;
    const std::string* trigger = nullptr;
    switch (state) {
        case SelectionState::Normal: tint = m_Colors.normalColor; trigger = &m_Triggers.normalTrigger; break;
        case SelectionState::Highlighted:
            tint = m_Colors.highlightedColor;
            sprite = m_SpriteState.highlightedSprite;
            trigger = &m_Triggers.highlightedTrigger;
            break;
        case SelectionState::Pressed:
            tint = m_Colors.pressedColor;
            sprite = m_SpriteState.pressedSprite;
            trigger = &m_Triggers.pressedTrigger;
            break;
        case SelectionState::Selected:
            tint = m_Colors.selectedColor;
            sprite = m_SpriteState.selectedSprite;
            trigger = &m_Triggers.selectedTrigger;
            break;
        case SelectionState::Disabled:
            tint = m_Colors.disabledColor;
            sprite = m_SpriteState.disabledSprite;
            trigger = &m_Triggers.disabledTrigger;
            break;
    }
    switch (m_Transition) {
        case Transition::ColorTint:
            if (Graphic* g = m_TargetGraphic.get()) {
                // The multiplier scales alpha too, so a value other than 1 also changes how
                // transparent the graphic is.
                const float k = m_Colors.colorMultiplier;
                g->CrossFadeColor({tint.r * k, tint.g * k, tint.b * k, tint.a * k}, instant ? 0 : m_Colors.fadeDuration,
                                  true, true);
            }
            break;
        case Transition::SpriteSwap:
            if (Image* img = image()) img->SetOverrideSprite(sprite);
            break;
        // Each case above sets trigger; a new state needs its own case, or this would read through
        // a null pointer.
        case Transition::Animation: m_LastTrigger = *trigger; break;
        case Transition::None: break;
    }
}

bool Selectable::MayPress(const PointerEventData& e) const {
    return e.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable();
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Asking for a selection while the event system is in the middle of changing it is ignored,
    // which prevents nested changes.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // With navigation None a press does not take the selection. The pointer flag below is set even
    // when the widget is not interactable, but the Disabled state outranks it.
    if (IsInteractable() && m_Navigation != NavigationMode::None) Select();
    m_PointerDown = true;
    Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Clears the press without asking whether the widget is interactable, so one disabled while
    // held does not come back pressed.
    m_PointerDown = false;
    Evaluate(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
    Evaluate(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_PointerInside = false;
    Evaluate(false);
}

void Selectable::OnSelect(BaseEventData&) {
    m_HasSelection = true;
    Evaluate(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    m_HasSelection = false;
    Evaluate(false);
}

// --- Button ----------------------------------------------------------------------

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // A click handler may have deactivated or disabled the button, so both are checked again
    // before the pressed look is shown. m_PointerDown stays as it was, and the next Evaluate
    // replaces this look.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
}

}  // namespace engine
