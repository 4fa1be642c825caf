#include "client/tables/CharStateQueryTable.h"

QueryFields CharStateQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(CharStateQueryRow, m_Id),
        ZY_QUERY_FIELD(CharStateQueryRow, m_StageID),
        ZY_QUERY_FIELD(CharStateQueryRow, m_CharType),
        ZY_QUERY_FIELD(CharStateQueryRow, m_Avatar),
        ZY_QUERY_FIELD(CharStateQueryRow, m_Job),
        ZY_QUERY_FIELD(CharStateQueryRow, m_Content),
        ZY_QUERY_FIELD(CharStateQueryRow, m_Photo),
        ZY_QUERY_FIELD(CharStateQueryRow, m_BackGround),
        ZY_QUERY_FIELD(CharStateQueryRow, m_NameID),
    };
    return fields;
}
