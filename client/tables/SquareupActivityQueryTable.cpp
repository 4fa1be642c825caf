/*
 * Indexes the event rows twice, by group and by group plus program, and answers lookups from those
 * maps. Both hold addresses of rows in m_TableData, so the rows must stay in place while the maps
 * are used. The type is not indexed: GetDataByGroupProgramType and GetListByGroupProgramType get
 * their candidates from ByGroupProgram and scan them.
 */
#include "client/tables/SquareupActivityQueryTable.h"

QueryFields SquareupActivityQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_ID),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_Group),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_InterfaceIcon),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_Program),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_Type),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_Value1),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_Value2),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_ConditionMsgID),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_RewardType),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_RewardValue1),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_RewardValue2),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_RewardMsgID),
    };
    return fields;
}

bool SquareupActivityQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    // Rows are appended without clearing the maps first, so filling them a second time would list
    // every row twice.
    for (const SquareupActivityQueryRow& row : m_TableData) {
        m_ActivityDic[row.m_Group].push_back(&row);
        m_ActivityTypeDic[row.m_Group][row.m_Program].push_back(&row);
    }
    return true;
}

const SquareupActivityQueryTable::RowList* SquareupActivityQueryTable::GetActivitysByGroup(int32_t groupID) const {
    auto it = m_ActivityDic.find(groupID);
    return it == m_ActivityDic.end() ? nullptr : &it->second;
}

// Uses find at both levels, since a subscript would add empty entries and cannot be used on a
// const map. A list it returns has at least one row.
const SquareupActivityQueryTable::RowList* SquareupActivityQueryTable::ByGroupProgram(int32_t group, int32_t program) const {
    auto g = m_ActivityTypeDic.find(group);
    if (g == m_ActivityTypeDic.end()) return nullptr;
    // The cast does no range check; a number outside the enum, such as 99, just finds no entry
    // unless a row carries it.
    auto p = g->second.find(static_cast<ESquareupConditionProgram>(program));
    return p == g->second.end() ? nullptr : &p->second;
}

const SquareupActivityQueryRow* SquareupActivityQueryTable::GetDataByGroupProgramType(int32_t group, int32_t program, int32_t type) const {
    // Table order decides between equal types: for rows of types 3, 5, 5 a query for 5 returns the
    // second row, while GetListByGroupProgramType returns the second and third.
    if (const RowList* rows = ByGroupProgram(group, program))
        for (const SquareupActivityQueryRow* row : *rows)
            if (static_cast<int32_t>(row->m_Type) == type) return row;
    return nullptr;
}

void SquareupActivityQueryTable::GetListByGroupProgramType(int32_t group, int32_t program, int32_t type, RowList& list) const {
    // Replaced before the lookup so that entries left from an earlier call cannot remain when
    // nothing matches.
    list = RowList();
    if (const RowList* rows = ByGroupProgram(group, program))
        for (const SquareupActivityQueryRow* row : *rows)
            if (static_cast<int32_t>(row->m_Type) == type) list.push_back(row);
}
