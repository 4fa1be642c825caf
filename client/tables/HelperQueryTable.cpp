#include "client/tables/HelperQueryTable.h"

QueryFields HelperQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(HelperQueryRow, m_Id),
        ZY_QUERY_FIELD(HelperQueryRow, m_sort),
        ZY_QUERY_FIELD(HelperQueryRow, m_title),
        ZY_QUERY_FIELD(HelperQueryRow, m_content),
        ZY_QUERY_FIELD(HelperQueryRow, m_isVisible),
    };
    return fields;
}
