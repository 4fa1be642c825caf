/*
 * Lists the columns of an avatar frame row: its id, sort number, name, file name and description.
 */
#include "client/tables/AvatarFrameQueryTable.h"

QueryFields AvatarFrameQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(AvatarFrameQueryRow, m_Id),
        ZY_QUERY_FIELD(AvatarFrameQueryRow, m_Sort),
        ZY_QUERY_FIELD(AvatarFrameQueryRow, m_Name),
        ZY_QUERY_FIELD(AvatarFrameQueryRow, m_FileName),
        ZY_QUERY_FIELD(AvatarFrameQueryRow, m_Description),
    };
    return fields;
}
