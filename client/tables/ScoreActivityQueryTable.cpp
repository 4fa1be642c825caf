#include "client/tables/ScoreActivityQueryTable.h"

QueryFields ScoreActivityQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_ID),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_Group),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_InterfaceIcon),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_Program),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_Condition),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_Value1),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_Value2),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_ConditionMsgID),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_RewardType),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_RewardValue1),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_RewardValue2),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_RewardMsgID),
        ZY_QUERY_FIELD(ScoreActivityQueryRow, m_ScoreTargetType),
    };
    return fields;
}
