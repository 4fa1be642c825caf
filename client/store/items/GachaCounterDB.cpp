/*
 * Stores what the server reports per gacha in two maps written independently, so a gacha may have
 * counters without a discount or the reverse; each update replaces the whole record.
 */
#include "client/store/items/GachaCounterDB.h"

#include "engine/core/HotPatch.h"

void GachaCounterDB::UpdateGachaCounter(int32_t gachaID, int32_t counter1, int32_t counter2) {
    ZY_HOTFIX("GachaCounterDB.UpdateGachaCounter", gachaID, counter1, counter2);
    m_GachaCounterMap.Set(gachaID, GachaCounterData(counter1, counter2));
}

int32_t GachaCounterDB::GetGachaCounterTimes(int32_t gachaID) const {
    ZY_HOTFIX_R("GachaCounterDB.GetGachaCounterTimes", gachaID);
    const GachaCounterData* d = m_GachaCounterMap.Find(gachaID);
    return d ? d->Counter2 : 0;
}

void GachaCounterDB::UpdateGachaDiscount(int32_t gachaID, int32_t begin, int32_t end, int32_t buyTimes) {
    ZY_HOTFIX("GachaCounterDB.UpdateGachaDiscount", gachaID, begin, end, buyTimes);
    m_GachaDiscountMap.Set(gachaID, GachaDiscountData(begin, end, buyTimes));
}

// The pointer leads into the map itself, so read it before the next update.
const GachaDiscountData* GachaCounterDB::GetGachaDiscountData(int32_t gachaID) const {
    ZY_HOTFIX_R("GachaCounterDB.GetGachaDiscountData", gachaID);
    return m_GachaDiscountMap.Find(gachaID);
}
