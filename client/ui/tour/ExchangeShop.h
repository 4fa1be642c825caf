#pragma once
// The exchange-shop family: the tour concert, new voice and star shops share one
// design and differ only in these settings. The goods order and the sold-out
// rules live here so every member screen lists and refuses alike.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/tables/ETextIndex.h"
#include "client/ui/shops/GoodsShop.h"
#include "client/tables/TableEnums.h"

class ShopInfoData;
class ZyCardQueryRow;
struct SShopSoldOutData;

struct ExchangeShopSettings {
    EShopGoodsClass m_ShopClass = EShopGoodsClass::eSGC_None;
    ECurrencyType m_Currency = ECurrencyType::eCI_None;
    bool m_ShowBottomMenu = false;
    // Refresh limit and price: a parameter row (0 when missing) or a fixed value.
    int32_t m_RefreshLimitParam = 0, m_RefreshLimit = 0;
    int32_t m_RefreshPriceParam = 0, m_RefreshPrice = 0;
    // Tour and star shops refuse once the sold count reaches the limit, whatever the limit kind.
    bool m_RefuseByCount = true;
    bool m_SoldOutIsToast = false;
    ETextIndex m_RefreshLimitText{}, m_RefreshConfirmText{}, m_SoldOutText{};

    int32_t RefreshLimit() const;
    int32_t RefreshPrice() const;

    static const ExchangeShopSettings& TourConcert();
    static const ExchangeShopSettings& NewVoice();
    static const ExchangeShopSettings& Star();
};

namespace ExchangeShop {

using GoodsShop::GoodsPtr;
using GoodsShop::SoldLookup;

// Category 0 keeps everything; 1 to 4 keep the cards of that male lead (card type 2,
// character number = the category) and no items; 5 keeps the other cards and every item.
// card is the card row of a card goods, none for an item goods.
bool CategoryKeeps(int32_t category, const ZyCardQueryRow* card);

using GoodsShop::IsOnSale;
using GoodsShop::IsSoldOut;
// The purchase refusal of a member.
bool RefusesAsSoldOut(const ExchangeShopSettings& shop, const ShopInfoData& goods, const SShopSoldOutData* record);

using GoodsShop::OrderGoods;

}  // namespace ExchangeShop
