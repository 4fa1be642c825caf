#pragma once
// The staged performance of an entered stage, "ui_mainstage_performance": every
// score part is computed at set-up, then shown phase by phase (opening, the
// player's score, the stage's mini-game, the three team cards and the partner's,
// the fans) on a bar with three stars; taps move the show on, the skip button
// and the back key ask whether to skip. The end stores the parts, sends the
// completion request of the stage's class and closes the mini-game; the server's
// answer opens the result screen.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/stage/IMainStagePerformanceUI.h"
#include "client/ui/stage/PerformanceScore.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class StageRecordData;
class SystemLockState;
class SystemUnlockQueryRow;
class UIParticleSystem;
namespace ZyUI {
class WindowNoviceTeaching;
}
namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class UIText;
}  // namespace engine

// One fan cell of the effect object.
class ExtraScoreItem {
public:
    explicit ExtraScoreItem(engine::GameObject* cell);
    void SetImage(engine::Image* picture);
    void ToTime(float normalizedTime);
    void Pause();
    void Play();

    engine::Ref<engine::GameObject> m_Empty, m_Fan;
    engine::Ref<engine::ParticleSystem> m_EmptySystem;
    engine::Ref<engine::Animator> m_FanAnimator;
    engine::Ref<engine::Image> m_User;
    std::array<engine::Ref<UIParticleSystem>, 3> m_Effects;
};

class MainStagePerformanceUI : public MainMenu, public IMainStagePerformanceUI {
public:
    static constexpr float SCORE_TIME = 1.0f;
    static constexpr float SCORE_TIME2 = 2.0f;
    static constexpr float SCORE_SPEED = 2.0f;
    static constexpr const char* MainPerformance = "mainstage_performance";
    static constexpr const char* BeginAnimationName = "mainstageperformance_begin";
    static constexpr const char* CharScoreAnimationName = "mainstageperformance_charscore";
    static constexpr const char* SpecialEventAnimationName = "mainstageperformance_specialevent";
    static constexpr const char* PreCardAnimationName = "mainstageperformance_precard";
    static constexpr const char* NRCardAnimationName = "mainstageperformance_cardnr";
    static constexpr const char* SRCardAnimationName = "mainstageperformance_cardsr";
    static constexpr const char* FansAnimationName = "mainstageperformance_fans";
    static constexpr const char* ExtreScoreAnimationName = "mainstageperformance_extrascore";
    // The effect's fan text group (its total and three attribute lines), under its canvas.
    static constexpr const char* FanTextGroup = "Canvus/txt";

    ~MainStagePerformanceUI() override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void OnBackKey() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    // The screen's tap handler.
    void NextState();
    void SetSpecialEventScore(int32_t score);
    void CloseBGEffect();
    // A mini-game's back key: toast while a tutorial runs, else the skip question. The rhythm
    // and message games pass their own tutorial state; the others pass nothing.
    static void MiniGameBackKey(const bool* ownTutorial = nullptr);

    // IMainStagePerformanceUI
    void Pause() override;
    void Resume() override;
    void EndPerformance() override;
    void StartSpecialEventScore() override;
    engine::Object* PerformanceObject() override { return this; }

    // The running total on the number, the bar, its glow and the stars.
    void SetUIScore(float x);

    EPerformanceState m_State = EPerformanceState::ePS_None;
    ESkipState m_SkipState = ESkipState::eSS_None;
    StageRecordData* m_StageData = nullptr;
    int32_t m_1StarScore = 0, m_2StarScore = 0, m_3StarScore = 0;
    int32_t m_CharacterScore = 0, m_CardScore = 0, m_FanScore = 0;
    std::array<int32_t, 4> m_CardScores{};
    std::vector<int32_t> m_AbilityType, m_PersonalityType;
    int32_t m_NowCard = 0;
    bool m_IsSpecailEvent = false;
    float BeginAnimationTime = 0, CharScoreAnimationTime = 0, SpecialEventAnimationTime = 0, PreCardAnimationTime = 0,
          FansAnimationTime = 0;
    bool m_FanEffectPause = false;
    bool m_ExecuteNovice = false;
    int32_t m_ExecuteNoviceType = 0;
    bool m_ExecuteFansNovice1 = false, m_ExecuteFansNovice = false;
    const SystemLockState* m_SystemLockState = nullptr;
    const SystemUnlockQueryRow* m_NoviceRow = nullptr;
    engine::Ref<ZyUI::WindowNoviceTeaching> m_WindowNoviceTeaching;
    std::vector<engine::Ref<engine::Animator>> m_Animators, m_PausedAnimators;
    std::vector<engine::Ref<UIParticleSystem>> m_UIParticleSystems, m_PausedUIParticleSystems;
    std::vector<std::unique_ptr<ExtraScoreItem>> m_ExtraList;
    // The effect object, once loaded (destroyed with the screen).
    engine::Ref<engine::GameObject> m_Effect;
    // The request the end sent, for tests and the log.
    EPerformanceRequest m_SentRequest = EPerformanceRequest::None;
    float m_ShownScore = 0;

    engine::Ref<engine::GameObject> m_Touch, m_TopScore, m_SkipBtn, m_Glow;
    engine::Ref<engine::UIText> m_TotalText, m_PopText;
    engine::Ref<engine::Slider> m_Bar;
    std::array<engine::Ref<engine::GameObject>, 3> m_StarMarks;
    std::array<engine::Ref<engine::Image>, 4> m_CardImages;
    std::array<engine::Ref<engine::Image>, 3> m_FanImages, m_FanBGs;
    engine::Ref<engine::Animator> m_PopAnimator;
    engine::Ref<engine::Image> m_Bg;

private:
    void FindChilds();
    void SetUp();
    void SetUpNovice();
    void OnEffectLoaded(engine::GameObject* effect);
    engine::Routine LoadEffect();
    void PlayMain(const char* state, float normalizedTime = 0.0f);
    bool MainAtEnd() const;
    void Pop(int32_t value);
    void Tap(bool on);
    void StopRoutines();
    void OpenSpecialEvent();
    void PushSpecialEvent(ZyUI::UI* ui, bool pushed);
    void End();
    void SendComplete(int32_t total);
    int32_t CardTotal(int32_t upTo) const;
    void PlayCardAnimation();
    void SetFansAnimation();
    void CollectPausables(engine::GameObject* root);
    bool HasExperts() const;
    bool IsNoviceDone(int step) const;

    engine::Routine StartBegin();
    engine::Routine StartCharacterScore();
    engine::Routine StartSpecialEvent();
    engine::Routine SpecialEventScore();
    engine::Routine PreCardTime();
    engine::Routine StartCardScore();
    engine::Routine StartFansScore();
    engine::Routine PauseFanEffect();
    engine::Routine ShowFanScore();
    engine::Routine FansNoviceStep();
    engine::Routine CheckNoviceHint(int step);

    engine::RoutineHandle m_StartBegin, m_StartCharacterScore, m_StartCardScore, m_StartFansScore, m_LastFansScore,
        m_SpecialEvent, m_EventScore, m_PreCard, m_Hold, m_Hint;
    // Which card set the current card plays: the rare one or the normal one.
    bool m_RareSet = false;
    bool m_FansStarted = false;
    bool m_Found = false;
    bool m_Ended = false;
    int m_HintDone = 0;  // the last hint step shown
};
