#include "client/tables/StageComboSheetQueryTable.h"

QueryFields StageComboSheetQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(StageComboSheetQueryRow, m_Id),
        ZY_QUERY_FIELD(StageComboSheetQueryRow, m_SheetGroupId),
        ZY_QUERY_FIELD(StageComboSheetQueryRow, m_Icon),
        ZY_QUERY_FIELD(StageComboSheetQueryRow, m_Score),
        ZY_QUERY_FIELD(StageComboSheetQueryRow, m_Speed),
    };
    return fields;
}
