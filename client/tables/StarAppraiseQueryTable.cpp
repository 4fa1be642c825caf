#include "client/tables/StarAppraiseQueryTable.h"

QueryFields StarAppraiseQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_Id),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_Type),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_CardID),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_StringContent),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_StageID),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_MagCardID),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_MagTitle),
        ZY_QUERY_FIELD(StarAppraiseQueryRow, m_MagContent),
    };
    return fields;
}
