/*
 * Lists the columns of a schedule row in an array that outlives the call.
 */
#include "client/tables/PVPScheduleQueryTable.h"

QueryFields PVPScheduleQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(PVPScheduleQueryRow, m_Id),
        ZY_QUERY_FIELD(PVPScheduleQueryRow, m_PVPId),
        ZY_QUERY_FIELD(PVPScheduleQueryRow, m_ResetPoint),
    };
    return fields;
}
