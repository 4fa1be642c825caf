/*
 * Flips an on/off state from clicks and submits, and keeps the toggles of a group exclusive. Input
 * passes through InternalToggle to Set, which stores the state, lets the group switch the others
 * off, then updates the graphic and tells listeners. A toggle joins its group's list when enabled
 * and leaves it when disabled, moved to another group or destroyed.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = m_Group.get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = m_Group.get()) old->UnregisterToggle(this);
    m_Group = g;
    // A disabled toggle only remembers its group here; OnEnable does the registering later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (m_IsOn) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_Group.get()) g->RegisterToggle(this);
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_Group.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(); }

void Toggle::Set(bool on, bool notify) {
    if (on == m_IsOn) return;
    // Kept to tell a real change from a refused one. Switching off the last toggle that is on
    // writes false, AnyTogglesOn then finds none, the value goes back to true, and since it equals
    // the old one no listener runs. The new state has to be stored before that test, or the toggle
    // would count itself as still on.
    const bool before = m_IsOn;
    m_IsOn = on;
    ToggleGroup* g = m_Group.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // The last toggle that is on stays on unless the group allows none.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            m_IsOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect();
    if (notify && m_IsOn != before) onValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect() {
    if (Graphic* g = m_Graphic.get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, 0, true);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

// --- ToggleGroup ---------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : m_Toggles)
        if (r.get() == t) return;
    m_Toggles.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(m_Toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // Listeners called below may register, unregister or destroy toggles, so the loop runs over a
    // copy of references and not over the live list.
    std::vector<Ref<Toggle>> copy = m_Toggles;
    for (auto& r : copy) {
        Toggle* other = r.get();
        if (!other || other == t || !other->isOn()) continue;
        // Written directly, since Set would apply the group's rule again in the middle of the
        // switch.
        other->m_IsOn = false;
        other->PlayEffect();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : m_Toggles)
        if (r && r->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : m_Toggles)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (auto& r : m_Toggles)
        if (r && r->isOn()) return r.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = m_AllowSwitchOff;
    // Lifted for the loop only; otherwise Set would force the last toggle back on.
    m_AllowSwitchOff = true;
    std::vector<Ref<Toggle>> copy = m_Toggles;
    for (auto& r : copy)
        if (Toggle* t = r.get()) t->Set(false, notify);
    m_AllowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(m_Toggles, [](const Ref<Toggle>& r) { return !r; });
    if (!m_AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty()) m_Toggles.front()->SetIsOn(true);
    auto on = ActiveToggles();
    // Several toggles can be on when they were set before the group enforced anything. The first
    // in registration order wins and the rest go off with notification.
    if (on.size() > 1) {
        Toggle* keep = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != keep) t->SetIsOn(false);
    }
}

}  // namespace engine
