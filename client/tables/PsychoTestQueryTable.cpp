/*
 * Lists the columns of a quiz page and sorts the pages by phase into three maps keyed by quiz
 * group. A quiz has one cover but lists of options and results, all pointing into m_TableData, so
 * its rows must stay in place while the maps are used.
 */
#include "client/tables/PsychoTestQueryTable.h"

QueryFields PsychoTestQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Id),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Group),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Phase),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_PhaseValue),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Result),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Title),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Content),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Image),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Mail),
    };
    return fields;
}

bool PsychoTestQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const PsychoTestQueryRow& row : m_TableData) {
        switch (row.m_Phase) {
            case EPsychoTestPhase::ePTP_Cover:
                // If rows 1 and 5 are both covers of group 2, in that order, row 5 is kept.
                m_PsychoTestCovers.insert_or_assign(row.m_Group, &row);
                break;
            case EPsychoTestPhase::ePTP_Option:
                m_PsychoTestOptionLists[row.m_Group].push_back(&row);
                break;
            case EPsychoTestPhase::ePTP_Result:
                m_PsychoTestResultLists[row.m_Group].push_back(&row);
                break;
            // Such a row stays in m_TableData but none of the group getters returns it.
            default:
                break;
        }
    }
    return result;
}

const PsychoTestQueryRow* PsychoTestQueryTable::GetPsychoTestCoverByGroup(int32_t group) const {
    auto it = m_PsychoTestCovers.find(group);
    return it == m_PsychoTestCovers.end() ? nullptr : it->second;
}

// A list is created by its first row, so a returned list is never empty, and a quiz with a cover
// but no options gives nullptr.
const PsychoTestQueryTable::RowList* PsychoTestQueryTable::GetPsychoTestOptionsByGroup(int32_t group) const {
    auto it = m_PsychoTestOptionLists.find(group);
    return it == m_PsychoTestOptionLists.end() ? nullptr : &it->second;
}

const PsychoTestQueryTable::RowList* PsychoTestQueryTable::GetPsychoTestResultsByGroup(int32_t group) const {
    auto it = m_PsychoTestResultLists.find(group);
    return it == m_PsychoTestResultLists.end() ? nullptr : &it->second;
}
