// The colour runs of the hint texts: taken out before typing, put back around
// the typed prefix so a run is never shown half open.
#include "client/ui/novice/NoviceTeachingUI.h"

namespace {
constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Byte offset of character `index` (code points of UTF-8), or the size.
size_t ByteOf(const std::string& s, int32_t index) {
    size_t i = 0;
    for (int32_t n = 0; i < s.size() && n < index; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// The opening tag at `at`: "<color=#RRGGBBAA>" or with the colour quoted; its
// length and colour, or 0 when the tag is not whole.
size_t OpenTag(const std::string& s, size_t at, std::string& colour) {
    size_t i = at + kOpen.size();
    const bool quoted = i < s.size() && s[i] == '"';
    if (quoted) ++i;
    if (i >= s.size() || s[i] != '#') return 0;
    ++i;
    if (s.size() - i < 8) return 0;
    for (size_t k = 0; k < 8; ++k)
        if (!IsHex(s[i + k])) return 0;
    colour = s.substr(i, 8);
    i += 8;
    if (quoted) {
        if (i >= s.size() || s[i] != '"') return 0;
        ++i;
    }
    if (i >= s.size() || s[i] != '>') return 0;
    return i + 1 - at;
}
}  // namespace

int32_t NoviceTeachingUI::CharCount(const std::string& text) {
    int32_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

NoviceTeachingUI::ColourRuns NoviceTeachingUI::StripColour(const std::string& text) {
    ColourRuns runs;
    std::string s = text;
    for (size_t at = s.find("<color"); at != std::string::npos; at = s.find("<color")) {
        std::string colour;
        const size_t open = s.compare(at, kOpen.size(), kOpen) == 0 ? OpenTag(s, at, colour) : 0;
        const size_t close = open ? s.find(kClose, at + open) : std::string::npos;
        if (!open || close == std::string::npos) {
            // A run without its parts: typed as the text stands.
            ColourRuns plain;
            plain.text = text;
            plain.malformed = true;
            return plain;
        }
        s.erase(close, kClose.size());
        s.erase(at, open);
        const int32_t start = CharCount(s.substr(0, at));
        const int32_t end = CharCount(s.substr(0, close - open));
        runs.start.push_back(start);
        runs.colour.push_back(colour);
        runs.end.push_back(end);
    }
    runs.text = std::move(s);
    return runs;
}

std::string NoviceTeachingUI::ColouredPrefix(const ColourRuns& runs, int32_t count) {
    std::string out;
    const std::string& s = runs.text;
    int32_t open = -1;  // the run opened last and not closed
    size_t byte = 0;
    for (int32_t i = 0; i < count && byte < s.size(); ++i) {
        for (size_t k = 0; k < runs.start.size(); ++k) {
            if (runs.end[k] == i && open == static_cast<int32_t>(k)) {
                out += kClose;
                open = -1;
            }
            if (runs.start[k] == i && runs.end[k] > i) {
                out += "<color=#" + runs.colour[k] + ">";
                open = static_cast<int32_t>(k);
            }
        }
        const size_t next = ByteOf(s, i + 1);
        out.append(s, byte, next - byte);
        byte = next;
    }
    if (open >= 0) out += kClose;
    return out;
}
