#pragma once
// The importer's per-row loop, compiled once per row class. Table rows are stored
// by value, so a table's row type is the row's exact type: the loop calls the
// row's hooks by their qualified names, which keeps every cell free of an
// indirect call. IQueryData itself takes the hooks through the virtual table.
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "client/tables/ExcelParserDebugTool.h"
#include "client/tables/IQueryData.h"
#include "client/tables/QueryDataTool.h"

namespace query_fill {

template <class T>
inline void Store(IQueryData& row, int32_t offset, T value) {
    std::memcpy(reinterpret_cast<char*>(&row) + offset, &value, sizeof value);
}

inline std::string& TextAt(IQueryData& row, int32_t offset) {
    return *std::launder(reinterpret_cast<std::string*>(reinterpret_cast<char*>(&row) + offset));
}

template <class Row>
inline bool CheckVersion(Row& row, int32_t pos) {
    if constexpr (std::is_same_v<Row, IQueryData>) return row.CheckVersion(pos);
    else return row.Row::CheckVersion(pos);
}
template <class Row>
inline void Special(Row& row, QueryCells cells, int32_t& pos) {
    if constexpr (std::is_same_v<Row, IQueryData>) row.ProcessSpecialRowData(cells, pos);
    else row.Row::ProcessSpecialRowData(cells, pos);
}
template <class Row>
inline void AfterParser(Row& row) {
    if constexpr (std::is_same_v<Row, IQueryData>) row.ProcessQueryRowAfterParser();
    else row.Row::ProcessQueryRowAfterParser();
}

// An int cell past the one-digit road: the plain road, else the full rule and its message.
[[gnu::noinline]] inline int32_t IntCell(std::string_view cell, int32_t col) {
    int32_t v = 0;
    if (!QueryDataTool::PlainInteger(cell, v)) {
        ExcelParserDebugTool::m_Col = col;
        if (!QueryDataTool::ToInt(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(int)");
    }
    return v;
}

// Fills `row` from the cells of one sheet row, fields in their listed order (see
// IQueryData::FillQueryRow); `plan` was made from a row of the same class.
template <class Row>
bool FillRow(Row& row, float version, const QueryRowPlan& plan, QueryCells cells) {
    // A row class that picks its special columns per row gets a plan of its own.
    if (row.m_SpecialProcessRowIndex.data() != plan.specialList.data() ||
        row.m_SpecialProcessRowIndex.size() != plan.specialList.size()) {
        return FillRow(row, version, plan.WithSpecialColumns(row.m_SpecialProcessRowIndex), cells);
    }
    row.Version = version;
    const int32_t count = static_cast<int32_t>(cells.size());
    // The column in the importer's messages: kept in a local and published before
    // anything that may log, instead of a store to the global per cell.
    int32_t col = ExcelParserDebugTool::m_Col;
    auto publish = [&] { ExcelParserDebugTool::m_Col = col; };
    int32_t pos = 0;
    const int32_t firstSpecial = plan.firstSpecial;
    for (const QueryRowPlan::Step& step : plan.steps) {
        // A short row ends where its cells end; the fields after keep their defaults.
        if (pos >= count) break;
        col = pos + 1;
        if (!CheckVersion(row, pos)) continue;
        if (pos >= firstSpecial && plan.IsSpecial(pos)) [[unlikely]] {
            publish();
            int32_t next = pos;
            Special(row, cells, next);
            pos = next <= pos ? pos + 1 : next;  // a handler that used nothing still uses its column
            continue;
        }
        const std::string_view cell = cells[static_cast<size_t>(pos)];
        // Whole numbers are most cells: tested before the jump over the kinds.
        if (step.kind == QueryFieldKind::Int) [[likely]] {
            // One digit is the commonest cell of all.
            const unsigned digit = cell.size() == 1 ? static_cast<unsigned char>(cell[0]) - unsigned{'0'} : 10u;
            const int32_t v = digit <= 9 ? static_cast<int32_t>(digit) : IntCell(cell, col);
            Store(row, step.offset, v);
            ++pos;
            continue;
        }
        switch (step.kind) {
            case QueryFieldKind::Int:
                break;  // read above
            case QueryFieldKind::Enum: {
                int32_t v = 0;
                if (!QueryDataTool::PlainInteger(cell, v)) {
                    publish();
                    if (!QueryDataTool::ToInt(cell, v, false)) ExcelParserDebugTool::LogError(" 欄位為空白或字串錯誤(Enum)");
                }
                Store(row, step.offset, v);
                break;
            }
            case QueryFieldKind::UInt: {
                uint32_t v = 0;
                if (!QueryDataTool::PlainInteger(cell, v)) {
                    publish();
                    if (!QueryDataTool::ToInt(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(int)");
                }
                Store(row, step.offset, v);
                break;
            }
            case QueryFieldKind::Float: {
                float v = 0;
                publish();
                if (!QueryDataTool::ToFloat(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(float)");
                Store(row, step.offset, v);
                break;
            }
            case QueryFieldKind::Bool: {
                bool v = false;
                publish();
                if (!QueryDataTool::ToBool(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(bool)");
                Store(row, step.offset, v);
                break;
            }
            case QueryFieldKind::Text: {
                // Made anew in place: cheaper than assign, which must allow for a
                // source inside the string itself (a cell never is). If the copy
                // cannot be made, the field is left an empty string, never a dead one.
                std::string& text = TextAt(row, step.offset);
                std::destroy_at(&text);
                try {
                    std::construct_at(&text, cell.data(), cell.size());
                } catch (...) {
                    std::construct_at(&text);
                    throw;
                }
                break;
            }
            case QueryFieldKind::Other:
                break;  // lists and records are read only through special columns
        }
        ++pos;
    }
    publish();
    AfterParser(row);
    return true;
}

}  // namespace query_fill
