#pragma once
// The call scene "PhoneSystem": one screen that plays one call record of the call
// store (RecordDB::m_NowReadingRecord) with the record's script, run by the
// StateMachineBehaviour on the child "statemachine". Lines type into the caller's
// or the player's bubble; a tap shows the rest of a typing line, tells the script
// to go on ("PhoneSystemCheckNext") and, at a state without transitions, ends the
// call. A choice only sets a script parameter ("PhoneSelectButton" twice: the
// parameter name, then the 0-based index). The first end of an unfinished record
// sends "UIFinishRecord", once.
//
// The live screen is published in `phoneSys` from its creation; the script nodes,
// the tutorial runner (LockReturn, CheckEnd, m_bBlockEnd) and the back key reach
// the scene only through it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Tween;
class UIText;
}  // namespace engine
namespace StateMachine {
class StateMachine;
class StateMachineBehaviour;
}  // namespace StateMachine
class RecordData;

class PhoneSystemUI : public MainMenu {
public:
    static inline engine::Ref<PhoneSystemUI> phoneSys;
    static constexpr const char* kCheckNext = "PhoneSystemCheckNext";
    static constexpr const char* kSelectButton = "PhoneSelectButton";
    static constexpr const char* kDelayVoice = "DelaySetVoice";

    // --- fields ---
    engine::Ref<StateMachine::StateMachineBehaviour> state;
    engine::Ref<engine::Image> m_BgImage;
    engine::Ref<engine::RectTransform> m_ImgPos;
    engine::Ref<engine::UIText> m_NameTxt;
    engine::Ref<engine::GameObject> m_TalkArea;
    engine::Ref<engine::GameObject> m_NPCTalk;
    engine::Ref<engine::UIText> m_NPCTxt;
    engine::Ref<engine::GameObject> m_PlayerTalk;
    engine::Ref<engine::UIText> m_PlayerTxt, m_PlayerNameTxt;
    engine::Ref<engine::Tween> m_TweenerFlip;
    engine::Ref<engine::UIText> m_NowContent;
    engine::Ref<engine::GameObject> m_SelectArea, m_SelectGroup;
    engine::Ref<engine::Button> m_FirstButton;
    std::vector<engine::Ref<engine::Button>> m_SelectBtns;
    std::string m_ParameterName;
    engine::Ref<engine::Button> m_BackBtn;
    std::string m_textContext;
    float m_txtCount = 0;
    float m_AllTime = 0;
    float m_speed = 0.05f;
    bool m_waiting = false;
    bool m_ChatPlay = true;
    bool m_CheckDialogSystemAllEnd = false;
    bool m_DialogEnd = false;
    bool m_bBlockEnd = false;
    int32_t m_NowBGM = 0;
    int32_t m_VoiceID = 0;
    std::shared_ptr<RecordData> m_NowRecordData;
    bool IsEditorMode = false;
    // The finish request went for this record (at most once per scene).
    bool m_FinishSent = false;

    // --- script-facing operations ---
    void SetUIState(int32_t lineState, int32_t talker, int32_t textID);
    void SetUISelect(int32_t count, int32_t group, const std::string& parameterName);
    void SetSound(int32_t bgmID, int32_t bgmState, int32_t soundID, int32_t soundState, int32_t voiceID,
                  int32_t voiceDelay);
    void SetBackGround(int32_t cardID);
    void CheckDialogSystemAllEnd();
    void LockReturn();

    // --- the rest ---
    void OnScreenTap();
    void BackBtn();
    void End();
    void CheckEnd();
    void SelectButton(int32_t index);
    void StopVoice();
    std::string GetData();
    void RemoveRedPoint();
    void InitSetting();
    void Tweener_Flip();
    static std::string ChangeContext(const std::string& text);
    void SetBGM(int32_t id, int32_t bgmState);
    void DelaySetVoice();
    size_t LineLength() const { return m_LineLength; }

    bool Init(IAsyncRequestLoad* request) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GetChilds();
    engine::Routine StartUp();
    void ShowLineText();
    bool m_Started = false;
    size_t m_LineLength = 0;
    size_t m_ShownUnits = SIZE_MAX;
};

// Registers the call scene's component types and fills its registration points.
void RegisterCallTypes();
