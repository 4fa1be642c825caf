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
