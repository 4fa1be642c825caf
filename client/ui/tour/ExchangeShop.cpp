/*
 * Builds the three shops' settings records and decides which goods a category keeps and when a
 * purchase is refused as sold out. Each record is a function static, built on first use, so a
 * screen can hold a reference to it for its whole life. A record stores parameter ids rather than
 * their values; RefreshLimit and RefreshPrice look the value up at each call.
 */
#include "client/ui/tour/ExchangeShop.h"

#include <algorithm>

#include "client/store/items/ShopData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"

namespace {

// Gives 0 when the table is absent or the read fails; v is reset on failure so that nothing the
// failed call left in it gets out.
int32_t ParamOr0(int32_t id) {
    int32_t v = 0;
    if (const ParameterQueryTable* p = QueryDB::Param())
        if (!p->GetIntValue(static_cast<EParamIndex>(id), v)) v = 0;
    return v;
}

ExchangeShopSettings Make(EShopGoodsClass cls, ECurrencyType cur, bool bottom, int32_t limitParam, int32_t limit,
                          int32_t priceParam, int32_t price, bool byCount, bool toast, ETextIndex limitText,
                          ETextIndex confirmText, ETextIndex soldText) {
    ExchangeShopSettings s;
    s.m_ShopClass = cls;
    s.m_Currency = cur;
    s.m_ShowBottomMenu = bottom;
    s.m_RefreshLimitParam = limitParam;
    s.m_RefreshLimit = limit;
    s.m_RefreshPriceParam = priceParam;
    s.m_RefreshPrice = price;
    s.m_RefuseByCount = byCount;
    s.m_SoldOutIsToast = toast;
    s.m_RefreshLimitText = limitText;
    s.m_RefreshConfirmText = confirmText;
    s.m_SoldOutText = soldText;
    return s;
}

}  // namespace

int32_t ExchangeShopSettings::RefreshLimit() const {
    // A nonzero parameter id wins over the fixed value. The star shop shows both cases: its limit
    // has id 0 and so is the fixed 3, while its price has an id and its fixed 0 is ignored.
    return m_RefreshLimitParam ? ParamOr0(m_RefreshLimitParam) : m_RefreshLimit;
}
int32_t ExchangeShopSettings::RefreshPrice() const {
    return m_RefreshPriceParam ? ParamOr0(m_RefreshPriceParam) : m_RefreshPrice;
}

const ExchangeShopSettings& ExchangeShopSettings::TourConcert() {
    static const ExchangeShopSettings s =
        Make(EShopGoodsClass::eSGC_TourConcert, ECurrencyType::eCI_TourConcert, true,
             static_cast<int32_t>(EParamIndex::e1031_MaxRefresh), 0,
             static_cast<int32_t>(EParamIndex::e953_ConcertShopRefreshPrice), 0, true, false,
             ETextIndex::eTI_8603_RefreshTimeNotEnough, ETextIndex::eTI_8604_SureToRefresh, ETextIndex::eTI_8606_SoldOut);
    return s;
}
const ExchangeShopSettings& ExchangeShopSettings::NewVoice() {
    static const ExchangeShopSettings s =
        Make(EShopGoodsClass::eSGC_NewVoice, ECurrencyType::eCI_NewVoice, false, 0, 3, 0, 30, false, false,
             ETextIndex::eTI_9251_ExchangeTimeNotEnough, ETextIndex::eTI_9252_TimeHint, ETextIndex::eTI_9253_SoldOut);
    return s;
}
const ExchangeShopSettings& ExchangeShopSettings::Star() {
    static const ExchangeShopSettings s =
        Make(EShopGoodsClass::eSGC_Star, ECurrencyType::eCI_Star, false, 0, 3,
             static_cast<int32_t>(EParamIndex::e951_PVPShopRefreshPrice), 0, true, true,
             ETextIndex::eTI_4501_ExchangeTimeNotEnough, ETextIndex::eTI_4502_TimeHint, ETextIndex::eTI_4503_SoldOut);
    return s;
}

namespace ExchangeShop {

bool CategoryKeeps(int32_t category, const ZyCardQueryRow* card) {
    // A null card makes this false, which is how item goods fall out of categories 1 to 4 and into
    // 5.
    const bool man = card && card->m_CardType == ECharType::ECT_Man;
    if (category == 0) return true;
    if (category >= 1 && category <= 4) return man && card->m_CharTypeNum == category;
    // A card of type man whose number lies outside 1 to 4 fails here too, so it is listed under
    // category 0 alone.
    if (category == 5) return !man;
    return false;
}

bool RefusesAsSoldOut(const ExchangeShopSettings& shop, const ShopInfoData& goods, const SShopSoldOutData* record) {
    if (!shop.m_RefuseByCount) return IsSoldOut(goods, record);
    // No record means no refusal. With a limit of 5, a sold count of 4 passes and 5 is refused;
    // the count is widened to 64 bits for the comparison.
    return record && static_cast<int64_t>(record->m_nSoldItemCount) >= goods.m_nLimitedVariable;
}

}  // namespace ExchangeShop
