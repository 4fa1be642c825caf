/*
 * Decodes, trims, splits, parses and converts UTF-8 text. One decoder turns bytes into code points
 * for trimming, UTF-16 counting, conversion and validation, so they agree on what a malformed byte
 * is: one U+FFFD, one byte long. The number and bool parsers trim first, then need the whole
 * remaining text to match, and they write their result only on success. Splitting, joining and
 * replacing work on plain bytes and return owned strings, while TrimView returns a view into the
 * caller's text. The functions keep no state between calls.
 */
#include "engine/text/Text.h"

#include <unicode/uchar.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace engine {

namespace {

// Decodes one code point at `i`; invalid sequences give U+FFFD and consume one byte.
char32_t Decode(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte gives the length and the top bits, and each continuation byte adds six more.
    // E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    int len = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text fails here, before the loop could read past the
    // view.
    if (i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then 'A'.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point each length may carry, indexed by length. It rejects overlong forms: C0
    // 80 decodes to 0, below the 0x80 a two-byte sequence needs.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

// U+FFFD is not in this set, so a malformed byte ends trimming instead of being removed.
bool IsSpace(char32_t c) {
    switch (c) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
        case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

template <class T>
bool ParseInteger(std::string_view s, T& out) {
    // The sign is taken off by hand because from_chars accepts no sign for an unsigned type. A
    // second sign, as in "--5", therefore fails.
    s = Text::TrimView(s);
    if (s.empty()) return false;
    bool neg = false;
    if (s.front() == '+' || s.front() == '-') {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // Parse the magnitude wide, then range-check, so "-2147483648" works.
    unsigned long long mag = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), mag);
    // Stopping before the end means trailing characters such as the "x" in "12x", so the whole
    // text is refused.
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    if constexpr (std::is_signed_v<T>) {
        // The negative side reaches one further than the positive: for int32_t the limit is
        // 2147483647, or 2147483648 after a minus.
        const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<T>::max()) + (neg ? 1 : 0);
        if (mag > limit) return false;
        // Negates without ever forming +2147483648, which int32_t cannot hold: mag - 1 is
        // 2147483647, and 0 - 2147483647 - 1 gives -2147483648.
        out = neg ? static_cast<T>(0 - static_cast<T>(mag - 1) - 1) : static_cast<T>(mag);
        if (neg && mag == 0) out = 0;
    } else {
        // An unsigned target still accepts "-0", but no other negative number.
        if (neg && mag != 0) return false;
        if (mag > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(mag);
    }
    return true;
}

}  // namespace

// Bytes of multi-byte characters are all 0x80 or above, so the ASCII range test cannot touch them
// and the byte length stays the same.
std::string Text::ToLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Text::ToUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool Text::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // ASCII case folding never changes the length, so different sizes already mean different
    // texts.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view Text::TrimView(std::string_view s) {
    size_t b = 0;
    while (b < s.size()) {
        // Decoding moves a copy of the position, so b stays in front of the first character that
        // is not white space.
        size_t j = b;
        if (!IsSpace(Decode(s, j))) break;
        b = j;
    }
    s.remove_prefix(b);
    // From the end: step back over whole code points.
    size_t e = s.size();
    while (e > 0) {
        // Goes back over continuation bytes to a possible lead byte, four bytes at most. For
        // U+3000 (E3 80 80) start ends at e - 3.
        size_t start = e - 1;
        while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80 && e - start < 4) --start;
        size_t j = start;
        char32_t cp = Decode(s, j);
        // If decoding from start does not land exactly on e, the tail is malformed and is kept.
        if (j != e || !IsSpace(cp)) break;
        e = start;
    }
    return s.substr(0, e);
}

std::string Text::TrimStart(std::string_view s) {
    // The trimmed view points into s, so the pointer difference is the number of leading bytes
    // removed. For "  a " it is 2, which leaves "a ". All-blank text returns early as empty.
    std::string_view t = TrimView(s);
    if (t.empty()) return {};
    return std::string(s.substr(static_cast<size_t>(t.data() - s.data())));
}

std::string Text::TrimEnd(std::string_view s) {
    std::string_view t = TrimView(s);
    if (t.empty()) return {};
    // Leading offset plus trimmed length is the end of the kept text: for "  a " that is 2 + 1,
    // giving "  a".
    return std::string(s.substr(0, static_cast<size_t>(t.data() - s.data()) + t.size()));
}

std::string Text::TrimChars(std::string_view s, std::string_view chars) {
    // The characters form a set whose order does not matter. With an empty set nothing is trimmed.
    size_t b = s.find_first_not_of(chars);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(chars);
    return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> Text::Split(std::string_view s, char separator, bool removeEmpty) {
    return Split(s, std::string_view(&separator, 1), removeEmpty);
}

std::vector<std::string> Text::Split(std::string_view s, std::string_view separator, bool removeEmpty) {
    std::vector<std::string> out;
    // An empty separator would match at every position without advancing, so the text comes back
    // as a single part.
    if (separator.empty()) {
        if (!(removeEmpty && s.empty())) out.emplace_back(s);
        return out;
    }
    size_t pos = 0;
    while (true) {
        size_t hit = s.find(separator, pos);
        std::string_view part = s.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos);
        // Without removeEmpty, "a,,b" gives "a", "", "b", a trailing separator adds an empty last
        // part, and empty text gives one empty part.
        if (!(removeEmpty && part.empty())) out.emplace_back(part);
        if (hit == std::string_view::npos) break;
        pos = hit + separator.size();
    }
    return out;
}

std::vector<std::string> Text::SplitAny(std::string_view s, std::string_view separators, bool removeEmpty) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (true) {
        // Each byte of separators splits by itself, so "a, b" split at ", " gives "a", "", "b".
        size_t hit = s.find_first_of(separators, pos);
        std::string_view part = s.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos);
        if (!(removeEmpty && part.empty())) out.emplace_back(part);
        if (hit == std::string_view::npos) break;
        pos = hit + 1;
    }
    return out;
}

std::string Text::Join(std::string_view separator, const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string Text::Replace(std::string_view s, std::string_view from, std::string_view to) {
    // An empty search text would be found at the same place forever.
    if (from.empty()) return std::string(s);
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos) {
            out += s.substr(pos);
            break;
        }
        out += s.substr(pos, hit - pos);
        out += to;
        // Searching resumes after the match in the source, so inserted text is never searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        pos = hit + from.size();
    }
    return out;
}

bool Text::TryParseInt(std::string_view s, int32_t& out) { return ParseInteger(s, out); }
bool Text::TryParseLong(std::string_view s, int64_t& out) { return ParseInteger(s, out); }
bool Text::TryParseUInt(std::string_view s, uint32_t& out) { return ParseInteger(s, out); }

bool Text::TryParseDouble(std::string_view s, double& out) {
    s = TrimView(s);
    if (s.empty()) return false;
    std::string_view body = s;
    // from_chars does not accept a leading plus sign.
    if (body.front() == '+') body.remove_prefix(1);
    if (body.empty()) return false;
    if (EqualsIgnoreCase(body, "infinity") || EqualsIgnoreCase(body, "-infinity") || EqualsIgnoreCase(body, "nan")) {
        out = EqualsIgnoreCase(body, "nan") ? NAN : (body.front() == '-' ? -INFINITY : INFINITY);
        return true;
    }
    double v = 0;
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    if (p != body.data() + body.size()) return false;
    // from_chars leaves v unchanged when out of range, so strtod supplies the value. The string
    // copy provides the terminating null that a view lacks.
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, as the number parsers of managed runtimes do.
        out = std::strtod(std::string(body).c_str(), nullptr);
        return true;
    }
    if (ec != std::errc()) return false;
    out = v;
    return true;
}

bool Text::TryParseFloat(std::string_view s, float& out) {
    double d = 0;
    if (!TryParseDouble(s, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool Text::TryParseBool(std::string_view s, bool& out) {
    s = TrimView(s);
    if (EqualsIgnoreCase(s, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(s, "false")) {
        out = false;
        return true;
    }
    return false;
}

size_t Text::Utf16Length(std::string_view s) {
    size_t n = 0;
    // Code points from U+10000 up need a surrogate pair and count two. A malformed byte counts
    // one.
    for (size_t i = 0; i < s.size();) n += Decode(s, i) >= 0x10000 ? 2 : 1;
    return n;
}

size_t Text::Utf16ToByteOffset(std::string_view s, size_t unitIndex) {
    size_t units = 0, i = 0;
    while (i < s.size() && units < unitIndex) {
        size_t j = i;
        const char32_t cp = Decode(s, j);
        const size_t w = cp >= 0x10000 ? 2 : 1;
        // With "a", U+1F600, "b" and index 2, one unit is used and the next character needs two,
        // so the result is byte 1, before the pair.
        if (units + w > unitIndex) break;  // never inside a surrogate pair
        units += w;
        i = j;
    }
    return i;
}

std::string Text::Utf16Substring(std::string_view s, size_t start, size_t length) {
    const size_t b = Utf16ToByteOffset(s, start);
    if (length == SIZE_MAX) return std::string(s.substr(b));
    // The length counts from the adjusted start, so a start inside a pair takes in the whole pair.
    const size_t e = b + Utf16ToByteOffset(s.substr(b), length);
    return std::string(s.substr(b, e - b));
}

char32_t Text::DecodeAt(std::string_view s, size_t& i) { return Decode(s, i); }

std::vector<char32_t> Text::CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(Decode(s, i));
    return out;
}

void Text::AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF have no UTF-8 form. Replacing them keeps the appended
    // bytes well formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string Text::ToUtf16(std::string_view s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = Decode(s, i);
        if (cp >= 0x10000) {
            // The 20 bits left are split in two halves: U+1F600 becomes 0xF600, then D83D and
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Text::FromUtf16(std::u16string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A high surrogate is joined only with a low one right after it, and the extra unit is
        // skipped. Any unpaired surrogate becomes U+FFFD below.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

bool Text::IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t before = i;
        const char32_t cp = Decode(s, i);
        // A real U+FFFD in the text decodes to the same value as an error, but takes three bytes
        // where an error takes one.
        if (cp == 0xFFFD && !(i - before == 3 && s.substr(before, 3) == "\xEF\xBF\xBD")) return false;
    }
    return true;
}

Text::Category Text::GeneralCategory(char32_t cp) {
    // The answer comes from ICU's tables, so which code points count as unassigned follows the ICU
    // version in use.
    switch (u_charType(static_cast<UChar32>(cp))) {
        case U_SURROGATE: return Category::Surrogate;
        case U_PRIVATE_USE_CHAR: return Category::PrivateUse;
        case U_UNASSIGNED: return Category::Unassigned;
        default: return Category::Other;
    }
}

}  // namespace engine
