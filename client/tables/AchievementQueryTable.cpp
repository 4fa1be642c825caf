/*
 * Loads the achievement rows and indexes them three ways: by what they count, by page, and by
 * chain and step. The build runs first and fills the maps; the lookups then read them without
 * changing anything. The maps hold pointers into m_TableData, so its rows must stay in place as
 * long as lookups are made.
 */
#include "client/tables/AchievementQueryTable.h"

QueryFields AchievementQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(AchievementQueryRow, m_ID),
        ZY_QUERY_FIELD(AchievementQueryRow, m_achievementFlag),
        ZY_QUERY_FIELD(AchievementQueryRow, m_achievementName),
        ZY_QUERY_FIELD(AchievementQueryRow, m_group),
        ZY_QUERY_FIELD(AchievementQueryRow, m_groupID),
        ZY_QUERY_FIELD(AchievementQueryRow, m_content),
        ZY_QUERY_FIELD(AchievementQueryRow, m_achievementType),
        ZY_QUERY_FIELD(AchievementQueryRow, m_achievementTypeValue1),
        ZY_QUERY_FIELD(AchievementQueryRow, m_achievementTypeValue2),
        ZY_QUERY_FIELD(AchievementQueryRow, m_achievementTypeValue3),
        ZY_QUERY_FIELD(AchievementQueryRow, m_rewardType),
        ZY_QUERY_FIELD(AchievementQueryRow, m_achievementRewardTypeValue1),
        ZY_QUERY_FIELD(AchievementQueryRow, m_achievementRewardTypeValue2),
    };
    return fields;
}

bool AchievementQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    bool result = true;
    for (size_t i = 0; i < m_TableData.size(); ++i) {
        const AchievementQueryRow& row = m_TableData[i];
        m_AllAchievementGoal[row.m_achievementType].Set(row.m_ID, &row);
        m_AchievementFlag[row.m_achievementFlag].Set(row.m_ID, &row);
        // try_emplace leaves an existing step alone and reports false. The loop goes on after a
        // repeat, so later rows are still indexed, and the repeated row itself is already in the
        // type and page maps.
        if (!m_AchievementGroup[row.m_group].try_emplace(row.m_groupID, &row).second) {
            engine::Debug::LogError(engine::Format("Table:{0} Group:{1} Step Repeating:{2} In Row:{3}", GetTableName(), row.m_group,
                                                   row.m_groupID, static_cast<int64_t>(i)));
            result = false;
        }
    }
    return result;
}

const AchievementQueryTable::IdMap* AchievementQueryTable::GetAchievementByType(EAchievementType type) const {
    auto it = m_AllAchievementGoal.find(type);
    return it == m_AllAchievementGoal.end() ? nullptr : &it->second;
}

const AchievementQueryTable::IdMap* AchievementQueryTable::GetAchievementByType(EAchievementFlag flag) const {
    auto it = m_AchievementFlag.find(flag);
    return it == m_AchievementFlag.end() ? nullptr : &it->second;
}

const AchievementQueryRow* AchievementQueryTable::GetDataByGroupID(int32_t group, int32_t groupID) const {
    auto chain = m_AchievementGroup.find(group);
    if (chain == m_AchievementGroup.end()) return nullptr;
    auto step = chain->second.find(groupID);
    return step == chain->second.end() ? nullptr : step->second;
}

// Compares step numbers, so gaps don't matter: with steps 1 and 5, asking for 3 gives false and
// asking for 5 gives true. The step asked for need not exist.
bool AchievementQueryTable::IsLastGroupData(int32_t group, int32_t groupID) const {
    auto chain = m_AchievementGroup.find(group);
    if (chain == m_AchievementGroup.end()) return true;
    // The steps are in an unordered map, so the scan can stop early only on finding a later one.
    for (const auto& [step, row] : chain->second)
        if (step > groupID) return false;
    return true;
}
