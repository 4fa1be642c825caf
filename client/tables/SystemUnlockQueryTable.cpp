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

bool SystemUnlockQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const SystemUnlockQueryRow& row : m_TableData) {
        for (const std::string& ui : row.m_NoviceStartUI) m_NoviceGroup[ui].push_back(&row);
        if (!row.m_uiName.empty()) m_UnlockGroup[row.m_uiName].push_back(&row);
        m_TypeGroup[row.m_Type].push_back(&row);
        m_RedPointMap.try_emplace(row.m_RedPointSystem, &row);
        if (!row.m_ButtonStartUI.empty()) m_UnlockHintGroup[row.m_ButtonStartUI].push_back(&row);
    }
    return result;
}

const SystemUnlockQueryTable::Rows* SystemUnlockQueryTable::Find(const WindowRows& group, std::string_view uiName) {
    auto it = group.find(uiName);
    return it == group.end() ? nullptr : &it->second;
}

const SystemUnlockQueryTable::Rows* SystemUnlockQueryTable::GetSystemUnlocksByType(ESystemLockType type) const {
    auto it = m_TypeGroup.find(type);
    return it == m_TypeGroup.end() ? nullptr : &it->second;
}

const SystemUnlockQueryRow* SystemUnlockQueryTable::GetSystemUnlocksByTypeID(ESystemLockType type, int32_t id) const {
    if (const Rows* rows = GetSystemUnlocksByType(type))
        for (const SystemUnlockQueryRow* row : *rows)
            if (row->m_TypeID == id) return row;
    return nullptr;
}

const SystemUnlockQueryRow* SystemUnlockQueryTable::GetSystemUnlockByRedPointSystem(ERedPointSystem redPointSystem) const {
    auto it = m_RedPointMap.find(static_cast<int32_t>(redPointSystem));
    return it == m_RedPointMap.end() ? nullptr : it->second;
}
