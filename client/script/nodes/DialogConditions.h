#pragma once
// The dialogue scene's script conditions. Each listens on its runner's bus from
// the entry of its state: on entry it clears its latch, subscribes and (all but
// DialogSystemCheckNovice) links the open scene to its runner (the scene's
// `state`); an event that passes its test latches it and unsubscribes it, and the
// latch holds until the state is entered again.
#include <memory>
#include <string>

#include "client/script/Nodes.h"
#include "client/script/Parameters.h"

namespace StateMachine::Condition {

class DialogCondition : public StateCondition {
public:
    bool isTrigger = false;  // the latch

    void OnEnter() override;
    void OnExit() override;
    bool Validate() override { return isTrigger; }
    void OnReceive(const std::string& name, const AnyValue& parameter);

protected:
    virtual const char* EventName() const = 0;
    // Whether an event of that name is tested; by default EventName's ("" hears all).
    virtual bool Hears(const std::string& name) const;
    virtual bool LinksScene() const { return true; }
    // After the subscription and the scene link.
    virtual void Entered() {}
    // The event of the right name while unlatched: true latches.
    virtual bool Accept(const AnyValue& parameter) = 0;
    void Latch();
};

class DialogEndUIAction : public DialogCondition {
protected:
    const char* EventName() const override { return "DialogEndUIAction"; }
    bool Accept(const AnyValue&) override { return true; }
};

class DialogSystemCheckNext : public DialogCondition {
protected:
    const char* EventName() const override { return "DialogSystemCheckNext"; }
    void Entered() override;
    bool Accept(const AnyValue&) override;
};

class DialogSystemCheckGetName : public DialogCondition {
protected:
    const char* EventName() const override { return "DialogSystemCheckGetName"; }
    bool Accept(const AnyValue&) override { return true; }
};

class DialogSelectButton : public DialogCondition {
public:
    std::shared_ptr<IntParameter> CheckValue;
    std::string parameterName;  // run time: from the choice's text event

protected:
    const char* EventName() const override { return "DialogSelectButton"; }
    bool Accept(const AnyValue& parameter) override;
};

// Evaluated at entry and on every event of any name until it holds.
class DialogSystemCheckNovice : public DialogCondition {
public:
    std::shared_ptr<IntParameter> NoviceID;
    std::shared_ptr<BoolParameter> IsPass;

protected:
    const char* EventName() const override { return ""; }
    bool LinksScene() const override { return false; }
    void Entered() override;
    bool Accept(const AnyValue&) override { return Evaluate(); }
    bool Evaluate();
};

void RegisterDialogConditions();

}  // namespace StateMachine::Condition
