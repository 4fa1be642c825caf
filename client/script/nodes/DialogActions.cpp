/*
 * Carries out the dialogue steps of a script. Entering a state runs OnEnter, which calls the
 * subclass's Act; that copies the parameters into plain values and passes them to the scene found
 * at that moment. The film and prologue steps use the scene only as a gate and call
 * DialogFilmService instead, while the music step also changes AudioMgr. Parameters are read again
 * at each entry, so a value changed by the script counts from the next entry on.
 * RegisterDialogActions ties the classes and their parameters to their script names.
 */
#include "client/script/nodes/DialogActions.h"

#include "client/audio/AudioMgr.h"
#include "client/script/Attributes.h"
#include "client/script/NodeAccess.h"
#include "client/script/NodeRegistry.h"
#include "client/script/State.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/story/dialogue/DialogServices.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/HotPatch.h"

namespace StateMachine::Action {
namespace {

// Looked up at each use and not cached, because the scene can open or close between two steps. The
// result may be null, so every caller tests it.
DialogSystemUI* Scene() { return DialogSystemUI::dialogSys.get(); }

}  // namespace

// The name is replaced only when a row with text is found. An id of 0, a missing table, an unknown
// id or an empty text all leave the state's present name alone.
void LabelState(State& state, const std::shared_ptr<IntParameter>& contentID) {
    const DialogQueryTable* t = QueryDB::Dialog();
    const int32_t id = Read(contentID);
    const ZyDialogQueryRow* row = t && id ? t->GetDataByID(id) : nullptr;
    if (row && !row->m_Content.empty()) state.SetName(row->m_Content);
}

// Finish follows at once, whatever Act has started in the scene, so an action never holds its
// state back. A script that has to wait for the dialogue does so with a condition such as
// DialogSystemCheckNext.
void DialogAction::OnEnter() {
    Act();
    Finish();
}

void DialogSystemEnd::Act() {
    // The hook keys in these methods say OnEnter although the code sits in Act. They are plain
    // strings, so renaming a method does not change them.
    ZY_HOTFIX("DialogSystemEnd.OnEnter");
    if (DialogSystemUI* ui = Scene()) ui->LateEnd();
}

void DialogSystemMusic::Act() {
    ZY_HOTFIX("DialogSystemMusic.OnEnter");
    const int32_t bgm = Read(BGMID), bgmState = Read(BGMState), sound = Read(SoundID), soundState = Read(SoundState),
                  voice = Read(VoiceID), voiceDelay = Read(VoiceDelayTime);
    // Runs even when no scene is open, and before the scene is given the new music, sound and
    // voice.
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0);
    if (DialogSystemUI* ui = Scene()) {
        ui->SetBGM(bgm, bgmState);
        ui->SetSound(sound, soundState);
        ui->SetVoice(voice, voiceDelay);
    }
}

// The delay is an integer here, unlike the float DelayTime of the background and line steps.
void DialogSystemUIAction::Act() {
    ZY_HOTFIX("DialogSystemUIAction.OnEnter");
    const int32_t kind = Read(Display_Type), direction = Read(Display_Type2), delay = Read(Delay_Time);
    if (DialogSystemUI* ui = Scene()) ui->SetUIAction(kind, direction, delay);
}

void DialogSystemUIAnime::Act() {
    ZY_HOTFIX("DialogSystemUIAnime.OnEnter");
    const std::string film = Read(FilmName);
    // The open scene is only a precondition: the film name goes to the service, not to the scene.
    if (Scene()) DialogFilmService::OpenAnime.Call(film);
}

void DialogSystemUIBG::Act() {
    ZY_HOTFIX("DialogSystemUIBG.OnEnter");
    const int32_t id = Read(BackGroundID), from = Read(BackGroundFromType), type = Read(BackGroundType);
    const float delay = Read(DelayTime);
    // A missing colour parameter means white, here and in the other steps that take colours.
    const engine::Color colour = BackGroundColor ? BackGroundColor->Value() : engine::Color::white();
    if (DialogSystemUI* ui = Scene()) ui->SetBackGround(id, from, type, delay, colour);
}

// The scene takes eleven values by position, most of them integers, so the compiler would not
// notice two that are swapped. Check the order against SetUIChar when adding one.
void DialogSystemUICharSet::Act() {
    ZY_HOTFIX("DialogSystemUICharSet.OnEnter");
    const int32_t id = Read(Char1ID), pos = Read(Char1PosType), level = Read(Char1Level), eyes = Read(Char1EyesAction),
                  mouth = Read(Char1MouthAction);
    const float mouthTime = Read(Char1MouthTime);
    const int32_t mouthEnd = Read(Char1MouthEndAction), hand = Read(Char1HandAction), item = Read(Char1ItemAction),
                  st = Read(Char1State);
    const bool overlay = Read(Char1Overlay);
    // The scene takes mouth end and hand before the mouth time.
    if (DialogSystemUI* ui = Scene()) ui->SetUIChar(id, pos, level, eyes, mouth, mouthEnd, hand, mouthTime, item, st, overlay);
}

// Ends the animation of the position that entry used. The parameter is read again here, so it must
// still hold the same value when the state is left, or another position is addressed.
void DialogSystemUICharSet::OnExit() {
    ZY_HOTFIX("DialogSystemUICharSet.OnExit");
    if (DialogSystemUI* ui = Scene()) ui->EndUICharAnim(Read(Char1PosType));
}

// One step serves both directions: IsEffectOn false passes the same effect id with the off value.
void DialogSystemUIEffect::Act() {
    ZY_HOTFIX("DialogSystemUIEffect.OnEnter");
    const int32_t id = Read(EffectID);
    const bool on = Read(IsEffectOn);
    if (DialogSystemUI* ui = Scene()) ui->SetStaticEffect(id, on);
}

// Name and content travel as ids, not as text, each followed by its own colour in the call.
void DialogSystemUIFBState::Act() {
    ZY_HOTFIX("DialogSystemUIFBState.OnEnter");
    const int32_t st = Read(FBState), name = Read(TxtNameID);
    const engine::Color nameColor = NameColor ? NameColor->Value() : engine::Color::white();
    const int32_t content = Read(TxtContentID);
    const engine::Color txtColor = TxtColor ? TxtColor->Value() : engine::Color::white();
    if (DialogSystemUI* ui = Scene()) ui->SetFBState(st, name, nameColor, content, txtColor);
}
// The label comes from the content id; the name id plays no part in it.
void DialogSystemUIFBState::SetStageText(State& state) { LabelState(state, TxtContentID); }

// Nothing comes back from this call, and the action finishes without waiting for a name.
void DialogSystemUIGetName::Act() {
    ZY_HOTFIX("DialogSystemUIGetName.OnEnter");
    if (DialogSystemUI* ui = Scene()) ui->GetName();
}

void DialogSystemUIImageSet::Act() {
    ZY_HOTFIX("DialogSystemUIImageSet.OnEnter");
    const int32_t id = Read(ImageID), st = Read(ImageState), pos = Read(ImagePosition);
    if (DialogSystemUI* ui = Scene()) ui->SetUIImage(id, st, pos);
}

// Takes the same name, content and colour values as DialogSystemUIFBState, with a content type
// after the state and a target id at the very end.
void DialogSystemUIMessageState::Act() {
    ZY_HOTFIX("DialogSystemUIMessageState.OnEnter");
    const int32_t st = Read(MessageState), type = Read(ContentType), name = Read(TxtNameID);
    const engine::Color nameColor = NameColor ? NameColor->Value() : engine::Color::white();
    const int32_t content = Read(TxtContentID);
    const engine::Color txtColor = TxtColor ? TxtColor->Value() : engine::Color::white();
    const int32_t target = Read(TargetNmaeID);
    if (DialogSystemUI* ui = Scene()) ui->SetMessageState(st, type, name, nameColor, content, txtColor, target);
}
void DialogSystemUIMessageState::SetStageText(State& state) { LabelState(state, TxtContentID); }

// Passes on the text held in parameterName and stores nothing in the script itself.
// DialogSelectButton is the condition that later compares a script parameter with a chosen value.
void DialogSystemUIPicSelect::Act() {
    ZY_HOTFIX("DialogSystemUIPicSelect.OnEnter");
    const int32_t type = Read(toggleType), title = Read(toggleTitle), size = Read(toggleSize), group = Read(toggleGroup);
    const std::string name = Read(parameterName);
    if (DialogSystemUI* ui = Scene()) ui->SetUIPicSelect(type, title, size, group, name);
}

void DialogSystemUIPrologue::Act() {
    ZY_HOTFIX("DialogSystemUIPrologue.OnEnter");
    // As with the film step, a scene must be open, but the call goes to the service and carries no
    // arguments.
    if (Scene()) DialogFilmService::PrologueStart.Call();
}

// The counterpart of DialogSystemUIPicSelect without a type and a title; size, group and name keep
// the same order.
void DialogSystemUISelect::Act() {
    ZY_HOTFIX("DialogSystemUISelect.OnEnter");
    const int32_t size = Read(toggleSize), group = Read(toggleGroup);
    const std::string name = Read(parameterName);
    if (DialogSystemUI* ui = Scene()) ui->SetUISelect(size, group, name);
}

// The call does not follow the order of the reads: loc is read after name but passed before image,
// and delay is read first but passed between content and the colours.
void DialogSystemUIState::Act() {
    ZY_HOTFIX("DialogSystemUIState.OnEnter");
    const float delay = Read(DelayTime);
    const int32_t st = Read(DialogState), bg = Read(BackGroundType), type = Read(ContentType), image = Read(ImageID),
                  name = Read(TxtNameID), loc = Read(NameLoc);
    const engine::Color nameColor = NameColor ? NameColor->Value() : engine::Color::white();
    const int32_t content = Read(TxtContentID);
    const engine::Color txtColor = TxtColor ? TxtColor->Value() : engine::Color::white();
    if (DialogSystemUI* ui = Scene()) ui->SetUIState(st, bg, type, loc, image, name, content, delay, nameColor, txtColor);
}
void DialogSystemUIState::SetStageText(State& state) { LabelState(state, TxtContentID); }

void DialogSystemUITextSet::Act() {
    ZY_HOTFIX("DialogSystemUITextSet.OnEnter");
    const int32_t type = Read(TextType), st = Read(TextState), id1 = Read(TextID1), id2 = Read(TextID2),
                  id3 = Read(TextID3);
    if (DialogSystemUI* ui = Scene()) ui->SetUIText(type, st, id1, id2, id3);
}

// The base class is registered first because each of the other registrations names it as its
// parent. A new action needs a line of its own here that lists the parameters its Act reads.
void RegisterDialogActions() {
    ZY_SCRIPT_NODE_BASE(DialogAction, StateAction, "StateMachine.Action.DialogAction");
    // Takes the class entry that each registration returns and gives it the same group and kind,
    // so the calls below can simply be wrapped in it.
    auto info = [](engine::AssetClass& c) {
        Attributes::OnClass(c, std::make_shared<InfoAttribute>("DialogSystem", "Action"));
    };
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemEnd, "DialogSystemEnd"));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemMusic, "DialogSystemMusic", BGMID, BGMState, SoundID, SoundState,
                             VoiceID, VoiceDelayTime));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIAction, "DialogSystemUIAction", Display_Type, Display_Type2,
                             Delay_Time));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIAnime, "DialogSystemUIAnime", FilmName));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIBG, "DialogSystemUIBG", BackGroundID, BackGroundFromType,
                             BackGroundType, DelayTime, BackGroundColor));
    // This list follows the declaration order in the header, with the mouth time before mouth end
    // and hand, and not the argument order of SetUIChar.
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUICharSet, "DialogSystemUICharSet", Char1ID, Char1PosType,
                             Char1Level, Char1EyesAction, Char1MouthAction, Char1MouthTime, Char1MouthEndAction,
                             Char1HandAction, Char1ItemAction, Char1State, Char1Overlay));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIEffect, "DialogSystemUIEffect", EffectID, IsEffectOn));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIFBState, "DialogSystemUIFBState", FBState, TxtNameID, NameColor,
                             TxtContentID, TxtColor));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIGetName, "DialogSystemUIGetName"));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIImageSet, "DialogSystemUIImageSet", ImageID, ImageState,
                             ImagePosition));
    // TargetNmaeID is spelled as the member is, since the macro takes the identifier itself.
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIMessageState, "DialogSystemUIMessageState", MessageState,
                             ContentType, TxtNameID, NameColor, TxtContentID, TxtColor, TargetNmaeID));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIPicSelect, "DialogSystemUIPicSelect", toggleType, toggleTitle,
                             toggleSize, toggleGroup, parameterName));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIPrologue, "DialogSystemUIPrologue"));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUISelect, "DialogSystemUISelect", toggleSize, toggleGroup,
                             parameterName));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUIState, "DialogSystemUIState", DelayTime, DialogState,
                             BackGroundType, ContentType, ImageID, TxtNameID, NameLoc, NameColor, TxtContentID, TxtColor));
    info(ZY_SCRIPT_ACTION_OF(DialogAction, DialogSystemUITextSet, "DialogSystemUITextSet", TextType, TextState, TextID1,
                             TextID2, TextID3));
}

}  // namespace StateMachine::Action
