#pragma once
// The answer selection game "ui_mainstage_selection" (stage event 1): a question
// with up to three text answers; the first tap decides, its row gives the score
// and the rating, the choice goes into the stage record and, a second later, the
// score to the performance.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/tables/SelectQueryTable.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/stage/IMainStagePerformanceUI.h"
#include "client/ui/stage/minigames/MiniGameCommon.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ZyMainMapQueryRow;
namespace engine {
class Animator;
class Button;
class GameObject;
class UIText;
}  // namespace engine

// One answer: its button, its result panel and its choice row.
class StageSelection {
public:
    static constexpr const char* ExtreScoreAnimationName = "mainstageperformance_extrascore";
    StageSelection(engine::GameObject* selection, engine::GameObject* result, const ZySelectQueryRow* row, int32_t select);
    void SetSelect();
    bool IsSelected() const { return m_IsSelected; }
    void IsSelected(bool on) { m_IsSelected = on; }

    engine::Ref<engine::GameObject> m_Selection;
    engine::Ref<engine::Button> m_SelectionButton;
    engine::Ref<engine::UIText> m_SelectionText;
    engine::Ref<engine::GameObject> m_Result, m_ResultNormal, m_ResultPerfect;
    engine::Ref<engine::Animator> m_ResultScoreAnimator;
    engine::Ref<engine::UIText> m_ResultScoreText;
    const ZySelectQueryRow* m_SelectQueryRow = nullptr;
    int32_t m_Select = 0;

private:
    bool m_IsSelected = false;
};

class MainStageSelectionUI : public MainMenu, public ISpecialEventUI {
public:
    static constexpr const char* ExtreScoreAnimationName = "mainstageperformance_extrascore";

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
    // The answer a (1 to 3) is final: every cell stops taking taps, the record keeps it, the end starts.
    void SetSelect(int32_t a);

    engine::Ref<engine::UIText> m_TxtQuestion;
    std::array<engine::Ref<engine::GameObject>, 3> m_Selections, m_Results;
    std::vector<std::unique_ptr<StageSelection>> m_StageSelections;
    const ZyMainMapQueryRow* m_Data = nullptr;
    const SelectQueryTable::Options* m_SelectQueryGroup = nullptr;
    bool m_IsPause = false;
    PlaybackPauseSet m_PauseSet;

private:
    void FindChilds();
    engine::Routine End(int32_t score);
};
