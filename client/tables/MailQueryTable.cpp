/*
 * Lists the fields of a mail template row, with no special columns and no index of its own.
 */
#include "client/tables/MailQueryTable.h"

QueryFields MailQueryRow::Fields() {
    // The four items are listed as id and count pairs, so a further item needs both fields here
    // and in the row class. The array is static and outlives the call.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MailQueryRow, m_Id),
        ZY_QUERY_FIELD(MailQueryRow, m_Title),
        ZY_QUERY_FIELD(MailQueryRow, m_Icon),
        ZY_QUERY_FIELD(MailQueryRow, m_Name),
        ZY_QUERY_FIELD(MailQueryRow, m_Content),
        ZY_QUERY_FIELD(MailQueryRow, m_KeepDay),
        ZY_QUERY_FIELD(MailQueryRow, m_Item1ID),
        ZY_QUERY_FIELD(MailQueryRow, m_Item1Num),
        ZY_QUERY_FIELD(MailQueryRow, m_Item2ID),
        ZY_QUERY_FIELD(MailQueryRow, m_Item2Num),
        ZY_QUERY_FIELD(MailQueryRow, m_Item3ID),
        ZY_QUERY_FIELD(MailQueryRow, m_Item3Num),
        ZY_QUERY_FIELD(MailQueryRow, m_Item4ID),
        ZY_QUERY_FIELD(MailQueryRow, m_Item4Num),
        ZY_QUERY_FIELD(MailQueryRow, m_IsTop),
        ZY_QUERY_FIELD(MailQueryRow, m_CanGetALL),
    };
    return fields;
}
