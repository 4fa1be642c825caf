/*
 * Walks a log line once, copying plain text and swallowing the tags it knows, each of which may
 * leave an ANSI escape in its place. Colours nest through a small stack, while bold and italic
 * only count how many tags are open. The nesting is tracked the same way with colours off; just
 * the writing of escapes is skipped. ConsoleTakesColours gives the answer a caller can pass as the
 * colours flag.
 */
#include "engine/core/ConsoleText.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Matches the bare name or the name followed by '=': "size" and "size=20" match "size", "sizes"
// does not.
bool TagIs(std::string_view tag, std::string_view name) {
    return tag.substr(0, name.size()) == name && (tag.size() == name.size() || tag[name.size()] == '=');
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The SGR parameters of a colour value ("red", "#RRGGBB", "#RRGGBBAA"), empty when unknown.
std::string Sgr(std::string_view v) {
    // Each end is stripped by itself, so a value with a quote on one side only is accepted too.
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v.remove_prefix(1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        // Eight digits are allowed for an alpha value, but the loop reads just the first six:
        // #DC3E69FF gives 38;2;220;62;105.
        if (v.size() != 6 && v.size() != 8) return {};
        int rgb[3];
        for (int i = 0; i < 3; ++i) {
            const int hi = Hex(v[2 * i]), lo = Hex(v[2 * i + 1]);
            if (hi < 0 || lo < 0) return {};
            rgb[i] = hi * 16 + lo;
        }
        return "38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]);
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kNames{{
        {"black", "30"}, {"red", "31"}, {"green", "32"}, {"lime", "92"}, {"yellow", "33"}, {"olive", "33"},
        {"blue", "34"}, {"navy", "34"}, {"magenta", "35"}, {"fuchsia", "35"}, {"purple", "35"},
        {"cyan", "36"}, {"aqua", "36"}, {"white", "37"}, {"grey", "90"}, {"gray", "90"},
    }};
    // Lowercased by hand for ASCII letters, so the match does not depend on the locale.
    std::string low(v);
    for (char& c : low)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& [name, code] : kNames)
        if (low == name) return std::string(code);
    if (low == "orange") return "38;2;255;165;0";
    return {};
}

}  // namespace

std::string ConsoleText(std::string_view line, bool colours) {
    std::string out;
    out.reserve(line.size());
    // Open colours, innermost last (a closing tag goes back to the one outside it).
    std::array<std::string, 8> stack;
    // Depth counts every open colour, even past the eight that are stored, so that closing tags
    // still pair up.
    size_t depth = 0;
    int bold = 0, italic = 0;
    bool styled = false;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '<') {
            const size_t close = line.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = line.substr(i + 1, close - i - 1);
                std::string sgr;  // what to write for a tag that is one
                bool known = true;
                // "color=" is six characters long, so a tag without a value is left in the text.
                if (TagIs(tag, "color") && tag.size() > 6) {
                    const std::string code = Sgr(tag.substr(6));
                    // An unknown colour takes a level as 39, the default foreground; otherwise its
                    // closing tag would end the colour outside it.
                    if (depth < stack.size()) stack[depth] = code.empty() ? "39" : code;
                    ++depth;
                    sgr = code.empty() ? "39" : code;
                } else if (tag == "/color") {
                    if (depth > 0) --depth;
                    // With red around blue, closing blue writes 31 again and closing red writes
                    // 39. Beyond eight levels the eighth colour stands in for those not stored.
                    sgr = depth == 0 ? "39" : stack[std::min(depth, stack.size()) - 1];
                } else if (tag == "b") {
                    // Only the outermost tag writes the style, and only its matching close ends
                    // it; a stray closing tag is dropped without effect.
                    if (bold++ == 0) sgr = "1";
                } else if (tag == "/b") {
                    if (bold > 0 && --bold == 0) sgr = "22";
                } else if (tag == "i") {
                    if (italic++ == 0) sgr = "3";
                } else if (tag == "/i") {
                    if (italic > 0 && --italic == 0) sgr = "23";
                } else if (!(TagIs(tag, "size") && tag.size() > 5) && tag != "/size") {
                    known = false;
                }
                if (known) {
                    if (colours && !sgr.empty()) {
                        out.append("\x1b[").append(sgr).append("m");
                        styled = true;
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown tag gives up only its '<' here and the scan goes on behind it, so in "<x<b>"
        // the <b> is still found.
        out.push_back(line[i]);
        ++i;
    }
    if (styled) out.append("\x1b[0m");  // a tag left open colours nothing after the line
    return out;
}

bool ConsoleTakesColours(std::FILE* stream) {
    if (!stream || !isatty(fileno(stream))) return false;
    // NO_COLOR set to an empty string counts as not set, and a missing TERM does not rule colours
    // out.
    if (const char* no = std::getenv("NO_COLOR"); no && *no) return false;
    const char* term = std::getenv("TERM");
    return !(term && std::strcmp(term, "dumb") == 0);
}

}  // namespace engine
