#pragma once
// Toggles and toggle groups. A toggle flips on a click or submit; in a group,
// turning one on turns the others off, and unless the group allows switching
// off, the one that is on cannot be turned off by the player.
// onValueChanged runs only when the value really changed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/template/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    ~Toggle() override;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return m_Group.get(); }
    void SetGroup(ToggleGroup* g);
    // The check mark, shown while on.
    Graphic* graphic() const { return m_Graphic.get(); }
    void SetGraphic(Graphic* g) { m_Graphic = g; PlayEffect(); }
    ToggleTransition toggleTransition() const { return m_ToggleTransition; }
    void SetToggleTransition(ToggleTransition t) { m_ToggleTransition = t; }

    PersistentEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

    // Template fields.
    Ref<Graphic> m_Graphic;
    void SetGroupField(Ref<ToggleGroup> g) { SetGroup(g.get()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void InternalToggle();
    void PlayEffect();
    bool m_IsOn = false;
    Ref<ToggleGroup> m_Group;
    ToggleTransition m_ToggleTransition = ToggleTransition::Fade;
};

class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_AllowSwitchOff = on; }

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // Without switching off, exactly one toggle is on (the first, when none is).
    void EnsureValidState();
    const std::vector<Ref<Toggle>>& toggles() const { return m_Toggles; }

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    bool m_AllowSwitchOff = false;
    std::vector<Ref<Toggle>> m_Toggles;
};

}  // namespace engine
