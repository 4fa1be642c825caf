#include "client/tables/StarAmountQueryTable.h"

QueryFields StarAmountQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(StarAmountQueryRow, m_ID),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_Class),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_Type),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_Chapter),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_StateStar),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_RewardVar1),
        ZY_QUERY_FIELD(StarAmountQueryRow, m_RewardVar2),
    };
    return fields;
}
