#pragma once
// Sounds of template elements.
//
//   TriggerPlaySound   passes pointer events to the entries of their kind (a template
//                      usually lets a click entry call PlaySnd with a sound name)
//   EnablePlaySound    plays m_SoundName each time the element is enabled, after m_Delay seconds
//
//   auto* t = button->AddComponent<TriggerPlaySound>();
//   t->AddEntry(engine::EventTriggerType::PointerClick).callback.AddListener(
//       [t](engine::BaseEventData*) { t->PlaySnd("se_click"); });
//
// A sound plays through the sound manager when there is one; otherwise its clip
// comes from the built-in resources and plays on a short-lived object of its own.
// The drag kinds (5, 13, 14) have no handler, so the element never takes drags
// from the lists around it.
#include <memory>
#include <string>
#include <vector>

#include "engine/template/PersistentEvent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UIBehaviour.h"

class TriggerPlaySound : public engine::UIBehaviour,
                         public engine::IPointerEnterHandler, public engine::IPointerExitHandler,
                         public engine::IPointerDownHandler, public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler, public engine::IDropHandler,
                         public engine::IScrollHandler, public engine::IUpdateSelectedHandler,
                         public engine::ISelectHandler, public engine::IDeselectHandler,
                         public engine::IMoveHandler, public engine::IInitializePotentialDragHandler,
                         public engine::ISubmitHandler, public engine::ICancelHandler {
public:
    struct Entry {
        engine::EventTriggerType eventID = engine::EventTriggerType::PointerClick;
        engine::PersistentEvent<engine::BaseEventData*> callback;
    };
    std::vector<std::unique_ptr<Entry>> delegates;

    Entry& AddEntry(engine::EventTriggerType id);
    // Runs, in order, the template entry of the kind, then every listed entry of it.
    void Execute(engine::EventTriggerType id, engine::BaseEventData& e);
    void PlaySnd(const std::string& sndName);

    void OnPointerEnter(engine::PointerEventData& e) override { Execute(engine::EventTriggerType::PointerEnter, e); }
    void OnPointerExit(engine::PointerEventData& e) override { Execute(engine::EventTriggerType::PointerExit, e); }
    void OnPointerDown(engine::PointerEventData& e) override { Execute(engine::EventTriggerType::PointerDown, e); }
    void OnPointerUp(engine::PointerEventData& e) override { Execute(engine::EventTriggerType::PointerUp, e); }
    void OnPointerClick(engine::PointerEventData& e) override { Execute(engine::EventTriggerType::PointerClick, e); }
    void OnDrop(engine::PointerEventData& e) override { Execute(engine::EventTriggerType::Drop, e); }
    void OnScroll(engine::PointerEventData& e) override { Execute(engine::EventTriggerType::Scroll, e); }
    void OnUpdateSelected(engine::BaseEventData& e) override { Execute(engine::EventTriggerType::UpdateSelected, e); }
    void OnSelect(engine::BaseEventData& e) override { Execute(engine::EventTriggerType::Select, e); }
    void OnDeselect(engine::BaseEventData& e) override { Execute(engine::EventTriggerType::Deselect, e); }
    void OnMove(engine::BaseEventData& e) override { Execute(engine::EventTriggerType::Move, e); }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override {
        Execute(engine::EventTriggerType::InitializePotentialDrag, e);
    }
    void OnSubmit(engine::BaseEventData& e) override { Execute(engine::EventTriggerType::Submit, e); }
    void OnCancel(engine::BaseEventData& e) override { Execute(engine::EventTriggerType::Cancel, e); }

    // Template entries, one per kind.
    engine::PersistentEvent<engine::BaseEventData*> m_PointerEnter, m_PointerExit, m_PointerDown, m_PointerUp,
        m_PointerClick, m_Drop, m_Scroll, m_UpdateSelected, m_Select, m_Deselect, m_Move, m_InitializePotentialDrag,
        m_Submit, m_Cancel;

private:
    engine::PersistentEvent<engine::BaseEventData*>* TemplateEntry(engine::EventTriggerType id);
};

class EnablePlaySound : public engine::UIBehaviour {
public:
    void PlaySound(const std::string& soundName);
    // Plays m_SoundName after `delay` seconds (in a routine resumed frame by frame).
    void PlaySoundDelay(float delay);

    std::string m_SoundName;
    float m_Delay = 0;

protected:
    void OnEnable() override;
};

// Plays a sound by name: the sound manager's one-shot, or the built-in clip on a
// temporary object named `objectName` that goes when the clip ends.
void PlayUISoundByName(const std::string& soundName, const char* objectName);
