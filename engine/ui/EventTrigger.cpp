/*
 * Runs the callbacks for one event kind. Execute first invokes the template event that
 * TemplateEntry picks for the kind, then walks triggers and invokes the entries whose eventID
 * matches. AddEntry appends to that same list, which callbacks may change during the walk.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/Ref.h"

namespace engine {

// Each Entry is its own heap object, so the returned reference survives growth of the list and
// ends when the entry is removed. Kinds may repeat; FindEntry then returns the earliest.
EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType id) {
    triggers.push_back(std::make_unique<Entry>());
    triggers.back()->eventID = id;
    return *triggers.back();
}

EventTrigger::Entry* EventTrigger::FindEntry(EventTriggerType id) const {
    for (auto& e : triggers)
        if (e && e->eventID == id) return e.get();
    return nullptr;
}

PersistentEvent<BaseEventData*>& EventTrigger::TemplateEntry(EventTriggerType id) {
    switch (id) {
        case EventTriggerType::PointerEnter: return m_PointerEnter;
        case EventTriggerType::PointerExit: return m_PointerExit;
        case EventTriggerType::PointerDown: return m_PointerDown;
        case EventTriggerType::PointerUp: return m_PointerUp;
        case EventTriggerType::PointerClick: return m_PointerClick;
        case EventTriggerType::Drag: return m_Drag;
        case EventTriggerType::Drop: return m_Drop;
        case EventTriggerType::Scroll: return m_Scroll;
        case EventTriggerType::UpdateSelected: return m_UpdateSelected;
        case EventTriggerType::Select: return m_Select;
        case EventTriggerType::Deselect: return m_Deselect;
        case EventTriggerType::Move: return m_Move;
        case EventTriggerType::InitializePotentialDrag: return m_InitializePotentialDrag;
        case EventTriggerType::BeginDrag: return m_BeginDrag;
        case EventTriggerType::EndDrag: return m_EndDrag;
        case EventTriggerType::Submit: return m_Submit;
        case EventTriggerType::Cancel: return m_Cancel;
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return m_PointerClick;
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& e) {
    Ref<EventTrigger> self(this);
    TemplateEntry(id).Invoke(&e);
    // Entries added by a callback run from the next event on; the list may grow meanwhile.
    const size_t n = triggers.size();
    // The size is read again because a callback may shorten the list: with n = 3 and two entries
    // removed by the first callback, i = 1 meets size 1 and the loop ends.
    for (size_t i = 0; i < n && self && i < triggers.size(); ++i) {
        Entry* entry = triggers[i].get();
        if (entry && entry->eventID == id) entry->callback.Invoke(&e);
    }
}

}  // namespace engine
