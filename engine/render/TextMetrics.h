#pragma once
// The one measure of text. The toolkit's preferred sizes and line lists
// (UIText) and the renderer's glyph layout (TextGenerator) all lay text out
// here, so a text sized to its preferred size draws whole.
//
// Metrics are the font's (engine/render/Fonts) whenever a font is found. Only
// without one (device setting render.fonts=none, or nothing installed) are they
// fixed: an advance of half the size for code points below U+1100 (ASCII,
// Latin, Greek, Cyrillic...), the whole size for CJK, kana, Hangul, full-width
// forms and emoji, a line skip of 1.2 sizes and an ascent of 0.9 sizes. Both
// give two sizes for a tab and nothing for a line break.
//
// Rich-text tags <b> <i> <color=..> <size=N> <material=..> and <quad ..> are
// recognised when richText is on and take no room (size changes the glyphs
// after it); any other "<...>" is plain text.
//
// Lines break at the width (when wrapping and the width is above 0) after the
// last space of the line, or before the glyph that does not fit when the line
// has no space (CJK text). Spaces never start a break: they may hang past the
// edge, and trailing spaces count for no line's width. A line is as high as the
// line skip of its largest glyph; lines after the first are spaced by
// lineSpacing times the height of the line above. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Style bits of a glyph.
enum TextStyle : int { kTextNormal = 0, kTextBold = 1, kTextItalic = 2 };

struct TextSettings {
    int fontSize = 14;
    int style = 0;  // TextStyle bits over the whole text
    bool richText = true;
    bool wrap = true;
    float width = 0;   // where lines wrap
    float height = 0;  // what truncation and best fit fill
    float lineSpacing = 1.0f;
    bool truncate = false;  // drop the lines that do not fit whole in the height
    bool ellipsis = false;  // when truncating drops text, the last kept line ends in "…"
    bool bestFit = false;   // the largest size from maxSize down to minSize that fits
    int minSize = 10, maxSize = 40;
};

// One drawn character with its style; `size` as written (the layout's scale applies).
// U+0336, the combining long stroke overlay: it takes no room and is drawn as a
// bar through the glyph before it (CJK fonts carry no glyph of their own for it).
inline constexpr char32_t kStrokeOverlay = 0x0336;

struct TextGlyph {
    char32_t cp;
    int size;
    int style;
    bool colored;
    Color32 color;
};

struct TextLine {
    size_t from = 0, to = 0;  // glyphs [from, to)
    float width = 0;          // trailing spaces left out
    float height = 0;         // line skip of the largest glyph
    float ascent = 0;         // of the largest glyph
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;
    std::vector<float> advances;  // per glyph, at the chosen scale
    std::vector<TextLine> lines;  // the kept lines
    float scale = 1.0f;           // best fit's size over the font size
    float width = 0;              // widest kept line
    float height = 0;             // the kept lines, spaced
    bool byFont = false;          // measured by the font (else the fixed metrics)
    bool cut = false;             // truncation dropped drawn characters
    bool ellipsized = false;      // and the last kept line ends in the ellipsis for them
    // The size a glyph is drawn at.
    int SizeOf(const TextGlyph& g) const;
};

class TextMetrics {
public:
    // Whether the font measures (else the fixed metrics).
    static bool UsesFont();
    // Changes whenever measures may have changed (another font, fixed metrics or not).
    static uint32_t Generation();

    // Lays the text out; `out` keeps its storage between calls.
    static void Lay(std::string_view text, const TextSettings& settings, TextLayout& out);
    // The drawn characters of a text with their styles (tags removed).
    static void Parse(std::string_view text, int fontSize, bool richText, std::vector<TextGlyph>& out);
    // The text as a rich text draws it: the recognised tags removed, anything else kept.
    static std::string PlainText(std::string_view text);
    // The widest line, unwrapped.
    static float Width(std::string_view text, int fontSize, bool richText, int style = 0);
    // The height of the text's lines wrapped at `width`.
    static float Height(std::string_view text, const TextSettings& settings);

    static float Advance(char32_t cp, int size, int style = 0);
    static float LineHeight(int size);
    static float Ascent(int size);
};

}  // namespace engine
