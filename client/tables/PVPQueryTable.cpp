#include "client/tables/PVPQueryTable.h"

QueryFields PVPQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(PVPQueryRow, m_Id),
        ZY_QUERY_FIELD(PVPQueryRow, m_Avatar),
        ZY_QUERY_FIELD(PVPQueryRow, m_Title),
        ZY_QUERY_FIELD(PVPQueryRow, m_Attr1Value),
        ZY_QUERY_FIELD(PVPQueryRow, m_Attr2Value),
        ZY_QUERY_FIELD(PVPQueryRow, m_Attr3Value),
        ZY_QUERY_FIELD(PVPQueryRow, m_Attr4Value),
        ZY_QUERY_FIELD(PVPQueryRow, m_CharID),
        ZY_QUERY_FIELD(PVPQueryRow, m_CharAttrValue),
    };
    return fields;
}
