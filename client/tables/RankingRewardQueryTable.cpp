#include "client/tables/RankingRewardQueryTable.h"

#include <algorithm>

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

bool RankingRewardQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const RankingRewardQueryRow& row : m_TableData) m_GroupMapping[row.m_Group].push_back(&row);
    for (auto& [group, bands] : m_GroupMapping)
        std::stable_sort(bands.begin(), bands.end(),
                         [](const RankingRewardQueryRow* a, const RankingRewardQueryRow* b) { return Compare(a, b) < 0; });
    return result;
}

const RankingRewardQueryTable::RowList* RankingRewardQueryTable::GetRankingRewards(ERankingRewardGroup group) const {
    auto it = m_GroupMapping.find(group);
    return it == m_GroupMapping.end() ? nullptr : &it->second;
}

int RankingRewardQueryTable::Compare(const RankingRewardQueryRow* a, const RankingRewardQueryRow* b) {
    return a->m_Bound < b->m_Bound ? -1 : (b->m_Bound < a->m_Bound ? 1 : 0);
}
