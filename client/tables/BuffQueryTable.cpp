/*
 * Reads bonus rows, whose limit lists and weight pair are packed into single cells split by ';',
 * and groups the rows by m_Group. Plain columns are bound through Fields, while the four packed
 * ones go through ProcessSpecialRowData. The limit tests behind ContainsCard, ContainsRare and
 * ContainsStage share one rule in Contains.
 */
#include "client/tables/BuffQueryTable.h"

#include <algorithm>

#include "client/tables/ExcelParserDebugTool.h"
#include "engine/text/Format.h"

QueryFields BuffQueryRow::Fields() {
    // Positions count from 0 and agree with the special column constants: m_CardLimit is entry 5
    // and m_StageLimit entry 11. Inserting a column before them means changing those constants
    // too.
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(BuffQueryRow, m_ID),
        ZY_QUERY_FIELD(BuffQueryRow, m_Attr1Weight),
        ZY_QUERY_FIELD(BuffQueryRow, m_Attr2Weight),
        ZY_QUERY_FIELD(BuffQueryRow, m_Attr3Weight),
        ZY_QUERY_FIELD(BuffQueryRow, m_Attr4Weight),
        ZY_QUERY_FIELD(BuffQueryRow, m_CardLimit),
        ZY_QUERY_FIELD(BuffQueryRow, m_RareLimit),
        ZY_QUERY_FIELD(BuffQueryRow, m_OutDoorWeight),
        ZY_QUERY_FIELD(BuffQueryRow, m_ExtraDropID),
        ZY_QUERY_FIELD(BuffQueryRow, m_ValidStartTime),
        ZY_QUERY_FIELD(BuffQueryRow, m_ValidEndTime),
        ZY_QUERY_FIELD(BuffQueryRow, m_StageLimit),
        ZY_QUERY_FIELD(BuffQueryRow, m_Description),
        ZY_QUERY_FIELD(BuffQueryRow, m_DescriptionColor),
        ZY_QUERY_FIELD(BuffQueryRow, m_Group),
    };
    return fields;
}

void BuffQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    const std::string_view cell = queryRowStr[static_cast<size_t>(index)];
    switch (index) {
        case CardLimitIndex:
            GetMultiData(m_CardLimit, cell, ';');
            break;
        case RareLimitIndex:
            GetMultiData(m_RareLimit, cell, ';');
            break;
        case OutDoorWeightIndex:
            m_OutDoorWeight = GetVector2(cell);
            break;
        case StageLimitIndex:
            GetMultiData(m_StageLimit, cell, ';');
            break;
        default:
            break;
    }
    // The index is the caller's own, passed by reference, and moves one cell on in every case,
    // also for a column not handled above.
    ++index;
}

engine::Vector2 BuffQueryRow::GetVector2(std::string_view text) {
    const size_t semi = text.find(';');
    if (semi == std::string_view::npos) {
        if (!text.empty()) ExcelParserDebugTool::LogError(engine::Format("Vector2格式錯誤:{0}", text));
        return {};
    }
    // A third piece is cut off: "3;5;9" has separators at 1 and 3, so the second number is the one
    // character "5" and the result is (3, 5).
    const size_t second = text.find(';', semi + 1);
    int32_t x = 0, y = 0;
    QueryDataTool::ToInt(text.substr(0, semi), x, true);
    QueryDataTool::ToInt(text.substr(semi + 1, second == std::string_view::npos ? std::string_view::npos : second - semi - 1), y, true);
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool BuffQueryRow::Contains(const std::vector<int32_t>& limit, int32_t value) {
    // The empty test must come first, since front() needs an element. Only a leading 0 lifts the
    // limit: {0, 7} admits everything, {7, 0} admits just 7 and 0.
    if (limit.empty() || limit.front() == 0) return true;
    return std::find(limit.begin(), limit.end(), value) != limit.end();
}

bool BuffQueryTable::RuntimeInitQueryTable() {
    if (!IQueryTable::RuntimeInitQueryTable()) return false;
    for (const BuffQueryRow& row : m_TableData) m_BuffGroupMap[row.m_Group].push_back(&row);
    return true;
}

const std::vector<const BuffQueryRow*>* BuffQueryTable::GetDataByGroup(int32_t group) const {
    auto it = m_BuffGroupMap.find(group);
    return it == m_BuffGroupMap.end() ? nullptr : &it->second;
}
