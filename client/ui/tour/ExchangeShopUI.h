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
#include "client/ui/shops/GoodsShop.h"
#include "client/ui/tour/ExchangeShop.h"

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

// A goods cell: the shop design's cell (GoodsShopCell) with the member's texts.
class ExchangeShopItem : public GoodsShopCell {
public:
    ExchangeShopItem(engine::GameObject* cell, ILoadAdapter* loader, const ExchangeShopTexts& texts)
        : GoodsShopCell(cell, loader), m_Texts(texts) {}
    void SetData() override;
    void ClickSelf() { Click(); }

private:
    const ExchangeShopTexts& m_Texts;
};

class ExchangeShopUI : public GoodsShopUI {
public:
    ExchangeShopUI(const ExchangeShopSettings& shop, const ExchangeShopTexts& texts) : m_Shop(shop), m_Texts(texts) {}

    void OnPreLoad(IAsyncRequestLoad*) override {}
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override {}

    void GetChilds();
    void SetData(bool bSort) override;
    void SetSelect() override;
    void OnItemSelect(const std::shared_ptr<ShopInfoData>& goods) override;
    static bool IsSoldOut(const ShopInfoData& goods);
    void BuyItem() override;
    void RefreshShop() override;
    void RefreshHint();
    // The goods listed for category `sortType` at server time `now`, in the family's order.
    GoodsList ListGoods(const GoodsList& goods, int32_t sortType, uint32_t now) const;

    const ExchangeShopSettings& Settings() const { return m_Shop; }

    ShopCommon::ClonedCells<ExchangeShopItem> m_Items;

private:
    const ExchangeShopSettings& m_Shop;
    const ExchangeShopTexts& m_Texts;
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
