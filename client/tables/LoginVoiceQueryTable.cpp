/*
 * Lists the fields of a login voice row for the table reader.
 */
#include "client/tables/LoginVoiceQueryTable.h"

QueryFields LoginVoiceQueryRow::Fields() {
    // The array is static, so it outlives the call.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(LoginVoiceQueryRow, m_Id),
        ZY_QUERY_FIELD(LoginVoiceQueryRow, m_OpenTime),
        ZY_QUERY_FIELD(LoginVoiceQueryRow, m_CloseTime),
        ZY_QUERY_FIELD(LoginVoiceQueryRow, m_BeginTime),
        ZY_QUERY_FIELD(LoginVoiceQueryRow, m_EndTIme),
        ZY_QUERY_FIELD(LoginVoiceQueryRow, m_FileName),
    };
    return fields;
}
