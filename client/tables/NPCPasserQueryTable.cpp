/*
 * Maps the columns of the passer-by rows and reads the designated stages, which share one cell,
 * into a list.
 */
#include "client/tables/NPCPasserQueryTable.h"

QueryFields NPCPasserQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(NPCPasserQueryRow, m_Id),
        ZY_QUERY_FIELD(NPCPasserQueryRow, m_Name),
        ZY_QUERY_FIELD(NPCPasserQueryRow, m_Level),
        ZY_QUERY_FIELD(NPCPasserQueryRow, m_AvatarId),
        ZY_QUERY_FIELD(NPCPasserQueryRow, m_AvatarEvolve),
        ZY_QUERY_FIELD(NPCPasserQueryRow, m_MainCardId),
        ZY_QUERY_FIELD(NPCPasserQueryRow, m_MainCardLv),
        ZY_QUERY_FIELD(NPCPasserQueryRow, m_MainCardStar),
        ZY_QUERY_FIELD(NPCPasserQueryRow, m_MainCardEvolve),
        ZY_QUERY_FIELD(NPCPasserQueryRow, m_DesignateStage),
    };
    return fields;
}

void NPCPasserQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        // Column 9, counted from zero, is m_DesignateStage, the tenth entry of Fields(). A cell of
        // "12;15" stands for stages 12 and 15.
        case DesinateStageIndex:
            GetMultiData(m_DesignateStage, cell, ';');
            break;
        default:
            break;
    }
    // Steps past this one column, whether or not it was handled.
    ++index;
}
