#pragma once
// The lucky tree windows: window_luckytree (one tree per page, a board of up to
// 13 prizes from the tree's pool, the buy button priced by the prizes won, a
// short purchase performance), window_luckytree_reward (the prize just won) and
// window_luckytree_rule (the tree's rule text). Codes 138 (a tree was reset)
// and 139 (a purchase result) reach the tree window.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/items/GachaRecords.h"
#include "client/store/items/WelfareQueryData.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ShopCommon.h"

class RecommendActivityQueryData;
namespace engine {
class Animator;
class Button;
class Image;
class UIText;
}  // namespace engine

enum class ELuckyTreeState : int32_t { eLTP_Info = 0, eLTP_Perform = 1, eLTP_Detail = 2 };

class LuckyTreeReward {
public:
    explicit LuckyTreeReward(engine::GameObject* cell);
    void SetData(const GachaInfoData* entry, bool isGet);

    engine::Ref<engine::GameObject> m_Cell, m_Special, m_Got;
    std::unique_ptr<GachaInfoData> m_Data;
    bool m_IsGet = false;
    ILoadAdapter* IALoader = nullptr;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Amount;
};

class WindowLuckyTree : public WindowUI {
public:
    static constexpr uint32_t MAX_GACHA_ITEM_AMOUNT = 12;
    static constexpr size_t kCells = 13;

    // Entry `bought` of the price list, its last entry beyond its end (0 for an empty list).
    static int32_t GetPrice(const LuckyTreeQueryData& tree, int32_t bought);
    static ETextIndex GetBuyBtnText(ELuckyTreeType type, bool open, bool complete);

    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void CheckNowPage();
    void SetData();
    void SetInfo();
    void SetState();
    void BackInfo();
    void NextPage();
    void PrePage();
    void PreviewCard();
    void OnRuleClick();
    void BuyLuckyTree();
    void Performance();
    void PerformanceEnd();
    void GetReward();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::vector<std::shared_ptr<LuckyTreeQueryData>> m_Datas;
    int32_t m_NowPage = 0;
    std::shared_ptr<LuckyTreeQueryData> m_NowTree;
    std::vector<GachaInfoData> m_Gachas;
    int32_t m_TotalTimes = 0;
    int32_t m_NowPrice = 0;
    ELuckyTreeState m_State = ELuckyTreeState::eLTP_Info;
    std::unique_ptr<GachaInfoData> m_RewardItem;
    std::vector<std::unique_ptr<LuckyTreeReward>> m_Rewards;

    engine::Ref<engine::UIText> m_Title, m_Time, m_Content, m_TreeName, m_Price, m_BuyText, m_Times, m_GiftGold;
    engine::Ref<engine::Image> m_PriceIcon;
    engine::Ref<engine::GameObject> m_PriceGroup, m_Idle, m_Perform, m_Skip, m_Next, m_Pre, m_Preview, m_Rule;
    engine::Ref<engine::Animator> m_PerformAnimator, m_BoardAnimator;

private:
    int32_t TreeState() const;
    int32_t WonCount() const;
    bool m_Found = false;
};

class WindowLuckyTreeReward : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void ClickWindowOutSide() override;
    void OnOK();

    std::unique_ptr<GachaInfoData> m_Item;
    engine::Ref<engine::Image> m_Icon, m_Frame;
    engine::Ref<engine::UIText> m_Name, m_Amount;
};

class WindowLuckyTreeRule : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    std::shared_ptr<LuckyTreeQueryData> m_Data;
    engine::Ref<engine::UIText> m_Text;
};
