/*
 * Loads the activity-point chests and groups them by the mission type they share with the
 * missions, keeping pointers to the loaded rows.
 */
#include "client/tables/MissionRewardQueryTable.h"

QueryFields MissionRewardQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_ID),
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_Type),
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_RewardNeed),
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_RewardType),
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_RewardValue01),
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_RewardValue02),
    };
    return fields;
}

bool MissionRewardQueryTable::RuntimeInitQueryTable() {
    // Emptied before the base init, so a repeated init neither lists rows twice nor keeps pointers
    // from the earlier load.
    m_MissionType.clear();
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const MissionRewardQueryRow& row : m_TableData) m_MissionType[row.m_Type].push_back(&row);
    return result;
}

const MissionRewardQueryTable::RowList* MissionRewardQueryTable::GetTypeListByType(EMissionType type) const {
    auto it = m_MissionType.find(type);
    // Looking up with find adds no empty list for an unknown type.
    return it == m_MissionType.end() ? nullptr : &it->second;
}
