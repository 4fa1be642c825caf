#include "client/tables/SelectQueryTable.h"

QueryFields ZySelectQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Id),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Group),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Sequence),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreType1),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreParam1),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreValue1),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreType2),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreParam2),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreValue2),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreType3),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreParam3),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ScoreValue3),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_ShortConten),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Content),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Icon),
        ZY_QUERY_FIELD(ZySelectQueryRow, m_Evaluation),
    };
    return fields;
}
