/*
 * Binds the AR picture columns to row fields and groups the loaded rows by m_Type, so a lookup by
 * type returns a ready list.
 */
#include "client/tables/ARQueryTable.h"

QueryFields ARQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ARQueryRow, m_Id),
        ZY_QUERY_FIELD(ARQueryRow, m_Type),
        ZY_QUERY_FIELD(ARQueryRow, m_Sort),
        ZY_QUERY_FIELD(ARQueryRow, m_ImgFile),
        ZY_QUERY_FIELD(ARQueryRow, m_ImgName),
        ZY_QUERY_FIELD(ARQueryRow, m_From),
    };
    return fields;
}

bool ARQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    m_GroupMapping.clear();
    // The lists point into m_TableData, so they are usable only while its rows stay in place.
    for (const ARQueryRow& row : m_TableData) m_GroupMapping[row.m_Type].push_back(&row);
    return result;
}

const ARQueryTable::RowList* ARQueryTable::GetListByType(EARType type) const {
    auto it = m_GroupMapping.find(type);
    return it == m_GroupMapping.end() ? nullptr : &it->second;
}
