/*
 * Groups the show bubbles by m_Group and serves a group's list or its size. The index is refilled
 * on each init and stores pointers to rows in m_TableData, so it is usable only while those rows
 * stay in place.
 */
#include "client/tables/EntertainmentPerformanceQueryTable.h"

QueryFields EntertainmentPerformanceQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_Id),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_Group),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_AppearTime),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_AppearLoc),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_MoveSpeed),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_MoveMode),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_ExtraScore),
    };
    return fields;
}

bool EntertainmentPerformanceQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    // Without this, a second init would append to the old lists and double the counts.
    m_ShowPerformanceDic.clear();
    for (const EntertainmentPerformanceQueryRow& row : m_TableData) m_ShowPerformanceDic[row.m_Group].push_back(&row);
    return result;
}

const EntertainmentPerformanceQueryTable::RowList* EntertainmentPerformanceQueryTable::GetListByGroup(int32_t group) const {
    auto it = m_ShowPerformanceDic.find(group);
    // The result points at the map's own list, so callers must not keep it across another init,
    // which clears the map.
    return it == m_ShowPerformanceDic.end() ? nullptr : &it->second;
}

int32_t EntertainmentPerformanceQueryTable::GetCountByGroup(int32_t group) const {
    const RowList* rows = GetListByGroup(group);
    return rows ? static_cast<int32_t>(rows->size()) : 0;
}
