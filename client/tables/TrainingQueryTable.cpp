/*
 * Lists the nine columns of a training row, the id first, then the costs, the extras and the
 * drops.
 */
#include "client/tables/TrainingQueryTable.h"

QueryFields TrainingQueryRow::Fields() {
    // Static storage keeps the array alive after Fields() has returned.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(TrainingQueryRow, m_ID),
        ZY_QUERY_FIELD(TrainingQueryRow, m_Training1Cost),
        ZY_QUERY_FIELD(TrainingQueryRow, m_Training2Cost),
        ZY_QUERY_FIELD(TrainingQueryRow, m_Training3Cost),
        ZY_QUERY_FIELD(TrainingQueryRow, m_Training2Extra),
        ZY_QUERY_FIELD(TrainingQueryRow, m_Training3Extra),
        ZY_QUERY_FIELD(TrainingQueryRow, m_Drop),
        ZY_QUERY_FIELD(TrainingQueryRow, m_StarUpDrop),
        ZY_QUERY_FIELD(TrainingQueryRow, m_EvolveDrop),
    };
    return fields;
}
