#include "client/tables/SquareupActivityQueryTable.h"

QueryFields SquareupActivityQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_ID),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_Group),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_InterfaceIcon),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_Program),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_Type),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_Value1),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_Value2),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_ConditionMsgID),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_RewardType),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_RewardValue1),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_RewardValue2),
        ZY_QUERY_FIELD(SquareupActivityQueryRow, m_RewardMsgID),
    };
    return fields;
}
