/*
 * Lists the columns of a channel row and groups the loaded rows by character. The groups keep
 * pointers into m_TableData, filled once at start-up and only read afterwards.
 */
#include "client/tables/ChannelQueryTable.h"

QueryFields ChannelQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ChannelQueryRow, m_Id),
        ZY_QUERY_FIELD(ChannelQueryRow, m_CharType),
        ZY_QUERY_FIELD(ChannelQueryRow, m_Type),
        ZY_QUERY_FIELD(ChannelQueryRow, m_Title),
        ZY_QUERY_FIELD(ChannelQueryRow, m_Img),
        ZY_QUERY_FIELD(ChannelQueryRow, m_FileName),
        ZY_QUERY_FIELD(ChannelQueryRow, m_ItemID),
        ZY_QUERY_FIELD(ChannelQueryRow, m_UnlockNeed),
    };
    return fields;
}

bool ChannelQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (const ChannelQueryRow& row : m_TableData) m_CharChannel[row.m_CharType].push_back(&row);
    return result;
}

const ChannelQueryTable::RowList* ChannelQueryTable::GetFilmsByType(EChannelCharType charType) const {
    // The row's m_Type is not checked, so live and film entries come back together. A list that is
    // found holds at least one row.
    auto it = m_CharChannel.find(charType);
    return it == m_CharChannel.end() ? nullptr : &it->second;
}
