/*
 * Lists the columns of a score check: the id, the personal and partner score limits, then a
 * personal and a partner stage for branch A and the same pair for branch B.
 */
#include "client/tables/ActivityScoreQueryTable.h"

QueryFields ActivityScoreQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ActivityScoreQueryRow, m_ID),
        ZY_QUERY_FIELD(ActivityScoreQueryRow, m_PersonalScoreLimit),
        ZY_QUERY_FIELD(ActivityScoreQueryRow, m_PartnerScoreLimit),
        ZY_QUERY_FIELD(ActivityScoreQueryRow, m_PersonalStageBranchA),
        ZY_QUERY_FIELD(ActivityScoreQueryRow, m_PartnerStageBranchA),
        ZY_QUERY_FIELD(ActivityScoreQueryRow, m_PersonalStageBranchB),
        ZY_QUERY_FIELD(ActivityScoreQueryRow, m_PartnerStageBranchB),
    };
    return fields;
}
