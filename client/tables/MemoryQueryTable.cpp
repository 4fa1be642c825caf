/*
 * Lists the columns of a memory row and builds two lookups over the loaded rows, one by type and
 * id, the other by type and page. Both hold pointers into m_TableData, so the rows must not move
 * once RuntimeInitQueryTable has run. The getters only read these lookups, so they find nothing
 * before that.
 */
#include "client/tables/MemoryQueryTable.h"

#include <algorithm>

QueryFields MemoryQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MemoryQueryRow, m_Id),
        ZY_QUERY_FIELD(MemoryQueryRow, m_MemoryType),
        ZY_QUERY_FIELD(MemoryQueryRow, m_MemoryDetailType),
        ZY_QUERY_FIELD(MemoryQueryRow, m_Sort),
        ZY_QUERY_FIELD(MemoryQueryRow, m_MemoryName),
        ZY_QUERY_FIELD(MemoryQueryRow, m_SubTitle),
        ZY_QUERY_FIELD(MemoryQueryRow, m_EventName),
        ZY_QUERY_FIELD(MemoryQueryRow, m_SelectMemory),
        ZY_QUERY_FIELD(MemoryQueryRow, m_SaveCondition),
        ZY_QUERY_FIELD(MemoryQueryRow, m_SaveValue),
        ZY_QUERY_FIELD(MemoryQueryRow, m_Show),
        ZY_QUERY_FIELD(MemoryQueryRow, m_StageTextID),
    };
    return fields;
}

bool MemoryQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    // The row is bound by reference because both indexes keep its address; a copy made for each
    // pass would leave them with dangling pointers.
    for (const MemoryQueryRow& row : m_TableData) {
        m_AllMemory[row.m_MemoryType].Set(row.m_Id, &row);
        m_DetailMemory[row.m_MemoryType][row.m_MemoryDetailType].push_back(&row);
    }
    // A strict order on the sort value alone; the stable sort keeps ties in table order.
    for (auto& [type, pages] : m_DetailMemory)
        for (auto& [detail, page] : pages)
            std::stable_sort(page.begin(), page.end(),
                             [](const MemoryQueryRow* a, const MemoryQueryRow* b) { return a->m_Sort < b->m_Sort; });
    return true;
}

const MemoryQueryTable::IdMap* MemoryQueryTable::GetMemoryByType(EMemoryType type) const {
    auto it = m_AllMemory.find(type);
    return it == m_AllMemory.end() ? nullptr : &it->second;
}

const MemoryQueryTable::RowList& MemoryQueryTable::GetMemoryByType(EMemoryType type, EMemoryDetailType detailType) const {
    // Both levels are searched with find, since operator[] would insert a missing key and cannot
    // be called on a const map.
    auto pages = m_DetailMemory.find(type);
    if (pages == m_DetailMemory.end()) return m_EmptyList;
    auto page = pages->second.find(detailType);
    return page == pages->second.end() ? m_EmptyList : page->second;
}
