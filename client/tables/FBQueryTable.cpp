#include "client/tables/FBQueryTable.h"

QueryFields ZyFBQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Type),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_TypeID),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_FBName),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Avatar),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_FBTitle),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Content),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_IconName),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_IsAnswer),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Answer1),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Reply1),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Answer2),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Reply2),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Answer3),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Reply3),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Message1),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Message2),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Message3),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_SourceType),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_GetType),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Favor1),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Favor2),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Favor3),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_ReplyTime),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_Location),
        ZY_QUERY_FIELD(ZyFBQueryRow, m_IsShow),
    };
    return fields;
}

void ZyFBQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case Message1Need:
            GetMultiData(m_Message1, cell, ';');
            break;
        case Message2Need:
            GetMultiData(m_Message2, cell, ';');
            break;
        case Message3Need:
            GetMultiData(m_Message3, cell, ';');
            break;
        default:
            break;
    }
    ++index;
}
