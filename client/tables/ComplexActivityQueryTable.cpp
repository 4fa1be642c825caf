#include "client/tables/ComplexActivityQueryTable.h"

QueryFields ComplexActivityQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_ID),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_Group),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_InterfaceIcon),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_Program),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_Condition),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_Value1),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_Value2),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_ConditionMsgID),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_RewardType),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_RewardValue1),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_RewardValue2),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_RewardMsgID),
        ZY_QUERY_FIELD(ComplexActivityQueryRow, m_ComplexTargetType),
    };
    return fields;
}
