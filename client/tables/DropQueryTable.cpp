/*
 * Reads a drop row, whose two reward lists each span many cells and so need their own parsing. The
 * row's constructor registers column 6 as special; ProcessSpecialRowData consumes the cells of
 * both lists from there and moves index past them.
 */
#include "client/tables/DropQueryTable.h"

#include "client/tables/ExcelParserDebugTool.h"

QueryFields DropQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(DropQueryRow, m_ID),
        ZY_QUERY_FIELD(DropQueryRow, m_NameTip),
        ZY_QUERY_FIELD(DropQueryRow, m_DropType),
        ZY_QUERY_FIELD(DropQueryRow, m_DropMoney),
        ZY_QUERY_FIELD(DropQueryRow, m_DropExpert),
        ZY_QUERY_FIELD(DropQueryRow, m_DropCard),
        ZY_QUERY_FIELD(DropQueryRow, m_Scrop1Drop),
        ZY_QUERY_FIELD(DropQueryRow, m_ExtDrop),
    };
    return fields;
}

void DropQueryRow::ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) {
    // Any other column is just stepped over, leaving both lists untouched.
    if (index != ProcessSpecialRowDataIndex) {
        ++index;
        return;
    }
    // Four cells per entry: id, name, count, probability. Cells past the end of
    // a short row read as empty, so both lists always hold their four entries.
    auto cell = [&](int32_t i) -> std::string_view {
        return i < static_cast<int32_t>(queryRowStr.size()) ? queryRowStr[static_cast<size_t>(i)] : std::string_view{};
    };
    auto readEntries = [&](std::vector<DropData>& list, int32_t count) {
        list.reserve(list.size() + static_cast<size_t>(count));
        for (int32_t k = 0; k < count; ++k) {
            DropData& d = list.emplace_back();
            // Messages count columns from 1 while index counts from 0. The column is set before
            // each number is parsed so that an error names the right cell.
            ExcelParserDebugTool::m_Col = index + 1;
            QueryDataTool::ToInt(cell(index), d.m_ID, true);
            d.m_Name.assign(cell(index + 1));
            ExcelParserDebugTool::m_Col = index + 3;
            QueryDataTool::ToInt(cell(index + 2), d.m_Count, true);
            ExcelParserDebugTool::m_Col = index + 4;
            QueryDataTool::ToFloat(cell(index + 3), d.m_Prob, true);
            index += 4;
        }
    };
    // Order matters, as both calls advance the same index: the main list takes cells 6 to 21, the
    // extra list 22 to 37, and index ends at 38.
    readEntries(m_Scrop1Drop, Scrope1DropCount);
    readEntries(m_ExtDrop, ExtDropCount);
}
