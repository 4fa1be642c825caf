#include "client/tables/MemoryQueryTable.h"

QueryFields MemoryQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MemoryQueryRow, m_Id),
        ZY_QUERY_FIELD(MemoryQueryRow, m_MemoryType),
        ZY_QUERY_FIELD(MemoryQueryRow, m_MemoryDetailType),
        ZY_QUERY_FIELD(MemoryQueryRow, m_Sort),
        ZY_QUERY_FIELD(MemoryQueryRow, m_MemoryName),
        ZY_QUERY_FIELD(MemoryQueryRow, m_SubTitle),
        ZY_QUERY_FIELD(MemoryQueryRow, m_EventName),
        ZY_QUERY_FIELD(MemoryQueryRow, m_SelectMemory),
        ZY_QUERY_FIELD(MemoryQueryRow, m_SaveCondition),
        ZY_QUERY_FIELD(MemoryQueryRow, m_SaveValue),
        ZY_QUERY_FIELD(MemoryQueryRow, m_Show),
        ZY_QUERY_FIELD(MemoryQueryRow, m_StageTextID),
    };
    return fields;
}
