/*
 * Connects a condition to its runner's event bus. Entering the state subscribes OnReceive, a
 * matching event raises isTrigger, and Validate reports the flag and lowers it. Leaving
 * unsubscribes and discards an event that no check has consumed, so it cannot fire on the next
 * entry.
 */
#include "client/script/OnCustomEvent.h"

namespace StateMachine::Condition::UEvent {

void OnCustomEvent::OnEnter() {
    // Subscribing needs a live machine, its runner and a shared owner of this condition; if one is
    // absent, the entry passes without a subscription.
    if (StateMachine* m = stateMachine.get())
        if (StateMachineBehaviour* runner = m->behaviour.get())
            if (auto self = std::static_pointer_cast<OnCustomEvent>(weak_from_this().lock()))
                runner->Subscribe(self, &OnCustomEvent::OnReceive);
}

void OnCustomEvent::OnExit() {
    if (StateMachine* m = stateMachine.get())
        if (StateMachineBehaviour* runner = m->behaviour.get()) runner->Unsubscribe(this, &OnCustomEvent::OnReceive);
    isTrigger = false;
}

bool OnCustomEvent::Validate() {
    if (!isTrigger) return false;
    isTrigger = false;
    return true;
}

// A value that does not convert to the declared kind stores nothing; the event
// still counts.
void OnCustomEvent::OnReceive(const std::string& name, const AnyValue& parameter) {
    // An event with another name changes neither the latch nor the stored values.
    if (!_event || _event->Value() != name) return;
    switch (parameterType) {
        case MessageParameterType::Int: {
            int32_t v = 0;
            if (intParameter && ToInt(parameter, v)) intParameter->SetValue(v);
            break;
        }
        case MessageParameterType::Float: {
            float v = 0;
            if (floatParameter && ToFloat(parameter, v)) floatParameter->SetValue(v);
            break;
        }
        case MessageParameterType::String:
            if (stringParameter) stringParameter->SetValue(ToText(parameter));
            break;
        case MessageParameterType::Object:
            if (objectParameter) objectParameter->SetValue(parameter.As<ObjectValue>());
            break;
        case MessageParameterType::None: break;
    }
    isTrigger = true;
}

}  // namespace StateMachine::Condition::UEvent
