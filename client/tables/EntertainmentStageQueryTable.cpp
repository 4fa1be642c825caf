#include "client/tables/EntertainmentStageQueryTable.h"

QueryFields EntertainmentStageQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_Id),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_StageRank),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_Reputation),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_Background),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_TitleID),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_PerformChar),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_Time),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_Score),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_PassDropID),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_PassDropNum),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_RandomRate),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_RandomDropID),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_GoldReward),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_ExpReward),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_CharType),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_ExtraScore),
        ZY_QUERY_FIELD(EntertainmentStageQueryRow, m_ShowReward),
    };
    return fields;
}
