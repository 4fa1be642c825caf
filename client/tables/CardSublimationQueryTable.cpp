/*
 * Lists the columns of a sublimation row and builds a two-level index over the loaded rows: group
 * first, then layer. RuntimeInitQueryTable must run before the lookups, which read only that index
 * and give null until it is filled. The index holds pointers to the elements of m_TableData, so
 * those rows must stay where they are for as long as the index is used.
 */
#include "client/tables/CardSublimationQueryTable.h"

QueryFields CardSublimationQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Id),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Group),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Layer),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_StarLimit),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Icon),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_UnlockType),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Var1),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Var2),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Attr1),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Attr2),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Attr3),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Attr4),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_AbilityTip),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Item1),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Item1Num),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Item2),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Item2Num),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Item3),
        ZY_QUERY_FIELD(CardSublimationQueryRow, m_Item3Num),
    };
    return fields;
}

bool CardSublimationQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (size_t i = 0; i < m_TableData.size(); ++i) {
        const CardSublimationQueryRow& row = m_TableData[i];
        // Indexing by group creates an empty layer map the first time a group is met. If rows 0
        // and 5 both hold group 2, layer 1, row 0 stays and the warning names row 5, counted from
        // zero.
        if (!m_GroupMapping[row.m_Group].TryAdd(row.m_Layer, &row))
            engine::Debug::LogWarning(engine::Format("Table:{0} Key Repeating:({1},{2}) In Row:{3}", GetTableName(), row.m_Group,
                                                     row.m_Layer, static_cast<int64_t>(i)));
    }
    return result;
}

const CardSublimationQueryTable::Layers* CardSublimationQueryTable::GetDataByGroup(int32_t group) const {
    return m_GroupMapping.Find(group);
}

const CardSublimationQueryRow* CardSublimationQueryTable::GetDataByGroupLayer(int32_t group, int32_t layer) const {
    const Layers* layers = GetDataByGroup(group);
    if (!layers) return nullptr;
    // Find yields a pointer to the stored row pointer, so a missing layer must be ruled out before
    // it is dereferenced.
    const CardSublimationQueryRow* const* row = layers->Find(layer);
    return row ? *row : nullptr;
}
