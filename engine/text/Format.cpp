/*
 * Turns numbers, texts and booleans into text, either alone or through the numbered items of a
 * format string. FormatArgs splits a string into plain text and items such as {0,8:N2}; each item
 * goes through FormatValue, and numbers go on to FormatNumber, which picks a standard format or a
 * custom pattern. Finite numbers first become a Dec, a string of decimal digits with a scale, so
 * rounding, grouping and padding work on decimal characters rather than on binary fractions.
 * Helpers take the Dec by value or change it in place, and no state is kept between calls.
 */
#include "engine/text/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/text/Text.h"

namespace engine {

namespace {

// A decimal number: value = 0.digits * 10^scale, digits without leading zeros.
struct Dec {
    // Can stay set when the value is zero, from -0.0 or after rounding to nothing, so the writers
    // check for zero before they put a '-'.
    bool neg = false;
    std::string digits;  // empty for zero
    // May exceed the digit count or be negative: 1200 is "12" with scale 4, and 0.00123 is "123"
    // with scale -2.
    int scale = 0;       // digits before the decimal point
    bool IsZero() const { return digits.empty(); }
};

// Restores the form the other helpers rely on. Trailing zeros go without touching the scale, while
// each leading zero removed lowers it by one: "0012" with scale 3 is 1.2 and becomes "12" with
// scale 1.
void TrimDigits(Dec& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    if (lead) {
        d.digits.erase(0, lead);
        d.scale -= static_cast<int>(lead);
    }
    // Zero has one form, no digits and scale 0, so its exponent and integer part do not depend on
    // how it arose.
    if (d.digits.empty()) d.scale = 0;
}

Dec FromUnsigned(uint64_t v, bool neg) {
    Dec d;
    d.neg = neg;
    if (v == 0) return d;
    d.digits = std::to_string(v);
    d.scale = static_cast<int>(d.digits.size());
    TrimDigits(d);
    return d;
}

Dec FromSigned(int64_t v) {
    const bool neg = v < 0;
    // Negating in unsigned arithmetic keeps the smallest int64_t valid: its magnitude, 2^63, does
    // not fit the signed type.
    const uint64_t mag = neg ? (0 - static_cast<uint64_t>(v)) : static_cast<uint64_t>(v);
    return FromUnsigned(mag, neg);
}

// `precision` significant digits, the number's own rounding (printf is exact).
Dec FromDouble(double v, int precision) {
    Dec d;
    d.neg = std::signbit(v);
    if (v == 0) return d;
    char buf[64];
    // One digit stands before the point, so precision - 1 decimals give `precision` significant
    // digits. The sign was taken above; fabs keeps it out of the buffer.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(v));
    // "d.ddddde[+-]XX"
    const char* p = buf;
    std::string digits;
    while (*p && *p != 'e') {
        if (*p >= '0' && *p <= '9') digits += *p;
        ++p;
    }
    const int exp = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.digits = digits;
    // The text reads d.ddd but a Dec reads 0.dddd, hence the extra one: 123.4 prints as 1.234e+02
    // and gets scale 3.
    d.scale = exp + 1;
    TrimDigits(d);
    return d;
}

// Rounds half away from zero so that at most `decimals` digits follow the point.
void RoundDecimals(Dec& d, int decimals) {
    if (d.IsZero()) return;
    // Counts from the first stored digit, so it is negative when even the first digit lies beyond
    // the place after the last kept one: 0.0006 at 2 decimals has scale -3 and keep -1, and
    // becomes zero.
    const int keep = d.scale + decimals;  // digits kept
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    // With keep 0 the first digit alone decides: 0.006 at 2 decimals is "6" with scale -2, all
    // digits go, and the carry below inserts a '1' and raises the scale to -1, giving 0.01.
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        // The carry ran past the first digit, so the number gains a place: 9.996 at 2 decimals
        // goes from "999" through "000" to "1000" with scale 2, which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    TrimDigits(d);
}

void RoundSignificant(Dec& d, int sig) {
    if (d.IsZero() || sig <= 0) return;
    // Makes RoundDecimals keep exactly `sig` digits. The decimals may be negative: 12345 to 3
    // digits has scale 5, so -2 decimals, and becomes 12300.
    RoundDecimals(d, sig - d.scale);
}

// Digits before the point, with the trimmed zeros put back ("12" with scale 4 gives "1200"). Below
// 1 the result is empty, not "0", so that each caller decides whether a zero is shown.
std::string IntegerPart(const Dec& d) {
    if (d.scale <= 0) return "";
    std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(d.scale)));
    s.append(static_cast<size_t>(d.scale) - s.size(), '0');
    return s;
}

std::string FractionPart(const Dec& d, int maxDigits) {
    std::string f;
    for (int i = 0; i < maxDigits; ++i) {
        // A negative index stands for a zero between the point and the first stored digit, and one
        // past the end for a trimmed zero: 0.05 is "5" with scale -1, and three places give "050".
        const int idx = d.scale + i;
        f += (idx >= 0 && idx < static_cast<int>(d.digits.size())) ? d.digits[static_cast<size_t>(idx)] : '0';
    }
    return f;
}

std::string Group(const std::string& intDigits) {
    std::string out;
    const int n = static_cast<int>(intDigits.size());
    for (int i = 0; i < n; ++i) {
        // Counts the digits still to come, so groups line up from the right: with 7 digits a comma
        // falls before indexes 1 and 4, as in 1,234,567.
        if (i && (n - i) % 3 == 0) out += ',';
        out += intDigits[static_cast<size_t>(i)];
    }
    return out;
}

std::string Fixed(Dec d, int decimals, bool grouped) {
    RoundDecimals(d, decimals);
    std::string ip = IntegerPart(d);
    if (ip.empty()) ip = "0";
    if (grouped) ip = Group(ip);
    // Tested after rounding, so -0.001 at 2 decimals gives "0.00" without a sign.
    std::string out = (d.neg && !d.IsZero()) ? "-" : "";
    out += ip;
    if (decimals > 0) {
        out += '.';
        out += FractionPart(d, decimals);
    }
    return out;
}

std::string Scientific(Dec d, int decimals, char e, bool trimZeros, int minExpDigits) {
    if (!d.IsZero()) RoundSignificant(d, decimals + 1);
    std::string out = (d.neg && !d.IsZero()) ? "-" : "";
    std::string m = d.digits.empty() ? "0" : d.digits;
    out += m[0];
    std::string frac = m.substr(1);
    // Rounding has already dropped trailing zeros, so trimZeros only means not padding them back
    // up to `decimals`.
    if (!trimZeros) frac.append(static_cast<size_t>(std::max(0, decimals - static_cast<int>(frac.size()))), '0');
    if (!frac.empty()) {
        out += '.';
        out += frac;
    }
    // The scale counts from 0.ddd and the exponent from d.ddd, so they differ by one: 1234.5 has
    // scale 4 and exponent 3.
    const int exp = d.IsZero() ? 0 : d.scale - 1;
    out += e;
    out += exp < 0 ? '-' : '+';
    std::string ed = std::to_string(std::abs(exp));
    while (static_cast<int>(ed.size()) < minExpDigits) ed.insert(ed.begin(), '0');
    out += ed;
    return out;
}

// General form with `sig` significant digits (the default text of numbers).
std::string General(Dec d, int sig, char e) {
    RoundSignificant(d, sig);
    if (d.IsZero()) return "0";
    const int exp = d.scale - 1;
    // Rounding comes first because a carry can raise the exponent across the limit. 0.0001 has
    // exponent -4 and stays plain; 0.00001234 has -5 and becomes 1.234E-05. Passing the digits
    // left minus one keeps Scientific from rounding again.
    if (exp >= sig || exp < -4) return Scientific(d, static_cast<int>(d.digits.size()) - 1, e, true, 2);
    std::string out = d.neg ? "-" : "";
    std::string ip = IntegerPart(d);
    out += ip.empty() ? "0" : ip;
    const int fracDigits = static_cast<int>(d.digits.size()) - d.scale;
    if (fracDigits > 0) {
        out += '.';
        out += FractionPart(d, fracDigits);
    }
    return out;
}

// --- custom numeric patterns ----------------------------------------------

std::vector<std::string> SplitSections(std::string_view f) {
    // Starts with one section, so an empty pattern still yields one. Quotes and backslashes are
    // kept in the text because Custom interprets them later; here they only stop a ';' inside them
    // from splitting.
    std::vector<std::string> out(1);
    char quote = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
            out.back() += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out.back() += c;
        } else if (c == '\\' && i + 1 < f.size()) {
            out.back() += c;
            out.back() += f[++i];
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Writes the number through one pattern section. The first pass counts placeholders, since
// rounding and padding must be settled before anything is written; the second walks the pattern
// again and puts the digits in. Both passes must treat quotes, escapes and the first point alike,
// or the counts no longer match the digits.
std::string Custom(Dec d, std::string_view pattern, bool withSign) {
    // Pass 1: the placeholders' shape.
    int intCount = 0, firstZeroInt = -1, fracCount = 0, lastZeroFrac = -1, percents = 0;
    // lastWasIntPlaceholder stays true after the first integer placeholder. A comma after one is
    // only pending; it turns grouping on when another integer placeholder follows before the
    // point, as in "#,##0".
    bool seenPoint = false, grouping = false, lastWasIntPlaceholder = false, pendingComma = false;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '0' || c == '#') {
            if (seenPoint) {
                if (c == '0') lastZeroFrac = fracCount;
                ++fracCount;
            } else {
                if (pendingComma) grouping = true;
                // The leftmost '0' fixes the minimum width, as every place from there on is shown:
                // "#,##0" has 4 places with the first '0' at index 3, so at least 1 digit.
                if (c == '0' && firstZeroInt < 0) firstZeroInt = intCount;
                ++intCount;
                lastWasIntPlaceholder = true;
            }
            pendingComma = false;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            pendingComma = false;
        } else if (c == ',' && !seenPoint && lastWasIntPlaceholder) {
            pendingComma = true;
        } else if (c == '%') {
            ++percents;
        }
    }
    // Each unquoted '%' multiplies by 100, and must do so before the rounding: 0.1234 in "0.0%"
    // becomes 12.34 and then 12.3.
    for (int p = 0; p < percents && !d.IsZero(); ++p) d.scale += 2;
    RoundDecimals(d, fracCount);

    std::string ip = IntegerPart(d);
    const int minInt = firstZeroInt >= 0 ? intCount - firstZeroInt : 0;
    if (static_cast<int>(ip.size()) < minInt) ip.insert(0, static_cast<size_t>(minInt - static_cast<int>(ip.size())), '0');
    std::string fp = FractionPart(d, fracCount);
    // Zeros are dropped only behind the last '0' placeholder: 1.5 in "0.0#" gives "50", of which
    // one digit must stay, so "5".
    const int minFrac = lastZeroFrac + 1;
    while (static_cast<int>(fp.size()) > minFrac && fp.back() == '0') fp.pop_back();

    // Pass 2: emit.
    std::string out;
    const std::string grouped = grouping ? Group(ip) : std::string();
    int intIndex = 0, fracIndex = 0;
    seenPoint = false;
    quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[++i];
            continue;
        }
        if ((c == '0' || c == '#') && !seenPoint) {
            if (grouping) {
                // The first integer placeholder writes the whole grouped number and the others
                // write nothing, since the commas no longer match places in the pattern.
                if (intIndex == 0) out += grouped;
            } else {
                // Aligns digits and placeholders at the right. The first placeholder also takes
                // the surplus digits: 12345 in "00-00" starts at index 1, writes "12", and ends as
                // 123-45. A negative index means there is no digit for this place, so 7 in "###"
                // is just "7".
                const int idx = static_cast<int>(ip.size()) - intCount + intIndex;
                if (intIndex == 0) {
                    if (idx >= 0) out += ip.substr(0, static_cast<size_t>(idx) + 1);
                } else if (idx >= 0) {
                    out += ip[static_cast<size_t>(idx)];
                }
            }
            ++intIndex;
        } else if ((c == '0' || c == '#') && seenPoint) {
            if (fracIndex < static_cast<int>(fp.size())) out += fp[static_cast<size_t>(fracIndex)];
            ++fracIndex;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            // The point goes away with its digits: 3 in "0.##" is "3".
            if (!fp.empty()) out += '.';
        } else if (c == ',' && !seenPoint) {
            // group separators are placed with the digits
        } else {
            out += c;
        }
    }
    // Looks at the digits as rounded for this pattern, so a negative number that shows only zeros
    // gets no sign.
    const bool nonZero = ip.find_first_not_of('0') != std::string::npos || fp.find_first_not_of('0') != std::string::npos;
    if (withSign && d.neg && nonZero) out.insert(out.begin(), '-');
    return out;
}

std::string CustomSections(const Dec& d, std::string_view pattern) {
    auto sections = SplitSections(pattern);
    if (sections.size() == 1) return Custom(d, sections[0], true);
    Dec rounded = d;
    if (d.neg && sections.size() >= 2 && !sections[1].empty()) {
        Dec m = d;
        m.neg = false;
        // A separate negative section supplies its own marking, so the sign is removed: -5 in
        // "0;(0)" gives "(5)". An empty one is passed over, and the first section is used with a
        // '-'.
        return Custom(m, sections[1], false);
    }
    if (rounded.IsZero() && sections.size() >= 3 && !sections[2].empty()) return Custom(d, sections[2], true);
    return Custom(d, sections[0], true);
}

// Accepts one letter with at most two digits, such as "N2". The precision is -1 when no digits
// follow, which lets each format pick its default. Unknown letters pass too and are sorted out by
// the caller's switch.
bool ParseStandard(std::string_view f, char& letter, int& precision) {
    if (f.empty()) return false;
    const char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    precision = -1;
    if (f.size() > 1) {
        if (f.size() > 3) return false;
        int p = 0;
        for (size_t i = 1; i < f.size(); ++i) {
            if (f[i] < '0' || f[i] > '9') return false;
            p = p * 10 + (f[i] - '0');
        }
        precision = p;
    }
    letter = c;
    return true;
}

std::string Hex(uint64_t v, int bits, bool upper, int minDigits) {
    // Cuts a sign-extended negative down to its own width, so -1 in 32 bits is FFFFFFFF rather
    // than 16 digits. The test also avoids a shift by 64, which is undefined.
    if (bits < 64) v &= (uint64_t{1} << bits) - 1;
    static const char* U = "0123456789ABCDEF";
    static const char* L = "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), (upper ? U : L)[v & 15]);
        v >>= 4;
    } while (v);
    while (static_cast<int>(out.size()) < minDigits) out.insert(out.begin(), '0');
    return out;
}

std::string FormatNumber(const FormatArg& a, std::string_view f) {
    const bool isInt = a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::UInt;
    const bool isFloat = a.kind() == FormatArg::Kind::Float;
    // Limits a value to digits its type can hold, hiding binary noise: 0.1f widened to double is
    // 0.10000000149..., and 7 digits give 0.1.
    const int floatDigits = isFloat ? 7 : 15;
    // NaN and infinities have no digits, so they must leave before a Dec is built; they ignore the
    // format.
    if (!isInt) {
        const double v = a.asDouble();
        if (std::isnan(v)) return "NaN";
        if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    }
    // The precision matters only for floating values; integers convert with all their digits.
    auto dec = [&](int precision) {
        if (a.kind() == FormatArg::Kind::Int) return FromSigned(a.asInt());
        if (a.kind() == FormatArg::Kind::UInt) return FromUnsigned(a.asUInt(), false);
        return FromDouble(a.asDouble(), precision);
    };
    char letter = 0;
    int prec = -1;
    if (f.empty()) return isInt ? Fixed(dec(0), 0, false) : General(dec(floatDigits), floatDigits, 'E');
    if (ParseStandard(f, letter, prec)) {
        const char up = static_cast<char>(letter >= 'a' ? letter - 32 : letter);
        switch (up) {
            case 'D':
                if (isInt) {
                    Dec d = dec(0);
                    std::string s = IntegerPart(d);
                    if (s.empty()) s = "0";
                    while (static_cast<int>(s.size()) < prec) s.insert(s.begin(), '0');
                    // The sign is added after the padding and does not count in the width: -5 with
                    // D3 is "-005".
                    return (d.neg && !d.IsZero() ? "-" : "") + s;
                }
                break;  // invalid for floating values; fall through to custom as the runtime would reject
            case 'X':
                if (isInt) {
                    const uint64_t raw = a.kind() == FormatArg::Kind::Int ? static_cast<uint64_t>(a.asInt()) : a.asUInt();
                    return Hex(raw, a.bits(), letter == 'X', prec < 0 ? 0 : prec);
                }
                break;
            case 'F': return Fixed(dec(floatDigits), prec < 0 ? 2 : prec, false);
            case 'N': return Fixed(dec(floatDigits), prec < 0 ? 2 : prec, true);
            case 'P': {
                Dec d = dec(floatDigits);
                if (!d.IsZero()) d.scale += 2;
                return Fixed(d, prec < 0 ? 2 : prec, false) + "%";
            }
            case 'E': return Scientific(dec(floatDigits), prec < 0 ? 6 : prec, letter, false, 3);
            case 'G': {
                if (isInt) {
                    Dec d = dec(0);
                    if (prec <= 0) return Fixed(d, 0, false);
                    return General(d, prec, letter == 'g' ? 'e' : 'E');
                }
                const int p = prec <= 0 ? floatDigits : prec;
                // Rounds in two steps, first to the type's own digits and then in decimal. The
                // double 0.15 is stored slightly below 0.15; at 15 digits it is 0.15 again, so G1
                // gives 0.2, where rounding directly would give 0.1.
                return General(dec(std::max(p, floatDigits)), p, letter == 'g' ? 'e' : 'E');
            }
            case 'R':
                if (!isInt) {
                    char buf[40];
                    if (isFloat)
                        std::snprintf(buf, sizeof buf, "%.9g", a.asDouble());
                    else
                        std::snprintf(buf, sizeof buf, "%.17g", a.asDouble());
                    // The shortest of these that reads back the same.
                    for (int p = isFloat ? 7 : 15; p <= (isFloat ? 9 : 17); ++p) {
                        // 0.1 + 0.2 reads back as a different double from 15 and 16 digits (both
                        // give 0.3), so it needs 17: 0.30000000000000004.
                        Dec d = FromDouble(a.asDouble(), p);
                        std::string s = General(d, p, 'E');
                        double back = std::strtod(s.c_str(), nullptr);
                        // A float is compared after narrowing, because "0.1" reads back as a
                        // double that differs from the widened 0.1f.
                        if (isFloat ? static_cast<float>(back) == static_cast<float>(a.asDouble()) : back == a.asDouble())
                            return s;
                    }
                    return buf;
                }
                return Fixed(dec(0), 0, false);
            default: break;
        }
        // An unknown standard letter is a custom pattern of literals.
    }
    return CustomSections(dec(floatDigits), f);
}

// The default text of a text or an integer appended to `out`; false for other kinds.
bool AppendPlain(std::string& out, const FormatArg& a) {
    // A 64-bit integer needs at most 20 characters, sign included, so to_chars has room and its
    // error code need not be checked.
    char buf[24];
    std::to_chars_result r{};
    switch (a.kind()) {
        case FormatArg::Kind::String: out += a.asString(); return true;
        case FormatArg::Kind::Int: r = std::to_chars(buf, buf + sizeof buf, a.asInt()); break;
        case FormatArg::Kind::UInt: r = std::to_chars(buf, buf + sizeof buf, a.asUInt()); break;
        default: return false;
    }
    out.append(buf, r.ptr);
    return true;
}

}  // namespace

std::string FormatValue(const FormatArg& a, std::string_view f) {
    switch (a.kind()) {
        case FormatArg::Kind::Null: return {};
        case FormatArg::Kind::Bool: return a.asInt() ? "True" : "False";
        case FormatArg::Kind::String: return std::string(a.asString());
        default: return FormatNumber(a, f);
    }
}

std::string ToText(int64_t v) { return FormatValue(FormatArg(v)); }
std::string ToText(float v) { return FormatValue(FormatArg(v)); }
std::string ToText(double v) { return FormatValue(FormatArg(v)); }

// Expands the items of a format string. A bad item does not stop the work: it is copied as written
// and noted in `failed`, and the text around it is still formatted.
std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    bool failed = false;
    size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        if (c == '}') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            failed = true;
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            // The run of plain text up to the next brace, at once.
            size_t end = i + 1;
            while (end < fmt.size() && fmt[end] != '{' && fmt[end] != '}') ++end;
            out.append(fmt, i, end - i);
            i = end;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t close = fmt.find('}', i + 1);
        if (close == std::string_view::npos) {
            failed = true;
            out += fmt.substr(i);
            break;
        }
        const std::string_view item = fmt.substr(i + 1, close - i - 1);
        std::string_view head = item, formatSpecifier;
        // The colon is split off before the comma is looked for, so in "{0:#,##0}" the comma
        // belongs to the pattern and not to an alignment.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            head = item.substr(0, colon);
            formatSpecifier = item.substr(colon + 1);
        }
        std::string_view indexText = head, alignText;
        if (size_t comma = head.find(','); comma != std::string_view::npos) {
            indexText = head.substr(0, comma);
            alignText = head.substr(comma + 1);
        }
        int32_t index = -1, align = 0;
        const bool okIndex = indexText.size() == 1 && indexText[0] >= '0' && indexText[0] <= '9'
                                 ? (index = indexText[0] - '0', true)
                                 : Text::TryParseInt(indexText, index) && index >= 0;
        const bool okAlign = alignText.empty() || Text::TryParseInt(alignText, align);
        // The order matters: the cast to size_t is reached only with a valid, non-negative index.
        if (!okIndex || !okAlign || static_cast<size_t>(index) >= args.size()) {
            failed = true;
            out += fmt.substr(i, close - i + 1);
            i = close + 1;
            continue;
        }
        const FormatArg& arg = args[static_cast<size_t>(index)];
        // A plain item of a text or an integer is written in place: log lines of long lists are made of them.
        if (align == 0 && formatSpecifier.empty() && AppendPlain(out, arg)) {
            i = close + 1;
            continue;
        }
        std::string value = FormatValue(arg, formatSpecifier);
        // A positive alignment pads on the left and a negative one on the right: "ab" becomes "
        // ab" with 5 and "ab   " with -5. A longer value is not cut.
        const int width = std::abs(align);
        const int len = width == 0 ? 0 : static_cast<int>(Text::Utf16Length(value));
        if (len < width) {
            if (align > 0)
                value.insert(0, static_cast<size_t>(width - len), ' ');
            else
                value.append(static_cast<size_t>(width - len), ' ');
        }
        out += value;
        i = close + 1;
    }
    // Logged once per call however many items failed, with the whole format string to locate it.
    if (failed) {
        Debug::LogError("Format: malformed item or missing argument in \"" + std::string(fmt) + "\" (" +
                        std::to_string(args.size()) + " arguments)");
    }
    return out;
}

}  // namespace engine
