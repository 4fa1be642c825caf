#include "client/tables/PsychoTestQueryTable.h"

QueryFields PsychoTestQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Id),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Group),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Phase),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_PhaseValue),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Result),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Title),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Content),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Image),
        ZY_QUERY_FIELD(PsychoTestQueryRow, m_Mail),
    };
    return fields;
}
