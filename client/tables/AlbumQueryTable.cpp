/*
 * Groups the album rows by page when the table is built, and filters out the unlisted ones when a
 * page is asked for.
 */
#include "client/tables/AlbumQueryTable.h"

QueryFields AlbumQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(AlbumQueryRow, m_Id),
        ZY_QUERY_FIELD(AlbumQueryRow, m_Type),
        ZY_QUERY_FIELD(AlbumQueryRow, m_CardID),
        ZY_QUERY_FIELD(AlbumQueryRow, m_IsShow),
    };
    return fields;
}

bool AlbumQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    m_GroupMapping.clear();
    for (const AlbumQueryRow& row : m_TableData) m_GroupMapping[row.m_Type].push_back(&row);
    return result;
}

std::optional<AlbumQueryTable::RowList> AlbumQueryTable::GetDataListByGroup(EAlbumType type) const {
    auto it = m_GroupMapping.find(type);
    // A page without rows gives nullopt, while a page whose rows are all unlisted gives an empty
    // list; callers can tell the two apart.
    if (it == m_GroupMapping.end()) return std::nullopt;
    RowList shown;
    for (const AlbumQueryRow* row : it->second)
        if (row->m_IsShow == 1) shown.push_back(row);
    return shown;
}
