#include "client/tables/CharQueryTable.h"

QueryFields ZyCharQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyCharQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyCharQueryRow, m_Type),
        ZY_QUERY_FIELD(ZyCharQueryRow, m_Num),
        ZY_QUERY_FIELD(ZyCharQueryRow, m_Name),
        ZY_QUERY_FIELD(ZyCharQueryRow, m_Icon),
    };
    return fields;
}
