/*
 * Lists the two fields of a dialogue row, its id and its text.
 */
#include "client/tables/DialogQueryTable.h"

QueryFields ZyDialogQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyDialogQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyDialogQueryRow, m_Content),
    };
    return fields;
}
