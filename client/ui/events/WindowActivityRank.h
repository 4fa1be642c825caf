#pragma once
// The three event board windows: the whole board of the event (the store's as it
// stands: answers that arrive while a window is open redraw it on its code) and
// the table of rank rewards. None works out the player's tier. The story window
// keeps the store's order; the complex and score windows sort by rank.
//
//   UIManager::LoadWindowUI<WindowPlotActivityRank>(EUI::window_plotactivity_rank, [data](WindowPlotActivityRank* w) {
//       w->m_Data = data;
//       w->Init();
//   });
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/events/EventRankRows.h"
#include "client/ui/framework/WindowUI.h"

class RecommendActivityQueryData;
class ScoreActivityQueryRow;
namespace engine {
class Button;
class UIText;
}  // namespace engine

enum class EScoreActivityPage : int32_t { ESAP_Rank = 0, ESAP_Reward = 1 };

class WindowPlotActivityRank : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetData();
    void TogglePage();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_PlotTargetType = 0;  // never set by the opener: the reward rows of target 0
    engine::Ref<engine::GameObject> m_SelfRank, m_PageRank, m_PageReward;
    std::unique_ptr<PlotActivityRankRankItem> m_SelfRankItem;
    engine::Ref<engine::Button> m_RankButton, m_RewardButton;
    ShopCommon::ClonedCells<PlotActivityRankRankItem> m_PlotActivityRankRankItems;
    ShopCommon::ClonedCells<PlotActivityRankRewardItem> m_PlotActivityRankRewardItems;
    bool m_IsRankPage = true;
};

class WindowComplexActivityRank : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetData();
    void ChangePage(EScoreActivityPage page);

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_ComplexTargetType = 0;
    EScoreActivityPage m_Type = EScoreActivityPage::ESAP_Rank;
    engine::Ref<engine::Button> m_RankRewardBtn, m_RankScoreBtn;
    engine::Ref<engine::GameObject> m_RankPage, m_RewardPage, m_RewardTemplate;
    engine::Ref<engine::UIText> m_Title;
    ShopCommon::ClonedCells<WindowComplexActivityRankItem> m_RankItems;
    std::vector<std::unique_ptr<WindowComplexActivityRewardItem>> m_RewardItems;
    std::unique_ptr<WindowComplexActivityRankItem> m_Player;

private:
    void FindChilds();
    void ShowPage();
};

class WindowScoreActivityRank : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetData();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_ScoreTargetType = 0;
    engine::Ref<engine::UIText> m_TitleText;
    engine::Ref<engine::GameObject> m_Player;
    ShopCommon::ClonedCells<WindowScoreActivityRankItem> m_RankItems;
    ShopCommon::ClonedCells<WindowScoreActivityRankRewardsItem> m_RewardsItems;
    std::vector<std::vector<const ScoreActivityQueryRow*>> m_ScoreRankRewardGroup;
    std::unique_ptr<WindowScoreActivityRankItem> m_PlayerRankItem;

private:
    std::shared_ptr<ActivityRankingData> m_Substitute;
};
