#pragma once
// The story event's shop: cards and card fragments for gems from the item mall's
// shop of class 7 named by the route's shop row. Limited-time goods come first and
// sold-out goods last in each part; six toggles filter by the four leads, the rest
// or none; a detail panel shows the selected goods; one purchase at a time, and
// at most three renewals of the goods for 30 gems each. Rebuilds on codes 80, 81.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"

class ILoadAdapter;
class RecommendActivityQueryData;
class ShopInfoData;
class ZyCardQueryRow;
namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

class PlotActivityShopItem {
public:
    PlotActivityShopItem(engine::GameObject* cell, ILoadAdapter* loader);
    void SetData();

    std::shared_ptr<ShopInfoData> m_Data;
    ILoadAdapter* IALoader = nullptr;
    std::function<void(const std::shared_ptr<ShopInfoData>&)> OnSelect;
    std::function<bool(uint32_t goodsID)> IsSelected;
    engine::Ref<engine::GameObject> m_Item, m_CardType, m_ItemType, m_Use, m_SoldOut, m_TimeLimit, m_Clip, m_StarItem;
    engine::Ref<engine::UIText> m_Price, m_Name;
    engine::Ref<engine::Image> m_PriceIcon, m_MainImg, m_FrameImg, m_AttrImg, m_ImgBG, m_ItemImg;
    std::vector<engine::Ref<engine::Toggle>> m_Stars;
};

class PlotActivityShopUI : public MainMenu {
public:
    static constexpr int32_t kRefreshLimit = 3;
    static constexpr int32_t kRefreshCost = 30;
    using GoodsList = std::vector<std::shared_ptr<ShopInfoData>>;

    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData(bool sortChange);
    void SetSelect();
    static bool IsSoldOut(const ShopInfoData& goods);
    void ChangeSort(int32_t number);
    void OnItemSelect(const std::shared_ptr<ShopInfoData>& goods);
    bool IsItemSelected(uint32_t goodsID) const;
    void RefreshShop();
    void BuyItem();

    // The shop's goods as listed for a filter at server time `now`.
    static GoodsList ListGoods(const GoodsList& goods, int32_t sortType, int64_t now);

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_PlotTargetType = 0;
    int32_t m_SortType = 0;
    std::shared_ptr<ShopInfoData> m_NowInfoData;
    const ZyCardQueryRow* m_NowSelectCard = nullptr;
    ShopCommon::ClonedCells<PlotActivityShopItem> m_Items;
    engine::Ref<engine::Toggle> m_Toggles[6];

    engine::Ref<engine::UIText> m_CurrencyText, m_TitleText, m_HaveText, m_InfoText, m_ItemNumText, m_OffTimeText, m_BuyText;
    engine::Ref<engine::UIText> m_AttrTexts[4];
    engine::Ref<engine::Image> m_CurrencyIcon, m_CardImage, m_CardBG, m_CardFrame, m_ItemImage, m_BuyIcon;
    engine::Ref<engine::GameObject> m_TopItem, m_TopCard;
    engine::Ref<engine::Button> m_GetWayButton, m_RefreshButton, m_BuyButton;

private:
    void GetChilds();
    bool m_Found = false;
};
