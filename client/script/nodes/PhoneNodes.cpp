/*
 * Connects scripts to the chat and call scenes in both directions. Actions push parameters into
 * whichever scene object exists and finish immediately; conditions subscribe to the runner's bus,
 * hand that runner to the scene and wait for an event that passes Accept. The runner is therefore
 * the shared link: the scene's state member has to point to it for the scene to reach the waiting
 * condition. Choice conditions also write the reported value into the state machine's parameters,
 * where other nodes of the same machine can read it.
 */
#include "client/script/nodes/PhoneNodes.h"

#include "client/script/nodes/DialogActions.h"

#include "client/audio/AudioMgr.h"
#include "client/script/Attributes.h"
#include "client/script/NodeAccess.h"
#include "client/script/NodeRegistry.h"
#include "client/script/State.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/story/call/PhoneSystemUI.h"
#include "client/ui/story/chat/LineSystemUI.h"
#include "engine/core/HotPatch.h"

namespace StateMachine::Action {
namespace {

LineSystemUI* Chat() { return LineSystemUI::lineSys.get(); }
PhoneSystemUI* Call() { return PhoneSystemUI::phoneSys.get(); }

}  // namespace

void PhoneSceneAction::OnEnter() {
    Act();
    // An early return in Act ends only Act, so the step finishes even when no scene is open.
    Finish();
}

void LineSystemCheckState::Act() {
    ZY_HOTFIX("LineSystemCheckState.OnEnter");
    StateMachine* machine = stateMachine.get();
    NamedParameter* end = machine ? machine->GetPrameter("end") : nullptr;
    int32_t count = 0;
    // Without a machine, without an "end" parameter, or with a value ToInt cannot convert, the
    // scene is left alone.
    if (!end || !ToInt(end->GetAny(), count)) return;  // no count to give
    // Zero and negative counts are ignored: an "end" of 3 calls SetState with 3, an "end" of 0
    // does nothing.
    if (count > 0)
        if (LineSystemUI* ui = Chat()) ui->SetState(count, {});
}

void LineSystemEnd::Act() {
    ZY_HOTFIX("LineSystemEnd.OnEnter");
    if (LineSystemUI* ui = Chat()) ui->End();
}

void LineSystemGetChat::Act() {
    ZY_HOTFIX("LineSystemGetChat.OnEnter");
    const int32_t type = Read(TargetType), target = Read(Target), talk = Read(TalkID);
    const float input = Read(InputTime);
    if (LineSystemUI* ui = Chat()) ui->AddChatPlay(type, target, talk, input);
}
// Passes the parameter object itself, not a value taken with Read, and works apart from the
// OnEnter path.
void LineSystemGetChat::SetStageText(State& state) { LabelState(state, TalkID); }

void LineSystemGetSelect::Act() {
    ZY_HOTFIX("LineSystemGetSelect.OnEnter");
    const int32_t size = Read(SelectSize), id = Read(SelectID), name = Read(parameterName);
    LineSystemUI* ui = Chat();
    if (!ui) return;
    // Set before the choice is handed over, so the scene already knows which runner to report to
    // when SetSelect runs.
    ui->state = RunnerOf(stateMachine);
    ui->SetSelect(size, id, name);
}

void PhoneSystemMusic::Act() {
    ZY_HOTFIX("PhoneSystemMusic.OnEnter");
    const int32_t bgm = Read(BGMID), bgmState = Read(BGMState), sound = Read(SoundID), soundState = Read(SoundState),
                  voice = Read(VoiceID), delay = Read(VoiceDelayTime);
    // Happens even when no call scene is open, and before the scene gets its new sounds; only
    // SetSound depends on the scene.
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0);
    if (PhoneSystemUI* ui = Call()) ui->SetSound(bgm, bgmState, sound, soundState, voice, delay);
}

void PhoneSystemUIBG::Act() {
    ZY_HOTFIX("PhoneSystemUIBG.OnEnter");
    // CardID is read only when a scene exists, unlike the steps that read their parameters first.
    if (PhoneSystemUI* ui = Call()) ui->SetBackGround(Read(CardID));
}

void PhoneSystemUISelect::Act() {
    ZY_HOTFIX("PhoneSystemUISelect.OnEnter");
    const int32_t size = Read(toggleSize), group = Read(toggleGroup);
    const std::string name = Read(parameterName);
    if (PhoneSystemUI* ui = Call()) ui->SetUISelect(size, group, name);
}

void PhoneSystemUIState::Act() {
    ZY_HOTFIX("PhoneSystemUIState.OnEnter");
    const int32_t st = Read(DialogState), talker = Read(Talker), content = Read(Content);
    if (PhoneSystemUI* ui = Call()) ui->SetUIState(st, talker, content);
}
void PhoneSystemUIState::SetStageText(State& state) { LabelState(state, Content); }

void RegisterPhoneActions() {
    ZY_SCRIPT_NODE_BASE(PhoneSceneAction, StateAction, "StateMachine.Action.PhoneSceneAction");
    auto info = [](engine::AssetClass& c, const char* category) {
        Attributes::OnClass(c, std::make_shared<InfoAttribute>(category, "Action"));
    };
    info(ZY_SCRIPT_ACTION_OF(PhoneSceneAction, LineSystemCheckState, "LineSystemCheckState"), "LineSystem");
    info(ZY_SCRIPT_ACTION_OF(PhoneSceneAction, LineSystemEnd, "LineSystemEnd"), "LineSystem");
    info(ZY_SCRIPT_ACTION_OF(PhoneSceneAction, LineSystemGetChat, "LineSystemGetChat", TargetType, Target, TalkID,
                             InputTime),
         "LineSystem");
    info(ZY_SCRIPT_ACTION_OF(PhoneSceneAction, LineSystemGetSelect, "LineSystemGetSelect", SelectSize, SelectID,
                             parameterName),
         "LineSystem");
    info(ZY_SCRIPT_ACTION_OF(PhoneSceneAction, PhoneSystemMusic, "PhoneSystemMusic", BGMID, BGMState, SoundID,
                             SoundState, VoiceID, VoiceDelayTime),
         "PhoneSystem");
    info(ZY_SCRIPT_ACTION_OF(PhoneSceneAction, PhoneSystemUIBG, "PhoneSystemUIBG", CardID), "PhoneSystem");
    info(ZY_SCRIPT_ACTION_OF(PhoneSceneAction, PhoneSystemUISelect, "PhoneSystemUISelect", toggleSize, toggleGroup,
                             parameterName),
         "PhoneSystem");
    info(ZY_SCRIPT_ACTION_OF(PhoneSceneAction, PhoneSystemUIState, "PhoneSystemUIState", DialogState, Talker, Content),
         "PhoneSystem");
}

}  // namespace StateMachine::Action

namespace StateMachine::Condition {

// The order matters: clear the latch, subscribe, link the scene, then call Entered. Entered may
// latch at once or make the scene raise an event, so by then the old latch must be gone and the
// subscription and link in place. If it ran before Subscribe, a condition latched there would be
// subscribed afterwards and go on listening until exit.
void PhoneSceneCondition::OnEnter() {
    ZY_HOTFIX("PhoneSceneCondition.OnEnter");
    isTrigger = false;
    StateMachineBehaviour* runner = RunnerOf(stateMachine);
    if (runner)
        if (auto self = std::static_pointer_cast<PhoneSceneCondition>(weak_from_this().lock()))
            runner->Subscribe(self, &PhoneSceneCondition::OnReceive);
    LinkScene(runner);
    Entered();
}

void PhoneSceneCondition::OnExit() {
    ZY_HOTFIX("PhoneSceneCondition.OnExit");
    // Covers a state that is left before its event came. For a latched condition this repeats the
    // removal done in Latch, so Unsubscribe has to cope with a pair that is already gone.
    if (StateMachineBehaviour* runner = RunnerOf(stateMachine))
        runner->Unsubscribe(this, &PhoneSceneCondition::OnReceive);
}

// Shared by OnReceive and by Entered overrides that find their answer without an event. The flag
// stays set after exit, until the next OnEnter.
void PhoneSceneCondition::Latch() {
    isTrigger = true;
    if (StateMachineBehaviour* runner = RunnerOf(stateMachine))
        runner->Unsubscribe(this, &PhoneSceneCondition::OnReceive);
}

void PhoneSceneCondition::OnReceive(const std::string& name, const AnyValue& parameter) {
    ZY_HOTFIX("PhoneSceneCondition.OnReceive", name);
    // The latch test keeps a further event from reaching Accept, which matters because some Accept
    // overrides change scene or machine state.
    if (isTrigger || name != EventName()) return;
    if (Accept(parameter)) Latch();
}

// Works over two events with the same event name. Text "choice" sets parameterName and returns
// false, so the condition stays subscribed; a following 2 is stored in the machine's parameter
// "choice" and latches the condition if CheckValue is 2. With a CheckValue of 1 the 2 is still
// stored, but this condition goes on waiting.
bool ChoiceReportCondition::Accept(const AnyValue& parameter) {
    ZY_HOTFIX_R("ChoiceReportCondition.Accept");
    if (parameter.IsEmpty()) return false;
    StateMachine* machine = stateMachine.get();
    if (!machine) return false;
    if (const std::string* text = parameter.Get<std::string>()) {
        parameterName = *text;
        return false;
    }
    // A value that comes before any name has nowhere to go and is dropped.
    if (parameterName.empty()) return false;
    machine->SetParameter(parameterName, parameter, true);
    // Read back from the machine, so the comparison uses the value as the machine holds it rather
    // than the raw payload.
    NamedParameter* p = machine->GetPrameter(parameterName);
    if (!p) return false;
    int32_t v = 0;
    // A value that is not convertible to an integer, or an unset CheckValue, fails the test; the
    // write above has been made by then.
    return ToInt(p->GetAny(), v) && CheckValue && v == CheckValue->Value();
}

void LineSelectButtons::LinkScene(StateMachineBehaviour* runner) {
    if (LineSystemUI* ui = LineSystemUI::lineSys.get()) ui->state = runner;
}

void LineSelectButtons::Entered() {
    ZY_HOTFIX("LineSelectButtons.Entered");
    // A replayed answer: the scene says whether this branch is the saved one.
    LineSystemUI* ui = LineSystemUI::lineSys.get();
    // Latching here needs no button event and also ends the subscription made a moment earlier in
    // OnEnter.
    if (ui && CheckValue && ui->CheckSelect(CheckValue->Value())) Latch();
}

void LineSytemDisplayEnd::LinkScene(StateMachineBehaviour* runner) {
    if (LineSystemUI* ui = LineSystemUI::lineSys.get()) ui->state = runner;
}

void PhoneSystemCheckNext::LinkScene(StateMachineBehaviour* runner) {
    if (PhoneSystemUI* ui = PhoneSystemUI::phoneSys.get()) ui->state = runner;
}

void PhoneSystemCheckNext::Entered() {
    ZY_HOTFIX("PhoneSystemCheckNext.Entered");
    // Runs after the link is set, so anything the scene reports from this call can go to the
    // current runner.
    if (PhoneSystemUI* ui = PhoneSystemUI::phoneSys.get()) ui->CheckDialogSystemAllEnd();
}

bool PhoneSystemCheckNext::Accept(const AnyValue&) {
    ZY_HOTFIX_R("PhoneSystemCheckNext.Accept");
    PhoneSystemUI* ui = PhoneSystemUI::phoneSys.get();
    // The event alone is not enough: while the scene's m_DialogEnd is false it is refused and the
    // condition keeps listening for the next one.
    if (!ui || !ui->m_DialogEnd) return false;
    // The flag is used up here, so one finished dialogue satisfies one condition and the next has
    // to wait for the flag to be set again.
    ui->m_DialogEnd = false;
    return true;
}

void PhoneSystemSelectButton::LinkScene(StateMachineBehaviour* runner) {
    if (PhoneSystemUI* ui = PhoneSystemUI::phoneSys.get()) ui->state = runner;
}

void RegisterPhoneConditions() {
    ZY_SCRIPT_NODE_BASE(PhoneSceneCondition, StateCondition, "StateMachine.Condition.PhoneSceneCondition");
    // Registered after PhoneSceneCondition, which it names as its base, and before the two choice
    // conditions that name it as theirs.
    ZY_SCRIPT_NODE_BASE(ChoiceReportCondition, PhoneSceneCondition, "StateMachine.Condition.ChoiceReportCondition");
    auto info = [](engine::AssetClass& c, const char* category) {
        Attributes::OnClass(c, std::make_shared<InfoAttribute>(category, "Condition"));
    };
    // CheckValue is declared in ChoiceReportCondition but listed with each concrete class, here
    // and for PhoneSystemSelectButton.
    info(ZY_SCRIPT_CONDITION_OF(ChoiceReportCondition, LineSelectButtons, "LineSelectButtons", CheckValue), "LineSystem");
    info(ZY_SCRIPT_CONDITION_OF(PhoneSceneCondition, LineSytemDisplayEnd, "LineSytemDisplayEnd"), "LineSystem");
    info(ZY_SCRIPT_CONDITION_OF(PhoneSceneCondition, PhoneSystemCheckNext, "PhoneSystemCheckNext"), "PhoneSystem");
    info(ZY_SCRIPT_CONDITION_OF(ChoiceReportCondition, PhoneSystemSelectButton, "PhoneSystemSelectButton", CheckValue),
         "PhoneSystem");
}

}  // namespace StateMachine::Condition
