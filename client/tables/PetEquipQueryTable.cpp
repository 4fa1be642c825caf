/*
 * Lists the columns of a pet accessory row in an array that outlives the call.
 */
#include "client/tables/PetEquipQueryTable.h"

QueryFields PetEquipQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(PetEquipQueryRow, m_Id),
        ZY_QUERY_FIELD(PetEquipQueryRow, m_FileName),
        ZY_QUERY_FIELD(PetEquipQueryRow, m_EquipSlot),
    };
    return fields;
}
