/*
 * Loads the calendar missions, turns the unlock-stage cell into a list of numbers and groups the
 * rows by mission type. The type index holds pointers to rows in m_TableData, so it is filled
 * after the base init and is good only while those rows stay in place.
 */
#include "client/tables/MissionQueryTable.h"

QueryFields MissionQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MissionQueryRow, m_ID),
        ZY_QUERY_FIELD(MissionQueryRow, m_missionName),
        ZY_QUERY_FIELD(MissionQueryRow, m_Type),
        ZY_QUERY_FIELD(MissionQueryRow, m_levelLimit),
        ZY_QUERY_FIELD(MissionQueryRow, m_actionType),
        ZY_QUERY_FIELD(MissionQueryRow, m_actionValue01),
        ZY_QUERY_FIELD(MissionQueryRow, m_actionValue02),
        ZY_QUERY_FIELD(MissionQueryRow, m_time),
        ZY_QUERY_FIELD(MissionQueryRow, m_finishActivity),
        ZY_QUERY_FIELD(MissionQueryRow, m_finishMoney),
        ZY_QUERY_FIELD(MissionQueryRow, m_finishExp),
        ZY_QUERY_FIELD(MissionQueryRow, m_finishItemID),
        ZY_QUERY_FIELD(MissionQueryRow, m_finishItemNum),
        ZY_QUERY_FIELD(MissionQueryRow, m_UnlockStages),
    };
    return fields;
}

void MissionQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        // Column 13, counted from zero, is the last entry of Fields(). A cell of "101;102" stands
        // for the two stages 101 and 102.
        case unlockStagesIndex:
            GetMultiData(m_UnlockStages, cell, ';');
            break;
        default:
            break;
    }
    // The caller's column position moves on by one even when the column is not handled here.
    ++index;
}

bool MissionQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const MissionQueryRow& row : m_TableData) m_MissionType[row.m_Type].push_back(&row);
    return result;
}

const MissionQueryTable::RowList* MissionQueryTable::GetTypeListByType(EMissionType type) const {
    auto it = m_MissionType.find(type);
    // A list exists only once a row was added to it, so a non-null result has at least one
    // mission.
    return it == m_MissionType.end() ? nullptr : &it->second;
}
