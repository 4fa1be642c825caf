/*
 * Lists the columns of a plot-event row and answers lookups by group, target type and then program
 * or condition. RuntimeInitQueryTable feeds the rows to m_PlotActivityGroupMap, and the getters
 * pass their arguments straight to that index, so they depend on it having run.
 */
#include "client/tables/PlotActivityQueryTable.h"

QueryFields PlotActivityQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_ID),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_Group),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_Interface),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_Program),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_Condition),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_ConditionVar1),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_ConditionVar2),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_ConditionMsgID),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_RewardType),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_RewardVar1),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_RewardVar2),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_RewardMsgID),
        ZY_QUERY_FIELD(PlotActivityQueryRow, m_PlotTargetType),
    };
    return fields;
}

// The base build runs first and its result is kept, since the group index is filled even when that
// build reports failure.
bool PlotActivityQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const PlotActivityQueryRow& row : m_TableData) m_PlotActivityGroupMap.Add(row);
    return result;
}

// The result belongs to the index; callers only read it.
const PlotActivityQueryTable::GoalIndex::TargetMap* PlotActivityQueryTable::GetDataByGroup(int32_t group) const {
    return m_PlotActivityGroupMap.ByGroup(group);
}

const PlotActivityQueryTable::GoalIndex::RowList* PlotActivityQueryTable::GetDataByGroupTargetType(int32_t group,
                                                                                                   int32_t targetType) const {
    return m_PlotActivityGroupMap.ByGroupTarget(group, targetType);
}

// The template argument names the member to compare. Several rows may share a program, and table
// order decides which one is returned.
const PlotActivityQueryRow* PlotActivityQueryTable::GetDataByGroupTargetTypeConditionProgram(int32_t group, int32_t targetType,
                                                                                             int32_t conditionProgram) const {
    return m_PlotActivityGroupMap.First<&PlotActivityQueryRow::m_Program>(group, targetType, conditionProgram);
}

// Differs from the program lookup only in the member compared: 2 here means ePCT_RankReward, while
// 2 as a program means ePCP_InstructionPage.
const PlotActivityQueryRow* PlotActivityQueryTable::GetDataByGroupTargetTypeConditionType(int32_t group, int32_t targetType,
                                                                                          int32_t conditionType) const {
    return m_PlotActivityGroupMap.First<&PlotActivityQueryRow::m_Condition>(group, targetType, conditionType);
}
