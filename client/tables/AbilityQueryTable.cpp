/*
 * Binds the columns of a four-number row and picks one of the numbers by index.
 */
#include "client/tables/AbilityQueryTable.h"

QueryFields ZyAbilityQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyAbilityQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyAbilityQueryRow, m_Value1),
        ZY_QUERY_FIELD(ZyAbilityQueryRow, m_Value2),
        ZY_QUERY_FIELD(ZyAbilityQueryRow, m_Value3),
        ZY_QUERY_FIELD(ZyAbilityQueryRow, m_Value4),
    };
    return fields;
}

int32_t ZyAbilityQueryRow::GetValue(int32_t index) const {
    switch (index) {
        case 1: return m_Value1;
        case 2: return m_Value2;
        case 3: return m_Value3;
        case 4: return m_Value4;
        // Indexes count from 1, so 0 lands here too; callers can't tell this 0 from a stored one.
        default: return 0;
    }
}
