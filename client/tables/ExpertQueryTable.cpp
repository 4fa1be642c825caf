/*
 * Lists the fields of an expert row, gathers its numbered ability and personality fields into
 * vectors, and keeps a list of the table's experts. That list is filled only after the base init
 * has succeeded and holds pointers to rows in m_TableData, in table order.
 */
#include "client/tables/ExpertQueryTable.h"

QueryFields ZyExpertQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Name),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Icon),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_MainType),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_AttrID),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Ability1),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Ability2),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Ability3),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Personality1),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Personality2),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Personality3),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Personality4),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Personality5),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Personality6),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_AdvLv),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_Coin),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_CharacterInfo),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_CharacterInfo1),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_BGIcon),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_CharacterInfo3),
        ZY_QUERY_FIELD(ZyExpertQueryRow, m_UseLine),
    };
    return fields;
}

// Each call builds a new vector of three entries in field order. A slot left at its default value
// is included, so the size does not tell how many abilities are set.
std::vector<EZyAbilityType> ZyExpertQueryRow::GetAbilitys() const { return {m_Ability1, m_Ability2, m_Ability3}; }

// Likewise unfiltered: there are six entries whatever their values, with m_Personality1 at index 0
// and m_Personality6 at index 5.
std::vector<EZyPersonalityType> ZyExpertQueryRow::GetPersonalitys() const {
    return {m_Personality1, m_Personality2, m_Personality3, m_Personality4, m_Personality5, m_Personality6};
}

bool ExpertQueryTable::RuntimeInitQueryTable() {
    // A failed id index build ends the init here, before any row is added to m_AllExpert.
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    m_AllExpert.reserve(m_TableData.size());
    for (const ZyExpertQueryRow& row : m_TableData) m_AllExpert.push_back(&row);
    return true;
}
