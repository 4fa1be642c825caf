#pragma once
// Text drawing: fonts through SDL2_ttf (FreeType), glyphs rendered once into
// one shared atlas texture, and the layout of a UI text into glyph quads by the
// font's own metrics: alignment, wrapping at spaces (or anywhere in CJK text),
// horizontal and vertical overflow, line spacing, best fit, and the rich-text
// tags <b> <i> <color=..> <size=N> (others are kept as plain text, as the
// toolkit's metrics do; <material> and <quad> draw nothing).
//
// Fonts are looked up in a path list: the device setting "render.fonts"
// (paths separated by ':'), else the Noto CJK fonts of the system. A face whose
// family names Traditional Chinese ("TC") is preferred in a collection. When no
// font is found an error names the paths searched, once, and texts draw nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;
class UIText;
class VertexHelper;

class TextGenerator {
public:
    // The paths searched, in order.
    static std::vector<std::string> FontPaths();
    // Whether a font could be opened (tries once per path list).
    static bool HasFont();
    // The atlas every glyph is drawn from (exists once any text was laid out).
    static std::shared_ptr<Texture2D> Atlas();
    // Fills vh with the text's glyph quads in its rect (local space).
    static void Populate(const UIText& text, VertexHelper& vh);
    // The width of one line of plain text at a size, in pixels of the font.
    static float LineWidth(std::string_view utf8, int fontSize, bool bold = false);
    // Drops every opened font and the atlas (tests that change the font paths).
    static void Reset();
};

}  // namespace engine
