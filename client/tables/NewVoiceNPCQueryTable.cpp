/*
 * Lists the columns of a new-voice NPC row in the order its members are declared.
 */
#include "client/tables/NewVoiceNPCQueryTable.h"

QueryFields NewVoiceNPCQueryRow::Fields() {
    // Static storage keeps the array alive after the return, so the result can refer to it.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(NewVoiceNPCQueryRow, m_Id),
        ZY_QUERY_FIELD(NewVoiceNPCQueryRow, m_Name),
        ZY_QUERY_FIELD(NewVoiceNPCQueryRow, m_CharacterLevel),
        ZY_QUERY_FIELD(NewVoiceNPCQueryRow, m_CardRarity),
        ZY_QUERY_FIELD(NewVoiceNPCQueryRow, m_CardLevel),
        ZY_QUERY_FIELD(NewVoiceNPCQueryRow, m_CardStar),
        ZY_QUERY_FIELD(NewVoiceNPCQueryRow, m_IsCardEvolved),
    };
    return fields;
}
