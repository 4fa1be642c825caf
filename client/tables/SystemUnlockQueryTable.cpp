#include "client/tables/SystemUnlockQueryTable.h"

QueryFields SystemUnlockQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_Id),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_Type),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_TypeID),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_uiName),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_ComponentPath),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_LockType),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_HintID),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_UnlockWay),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_NoviceID),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_NoviceStartUI),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_NoviceStartComponent),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_UnlockMsg),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_UnlockSystems),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_RedPointSystem),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_PreNoviceID),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_CanSkip),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_UnlockMsgHintID),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_OpenHintEffect),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_ButtonStartUI),
        ZY_QUERY_FIELD(SystemUnlockQueryRow, m_ButtonStartComponent),
    };
    return fields;
}

void SystemUnlockQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case UnLockStartUIIndex:
            GetMultiData(m_NoviceStartUI, cell, ';');
            break;
        case UnLockStartComponentIndex:
            GetMultiData(m_NoviceStartComponent, cell, ';');
            break;
        case UnLockSystemsIndex:
            GetMultiData(m_UnlockSystems, cell, ';');
            break;
        default:
            break;
    }
    ++index;
}
