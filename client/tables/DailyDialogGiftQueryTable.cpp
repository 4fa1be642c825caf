#include "client/tables/DailyDialogGiftQueryTable.h"

QueryFields DailyDialogGiftQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_Id),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_Group),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_Stage),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_Actor),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_DialogTextIndex),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_NoticeTextIndex),
        ZY_QUERY_FIELD(DailyDialogGiftQueryRow, m_GachaId),
    };
    return fields;
}
