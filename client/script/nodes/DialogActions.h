/*
 * Declares one class per dialogue step, each holding just its parameters and an Act, while the
 * shared base keeps entry and finishing the same for the whole family. The parameters are shared
 * pointers that the script fills in. Three classes also override SetStageText to label their state
 * through LabelState, and DialogSystemUICharSet is the one that has work to do on exit. To add a
 * step, derive from DialogAction, implement Act and list the class in RegisterDialogActions.
 */
#pragma once
// The dialogue scene's script actions. Each reads its parameters on entry, calls
// one operation of the open dialogue scene (DialogSystemUI::dialogSys, none: the
// step does nothing) with them, and finishes in its entry frame.
#include <memory>

#include "client/script/Nodes.h"
#include "client/script/Parameters.h"

namespace StateMachine::Action {

// The authoring tool's label of a line's or message's state: the dialogue row's
// text (the chat and call nodes label theirs the same way).
void LabelState(State& state, const std::shared_ptr<IntParameter>& contentID);

// The base of the family: OnEnter calls Act with the open scene, then finishes.
class DialogAction : public StateAction {
public:
    // Subclasses leave this alone: replacing it would also drop the Finish call that lets the
    // state go on.
    void OnEnter() override;

protected:
    // Receives no scene, so each implementation fetches it and has to cope with there being none.
    virtual void Act() = 0;
};

class DialogSystemEnd : public DialogAction {
protected:
    void Act() override;
};

class DialogSystemMusic : public DialogAction {
public:
    // Three pairs, each an id and its companion. For music and sound the companion is a state, for
    // the voice it is a delay.
    std::shared_ptr<IntParameter> BGMID, BGMState, SoundID, SoundState, VoiceID, VoiceDelayTime;

protected:
    void Act() override;
};

class DialogSystemUIAction : public DialogAction {
public:
    std::shared_ptr<IntParameter> Display_Type, Display_Type2, Delay_Time;

protected:
    void Act() override;
};

class DialogSystemUIAnime : public DialogAction {
public:
    // Handed unchanged to DialogFilmService::OpenAnime.
    std::shared_ptr<StringParameter> FilmName;

protected:
    void Act() override;
};

class DialogSystemUIBG : public DialogAction {
public:
    std::shared_ptr<IntParameter> BackGroundID, BackGroundFromType, BackGroundType;
    std::shared_ptr<FloatParameter> DelayTime;
    // May be left unset, in which case white is used.
    std::shared_ptr<ColorParameter> BackGroundColor;

protected:
    void Act() override;
};

class DialogSystemUICharSet : public DialogAction {
public:
    // Char1PosType is used twice, on entry to place the character and on exit to end its
    // animation.
    std::shared_ptr<IntParameter> Char1ID, Char1PosType, Char1Level, Char1EyesAction, Char1MouthAction;
    std::shared_ptr<FloatParameter> Char1MouthTime;
    std::shared_ptr<IntParameter> Char1MouthEndAction, Char1HandAction, Char1ItemAction, Char1State;
    std::shared_ptr<BoolParameter> Char1Overlay;

    // Works on the scene open at that time, which need not be the one that was open on entry.
    void OnExit() override;

protected:
    void Act() override;
};

class DialogSystemUIEffect : public DialogAction {
public:
    std::shared_ptr<IntParameter> EffectID;
    std::shared_ptr<BoolParameter> IsEffectOn;

protected:
    void Act() override;
};

class DialogSystemUIFBState : public DialogAction {
public:
    std::shared_ptr<IntParameter> FBState, TxtNameID;
    std::shared_ptr<ColorParameter> NameColor;
    // Serves two purposes: the content shown by the scene and the source of the state's label.
    std::shared_ptr<IntParameter> TxtContentID;
    std::shared_ptr<ColorParameter> TxtColor;

    // Changes only the state's name; the scene is not touched.
    void SetStageText(State& state) override;

protected:
    void Act() override;
};

class DialogSystemUIGetName : public DialogAction {
protected:
    void Act() override;
};

class DialogSystemUIImageSet : public DialogAction {
public:
    std::shared_ptr<IntParameter> ImageID, ImageState, ImagePosition;

protected:
    void Act() override;
};

class DialogSystemUIMessageState : public DialogAction {
public:
    std::shared_ptr<IntParameter> MessageState, ContentType, TxtNameID;
    std::shared_ptr<ColorParameter> NameColor;
    std::shared_ptr<IntParameter> TxtContentID;
    std::shared_ptr<ColorParameter> TxtColor;
    // Passed as the last argument of SetMessageState.
    std::shared_ptr<IntParameter> TargetNmaeID;

    void SetStageText(State& state) override;

protected:
    void Act() override;
};

class DialogSystemUIPicSelect : public DialogAction {
public:
    std::shared_ptr<IntParameter> toggleType, toggleTitle, toggleSize, toggleGroup;
    // Holds the name of a parameter as text, so the scene gets the name and not the parameter's
    // value.
    std::shared_ptr<StringParameter> parameterName;

protected:
    void Act() override;
};

class DialogSystemUIPrologue : public DialogAction {
protected:
    void Act() override;
};

class DialogSystemUISelect : public DialogAction {
public:
    std::shared_ptr<IntParameter> toggleSize, toggleGroup;
    std::shared_ptr<StringParameter> parameterName;

protected:
    void Act() override;
};

class DialogSystemUIState : public DialogAction {
public:
    std::shared_ptr<FloatParameter> DelayTime;
    // NameLoc goes to the scene ahead of ImageID and TxtNameID, despite its place at the end here.
    std::shared_ptr<IntParameter> DialogState, BackGroundType, ContentType, ImageID, TxtNameID, NameLoc;
    std::shared_ptr<ColorParameter> NameColor;
    std::shared_ptr<IntParameter> TxtContentID;
    std::shared_ptr<ColorParameter> TxtColor;

    void SetStageText(State& state) override;

protected:
    void Act() override;
};

class DialogSystemUITextSet : public DialogAction {
public:
    // All three ids are passed on each entry, whatever the text type.
    std::shared_ptr<IntParameter> TextType, TextState, TextID1, TextID2, TextID3;

protected:
    void Act() override;
};

void RegisterDialogActions();

}  // namespace StateMachine::Action
