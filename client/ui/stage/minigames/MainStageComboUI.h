#pragma once
// The note track mini-game "ui_mainstage_combo": notes of the stage's sheet
// slide right along a track; a press on the touch area scores every note that
// overlaps the target and changes the track speed. The game ends at the stage's
// maximum score or when its time runs out, shows the result for a moment and
// hands the score to the performance screen.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/stage/IMainStagePerformanceUI.h"
#include "client/ui/stage/minigames/StageComboNote.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class StageComboQueryRow;
class StageComboSheetQueryRow;
class SystemLockState;
namespace ZyUI {
class WindowNoviceTeaching;
}
namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Tween;
class UIText;
}  // namespace engine

class MainStageComboUI : public MainMenu, public ISpecialEventUI {
public:
    static constexpr float NOTE_DISTANCE = 128;
    static constexpr int32_t MARKS = 23;
    static constexpr const char* ExtreScoreAnimationName = "mainstageperformance_extrascore";

    // Lit progress marks for a score: ceil(23 × score / max); a maximum of 0 or less lights all.
    static int32_t MarksFor(float score, float maxScore);

    void OnPreLoad(IAsyncRequestLoad*) override {}
    void OnBackKey() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh, IRefreshData*) override {}
    void SetMenuState() override;

    // ISpecialEventUI
    std::string GetName() const override;
    void Pause() override;
    void Resume() override;

    void SetData();
    void StartGame();
    void TouchAreaPointerDown();
    void EndGame();

    bool m_IsStart = false, m_IsEnd = false, m_IsPause = false;
    float m_Time = 0, m_EndTime = 0;
    float m_Speed = 0, m_MinSpeed = 0, m_MaxSpeed = 0;
    float m_Score = 0, m_MaxScore = 0;
    float m_WidthScale = 1, m_HeightScale = 1;
    float m_NoteDistance = NOTE_DISTANCE;
    float m_YRange = 50;
    std::vector<std::unique_ptr<StageComboNote>> m_Notes;
    std::vector<const StageComboSheetQueryRow*> m_NoteSheets;
    engine::RoutineHandle m_EndCountDown;
    std::vector<engine::Ref<engine::Animator>> m_Animators, m_PausedAnimators;
    std::vector<engine::Ref<engine::Tween>> m_Tweeners, m_PausedTweeners;
    const SystemLockState* m_SystemLockState = nullptr;
    engine::Ref<ZyUI::WindowNoviceTeaching> m_WindowNoviceTeaching;
    bool isFirstHint = false;

    engine::Ref<engine::GameObject> m_StartCountdown;
    std::array<engine::Ref<engine::GameObject>, 4> m_CountdownSteps;
    engine::Ref<engine::GameObject> m_Track, m_Target, m_NoteTemplate, m_TouchArea, m_Touch;
    engine::Ref<engine::Collider2D> m_TargetCollider;
    engine::Ref<engine::UIText> m_TimeText;
    std::array<engine::Ref<engine::GameObject>, MARKS> m_Marks;
    engine::Ref<engine::GameObject> m_ResultNormal, m_ResultPerfect;
    engine::Ref<engine::Animator> m_ExtraScore;
    engine::Ref<engine::UIText> m_ExtraScoreText;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void FindChilds();
    bool TutorialPending() const;
    void SetMarks();
    engine::Routine StartCountDown();
    engine::Routine Play();
    engine::Routine EndCountDown();
    engine::Routine Ending();
    engine::Routine FirstHint(engine::Ref<engine::GameObject> note);
    engine::Routine SecondHint();

    bool m_Found = false;
    bool m_Ready = false;  // a stage row with notes was found
    int32_t m_ShownSeconds = -1;  // what the time text shows, so an unchanged frame formats nothing
};
