/*
 * Waits for tutorial events on behalf of a script state. Entry arms the condition, the runner's
 * bus delivers events to OnReceive, and the first one that has the right name and that Accept
 * approves sets the latch Validate reports. Derived classes supply the event name, the screen to
 * link and the test. A latched condition stops listening at once, but its latch survives the exit
 * and is cleared only by the next entry.
 */
#include "client/script/nodes/NoviceConditions.h"

#include "client/script/Attributes.h"
#include "client/script/NodeAccess.h"
#include "client/script/NodeRegistry.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/HotPatch.h"

namespace StateMachine::Condition {
void NoviceCondition::OnEnter() {
    ZY_HOTFIX("NoviceCondition.OnEnter");
    // Cleared before subscribing, so an event that arrives from then on cannot have its latch
    // wiped.
    isTrigger = false;
    StateMachineBehaviour* runner = RunnerOf(stateMachine);
    // weak_from_this gives a pointer only while a shared_ptr owns the node; without one, or
    // without a runner, nothing is subscribed.
    if (runner)
        if (auto self = std::static_pointer_cast<NoviceCondition>(weak_from_this().lock()))
            runner->Subscribe(self, &NoviceCondition::OnReceive);
    const Link link = Links();
    if (link == Link::None) return;
    // While the dialogue scene's screen exists its taps reach the tutorial through it.
    if (link == Link::SceneOrOverlay)
        if (DialogSystemUI* scene = DialogSystemUI::dialogSys.get()) {
            // The overlay's own state stays as it was on this route. Only the scene's existence is
            // tested, so a leaving scene is linked too.
            scene->state = runner;
            return;
        }
    if (NoviceTeachingUI* overlay = NoviceTeachingUI::dialogSys.get()) overlay->state = runner;
}

void NoviceCondition::OnExit() {
    ZY_HOTFIX("NoviceCondition.OnExit");
    if (StateMachineBehaviour* runner = RunnerOf(stateMachine)) runner->Unsubscribe(this, &NoviceCondition::OnReceive);
}

void NoviceCondition::OnReceive(const std::string& name, const AnyValue& parameter) {
    ZY_HOTFIX("NoviceCondition.OnReceive", name);
    if (isTrigger || name != EventName()) return;
    if (!Accept(parameter)) return;
    isTrigger = true;
    // This method is itself the subscribed callback, so the removal can happen while the runner is
    // still delivering the event.
    if (StateMachineBehaviour* runner = RunnerOf(stateMachine)) runner->Unsubscribe(this, &NoviceCondition::OnReceive);
}

bool NoviceCheckNext::Accept(const AnyValue& parameter) {
    ZY_HOTFIX_R("NoviceCheckNext.Accept");
    // The event passes in any case; the payload only decides whether the overlay searches. An
    // empty payload skips the search, and one that is not a string searches with an empty name.
    if (!parameter.IsEmpty())
        if (NoviceTeachingUI* overlay = NoviceTeachingUI::dialogSys.get()) {
            const std::string* text = parameter.Get<std::string>();
            overlay->FindTarget(text ? *text : std::string());
        }
    return true;
}

bool NoviceCheckTarget::Accept(const AnyValue& parameter) {
    ZY_HOTFIX_R("NoviceCheckTarget.Accept");
    const std::string* text = parameter.Get<std::string>();
    if (!text) return false;
    // Stored before the test, so a rejected name is recorded too: while waiting for "Ok", an event
    // with "Back" leaves "Back" here and the condition keeps listening.
    parameterName = *text;
    const std::string wanted = ComponentName ? ComponentName->Value() : std::string();
    // With no ComponentName the wanted name is empty, and empty text is refused, so such a
    // condition never latches.
    if (text->empty() || *text != wanted) return false;
    if (NoviceTeachingUI* overlay = NoviceTeachingUI::dialogSys.get()) overlay->FindTarget(*text);
    return true;
}

bool NovicePhoneEndJudge::Accept(const AnyValue& parameter) {
    ZY_HOTFIX_R("NovicePhoneEndJudge.Accept");
    if (!parameter.Is<bool>()) return false;
    // An unset CheckValue counts as false, so it is met by a false event and not by a true one.
    return parameter.As<bool>() == (CheckValue && CheckValue->Value());
}

void RegisterNoviceConditions() {
    ZY_SCRIPT_NODE_BASE(NoviceCondition, StateCondition, "StateMachine.Condition.NoviceCondition");
    auto info = [](engine::AssetClass& c) {
        Attributes::OnClass(c, std::make_shared<InfoAttribute>("新手教學", "Condition"));
    };
    info(ZY_SCRIPT_CONDITION_OF(NoviceCondition, NoviceCheckNext, "NoviceCheckNext"));
    info(ZY_SCRIPT_CONDITION_OF(NoviceCondition, NoviceCheckTarget, "NoviceCheckTarget", ComponentName));
    info(ZY_SCRIPT_CONDITION_OF(NoviceCondition, NoviceLockEnd, "NoviceLockEnd"));
    info(ZY_SCRIPT_CONDITION_OF(NoviceCondition, NovicePhoneEndJudge, "NovicePhoneEndJudge", CheckValue));
    info(ZY_SCRIPT_CONDITION_OF(NoviceCondition, NovicePhoneFinish, "NovicePhoneFinish"));
    info(ZY_SCRIPT_CONDITION_OF(NoviceCondition, NoviceWaitEnd, "NoviceWaitEnd"));
}

}  // namespace StateMachine::Condition
