#pragma once
// The bubble tapping game "ui_mainstage_random" (stage event 3): after a 3-2-1
// count-down bubbles rise from nine spawn points to an end line, weaving between
// side walls; a bubble tapped before the line scores. The game lasts the stage
// row's time or ends at its maximum score; a 23-mark bar shows the score, the
// result shows for a second and the score goes to the performance.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/stage/IMainStagePerformanceUI.h"
#include "client/ui/stage/minigames/MiniGameCommon.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class EntertainmentPerformanceQueryRow;
class EntertainmentStageQueryRow;
class SystemLockState;
class SystemUnlockQueryRow;
class ZyMainMapQueryRow;
namespace ZyUI {
class WindowNoviceTeaching;
}
namespace engine {
class Animator;
class GameObject;
class UIText;
}  // namespace engine

// One live bubble, stepped by the screen.
class StageRandomBubble {
public:
    StageRandomBubble(engine::GameObject* bubble, engine::GameObject* endLine, const EntertainmentStageQueryRow* stage,
                      const EntertainmentPerformanceQueryRow* row);
    void Update(float deltaTime);
    void OnPointerDown();
    // Out of play without score (the game's end).
    void SetInactive() { IsActive = false; }

    int32_t Score() const { return m_Score; }
    engine::GameObject* Bubble() const { return m_Bubble.get(); }
    bool IsDestory() const { return m_IsDestory; }
    // Where the bubble was when it left play.
    engine::Vector3 LastPosition() const { return m_LastPosition; }

    bool IsGood = false, IsMiss = false, IsActive = false;
    // Resolved by the screen (score and effects counted once).
    bool m_Resolved = false;

    engine::Ref<engine::GameObject> m_Bubble, m_EndLine;
    const EntertainmentStageQueryRow* m_StageQueryRow = nullptr;
    const EntertainmentPerformanceQueryRow* m_PerformanceQueryRow = nullptr;
    int32_t m_Score = 0;
    float m_VerticalSpeed = 0, m_HorizontalSpeed = 0, m_LeftWall = 0, m_RightWall = 0;
    int32_t m_Direction = 1;

private:
    bool m_IsDestory = false;
    engine::Vector3 m_LastPosition{};
};

class MainStageRandomUI : public MainMenu, public ISpecialEventUI {
public:
    static constexpr const char* ExtreScoreAnimationName = "mainstageperformance_extrascore";
    static constexpr int kProgressPoints = 23;

    ~MainStageRandomUI() override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh, IRefreshData*) override {}
    void SetMenuState() override;
    void OnBackKey() override;

    // ISpecialEventUI
    std::string GetName() const override;
    void Pause() override;
    void Resume() override;

    void SetData();
    void EndGame();
    void UpdateProgressPoints();
    // Marks lit for a score of a maximum: ceil(23 × score / max); a maximum of 0 or less lights every mark.
    static int32_t LitPoints(float score, float maxScore);

    const ZyMainMapQueryRow* m_Data = nullptr;
    const EntertainmentStageQueryRow* m_StageQueryRow = nullptr;
    std::vector<const EntertainmentPerformanceQueryRow*> m_BubblePerformances;
    bool m_IsStart = false, m_IsEnd = false;
    float m_Time = 0, m_EndTime = 0, m_Score = 0, m_MaxScore = 0;
    std::vector<std::unique_ptr<StageRandomBubble>> m_RandomBubbles;
    engine::RoutineHandle m_EndCountDown;
    bool m_IsPause = false;
    PlaybackPauseSet m_PauseSet;
    const SystemLockState* m_SystemLockState = nullptr;
    const SystemUnlockQueryRow* m_NoviceRow = nullptr;
    engine::Ref<ZyUI::WindowNoviceTeaching> m_WindowNoviceTeaching;
    bool m_NoviceDue = false;
    bool isFirstHint = false;
    // The score reported to the performance, once the result has shown (-1 before).
    int32_t m_ReportedScore = -1;

    engine::Ref<engine::UIText> m_TimeText, m_ResultScoreText;
    std::array<engine::Ref<engine::GameObject>, kProgressPoints> m_ProgressPoints;
    std::array<engine::Ref<engine::GameObject>, 9> m_SpawnPoints;
    std::array<engine::Ref<engine::GameObject>, 4> m_CountItems;
    engine::Ref<engine::GameObject> m_EndLine, m_SpawnArea, m_BubbleTemplate, m_EffectTemplate, m_GoodTemplate,
        m_MissTemplate, m_StartCountDown, m_ResultNormal, m_ResultPerfect;
    engine::Ref<engine::Animator> m_ResultScoreAnimator;

    void Update() override;

private:
    void FindChilds();
    void SetTimeText(float seconds);
    void StartGame();
    void Resolve(StageRandomBubble& bubble);
    void ShowCopy(engine::GameObject* original, engine::Vector3 position, float seconds);
    void FirstHint();
    engine::Routine StartCountDown();
    engine::Routine Play();
    engine::Routine EndCountDown();
    engine::Routine ShowResult();
    engine::Routine SecondHint(engine::Ref<engine::GameObject> bubble);
    engine::Routine RemoveLater(engine::Ref<engine::GameObject> copy, float seconds);
    bool m_Found = false;
};
