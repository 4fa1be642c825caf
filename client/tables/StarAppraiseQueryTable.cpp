/*
 * Groups the appraisal rows by stage and then by type, and looks them up with stage 0 as the
 * stand-by. The lists hold addresses of rows in m_TableData, so those must not move.
 */
#include "client/tables/StarAppraiseQueryTable.h"

QueryFields StarAppraiseQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_Id),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_Type),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_CardID),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_StringContent),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_StageID),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_MagCardID),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_MagTitle),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_MagContent),
    };
    return fields;
}

bool StarAppraiseQueryTable::RuntimeInitQueryTable() {
    // The result is kept for the return only; the stage index is filled even when the id index
    // build fails.
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const StarAppraiseQueryRow& row : m_TableData) m_StageMapping[row.m_StageID][row.m_Type].push_back(&row);
    return result;
}

const StarAppraiseQueryTable::Rows* StarAppraiseQueryTable::GetStarAppraises(int32_t stageID, EStarAppraiseType type) const {
    auto stage = m_StageMapping.find(stageID);
    if (stage == m_StageMapping.end()) stage = m_StageMapping.find(0);  // the lines of stages without their own
    if (stage == m_StageMapping.end()) return nullptr;
    // The fallback is settled by stage before the type is looked up: a stage with rows of one type
    // gets null for another, even if stage 0 has that type.
    auto grade = stage->second.find(type);
    return grade == stage->second.end() ? nullptr : &grade->second;
}
