/*
 * Writes pool entries to the local cache as bare field values and tells whether a drawn card is
 * new to the player.
 */
#include "client/store/items/GachaRecords.h"

#include "client/store/core/CacheRecord.h"
#include "client/store/items/ItemServices.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

void CacheWrite(CacheWriter& w, const GachaInfoData& d) {
    for (uint32_t v : {d.m_GachaID, d.m_Index, d.m_GroupID, d.m_GoodsID, d.m_DropProb, d.m_DropAmount,
                       d.m_AccumulateTimes, d.m_CertainID, d.m_AccumulateTimes2, d.m_CertainID2, d.m_ResetTarget,
                       d.m_ExclusiveID})
        CacheWrite(w, v);
}

// The cached values carry no names, so this list must keep the order and count of CacheWrite; a
// swapped pair would load into each other's fields.
void CacheRead(CacheReader& r, GachaInfoData& d) {
    for (uint32_t* v : {&d.m_GachaID, &d.m_Index, &d.m_GroupID, &d.m_GoodsID, &d.m_DropProb, &d.m_DropAmount,
                        &d.m_AccumulateTimes, &d.m_CertainID, &d.m_AccumulateTimes2, &d.m_CertainID2,
                        &d.m_ResetTarget, &d.m_ExclusiveID})
        CacheRead(r, *v);
}

// The owned count must already include the draw: with 2 drawn, 2 owned is new and 3 owned is not.
// An unowned card or an unfilled slot gives false.
bool GachaResultData::IsNew() const {
    ZY_HOTFIX_R("GachaResultData.IsNew");
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* row = items ? items->GetDataByID(m_ItemId) : nullptr;
    if (!row || row->m_Type != EZyItemType::eIT_Card) return false;
    const std::optional<int32_t> owned = CardDBService::GetCardNum.Call(std::nullopt, row->m_Value1);
    return owned && *owned == m_Amount;
}
