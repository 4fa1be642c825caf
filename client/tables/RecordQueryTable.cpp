#include "client/tables/RecordQueryTable.h"

QueryFields ZyRecordQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyRecordQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyRecordQueryRow, m_Type),
        ZY_QUERY_FIELD(ZyRecordQueryRow, m_TypeID),
        ZY_QUERY_FIELD(ZyRecordQueryRow, m_NameID),
        ZY_QUERY_FIELD(ZyRecordQueryRow, m_Name),
        ZY_QUERY_FIELD(ZyRecordQueryRow, m_FileName),
        ZY_QUERY_FIELD(ZyRecordQueryRow, m_FavorType),
        ZY_QUERY_FIELD(ZyRecordQueryRow, m_Favor),
        ZY_QUERY_FIELD(ZyRecordQueryRow, m_CardID),
        ZY_QUERY_FIELD(ZyRecordQueryRow, m_CardMove),
    };
    return fields;
}
