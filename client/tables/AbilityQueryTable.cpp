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
