#pragma once
// Engine events of a scene object as script conditions hear them. Two
// components forward what the engine reports on their object:
//   EngineEventHandler  overlaps (3D and 2D into the same lists) and 3D contacts;
//   EngineEventTrigger  the one event kind of its `type`, pointer events included.
// The conditions of namespace UEvent add them to their target on entry and latch
// what they hear until the next transition check.
#include <memory>

#include "client/script/Nodes.h"
#include "client/script/Parameters.h"
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"

namespace StateMachine {

// Stored in scripts by number.
enum class EventType {
    OverlapEnter = 0, OverlapExit = 1, OverlapStay = 2,
    ContactEnter = 3, ContactExit = 4, ContactStay = 5,
    OverlapEnter2D = 6, OverlapExit2D = 7, OverlapStay2D = 8,
    ContactEnter2D = 9, ContactExit2D = 10, ContactStay2D = 11,
    PointerDown = 12, PointerUp = 13, PointerDrag = 14,
    PointerEnter = 15, PointerExit = 16, PointerOver = 17,
};

// Each list is called with the other object involved.
class EngineEventHandler : public engine::Behaviour,
                           public engine::ITriggerHandler,
                           public engine::ICollisionHandler,
                           public engine::ITrigger2DHandler {
public:
    using List = engine::Event<engine::GameObject*>;
    List onOverlapEnter, onOverlapExit, onOverlapStay;
    List onContactEnter, onContactExit, onContactStay;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

// Forwards the one kind of event named by `type`: the other object for overlaps
// and contacts, its own object for pointer events.
class EngineEventTrigger : public engine::Behaviour,
                           public engine::ITriggerHandler,
                           public engine::ICollisionHandler,
                           public engine::ITrigger2DHandler,
                           public engine::ICollision2DHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IDragHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
public:
    engine::Event<engine::GameObject*> onTrigger;
    EventType type = EventType::OverlapEnter;

    void OnTriggerEnter(engine::Collider& o) override;
    void OnTriggerStay(engine::Collider& o) override;
    void OnTriggerExit(engine::Collider& o) override;
    void OnCollisionEnter(const engine::Collision& c) override { Report(EventType::ContactEnter, c.gameObject()); }
    void OnCollisionStay(const engine::Collision& c) override { Report(EventType::ContactStay, c.gameObject()); }
    void OnCollisionExit(const engine::Collision& c) override { Report(EventType::ContactExit, c.gameObject()); }
    void OnTriggerEnter2D(engine::Collider2D& o) override;
    void OnTriggerStay2D(engine::Collider2D& o) override;
    void OnTriggerExit2D(engine::Collider2D& o) override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
    void OnPointerDown(engine::PointerEventData&) override { Report(EventType::PointerDown, gameObject()); }
    void OnPointerUp(engine::PointerEventData&) override { Report(EventType::PointerUp, gameObject()); }
    void OnDrag(engine::PointerEventData&) override { Report(EventType::PointerDrag, gameObject()); }
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;

    // Every trigger component of the object (a debug build warns past this many).
    static constexpr size_t kSoftLimit = 64;

protected:
    // PointerOver: once a frame while the pointer stays over the object.
    void Update() override;

private:
    void Report(EventType kind, engine::GameObject* object);
    bool m_PointerOver = false;
};

namespace Condition::UEvent {

// The contact and overlap conditions: the target's handler list named by the
// class; OnOverlapEnter and OnOverlapEnter2D store the other object in `other`.
class EngineEventCondition : public StateCondition {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    engine::Ref<EngineEventHandler> handler;
    bool isTrigger = false;

    void OnEnter() override;
    void OnExit() override;
    bool Validate() override;

protected:
    virtual EngineEventHandler::List& ListOf(EngineEventHandler& h) const = 0;
    virtual void Heard(engine::GameObject* other) { (void)other; }

private:
    engine::Connection m_Listening;
};

#define ZY_ENGINE_EVENT_CONDITION_(NAME, LIST)                                                 \
    class NAME : public EngineEventCondition {                                                 \
    protected:                                                                                 \
        EngineEventHandler::List& ListOf(EngineEventHandler& h) const override { return h.LIST; } \
    };
ZY_ENGINE_EVENT_CONDITION_(OnContactEnter, onContactEnter)
ZY_ENGINE_EVENT_CONDITION_(OnContactExit, onContactExit)
ZY_ENGINE_EVENT_CONDITION_(OnContactStay, onContactStay)
ZY_ENGINE_EVENT_CONDITION_(OnOverlapExit, onOverlapExit)
ZY_ENGINE_EVENT_CONDITION_(OnOverlapStay, onOverlapStay)
ZY_ENGINE_EVENT_CONDITION_(OnOverlapExit2D, onOverlapExit)
ZY_ENGINE_EVENT_CONDITION_(OnOverlapStay2D, onOverlapStay)
#undef ZY_ENGINE_EVENT_CONDITION_

class OnOverlapEnter : public EngineEventCondition {
public:
    std::shared_ptr<ObjectParameter> other;

protected:
    EngineEventHandler::List& ListOf(EngineEventHandler& h) const override { return h.onOverlapEnter; }
    void Heard(engine::GameObject* o) override;
};
class OnOverlapEnter2D : public OnOverlapEnter {};

// One new trigger component on the target at every entry, forwarding `type`.
class OnEngineEvent : public StateCondition {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    EventType type = EventType::OverlapEnter;
    std::shared_ptr<ObjectParameter> store;
    engine::Ref<EngineEventTrigger> handler;
    bool isTrigger = false;

    void OnEnter() override;
    void OnExit() override;
    bool Validate() override;

private:
    engine::Connection m_Listening;
};

}  // namespace Condition::UEvent

// The components with the type registry and the conditions with the node registry.
void RegisterEngineEventNodes();

}  // namespace StateMachine
