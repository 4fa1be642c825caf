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
