#pragma once
// The tutorial script conditions. Each listens on its runner's bus from the entry
// of its state: on entry it clears its latch, subscribes and links its runner to
// the dialogue scene or the tutorial overlay (their `state`), so that the events
// they raise reach it; an event that passes its test latches it.
#include <memory>
#include <string>

#include "client/script/Nodes.h"
#include "client/script/Parameters.h"

namespace StateMachine::Condition {

class NoviceCondition : public StateCondition {
public:
    bool isTrigger = false;  // the latch

    void OnEnter() override;
    void OnExit() override;
    bool Validate() override { return isTrigger; }
    void OnReceive(const std::string& name, const AnyValue& parameter);

protected:
    enum class Link { None, SceneOrOverlay, Overlay };
    virtual const char* EventName() const = 0;
    virtual Link Links() const { return Link::Overlay; }
    virtual bool Accept(const AnyValue& parameter) = 0;
};

class NoviceCheckNext : public NoviceCondition {
protected:
    const char* EventName() const override { return "NoviceSystemCheckNext"; }
    Link Links() const override { return Link::SceneOrOverlay; }
    bool Accept(const AnyValue& parameter) override;
};

class NoviceCheckTarget : public NoviceCondition {
public:
    std::shared_ptr<StringParameter> ComponentName;
    std::string parameterName;  // run time: the last target name heard

protected:
    const char* EventName() const override { return "NoviceSystemCheckTarget"; }
    Link Links() const override { return Link::SceneOrOverlay; }
    bool Accept(const AnyValue& parameter) override;
};

class NoviceLockEnd : public NoviceCondition {
protected:
    const char* EventName() const override { return "NoviceLockEnd"; }
    bool Accept(const AnyValue&) override { return true; }
};

class NovicePhoneEndJudge : public NoviceCondition {
public:
    std::shared_ptr<BoolParameter> CheckValue;

protected:
    const char* EventName() const override { return "NovicePhoneEndJudge"; }
    bool Accept(const AnyValue& parameter) override;
};

class NovicePhoneFinish : public NoviceCondition {
protected:
    const char* EventName() const override { return "NovicePhoneEnd"; }
    Link Links() const override { return Link::None; }
    bool Accept(const AnyValue&) override { return true; }
};

class NoviceWaitEnd : public NoviceCondition {
protected:
    const char* EventName() const override { return "NoviceWaitEnd"; }
    bool Accept(const AnyValue&) override { return true; }
};

void RegisterNoviceConditions();

}  // namespace StateMachine::Condition
