/*
 * Loads the news rows and groups them by m_Type, so that a caller can get the news of one type at
 * once. The groups hold pointers to rows in m_TableData, so they are filled after the base init
 * and depend on those rows staying in place.
 */
#include "client/tables/NewsQueryTable.h"

QueryFields ZyNewsQueryRow::Fields() {
    // Each row carries four message blocks of name, icon, content and good count, stored as
    // separate columns rather than a list.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Type),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_TypeName),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_TypeIcon),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_AuthorNane),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_ShortTitle),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_NewsTitle),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_ContentIcon),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Content),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_ReadNum),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_GoodNum),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg1Name),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg1Icon),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg1Content),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg1GoodNum),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg2Name),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg2Icon),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg2Content),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg2GoodNum),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg3Name),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg3Icon),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg3Content),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg3GoodNum),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg4Name),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg4Icon),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg4Content),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_Msg4GoodNum),
        ZY_QUERY_FIELD(ZyNewsQueryRow, m_GetType),
    };
    return fields;
}

bool NewsQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    // Clearing before the refill keeps a repeated init from listing rows twice. The loop runs even
    // when the base init reports failure, and that result is still what the caller gets.
    m_GroupMapping.Clear();
    for (const ZyNewsQueryRow& row : m_TableData) m_GroupMapping[row.m_Type].push_back(&row);
    return result;
}

// The result points into the index itself, so it must not be kept across another init.
const NewsQueryTable::RowList* NewsQueryTable::GetDataByGroup(int32_t type) const { return m_GroupMapping.Find(type); }
