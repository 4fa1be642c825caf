/*
 * Declares script steps that differ only in the parameters they hold and in the UI call their Act
 * override makes; the sequence of acting and finishing is shared through one base class. The
 * parameters are public shared pointers that Act reads at each entry, and no step stores a result
 * for the next one. Steps without members simply trigger a call.
 */
#pragma once
// The tutorial script actions. Each reads its fields on entry and calls the
// tutorial overlay (NoviceTeachingUI::dialogSys) or, for the five that a story
// script can run inside the dialogue scene, that scene while it is showing and
// not leaving; each finishes in its entry frame.
#include <memory>

#include "client/script/Nodes.h"
#include "client/script/Parameters.h"

namespace StateMachine::Action {

class NoviceAction : public StateAction {
public:
    void OnEnter() override;

protected:
    // Runs once per entry, from OnEnter. An override only does its UI work and does not need to
    // finish the step itself.
    virtual void Act() = 0;
};

class NoviceAllEnd : public NoviceAction {
protected:
    void Act() override;
};
class NoviceCallLock : public NoviceAction {
protected:
    void Act() override;
};
class NoviceCardLock : public NoviceAction {
protected:
    void Act() override;
};
class NoviceCheckPhoneEndJudge : public NoviceAction {
protected:
    void Act() override;
};
class NoviceCloseWindow : public NoviceAction {
public:
    std::shared_ptr<StringParameter> UIName;

protected:
    void Act() override;
};
class NoviceEndSignal : public NoviceAction {
protected:
    void Act() override;
};
class NoviceHintDialog : public NoviceAction {
public:
    std::shared_ptr<BoolParameter> IsOn;
    std::shared_ptr<IntParameter> ContentID;
    std::shared_ptr<StringParameter> ImageName;

protected:
    void Act() override;
};
class NoviceHintText : public NoviceAction {
public:
    std::shared_ptr<BoolParameter> IsOn;
    // RefferenceName and RefferenceLoc become ComponentName and ComponentLoc in the argument
    // struct, so search for both spellings when following a value.
    std::shared_ptr<StringParameter> UIName, RefferenceName;
    std::shared_ptr<Vector2Parameter> RefferenceLoc;
    std::shared_ptr<IntParameter> ContentID, ContentType;
    std::shared_ptr<StringParameter> ImageName;
    std::shared_ptr<Vector2Parameter> ImgRefferenceLoc;

protected:
    void Act() override;
};
class NoviceHintWindow : public NoviceAction {
public:
    std::shared_ptr<IntParameter> TitleID, ContentID;
    std::shared_ptr<StringParameter> ImageName;

protected:
    void Act() override;
};
class NoviceLockTarget : public NoviceAction {
protected:
    void Act() override;
};
class NoviceMask : public NoviceAction {
public:
    std::shared_ptr<BoolParameter> MaskIsOn;
    // Black until something sets it. From here on plain Color inside this class means the member,
    // which is why the type is written with its namespace.
    engine::Color Color = engine::Color::black();  // a plain value, not a parameter

protected:
    void Act() override;
};
class NoviceShowEffect : public NoviceAction {
public:
    std::shared_ptr<BoolParameter> IsOn;
    std::shared_ptr<IntParameter> EffectType;
    std::shared_ptr<BoolParameter> IsDefaultEffect;
    std::shared_ptr<StringParameter> EffectName, UIName, RefferenceName;
    std::shared_ptr<Vector2Parameter> RefferenceLoc;
    std::shared_ptr<IntParameter> MoveType;
    std::shared_ptr<FloatParameter> DurationTime;
    // PlaypMode is copied into the argument's PlayMode; the registration uses this spelling too,
    // so a rename has to cover both places.
    std::shared_ptr<IntParameter> PlaypMode, WrapMode;
    std::shared_ptr<Vector2Parameter> From, To;

protected:
    void Act() override;
};
class NoviceTargetComponent : public NoviceAction {
public:
    std::shared_ptr<StringParameter> UIName, ComponentName;
    std::shared_ptr<BoolParameter> Show;
    std::shared_ptr<IntParameter> Level;

protected:
    void Act() override;
};
class NoviceWaitSeconed : public NoviceAction {
public:
    // A float, so a fraction such as 0.5 reaches the overlay's WaitSecond unrounded.
    std::shared_ptr<FloatParameter> WaitSecond;

protected:
    void Act() override;
};

void RegisterNoviceActions();

}  // namespace StateMachine::Action
