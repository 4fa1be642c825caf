#include "client/tables/IQueryData.h"

#include "client/tables/ExcelParserDebugTool.h"

bool IQueryData::FillQueryRow(float version, QueryFields fields, QueryCells cells) {
    Version = version;
    const int32_t count = static_cast<int32_t>(cells.size());
    // Special columns as a bit set, so each column costs one test instead of a
    // walk over the list; columns past the set's end fall back to the walk.
    constexpr int32_t kMaskColumns = 256;
    uint64_t special[kMaskColumns / 64] = {};
    bool specialBeyond = false;
    for (int32_t i : m_SpecialProcessRowIndex) {
        if (i >= 0 && i < kMaskColumns) special[i >> 6] |= uint64_t{1} << (i & 63);
        else specialBeyond = true;
    }
    auto isSpecial = [&](int32_t column) {
        if (column < kMaskColumns) return (special[column >> 6] >> (column & 63) & 1) != 0;
        return specialBeyond && IsSpecialProcessRow(column);
    };
    int32_t pos = 0;
    for (const QueryField& field : fields) {
        // A short row ends where its cells end; the fields after keep their defaults.
        if (pos >= count) break;
        ExcelParserDebugTool::m_Col = pos + 1;
        if (!CheckVersion(pos)) continue;
        if (isSpecial(pos)) {
            int32_t next = pos;
            ProcessSpecialRowData(cells, next);
            pos = next <= pos ? pos + 1 : next;  // a handler that used nothing still uses its column
            continue;
        }
        const std::string_view cell = cells[static_cast<size_t>(pos)];
        switch (field.kind) {
            case QueryFieldKind::Enum: {
                int32_t v = 0;
                if (!QueryDataTool::ToInt(cell, v, false)) ExcelParserDebugTool::LogError(" 欄位為空白或字串錯誤(Enum)");
                field.setInt(*this, v);
                break;
            }
            case QueryFieldKind::Int: {
                int32_t v = 0;
                if (!QueryDataTool::ToInt(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(int)");
                field.setInt(*this, v);
                break;
            }
            case QueryFieldKind::UInt: {
                uint32_t v = 0;
                if (!QueryDataTool::ToInt(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(int)");
                field.setUInt(*this, v);
                break;
            }
            case QueryFieldKind::Float: {
                float v = 0;
                if (!QueryDataTool::ToFloat(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(float)");
                field.setFloat(*this, v);
                break;
            }
            case QueryFieldKind::Bool: {
                bool v = false;
                if (!QueryDataTool::ToBool(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(bool)");
                field.setInt(*this, v ? 1 : 0);
                break;
            }
            case QueryFieldKind::Text:
                field.setText(*this, cell);
                break;
            case QueryFieldKind::Other:
                break;  // lists and records are read only through special columns
        }
        ++pos;
    }
    ProcessQueryRowAfterParser();
    return true;
}
