#pragma once
// The screens of the exchange-shop family: the tour concert, new voice and star
// shops list the goods of one shop class under six categories, show the current
// goods in a top panel, buy one at a time for the event currency and renew the
// goods for gems. The members differ only in their settings (ExchangeShop.h) and
// texts; every member derives from ExchangeShopUI.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/common/UtilEnums.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/ExchangeShop.h"

class ILoadAdapter;
class ShopInfoData;
class ZyCardQueryRow;
namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

// What the members show apart from ExchangeShopSettings.
struct ExchangeShopTexts {
    ETextIndex m_CellName{};       // {0} item name, {1} amount
    ETextIndex m_BuyAmount{};      // {0} amount
    ETextIndex m_PanelItemName{};  // none: the item's name alone
    ETextIndex m_PanelCardName{};  // {0} lead, {1} item, {2} amount; none: the item's name alone
    ETextIndex m_Have{}, m_HaveFragments{};  // no fragments text: the tour rule (copies of a card, else the item held)
    ETextIndex m_Exchange{};       // {0} price
    ETextIndex m_OffTime{};        // {0} days, {1} hours, {2} minutes
    ETextIndex m_RefreshComplete{};  // none: code 81 is ignored
    bool m_CellTimeLimitAndBg = false;
    EBackgroundFromType m_PanelCardBg{};
    bool m_HomeOnTourReset = false;
};

class ExchangeShopItem {
public:
    ExchangeShopItem(engine::GameObject* cell, ILoadAdapter* loader, const ExchangeShopTexts& texts);
    void SetData();
    void ClickSelf();

    engine::Ref<engine::GameObject> m_Item;
    ILoadAdapter* IALoader = nullptr;
    std::shared_ptr<ShopInfoData> m_Data;
    std::function<void(const std::shared_ptr<ShopInfoData>&)> OnSelect;
    std::function<bool(uint32_t goodsID)> IsSelected;
    engine::Ref<engine::GameObject> m_CardType, m_ItemType, m_Use, m_SoldOut, m_TimeLimit, m_Clip, m_StarItem;
    engine::Ref<engine::UIText> m_Price, m_Name;
    engine::Ref<engine::Image> m_PriceIcon, m_MainImg, m_FrameImg, m_AttrImg, m_ImgBG, m_ItemImg;
    std::vector<engine::Ref<engine::Toggle>> m_Stars;

private:
    const ExchangeShopTexts& m_Texts;
};

class ExchangeShopUI : public MainMenu {
public:
    using GoodsList = std::vector<std::shared_ptr<ShopInfoData>>;

    ExchangeShopUI(const ExchangeShopSettings& shop, const ExchangeShopTexts& texts) : m_Shop(shop), m_Texts(texts) {}

    void OnPreLoad(IAsyncRequestLoad*) override {}
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData(bool bSort);
    void SetSelect();
    void ChangeSort(int32_t k);
    void OnItemSelect(const std::shared_ptr<ShopInfoData>& goods);
    bool IsItemSelected(uint32_t goodsID) const;
    static bool IsSoldOut(const ShopInfoData& goods);
    void BuyItem();
    void RefreshShop();
    void RefreshHint();
    // The goods listed for category `sortType` at server time `now`, in the family's order.
    GoodsList ListGoods(const GoodsList& goods, int32_t sortType, uint32_t now) const;

    const ExchangeShopSettings& Settings() const { return m_Shop; }

    int32_t m_SortType = 0;
    std::shared_ptr<ShopInfoData> m_NowInfoData;
    const ZyCardQueryRow* m_NowSelectCard = nullptr;
    ShopCommon::ClonedCells<ExchangeShopItem> m_Items;
    engine::Ref<engine::Toggle> m_Toggles[6];
    engine::Ref<engine::UIText> m_CurrencyText, m_TitleText, m_HaveText, m_InfoText, m_ItemNumText, m_OffTime, m_BuyText;
    engine::Ref<engine::UIText> m_Attrs[4];
    engine::Ref<engine::Image> m_CurrencyIcon, m_CardImage, m_CardBG, m_CardFrame, m_ItemImage, m_BuyIcon;
    engine::Ref<engine::GameObject> m_TopItem, m_TopCard;
    engine::Ref<engine::Button> m_GetWayButton, m_RefreshButton, m_BuyButton;

private:
    const ExchangeShopSettings& m_Shop;
    const ExchangeShopTexts& m_Texts;
    bool m_Found = false;
};

class TourConcertShopUI : public ExchangeShopUI {
public:
    TourConcertShopUI();
    static const ExchangeShopTexts& Texts();
};

class NewVoiceShopUI : public ExchangeShopUI {
public:
    NewVoiceShopUI();
    static const ExchangeShopTexts& Texts();
};

class StarShopUI : public ExchangeShopUI {
public:
    StarShopUI();
    static const ExchangeShopTexts& Texts();
};
