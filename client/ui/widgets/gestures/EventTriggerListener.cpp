/*
 * Forwards pointer and selection events of an element to callbacks that other code assigns.
 * Callers obtain the listener through Get, which reuses the one already on the object, so they all
 * share its callbacks. Each handler passes its callback to Call, which supplies the element as the
 * argument; the event data is dropped. A separate slider helper reports the release of the
 * pointer.
 */
#include "client/ui/widgets/gestures/EventTriggerListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
    ZY_HOTFIX_SR("EventTriggerListener.Get", go);
    if (!go) return nullptr;
    if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
    return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Call(const VoidDelegate& callback) {
    // A callback that was not assigned is skipped, so callers set only those they need.
    if (callback) callback(gameObject());
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData&) {
    ZY_HOTFIX("EventTriggerListener.OnPointerClick");
    Call(onClick);
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData&) {
    ZY_HOTFIX("EventTriggerListener.OnPointerDown");
    Call(onDown);
}

void EventTriggerListener::OnPointerEnter(engine::PointerEventData&) {
    ZY_HOTFIX("EventTriggerListener.OnPointerEnter");
    Call(onEnter);
}

void EventTriggerListener::OnPointerExit(engine::PointerEventData&) {
    ZY_HOTFIX("EventTriggerListener.OnPointerExit");
    Call(onExit);
}

void EventTriggerListener::OnPointerUp(engine::PointerEventData&) {
    ZY_HOTFIX("EventTriggerListener.OnPointerUp");
    Call(onUp);
}

void EventTriggerListener::OnSelect(engine::BaseEventData&) {
    ZY_HOTFIX("EventTriggerListener.OnSelect");
    Call(onSelect);
}

void EventTriggerListener::OnUpdateSelected(engine::BaseEventData&) {
    ZY_HOTFIX("EventTriggerListener.OnUpdateSelected");
    Call(onUpdateSelect);
}

void EndSliderDrag::OnPointerUp(engine::PointerEventData&) {
    ZY_HOTFIX("EndSliderDrag.OnPointerUp");
    // Fires on each release, even if the press did not move the slider.
    if (!EndDrag.Empty()) EndDrag.Invoke();
}
