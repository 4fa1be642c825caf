/*
 * Indexes attribute names and colours by vocabulary and member number, and turns the colour text
 * into an engine colour. Both public lookups go through Find and choose their own fallback when it
 * returns null. The colour text is parsed anew on each request and nothing is cached.
 */
#include "client/tables/AllAttrQueryTable.h"

QueryFields AllAttrQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(AllAttrQueryRow, m_Id),
        ZY_QUERY_FIELD(AllAttrQueryRow, m_Type),
        ZY_QUERY_FIELD(AllAttrQueryRow, m_Num),
        ZY_QUERY_FIELD(AllAttrQueryRow, m_Name),
        ZY_QUERY_FIELD(AllAttrQueryRow, m_Color),
    };
    return fields;
}

namespace {

// Gives 0 to 15 for a digit of either case and -1 for other characters, which the caller tests
// before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA); a short
// form doubles each digit. Alpha defaults to opaque.
bool ReadHtmlColour(std::string_view hex, engine::Color& colour) {
    const size_t len = hex.size();
    if (len != 3 && len != 4 && len != 6 && len != 8) return false;
    const bool shortForm = len <= 4;
    // The text holds digits without a leading '#'. "f80" has three channels and reads as 255, 136,
    // 0; "ff8000" also has three and reads as 255, 128, 0.
    const size_t channels = shortForm ? len : len / 2;
    // The fourth entry stays 255 when the text has three channels, which makes the colour opaque.
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t c = 0; c < channels; ++c) {
        int hi, lo;
        if (shortForm) {
            hi = lo = HexDigit(hex[c]);
        } else {
            hi = HexDigit(hex[2 * c]);
            lo = HexDigit(hex[2 * c + 1]);
        }
        if (hi < 0 || lo < 0) return false;
        v[c] = static_cast<uint8_t>(hi * 16 + lo);
    }
    colour = engine::Color32(v[0], v[1], v[2], v[3]);
    return true;
}

}  // namespace

bool AllAttrQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    for (size_t i = 0; i < m_TableData.size(); ++i) {
        const AllAttrQueryRow& row = m_TableData[i];
        if (!m_GroupMapping[row.m_Type].TryAdd(row.m_Num, &row))
            engine::Debug::LogWarning(engine::Format("Table:{0} Key Repeating:({1},{2}) In Row:{3}", GetTableName(),
                                                     static_cast<int32_t>(row.m_Type), row.m_Num, static_cast<int64_t>(i)));
    }
    return result;
}

const AllAttrQueryRow* AllAttrQueryTable::Find(EAllAttrType type, int32_t num) const {
    const auto* members = m_GroupMapping.Find(type);
    if (!members) return nullptr;
    // The map stores row pointers, so its Find gives a pointer to a pointer; it is tested before
    // being followed.
    const AllAttrQueryRow* const* row = members->Find(num);
    return row ? *row : nullptr;
}

const std::string& AllAttrQueryTable::GetAttrTxtByTypeID(EAllAttrType type, int32_t num) const {
    // The method returns a reference, so the empty text needs static storage to outlive the call.
    static const std::string none;
    const AllAttrQueryRow* row = Find(type, num);
    return row ? row->m_Name : none;
}

engine::Color AllAttrQueryTable::GetAttrColorByTypeID(EAllAttrType type, int32_t num) const {
    const AllAttrQueryRow* row = Find(type, num);
    if (!row) return engine::Color::white();
    if (row->m_Color.empty()) return engine::Color::black();
    engine::Color colour = engine::Color::clear();
    if (!ReadHtmlColour(row->m_Color, colour)) return engine::Color::clear();
    return colour;
}
