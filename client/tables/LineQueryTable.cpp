/*
 * Describes conversation rows and groups them by character kind and number. RuntimeInitQueryTable
 * fills m_GroupMapping with pointers into m_TableData, so it must run before the group lookups and
 * the rows must not move afterwards. GetDataByGroupIDType builds on GetDataByGroupID and filters
 * its list for one tab.
 */
#include "client/tables/LineQueryTable.h"

QueryFields LineQueryRow::Fields() {
    // Counted from 0, m_Members stands at position 14, the number membersIndex holds; the two must
    // change together.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(LineQueryRow, m_Id),
        ZY_QUERY_FIELD(LineQueryRow, m_CharType),
        ZY_QUERY_FIELD(LineQueryRow, m_TypeID),
        ZY_QUERY_FIELD(LineQueryRow, m_NameID),
        ZY_QUERY_FIELD(LineQueryRow, m_Name),
        ZY_QUERY_FIELD(LineQueryRow, m_FileName),
        ZY_QUERY_FIELD(LineQueryRow, m_Select1),
        ZY_QUERY_FIELD(LineQueryRow, m_Select2),
        ZY_QUERY_FIELD(LineQueryRow, m_Select3),
        ZY_QUERY_FIELD(LineQueryRow, m_HintContent),
        ZY_QUERY_FIELD(LineQueryRow, m_Type),
        ZY_QUERY_FIELD(LineQueryRow, m_GetType),
        ZY_QUERY_FIELD(LineQueryRow, m_Repeat),
        ZY_QUERY_FIELD(LineQueryRow, m_SendState),
        ZY_QUERY_FIELD(LineQueryRow, m_Members),
        ZY_QUERY_FIELD(LineQueryRow, m_IsShow),
    };
    return fields;
}

void LineQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case membersIndex:
            GetMultiData(m_Members, cell, ';');
            break;
        default:
            break;
    }
    ++index;
}

std::string_view LineQueryRow::GetTypeIcon() const {
    switch (m_Type) {
        case ELineType::eLT_Story:
            return "img_PlotIcon";
        case ELineType::eLG_Kizuna:
            return "img_FettersIcon";
        case ELineType::eLG_Normal:
            return "img_LifeIcon";
        default:
            return "img_NoneIcon";
    }
}

bool LineQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    // The row is taken by reference, since the address of a copy would dangle after the loop step.
    for (const LineQueryRow& row : m_TableData) m_GroupMapping[row.m_CharType][row.m_TypeID].push_back(&row);
    return result;
}

const LineQueryTable::RowList* LineQueryTable::GetDataByGroupID(ECharType charType, int32_t typeID) const {
    const auto* numbers = m_GroupMapping.Find(charType);
    // The number is looked up only once the kind is found, so either one missing gives null.
    return numbers ? numbers->Find(typeID) : nullptr;
}

std::optional<LineQueryTable::RowList> LineQueryTable::GetDataByGroupIDType(ECharType charType, int32_t typeID, int32_t tab) const {
    const RowList* rows = GetDataByGroupID(charType, typeID);
    // An absent character gives nullopt, while a known one with no matching conversation gives an
    // empty list.
    if (!rows) return std::nullopt;
    RowList shown;
    // Tabs share the numbers of ELineType, so tab 2 keeps the eLG_Kizuna rows. A row of type 0 can
    // appear only under tab 0.
    if (tab < 0 || tab > static_cast<int32_t>(ELineType::eLG_Normal)) return shown;
    for (const LineQueryRow* row : *rows)
        if (row->m_IsShow != 0 && (tab == 0 || static_cast<int32_t>(row->m_Type) == tab)) shown.push_back(row);
    return shown;
}
