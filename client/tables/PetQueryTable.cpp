/*
 * Lists the columns of a pet row for the table's import.
 */
#include "client/tables/PetQueryTable.h"

// Each entry names a member of PetQueryRow, so a renamed or removed member must be changed here
// too. The array is static because the returned field list is used after the call ends.
QueryFields PetQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(PetQueryRow, m_Id),
        ZY_QUERY_FIELD(PetQueryRow, m_PetClass),
        ZY_QUERY_FIELD(PetQueryRow, m_Name),
        ZY_QUERY_FIELD(PetQueryRow, m_Exterior),
        ZY_QUERY_FIELD(PetQueryRow, m_Icon),
        ZY_QUERY_FIELD(PetQueryRow, m_HungryIcon),
        ZY_QUERY_FIELD(PetQueryRow, m_IdleIcon),
        ZY_QUERY_FIELD(PetQueryRow, m_OutDoorIcon),
        ZY_QUERY_FIELD(PetQueryRow, m_ShadowIcon),
        ZY_QUERY_FIELD(PetQueryRow, m_OutDoorTitle),
        ZY_QUERY_FIELD(PetQueryRow, m_OutDoorContent),
        ZY_QUERY_FIELD(PetQueryRow, m_OutDoorBackground),
        ZY_QUERY_FIELD(PetQueryRow, m_InnerRewardIcon),
    };
    return fields;
}
