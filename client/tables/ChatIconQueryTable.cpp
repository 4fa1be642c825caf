/*
 * Lists the row's fields for the base table and, once the id index is built, copies each id and
 * icon into an ordered map.
 */
#include "client/tables/ChatIconQueryTable.h"

QueryFields ChatIconQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ChatIconQueryRow, m_Id),
        ZY_QUERY_FIELD(ChatIconQueryRow, m_Icon),
    };
    return fields;
}

bool ChatIconQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    for (const ChatIconQueryRow& row : m_TableData) m_AllChatIcon.Set(row.m_Id, row.m_Icon);
    return true;
}
