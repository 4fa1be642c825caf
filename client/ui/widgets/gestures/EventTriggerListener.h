#pragma once
// Pointer events as plain callbacks.
//
//   EventTriggerListener   the toolkit's event trigger whose click, down, enter, exit,
//                          up, select and update-selected events call callbacks that
//                          receive the element's object (its template entries for
//                          those seven kinds no longer run)
//   EndSliderDrag          a call when the pointer is released on its slider
//
//   EventTriggerListener::Get(root)->onClick = [this](engine::GameObject*) { StartLogin(); };
//   m_VolumeDone = slider->AddComponent<EndSliderDrag>()->AddEndDrag([this] { SaveVolume(); });
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class GameObject;
}

class EventTriggerListener : public engine::EventTrigger {
public:
    using VoidDelegate = std::function<void(engine::GameObject*)>;

    // The object's listener, added when it has none; null only for no object.
    static EventTriggerListener* Get(engine::GameObject* go);

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnSelect(engine::BaseEventData& e) override;
    void OnUpdateSelected(engine::BaseEventData& e) override;

private:
    void Call(const VoidDelegate& callback);
};

class EndSliderDrag : public engine::UIBehaviour, public engine::IPointerUpHandler {
public:
    using EndSliderDragEventHandler = std::function<void()>;
    [[nodiscard]] engine::Connection AddEndDrag(EndSliderDragEventHandler h) { return EndDrag.Add(std::move(h)); }
    void RemoveEndDrag(engine::Connection& c) { c.Disconnect(); }

    void OnPointerUp(engine::PointerEventData& e) override;

    engine::Event<> EndDrag;
};
