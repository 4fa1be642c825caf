/*
 * Asks a question with up to three options and passes on the score of the one chosen. SetData
 * builds one cell per option row, tying a button to its result panel. A tap makes the cell show
 * its own result and then report its number to the screen, which marks the cells as selected,
 * stores the choice and, a second later, ends the special event with the score.
 */
#include "client/ui/stage/minigames/MainStageSelectionUI.h"

#include "client/store/core/DB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/StoppableWait.h"
#include "engine/anim/Animator.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

using EUI = UIName::EUI;

// Missing objects or a missing row leave the matching parts empty, and SetSelect then falls back
// to a rating and score of 0.
StageSelection::StageSelection(engine::GameObject* selection, engine::GameObject* result, const ZySelectQueryRow* row,
                               int32_t select)
    : m_Selection(selection), m_Result(result), m_SelectQueryRow(row), m_Select(select) {
    m_SelectionButton = selection ? selection->GetComponent<engine::Button>() : nullptr;
    m_SelectionText = UIElement::Get<engine::UIText>(selection, "text");
    m_ResultNormal = UIElement::Find(result, "normal");
    m_ResultPerfect = UIElement::Find(result, "perfect");
    m_ResultScoreAnimator = UIElement::Get<engine::Animator>(result, "extrascore");
    m_ResultScoreText = UIElement::Get<engine::UIText>(result, "extrascore/text");
    if (row) MiniGame::SetText(m_SelectionText.get(), row->m_Content);
    if (engine::Button* b = m_SelectionButton.get()) {
        // The button belongs to the screen's layout and can be bound again by a later SetData, so
        // old listeners go first and one tap makes one call.
        b->onClick.RemoveAllListeners();
        // The screen owns the cells and destroys them with its objects.
        b->onClick.AddListener([this] { SetSelect(); });
    }
}

// Shows this option's result, then reports to the screen. The cell does not set m_IsSelected
// itself; the lock comes from the screen, which marks the cells in its own SetSelect.
void StageSelection::SetSelect() {
    if (m_IsSelected) return;
    const int32_t rating = m_SelectQueryRow ? m_SelectQueryRow->m_Evaluation : 0;
    UIElement::Show(m_Result, true);
    // Evaluation 1 shows the perfect panel and 2 the normal one; any other value shows just the
    // score.
    UIElement::Show(m_ResultNormal, rating == 2);
    UIElement::Show(m_ResultPerfect, rating == 1);
    MiniGame::SetText(m_ResultScoreText.get(), MiniGame::PlusScore(m_SelectQueryRow ? m_SelectQueryRow->m_ScoreValue1 : 0));
    MiniGame::PlayFromStart(m_ResultScoreAnimator.get(), ExtreScoreAnimationName);
    // The screen is looked up by its id, and without it the choice is neither stored nor scored.
    if (auto* ui = UIManager::GetUI<MainStageSelectionUI>(EUI::ui_mainstage_selection)) ui->SetSelect(m_Select);
}

// FindChilds must run before SetData, which hands the found objects to the new cells.
bool MainStageSelectionUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MainStageSelectionUI.Init");
    SetMenuShow(false, false, false, false);
    FindChilds();
    SetData();
    return true;
}

void MainStageSelectionUI::SetMenuState() {
    ZY_HOTFIX("MainStageSelectionUI.SetMenuState");
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void MainStageSelectionUI::OnBackKey() {
    ZY_HOTFIX("MainStageSelectionUI.OnBackKey");
    MainStagePerformanceUI::MiniGameBackKey();
}

std::string MainStageSelectionUI::GetName() const { return gameObject() ? gameObject()->name() : std::string(); }

void MainStageSelectionUI::FindChilds() {
    engine::GameObject* root = gameObject();
    m_TxtQuestion = UIElement::Get<engine::UIText>(root, "e1007/bg1/question");
    for (size_t i = 0; i < 3; ++i) {
        // Object names count from 1, so index 0 holds selection01 and result01.
        const std::string n = std::to_string(i + 1);
        m_Selections[i] = UIElement::Find(root, "e1007/bg1/selections/selection0" + n);
        m_Results[i] = UIElement::Find(root, "e1007/bg1/results/result0" + n);
    }
    m_PauseSet.Collect(root, true);
    m_PauseSet.m_UIParticleSystems.clear();  // this game pauses animators and tweens only
}

// Rebuilds the cells for the current stage. Without a stage or an option group the screen is left
// with no cells, and a missing question row leaves the text as it was.
void MainStageSelectionUI::SetData() {
    ZY_HOTFIX("MainStageSelectionUI.SetData");
    m_Data = DB::IsValid() && DB::Stage() ? DB::Stage()->m_NowSelecetMainMapStage : nullptr;
    // The click listeners hold a pointer to their cell, and the buttons outlive the cells, so they
    // are detached before the cells are freed.
    for (auto& cell : m_StageSelections)
        if (engine::Button* b = cell->m_SelectionButton.get()) b->onClick.RemoveAllListeners();
    m_StageSelections.clear();
    if (!m_Data) return;
    if (const StageTextQueryTable* texts = QueryDB::StageText())
        if (const ZyStageTextQueryRow* q = texts->GetDataByID(m_Data->m_SelectTxtID))
            MiniGame::SetText(m_TxtQuestion.get(), q->m_Content);
    const SelectQueryTable* select = QueryDB::Select();
    m_SelectQueryGroup = select ? select->GetDataByGroup(m_Data->m_SelectID) : nullptr;
    if (!m_SelectQueryGroup) return;
    // Options are keyed 1 to 3 while the arrays start at 0. A missing option is skipped, so with
    // rows 1 and 3 the second cell still carries number 3 and uses the objects at index 2.
    for (int32_t a = 1; a <= 3; ++a)
        if (const auto* row = m_SelectQueryGroup->Find(a); row && *row)
            m_StageSelections.push_back(std::make_unique<StageSelection>(
                m_Selections[static_cast<size_t>(a - 1)].get(), m_Results[static_cast<size_t>(a - 1)].get(), *row, a));
}

// Marks the cells, not just the tapped one, so that the first choice stands. The score is read
// again from the group by option number, from the same field the cell displayed, and is 0 if there
// is no such row.
void MainStageSelectionUI::SetSelect(int32_t a) {
    ZY_HOTFIX("MainStageSelectionUI.SetSelect", a);
    for (auto& cell : m_StageSelections) cell->IsSelected(true);
    if (DB::IsValid() && DB::Stage()) DB::Stage()->m_StageData.m_Select = a;
    int32_t score = 0;
    if (m_SelectQueryGroup)
        if (const auto* row = m_SelectQueryGroup->Find(a); row && *row) score = (*row)->m_ScoreValue1;
    StartRoutine(End(score));
}

// The second gives the player time to see the result; a pause holds it, which also delays the end
// of the event.
engine::Routine MainStageSelectionUI::End(int32_t score) {
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    if (MainStagePerformanceUI* p = MiniGame::Performance()) p->EndSpecialEvent(score);
}

// Holds the wait in End through the flag and stops the collected playback.
void MainStageSelectionUI::Pause() {
    ZY_HOTFIX("MainStageSelectionUI.Pause");
    m_IsPause = true;
    m_PauseSet.Pause();
}

void MainStageSelectionUI::Resume() {
    ZY_HOTFIX("MainStageSelectionUI.Resume");
    m_IsPause = false;
    m_PauseSet.Resume();
}
