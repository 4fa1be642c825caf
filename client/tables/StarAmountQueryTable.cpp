/*
 * Files the star reward rows under stage class, stage type and chapter, then answers lookups by
 * walking those three levels. The lists point at rows in m_TableData, which must stay in place.
 * GetStarAmountRow builds on GetStarAmountListRow and scans its result for the star count.
 */
#include "client/tables/StarAmountQueryTable.h"

QueryFields StarAmountQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(StarAmountQueryRow, m_ID),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_Class),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_Type),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_Chapter),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_StateStar),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_RewardVar1),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_RewardVar2),
    };
    return fields;
}

bool StarAmountQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    for (const StarAmountQueryRow& row : m_TableData) m_StarDic[row.m_Class][row.m_Type][row.m_Chapter].push_back(&row);
    return true;
}

const StarAmountQueryTable::Rows* StarAmountQueryTable::GetStarAmountListRow(EStageClassType stageClass, EStageType type,
                                                                            int32_t chapter) const {
    // Each level is tested before the next is searched, so a missing class, type or chapter gives
    // null and adds nothing to the map.
    const auto* types = m_StarDic.Find(stageClass);
    if (!types) return nullptr;
    const auto* chapters = types->Find(type);
    return chapters ? chapters->Find(chapter) : nullptr;
}

const StarAmountQueryRow* StarAmountQueryTable::GetStarAmountRow(EStageClassType stageClass, EStageType type, int32_t chapter,
                                                                 int32_t stars) const {
    if (const Rows* rows = GetStarAmountListRow(stageClass, type, chapter))
        for (const StarAmountQueryRow* row : *rows)
            if (row->m_StateStar == stars) return row;
    return nullptr;
}
