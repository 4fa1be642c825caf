#pragma once
// The season pass window window_pass for one event record of type 16: the
// reward page (the level block, one row per level of the shown paid track and
// the free track, the paid track's marks and buy button, claim-all), the
// mission page and the pass coin shop. Redraws on codes 79, 129, 130 and 131.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/items/WelfareDB.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/PassCells.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

class WindowPass : public WindowUI {
public:
    // The level block of a track for an experience: level = thresholds reached.
    struct LevelProgress {
        int32_t level = 0;
        int32_t progress = 0;
        int32_t maximum = 0;
    };
    static LevelProgress GetLevelProgress(const std::vector<std::shared_ptr<FundQueryData>>& rows, int32_t exp);

    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void SetData();
    void SetRewardPageData();
    void SetRewardPagePosition();
    void SetMissionPageData();
    void SetShopPageData();
    bool CanGetFundReward() const;
    void Up();
    void Down();
    void GoItemmall();
    void GetPass();
    void BuyPass(const std::shared_ptr<SShelvesInfoData>& goods);
    void GetAllReward();
    void GetAllMission();
    void PreviewCard();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::shared_ptr<PassQueryData> m_PassQueryRow;
    std::vector<std::vector<std::shared_ptr<FundQueryData>>> m_PaidFundQueryRowGroup;
    std::vector<std::shared_ptr<FundQueryData>> m_PaidFundQueryRows, m_FreeFundQueryRows;
    WelfareDB::BookmarkByNumbering m_BookmarkActivityQueryNumberingMap;
    int32_t m_Index = 0;
    ShopCommon::ClonedCells<PassRewardItem> m_PassRewardItems;
    ShopCommon::ClonedCells<PassMissionItem> m_PassMissionItems;
    ShopCommon::ClonedCells<PassShopItem> m_PassShopItems;

    engine::Ref<engine::UIText> m_Title, m_Time, m_Content;
    engine::Ref<engine::Image> m_Banner;
    engine::Ref<engine::GameObject> m_Preview;
    // reward page
    engine::Ref<engine::GameObject> m_VIP, m_VVIP, m_BtnUp, m_BtnDown, m_CanBuy, m_Bought, m_Left, m_Right;
    engine::Ref<engine::Button> m_BtnBuy, m_BtnGetAllReward, m_BtnGetAllMission;
    engine::Ref<engine::Image> m_BuyIcon, m_CoinIcon;
    engine::Ref<engine::UIText> m_BuyText, m_RewardLv, m_RewardProgress, m_MissionLv, m_MissionProgress, m_Coin;
    engine::Ref<engine::Slider> m_RewardBar, m_MissionBar;
    engine::Ref<engine::ScrollRect> m_RewardScroll;
    engine::Ref<engine::RectTransform> m_RewardContent;

private:
    bool TrackGoods(std::shared_ptr<SShelvesInfoData>& goods) const;
    void SetLevelBlock(engine::UIText* lv, engine::UIText* progress, engine::Slider* bar);
    bool m_Found = false;
};
