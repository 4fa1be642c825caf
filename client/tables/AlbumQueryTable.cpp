#include "client/tables/AlbumQueryTable.h"

QueryFields AlbumQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(AlbumQueryRow, m_Id),
        ZY_QUERY_FIELD(AlbumQueryRow, m_Type),
        ZY_QUERY_FIELD(AlbumQueryRow, m_CardID),
        ZY_QUERY_FIELD(AlbumQueryRow, m_IsShow),
    };
    return fields;
}
