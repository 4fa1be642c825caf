/*
 * Stores shop goods in the cache and keeps the player's shop reset counts. Writing and reading
 * share one field list, so the order in the file is the same both ways, and a change to that list
 * changes the file's layout. The reset counts are not part of that record.
 */
#include "client/store/items/ShopData.h"

#include "client/store/items/ItemmallCacheFields.h"
#include "engine/core/HotPatch.h"

namespace {

// Every field in its declared order: the cache file holds the record whole.
template <class D, class V>
void ShopFields(D& d, V&& v) {
    v(d.m_nGoods_id);
    v(d.m_nConsumptionRecord);
    v(d.m_kGoodsName);
    v(d.m_kGoodsText);
    v(d.m_kImage);
    v(d.m_nGoods_Class);
    v(d.m_nGoods_Class_Value);
    v(d.m_nGoods_index);
    v(d.m_nGoods_itemid);
    v(d.m_nGoods_Num);
    v(d.m_nGoods_PriceUnit);
    v(d.m_nPrice);
    v(d.m_nOnSale_Price);
    v(d.m_nSell);
    v(d.m_nSellTimeBegin);
    v(d.m_nSellTimeEnd);
    v(d.m_nLimitedType);
    v(d.m_nLimitedVariable);
    v(d.m_nTipTextType);
}

}  // namespace

// The wrapper decides the direction: ShopFields calls it once per field, here to write and below
// to read.
void CacheWrite(CacheWriter& w, const ShopInfoData& d) { ShopFields(d, itemmallcache::Writer{w}); }
void CacheRead(CacheReader& r, ShopInfoData& d) { ShopFields(d, itemmallcache::Reader{r}); }

void CPlayerStoreData::UpdateResetTimes(EShopGoodsClass shopClass, int32_t times) {
    ZY_HOTFIX("CPlayerStoreData.UpdateResetTimes", shopClass, times);
    // The delivered count replaces the stored one and is not added to it: 2 followed by 3 gives 3.
    m_ResetTimes.insert_or_assign(shopClass, times);
}

void CPlayerStoreData::UpdateResetTime(int32_t time) {
    ZY_HOTFIX("CPlayerStoreData.UpdateResetTime", time);
    m_ResetTime = time;
}

int32_t CPlayerStoreData::GetResetsTimes(EShopGoodsClass shopClass) const {
    ZY_HOTFIX_R("CPlayerStoreData.GetResetsTimes", shopClass);
    // Uses find because operator[] would insert a missing class and cannot be called in a const
    // method.
    auto it = m_ResetTimes.find(shopClass);
    return it == m_ResetTimes.end() ? 0 : it->second;
}
