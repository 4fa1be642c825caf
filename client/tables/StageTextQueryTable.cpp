/*
 * Binds the two columns of a stage text row to its members.
 */
#include "client/tables/StageTextQueryTable.h"

QueryFields ZyStageTextQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyStageTextQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyStageTextQueryRow, m_Content),
    };
    return fields;
}
