#include "client/tables/LineQueryTable.h"

QueryFields LineQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(LineQueryRow, m_Id),
        ZY_QUERY_FIELD(LineQueryRow, m_CharType),
        ZY_QUERY_FIELD(LineQueryRow, m_TypeID),
        ZY_QUERY_FIELD(LineQueryRow, m_NameID),
        ZY_QUERY_FIELD(LineQueryRow, m_Name),
        ZY_QUERY_FIELD(LineQueryRow, m_FileName),
        ZY_QUERY_FIELD(LineQueryRow, m_Select1),
        ZY_QUERY_FIELD(LineQueryRow, m_Select2),
        ZY_QUERY_FIELD(LineQueryRow, m_Select3),
        ZY_QUERY_FIELD(LineQueryRow, m_HintContent),
        ZY_QUERY_FIELD(LineQueryRow, m_Type),
        ZY_QUERY_FIELD(LineQueryRow, m_GetType),
        ZY_QUERY_FIELD(LineQueryRow, m_Repeat),
        ZY_QUERY_FIELD(LineQueryRow, m_SendState),
        ZY_QUERY_FIELD(LineQueryRow, m_Members),
        ZY_QUERY_FIELD(LineQueryRow, m_IsShow),
    };
    return fields;
}

void LineQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case membersIndex:
            GetMultiData(m_Members, cell, ';');
            break;
        default:
            break;
    }
    ++index;
}
