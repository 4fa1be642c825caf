#pragma once
// The show shop: the experts of shop class 3 in a recycling list, the current
// goods' expert in a top panel, hired once each with a Yes/No box, from the show
// rank the goods' class value names. Goods hired here go to the end of the list.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/tables/TableEnums.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/lists/ScrollView.h"

class ILoadAdapter;
class ShopInfoData;
class TagItem;
class ZyExpertQueryRow;
class ZyItemQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class ShowShopItem : public ScrollViewCell {
public:
    ShowShopItem();
    ~ShowShopItem() override;
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void ClickSelf();

    ILoadAdapter* IALoader = nullptr;
    std::shared_ptr<ShopInfoData> m_Data;
    int Index = -1;
    std::function<void(const std::shared_ptr<ShopInfoData>&)> OnSelect;
    std::function<bool(uint32_t goodsID)> IsSelected;

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::UIText> m_Name, m_LimitText;
    engine::Ref<engine::GameObject> m_Limit, m_Select, m_Owned, m_TagTemplate;
    std::vector<std::unique_ptr<TagItem>> m_TagItems;
};

class ShowShopUI : public MainMenu {
public:
    using GoodsPtr = std::shared_ptr<ShopInfoData>;
    static constexpr size_t kPanelTags = 6;

    void OnPreLoad(IAsyncRequestLoad*) override {}
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void InitShowShop();
    void SetData();
    void SortDatas();
    void SetSelect();
    void SetShowShopItemData(int index, ScrollViewCell* cell);
    void OnItemSelect(const GoodsPtr& goods);
    bool IsItemSelected(uint32_t goodsID) const;
    void BuyItem();
    void BuyExpert();

    // The goods of the show class, every class value concatenated (empty when none).
    static std::vector<GoodsPtr> FetchGoods();
    // The first price currency, the show currency when the goods names none.
    static ECurrencyType PriceCurrency(const ShopInfoData& goods);
    static const ZyItemQueryRow* ItemOf(const ShopInfoData& goods);
    static const ZyExpertQueryRow* ExpertOf(const ShopInfoData& goods);
    // The goods' sold record counts above 0.
    static bool IsSold(const ShopInfoData& goods);

    std::vector<GoodsPtr> m_ShopInfoData;
    GoodsPtr m_NowInfoData;
    bool m_CanBuyNowData = true;

    engine::Ref<engine::UIText> m_CurrencyText;
    engine::Ref<engine::Image> m_CurrencyIcon;
    engine::Ref<engine::Button> m_GetWayBtn;
    engine::Ref<engine::GameObject> m_Top;
    engine::Ref<engine::Image> m_ExpertImg;
    engine::Ref<engine::UIText> m_ExpertName, m_ValueText, m_InfoText, m_BuyText, m_LimitText;
    std::array<engine::Ref<engine::GameObject>, kPanelTags> m_AttrSlots;
    std::array<engine::Ref<engine::Image>, kPanelTags> m_AttrImages;
    std::array<engine::Ref<engine::UIText>, kPanelTags> m_Attrs;
    std::array<engine::Ref<engine::GameObject>, 4> m_MainTypes;
    engine::Ref<engine::Button> m_BuyBtn;
    engine::Ref<engine::Image> m_BuyIcon;
    engine::Ref<engine::GameObject> m_Limit, m_Owned;
    engine::Ref<ScrollView> m_List;

private:
    bool m_Found = false;
};
