/*
 * Builds item entries and training slots around a row looked up once, at construction. Both
 * constructors share one lookup, which yields null for an unknown id, and the objects then keep
 * their zero defaults.
 */
#include "client/store/items/ZyItemData.h"

#include <string>

#include "client/tables/ItemQueryTable.h"
#include "client/tables/MissingRowLog.h"
#include "client/tables/QueryDB.h"
#include "engine/core/Log.h"

namespace {

const ZyItemQueryRow* FindItemRow(int32_t itemID) {
    const ItemQueryTable* items = QueryDB::Item();
    // A missing table and a missing row both give null, so either one reaches the log check.
    const ZyItemQueryRow* row = items ? items->GetDataByID(itemID) : nullptr;
    if (!row && MissingRowLog::Once("ItemData", itemID))
        engine::Debug::LogError("[ItemData]: Itemid: " + std::to_string(itemID) + " find ItemQueryRow Error.");
    return row;
}

}  // namespace

ZyItemData::ZyItemData(int32_t uid, int32_t itemID) : UID(uid), m_ItemQueryRow(FindItemRow(itemID)) {
    if (m_ItemQueryRow) Amount = 1;
}

int32_t ZyItemData::ItemID() const { return m_ItemQueryRow ? m_ItemQueryRow->m_Id : 0; }

PartItemData::PartItemData(int32_t itemID, EPartType state, int32_t showCDTime, int32_t loc)
    : m_ItemQueryRow(FindItemRow(itemID)) {
    if (!m_ItemQueryRow) return;
    m_ItemState = state;
    m_ShowCDTime = showCDTime;
    m_Loc = loc;
}
