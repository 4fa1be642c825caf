#include "client/tables/AllAttrQueryTable.h"

QueryFields AllAttrQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(AllAttrQueryRow, m_Id),
        ZY_QUERY_FIELD(AllAttrQueryRow, m_Type),
        ZY_QUERY_FIELD(AllAttrQueryRow, m_Num),
        ZY_QUERY_FIELD(AllAttrQueryRow, m_Name),
        ZY_QUERY_FIELD(AllAttrQueryRow, m_Color),
    };
    return fields;
}
