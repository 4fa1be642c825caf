/*
 * Lists the columns of a character row and fills two indexes in one pass, one by kind and number,
 * the other by number alone. Both point at the same elements of m_TableData, which must stay in
 * place.
 */
#include "client/tables/CharQueryTable.h"

QueryFields ZyCharQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyCharQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyCharQueryRow, m_Type),
        ZY_QUERY_FIELD(ZyCharQueryRow, m_Num),
        ZY_QUERY_FIELD(ZyCharQueryRow, m_Name),
        ZY_QUERY_FIELD(ZyCharQueryRow, m_Icon),
    };
    return fields;
}

bool CharQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (size_t i = 0; i < m_TableData.size(); ++i) {
        const ZyCharQueryRow& row = m_TableData[i];
        const bool inKind = m_GroupMapping[row.m_Type].TryAdd(row.m_Num, &row);
        // Both inserts run before either result is tested, so a clash in one index does not keep
        // the row out of the other. If number 7 occurs first in kind A and then in kind B, the
        // second row is logged yet still found by kind B and 7, while a lookup by 7 alone gives
        // the row of kind A.
        const bool inNumbers = m_TypeNumberMap.try_emplace(row.m_Num, &row).second;
        if (!inKind || !inNumbers)
            engine::Debug::LogWarning(engine::Format("Table:{0} Num Repeating:{1} In Row:{2}", GetTableName(), row.m_Num,
                                                     static_cast<int64_t>(i)));
    }
    return result;
}

const CharQueryTable::Members* CharQueryTable::GetDataByGroup(ECharType type) const { return m_GroupMapping.Find(type); }

const ZyCharQueryRow* CharQueryTable::GetDataByGroupID(ECharType type, int32_t num) const {
    const Members* members = GetDataByGroup(type);
    if (!members) return nullptr;
    const ZyCharQueryRow* const* row = members->Find(num);
    return row ? *row : nullptr;
}

const ZyCharQueryRow* CharQueryTable::GetDataByTypeNumber(int32_t num) const {
    auto it = m_TypeNumberMap.find(num);
    return it == m_TypeNumberMap.end() ? nullptr : it->second;
}
