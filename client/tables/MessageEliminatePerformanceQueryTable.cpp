#include "client/tables/MessageEliminatePerformanceQueryTable.h"

QueryFields MessageEliminatePerformanceQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MessageEliminatePerformanceQueryRow, m_Id),
        ZY_QUERY_FIELD(MessageEliminatePerformanceQueryRow, m_Group),
        ZY_QUERY_FIELD(MessageEliminatePerformanceQueryRow, m_CharImg),
        ZY_QUERY_FIELD(MessageEliminatePerformanceQueryRow, m_EliminateAction),
        ZY_QUERY_FIELD(MessageEliminatePerformanceQueryRow, m_Timing),
    };
    return fields;
}
