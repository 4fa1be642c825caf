/*
 * Builds JSON text by joining strings, with no document tree behind it. Keys, values and object
 * names are escaped on the way in, while members and array elements are taken as finished JSON and
 * only joined with commas, so the result of one builder can be handed to the next. Escaping also
 * repairs the text: bytes that are not valid UTF-8 are replaced.
 */
#include <cstdint>

#include "client/common/Util.h"

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Bytes from 0x80 up are included only to get a closer look: the caller copies them unchanged when
// they form a valid sequence.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\' || c >= 0x80; }

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t ValidSequence(std::string_view s, size_t i) {
    // No bounds check in here, so each branch below tests `left` before it looks at the bytes that
    // follow.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    const size_t left = s.size() - i;
    const auto cont = [&](size_t k) { return (b(k) & 0xC0) == 0x80; };
    // 0xC0 and 0xC1 could only begin overlong forms, so they drop through to the final 0, as do
    // stray continuation bytes and leads above 0xF4.
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && b(i + 1) < 0xA0) return 0;  // overlong
        if (c == 0xED && b(i + 1) > 0x9F) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        if (c == 0xF0 && b(i + 1) < 0x90) return 0;  // overlong
        if (c == 0xF4 && b(i + 1) > 0x8F) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

void AppendJoined(std::string& out, const std::vector<std::string>& parts) {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += ',';
        out += parts[i];
    }
}

// Appends a raw text as the inside of a JSON string.
void AppendJsonEscaped(std::string& out, std::string_view text) {
    // Plain bytes are copied in one piece when a replaced byte or the end is reached. For a"b the
    // quote at 1 flushes a, `run` becomes 2, and the last append adds b.
    size_t run = 0;  // start of the bytes that pass unchanged
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(c)) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const size_t n = ValidSequence(text, i)) {
                i += n;
                continue;
            }
        }
        out.append(text.substr(run, i - run));
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += "\xEF\xBF\xBD";  // one replacement character per invalid byte
                }
        }
        // Moves on by one byte only, so the bytes after a bad lead are judged afresh: E2 82 41
        // gives two replacement characters and then A.
        ++i;
        run = i;
    }
    out.append(text.substr(run));
}

}  // namespace

std::string Util::CreateJsonKeyValue(std::string_view key, std::string_view value) {
    std::string out;
    // The 5 covers four quotes and the colon; escapes may still make the string grow.
    out.reserve(key.size() + value.size() + 5);
    out += '"';
    AppendJsonEscaped(out, key);
    out += "\":\"";
    AppendJsonEscaped(out, value);
    out += '"';
    return out;
}

std::string Util::CreateJsonObjKeyValue(std::string_view key, std::string_view value) {
    return "{" + CreateJsonKeyValue(key, value) + "}";
}

std::string Util::CreateJsonObj(const std::vector<std::string>& members) {
    std::string out = "{";
    AppendJoined(out, members);
    out += '}';
    return out;
}

// The name x with the single member "a":"1" gives {"x":{"a":"1"}}.
std::string Util::CreateJsonObjWithKey(std::string_view name, const std::vector<std::string>& members) {
    std::string out = "{\"";
    AppendJsonEscaped(out, name);
    out += "\":";
    out += CreateJsonObj(members);
    out += '}';
    return out;
}

std::string Util::CreateEmptyJsonArray() { return "[]"; }

std::string Util::CreateJsonArray(const std::vector<std::string>& elements) {
    if (elements.empty()) return CreateEmptyJsonArray();
    std::string out = "[";
    AppendJoined(out, elements);
    out += ']';
    return out;
}
