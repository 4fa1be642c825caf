/*
 * Lists the columns of a pet skin and groups the skins by class. The groups hold pointers into
 * m_TableData, so they depend on its rows staying in place.
 */
#include "client/tables/PetExteriorQueryTable.h"

QueryFields PetExteriorQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_Id),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_Name),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_Icon),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_Class),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_SubClass),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_Sort),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_SpineName),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_ExteriorName),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_InfoID),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_GetWay),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_GetWayValue),
        ZY_QUERY_FIELD(PetExteriorQueryRow, m_Show),
    };
    return fields;
}

// A failed id index build returns before m_ClassMap is touched, so no class gains rows from it.
bool PetExteriorQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    for (const PetExteriorQueryRow& row : m_TableData) m_ClassMap[row.m_Class].push_back(&row);
    return true;
}

// Uses find because operator[] would add an empty list for an unknown class and cannot be called
// on a const map.
const PetExteriorQueryTable::RowList* PetExteriorQueryTable::GetDataByClass(EExteriorClass exteriorClass) const {
    auto it = m_ClassMap.find(exteriorClass);
    return it == m_ClassMap.end() ? nullptr : &it->second;
}
