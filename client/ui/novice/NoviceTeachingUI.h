#pragma once
// The tutorial overlay "NoviceTeachingMgr": one object for the whole run, made at
// start-up from the built-in template "NoviceTeachingManager" and kept across
// scenes. It plays at most one tutorial at a time: a script of the tutorial map
// "novice_ab_map", run by the overlay's runner, whose tutorial actions call the
// operations below and whose conditions listen for the events the overlay raises
// ("NoviceSystemCheckNext", "NoviceSystemCheckTarget", "NoviceLockEnd",
// "NovicePhoneEndJudge", "NovicePhoneEnd", "NoviceWaitEnd").
//
// Sources: NoviceTeachingUI.cpp (start, load, skip, end, taps, step log),
// NoviceTeachingPresentation.cpp (mask, highlights, typed hints, dialog, effects,
// waits), NoviceHintText.cpp (colour runs of the hint texts).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class UIText;
}  // namespace engine
namespace StateMachine {
class StateMachine;
class StateMachineBehaviour;
}  // namespace StateMachine
class SystemUnlockQueryRow;

class NoviceTeachingUI : public MainMenu, public engine::IPointerClickHandler {
public:
    struct TargetComponentArg {
        std::string UIName, ComponentName;
        bool Show = false;
        int32_t Level = 0;
    };
    struct HintTextArg {
        bool IsOn = false;
        std::string UIName, ComponentName;
        engine::Vector2 ComponentLoc;
        int32_t ContentID = 0, ContentType = 0;
        std::string ImageName;
        engine::Vector2 ImageLoc;
    };
    struct ShowEffectArg {
        bool IsOn = false;
        int32_t EffectType = 0;
        bool IsDefaultEffect = false;
        std::string EffectName, UIName, ComponentName;
        engine::Vector2 ComponentLoc;
        int32_t MoveType = 0;
        float DurationTime = 0;
        int32_t PlayMode = 0, WrapMode = 0;
        engine::Vector2 From, To;
    };
    // A text with its colour runs taken out: positions in characters (code points)
    // of the stripped text, colours as their 8 hexadecimal digits.
    struct ColourRuns {
        std::string text;
        std::vector<int32_t> start, end;
        std::vector<std::string> colour;
        bool malformed = false;  // a run without its parts: the text is shown as it is
    };

    static constexpr float kSkipDelay = 5.0f;
    static constexpr int32_t kTargetOrder = 160;
    static constexpr int32_t kEffectOrder = 161;

    // The overlay, from its creation.
    static inline engine::Ref<NoviceTeachingUI> dialogSys;
    static NoviceTeachingUI* Instance();

    // --- fields (template: the element paths of the overlay) ---
    const SystemUnlockQueryRow* m_Data = nullptr;
    std::vector<engine::Ref<engine::GameObject>> m_ControlTatget;
    std::vector<std::string> m_ControlPath;                  // the path each target was shown by
    std::vector<engine::Ref<engine::GameObject>> m_Listened;  // targets given the click listener
    engine::Ref<engine::Image> m_Mask;
    engine::Ref<engine::Graphic> m_Raycast;  // the root's own graphic
    engine::Ref<engine::GameObject> m_HintTxtObj;
    engine::Ref<engine::RectTransform> m_HintSize, m_HintSize2, m_HintSize3;
    engine::Ref<engine::UIText> m_HintTxt;
    engine::Ref<engine::Image> m_HintBG, m_HintBG00, m_HintBG01, m_HintImg;
    engine::Ref<engine::GameObject> m_ClikHint;
    engine::Ref<engine::Canvas> m_ScreenCanvus;
    engine::Ref<engine::Graphic> m_ScreenPic;
    engine::Ref<engine::RectTransform> m_HintDialogSize1, m_HintDialogSize2;
    engine::Ref<engine::GameObject> m_HintDialogObj;
    engine::Ref<engine::UIText> m_HintDialogTxt;
    engine::Ref<engine::Image> m_HintDialogImg;
    engine::Ref<engine::GameObject> m_DefaultEffect;
    engine::Ref<engine::Button> m_SkipBtn;
    bool m_CanAutoClose = false;
    std::vector<engine::Ref<engine::GameObject>> m_ShowObj;
    engine::Ref<StateMachine::StateMachineBehaviour> state;
    engine::Ref<StateMachine::StateMachineBehaviour> m_OwnRunner;  // the template's runner
    bool IsEditorMode = false;
    bool IsCheckTarget = false;
    bool m_LoadingBlockClick = false;
    bool m_IsUILocked = false;
    engine::Ref<engine::UIText> m_NowContent;
    bool m_checkdialog = false, m_waiting = true, m_reset = false;
    std::string m_textContext;
    int32_t m_textIndex = 0;
    float m_speed = 0.05f;
    float m_txtCount = 0, m_AllTime = 0;
    std::vector<int32_t> m_TxtStartPos, m_TxtEndPos;
    std::vector<std::string> m_TxtColor;
    int32_t m_txtLength = 0;  // characters of m_textContext
    engine::RoutineHandle m_EffectRoutine;
    float m_ScreenWidth = 720, m_ScreenHeight = 1280;
    int32_t m_LastLogTextIndex = 0;

    // --- screen operations ---
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    // --- running and ending ---
    bool PlayNovice(const SystemUnlockQueryRow* row);
    bool IsPlaying() const;
    void LoadNoviceTeachingDataByName(const std::string& name, const SystemUnlockQueryRow* row);
    void AllEnd();
    void EndSignal();
    void SkipNovice();
    void ShowSkipBtn();
    void ReturnTargetComponent(const std::string& path);
    void FindTarget(const std::string& path);
    void LogNovice();
    void EndLock();
    void PhoneEndJudge(bool finished);
    void PhoneEnd();
    void SetRayCast(bool on);
    // The row's own prerequisite (the checks by row id); rows not listed pass.
    static bool CheckNovice(const SystemUnlockQueryRow& row);

    // --- presentation ---
    void SetMask(bool on, engine::Color colour);
    void InitTargetComponent(const TargetComponentArg& arg);
    void InitSetHintText(const HintTextArg& arg);
    void InitSetHintDialog(bool on, int32_t contentID, const std::string& imageName);
    void SetHintWindow(int32_t titleID, int32_t contentID, const std::string& imageName);
    void InitShowEffect(const ShowEffectArg& arg);
    void CloseWindow(const std::string& windowName);
    void LockReturn();
    void NoviceCheckPhoneEnd();
    void WaitSecond(float seconds);
    void NoviceCallLock();
    void CardLock();
    // Completes the text being typed (the typing layer's tap, and the end of typing).
    void CompleteText();

    // --- colour runs ---
    static ColourRuns StripColour(const std::string& text);
    // The first `count` characters of the stripped text with their runs' tags.
    static std::string ColouredPrefix(const ColourRuns& runs, int32_t count);
    static int32_t CharCount(const std::string& text);
    // The hint bubble's text height: 40 a line of 12 characters.
    static float HintTextHeight(int32_t length) { return 40.0f * static_cast<float>((length + 11) / 12); }
    static float DialogTextHeight(int32_t length) { return 40.0f * static_cast<float>((length + 9) / 10); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnScript(std::shared_ptr<StateMachine::StateMachine> script);
    void SendEvent(const std::string& name, const std::string& text, bool hasText);
    void LowerTargets();
    void StartTyping();
    void ShowPrefix();
    engine::Routine WaitLoadingBlock();
    engine::Routine FindScreen(std::string uiName, bool forHint, bool forEffect, engine::GameObject** out, bool* found);
    engine::Routine RequestScreen(std::string uiName, engine::GameObject** out, bool* found);
    engine::Routine TargetRoutine(TargetComponentArg arg);
    engine::Routine HintTextRoutine(HintTextArg arg);
    engine::Routine EffectRoutine(ShowEffectArg arg);
    engine::Routine CloseWindowRoutine(std::string windowName);
    engine::Routine LockReturnRoutine();
    engine::Routine PhoneEndRoutine();
    engine::Routine WaitRoutine(float seconds);
    ColourRuns m_Runs;
    // The screens this overlay made itself (no screen manager, or authoring mode), by name.
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> m_OwnScreens;
};

// Put by the feature-lock gate on a start element: starts its row once the
// element is active, at most once for the component's lifetime.
class NoviceCheck : public engine::Behaviour {
public:
    const SystemUnlockQueryRow* m_Novice = nullptr;
    bool m_IsExcute = false;

    void SetData(const SystemUnlockQueryRow* row);
    void LoadNoviceTeaching();

protected:
    void OnEnable() override;
};

// Registers the overlay's template classes and fills the registration points
// that wait for the tutorial.
void RegisterNoviceTypes();
