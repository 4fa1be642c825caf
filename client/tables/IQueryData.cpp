#include "client/tables/IQueryData.h"

#include <cstring>
#include <type_traits>

#include "client/tables/ExcelParserDebugTool.h"

namespace {

// Most cells are a few plain decimal digits, maybe after a '-'; they are read
// here digit by digit (the same values from_chars gives). Anything else (space,
// '+', empty, long or bad cells) takes the importer's full rule and messages.
template <class T>
inline bool PlainInteger(std::string_view s, T& value) {
    const char* p = s.data();
    const char* const end = p + s.size();
    bool neg = false;
    if (p != end && *p == '-') {
        if constexpr (!std::is_signed_v<T>) return false;
        neg = true;
        ++p;
    }
    if (p == end || end - p > 18) return false;
    uint64_t mag = 0;
    for (; p != end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (d > 9) return false;
        mag = mag * 10 + d;
    }
    if constexpr (std::is_signed_v<T>) {
        if (mag > (neg ? uint64_t{2147483648u} : uint64_t{2147483647u})) return false;
        value = neg ? static_cast<T>(-static_cast<int64_t>(mag)) : static_cast<T>(mag);
    } else {
        if (mag > uint64_t{4294967295u}) return false;
        value = static_cast<T>(mag);
    }
    return true;
}

template <class T>
inline void Store(IQueryData& row, int32_t offset, T value) {
    std::memcpy(reinterpret_cast<char*>(&row) + offset, &value, sizeof value);
}

}  // namespace

QueryRowPlan::QueryRowPlan(const IQueryData& proto, QueryFields fields) : specialList(proto.m_SpecialProcessRowIndex) {
    steps.reserve(fields.size());
    for (const QueryField& f : fields) {
        Step s;
        s.kind = f.kind;
        if (f.offsetOf) s.offset = static_cast<int32_t>(f.offsetOf(proto));
        s.setText = f.setText;
        steps.push_back(s);
    }
    for (int32_t i : specialList) {
        if (i >= 0 && i < kMaskColumns) special[i >> 6] |= uint64_t{1} << (i & 63);
        else specialBeyond = true;
    }
}

bool QueryRowPlan::IsSpecial(int32_t column) const {
    if (column < kMaskColumns) return (special[column >> 6] >> (column & 63) & 1) != 0;
    if (!specialBeyond) return false;
    for (int32_t i : specialList)
        if (i == column) return true;
    return false;
}

bool IQueryData::FillQueryRow(float version, QueryFields fields, QueryCells cells) {
    return FillQueryRow(version, QueryRowPlan(*this, fields), cells);
}

bool IQueryData::FillQueryRow(float version, const QueryRowPlan& plan, QueryCells cells) {
    // A row class that picks its special columns per row gets a plan of its own.
    if (m_SpecialProcessRowIndex.data() != plan.specialList.data() ||
        m_SpecialProcessRowIndex.size() != plan.specialList.size()) {
        QueryRowPlan own = plan;
        own.specialList = m_SpecialProcessRowIndex;
        std::memset(own.special, 0, sizeof own.special);
        own.specialBeyond = false;
        for (int32_t i : own.specialList) {
            if (i >= 0 && i < QueryRowPlan::kMaskColumns) own.special[i >> 6] |= uint64_t{1} << (i & 63);
            else own.specialBeyond = true;
        }
        return FillQueryRow(version, own, cells);
    }
    Version = version;
    const int32_t count = static_cast<int32_t>(cells.size());
    // The column in the importer's messages: kept in a local and published before
    // anything that may log, instead of a store to the global per cell.
    int32_t col = ExcelParserDebugTool::m_Col;
    auto publish = [&] { ExcelParserDebugTool::m_Col = col; };
    int32_t pos = 0;
    for (const QueryRowPlan::Step& step : plan.steps) {
        // A short row ends where its cells end; the fields after keep their defaults.
        if (pos >= count) break;
        col = pos + 1;
        if (!CheckVersion(pos)) continue;
        if (plan.IsSpecial(pos)) {
            publish();
            int32_t next = pos;
            ProcessSpecialRowData(cells, next);
            pos = next <= pos ? pos + 1 : next;  // a handler that used nothing still uses its column
            continue;
        }
        const std::string_view cell = cells[static_cast<size_t>(pos)];
        switch (step.kind) {
            case QueryFieldKind::Enum:
            case QueryFieldKind::Int: {
                int32_t v = 0;
                if (!PlainInteger(cell, v)) {
                    publish();
                    const bool isInt = step.kind == QueryFieldKind::Int;
                    if (!QueryDataTool::ToInt(cell, v, isInt))
                        ExcelParserDebugTool::LogError(isInt ? " 欄位字串錯誤(int)" : " 欄位為空白或字串錯誤(Enum)");
                }
                Store(*this, step.offset, v);
                break;
            }
            case QueryFieldKind::UInt: {
                uint32_t v = 0;
                if (!PlainInteger(cell, v)) {
                    publish();
                    if (!QueryDataTool::ToInt(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(int)");
                }
                Store(*this, step.offset, v);
                break;
            }
            case QueryFieldKind::Float: {
                float v = 0;
                publish();
                if (!QueryDataTool::ToFloat(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(float)");
                Store(*this, step.offset, v);
                break;
            }
            case QueryFieldKind::Bool: {
                bool v = false;
                publish();
                if (!QueryDataTool::ToBool(cell, v, true)) ExcelParserDebugTool::LogError(" 欄位字串錯誤(bool)");
                Store(*this, step.offset, v);
                break;
            }
            case QueryFieldKind::Text:
                step.setText(*this, cell);
                break;
            case QueryFieldKind::Other:
                break;  // lists and records are read only through special columns
        }
        ++pos;
    }
    publish();
    ProcessQueryRowAfterParser();
    return true;
}
