#pragma once
// Text helpers with the semantics the client's texts need. Texts are UTF-8;
// lengths, indexes and cuts named *Utf16* count UTF-16 code units, as the
// client's input limits and cuts do.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Text {
public:
    // ASCII letters only; other characters pass unchanged.
    static std::string ToLower(std::string_view s);
    static std::string ToUpper(std::string_view s);

    // Trims white space (ASCII and the Unicode space characters).
    static std::string_view TrimView(std::string_view s);
    static std::string Trim(std::string_view s) { return std::string(TrimView(s)); }
    static std::string TrimStart(std::string_view s);
    static std::string TrimEnd(std::string_view s);
    static std::string TrimChars(std::string_view s, std::string_view chars);

    // Splits at every separator; empty parts kept unless removeEmpty.
    static std::vector<std::string> Split(std::string_view s, char separator, bool removeEmpty = false);
    static std::vector<std::string> Split(std::string_view s, std::string_view separator, bool removeEmpty = false);
    // Splits at any of the given characters.
    static std::vector<std::string> SplitAny(std::string_view s, std::string_view separators, bool removeEmpty = false);
    static std::string Join(std::string_view separator, const std::vector<std::string>& parts);
    static std::string Replace(std::string_view s, std::string_view from, std::string_view to);
    static bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
    static bool EndsWith(std::string_view s, std::string_view suffix) {
        return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
    }
    static bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

    // Whole-text parses: optional white space around, an optional sign, no
    // thousands separators; false on anything else or on overflow.
    static bool TryParseInt(std::string_view s, int32_t& out);
    static bool TryParseLong(std::string_view s, int64_t& out);
    static bool TryParseUInt(std::string_view s, uint32_t& out);
    static bool TryParseFloat(std::string_view s, float& out);
    static bool TryParseDouble(std::string_view s, double& out);
    static bool TryParseBool(std::string_view s, bool& out);  // "true"/"false", any case

    // --- UTF-16 counted operations ---
    static size_t Utf16Length(std::string_view s);
    // Cut of `length` units from `start` (clamped); a surrogate pair is never split.
    static std::string Utf16Substring(std::string_view s, size_t start, size_t length = SIZE_MAX);
    // Byte offset of the given unit index (clamped to the end).
    static size_t Utf16ToByteOffset(std::string_view s, size_t unitIndex);
    static std::u16string ToUtf16(std::string_view s);
    static std::string FromUtf16(std::u16string_view s);
    // Code points; invalid bytes read as U+FFFD, one per byte.
    static std::vector<char32_t> CodePoints(std::string_view s);
    // The code point at byte `i` of `s` (i < s.size()), `i` moved past it; as CodePoints reads it.
    static char32_t DecodeAt(std::string_view s, size_t& i);
    static void AppendUtf8(std::string& out, char32_t cp);
    static bool IsValidUtf8(std::string_view s);

    // --- Unicode general categories (ICU's character data) ---
    // Only the categories the client's text cleaning asks about; every other
    // category reads as Other. Surrogate is never a valid code point of UTF-8
    // text, so it only answers for U+D800..U+DFFF themselves.
    enum class Category { Other, Surrogate, PrivateUse, Unassigned };
    static Category GeneralCategory(char32_t cp);
};

}  // namespace engine
