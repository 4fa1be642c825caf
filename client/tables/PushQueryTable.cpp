/*
 * Lists the id, title and content members, in that order, as the row's field table.
 */
#include "client/tables/PushQueryTable.h"

QueryFields PushQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(PushQueryRow, m_Id),
        ZY_QUERY_FIELD(PushQueryRow, m_Title),
        ZY_QUERY_FIELD(PushQueryRow, m_Content),
    };
    return fields;
}
