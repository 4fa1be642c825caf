/*
 * Groups the dispatch rows by tour concert and separates a group's rows by type on demand.
 * RuntimeInitQueryTable fills m_TourConcertGroups with pointers into m_TableData; GetProtectCard
 * and GetDispatch then scan one group's list and filter on m_Type. A row of type eDT_None is
 * therefore in its group's list but is returned by neither method.
 */
#include "client/tables/DispatchQueryTable.h"

QueryFields DispatchQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(DispatchQueryRow, m_Id),
        ZY_QUERY_FIELD(DispatchQueryRow, m_Group),
        ZY_QUERY_FIELD(DispatchQueryRow, m_Type),
        ZY_QUERY_FIELD(DispatchQueryRow, m_Name),
        ZY_QUERY_FIELD(DispatchQueryRow, m_Info),
        ZY_QUERY_FIELD(DispatchQueryRow, m_TargetCard1),
        ZY_QUERY_FIELD(DispatchQueryRow, m_TargetCard2),
        ZY_QUERY_FIELD(DispatchQueryRow, m_TargetCard3),
        ZY_QUERY_FIELD(DispatchQueryRow, m_TargetCard4),
        ZY_QUERY_FIELD(DispatchQueryRow, m_DispatchTime),
        ZY_QUERY_FIELD(DispatchQueryRow, m_RewardID),
        ZY_QUERY_FIELD(DispatchQueryRow, m_Limit),
    };
    return fields;
}

int32_t DispatchQueryRow::GetDispachTargetCard(int32_t index) const {
    switch (index) {
        case 0:
            return m_TargetCard1;
        case 1:
            return m_TargetCard2;
        case 2:
            return m_TargetCard3;
        case 3:
            return m_TargetCard4;
        default:
            return 0;
    }
}

bool DispatchQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    // Clearing first keeps a repeated init from listing rows twice or retaining pointers from the
    // previous load.
    m_TourConcertGroups.Clear();
    for (const DispatchQueryRow& row : m_TableData) m_TourConcertGroups[row.m_Group].push_back(&row);
    return result;
}

const DispatchQueryRow* DispatchQueryTable::GetProtectCard(int32_t group) const {
    if (const RowList* rows = m_TourConcertGroups.Find(group))
        for (const DispatchQueryRow* row : *rows)
            if (row->m_Type == EDispatchType::eDT_Type1) return row;
    return nullptr;
}

DispatchQueryTable::RowList DispatchQueryTable::GetDispatch(int32_t group) const {
    // The list itself belongs to the caller, but its pointers still refer to the table's rows and
    // are valid only as long as those are.
    RowList missions;
    if (const RowList* rows = m_TourConcertGroups.Find(group))
        for (const DispatchQueryRow* row : *rows)
            if (row->m_Type == EDispatchType::eDT_Type2) missions.push_back(row);
    return missions;
}
