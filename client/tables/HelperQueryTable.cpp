#include "client/tables/HelperQueryTable.h"

#include <algorithm>

QueryFields HelperQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(HelperQueryRow, m_Id),
        ZY_QUERY_FIELD(HelperQueryRow, m_sort),
        ZY_QUERY_FIELD(HelperQueryRow, m_title),
        ZY_QUERY_FIELD(HelperQueryRow, m_content),
        ZY_QUERY_FIELD(HelperQueryRow, m_isVisible),
    };
    return fields;
}

bool HelperQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const HelperQueryRow& row : m_TableData)
        if (row.IsVisible()) m_HelperList.push_back(&row);
    // A strict order on the sort value alone; the stable sort keeps ties in table order.
    std::stable_sort(m_HelperList.begin(), m_HelperList.end(),
                     [](const HelperQueryRow* a, const HelperQueryRow* b) { return a->m_sort < b->m_sort; });
    return result;
}
