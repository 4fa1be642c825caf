/*
 * Builds a three-level index of the gifts, from group to actor to stage, and looks up a single
 * gift in it. The index holds pointers to rows in m_TableData, not copies, so it is cleared and
 * refilled on each init.
 */
#include "client/tables/DailyDialogGiftQueryTable.h"

QueryFields DailyDialogGiftQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_Id),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_Group),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_Stage),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_Actor),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_DialogTextIndex),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_NoticeTextIndex),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_GachaId),
    };
    return fields;
}

bool DailyDialogGiftQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    m_GroupMapping.clear();
    for (const DailyDialogGiftQueryRow& row : m_TableData) {
        auto indexed = m_DictTable.find(row.ID());
        // If two rows have id 5, the id index points at the first, so the second fails the address
        // comparison and cannot replace a gift.
        if (indexed == m_DictTable.end() || indexed->second != &row) continue;  // a repeated id, or past a bad one
        m_GroupMapping[row.m_Group][row.m_Actor].insert_or_assign(row.m_Stage, &row);
    }
    return result;
}

const DailyDialogGiftQueryRow* DailyDialogGiftQueryTable::GetListByGroupActorStage(int32_t group, int32_t actor, int32_t stage) const {
    // Each level uses find because operator[] would insert empty entries and cannot be called on a
    // const map.
    auto g = m_GroupMapping.find(group);
    if (g == m_GroupMapping.end()) return nullptr;
    auto a = g->second.find(actor);
    if (a == g->second.end()) return nullptr;
    auto s = a->second.find(stage);
    return s == a->second.end() ? nullptr : s->second;
}
