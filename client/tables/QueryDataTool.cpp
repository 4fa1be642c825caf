#include "client/tables/QueryDataTool.h"

#include <charconv>
#include <string>

#include "client/tables/ExcelParserDebugTool.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"

namespace {

// Most cells are plain decimal digits; those skip the Unicode-aware trim.
bool IsPlainAscii(std::string_view s) {
    if (s.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(s.front());
    const unsigned char last = static_cast<unsigned char>(s.back());
    return first > ' ' && first < 0x80 && first != '+' && last > ' ' && last < 0x80;
}

template <class T>
bool FastInteger(std::string_view s, T& value) {
    if (!IsPlainAscii(s)) return false;
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    value = v;
    return true;
}

void LogParseFailure(std::string_view str, const char* what) {
    std::string msg = "Parse String:";
    msg += str;
    msg += what;
    ExcelParserDebugTool::LogError(msg);
}

// The trimmed cell through `parse`: an empty cell is 0 (true when empty cells are let
// through), one that does not parse is 0 and logged.
template <class T>
bool ParseNumber(std::string_view str, T& value, bool ignoreEmpty, bool (*parse)(std::string_view, T&),
                 const char* failure) {
    const std::string_view t = engine::Text::TrimView(str);
    if (t.empty()) {
        value = 0;
        return ignoreEmpty;
    }
    if (parse(t, value)) return true;
    LogParseFailure(str, failure);
    value = 0;
    return false;
}

}  // namespace

bool QueryDataTool::ToIntFull(std::string_view str, int32_t& value, bool igonreStringNullError) {
    return FastInteger(str, value) ||
           ParseNumber(str, value, igonreStringNullError, &engine::Text::TryParseInt, " To Int Faild");
}

bool QueryDataTool::ToIntFull(std::string_view str, uint32_t& value, bool igonreStringNullError) {
    return FastInteger(str, value) ||
           ParseNumber(str, value, igonreStringNullError, &engine::Text::TryParseUInt, " To UInt Faild");
}

// "[-]digits[.digits]" of at most 15 digits: the digits as a whole number and a
// power of ten are both exact doubles, so their one division is rounded once,
// exactly as from_chars rounds the decimal text.
static bool ShortDecimal(std::string_view s, double& value) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = s.data();
    const char* const end = p + s.size();
    const bool neg = p != end && *p == '-';
    if (neg) ++p;
    uint64_t mantissa = 0;
    int digits = 0, fraction = -1;
    for (; p != end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (d <= 9) {
            mantissa = mantissa * 10 + d;
            ++digits;
            if (fraction >= 0) ++fraction;
        } else if (*p == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 15 || fraction == 0) return false;
    const double v = static_cast<double>(mantissa) / kPow10[fraction < 0 ? 0 : fraction];
    value = neg ? -v : v;
    return true;
}

// A cell of digits, '.', '-' and exponent marks only reads the same through
// from_chars as through the full parser (which trims, takes '+', inf and nan first).
static bool FastFloat(std::string_view s, float& value) {
    if (s.empty()) return false;
    if (double d = 0; ShortDecimal(s, d)) {
        value = static_cast<float>(d);
        return true;
    }
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E')) return false;
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    value = static_cast<float>(d);
    return true;
}

bool QueryDataTool::ToFloat(std::string_view str, float& value, bool igonreStringNullError) {
    return FastFloat(str, value) || ParseNumber(str, value, igonreStringNullError, &engine::Text::TryParseFloat, " To Float Faild");
}

bool QueryDataTool::ToBool(std::string_view str, bool& value, bool igonreStringNullError) {
    if (str.size() == 1 && (str[0] == '0' || str[0] == '1')) {
        value = str[0] == '1';
        return true;
    }
    const std::string_view t = engine::Text::TrimView(str);
    value = false;
    if (t.empty()) return igonreStringNullError;
    if (t == "0") return true;
    if (t == "1") {
        value = true;
        return true;
    }
    LogParseFailure(str, " To Bool Faild");
    return false;
}

engine::Vector2 QueryDataTool::ToVector2(std::string_view str) {
    const size_t comma = str.find(',');
    if (comma == std::string_view::npos) {
        if (!str.empty()) ExcelParserDebugTool::LogError(engine::Format("座標格式錯誤:{0}", str));
        return {};
    }
    const size_t second = str.find(',', comma + 1);
    int32_t x = 0, y = 0;
    ToInt(str.substr(0, comma), x, true);
    ToInt(str.substr(comma + 1, second == std::string_view::npos ? std::string_view::npos : second - comma - 1), y, true);
    return {static_cast<float>(x), static_cast<float>(y)};
}
