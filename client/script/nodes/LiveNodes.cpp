/*
 * Carries the live scene's script steps to its open screen and waits for the screen's answers. For
 * an action, LiveSceneAction::OnEnter looks up the screen, passes it to the subclass's Act and
 * finishes, so each Act must cope with a null screen. For a condition, LiveSceneCondition
 * subscribes to the runner's bus, gives that runner to the screen and latches the first event that
 * its subclass accepts. The registration functions make both families known to the script system,
 * base class first.
 */
#include "client/script/nodes/LiveNodes.h"

#include "client/audio/AudioMgr.h"
#include "client/script/Attributes.h"
#include "client/script/NodeAccess.h"
#include "client/script/NodeRegistry.h"
#include "client/script/State.h"
#include "client/script/StateMachine.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

namespace StateMachine::Action {

// The screen is looked up at each entry and never kept, so one that opens or closes between steps
// is noticed. Finish follows whatever Act did, so a missing screen does not stall the script.
void LiveSceneAction::OnEnter() {
    Act(LiveSceneLink::Scene());
    Finish();
}

void LiveSystemCharSet::Act(ILiveSystemScene* scene) {
    ZY_HOTFIX("LiveSystemCharSet.OnEnter");
    const int32_t id = Read(Char1ID), pos = Read(Char1PosType), level = Read(Char1Level), eyes = Read(Char1EyesAction),
                  mouth = Read(Char1MouthAction);
    const float mouthTime = Read(Char1MouthTime);
    const int32_t mouthEnd = Read(Char1MouthEndAction), hand = Read(Char1HandAction), item = Read(Char1ItemAction),
                  st = Read(Char1State);
    const bool overlay = Read(Char1Overlay);
    // The order differs from the reads above: mouthTime comes after hand, not after mouth. Most
    // arguments are int32_t, so two swapped ones would still compile.
    if (scene) scene->SetUIChar(id, pos, level, eyes, mouth, mouthEnd, hand, mouthTime, item, st, overlay);
}

// Only asks for the end; the action finishes in the same frame, whatever the screen still has to
// do.
void LiveSystemEnd::Act(ILiveSystemScene* scene) {
    ZY_HOTFIX("LiveSystemEnd.OnEnter");
    if (scene) scene->LateEnd();
}

void LiveSystemMusic::Act(ILiveSystemScene* scene) {
    ZY_HOTFIX("LiveSystemMusic.OnEnter");
    const int32_t bgm = Read(BGMID), bgmState = Read(BGMState), sound = Read(SoundID), soundState = Read(SoundState),
                  voice = Read(VoiceID), delay = Read(VoiceDelayTime);
    // Comes before the null test, so the audio status changes even when no live screen is open.
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0);
    if (!scene) return;
    // Music, sound and voice are all sent on each entry. Ids are not filtered here, so a 0 reaches
    // the screen as it is.
    scene->SetBGM(bgm, bgmState);
    scene->SetSound(sound, soundState);
    scene->SetVoice(voice, delay);
}

void LiveSystemUIAction::Act(ILiveSystemScene* scene) {
    ZY_HOTFIX("LiveSystemUIAction.OnEnter");
    // The delay is a whole number here, while the background and text steps take theirs as a
    // float.
    const int32_t kind = Read(Display_Type), direction = Read(Display_Type2), delay = Read(Delay_Time);
    if (scene) scene->SetUIAction(kind, direction, delay);
}

void LiveSystemUIBG::Act(ILiveSystemScene* scene) {
    ZY_HOTFIX("LiveSystemUIBG.OnEnter");
    const int32_t id = Read(BackGroundID), from = Read(BackGroundFromType), type = Read(BackGroundType);
    const float delay = Read(DelayTime);
    // A missing colour parameter counts as white, so the screen gets a colour in either case.
    const engine::Color colour = BackGroundColor ? BackGroundColor->Value() : engine::Color::white();
    if (scene) scene->SetBackGround(id, from, type, delay, colour);
}

// Sets the named parameter to 0 before the screen is told of the vote, and does so even without a
// screen. An empty name skips only that reset; the vote is still shown.
void LiveSystemUISelect::Act(ILiveSystemScene* scene) {
    ZY_HOTFIX("LiveSystemUISelect.OnEnter");
    const int32_t size = Read(toggleSize), group = Read(toggleGroup);
    const std::string name = Read(parameterName);
    // The vote's outcome comes as "LiveSelectButton"; the named parameter stays 0.
    if (StateMachine* machine = stateMachine.get(); machine && !name.empty())
        machine->SetParameter(name, AnyValue(int32_t{0}), true);
    if (scene) scene->SetUISelect(size, group, name);
}

void LiveSystemUIState::Act(ILiveSystemScene* scene) {
    ZY_HOTFIX("LiveSystemUIState.OnEnter");
    const float delay = Read(DelayTime);
    const int32_t st = Read(DialogState), bg = Read(BackGroundType), type = Read(ContentType), image = Read(ImageID),
                  name = Read(TxtNameID), loc = Read(NameLoc);
    const engine::Color nameColor = NameColor ? NameColor->Value() : engine::Color::white();
    const int32_t content = Read(TxtContentID);
    const engine::Color txtColor = TxtColor ? TxtColor->Value() : engine::Color::white();
    // NameLoc moves ahead of the image and name ids: with ImageID 7 and NameLoc 2, the fourth
    // argument is 2 and the fifth is 7. The first seven are all int32_t, so the compiler would not
    // catch a mix-up.
    if (scene) scene->SetUIState(st, bg, type, loc, image, name, content, delay, nameColor, txtColor);
}

// Names the state after the text its step shows, so the text can be read from the state itself.
void LiveSystemUIState::SetStageText(State& state) {
    const DialogQueryTable* t = QueryDB::Dialog();
    const int32_t id = Read(TxtContentID);
    // Id 0 means no text and skips the lookup. With no table, no row or an empty text, the state
    // keeps the name it has.
    const ZyDialogQueryRow* row = t && id ? t->GetDataByID(id) : nullptr;
    if (row && !row->m_Content.empty()) state.SetName(row->m_Content);
}

void RegisterLiveActions() {
    // The shared base goes first because the registrations below name it as their parent.
    ZY_SCRIPT_NODE_BASE(LiveSceneAction, StateAction, "StateMachine.Action.LiveSceneAction");
    auto info = [](engine::AssetClass& c) {
        Attributes::OnClass(c, std::make_shared<InfoAttribute>("LiveSystem", "Action"));
    };
    info(ZY_SCRIPT_ACTION_OF(LiveSceneAction, LiveSystemCharSet, "LiveSystemCharSet", Char1ID, Char1PosType, Char1Level,
                             Char1EyesAction, Char1MouthAction, Char1MouthTime, Char1MouthEndAction, Char1HandAction,
                             Char1ItemAction, Char1State, Char1Overlay));
    info(ZY_SCRIPT_ACTION_OF(LiveSceneAction, LiveSystemEnd, "LiveSystemEnd"));
    info(ZY_SCRIPT_ACTION_OF(LiveSceneAction, LiveSystemMusic, "LiveSystemMusic", BGMID, BGMState, SoundID, SoundState,
                             VoiceID, VoiceDelayTime));
    info(ZY_SCRIPT_ACTION_OF(LiveSceneAction, LiveSystemUIAction, "LiveSystemUIAction", Display_Type, Display_Type2,
                             Delay_Time));
    info(ZY_SCRIPT_ACTION_OF(LiveSceneAction, LiveSystemUIBG, "LiveSystemUIBG", BackGroundID, BackGroundFromType,
                             BackGroundType, DelayTime, BackGroundColor));
    info(ZY_SCRIPT_ACTION_OF(LiveSceneAction, LiveSystemUISelect, "LiveSystemUISelect", toggleSize, toggleGroup,
                             parameterName));
    info(ZY_SCRIPT_ACTION_OF(LiveSceneAction, LiveSystemUIState, "LiveSystemUIState", DelayTime, DialogState,
                             BackGroundType, ContentType, ImageID, TxtNameID, NameLoc, NameColor, TxtContentID, TxtColor));
}

}  // namespace StateMachine::Action

namespace StateMachine::Condition {

// The order matters: the latch is cleared before subscribing, so no new event is wiped out, and
// the subscription stands before the screen is touched, so an event raised during SetRunner or
// Entered is heard.
void LiveSceneCondition::OnEnter() {
    ZY_HOTFIX("LiveSceneCondition.OnEnter");
    isTrigger = false;
    StateMachineBehaviour* runner = RunnerOf(stateMachine);
    // The subscription is made with a shared pointer to this node; without a runner or an owner
    // there is none, and the condition cannot latch.
    if (runner)
        if (auto self = std::static_pointer_cast<LiveSceneCondition>(weak_from_this().lock()))
            runner->Subscribe(self, &LiveSceneCondition::OnReceive);
    ILiveSystemScene* scene = LiveSceneLink::Scene();
    // The runner is passed on even when it is null, so the screen has to accept that.
    if (scene) scene->SetRunner(runner);
    Entered(scene);
}

// Leaves the latch as it is, so Validate keeps its answer until the next entry. After a latched
// event the handler is already unsubscribed and this is a second removal.
void LiveSceneCondition::OnExit() {
    ZY_HOTFIX("LiveSceneCondition.OnExit");
    if (StateMachineBehaviour* runner = RunnerOf(stateMachine)) runner->Unsubscribe(this, &LiveSceneCondition::OnReceive);
}

void LiveSceneCondition::OnReceive(const std::string& name, const AnyValue& parameter) {
    ZY_HOTFIX("LiveSceneCondition.OnReceive", name);
    // Checked in this order, Accept sees only events of the right name and is not run again once
    // latched. A refused event leaves the subscription in place.
    if (isTrigger || name != EventName() || !Accept(parameter)) return;
    isTrigger = true;
    // This removes the handler while the bus is delivering to it, so the bus must allow removal
    // during delivery.
    if (StateMachineBehaviour* runner = RunnerOf(stateMachine)) runner->Unsubscribe(this, &LiveSceneCondition::OnReceive);
}

// Extends the screen's end time rather than setting it: an end at 2 seconds and an EndTime of 3
// give 5. The event is due once the clock is past 5, not at exactly 5.
void LiveSystemCheckNext::Entered(ILiveSystemScene* scene) {
    ZY_HOTFIX("LiveSystemCheckNext.Entered");
    if (scene) scene->CheckEnd(EndTime);
}

bool LiveSystemSelectButton::Accept(const AnyValue& parameter) {
    ZY_HOTFIX_R("LiveSystemSelectButton.Accept");
    int32_t v = 0;
    // The result of ToInt must be tested because v starts at 0: a payload that cannot be converted
    // would otherwise match a CheckValue of 0. Without a CheckValue no vote is accepted, not even
    // 0.
    return !parameter.IsEmpty() && ToInt(parameter, v) && CheckValue && v == CheckValue->Value();
}

void RegisterLiveConditions() {
    // As with the actions, the base is registered before the conditions that name it.
    ZY_SCRIPT_NODE_BASE(LiveSceneCondition, StateCondition, "StateMachine.Condition.LiveSceneCondition");
    auto info = [](engine::AssetClass& c) {
        Attributes::OnClass(c, std::make_shared<InfoAttribute>("LiveSystem", "Condition"));
    };
    // EndTime is a plain float, yet it is listed in the same way as the parameter objects of the
    // other nodes.
    info(ZY_SCRIPT_CONDITION_OF(LiveSceneCondition, LiveSystemCheckNext, "LiveSystemCheckNext", EndTime));
    info(ZY_SCRIPT_CONDITION_OF(LiveSceneCondition, LiveSystemSelectButton, "LiveSystemSelectButton", CheckParameter,
                                CheckValue));
}

}  // namespace StateMachine::Condition
