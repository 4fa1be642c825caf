/*
 * Holds the outing table's column list, its reader for list columns and its lookups.
 * RuntimeInitQueryTable files a pointer to each row of m_TableData in two indexes, and the getters
 * search only those, so they find nothing before it has run. The pointers stay good only while
 * m_TableData keeps its rows in place. The two list getters answer a miss with the shared
 * m_EmptyList, the weighted pick with nullptr.
 */
#include "client/tables/OutDoorQueryTable.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"

// The order matters: counted from 0, m_UnlockEventType stands at 13 and m_UnlockEventID at 14, the
// values of unlockType and unlockID. A column added before them must shift both constants.
QueryFields OutDoorQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(OutDoorQueryRow, m_Id),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_Type),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventType),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventGroup),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventFile),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventName),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventIcon),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventRate),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_DateNeed),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_Record),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_MemoryID),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_FavorType),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_Favor),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_UnlockEventType),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_UnlockEventID),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_UnlockIcon),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_Info),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_UnlockType),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_UnlockID),
    };
    return fields;
}

// Splits one list cell at ';' into its vector. The caller's index moves on by one even for a
// column not handled here, and must be within the row on entry.
void OutDoorQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case unlockType:
            GetMultiData<EZyEventType>(m_UnlockEventType, cell, ';', SetEeventType);
            break;
        case unlockID:
            GetMultiData(m_UnlockEventID, cell, ';');
            break;
        default:
            break;
    }
    ++index;
}

bool OutDoorQueryRow::SetEeventType(std::string_view text, EZyEventType& value) {
    int32_t v = 0;
    QueryDataTool::ToInt(text, v, true);
    value = static_cast<EZyEventType>(v);
    return true;
}

bool OutDoorQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    // Emptied first, so that a second run does not list each outing twice.
    m_ActivityList.Clear();
    m_TypeList.Clear();
    for (const OutDoorQueryRow& row : m_TableData) {
        if (row.m_EventType == EOutDoorEventType::eODT_Activity) m_ActivityList[row.m_EventGroup].push_back(&row);
        m_TypeList[row.m_Type][row.m_EventType].push_back(&row);
    }
    return result;
}

const OutDoorQueryTable::RowList& OutDoorQueryTable::GetActivityOutDoorByGroup(int32_t group) const {
    const RowList* rows = m_ActivityList.Find(group);
    return rows ? *rows : m_EmptyList;
}

const OutDoorQueryTable::RowList& OutDoorQueryTable::GetOutDoorByType(EOutDoorType type, EOutDoorEventType eventType) const {
    const auto* events = m_TypeList.Find(type);
    const RowList* rows = events ? events->Find(eventType) : nullptr;
    return rows ? *rows : m_EmptyList;
}

// With rates 30, 0 and 70 the sum is 100. A draw of 29 picks the first row; a draw of 30 passes
// the totals 30 and 30 and picks the third at 100.
const OutDoorQueryRow* OutDoorQueryTable::GetActivityOutDoorByGroupRate(int32_t group) const {
    const RowList* found = m_ActivityList.Find(group);
    if (!found || found->empty()) return nullptr;
    const RowList& outings = *found;
    int64_t sum = 0;
    for (const OutDoorQueryRow* row : outings) sum += std::max(row->m_EventRate, 0);
    // The sum is kept in 64 bits so that large rates cannot overflow it, then capped to fit the
    // int bound.
    const int draw = engine::Random::Range(0, static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
    int64_t running = 0;
    for (const OutDoorQueryRow* row : outings) {
        running += std::max(row->m_EventRate, 0);
        if (running > draw) return row;
    }
    return outings.front();  // every weight 0
}
