/*
 * Gives the two fields of a text row as one static list.
 */
#include "client/tables/TextQueryTable.h"

QueryFields TextQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(TextQueryRow, m_Id),
        ZY_QUERY_FIELD(TextQueryRow, m_txt),
    };
    return fields;
}
