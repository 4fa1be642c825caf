/*
 * Lists the columns of a pet event row, parses its one list-valued column by hand, and sorts the
 * loaded rows into an indoor and an outdoor list. Both lists point into m_TableData, so its
 * elements must not move afterwards.
 */
#include "client/tables/CatQueryTable.h"

QueryFields CatQueryRow::Fields() {
    // The order matters for m_PetClass: counted from zero it is entry 16, which matches
    // PetClassIndex.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(CatQueryRow, m_Id),
        ZY_QUERY_FIELD(CatQueryRow, m_EventType),
        ZY_QUERY_FIELD(CatQueryRow, m_LoveLimit),
        ZY_QUERY_FIELD(CatQueryRow, m_Deco1Limit),
        ZY_QUERY_FIELD(CatQueryRow, m_Deco2Limit),
        ZY_QUERY_FIELD(CatQueryRow, m_Deco3Limit),
        ZY_QUERY_FIELD(CatQueryRow, m_LoveCost),
        ZY_QUERY_FIELD(CatQueryRow, m_TriggerRate),
        ZY_QUERY_FIELD(CatQueryRow, m_LastTime),
        ZY_QUERY_FIELD(CatQueryRow, m_RewardType),
        ZY_QUERY_FIELD(CatQueryRow, m_RewardValue1),
        ZY_QUERY_FIELD(CatQueryRow, m_RewardValue2),
        ZY_QUERY_FIELD(CatQueryRow, m_RewardMsgID),
        ZY_QUERY_FIELD(CatQueryRow, m_TreasureLvUpIndex),
        ZY_QUERY_FIELD(CatQueryRow, m_LvUpPriceUnit),
        ZY_QUERY_FIELD(CatQueryRow, m_LvUpPrice),
        ZY_QUERY_FIELD(CatQueryRow, m_PetClass),
    };
    return fields;
}

void CatQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case PetClassIndex:
            GetMultiData(m_PetClass, cell, ';');
            break;
        default:
            break;
    }
    // The index is the caller's own variable and moves on by one in either case: 16 comes back as
    // 17.
    ++index;
}

bool CatQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    // Rows of the other kinds go into neither list. The lists are only appended to, so a second
    // run over the same rows would enter them twice.
    for (const CatQueryRow& row : m_TableData) {
        if (row.m_EventType == ECatEventType::eCET_InDoor)
            m_InnerQueryRows.push_back(&row);
        else if (row.m_EventType == ECatEventType::eCET_OutDoor)
            m_OutdoorQueryRows.push_back(&row);
    }
    return result;
}
