#pragma once
// The chat and call scenes' script nodes. Actions read their parameters on
// entry, call one operation of the open scene (LineSystemUI::lineSys,
// PhoneSystemUI::phoneSys; none: the step does nothing) and finish in their entry
// frame. Conditions listen on their runner's bus from the entry of their state,
// link the open scene to their runner (the scene's `state`), latch on the event
// that passes their test and hold until the state is entered again.
#include <memory>
#include <string>

#include "client/script/Nodes.h"
#include "client/script/Parameters.h"

namespace StateMachine {
class StateMachineBehaviour;
}  // namespace StateMachine

namespace StateMachine::Action {

// The base of the chat and call actions: OnEnter calls Act, then finishes.
class PhoneSceneAction : public StateAction {
public:
    void OnEnter() override;

protected:
    virtual void Act() = 0;
};

// --- chat ---

class LineSystemCheckState : public PhoneSceneAction {
protected:
    void Act() override;
};

class LineSystemEnd : public PhoneSceneAction {
protected:
    void Act() override;
};

class LineSystemGetChat : public PhoneSceneAction {
public:
    std::shared_ptr<IntParameter> TargetType, Target, TalkID;
    std::shared_ptr<FloatParameter> InputTime;

    void SetStageText(State& state) override;

protected:
    void Act() override;
};

class LineSystemGetSelect : public PhoneSceneAction {
public:
    std::shared_ptr<IntParameter> SelectSize, SelectID;
    std::shared_ptr<IntParameter> parameterName;  // an int, kept with the queued choice

protected:
    void Act() override;
};

// --- call ---

class PhoneSystemMusic : public PhoneSceneAction {
public:
    std::shared_ptr<IntParameter> BGMID, BGMState, SoundID, SoundState, VoiceID, VoiceDelayTime;

protected:
    void Act() override;
};

class PhoneSystemUIBG : public PhoneSceneAction {
public:
    std::shared_ptr<IntParameter> CardID;

protected:
    void Act() override;
};

class PhoneSystemUISelect : public PhoneSceneAction {
public:
    std::shared_ptr<IntParameter> toggleSize, toggleGroup;
    std::shared_ptr<StringParameter> parameterName;

protected:
    void Act() override;
};

class PhoneSystemUIState : public PhoneSceneAction {
public:
    std::shared_ptr<IntParameter> DialogState, Talker, Content;

    void SetStageText(State& state) override;

protected:
    void Act() override;
};

void RegisterPhoneActions();

}  // namespace StateMachine::Action

namespace StateMachine::Condition {

class PhoneSceneCondition : public StateCondition {
public:
    bool isTrigger = false;  // the latch

    void OnEnter() override;
    void OnExit() override;
    bool Validate() override { return isTrigger; }
    void OnReceive(const std::string& name, const AnyValue& parameter);

protected:
    virtual const char* EventName() const = 0;
    // Points the open scene's runner at this condition's runner.
    virtual void LinkScene(StateMachineBehaviour* runner) = 0;
    virtual void Entered() {}
    virtual bool Accept(const AnyValue& parameter) = 0;
    void Latch();
};

// The choice report: a text event names the parameter, the next event's value is
// stored into it and compared with CheckValue.
class ChoiceReportCondition : public PhoneSceneCondition {
public:
    std::shared_ptr<IntParameter> CheckValue;
    std::string parameterName;  // run time: from the text event

protected:
    bool Accept(const AnyValue& parameter) override;
};

class LineSelectButtons : public ChoiceReportCondition {
protected:
    const char* EventName() const override { return "LineSelectButton"; }
    void LinkScene(StateMachineBehaviour* runner) override;
    void Entered() override;
};

class LineSytemDisplayEnd : public PhoneSceneCondition {
protected:
    const char* EventName() const override { return "LineSytemDisplayEnd"; }
    void LinkScene(StateMachineBehaviour* runner) override;
    bool Accept(const AnyValue&) override { return true; }
};

class PhoneSystemCheckNext : public PhoneSceneCondition {
protected:
    const char* EventName() const override { return "PhoneSystemCheckNext"; }
    void LinkScene(StateMachineBehaviour* runner) override;
    void Entered() override;
    bool Accept(const AnyValue&) override;
};

class PhoneSystemSelectButton : public ChoiceReportCondition {
protected:
    const char* EventName() const override { return "PhoneSelectButton"; }
    void LinkScene(StateMachineBehaviour* runner) override;
};

void RegisterPhoneConditions();

}  // namespace StateMachine::Condition
