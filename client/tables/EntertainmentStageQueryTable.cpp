/*
 * Groups the show stages by m_StageRank so that a rank's stages can be fetched without scanning
 * the table. Init first lets the base class build the id index, then refills the rank map from the
 * rows and returns the base result. The lists hold pointers to rows in m_TableData, not copies.
 */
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

bool EntertainmentStageQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    m_ShowRankDic.clear();
    // operator[] creates a rank's list at its first row: rows with ranks 1, 2, 1 give rank 1 a
    // list of two and rank 2 a list of one.
    for (const EntertainmentStageQueryRow& row : m_TableData) m_ShowRankDic[row.m_StageRank].push_back(&row);
    return result;
}

const EntertainmentStageQueryTable::RowList* EntertainmentStageQueryTable::GetListByRank(int32_t rank) const {
    auto it = m_ShowRankDic.find(rank);
    // A rank without stages gives null, not an empty list, so callers must check before iterating.
    return it == m_ShowRankDic.end() ? nullptr : &it->second;
}
