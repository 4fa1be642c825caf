#include "client/tables/EntertainmentPerformanceQueryTable.h"

QueryFields EntertainmentPerformanceQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_Id),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_Group),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_AppearTime),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_AppearLoc),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_MoveSpeed),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_MoveMode),
        ZY_QUERY_FIELD(EntertainmentPerformanceQueryRow, m_ExtraScore),
    };
    return fields;
}
