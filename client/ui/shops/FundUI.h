#pragma once
// The growth fund screen ui_fund for one event record of type 13: a fund bought
// once, whose reward rows are claimed when the player's level reaches each row's
// threshold. Rows not yet taken come first. Redraws on codes 129 and 79.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"

class FundQueryData;
struct FundReward;
class RecommendActivityQueryData;
namespace engine {
class Button;
class Image;
class ScrollRect;
class UIText;
}  // namespace engine

class FundRewardItem {
public:
    explicit FundRewardItem(engine::GameObject* item);
    void SetData(const FundReward* reward, bool taken);

    engine::Ref<engine::GameObject> m_Item, m_Taken;
    ILoadAdapter* IALoader = nullptr;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Amount, m_Name;
};

class FundRewardList {
public:
    explicit FundRewardList(engine::GameObject* row);
    void SetData(std::shared_ptr<FundQueryData> row, bool bought, bool taken);
    void GetReward();

    engine::Ref<engine::GameObject> m_Row;
    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::shared_ptr<FundQueryData> m_FundQueryRow;
    std::unique_ptr<FundRewardItem> m_Items[3];
    engine::Ref<engine::Button> m_BtnGet;
    engine::Ref<engine::UIText> m_BtnGetText, m_UnlockText;
};

class FundUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void GetFund();
    void BuyFund(const std::shared_ptr<SShelvesInfoData>& goods);

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::vector<std::shared_ptr<FundQueryData>> m_FundQueryRows;
    ShopCommon::ClonedCells<FundRewardList> m_FundRewardLists;

    engine::Ref<engine::UIText> m_Title, m_Time, m_Content, m_BtnBuyText;
    engine::Ref<engine::Image> m_Banner, m_BuyIcon;
    engine::Ref<engine::Button> m_BtnBuy;
    engine::Ref<engine::GameObject> m_CanBuy, m_Bought, m_Top, m_Bottom;
    engine::Ref<engine::ScrollRect> m_Scroll;

private:
    void GetChilds();
    bool m_Found = false;
};
