#include "client/tables/RankingRewardQueryTable.h"

QueryFields RankingRewardQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(RankingRewardQueryRow, m_ID),
        ZY_QUERY_FIELD(RankingRewardQueryRow, m_Group),
        ZY_QUERY_FIELD(RankingRewardQueryRow, m_Bound),
        ZY_QUERY_FIELD(RankingRewardQueryRow, m_Type),
        ZY_QUERY_FIELD(RankingRewardQueryRow, m_Var1),
    };
    return fields;
}
