#include "client/tables/OutDoorQueryTable.h"

QueryFields OutDoorQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(OutDoorQueryRow, m_Id),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_Type),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventType),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventGroup),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventFile),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventName),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventIcon),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_EventRate),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_DateNeed),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_Record),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_MemoryID),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_FavorType),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_Favor),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_UnlockEventType),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_UnlockEventID),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_UnlockIcon),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_Info),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_UnlockType),
        ZY_QUERY_FIELD(OutDoorQueryRow, m_UnlockID),
    };
    return fields;
}

void OutDoorQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case unlockType:
            GetMultiData<EZyEventType>(m_UnlockEventType, cell, ';', SetEeventType);
            break;
        case unlockID:
            GetMultiData(m_UnlockEventID, cell, ';');
            break;
        default:
            break;
    }
    ++index;
}

bool OutDoorQueryRow::SetEeventType(std::string_view text, EZyEventType& value) {
    int32_t v = 0;
    QueryDataTool::ToInt(text, v, true);
    value = static_cast<EZyEventType>(v);
    return true;
}
