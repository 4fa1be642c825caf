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

bool ScoreActivityQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    for (const ScoreActivityQueryRow& row : m_TableData) m_ScoreActivityGroupMap.Add(row);
    return true;
}

const ScoreActivityQueryTable::GoalIndex::TargetMap* ScoreActivityQueryTable::GetDataByGroup(int32_t group) const {
    return m_ScoreActivityGroupMap.ByGroup(group);
}

const ScoreActivityQueryTable::GoalIndex::RowList* ScoreActivityQueryTable::GetDataByGroupTargetType(int32_t group,
                                                                                                     int32_t targetType) const {
    return m_ScoreActivityGroupMap.ByGroupTarget(group, targetType);
}

const ScoreActivityQueryRow* ScoreActivityQueryTable::GetDataByGroupTargetTypeConditionProgram(int32_t group, int32_t targetType,
                                                                                               int32_t conditionProgram) const {
    return m_ScoreActivityGroupMap.First<&ScoreActivityQueryRow::m_Program>(group, targetType, conditionProgram);
}

const ScoreActivityQueryRow* ScoreActivityQueryTable::GetDataByGroupTargetTypeConditionType(int32_t group, int32_t targetType,
                                                                                            int32_t conditionType) const {
    return m_ScoreActivityGroupMap.First<&ScoreActivityQueryRow::m_Condition>(group, targetType, conditionType);
}
