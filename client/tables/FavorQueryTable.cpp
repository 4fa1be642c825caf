#include "client/tables/FavorQueryTable.h"

QueryFields FavorQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(FavorQueryRow, m_Id),
        ZY_QUERY_FIELD(FavorQueryRow, m_Exp),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char1Line),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char1FB),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char1Record),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char1News),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char1OutDoor),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char1Mail),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char2Line),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char2FB),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char2Record),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char2News),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char2OutDoor),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char2Mail),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char3Line),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char3FB),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char3Record),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char3News),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char3OutDoor),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char3Mail),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char4Line),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char4FB),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char4Record),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char4News),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char4OutDoor),
        ZY_QUERY_FIELD(FavorQueryRow, m_Char4Mail),
    };
    return fields;
}

bool FavorQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    m_MaxFavorLevel = GetMaxID();
    return true;
}
