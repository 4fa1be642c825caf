/*
 * Describes the item rows and answers lookups by card, by kind, and by kind plus first value.
 * ProcessSpecialRowData splits the two cells that hold several numbers. RuntimeInitQueryTable must
 * run before the lookups, because it fills m_ClipDic and m_TypeDic from m_TableData. m_TypeDic
 * keeps pointers into m_TableData, so the rows must stay in place for as long as the lookups are
 * used.
 */
#include "client/tables/ItemQueryTable.h"

#include <utility>

QueryFields ZyItemQueryRow::Fields() {
    // Counted from 0, m_Value5 and m_Value6 stand at positions 9 and 10, the numbers value5ID and
    // value6ID hold. A field inserted ahead of them means changing both constants.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Icon),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Name),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Type),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Quality),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Value1),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Value2),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Value3),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Value4),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Value5),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Value6),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_UseTime),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWayType1),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWay1),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWayType2),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWay2),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWayType3),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWay3),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWayType4),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWay4),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWayType5),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWay5),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWayType6),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWay6),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWayType7),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWay7),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWayType8),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWay8),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWayType9),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWay9),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWayType10),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_GetWay10),
        ZY_QUERY_FIELD(ZyItemQueryRow, m_Info),
    };
    return fields;
}

void ZyItemQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case value5ID:
            GetMultiData(m_Value5, cell, ';');
            break;
        case value6ID:
            GetMultiData(m_Value6, cell, ';');
            break;
        default:
            break;
    }
    // The index moves on by one cell even for a column without a case here.
    ++index;
}

std::vector<GetWayData> ZyItemQueryRow::GetGetWayData() const {
    const std::pair<EZyItemGetWayType, int32_t> slots[] = {
        {m_GetWayType1, m_GetWay1}, {m_GetWayType2, m_GetWay2}, {m_GetWayType3, m_GetWay3}, {m_GetWayType4, m_GetWay4},
        {m_GetWayType5, m_GetWay5}, {m_GetWayType6, m_GetWay6}, {m_GetWayType7, m_GetWay7}, {m_GetWayType8, m_GetWay8},
        {m_GetWayType9, m_GetWay9}, {m_GetWayType10, m_GetWay10},
    };
    std::vector<GetWayData> ways;
    // Empty slots are skipped wherever they stand: with only slots 1 and 3 set, the result has two
    // entries, slot 1 and then slot 3.
    for (const auto& [type, id] : slots)
        if (type != EZyItemGetWayType::eGW_None) ways.push_back({type, id});
    return ways;
}

bool ItemQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    for (const ZyItemQueryRow& row : m_TableData) {
        if (row.m_Type == EZyItemType::eIT_CardClip) {
            // A card keeps its first clip; a later clip of the same card enters no index.
            if (!m_ClipDic.try_emplace(row.m_Value1, row.m_Id).second) continue;
        }
        // Rows are appended in table order, which GetItemsByTypeValue needs to return the first
        // match.
        m_TypeDic[row.m_Type].push_back(&row);
    }
    return true;
}

const ZyItemQueryRow* ItemQueryTable::GetItemIDByCardID(int32_t cardID) const {
    auto it = m_ClipDic.find(cardID);
    // The clip index stores an item id, so a second lookup by id turns it into the row.
    return it == m_ClipDic.end() ? nullptr : GetDataByID(it->second);
}

const std::vector<const ZyItemQueryRow*>* ItemQueryTable::GetItemsByType(EZyItemType type) const {
    auto it = m_TypeDic.find(type);
    // The list stays owned by m_TypeDic; the caller only gets a pointer to it.
    return it == m_TypeDic.end() ? nullptr : &it->second;
}

// Scans the rows of the kind one by one. For card clips at most one row can match, since the init
// step kept one clip per m_Value1.
const ZyItemQueryRow* ItemQueryTable::GetItemsByTypeValue(EZyItemType type, int32_t value) const {
    if (const auto* rows = GetItemsByType(type))
        for (const ZyItemQueryRow* row : *rows)
            if (row->m_Value1 == value) return row;
    return nullptr;
}
