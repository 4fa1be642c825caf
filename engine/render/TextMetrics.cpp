/*
 * Turns a string and its settings into measured lines of glyphs. Parse strips the tags and gives
 * each glyph a size, style and colour; Break then sets one advance for each glyph and cuts the
 * list into lines, which are index ranges into it. Lay runs both, adding best fit, truncation and
 * the ellipsis before it totals the size. Width and Height go through the same Lay, so a measured
 * text breaks as a drawn one does. Without a font, the advances and line heights come from fixed
 * fractions of the size.
 */
#include "engine/render/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/text/Text.h"

namespace engine {

namespace {

// Reads a hex or named colour, with one quote stripped from either end if present. On false, `out`
// is left as it was.
bool ParseColor(std::string_view v, Color32& out) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v.remove_prefix(1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return false;
        // the short forms (#rgb, #rgba) write each digit twice
        const bool shortForm = v.size() <= 4;
        uint32_t x = 0;
        for (char ch : v) {
            int d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            // A short digit times 17 is that digit written twice: "#f80" gives 255, 136, 0, so x
            // is 0xFF8800.
            x = shortForm ? x * 256 + static_cast<uint32_t>(d) * 17 : x * 16 + static_cast<uint32_t>(d);
        }
        // Three or six digits carry no alpha, so full alpha is shifted in below them: 0xFF8800
        // becomes 0xFF8800FF.
        if (v.size() == 3 || v.size() == 6) x = (x << 8) | 0xFF;
        out = Color32(static_cast<uint8_t>(x >> 24), static_cast<uint8_t>(x >> 16), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x));
        return true;
    }
    static const std::pair<const char*, Color32> names[] = {
        {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},
        {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},       {"yellow", {255, 255, 0, 255}},
        {"cyan", {0, 255, 255, 255}},    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
        {"fuchsia", {255, 0, 255, 255}}, {"grey", {128, 128, 128, 255}},  {"gray", {128, 128, 128, 255}},
        {"orange", {255, 165, 0, 255}},  {"purple", {128, 0, 128, 255}},  {"brown", {165, 42, 42, 255}},
        {"lime", {0, 255, 0, 255}},      {"maroon", {128, 0, 0, 255}},    {"navy", {0, 0, 128, 255}},
        {"olive", {128, 128, 0, 255}},   {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},
        {"lightblue", {173, 216, 230, 255}}, {"darkblue", {0, 0, 160, 255}},
    };
    const std::string low = Text::ToLower(std::string(v));
    for (auto& [n, c] : names)
        if (low == n) {
            out = c;
            return true;
        }
    return false;
}

// The name must end the tag or be followed by '=' or a space, so "colorful" is not taken for
// "color".
bool TagIs(std::string_view tag, std::string_view name) {
    if (tag.substr(0, name.size()) != name) return false;
    return tag.size() == name.size() || tag[name.size()] == '=' || tag[name.size()] == ' ';
}

// Rounds to the nearest whole size but never below 1: 15 at a scale of 0.5 becomes 8.
int Scaled(int size, float k) { return std::max(1, Mathf::SaturatingInt(std::round(static_cast<float>(size) * k))); }

float FixedAdvance(char32_t cp, int size) {
    if (cp == U'\n') return 0;
    if (cp == U'\t') return static_cast<float>(size) * 2.0f;
    // Code points below 0x1100 count as half as wide as the size, the rest as full width: at size
    // 20 a Latin letter takes 10 and a CJK character 20.
    if (cp < 0x1100) return static_cast<float>(size) * 0.5f;
    return static_cast<float>(size);
}

float AdvanceBy(bool font, char32_t cp, int size, int style) {
    if (cp == kStrokeOverlay) return 0;  // drawn over the glyph before it
    return font ? Fonts::Advance(cp, size, style) : FixedAdvance(cp, size);
}
float LineHeightBy(bool font, int size) { return font ? Fonts::LineSkip(size) : static_cast<float>(size) * 1.2f; }
float AscentBy(bool font, int size) { return font ? Fonts::Ascent(size) : static_cast<float>(size) * 0.9f; }

// Spacing stretches the step from one line to the next, so the last line adds only its own height:
// two lines of 20 at spacing 1.5 make 30 + 20 = 50.
float BlockHeight(const std::vector<TextLine>& lines, float spacing) {
    float h = 0;
    for (size_t i = 0; i < lines.size(); ++i) h += i + 1 == lines.size() ? lines[i].height : lines[i].height * spacing;
    return h;
}

// Closing punctuation a line never starts with: a wrap before one takes the
// character before it along, so "。" never stands alone on a line.
bool NoLineStart(char32_t cp) {
    switch (cp) {
        case U'。': case U'，': case U'、': case U'．': case U'！': case U'？': case U'：': case U'；':
        case U'）': case U'」': case U'』': case U'】': case U'〉': case U'》': case U'〕': case U'…': case U'～':
        case U'.': case U',': case U'!': case U'?': case U':': case U';': case U')':
            return true;
        default:
            return false;
    }
}

// Breaks the glyphs into lines at the scale `k`.
void Break(TextLayout& out, float k, bool wrap, float width, int baseSize) {
    const auto& g = out.glyphs;
    auto& adv = out.advances;
    auto& lines = out.lines;
    lines.clear();
    adv.resize(g.size());
    // Advances are measured at the rounded scaled size and stay parallel to the glyphs, one for
    // each index.
    for (size_t i = 0; i < g.size(); ++i) adv[i] = AdvanceBy(out.byFont, g[i].cp, Scaled(g[i].size, k), g[i].style);
    size_t start = 0, lastSpace = SIZE_MAX;
    float cur = 0;
    auto push = [&](size_t from, size_t to) {
        TextLine l;
        l.from = from;
        l.to = to;
        lines.push_back(l);
    };
    for (size_t i = 0; i < g.size(); ++i) {
        if (g[i].cp == U'\n') {
            // The newline itself belongs to neither line. A text that ends in one still gets an
            // empty last line from the push after the loop.
            push(start, i);
            start = i + 1;
            cur = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // `i > start` leaves at least one glyph on each line, so a width narrower than a glyph
        // still moves forward. A space never starts a wrap; it hangs past the edge. The half pixel
        // absorbs rounding in the sums.
        if (wrap && i > start && g[i].cp != U' ' && cur + adv[i] > width + 0.5f) {
            if (lastSpace != SIZE_MAX && lastSpace > start) {
                push(start, lastSpace);
                // The space broken at is left out of both lines.
                start = lastSpace + 1;
            } else {
                // With no space to break at, the line is cut before this glyph, or earlier if it
                // may not start a line: when "。" overflows after "ab", `at` steps back from 2 to
                // 1, leaving "a" and moving "b。" down. The search stops at start + 1 so that the
                // line keeps a glyph.
                size_t at = i;
                while (at > start + 1 && NoLineStart(g[at].cp)) --at;
                push(start, at);
                start = at;
            }
            cur = 0;
            // Glyphs already passed may have moved to the new line, so its width is summed again;
            // the current glyph is added below. None of those moved is a space, so forgetting the
            // last space loses no break.
            for (size_t j = start; j < i; ++j) cur += adv[j];
            lastSpace = SIZE_MAX;
        }
        if (g[i].cp == U' ') lastSpace = i;
        cur += adv[i];
    }
    push(start, g.size());
    for (TextLine& l : lines) {
        int big = 0;
        for (size_t j = l.from; j < l.to; ++j) big = std::max(big, Scaled(g[j].size, k));
        // An empty line takes its height from the newline that ends it, or from the last glyph
        // when it lies at the end of the text; with no glyphs at all the base size is used.
        if (big == 0) big = Scaled(g.empty() ? baseSize : g[std::min(l.from, g.size() - 1)].size, k);
        l.height = LineHeightBy(out.byFont, big);
        l.ascent = AscentBy(out.byFont, big);
        size_t end = l.to;
        while (end > l.from && g[end - 1].cp == U' ') --end;  // trailing spaces take no width
        l.width = 0;
        for (size_t j = l.from; j < end; ++j) l.width += adv[j];
    }
}

bool FitsIn(const TextLayout& out, float width, float height, float spacing, bool wrap) {
    if (BlockHeight(out.lines, spacing) > height + 0.5f) return false;
    // Wrapped lines were already broken to the width, so only unwrapped ones are checked against
    // it.
    if (!wrap)
        for (const TextLine& l : out.lines)
            if (l.width > width + 0.5f) return false;
    return true;
}

// Ends the last kept line in an ellipsis that fits the width (0: any width),
// dropping the glyphs after it and as many of its own as the ellipsis needs.
void Ellipsize(TextLayout& out, float k, float width) {
    TextLine& l = out.lines.back();
    auto& g = out.glyphs;
    auto& adv = out.advances;
    // The ellipsis copies the size, style and colour of the line's last glyph. The glyph list must
    // not be empty here; Lay calls this only after finding a visible glyph that was cut.
    TextGlyph dots = l.to > l.from ? g[l.to - 1] : g[std::min(l.from, g.size() - 1)];
    dots.cp = 0x2026;
    const float dotsWidth = AdvanceBy(out.byFont, dots.cp, Scaled(dots.size, k), dots.style);
    size_t end = l.to;
    float w = 0;
    for (size_t j = l.from; j < end; ++j) w += adv[j];
    // With a width of 50, glyphs of 8 summing to 48 and an ellipsis of 10, one glyph goes: 58 is
    // too wide, 40 + 10 fits. If nothing fits, the ellipsis stands alone.
    while (end > l.from && (g[end - 1].cp == U' ' || (width > 0 && w + dotsWidth > width + 0.5f))) {
        w -= adv[end - 1];
        --end;
    }
    // Erasing to the end also removes the glyphs of dropped lines, so the ellipsis lands right
    // after the kept ones and the line's range stays unbroken.
    g.erase(g.begin() + static_cast<std::ptrdiff_t>(end), g.end());
    adv.erase(adv.begin() + static_cast<std::ptrdiff_t>(end), adv.end());
    g.push_back(dots);
    adv.push_back(dotsWidth);
    l.to = g.size();
    l.width = w + dotsWidth;
    out.ellipsized = true;
}

}  // namespace

// Uses the same rounding as Break, so glyphs are drawn at the size they were measured at.
int TextLayout::SizeOf(const TextGlyph& g) const { return Scaled(g.size, scale); }

bool TextMetrics::UsesFont() { return Fonts::Available(); }

uint32_t TextMetrics::Generation() {
    Fonts::Available();  // searched before the generation is read
    return Fonts::Generation();
}

// Walks the text once, keeping the open tags as counters and small stacks whose state is stamped
// on each glyph. A tag it does not know, or a '<' with no '>', stays in the text as plain
// characters.
void TextMetrics::Parse(std::string_view text, int baseSize, bool rich, std::vector<TextGlyph>& out) {
    out.clear();
    int sizes[16] = {baseSize};  // nested <size> tags beyond 15 keep the innermost size
    int depth = 0;
    Color32 colors[16];
    int colorDepth = 0;
    int bold = 0, italic = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") ++bold;
                else if (tag == "/b") bold = std::max(0, bold - 1);
                else if (tag == "i") ++italic;
                else if (tag == "/i") italic = std::max(0, italic - 1);
                else if (tag == "/color") colorDepth = std::max(0, colorDepth - 1);
                else if (tag == "/size") depth = std::max(0, depth - 1);
                else if (tag == "/material") {}
                else if (TagIs(tag, "color") && tag.size() > 6 && tag[5] == '=') {
                    Color32 c;
                    // A colour that cannot be read changes nothing, but the tag is still
                    // swallowed.
                    if (ParseColor(tag.substr(6), c)) {
                        if (colorDepth < 15) ++colorDepth;
                        colors[colorDepth] = c;
                    }
                } else if (TagIs(tag, "color") || TagIs(tag, "material")) {
                    known = tag.find('=') != std::string_view::npos;
                } else if (TagIs(tag, "size") && tag.size() > 5 && tag[4] == '=') {
                    int32_t v = 0;
                    if (Text::TryParseInt(tag.substr(5), v) && v > 0) {
                        if (depth < 15) ++depth;
                        sizes[depth] = v;
                    } else {
                        // A size that is not a positive number leaves the tag visible as text.
                        known = false;
                    }
                } else if (TagIs(tag, "quad")) {}
                else known = false;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the UTF-8 sequence: 0xC3 >> 5 is 6, so two bytes. A
        // stray byte, or a sequence running past the end, is taken one byte at a time.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = 1;
        // The first code point of the sequence, read in place: no list a character.
        size_t at = 0;
        const char32_t cp = Text::DecodeAt(text.substr(i, len), at);
        i += len;
        // Dropping the carriage return makes "\r\n" a single line break.
        if (cp == U'\r') continue;
        out.push_back({cp, sizes[depth], (bold ? kTextBold : 0) | (italic ? kTextItalic : 0), colorDepth > 0,
                       colorDepth > 0 ? colors[colorDepth] : Color32{}});
    }
}

std::string TextMetrics::PlainText(std::string_view text) {
    // Kept between calls: a long message's names take no list each.
    static thread_local std::vector<TextGlyph> glyphs;
    // The size passed here does not matter, since only the code points are read back.
    Parse(text, 14, true, glyphs);
    std::string out;
    out.reserve(text.size());
    for (const TextGlyph& g : glyphs) Text::AppendUtf8(out, g.cp);
    return out;
}

void TextMetrics::Lay(std::string_view text, const TextSettings& s, TextLayout& out) {
    Parse(text, s.fontSize, s.richText, out.glyphs);
    // The settings' style is added after parsing, so a closing tag cannot switch it off.
    for (TextGlyph& g : out.glyphs) g.style |= s.style;
    out.byFont = Fonts::Available();
    // Without a positive width there is nothing to wrap to, so the lines break only at newlines.
    const bool wrap = s.wrap && s.width > 0;
    float k = 1.0f;
    if (s.bestFit && s.fontSize > 0) {
        const int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize);
        int chosen = lo;
        // Tries sizes from the largest down and keeps the first that fits, or the smallest if none
        // does. The scale applies to tagged sizes too: fitting 20 down to 10 turns <size=40> into
        // 20.
        for (int size = hi; size >= lo; --size) {
            Break(out, static_cast<float>(size) / static_cast<float>(s.fontSize), wrap, s.width, s.fontSize);
            if (FitsIn(out, s.width, s.height, s.lineSpacing, wrap)) {
                chosen = size;
                break;
            }
        }
        k = static_cast<float>(chosen) / static_cast<float>(s.fontSize);
    }
    Break(out, k, wrap, s.width, s.fontSize);
    out.scale = k;
    out.cut = out.ellipsized = false;
    if (s.truncate) {
        // A line that would not fit whole is dropped with every line after it.
        float h = 0;
        size_t keep = 0;
        for (size_t i = 0; i < out.lines.size(); ++i) {
            // Each line is tested with its own height but steps on by the spaced one, as
            // BlockHeight counts: in a height of 50, lines of 20 at spacing 1.5 end at 20, 50 and
            // 80, so two are kept.
            if (h + out.lines[i].height > s.height + 0.5f) break;
            h += out.lines[i].height * s.lineSpacing;
            keep = i + 1;
        }
        if (keep < out.lines.size()) {
            const size_t from = out.lines[keep].from;
            // Only a visible glyph among those dropped counts as a cut; losing blanks and newlines
            // alone brings no ellipsis.
            for (size_t j = from; j < out.glyphs.size() && !out.cut; ++j)
                out.cut = out.glyphs[j].cp != U' ' && out.glyphs[j].cp != U'\n' && out.glyphs[j].cp != 0x3000;
        }
        out.lines.resize(keep);
        if (out.cut && s.ellipsis && keep > 0) Ellipsize(out, k, wrap ? s.width : 0);
    }
    // Totalled last, because truncation and the ellipsis change the lines.
    out.width = 0;
    for (const TextLine& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = BlockHeight(out.lines, s.lineSpacing);
}

namespace {
TextLayout& Scratch() {
    // Width and Height share this layout and overwrite it on each call, so they must not run on
    // two threads at once.
    static TextLayout l;
    return l;
}
}  // namespace

float TextMetrics::Width(std::string_view text, int fontSize, bool richText, int style) {
    TextSettings s;
    s.fontSize = fontSize;
    s.richText = richText;
    s.style = style;
    s.wrap = false;
    TextLayout& l = Scratch();
    Lay(text, s, l);
    // With several lines, this is the width of the widest.
    return l.width;
}

float TextMetrics::Height(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    // Truncation and best fit would shape the text to the given height, so both are turned off to
    // get the height it needs; wrapping to the width stays.
    s.truncate = false;
    s.bestFit = false;
    TextLayout& l = Scratch();
    Lay(text, s, l);
    return l.height;
}

float TextMetrics::Advance(char32_t cp, int size, int style) { return AdvanceBy(UsesFont(), cp, std::max(1, size), style); }

float TextMetrics::LineHeight(int size) { return LineHeightBy(UsesFont(), std::max(1, size)); }

float TextMetrics::Ascent(int size) { return AscentBy(UsesFont(), std::max(1, size)); }

}  // namespace engine
