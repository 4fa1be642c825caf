#pragma once
// Text drawing: a UI text laid out by the one text measure (TextMetrics, the
// same that sizes it in layouts) into glyph quads from the font's atlas
// (engine/render/Fonts): alignment, wrapping, overflow and truncation, line
// spacing, best fit and the rich-text tags <b> <i> <color=..> <size=N>
// (<material> and <quad> draw nothing). Without a font texts draw nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;
class UIText;
class VertexHelper;
struct TextLayout;

class TextGenerator {
public:
    // The font paths searched, in order.
    static std::vector<std::string> FontPaths();
    // Whether a font could be opened.
    static bool HasFont();
    // The atlas every glyph is drawn from (exists once any glyph was drawn).
    static std::shared_ptr<Texture2D> Atlas();
    // Fills vh with the text's glyph quads in its rect (local space).
    static void Populate(const UIText& text, VertexHelper& vh);
    // The lines the text is drawn in, as Populate lays them out.
    static void Layout(const UIText& text, TextLayout& out);
    // The width of one line of plain text at a size, in pixels of the font.
    static float LineWidth(std::string_view utf8, int fontSize, bool bold = false);
    // Drops every opened font and the atlas.
    static void Reset();
};

}  // namespace engine
