#pragma once
// Composite formatting as the client's texts use it:
//
//   engine::Format("{0} {1:00}", "Lv", 7)      -> "Lv 07"
//   engine::Format("{0:P1}", 0.125)            -> "12.5%"
//   engine::Format("{{{0}}}", 3)               -> "{3}"
//
// Items are "{index[,alignment][:format]}". Numeric formats: standard D, X, N, F,
// P, E, G and R (each with an optional precision) and custom patterns of '0',
// '#', '.', ',', '%', quoted literals and ';' sections. Floating values are
// first taken to 7 (float) or 15 (double) significant digits, then rounded half
// away from zero, so float 2.675f with "0.##" gives "2.68". The default text of a
// float is its 7-significant-digit general form ("0.3333333", "1E+07").
// A malformed format item or a missing argument is logged and kept as written.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class FormatArg {
public:
    enum class Kind : uint8_t { Null, Bool, Int, UInt, Float, Double, String };

    FormatArg() : m_Kind(Kind::Null) {}
    FormatArg(std::nullptr_t) : m_Kind(Kind::Null) {}
    FormatArg(bool v) : m_Kind(Kind::Bool), m_Int(v) {}
    FormatArg(char c) : m_Kind(Kind::String), m_Str(&m_Char, 1), m_Char(c) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(T v) : m_Bits(sizeof(T) * 8) {
        if constexpr (std::is_signed_v<T>) {
            m_Kind = Kind::Int;
            m_Int = v;
        } else {
            m_Kind = Kind::UInt;
            m_UInt = v;
        }
    }
    FormatArg(float v) : m_Kind(Kind::Float), m_Dbl(v) {}
    FormatArg(double v) : m_Kind(Kind::Double), m_Dbl(v) {}
    FormatArg(const char* s) : m_Kind(s ? Kind::String : Kind::Null), m_Str(s ? s : "") {}
    FormatArg(std::string_view s) : m_Kind(Kind::String), m_Str(s) {}
    FormatArg(const std::string& s) : m_Kind(Kind::String), m_Str(s) {}
    FormatArg(const FormatArg& o) : m_Kind(o.m_Kind), m_Bits(o.m_Bits), m_Int(o.m_Int), m_UInt(o.m_UInt),
                                    m_Dbl(o.m_Dbl), m_Str(o.m_Str), m_Char(o.m_Char) {
        if (o.m_Str.data() == &o.m_Char) m_Str = std::string_view(&m_Char, 1);
    }
    FormatArg& operator=(const FormatArg&) = delete;

    Kind kind() const { return m_Kind; }
    int bits() const { return m_Bits; }
    int64_t asInt() const { return m_Int; }
    uint64_t asUInt() const { return m_UInt; }
    double asDouble() const { return m_Dbl; }
    std::string_view asString() const { return m_Str; }

private:
    Kind m_Kind;
    int m_Bits = 32;
    int64_t m_Int = 0;
    uint64_t m_UInt = 0;
    double m_Dbl = 0;
    std::string_view m_Str;
    char m_Char = 0;
};

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, std::span<const FormatArg>(list, sizeof...(A)));
    }
}

// One value with a format ("00", "D2", "0.##", ...): what value.ToString(format) gives.
std::string FormatValue(const FormatArg& value, std::string_view format = {});

// Default texts of numbers.
std::string ToText(int64_t v);
std::string ToText(float v);
std::string ToText(double v);

}  // namespace engine
