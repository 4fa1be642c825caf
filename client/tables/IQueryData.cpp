#include "client/tables/IQueryData.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "client/tables/QueryRowFill.h"

QueryRowPlan::QueryRowPlan(const IQueryData& proto, QueryFields fields) : specialList(proto.m_SpecialProcessRowIndex) {
    steps.reserve(fields.size());
    for (const QueryField& f : fields) {
        Step s;
        s.kind = f.kind;
        if (f.offsetOf) s.offset = static_cast<int32_t>(f.offsetOf(proto));
        steps.push_back(s);
    }
    for (int32_t i : specialList) {
        if (i >= 0 && i < kMaskColumns) special[i >> 6] |= uint64_t{1} << (i & 63);
        else specialBeyond = true;
        firstSpecial = std::min(firstSpecial, i);
    }
}

bool QueryRowPlan::IsSpecialBeyond(int32_t column) const {
    for (int32_t i : specialList)
        if (i == column) return true;
    return false;
}

bool IQueryData::FillQueryRow(float version, QueryFields fields, QueryCells cells) {
    return FillQueryRow(version, QueryRowPlan(*this, fields), cells);
}

QueryRowPlan QueryRowPlan::WithSpecialColumns(std::span<const int32_t> columns) const {
    QueryRowPlan own = *this;
    own.specialList = columns;
    std::memset(own.special, 0, sizeof own.special);
    own.specialBeyond = false;
    own.firstSpecial = std::numeric_limits<int32_t>::max();
    for (int32_t i : columns) {
        if (i >= 0 && i < kMaskColumns) own.special[i >> 6] |= uint64_t{1} << (i & 63);
        else own.specialBeyond = true;
        own.firstSpecial = std::min(own.firstSpecial, i);
    }
    return own;
}

bool IQueryData::FillQueryRow(float version, const QueryRowPlan& plan, QueryCells cells) {
    return query_fill::FillRow<IQueryData>(*this, version, plan, cells);
}
