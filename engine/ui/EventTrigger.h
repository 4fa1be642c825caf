/*
 * Puts a component on an object that handles each event kind declared in EventSystem.h and turns
 * it into data-driven callbacks. Each handler does nothing but call Execute with its own kind, so
 * the order of callbacks is decided in one place. Callbacks live in two stores, the fixed template
 * fields and the open triggers list, and Execute serves both.
 */
#pragma once
// Forwards pointer and selection events to callbacks, per event kind.
//
//   auto* et = go->AddComponent<EventTrigger>();
//   et->AddEntry(EventTriggerType::PointerDown).callback.AddListener([](BaseEventData* e) { ... });
//
// Entries run in list order for their kind. Templates give one entry per kind
// through the fields m_PointerEnter .. m_Cancel; those run before the list.
// The handlers are virtual so a subclass can take an event over.
#include <memory>
#include <vector>

#include "engine/template/PersistentEvent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// The explicit numbers keep a kind's value stable when names are reordered. A new kind also needs
// a handler, a template field and a case in TemplateEntry, which otherwise falls back to the click
// event.
enum class EventTriggerType {
    PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
    Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12,
    BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16
};

// Deriving from all the handler interfaces makes this object a handler for every kind even with no
// callbacks set. ExecuteEvents::GetEventHandler therefore stops here while the component is active
// and enabled, and a scroll or drag that a parent would have taken does not climb further.
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                     public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                     public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler,
                     public IScrollHandler, public IUpdateSelectedHandler, public ISelectHandler,
                     public IDeselectHandler, public IMoveHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        PersistentEvent<BaseEventData*> callback;
    };
    // Public, so code may edit it directly; null elements are skipped by both FindEntry and
    // Execute.
    std::vector<std::unique_ptr<Entry>> triggers;

    Entry& AddEntry(EventTriggerType id);
    // The first entry of a kind in the list, or null.
    Entry* FindEntry(EventTriggerType id) const;

    // An override that does not call Execute or this base method silences both the template event
    // and the list entries for its kind.
    void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Execute(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Execute(EventTriggerType::Scroll, e); }
    void OnUpdateSelected(BaseEventData& e) override { Execute(EventTriggerType::UpdateSelected, e); }
    void OnSelect(BaseEventData& e) override { Execute(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Execute(EventTriggerType::Deselect, e); }
    void OnMove(BaseEventData& e) override { Execute(EventTriggerType::Move, e); }
    void OnSubmit(BaseEventData& e) override { Execute(EventTriggerType::Submit, e); }
    void OnCancel(BaseEventData& e) override { Execute(EventTriggerType::Cancel, e); }

    // Template entries, one per kind.
    PersistentEvent<BaseEventData*> m_PointerEnter, m_PointerExit, m_PointerDown, m_PointerUp, m_PointerClick, m_Drag,
        m_Drop, m_Scroll, m_UpdateSelected, m_Select, m_Deselect, m_Move, m_InitializePotentialDrag, m_BeginDrag,
        m_EndDrag, m_Submit, m_Cancel;

protected:
    // Callbacks receive the address of the caller's event, not a copy, so Use() called in one is
    // seen by the next. For pointer kinds the object is a PointerEventData, reachable by a
    // downcast.
    void Execute(EventTriggerType id, BaseEventData& e);
    PersistentEvent<BaseEventData*>& TemplateEntry(EventTriggerType id);
};

}  // namespace engine
