#include "client/tables/ChatIconQueryTable.h"

QueryFields ChatIconQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ChatIconQueryRow, m_Id),
        ZY_QUERY_FIELD(ChatIconQueryRow, m_Icon),
    };
    return fields;
}
