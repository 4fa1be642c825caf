/*
 * Binds the columns of a rhythm stage row to its members, so a new member needs an entry here to
 * be read.
 */
#include "client/tables/StageComboQueryTable.h"

QueryFields StageComboQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(StageComboQueryRow, m_Id),
        ZY_QUERY_FIELD(StageComboQueryRow, m_SheetGroupId),
        ZY_QUERY_FIELD(StageComboQueryRow, m_Time),
        ZY_QUERY_FIELD(StageComboQueryRow, m_Speed),
        ZY_QUERY_FIELD(StageComboQueryRow, m_MaxSpeed),
        ZY_QUERY_FIELD(StageComboQueryRow, m_MaxScore),
    };
    return fields;
}
