#include "client/tables/LevelQueryTable.h"

QueryFields ZyLevelQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_Level),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_CompanyExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_AttrExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_AttrValue),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_HP),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ExpertSize),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ExpertGold),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ExpertValue),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_NExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_NHExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_RExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_SRExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_SSRExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_StarUpCost),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ShowLvExp),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ShowCDTime),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_SignAgainCost),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_TrainingLimit),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_EntertainmentDailyReward),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_ChapterKizuLimit),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_FurniturePoint),
        ZY_QUERY_FIELD(ZyLevelQueryRow, m_FurnitureRewardBuff),
    };
    return fields;
}
