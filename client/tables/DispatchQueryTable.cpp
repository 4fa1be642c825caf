#include "client/tables/DispatchQueryTable.h"

QueryFields DispatchQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(DispatchQueryRow, m_Id),
        ZY_QUERY_FIELD(DispatchQueryRow, m_Group),
        ZY_QUERY_FIELD(DispatchQueryRow, m_Type),
        ZY_QUERY_FIELD(DispatchQueryRow, m_Name),
        ZY_QUERY_FIELD(DispatchQueryRow, m_Info),
        ZY_QUERY_FIELD(DispatchQueryRow, m_TargetCard1),
        ZY_QUERY_FIELD(DispatchQueryRow, m_TargetCard2),
        ZY_QUERY_FIELD(DispatchQueryRow, m_TargetCard3),
        ZY_QUERY_FIELD(DispatchQueryRow, m_TargetCard4),
        ZY_QUERY_FIELD(DispatchQueryRow, m_DispatchTime),
        ZY_QUERY_FIELD(DispatchQueryRow, m_RewardID),
        ZY_QUERY_FIELD(DispatchQueryRow, m_Limit),
    };
    return fields;
}
