/*
 * Chooses the texts for a stage and action type: the stage's own come first, and texts of the same
 * type from other stages fill the list up to the requested size. RuntimeInitQueryTable indexes
 * each row both by stage and type and by type alone. GetStageTextList fetches one list from each
 * index and hands them to GetRandomTextList, which mixes them.
 */
#include "client/tables/MessageEliminateTextQueryTable.h"

#include <algorithm>
#include <cstddef>

#include "client/tables/ScriptExtension.h"

QueryFields MessageEliminateTextQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MessageEliminateTextQueryRow, m_Id),
        ZY_QUERY_FIELD(MessageEliminateTextQueryRow, m_EliminateActionType),
        ZY_QUERY_FIELD(MessageEliminateTextQueryRow, m_StageID),
        ZY_QUERY_FIELD(MessageEliminateTextQueryRow, m_Content),
        ZY_QUERY_FIELD(MessageEliminateTextQueryRow, m_Comment),
    };
    return fields;
}

bool MessageEliminateTextQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const MessageEliminateTextQueryRow& row : m_TableData) {
        m_StageTextDict.GetOrNewValue(row.m_StageID, row.m_EliminateActionType).push_back(&row);
        m_TextDict[row.m_EliminateActionType].push_back(&row);
    }
    return result;
}

MessageEliminateTextQueryTable::RowList MessageEliminateTextQueryTable::GetStageTextList(int32_t stageID, EEliminateActionType actionType,
                                                                                         int32_t size) const {
    return GetRandomTextList(GetDesinateStageTextList(stageID, actionType), GetExceptStageTextList(stageID, actionType), size);
}

const MessageEliminateTextQueryTable::RowList& MessageEliminateTextQueryTable::GetDesinateStageTextList(int32_t stageID,
                                                                                                        EEliminateActionType type) const {
    const RowList* own = m_StageTextDict.TryGetValue(stageID, type);
    return own ? *own : m_EmptyTextList;
}

// Builds a new list on each call, so GetRandomTextList can pad and shuffle it without touching
// m_TextDict.
MessageEliminateTextQueryTable::RowList MessageEliminateTextQueryTable::GetExceptStageTextList(int32_t stageID,
                                                                                               EEliminateActionType type) const {
    RowList others;
    auto it = m_TextDict.find(type);
    if (it == m_TextDict.end()) return others;
    for (const MessageEliminateTextQueryRow* row : it->second)
        if (row->m_StageID != stageID) others.push_back(row);
    return others;
}

MessageEliminateTextQueryTable::RowList MessageEliminateTextQueryTable::GetRandomTextList(const RowList& designated, RowList except,
                                                                                          int32_t size) {
    // A copy, because designated may be the list held in the index, whose order must not change.
    RowList result(designated);
    const int32_t count = static_cast<int32_t>(result.size());
    if (size < 0) size = 0;
    if (size < count) {
        // Shuffling before the cut makes it random which texts are dropped; otherwise the last in
        // table order would always go.
        ScriptExtension::ShuffleAll(result);
        result.resize(static_cast<size_t>(size));
        return result;
    }
    // With size 10, 4 own texts and 3 others, need is 6 and the padding below is asked for 3 more.
    const int32_t need = size - count;
    // Nothing else to pad from: the game still needs its texts, so the stage's own repeat.
    if (except.empty()) except = designated;
    if (static_cast<int32_t>(except.size()) < need)
        ScriptExtension::PadSizeByRandomCopy(except, need - static_cast<int32_t>(except.size()));
    ScriptExtension::Shuffle(except, need);
    // The cap keeps the end iterator inside except, whatever length the padding left it with.
    const size_t take = std::min(static_cast<size_t>(need), except.size());
    result.insert(result.end(), except.begin(), except.begin() + static_cast<std::ptrdiff_t>(take));
    // Without this last shuffle the stage's own texts would all stand before the added ones.
    ScriptExtension::ShuffleAll(result);
    return result;
}
