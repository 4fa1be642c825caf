/*
 * Makes a script state wait for the dialogue or for the player's progress. On entry a condition
 * subscribes to the runner's event bus; OnReceive filters events by name and asks Accept, and
 * Latch then records the pass and unsubscribes. DialogSystemCheckNovice can also latch during
 * entry, without an event. The conditions share the open scene with the dialogue actions and write
 * to it: its runner, its m_DialogEnd flag and its m_NoviceID.
 */
#include "client/script/nodes/DialogConditions.h"

#include "client/script/Attributes.h"
#include "client/script/NodeAccess.h"
#include "client/script/NodeRegistry.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/HotPatch.h"

namespace StateMachine::Condition {
void DialogCondition::OnEnter() {
    ZY_HOTFIX("DialogCondition.OnEnter");
    // A state can be entered repeatedly, so an earlier pass is cleared first. Entered comes last
    // because it may call Latch, whose unsubscribing has to follow the subscription above.
    isTrigger = false;
    StateMachineBehaviour* runner = RunnerOf(stateMachine);
    if (runner)
        if (auto self = std::static_pointer_cast<DialogCondition>(weak_from_this().lock()))
            runner->Subscribe(self, &DialogCondition::OnReceive);
    if (LinksScene())
        if (DialogSystemUI* ui = DialogSystemUI::dialogSys.get()) ui->state = runner;
    Entered();
}

// Needed when the state is left by another transition while this condition is still waiting;
// otherwise it would go on hearing events.
void DialogCondition::OnExit() {
    ZY_HOTFIX("DialogCondition.OnExit");
    if (StateMachineBehaviour* runner = RunnerOf(stateMachine)) runner->Unsubscribe(this, &DialogCondition::OnReceive);
}

// The result then holds until the next OnEnter clears it.
void DialogCondition::Latch() {
    isTrigger = true;
    if (StateMachineBehaviour* runner = RunnerOf(stateMachine)) runner->Unsubscribe(this, &DialogCondition::OnReceive);
}

void DialogCondition::OnReceive(const std::string& name, const AnyValue& parameter) {
    ZY_HOTFIX("DialogCondition.OnReceive", name);
    // Keeps Accept from running again after a pass, as it can have side effects such as clearing
    // m_DialogEnd.
    if (isTrigger) return;
    if (!Hears(name)) return;
    // A refused event leaves the subscription in place, so a later one can still pass.
    if (Accept(parameter)) Latch();
}

// An empty name hears every event.
bool DialogCondition::Hears(const std::string& name) const {
    const char* wanted = EventName();
    return !*wanted || name == wanted;
}

void DialogSystemCheckNext::Entered() {
    ZY_HOTFIX("DialogSystemCheckNext.Entered");
    if (DialogSystemUI* ui = DialogSystemUI::dialogSys.get()) ui->CheckDialogSystemAllEnd();
}

// The event alone is not enough: the scene must also have its end flag set. Clearing the flag uses
// it up, so the next check has to wait for a new end.
bool DialogSystemCheckNext::Accept(const AnyValue&) {
    ZY_HOTFIX_R("DialogSystemCheckNext.Accept");
    DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
    if (!ui || !ui->m_DialogEnd) return false;
    ui->m_DialogEnd = false;
    return true;
}

bool DialogSelectButton::Accept(const AnyValue& parameter) {
    ZY_HOTFIX_R("DialogSelectButton.Accept");
    if (parameter.IsEmpty()) return false;
    StateMachine* machine = stateMachine.get();
    if (!machine) return false;
    // Text names the parameter to look at; any other value is stored under the name already held.
    // If "choice" arrives and that parameter holds 2, the condition passes for a CheckValue of 2
    // and not for 3.
    if (const std::string* text = parameter.Get<std::string>()) parameterName = *text;
    else machine->SetParameter(parameterName, parameter, true);
    NamedParameter* p = machine->GetPrameter(parameterName);
    if (!p) return false;
    int32_t v = 0;
    // A value that does not convert to an integer, or an unset CheckValue, counts as no match.
    return ToInt(p->GetAny(), v) && CheckValue && v == CheckValue->Value();
}

void DialogSystemCheckNovice::Entered() {
    ZY_HOTFIX("DialogSystemCheckNovice.Entered");
    // Tested straight away, so the condition can pass in its entry frame.
    if (Evaluate()) Latch();
}

bool DialogSystemCheckNovice::Evaluate() {
    ZY_HOTFIX_R("DialogSystemCheckNovice.Evaluate");
    const bool pass = IsPass && IsPass->Value();
    const int32_t id = NoviceID ? NoviceID->Value() : 0;
    DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
    // In editor mode the script's own "novice" parameter replaces the player's data. It must be a
    // bool equal to IsPass; a missing one or another type fails.
    if (ui && ui->IsEditorMode) {
        StateMachine* machine = stateMachine.get();
        NamedParameter* novice = machine ? machine->GetPrameter("novice") : nullptr;
        const AnyValue v = novice ? novice->GetAny() : AnyValue();
        if (!v.Is<bool>() || v.As<bool>() != pass) return false;
        ui->m_NoviceID = 1;
        return true;
    }
    // Without player data the answer is false for either value of IsPass.
    if (!DB::IsValid() || !DB::Char()) return false;
    const SystemLockData& locks = DB::Char()->GetSystemLockData();
    // Pending means unlocked but not yet executed. Once the id has been executed, IsPass true
    // fails and IsPass false passes.
    const bool pending = !locks.IsLock(id) && !locks.IsExecute(id);
    if (pass) {
        if (!pending) return false;
        if (ui) ui->m_NoviceID = id;
        return true;
    }
    return !pending;
}

// The base goes first, as the others name it as their parent. The novice check is kept out of the
// helper because it carries a different group label.
void RegisterDialogConditions() {
    ZY_SCRIPT_NODE_BASE(DialogCondition, StateCondition, "StateMachine.Condition.DialogCondition");
    auto info = [](engine::AssetClass& c, const char* description) {
        Attributes::OnClass(c, std::make_shared<InfoAttribute>("DialogSystem", description));
    };
    info(ZY_SCRIPT_CONDITION_OF(DialogCondition, DialogEndUIAction, "DialogEndUIAction"), "Condition");
    info(ZY_SCRIPT_CONDITION_OF(DialogCondition, DialogSystemCheckNext, "DialogSystemCheckNext"), "Condition");
    info(ZY_SCRIPT_CONDITION_OF(DialogCondition, DialogSystemCheckGetName, "DialogSystemCheckGetName"),
         "Dialog Check Name");
    info(ZY_SCRIPT_CONDITION_OF(DialogCondition, DialogSelectButton, "DialogSelectButton", CheckValue),
         "Dialog Check Value");
    auto& novice = ZY_SCRIPT_CONDITION_OF(DialogCondition, DialogSystemCheckNovice, "DialogSystemCheckNovice", NoviceID,
                                          IsPass);
    Attributes::OnClass(novice, std::make_shared<InfoAttribute>("新手教學", "Condition"));
}

}  // namespace StateMachine::Condition
