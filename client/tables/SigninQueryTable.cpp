#include "client/tables/SigninQueryTable.h"

QueryFields SigninQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(SigninQueryRow, m_ID),
        ZY_QUERY_FIELD(SigninQueryRow, m_SigninType),
        ZY_QUERY_FIELD(SigninQueryRow, m_SigninMonth),
        ZY_QUERY_FIELD(SigninQueryRow, m_SigninDays),
        ZY_QUERY_FIELD(SigninQueryRow, m_RewardType),
        ZY_QUERY_FIELD(SigninQueryRow, m_RewardValue1),
        ZY_QUERY_FIELD(SigninQueryRow, m_RewardValue2),
        ZY_QUERY_FIELD(SigninQueryRow, m_VipExptra),
    };
    return fields;
}
