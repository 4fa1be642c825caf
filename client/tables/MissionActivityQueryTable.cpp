/*
 * Loads the mission-event rows and answers lookups by group, target type and condition.
 * RuntimeInitQueryTable feeds each loaded row to m_MissionActivityGroupMap, and the lookups below
 * only pass their keys on to that index. They need a successful init first, since the index gets
 * its rows nowhere else here.
 */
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

bool MissionActivityQueryTable::RuntimeInitQueryTable() {
    // Returning here leaves the group index without this load's rows, so after a failed first load
    // the group lookups have nothing to find.
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    for (const MissionActivityQueryRow& row : m_TableData) m_MissionActivityGroupMap.Add(row);
    return true;
}

const MissionActivityQueryTable::GoalIndex::TargetMap* MissionActivityQueryTable::GetDataByGroup(int32_t group) const {
    return m_MissionActivityGroupMap.ByGroup(group);
}

const MissionActivityQueryTable::GoalIndex::RowList* MissionActivityQueryTable::GetDataByGroupTargetType(int32_t group,
                                                                                                         int32_t targetType) const {
    return m_MissionActivityGroupMap.ByGroupTarget(group, targetType);
}

const MissionActivityQueryRow* MissionActivityQueryTable::GetDataByGroupTargetTypeConditionProgram(int32_t group, int32_t targetType,
                                                                                                   int32_t conditionProgram) const {
    // The template argument picks the field that is compared. Group 7, target type 1 and program 4
    // ask for the first eMTT_Character1 row of group 7 whose m_Program is eECP_UseItem.
    return m_MissionActivityGroupMap.First<&MissionActivityQueryRow::m_Program>(group, targetType, conditionProgram);
}

const MissionActivityQueryRow* MissionActivityQueryTable::GetDataByGroupTargetTypeConditionType(int32_t group, int32_t targetType,
                                                                                                int32_t conditionType) const {
    // Same search on m_Condition, whose numbers mean something else: 4 is eECT_NormalComplete here
    // but eECP_UseItem as a program.
    return m_MissionActivityGroupMap.First<&MissionActivityQueryRow::m_Condition>(group, targetType, conditionType);
}

std::optional<std::vector<const MissionActivityQueryRow*>> MissionActivityQueryTable::GetDataByGroupTargetTypeConditionPrograms(
    int32_t group, int32_t targetType, int32_t conditionProgram) const {
    // Callers must test the optional before the list, because an absent group and a group without
    // a match are told apart.
    return m_MissionActivityGroupMap.All<&MissionActivityQueryRow::m_Program>(group, targetType, conditionProgram);
}
