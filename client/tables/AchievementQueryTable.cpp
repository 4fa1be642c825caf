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
