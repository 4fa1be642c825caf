/*
 * Works out from a shelf offer and the player's stored data what a draw costs, whether it is free
 * or affordable, and how that reads on screen. Nothing is kept between calls; the stores are read
 * afresh each time, and a missing store gives a fallback value. The discount percentage feeds the
 * ten-draw price, which feeds the price labels. The cool-down end feeds both free-draw checks, and
 * the split of a price into gem kinds feeds the confirmation text.
 */
#include "client/ui/wish/WishRules.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/GachaCounterDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

namespace WishRules {

namespace {
// Server time, or 0 without a store; at 0 a discount window with a later begin time counts as
// shut.
int32_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }
}  // namespace

int32_t GetGachaDiscountPrice(const SShelvesInfoData& offer) {
    const GachaCounterDB* counters = DB::IsValid() ? DB::GachaCounter() : nullptr;
    const GachaDiscountData* d =
        counters ? counters->GetGachaDiscountData(static_cast<int32_t>(offer.m_nGoods_id)) : nullptr;
    if (!d) return 100;
    if (d->BuyTimes > 4) return 100;
    const int32_t now = Now();
    // Two zero times mean no window at all, so the discount is open; an end of 0 alone means it
    // stays open once begun.
    const bool open = (d->OnsaleBeginTime == 0 && d->OnsaleEndTime == 0) ||
                      (now >= d->OnsaleBeginTime && (now <= d->OnsaleEndTime || d->OnsaleEndTime == 0));
    if (!open) return 100;
    // A negative count is no entry of the list: no discount.
    if (d->BuyTimes < 0) return 100;
    // BuyTimes is 0 to 4 here thanks to the checks above, which keep the index inside the price
    // list.
    const uint32_t entry = offer.m_nOnSale_Price[static_cast<size_t>(d->BuyTimes)];
    return entry == 0 ? 100 : static_cast<int32_t>(entry);
}

int32_t TenDrawPrice(const SShelvesInfoData& offer, int32_t i) {
    if (i < 0 || i > 1) return 0;
    // Multiplies before dividing so the percentage is not lost to whole division: 1500 at 80 gives
    // 120000, then 1200. A fraction is dropped, so 155 at 85 gives 13175, then 131.
    const uint32_t product = offer.m_nPoint2[static_cast<size_t>(i)] * static_cast<uint32_t>(GetGachaDiscountPrice(offer));
    return static_cast<int32_t>(static_cast<int32_t>(product) / 100);
}

int32_t OneDrawPrice(const SShelvesInfoData& offer, int32_t i) {
    return i < 0 || i > 1 ? 0 : static_cast<int32_t>(offer.m_nPoint1[static_cast<size_t>(i)]);
}

int32_t Cap(const SShelvesInfoData& offer) {
    return offer.m_nLimitedType != EShelvesLimitedType::eELT_None ? static_cast<int32_t>(offer.m_nLimitedVariable) : kNoCap;
}

int32_t Purchases(const SShelvesInfoData& offer) {
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    return mall ? mall->GetPurchaseTimes(offer.GetGoodsTypeValue()) : -1;
}

int32_t FreeCoolDownEnd(const SShelvesInfoData& offer) {
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    return mall ? mall->GetFreePurchaseCoolDown(offer.GetGoodsTypeValue()) : -1;
}

bool FreeReady(const SShelvesInfoData& offer) {
    if (offer.m_nFreeGachaTime == 0) return false;
    const int32_t end = FreeCoolDownEnd(offer);
    // -1 and 0 stand for no running cool-down, so they are ready whatever the clock says; -1 is
    // also what FreeCoolDownEnd gives without a store.
    return end == -1 || end == 0 || end <= Now();
}

bool CanPay(ECurrencyType currency, int32_t price) {
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    return player && player->CheckCurrency(currency, price);
}

std::vector<Spent> SpentOf(ECurrencyType currency, int32_t price) {
    if (currency != ECurrencyType::eCI_PayGem && currency != ECurrencyType::eCI_FreeGem) return {{currency, price}};
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // Raised to at least 0 because the clamp below needs an upper bound no smaller than its lower
    // one.
    const int32_t paid = player ? std::max(player->Currency[static_cast<size_t>(ECurrencyType::eCI_PayGem)], 0) : 0;
    // With 60 paid gems a price of 150 takes 60 here and leaves 90 for the free kind; a price of
    // 40 takes 40 and adds no second part.
    const int32_t fromPaid = std::clamp(price, 0, paid);
    std::vector<Spent> spent;
    if (fromPaid > 0) spent.push_back({ECurrencyType::eCI_PayGem, fromPaid});
    // The empty test keeps a price of 0 from giving an empty list: it yields one free-gem part of
    // 0, and ConfirmText relies on a first part being there.
    if (price - fromPaid > 0 || spent.empty()) spent.push_back({ECurrencyType::eCI_FreeGem, price - fromPaid});
    return spent;
}

std::string ConfirmText(ECurrencyType currency, int32_t price) {
    const std::vector<Spent> spent = SpentOf(currency, price);
    // Text 4012 reads "{1} {0}": the first part's amount, then its name and each further part.
    std::string names = ShopCommon::CurrencyName(spent.front().currency);
    for (size_t i = 1; i < spent.size(); ++i)
        names += engine::Format("、{0} {1}", spent[i].amount, ShopCommon::CurrencyName(spent[i].currency));
    return engine::Format(Util::GetTextIndex(ETextIndex::eTI_4012_UseToBuy), names, spent.front().amount);
}

bool HasTwoCurrencies(const SShelvesInfoData& offer) { return offer.m_nGoods_PriceUnit[1] != ECurrencyType::eCI_None; }

std::string GetTimeString(int64_t seconds) {
    return engine::Format("{0:d2}:{1:d2}:{2:d2}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

FreeDraw FreeDrawAt(const SShelvesInfoData& offer, int64_t now) {
    FreeDraw f;
    if (offer.m_nFreeGachaTime == 0) return f;
    const int32_t end = FreeCoolDownEnd(offer);
    // Only these two class values run on a clock; for other goods a later cool-down end just
    // leaves the plain price.
    const bool timed = offer.m_nGoods_Class_Value == 1 || offer.m_nGoods_Class_Value == 2;
    if (end == 0 || end == -1 || (timed && now >= end)) {
        f.price = false;
        f.free = true;
        // Set only when a real end time has passed: with an end of 1000, time 940 gives a
        // cool-down with 60 left, and time 1000 gives the free draw with this flag.
        f.freeAgain = end != 0 && end != -1;
        return f;
    }
    if (!timed) return f;
    f.coolDown = true;
    f.left = static_cast<int64_t>(end) - now;
    return f;
}

void ShowDrawPrices(ILoadAdapter* loader, const SShelvesInfoData& offer, engine::UIText* onePrice, engine::Image* oneIcon,
                    engine::UIText* tenPrice, engine::Image* tenIcon) {
    // One index serves both the price and its currency, so the amount and the icon cannot come
    // from different slots.
    const int32_t i = HasTwoCurrencies(offer) ? 1 : 0;
    const std::string cost = Util::GetTextIndex(ETextIndex::eTI_4005_Cost);
    const std::string icon = Util::GetCurrencyIcon(offer.m_nGoods_PriceUnit[static_cast<size_t>(i)]);
    ShopCommon::SetText(onePrice, engine::Format(cost, OneDrawPrice(offer, i)));
    ShopCommon::LoadIcon(loader, oneIcon, icon);
    ShopCommon::SetText(tenPrice, engine::Format(cost, TenDrawPrice(offer, i)));
    ShopCommon::LoadIcon(loader, tenIcon, icon);
}

}  // namespace WishRules
