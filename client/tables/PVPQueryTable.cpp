/*
 * Lists the columns of an arena stage and ranks its four attribute weights in a single pass.
 */
#include "client/tables/PVPQueryTable.h"

QueryFields PVPQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(PVPQueryRow, m_Id),
        ZY_QUERY_FIELD(PVPQueryRow, m_Avatar),
        ZY_QUERY_FIELD(PVPQueryRow, m_Title),
        ZY_QUERY_FIELD(PVPQueryRow, m_Attr1Value),
        ZY_QUERY_FIELD(PVPQueryRow, m_Attr2Value),
        ZY_QUERY_FIELD(PVPQueryRow, m_Attr3Value),
        ZY_QUERY_FIELD(PVPQueryRow, m_Attr4Value),
        ZY_QUERY_FIELD(PVPQueryRow, m_CharID),
        ZY_QUERY_FIELD(PVPQueryRow, m_CharAttrValue),
    };
    return fields;
}

// Weights 10, 30, 20, 30 start with both results at 1. Attribute 2 takes the lead and pushes 1 to
// second, 3 replaces 1 as second, then 4 ties the lead, takes it and pushes 2 to second: the
// result is 4 and 2.
void PVPQueryRow::GetMax2Attr(int32_t& first, int32_t& second) const {
    const float weights[] = {static_cast<float>(m_Attr1Value), static_cast<float>(m_Attr2Value), static_cast<float>(m_Attr3Value),
                             static_cast<float>(m_Attr4Value)};
    float maxValue = weights[0];
    float secondValue = 0;
    first = 1;
    second = 1;
    for (int32_t attr = 2; attr <= 4; ++attr) {
        const float w = weights[attr - 1];
        if (w >= maxValue) {
            secondValue = maxValue;
            second = first;
            maxValue = w;
            first = attr;
        } else if (w > secondValue && w < maxValue) {
            secondValue = w;
            second = attr;
        }
    }
}
