/*
 * Lists the note columns and gathers the notes by sheet group, holding pointers into m_TableData
 * that need its rows to stay in place.
 */
#include "client/tables/StageComboSheetQueryTable.h"

QueryFields StageComboSheetQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(StageComboSheetQueryRow, m_Id),
        ZY_QUERY_FIELD(StageComboSheetQueryRow, m_SheetGroupId),
        ZY_QUERY_FIELD(StageComboSheetQueryRow, m_Icon),
        ZY_QUERY_FIELD(StageComboSheetQueryRow, m_Score),
        ZY_QUERY_FIELD(StageComboSheetQueryRow, m_Speed),
    };
    return fields;
}

bool StageComboSheetQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    // Appending in table order keeps the playing order: rows of groups 1, 2, 1 give group 1 the
    // first and third notes, in that order.
    for (const StageComboSheetQueryRow& row : m_TableData) m_SheetGroup[row.m_SheetGroupId].push_back(&row);
    return true;
}

const std::vector<const StageComboSheetQueryRow*>* StageComboSheetQueryTable::GetStageComboSheetBySheetGroup(int32_t sheetGroup) const {
    auto it = m_SheetGroup.find(sheetGroup);
    return it == m_SheetGroup.end() ? nullptr : &it->second;
}
