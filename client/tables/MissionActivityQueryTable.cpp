#include "client/tables/MissionActivityQueryTable.h"

QueryFields MissionActivityQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_ID),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_Group),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_InterfaceIcon),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_Program),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_Condition),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_Value1),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_Value2),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_ConditionMsgID),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_RewardType),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_RewardValue1),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_RewardValue2),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_RewardMsgID),
        ZY_QUERY_FIELD(MissionActivityQueryRow, m_MissionTargetType),
    };
    return fields;
}
