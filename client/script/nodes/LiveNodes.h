#pragma once
// The live scene's script nodes. The live scene ("LiveScene", LiveSystemUI) is
// reached through ILiveSystemScene, the operations its screen offers the nodes,
// and the registration point LiveSceneLink::Current, which the live scene fills
// with its open screen (none: the nodes do nothing on the scene). The actions
// mirror the dialogue scene's (same fields, same argument order) and finish in
// their entry frame; the conditions latch as the chat and call conditions do.
#include <cstdint>
#include <memory>
#include <string>

#include "client/net/ServiceSlot.h"
#include "client/script/Nodes.h"
#include "client/script/Parameters.h"
#include "engine/core/Math.h"

namespace StateMachine {
class StateMachineBehaviour;
}  // namespace StateMachine

// What the live nodes call on the open live screen.
class ILiveSystemScene {
public:
    virtual ~ILiveSystemScene() = default;
    // The scene link: the screen raises its events on this runner.
    virtual void SetRunner(StateMachine::StateMachineBehaviour* runner) = 0;
    virtual void SetUIChar(int32_t charID, int32_t position, int32_t level, int32_t eyes, int32_t mouth,
                           int32_t mouthEnd, int32_t body, float mouthTime, int32_t item, int32_t charState,
                           bool shadow) = 0;
    virtual void LateEnd() = 0;
    virtual void SetBGM(int32_t id, int32_t state) = 0;
    virtual void SetSound(int32_t id, int32_t state) = 0;
    virtual void SetVoice(int32_t id, int32_t delay) = 0;
    virtual void SetUIAction(int32_t kind, int32_t direction, int32_t delay) = 0;
    virtual void SetBackGround(int32_t id, int32_t fromType, int32_t type, float delay, engine::Color colour) = 0;
    virtual void SetUISelect(int32_t size, int32_t groupID, const std::string& parameterName) = 0;
    virtual void SetUIState(int32_t dialogState, int32_t bgType, int32_t contentType, int32_t nameLoc, int32_t imageID,
                            int32_t nameID, int32_t contentID, float delayTime, engine::Color nameColor,
                            engine::Color txtColor) = 0;
    // Adds a step's seconds to the step end time (LiveStepClock::Add).
    virtual void CheckEnd(float endTime) = 0;
};

// The open live screen. Filled by the live scene. Empty: no live scene (null).
struct LiveSceneLink {
    static inline ServiceSlot<ILiveSystemScene*()> Current{"LiveSystemUI.liveSys"};
    static ILiveSystemScene* Scene() { return Current.Call(nullptr); }
};

// The live scene's step end time on its playback clock: it only grows, by each
// entered step's seconds (a negative step is an authoring slip and adds nothing).
struct LiveStepClock {
    float m_EndTime = 0;
    void Add(float seconds) {
        if (seconds > 0) m_EndTime += seconds;
    }
    // The clock has passed the end: "LiveSystemNext" is due (every frame until the next step).
    bool Passed(float clock) const { return clock > m_EndTime; }
};

namespace StateMachine::Action {

class LiveSceneAction : public StateAction {
public:
    void OnEnter() override;

protected:
    virtual void Act(ILiveSystemScene* scene) = 0;
};

class LiveSystemCharSet : public LiveSceneAction {
public:
    std::shared_ptr<IntParameter> Char1ID, Char1PosType, Char1Level, Char1EyesAction, Char1MouthAction;
    std::shared_ptr<FloatParameter> Char1MouthTime;
    std::shared_ptr<IntParameter> Char1MouthEndAction, Char1HandAction, Char1ItemAction, Char1State;
    std::shared_ptr<BoolParameter> Char1Overlay;

protected:
    void Act(ILiveSystemScene* scene) override;
};

class LiveSystemEnd : public LiveSceneAction {
protected:
    void Act(ILiveSystemScene* scene) override;
};

class LiveSystemMusic : public LiveSceneAction {
public:
    std::shared_ptr<IntParameter> BGMID, BGMState, SoundID, SoundState, VoiceID, VoiceDelayTime;

protected:
    void Act(ILiveSystemScene* scene) override;
};

class LiveSystemUIAction : public LiveSceneAction {
public:
    std::shared_ptr<IntParameter> Display_Type, Display_Type2, Delay_Time;

protected:
    void Act(ILiveSystemScene* scene) override;
};

class LiveSystemUIBG : public LiveSceneAction {
public:
    std::shared_ptr<IntParameter> BackGroundID, BackGroundFromType, BackGroundType;
    std::shared_ptr<FloatParameter> DelayTime;
    std::shared_ptr<ColorParameter> BackGroundColor;

protected:
    void Act(ILiveSystemScene* scene) override;
};

class LiveSystemUISelect : public LiveSceneAction {
public:
    std::shared_ptr<IntParameter> toggleSize, toggleGroup;
    std::shared_ptr<StringParameter> parameterName;

protected:
    void Act(ILiveSystemScene* scene) override;
};

class LiveSystemUIState : public LiveSceneAction {
public:
    std::shared_ptr<FloatParameter> DelayTime;
    std::shared_ptr<IntParameter> DialogState, BackGroundType, ContentType, ImageID, TxtNameID, NameLoc;
    std::shared_ptr<ColorParameter> NameColor;
    std::shared_ptr<IntParameter> TxtContentID;
    std::shared_ptr<ColorParameter> TxtColor;

    void SetStageText(State& state) override;

protected:
    void Act(ILiveSystemScene* scene) override;
};

void RegisterLiveActions();

}  // namespace StateMachine::Action

namespace StateMachine::Condition {

class LiveSceneCondition : public StateCondition {
public:
    bool isTrigger = false;  // the latch

    void OnEnter() override;
    void OnExit() override;
    bool Validate() override { return isTrigger; }
    void OnReceive(const std::string& name, const AnyValue& parameter);

protected:
    virtual const char* EventName() const = 0;
    virtual void Entered(ILiveSystemScene*) {}
    virtual bool Accept(const AnyValue& parameter) = 0;
};

class LiveSystemCheckNext : public LiveSceneCondition {
public:
    float EndTime = 0;  // a plain value, seconds

protected:
    const char* EventName() const override { return "LiveSystemNext"; }
    void Entered(ILiveSystemScene* scene) override;
    bool Accept(const AnyValue&) override { return true; }
};

class LiveSystemSelectButton : public LiveSceneCondition {
public:
    std::string CheckParameter;  // a plain value nothing reads
    std::shared_ptr<IntParameter> CheckValue;

protected:
    const char* EventName() const override { return "LiveSelectButton"; }
    bool Accept(const AnyValue& parameter) override;
};

void RegisterLiveConditions();

}  // namespace StateMachine::Condition
