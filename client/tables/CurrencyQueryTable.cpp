/*
 * Lists the four fields of a currency row; loading and lookup by id are left to IQueryTable.
 */
#include "client/tables/CurrencyQueryTable.h"

QueryFields CurrencyQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(CurrencyQueryRow, m_ID),
        ZY_QUERY_FIELD(CurrencyQueryRow, m_CurrencyTextID),
        ZY_QUERY_FIELD(CurrencyQueryRow, m_CurrencyIcon),
        ZY_QUERY_FIELD(CurrencyQueryRow, m_CurrencyLimit),
    };
    return fields;
}
