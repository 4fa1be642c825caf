/*
 * Lists the columns of a character state row and groups the loaded rows by stage, in table order.
 * The groups point into m_TableData, so its rows must not move later.
 */
#include "client/tables/CharStateQueryTable.h"

QueryFields CharStateQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(CharStateQueryRow, m_Id),
        ZY_QUERY_FIELD(CharStateQueryRow, m_StageID),
        ZY_QUERY_FIELD(CharStateQueryRow, m_CharType),
        ZY_QUERY_FIELD(CharStateQueryRow, m_Avatar),
        ZY_QUERY_FIELD(CharStateQueryRow, m_Job),
        ZY_QUERY_FIELD(CharStateQueryRow, m_Content),
        ZY_QUERY_FIELD(CharStateQueryRow, m_Photo),
        ZY_QUERY_FIELD(CharStateQueryRow, m_BackGround),
        ZY_QUERY_FIELD(CharStateQueryRow, m_NameID),
    };
    return fields;
}

bool CharStateQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    // Several rows may share a stage, so a repeat is kept and not logged.
    for (const CharStateQueryRow& row : m_TableData) m_StageMap[row.m_StageID].push_back(&row);
    return result;
}

const std::vector<const CharStateQueryRow*>* CharStateQueryTable::GetDataByStageID(int32_t stageID) const {
    // Using find leaves the map unchanged, so asking for an unknown stage adds no empty list.
    auto it = m_StageMap.find(stageID);
    return it == m_StageMap.end() ? nullptr : &it->second;
}
