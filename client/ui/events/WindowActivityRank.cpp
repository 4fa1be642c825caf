/*
 * Draws the leaderboard and the rank rewards of an event in three windows, one each for story,
 * complex and score events. GetChilds finds the parts and cell templates, Init needs m_Data set
 * beforehand and makes the first draw, and Refresh repeats SetData when the window's own code
 * arrives. Board rows come from the activity store and reward rows from the query tables. Cells
 * are kept between draws: a redraw refills them from the front and clears those left over.
 */
#include "client/ui/events/WindowActivityRank.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/framework/UIElement.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// Null while the store is not valid, so callers check the result before they read a board.
ActivityDB* Activity() { return DB::IsValid() ? DB::Activity() : nullptr; }

// The board sorted by rank (ties in any order); the records stay the store's.
std::vector<const ActivityRankingData*> SortedBoard(int32_t recommendID, int32_t key) {
    // The pointers are borrowed from the store's records and null records are dropped, so the
    // comparator below can read m_Ranking without a check. The list is built anew for each draw.
    std::vector<const ActivityRankingData*> board;
    if (ActivityDB* a = Activity())
        for (const auto& r : a->GetLeaderBoardData(recommendID, key))
            if (r) board.push_back(r.get());
    std::sort(board.begin(), board.end(),
              [](const ActivityRankingData* x, const ActivityRankingData* y) { return x->m_Ranking < y->m_Ranking; });
    return board;
}

// Clears surplus cells after a board shrinks: with 10 cells made and 7 records now, cells 7 to 9
// get null data. The cells stay in the list for a later, longer board.
template <class Cell>
void HideFrom(ShopCommon::ClonedCells<Cell>& cells, size_t from) {
    for (size_t i = from; i < cells.size(); ++i) cells[i]->SetData(nullptr);
}

}  // namespace

// --- story ---

void WindowPlotActivityRank::GetChilds() {
    engine::GameObject* root = gameObject();
    m_SelfRank = UIElement::Find(root, "window/page_rank/self");
    m_RankButton = UIElement::Get<engine::Button>(root, "window/button_rank");
    m_RewardButton = UIElement::Get<engine::Button>(root, "window/button_reward");
    m_PageRank = UIElement::Find(root, "window/page_rank");
    m_PageReward = UIElement::Find(root, "window/page_reward");
    m_PlotActivityRankRankItems.SetTemplate(UIElement::Find(root, "window/page_rank/list/viewport/content/item"));
    m_PlotActivityRankRewardItems.SetTemplate(UIElement::Find(root, "window/page_reward/list/viewport/content/item"));
    // Both buttons share one handler, because after a toggle only the button leading to the other
    // page is visible.
    for (engine::Button* b : {m_RankButton.get(), m_RewardButton.get()})
        if (b) b->onClick.AddListener([this] { TogglePage(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([this] { CloseBtnClick(); });
    Util::SetScreenSize("window", transform());
}

void WindowPlotActivityRank::Init() {
    if (m_Data) SetData();
}

void WindowPlotActivityRank::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_ScoreRanking) SetData();
}

// The flag flips first and the four parts then follow it. Nothing applies the flag before the
// first click, so the layout has to start on the rank page to match its initial value of true.
void WindowPlotActivityRank::TogglePage() {
    m_IsRankPage = !m_IsRankPage;
    UIElement::Show(m_RankButton, !m_IsRankPage);
    UIElement::Show(m_RewardButton, m_IsRankPage);
    UIElement::Show(m_PageRank, m_IsRankPage);
    UIElement::Show(m_PageReward, !m_IsRankPage);
}

// Redraws the player's own row, the board and the reward tiers, whichever page is showing; that is
// why TogglePage needs no redraw. The story board is keyed by the event's group, while the other
// two windows key theirs by the id of a target row.
void WindowPlotActivityRank::SetData() {
    ActivityDB* activity = Activity();
    if (!m_Data || !activity) return;
    const int32_t id = m_Data->ID(), group = m_Data->m_TypeValue;
    // The own row is built on the first draw and reused afterwards. Its loader is handed over
    // again on each draw.
    if (!m_SelfRankItem && m_SelfRank) m_SelfRankItem = std::make_unique<PlotActivityRankRankItem>(m_SelfRank.get(), IALoader);
    if (m_SelfRankItem) {
        m_SelfRankItem->m_IALoader = IALoader;
        m_SelfRankItem->SetData(activity->GetSelfRankingData(id, group));
    }
    ILoadAdapter* loader = IALoader;
    const auto& board = activity->GetLeaderBoardData(id, group);
    size_t n = 0;
    for (const auto& record : board) {
        // n advances only for real records, so a null one leaves no gap: the records A, null, B
        // fill cells 0 and 1, and clearing starts at 2.
        if (!record) continue;
        auto* row = m_PlotActivityRankRankItems.At(
            n++, [loader](engine::GameObject* go) { return std::make_unique<PlotActivityRankRankItem>(go, loader); });
        if (row) row->SetData(record.get());
    }
    HideFrom(m_PlotActivityRankRankItems, n);
    const PlotActivityQueryTable* table = QueryDB::PlotActivity();
    const auto* rows = table ? table->GetDataByGroupTargetType(group, m_PlotTargetType) : nullptr;
    if (!rows) return;
    n = 0;
    for (const PlotActivityQueryRow* row : *rows) {
        // The group also holds rows for other purposes. A reward tier needs both the program and
        // the condition to be the rank reward.
        if (row->m_Program != EPlotConditionProgram::ePCP_RankReward || row->m_Condition != EPlotConditionType::ePCT_RankReward)
            continue;
        auto* tier = m_PlotActivityRankRewardItems.At(
            n++, [loader](engine::GameObject* go) { return std::make_unique<PlotActivityRankRewardItem>(go, loader); });
        if (tier) tier->SetData(row);
    }
    HideFrom(m_PlotActivityRankRewardItems, n);
}

// --- complex ---

void WindowComplexActivityRank::GetChilds() { FindChilds(); }

void WindowComplexActivityRank::FindChilds() {
    engine::GameObject* root = gameObject();
    m_RankRewardBtn = UIElement::Get<engine::Button>(root, "window/button_reward");
    m_RankScoreBtn = UIElement::Get<engine::Button>(root, "window/button_rank");
    m_RankPage = UIElement::Find(root, "window/page_rank");
    m_RewardPage = UIElement::Find(root, "window/page_reward");
    m_Title = UIElement::Get<engine::UIText>(root, "window/title");
    m_RankItems.SetTemplate(UIElement::Find(root, "window/page_rank/list/viewport/content/item"));
    m_RewardTemplate = UIElement::Find(root, "window/page_reward/list/viewport/content/item");
    // The player's row is created here without a loader, so SetData has to pass IALoader on before
    // it fills the row.
    m_Player = std::make_unique<WindowComplexActivityRankItem>(UIElement::Find(root, "window/page_rank/self"), nullptr, 0);
    if (engine::Button* b = m_RankRewardBtn.get()) b->onClick.AddListener([this] { ChangePage(EScoreActivityPage::ESAP_Reward); });
    if (engine::Button* b = m_RankScoreBtn.get()) b->onClick.AddListener([this] { ChangePage(EScoreActivityPage::ESAP_Rank); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([this] { CloseBtnClick(); });
}

// Shows the current page together with the button that leads to the other one. Init calls it as
// well, so the view agrees with m_Type from the start.
void WindowComplexActivityRank::ShowPage() {
    const bool rank = m_Type == EScoreActivityPage::ESAP_Rank;
    UIElement::Show(m_RankRewardBtn, rank);
    UIElement::Show(m_RankPage, rank);
    UIElement::Show(m_RankScoreBtn, !rank);
    UIElement::Show(m_RewardPage, !rank);
}

// Builds the reward tiers here and not in SetData, since they come from a table and do not change
// with the board. Clones are appended without clearing m_RewardItems, so this must run once per
// window; a second run would list every tier twice.
void WindowComplexActivityRank::Init() {
    ShowPage();
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    if (m_Data && table)
        if (const auto* rows = table->GetDataByGroupTargetType(m_Data->m_TypeValue, m_ComplexTargetType)) {
            std::vector<const ComplexActivityQueryRow*> tiers;
            for (const ComplexActivityQueryRow* row : *rows)
                if (row->m_Program == EComplexConditionProgram::eCCP_RankReward) tiers.push_back(row);
            // Tiers run upwards by m_Value1, and the stable sort keeps table order between equal
            // values.
            std::stable_sort(tiers.begin(), tiers.end(),
                             [](const ComplexActivityQueryRow* a, const ComplexActivityQueryRow* b) { return a->m_Value1 < b->m_Value1; });
            for (const ComplexActivityQueryRow* row : tiers) {
                engine::GameObject* go = ShopCommon::CloneCell(m_RewardTemplate.get());
                // If one clone cannot be made the rest are given up, but the title, the template
                // and the board are still handled below.
                if (!go) break;
                m_RewardItems.push_back(std::make_unique<WindowComplexActivityRewardItem>(go, IALoader));
                m_RewardItems.back()->SetData(row);
            }
        }
    if (m_Data) EventCommon::SetText(m_Title.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_10791_Rank), m_Data->m_Title));
    // The template sits in the same list as its clones and would otherwise stand there as an
    // unfilled row.
    UIElement::Show(m_RewardTemplate, false);
    SetData();
}

void WindowComplexActivityRank::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_ComplexActivity) SetData();
}

// Only visibility changes here; both pages already hold their content.
void WindowComplexActivityRank::ChangePage(EScoreActivityPage page) {
    if (page == m_Type) return;
    m_Type = page;
    ShowPage();
}

void WindowComplexActivityRank::SetData() {
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    ActivityDB* activity = Activity();
    if (!m_Data || !table || !activity) return;
    // The target stage row supplies the key of the board: its m_ID is passed for both the ranking
    // and the player's own record. Without that row there is nothing to look up, and the rows stay
    // as they were.
    const ComplexActivityQueryRow* target = table->GetDataByGroupTargetTypeConditionProgram(
        m_Data->m_TypeValue, m_ComplexTargetType, static_cast<int32_t>(EComplexConditionProgram::eCCP_TargetStage));
    if (!target) return;
    ILoadAdapter* loader = IALoader;
    const auto board = SortedBoard(m_Data->ID(), target->m_ID);
    for (size_t i = 0; i < board.size(); ++i)
        if (auto* row = m_RankItems.At(i, [loader](engine::GameObject* go) {
                return std::make_unique<WindowComplexActivityRankItem>(go, loader, 1);
            }))
            row->SetData(board[i]);
    HideFrom(m_RankItems, board.size());
    if (m_Player) {
        m_Player->m_IALoader = IALoader;
        m_Player->SetData(activity->GetSelfRankingData(m_Data->ID(), target->m_ID));
    }
}

// --- score ---

void WindowScoreActivityRank::GetChilds() {
    engine::GameObject* root = gameObject();
    m_TitleText = UIElement::Get<engine::UIText>(root, "window/title");
    m_Player = UIElement::Find(root, "window/self");
    m_RankItems.SetTemplate(UIElement::Find(root, "window/ranks/viewport/content/item"));
    m_RewardsItems.SetTemplate(UIElement::Find(root, "window/rewards/viewport/content/item"));
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([this] { CloseBtnClick(); });
}

void WindowScoreActivityRank::Init() {
    if (m_Player) m_PlayerRankItem = std::make_unique<WindowScoreActivityRankItem>(m_Player.get(), IALoader);
    // Reward cells are given the address of a group in this vector, so it is rebuilt only here and
    // each tier is handed out again by the SetData call at the end.
    m_ScoreRankRewardGroup.clear();
    const ScoreActivityQueryTable* table = QueryDB::ScoreActivity();
    if (m_Data && table)
        if (const auto* rows = table->GetDataByGroupTargetType(m_Data->m_TypeValue, m_ScoreTargetType)) {
            for (const ScoreActivityQueryRow* row : *rows) {
                if (row->m_Condition != EScoreConditionType::eSCT_NormalReward) continue;
                // Rows with the same m_Value1 are several rewards of one tier. Rows with values 4,
                // 1, 4, 11 give the groups {4, 4}, {1}, {11}, which are then sorted to 1, 4, 11. A
                // group is created together with its first row, so front() always has one.
                auto tier = std::find_if(m_ScoreRankRewardGroup.begin(), m_ScoreRankRewardGroup.end(),
                                         [row](const auto& t) { return t.front()->m_Value1 == row->m_Value1; });
                if (tier == m_ScoreRankRewardGroup.end()) m_ScoreRankRewardGroup.push_back({row});
                else tier->push_back(row);
            }
            std::stable_sort(m_ScoreRankRewardGroup.begin(), m_ScoreRankRewardGroup.end(),
                             [](const auto& a, const auto& b) { return a.front()->m_Value1 < b.front()->m_Value1; });
        }
    SetData();
}

void WindowScoreActivityRank::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_ScoreActivity) SetData();
}

void WindowScoreActivityRank::SetData() {
    if (!m_Data) return;
    EventCommon::SetText(m_TitleText.get(), m_Data->m_Title);
    ILoadAdapter* loader = IALoader;
    // The title and tiers are drawn before the store and the target row are checked, so they
    // appear even when no board can be read.
    for (size_t i = 0; i < m_ScoreRankRewardGroup.size(); ++i)
        if (auto* tier = m_RewardsItems.At(i, [loader](engine::GameObject* go) {
                return std::make_unique<WindowScoreActivityRankRewardsItem>(go, loader);
            }))
            tier->SetData(&m_ScoreRankRewardGroup[i]);
    HideFrom(m_RewardsItems, m_ScoreRankRewardGroup.size());
    const ScoreActivityQueryTable* table = QueryDB::ScoreActivity();
    ActivityDB* activity = Activity();
    const ScoreActivityQueryRow* target = table ? table->GetDataByGroupTargetTypeConditionProgram(
                                                      m_Data->m_TypeValue, m_ScoreTargetType,
                                                      static_cast<int32_t>(EScoreConditionProgram::eSCP_TargetStage))
                                                : nullptr;
    if (!target || !activity) return;
    const auto board = SortedBoard(m_Data->ID(), target->m_ID);
    for (size_t i = 0; i < board.size(); ++i)
        if (auto* row = m_RankItems.At(i, [loader](engine::GameObject* go) {
                return std::make_unique<WindowScoreActivityRankItem>(go, loader);
            }))
            row->SetData(board[i]);
    HideFrom(m_RankItems, board.size());
    const ActivityRankingData* self = activity->GetSelfRankingData(m_Data->ID(), target->m_ID);
    // A player without a record on this board still gets a row, made from the character's id,
    // name, level, icon and frame. If there is no character data either, the name is empty and the
    // level 0.
    if (!self) {
        const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
        m_Substitute = std::make_shared<ActivityRankingData>(player ? player->Name() : std::string(), player ? player->LV() : 0);
        if (player) {
            m_Substitute->m_ID = player->ID();
            m_Substitute->m_PlayerIcon = player->Icon();
            m_Substitute->m_IsIconEvolve = player->IsIconEvolve;
            m_Substitute->m_AvatarFrame = player->AvatarFrame();
        }
        self = m_Substitute.get();
    }
    if (m_PlayerRankItem) m_PlayerRankItem->SetData(self);
}
