/*
 * Saves and loads goods and cash products for the local cache, and picks a goods' type value for
 * the current platform. Each record has one field list that both CacheWrite and CacheRead walk, so
 * the two directions cannot drift apart. The type value depends on the live store's PlatformID, so
 * the same goods can answer differently once that changes.
 */
#include "client/store/items/ItemmallData.h"

#include "client/store/items/ItemmallCacheFields.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

// Every field in its declared order: the cache file holds the record whole.
template <class D, class V>
void ShelvesFields(D& d, V&& v) {
    // The order here is the stored layout: moving, adding or dropping a line makes records already
    // cached read back into the wrong fields.
    v(d.m_nGoods_id);
    v(d.m_nConsumptionRecord);
    v(d.m_kGoodsName);
    v(d.m_kGoodsText);
    v(d.m_kImage);
    v(d.m_nCountry_group);
    v(d.m_kCountry);
    v(d.m_nGoods_Class);
    v(d.m_nGoods_Class_Value);
    v(d.m_nGoods_Class_Value2);
    v(d.m_nGoods_index);
    v(d.m_nPlatform_id);
    v(d.m_nGoods_group);
    v(d.m_nGoods_Type);
    v(d.m_kGoods_Type_Value);
    v(d.m_nGoods_Num);
    v(d.m_nGoods_PriceUnit);
    v(d.m_nPrice);
    v(d.m_nOnSale_Price);
    v(d.m_nOnSaleTimeBegin);
    v(d.m_nOnSaleTimeEnd);
    v(d.m_nRoll_count1);
    v(d.m_nPoint1);
    v(d.m_nRoll_count2);
    v(d.m_nPoint2);
    v(d.m_nFreeGachaTime);
    v(d.m_nSell);
    v(d.m_nSellTimeBegin);
    v(d.m_nSellTimeEnd);
    v(d.m_nLimitedType);
    v(d.m_nLimitedVariable);
    v(d.m_nVIP);
    v(d.m_nExistTime);
    v(d.m_nTipTextType);
    v(d.m_nEndMail);
    v(d.m_kMainMenuIcon);
    v(d.m_nPackageCondition);
    v(d.m_nPackageParam);
}

// D is const when writing and mutable when reading, which lets one list serve both.
template <class D, class V>
void IapFields(D& d, V&& v) {
    v(d.m_nId);
    v(d.m_nPlatform_id);
    v(d.m_nGoods_group);
    v(d.m_nGoods_num);
    v(d.m_nFreeGoods_num);
    v(d.m_nCurrency);
    v(d.m_nPrice);
    v(d.m_nGachaID);
    v(d.m_nRecharge_exp);
}

}  // namespace

void CacheWrite(CacheWriter& w, const SShelvesInfoData& d) { ShelvesFields(d, itemmallcache::Writer{w}); }
void CacheRead(CacheReader& r, SShelvesInfoData& d) { ShelvesFields(d, itemmallcache::Reader{r}); }
void CacheWrite(CacheWriter& w, const SIAPItemInfo& d) { IapFields(d, itemmallcache::Writer{w}); }
void CacheRead(CacheReader& r, SIAPItemInfo& d) { IapFields(d, itemmallcache::Reader{r}); }
void CacheWrite(CacheWriter& w, const SIAPInfo& d) { CacheWrite(w, d.IapGoodsInfoList); }
void CacheRead(CacheReader& r, SIAPInfo& d) { CacheRead(r, d.IapGoodsInfoList); }

uint32_t SShelvesInfoData::GetGoodsTypeValue() const {
    ZY_HOTFIX_R("SShelvesInfoData.GetGoodsTypeValue");
    if (!DB::IsValid()) return 0;
    ItemmallDB* mall = DB::Itemmall();
    if (!mall) return 0;
    // The four entries start at ePT_Google = 1, so ePT_Apple (2) reads entry 1, while ePT_NULL (0)
    // and ePT_Max (5) fall outside.
    const int32_t platform = static_cast<int32_t>(mall->PlatformID);
    if (platform < 1 || platform > static_cast<int32_t>(m_kGoods_Type_Value.size())) {
        // No entry of its own: the first, as for an empty entry.
        if (!mall->m_PlatformWarned) {
            // The flag lives in the store, so the warning appears once per store however many
            // goods are asked.
            mall->m_PlatformWarned = true;
            engine::Debug::LogWarning(
                engine::Format("SShelvesInfoData.GetGoodsTypeValue: platform {0} has no entry, the first is read", platform));
        }
        return m_kGoods_Type_Value[0];
    }
    const uint32_t own = m_kGoods_Type_Value[static_cast<size_t>(platform - 1)];
    return own != 0 ? own : m_kGoods_Type_Value[0];
}

int32_t SShelvesInfoData::Compare_Goods_index(const SShelvesInfoData& x, const SShelvesInfoData& y) {
    ZY_HOTFIX_SR("SShelvesInfoData.Compare_Goods_index", x.m_nGoods_id, y.m_nGoods_id);
    // Signed, unlike the unsigned shelf order: index 0xFFFFFFFF counts as -1 and comes before 0.
    // Equal indexes give 1 whichever way round they are passed.
    return static_cast<int32_t>(x.m_nGoods_index) < static_cast<int32_t>(y.m_nGoods_index) ? -1 : 1;
}
