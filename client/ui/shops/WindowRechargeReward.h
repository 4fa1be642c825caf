#pragma once
// The top-up milestone window window_recharge_reward: one page per recharge-exp
// threshold with its rewards (a card, items, or an exchange reward with a button
// to the exchange-ticket shop), the player's progress and a claim button that
// sends one GetRechargeReward per row of the page. Swipes turn the pages.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/items/ShopData.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ShopCommon.h"

class RecommendActivityQueryData;
namespace engine {
class Button;
class Image;
class Slider;
class UIText;
}  // namespace engine

// One page: the threshold and its rows in the order met.
struct WindowRechargeRewardData {
    uint32_t m_Exp = 0;
    std::vector<RechargeInfoData> m_RechargeInfoDatas;
};

class WindowRechargeItem {
public:
    explicit WindowRechargeItem(engine::GameObject* item);
    // Without a row (or its item row) the cell hides.
    void SetData();

    engine::Ref<engine::GameObject> m_Item;
    ILoadAdapter* IALoader = nullptr;
    const RechargeInfoData* m_Data = nullptr;
    engine::Ref<engine::Image> m_Icon, m_Frame;
    engine::Ref<engine::UIText> m_Amount, m_Name, m_Info;
};

class WindowRechargeReward : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void FindChilds();
    void SetRechargeData(const std::vector<const std::vector<RechargeInfoData>*>& milestones);
    void SetData();
    // The rows of the page shown; null beyond the last page.
    const std::vector<RechargeInfoData>* GetPageData() const;
    void PrePage();
    void NextPage();
    void GetReward();
    void GoShop();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::vector<WindowRechargeRewardData> m_Datas;
    int32_t m_NowPage = 0;
    ShopCommon::ClonedCells<WindowRechargeItem> m_ItemCells, m_ExchangeCells;

    engine::Ref<engine::Slider> m_Bar;
    engine::Ref<engine::UIText> m_BarText, m_ProgressText, m_HintText, m_CardName, m_BtnGetText;
    engine::Ref<engine::GameObject> m_CardArea, m_ItemList, m_ExchangeArea, m_BtnPre, m_BtnNext, m_CardLimit;
    engine::Ref<engine::Image> m_Card1, m_Card1Bg, m_Card2, m_Card2Bg, m_CardRarity;
    engine::Ref<engine::Button> m_BtnGet;
};
