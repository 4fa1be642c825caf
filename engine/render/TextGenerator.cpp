#include "engine/render/TextGenerator.h"

#include <cmath>

#include "engine/assets/Texture.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/VertexHelper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

TextLayout& Scratch() {
    static TextLayout l;  // kept to spare allocations; main thread only
    return l;
}

// The glyph quads of a laid-out text; false when the atlas was emptied under
// it (the quads drawn before point at glyphs that are gone).
bool Emit(const UIText& text, const TextLayout& lay, Rect r, bool mayRebuild, VertexHelper& vh) {
    const uint32_t atlasGen = Fonts::AtlasGeneration();
    const int a = static_cast<int>(text.alignment());
    const int col = a % 3, row = a / 3;
    float top = r.yMax();
    if (row == 1) top = r.yMax() - (r.height - lay.height) * 0.5f;
    if (row == 2) top = r.yMin() + lay.height;
    top = std::round(top);

    const Color32 base(text.color());
    const float spacing = text.lineSpacing();
    float y = top;
    for (size_t li = 0; li < lay.lines.size(); ++li) {
        const TextLine& l = lay.lines[li];
        if (li > 0) y -= lay.lines[li - 1].height * spacing;  // the line above sets the step down
        float x = r.xMin();
        if (col == 1) x = r.xMin() + (r.width - l.width) * 0.5f;
        if (col == 2) x = r.xMax() - l.width;
        x = std::round(x);
        const float lineTop = std::round(y);
        for (size_t j = l.from; j < l.to; ++j) {
            const TextGlyph& it = lay.glyphs[j];
            const int size = lay.SizeOf(it);
            const bool stroke = it.cp == kStrokeOverlay;
            if (stroke && (j == l.from || lay.advances[j - 1] <= 0)) continue;
            // A stroke is the font's horizontal line glyph stretched over the glyph before it.
            const Fonts::AtlasGlyph* g = Fonts::Glyph(stroke ? U'\u2500' : it.cp, size, it.style, mayRebuild);
            if (Fonts::AtlasGeneration() != atlasGen) return false;
            if (g && g->w > 0 && Fonts::Atlas()) {
                // Glyph rows hang from the line's top by the font's own ascent difference.
                const float drop = l.ascent - Fonts::Ascent(size);
                float x0 = x + static_cast<float>(g->ox), x1 = x0 + static_cast<float>(g->w);
                if (stroke) x0 = x - lay.advances[j - 1], x1 = x;
                const float y1 = lineTop - drop - static_cast<float>(g->oy), y0 = y1 - static_cast<float>(g->h);
                const float inv = 1.0f / static_cast<float>(Fonts::AtlasSize());
                const float u0 = g->x * inv, u1 = (g->x + g->w) * inv;
                const float v1 = 1.0f - g->y * inv, v0 = 1.0f - (g->y + g->h) * inv;
                const Color32 c = it.colored ? it.color : base;
                const int s = vh.currentVertCount();
                vh.AddVert({x0, y0, 0}, c, {u0, v0});
                vh.AddVert({x0, y1, 0}, c, {u0, v1});
                vh.AddVert({x1, y1, 0}, c, {u1, v1});
                vh.AddVert({x1, y0, 0}, c, {u1, v0});
                vh.AddTriangle(s, s + 1, s + 2);
                vh.AddTriangle(s + 2, s + 3, s);
            }
            x += lay.advances[j];
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> TextGenerator::FontPaths() { return Fonts::Paths(); }

bool TextGenerator::HasFont() { return Fonts::Available(); }

std::shared_ptr<Texture2D> TextGenerator::Atlas() { return Fonts::Atlas(); }

void TextGenerator::Reset() { Fonts::Reset(); }

float TextGenerator::LineWidth(std::string_view utf8, int fontSize, bool bold) {
    return TextMetrics::Width(utf8, fontSize, false, bold ? kTextBold : 0);
}

void TextGenerator::Layout(const UIText& text, TextLayout& out) {
    const RectTransform* rt = text.rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    TextMetrics::Lay(text.text(), text.GetGenerationSettings({r.width, r.height}), out);
}

void TextGenerator::Populate(const UIText& text, VertexHelper& vh) {
    vh.Clear();
    if (text.text().empty() || !Fonts::Available()) return;
    const RectTransform* rt = text.rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    TextLayout& lay = Scratch();
    TextMetrics::Lay(text.text(), text.GetGenerationSettings({r.width, r.height}), lay);
    if (lay.lines.empty()) return;
    // A full atlas is emptied once for this text; a text that alone fills it
    // draws the glyphs that fit.
    if (Emit(text, lay, r, true, vh)) return;
    vh.Clear();
    Emit(text, lay, r, false, vh);
}

// --- the text graphic's hooks --------------------------------------------------------

void UIText::OnPopulateMesh(VertexHelper& vh) { TextGenerator::Populate(*this, vh); }

std::shared_ptr<Texture2D> UIText::mainTexture() const { return TextGenerator::Atlas(); }

}  // namespace engine
