#include "client/tables/MissionRewardQueryTable.h"

QueryFields MissionRewardQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_ID),
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_Type),
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_RewardNeed),
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_RewardType),
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_RewardValue01),
        ZY_QUERY_FIELD(MissionRewardQueryRow, m_RewardValue02),
    };
    return fields;
}
