#pragma once
// The show game "ui_show_game": after a 5 s count-down, bubbles rise from nine
// spawn points at the times of the stage's performance rows; a tapped bubble gives
// gold, or an item when the server placed a drop in it, and fills the bonus gauge.
// A full gauge switches once to the extra mode: the bubbles stand still and the
// player taps rapidly while the character talks and comes closer. When the stage
// time runs out the tapped bubbles go to the server, whose answer opens the result.
// The first show runs the tutorial's steps 3 to 7 (ShowGameNovice.cpp).
#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/store/player/ShowData.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/show/ShowGameParts.h"
#include "client/ui/show/ShowGameRules.h"
#include "engine/core/Routine.h"

class EntertainmentStageQueryRow;
class EntertainmentPerformanceQueryRow;
class SystemLockState;
class TextQueryRow;
namespace ZyUI {
class WindowNoviceTeaching;
}
namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Tween;
class UIText;
}  // namespace engine

class ShowGameUI : public MainMenu {
public:
    static constexpr int32_t kSpawnPoints = 9;
    static constexpr int32_t kPerformers = 4;

    void OnPreLoad(IAsyncRequestLoad*) override {}
    void OnBackKey() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Written by the show screen before the game is pushed.
    std::shared_ptr<ShowData> m_ShowInfo;
    const EntertainmentStageQueryRow* m_QueryData = nullptr;

    void GetChilds();
    void SetData();
    void GetCharacterTalks();
    std::string GetCharacterTalk(int32_t state);
    void StartGame();
    void AddClick(ZyUI::EntertainmentBubble& bubble);
    void UpdateScore();
    void UpdateProgressPoints();
    void EnterExtraMode();
    void StartExtraMode();
    void ClickExtra();
    void LeaveExtraMode();
    void EndExtraMode();
    void EndGame();
    void Pause();
    void Resume(bool forced);
    void BackCheck();
    void OnShowFinish();

    // The tutorial (ShowGameNovice.cpp).
    bool IsNovicePending() const;
    void CheckNoviceTeaching();
    void SetNoviceTeachingSetting();
    engine::Routine ThirdHint(engine::Ref<engine::GameObject> bubble);
    engine::Routine FourthHint();
    engine::Routine FifthHint(engine::Ref<engine::GameObject> bubble);
    void SixthHint(engine::Ref<engine::GameObject> bubble);
    void HintOnBubble(ETextIndex text, engine::Ref<engine::GameObject> bubble, std::function<void()> then);
    engine::Routine SeventhHint();

    // Flags.
    bool m_IsStart = false, m_IsEnd = false, m_HaveExtra = false, m_IsInExtra = false, m_IsPause = false,
         m_StateBeforePause = false, m_ExecuteNovice = false;
    // Times in seconds.
    float m_Time = 0, m_EndTime = 0, m_ExtraTime = 0, m_ExtraEndTime = 0;
    float m_Score = 0, m_MaxScore = 0;
    int32_t m_MoneyCount = 0, m_ItemCount = 0, m_EnterExtraScore = 0, m_TotalClickTime = 0, m_ClickTime = 0,
            m_ExtraScoreLimit = 0;
    std::vector<int32_t> m_ClickIDs;
    std::vector<const EntertainmentPerformanceQueryRow*> m_BubblePerformances;
    std::vector<std::unique_ptr<ZyUI::EntertainmentBubble>> m_EntertainmentBubbles;
    std::map<int32_t, std::vector<const TextQueryRow*>> m_CharacterTalks;
    const TextQueryRow* m_TalkTextQueryRow = nullptr;
    engine::RoutineHandle m_StartCountDown, m_ResumeCountdown;
    // The tutorial's lock row (its m_systemID); the state is looked up in the live list each time.
    int32_t m_NoviceSystemID = 0;
    const SystemLockState* LockState() const;
    engine::Ref<ZyUI::WindowNoviceTeaching> m_WindowNoviceTeaching;

    // Children.
    engine::Ref<engine::Button> m_BackBtn;
    engine::Ref<engine::GameObject> m_CountDown, m_CountDownTime;
    engine::Ref<engine::Animator> m_CountDownAnimator;
    std::array<engine::Ref<engine::GameObject>, kSpawnPoints> m_SpawnPoints;
    engine::Ref<engine::GameObject> m_BubbleTemplate, m_DisappearEffect, m_GoodEffect, m_MissEffect, m_EndLine;
    engine::Ref<engine::GameObject> m_EndCountDown;
    engine::Ref<engine::UIText> m_EndTimeText, m_GoldText, m_ItemText;
    engine::Ref<engine::Image> m_Change;
    engine::Ref<engine::Tween> m_TweenerTrans, m_TweenerBack;
    engine::Ref<engine::GameObject> m_ExtraPanel, m_Character, m_ClickEffect, m_TalkBackground;
    engine::Ref<engine::Button> m_ExtraClick;
    engine::Ref<engine::UIText> m_TalkText, m_BonusTimeText;
    engine::Ref<engine::Image> m_BonusImage;
    engine::Ref<engine::GameObject> m_Progress;
    std::array<engine::Ref<engine::GameObject>, ShowGameRules::kProgressPoints> m_ProgressPoints;
    engine::Ref<engine::GameObject> m_TopLine, m_BottomLine;
    engine::Ref<engine::SkeletonGraphic> m_LeftRabbit, m_RightRabbit;
    std::array<engine::Ref<engine::SkeletonGraphic>, kPerformers> m_Performers;
    engine::Ref<engine::SkeletonGraphic> m_NowChar;
    std::unique_ptr<ZyUI::EntertainmentCharacter> m_EntertainmentCharacter;

protected:
    void OnDestroy() override;

private:
    engine::Routine CountDown();  // the count-down's ticks before the game starts or goes on
    engine::Routine StartCountDown();
    engine::Routine ResumeCountDown();
    engine::Routine Play();
    // Adds the frame time on each frame after one in which the game was neither paused nor in extra mode.
    engine::Routine StoppableWaitForSeconds(float seconds);
    engine::Routine RemoveAfter(engine::Ref<engine::GameObject> copy, float seconds);
    void SpawnEffect(engine::GameObject* effect, const ZyUI::EntertainmentBubble& bubble, float seconds);
    void FreezeAnimations(bool freeze);
    void ShowPlayLook(bool on);
    int32_t CountedExtraTaps() const;
    bool m_Found = false;
    bool m_Ticking = false;  // this frame counts for the pausable waits
};
