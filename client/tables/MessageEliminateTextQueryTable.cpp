#include "client/tables/MessageEliminateTextQueryTable.h"

QueryFields MessageEliminateTextQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MessageEliminateTextQueryRow, m_Id),
        ZY_QUERY_FIELD(MessageEliminateTextQueryRow, m_EliminateActionType),
        ZY_QUERY_FIELD(MessageEliminateTextQueryRow, m_StageID),
        ZY_QUERY_FIELD(MessageEliminateTextQueryRow, m_Content),
        ZY_QUERY_FIELD(MessageEliminateTextQueryRow, m_Comment),
    };
    return fields;
}
