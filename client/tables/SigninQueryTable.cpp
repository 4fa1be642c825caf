/*
 * Splits the sign-in rows by type into two month indexes, one holding a list of daily rows and one
 * a single accumulation row. Both point into m_TableData, so its rows must not move afterwards.
 * The getters try the asked month first and then the permanent calendar.
 */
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

bool SigninQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    for (const SigninQueryRow& row : m_TableData) {
        switch (row.m_SigninType) {
            case ESigninType::eST_Daily:
                m_DialySigninList[row.m_SigninMonth].push_back(&row);
                break;
            case ESigninType::eST_Accumulation:
                // try_emplace leaves an existing entry alone, so a later accumulation row of the
                // same month is ignored without a log line.
                m_AccumulationSigninList.try_emplace(row.m_SigninMonth, &row);
                break;
            default:
                break;
        }
    }
    return true;
}

const SigninQueryTable::RowList* SigninQueryTable::GetSigninList(ESigninMonth month) const {
    auto it = m_DialySigninList.find(month);
    // The fallback replaces a whole month and never fills gaps: if March has one daily row and
    // month 0 has thirty, March yields just its one.
    if (it == m_DialySigninList.end()) it = m_DialySigninList.find(ESigninMonth::eSM_Permanent);
    return it == m_DialySigninList.end() ? nullptr : &it->second;
}

const SigninQueryRow* SigninQueryTable::GetSigninReward(ESigninMonth month) const {
    auto it = m_AccumulationSigninList.find(month);
    // Decided apart from the daily list, so a month may use its own daily rows and still take the
    // permanent accumulation row.
    if (it == m_AccumulationSigninList.end()) it = m_AccumulationSigninList.find(ESigninMonth::eSM_Permanent);
    return it == m_AccumulationSigninList.end() ? nullptr : it->second;
}
