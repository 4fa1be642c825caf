/*
 * Lists the option row's columns and builds an index from group to sequence number to row. The
 * index holds the addresses of rows in m_TableData, so those rows must stay where they are for as
 * long as lookups are made. GetDataByGroup reads this index alone and finds nothing until
 * RuntimeInitQueryTable has filled it.
 */
#include "client/tables/SelectQueryTable.h"

QueryFields ZySelectQueryRow::Fields() {
    // Static, so the array outlives the call and the returned QueryFields may refer to it.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Id),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Group),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Sequence),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreType1),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreParam1),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreValue1),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreType2),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreParam2),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreValue2),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreType3),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreParam3),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreValue3),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ShortConten),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Content),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Icon),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Evaluation),
    };
    return fields;
}

bool SelectQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (size_t i = 0; i < m_TableData.size(); ++i) {
        const ZySelectQueryRow& row = m_TableData[i];
        // The subscript creates a group's map at its first row, and TryAdd refuses a sequence
        // number already taken. Rows (7,1), (7,2), (7,1) leave two options in group 7 and log
        // position 2, counted from zero, not the row's id.
        if (!m_GroupMapping[row.m_Group].TryAdd(row.m_Sequence, &row))
            engine::Debug::LogWarning(engine::Format("Table:{0} Key Repeating:({1},{2}) In Row:{3}", GetTableName(), row.m_Group,
                                                     row.m_Sequence, static_cast<int64_t>(i)));
    }
    return result;
}

const SelectQueryTable::Options* SelectQueryTable::GetDataByGroup(int32_t group) const {
    auto it = m_GroupMapping.find(group);
    return it == m_GroupMapping.end() ? nullptr : &it->second;
}
