/*
 * Turns the engine's overlap, contact and pointer callbacks into conditions that scripts can wait
 * on. Two components listen on the watched object: one raises a separate signal for each sort of
 * contact and is shared between conditions, the other raises a single signal for the one kind it
 * is set to. A condition that is entered finds or adds its component and subscribes a callback
 * that sets isTrigger. Validate then consumes that flag, and leaving the condition disconnects the
 * callback and clears it. The registration function at the end makes the components and nodes
 * known to the type registry and the authoring tool.
 */
#include "client/script/EngineEvents.h"

#include "client/script/Attributes.h"
#include "client/script/NodeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/template/TypeRegistry.h"

namespace StateMachine {

// The signal carries the game object of the collider or collision passed in, not the one this
// component sits on.
void EngineEventHandler::OnTriggerEnter(engine::Collider& o) { onOverlapEnter.Invoke(o.gameObject()); }
void EngineEventHandler::OnTriggerStay(engine::Collider& o) { onOverlapStay.Invoke(o.gameObject()); }
void EngineEventHandler::OnTriggerExit(engine::Collider& o) { onOverlapExit.Invoke(o.gameObject()); }
void EngineEventHandler::OnCollisionEnter(const engine::Collision& c) { onContactEnter.Invoke(c.gameObject()); }
void EngineEventHandler::OnCollisionStay(const engine::Collision& c) { onContactStay.Invoke(c.gameObject()); }
void EngineEventHandler::OnCollisionExit(const engine::Collision& c) { onContactExit.Invoke(c.gameObject()); }
// 2D overlaps raise the same signals as 3D ones, so a subscriber cannot tell which physics
// reported them.
void EngineEventHandler::OnTriggerEnter2D(engine::Collider2D& o) { onOverlapEnter.Invoke(o.gameObject()); }
void EngineEventHandler::OnTriggerStay2D(engine::Collider2D& o) { onOverlapStay.Invoke(o.gameObject()); }
void EngineEventHandler::OnTriggerExit2D(engine::Collider2D& o) { onOverlapExit.Invoke(o.gameObject()); }

void EngineEventTrigger::OnTriggerEnter(engine::Collider& o) { Report(EventType::OverlapEnter, o.gameObject()); }
void EngineEventTrigger::OnTriggerStay(engine::Collider& o) { Report(EventType::OverlapStay, o.gameObject()); }
void EngineEventTrigger::OnTriggerExit(engine::Collider& o) { Report(EventType::OverlapExit, o.gameObject()); }
// Unlike in the handler above, 2D has kinds of its own: a trigger set to OverlapEnter ignores this
// callback.
void EngineEventTrigger::OnTriggerEnter2D(engine::Collider2D& o) { Report(EventType::OverlapEnter2D, o.gameObject()); }
void EngineEventTrigger::OnTriggerStay2D(engine::Collider2D& o) { Report(EventType::OverlapStay2D, o.gameObject()); }
void EngineEventTrigger::OnTriggerExit2D(engine::Collider2D& o) { Report(EventType::OverlapExit2D, o.gameObject()); }

void EngineEventTrigger::OnCollisionEnter2D(const engine::Collision2D& c) {
    Report(EventType::ContactEnter2D, c.gameObject());
}
void EngineEventTrigger::OnCollisionStay2D(const engine::Collision2D& c) {
    Report(EventType::ContactStay2D, c.gameObject());
}
void EngineEventTrigger::OnCollisionExit2D(const engine::Collision2D& c) {
    Report(EventType::ContactExit2D, c.gameObject());
}

void EngineEventTrigger::OnPointerEnter(engine::PointerEventData&) {
    // Tracked whatever the configured kind is, because Update relies on it to report PointerOver
    // between enter and exit.
    m_PointerOver = true;
    Report(EventType::PointerEnter, gameObject());
}

void EngineEventTrigger::OnPointerExit(engine::PointerEventData&) {
    m_PointerOver = false;
    Report(EventType::PointerExit, gameObject());
}

void EngineEventTrigger::Update() {
    if (m_PointerOver) Report(EventType::PointerOver, gameObject());
}

// Every callback ends up here, and only the configured kind passes. A trigger set to PointerOver
// drops the PointerEnter report but raises its signal on each Update until the pointer leaves.
void EngineEventTrigger::Report(EventType kind, engine::GameObject* object) {
    if (kind != type || onTrigger.Empty()) return;
    onTrigger.Invoke(object);
}

namespace Condition::UEvent {
namespace {
// Gives null when the parameter is missing, so callers need a single check for having no target.
engine::GameObject* TargetOf(const std::shared_ptr<ObjectParameter>& p) {
    return p ? p->Value().gameObject() : nullptr;
}
}  // namespace

void EngineEventCondition::OnEnter() {
    engine::GameObject* target = TargetOf(sceneObject);
    if (!target) {
        enabled = false;
        return;
    }
    EngineEventHandler* h = target->GetComponent<EngineEventHandler>();
    // One handler serves all such conditions on the object; each subscribes to the signal that its
    // ListOf picks.
    if (!h) h = target->AddComponent<EngineEventHandler>();
    handler = h;
    m_Listening = ListOf(*h).Add([this](engine::GameObject* o) {
        // Heard runs before the flag is set, so whatever it stores is in place once Validate
        // returns true. The callback captures this, so the connection must not outlive the node.
        Heard(o);
        isTrigger = true;
    });
}

void EngineEventCondition::OnExit() {
    m_Listening.Disconnect();
    // An event that arrived after the last Validate must not satisfy the condition when it is
    // entered again.
    isTrigger = false;
}

// Reading the flag clears it: three events between two calls give one true, then false until the
// next event.
bool EngineEventCondition::Validate() {
    if (!isTrigger) return false;
    isTrigger = false;
    return true;
}

void OnOverlapEnter::Heard(engine::GameObject* o) {
    // A later event overwrites the stored object, so after two overlaps before a Validate the
    // second one is kept.
    if (other) other->SetValue(ObjectValue(o));
}

void OnEngineEvent::OnEnter() {
    engine::GameObject* target = TargetOf(sceneObject);
    if (!target) {
        enabled = false;
        return;
    }
    // One trigger per entry, as authored scripts expect; the earlier ones stay silent.
    auto* t = target->AddComponent<EngineEventTrigger>();
#ifndef NDEBUG
    std::vector<EngineEventTrigger*> all;
    target->GetComponents(all);
    // Testing for equality logs the warning as the count passes the limit, not again on each later
    // entry that adds one more.
    if (all.size() == EngineEventTrigger::kSoftLimit + 1)
        engine::Debug::LogWarning("OnEngineEvent: " + target->name() + " carries more than " +
                                  std::to_string(EngineEventTrigger::kSoftLimit) + " EngineEventTrigger components");
#endif
    // The kind is set before subscribing, so the callback hears no event of the component's
    // initial kind.
    t->type = type;
    handler = t;
    m_Listening = t->onTrigger.Add([this](engine::GameObject* o) {
        isTrigger = true;
        // For pointer kinds the stored object is the target itself, since those reports carry the
        // trigger's own game object.
        if (store) store->SetValue(ObjectValue(o));
    });
}

void OnEngineEvent::OnExit() {
    // The component stays on the target, but Report returns early once its signal has no listener.
    m_Listening.Disconnect();
    isTrigger = false;
}

bool OnEngineEvent::Validate() {
    if (!isTrigger) return false;
    isTrigger = false;
    return true;
}

}  // namespace Condition::UEvent

void RegisterEngineEventNodes() {
    using namespace Condition::UEvent;
    using engine::TypeRegistry;
    // The checks keep a component type that is already registered from being registered twice.
    if (!TypeRegistry::Of<EngineEventHandler>()) TypeRegistry::Register<EngineEventHandler>("EngineEventHandler");
    if (!TypeRegistry::Of<EngineEventTrigger>())
        TypeRegistry::Register<EngineEventTrigger>("EngineEventTrigger").Field("type", &EngineEventTrigger::type);
    // The base comes first because the conditions below name it as their parent; it lists
    // sceneObject, and they list only fields of their own.
    ZY_SCRIPT_NODE_BASE(EngineEventCondition, StateCondition, "StateMachine.Condition.UEvent.EngineEventCondition",
                        sceneObject);
    const auto deprecated = [](engine::AssetClass& c) {
        Attributes::OnClass(c, std::make_shared<InfoAttribute>("", "Use OnEngineEvent instead"));
    };
    deprecated(ZY_SCRIPT_CONDITION_OF(EngineEventCondition, OnContactEnter, "UEvent.OnContactEnter"));
    deprecated(ZY_SCRIPT_CONDITION_OF(EngineEventCondition, OnContactExit, "UEvent.OnContactExit"));
    deprecated(ZY_SCRIPT_CONDITION_OF(EngineEventCondition, OnContactStay, "UEvent.OnContactStay"));
    deprecated(ZY_SCRIPT_CONDITION_OF(EngineEventCondition, OnOverlapEnter, "UEvent.OnOverlapEnter", other));
    deprecated(ZY_SCRIPT_CONDITION_OF(EngineEventCondition, OnOverlapExit, "UEvent.OnOverlapExit"));
    deprecated(ZY_SCRIPT_CONDITION_OF(EngineEventCondition, OnOverlapStay, "UEvent.OnOverlapStay"));
    // Its parent is OnOverlapEnter, which already lists other, so the field is not repeated here.
    deprecated(ZY_SCRIPT_CONDITION_OF(OnOverlapEnter, OnOverlapEnter2D, "UEvent.OnOverlapEnter2D"));
    deprecated(ZY_SCRIPT_CONDITION_OF(EngineEventCondition, OnOverlapExit2D, "UEvent.OnOverlapExit2D"));
    deprecated(ZY_SCRIPT_CONDITION_OF(EngineEventCondition, OnOverlapStay2D, "UEvent.OnOverlapStay2D"));
    Attributes::OnClass(ZY_SCRIPT_CONDITION(OnEngineEvent, "UEvent.OnEngineEvent", sceneObject, type, store),
                        std::make_shared<InfoAttribute>("Event", "On Engine Event"));
}

}  // namespace StateMachine
