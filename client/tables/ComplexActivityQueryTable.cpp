/*
 * Indexes complex-event goals by group and then by target type, and answers lookups from that
 * index instead of scanning the table. RuntimeInitQueryTable fills it after the base class has
 * built the id index, so the lookups depend on that init having succeeded. The two broader lookups
 * hand on what the index holds for a group or a group and target; the two narrower ones pick a
 * single row by a field chosen at compile time.
 */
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

bool ComplexActivityQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    // Rows are added in table order, which decides the row that First returns when several match.
    for (const ComplexActivityQueryRow& row : m_TableData) m_ComplexActivityGroupMap.Add(row);
    return true;
}

const ComplexActivityQueryTable::GoalIndex::TargetMap* ComplexActivityQueryTable::GetDataByGroup(int32_t group) const {
    return m_ComplexActivityGroupMap.ByGroup(group);
}

const ComplexActivityQueryTable::GoalIndex::RowList* ComplexActivityQueryTable::GetDataByGroupTargetType(int32_t group,
                                                                                                         int32_t targetType) const {
    return m_ComplexActivityGroupMap.ByGroupTarget(group, targetType);
}

const ComplexActivityQueryRow* ComplexActivityQueryTable::GetDataByGroupTargetTypeConditionProgram(int32_t group, int32_t targetType,
                                                                                                   int32_t conditionProgram) const {
    // The member pointer selects the field to compare, so 3 here asks for an eCCP_StageFinish row.
    return m_ComplexActivityGroupMap.First<&ComplexActivityQueryRow::m_Program>(group, targetType, conditionProgram);
}

const ComplexActivityQueryRow* ComplexActivityQueryTable::GetDataByGroupTargetTypeConditionType(int32_t group, int32_t targetType,
                                                                                                int32_t conditionType) const {
    // The same number means something else here: 3 is eCCT_UnlockStory, so a program value must
    // not be passed as a condition type.
    return m_ComplexActivityGroupMap.First<&ComplexActivityQueryRow::m_Condition>(group, targetType, conditionType);
}
