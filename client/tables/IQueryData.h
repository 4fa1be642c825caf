#pragma once
// Base of every table row, and the text-row importer that fills a row from the
// cells of one sheet row.
//
// A row class lists its fields once, in column order, with their kinds:
//
//   class CurrencyQueryRow : public IQueryData {
//   public:
//       static constexpr std::string_view TypeName = "CurrencyQueryRow";
//       int32_t m_ID = 0;
//       std::string m_CurrencyTextID;
//       ...
//       int32_t ID() const override { return m_ID; }
//       static QueryFields Fields();   // ZY_QUERY_FIELD(CurrencyQueryRow, m_ID), ...
//   };
//
// Fields of a kind the importer cannot convert (lists, vectors, records) are
// listed too, as Other, so that column positions line up; a row that reads such
// a column names its position in m_SpecialProcessRowIndex and converts it in
// ProcessSpecialRowData.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "client/tables/QueryDataTool.h"

class IQueryData;

// The cells of one sheet row, in column order.
using QueryCells = std::span<const std::string_view>;

enum class QueryFieldKind : uint8_t { Enum, Int, UInt, Float, Bool, Text, Other };

// One field of a row class as the importer sees it.
struct QueryField {
    const char* name = "";
    QueryFieldKind kind = QueryFieldKind::Other;
    void (*setInt)(IQueryData&, int32_t) = nullptr;      // Enum, Int, Bool (0 or 1)
    void (*setUInt)(IQueryData&, uint32_t) = nullptr;    // UInt
    void (*setFloat)(IQueryData&, float) = nullptr;      // Float
    void (*setText)(IQueryData&, std::string_view) = nullptr;  // Text
    // Byte position of a scalar or text field from the row's base, which the
    // importer's plan writes to directly.
    std::ptrdiff_t (*offsetOf)(const IQueryData&) = nullptr;

    template <auto Member>
    static constexpr QueryField Of(const char* name);
    template <class Row, auto Member>
    static std::ptrdiff_t OffsetOf(const IQueryData& r);
};
using QueryFields = std::span<const QueryField>;

// One row class's fields resolved once for a whole sheet: scalar fields as byte
// positions, special columns as a bit set, so a row costs no indirect call per cell.
struct QueryRowPlan {
    struct Step {
        QueryFieldKind kind = QueryFieldKind::Other;
        int32_t offset = 0;
    };
    static constexpr int32_t kMaskColumns = 256;
    std::vector<Step> steps;
    uint64_t special[kMaskColumns / 64] = {};
    bool specialBeyond = false;
    // The first special column: columns before it need no look at the mask.
    int32_t firstSpecial = std::numeric_limits<int32_t>::max();
    std::span<const int32_t> specialList;

    // `proto` is any row of the class the fields belong to.
    QueryRowPlan(const IQueryData& proto, QueryFields fields);
    [[gnu::always_inline]] bool IsSpecial(int32_t column) const {
        if (column < kMaskColumns) return (special[column >> 6] >> (column & 63) & 1) != 0;
        return specialBeyond && IsSpecialBeyond(column);
    }
    // The same plan with another row's list of special columns.
    QueryRowPlan WithSpecialColumns(std::span<const int32_t> columns) const;

private:
    bool IsSpecialBeyond(int32_t column) const;
};

#define ZY_QUERY_FIELD(ROW, MEMBER) ::QueryField::Of<&ROW::MEMBER>(#MEMBER)

class IQueryData {
public:
    virtual ~IQueryData() = default;

    // Column positions handed to ProcessSpecialRowData instead of being converted
    // by field type; a row class points it at its own constant list.
    std::span<const int32_t> m_SpecialProcessRowIndex;
    // The table version the row was imported with.
    float Version = 0;

    virtual int32_t ID() const = 0;
    // Runs after a row has been imported.
    virtual void ProcessQueryRowAfterParser() {}
    // Converts the special column at `index` and moves `index` past what it used.
    virtual void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) { (void)queryRowStr, (void)index; }
    // Whether the field at this column exists in the imported version.
    virtual bool CheckVersion(int32_t index) const {
        (void)index;
        return true;
    }

    bool IsSpecialProcessRow(int32_t index) const {
        for (int32_t i : m_SpecialProcessRowIndex)
            if (i == index) return true;
        return false;
    }

    // Fills this row from the cells of one sheet row, fields in their listed
    // order. A malformed cell is logged and leaves its field at 0; a short row
    // ends where its cells end. Always true.
    bool FillQueryRow(float version, QueryFields fields, QueryCells cells);
    // The same with the fields resolved beforehand; `plan` was made from a row of this class.
    bool FillQueryRow(float version, const QueryRowPlan& plan, QueryCells cells);
    template <class T>
    bool FillQueryRow(float version, QueryCells cells) {
        return FillQueryRow(version, T::Fields(), cells);
    }

    // Appends the values of one cell that holds several, split at `separator`:
    // integers through ToInt (empty pieces give 0, bad pieces are logged and left
    // out), texts as they are, other types through `parser` (nothing without one).
    template <class T>
    static void GetMultiData(std::vector<T>& list, std::string_view text, char separator,
                             CustomParser<T> parser = nullptr);
};

// --- implementation -------------------------------------------------------

namespace detail {
template <class M>
struct QueryMember;
template <class C, class F>
struct QueryMember<F C::*> {
    using Class = C;
    using Field = F;
};
}  // namespace detail

template <class Row, auto Member>
std::ptrdiff_t QueryField::OffsetOf(const IQueryData& r) {
    const Row& row = static_cast<const Row&>(r);
    return reinterpret_cast<const char*>(&(row.*Member)) - reinterpret_cast<const char*>(&r);
}

template <auto Member>
constexpr QueryField QueryField::Of(const char* name) {
    using Row = typename detail::QueryMember<decltype(Member)>::Class;
    using F = typename detail::QueryMember<decltype(Member)>::Field;
    static_assert(std::is_base_of_v<IQueryData, Row>, "table rows derive from IQueryData");
    QueryField f;
    f.name = name;
    if constexpr (std::is_enum_v<F>) {
        static_assert(sizeof(F) == sizeof(int32_t), "table enumerations are 32-bit");
        f.kind = QueryFieldKind::Enum;
        f.setInt = [](IQueryData& r, int32_t v) { static_cast<Row&>(r).*Member = static_cast<F>(v); };
        f.offsetOf = &QueryField::OffsetOf<Row, Member>;
    } else if constexpr (std::is_same_v<F, bool>) {
        f.kind = QueryFieldKind::Bool;
        f.setInt = [](IQueryData& r, int32_t v) { static_cast<Row&>(r).*Member = v != 0; };
        f.offsetOf = &QueryField::OffsetOf<Row, Member>;
    } else if constexpr (std::is_same_v<F, int32_t>) {
        f.kind = QueryFieldKind::Int;
        f.setInt = [](IQueryData& r, int32_t v) { static_cast<Row&>(r).*Member = v; };
        f.offsetOf = &QueryField::OffsetOf<Row, Member>;
    } else if constexpr (std::is_same_v<F, uint32_t>) {
        f.kind = QueryFieldKind::UInt;
        f.setUInt = [](IQueryData& r, uint32_t v) { static_cast<Row&>(r).*Member = v; };
        f.offsetOf = &QueryField::OffsetOf<Row, Member>;
    } else if constexpr (std::is_same_v<F, float>) {
        f.kind = QueryFieldKind::Float;
        f.setFloat = [](IQueryData& r, float v) { static_cast<Row&>(r).*Member = v; };
        f.offsetOf = &QueryField::OffsetOf<Row, Member>;
    } else if constexpr (std::is_same_v<F, std::string>) {
        f.kind = QueryFieldKind::Text;
        f.setText = [](IQueryData& r, std::string_view v) { (static_cast<Row&>(r).*Member).assign(v); };
        f.offsetOf = &QueryField::OffsetOf<Row, Member>;
    } else {
        f.kind = QueryFieldKind::Other;
    }
    return f;
}

template <class T>
void IQueryData::GetMultiData(std::vector<T>& list, std::string_view text, char separator, CustomParser<T> parser) {
    // One allocation per list: as many pieces as separators plus one.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    size_t pieces = 1;
    for (const char* q = begin; q != end; ++q) pieces += *q == separator;
    list.reserve(list.size() + pieces);
    const char* p = begin;
    while (true) {
        const char* q = p;
        while (q != end && *q != separator) ++q;
        const std::string_view piece(p, static_cast<size_t>(q - p));
        if constexpr (std::is_same_v<T, int32_t>) {
            int32_t v = 0;
            if (QueryDataTool::ToInt(piece, v, true)) list.push_back(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            list.emplace_back(piece);
        } else {
            T v{};
            if (parser && parser(piece, v)) list.push_back(v);
        }
        if (q == end) break;
        p = q + 1;
    }
}
