// A glyph is drawn texel for texel from the atlas: its last column and row too
// (the right edge of a "%" used to be lost).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Fonts.h"
#include "engine/render/TextGenerator.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace rendertest;

namespace {

class GlyphDrawTest : public RenderTest {};

// The glyph is drawn alone in white on black, so the box around the lit pixels must be its ink box
// in the atlas. A lost edge column shows as a size mismatch.
TEST_F(GlyphDrawTest, AGlyphShowsEveryColumnAndRowOfItsInk) {
    ASSERT_TRUE(TextGenerator::HasFont()) << "no font: install fonts-noto-cjk";
    for (const char* ch : {"%", "W", "0", "國"}) {
        SCOPED_TRACE(ch);
        Canvas* c = MakeCanvas("canvas");
        MakeGraphic("bg", c->gameObject(), {0, 0}, {360, 640}, Color::black());
        auto* text = MakeGraphic<UIText>("label", c->gameObject(), {0, 0}, {200, 80}, Color::white());
        text->SetFontSize(30);
        text->SetText(ch);
        Frames(1);
        const Texture2D& f = FrameRenderer::Redraw();
        // White over black: the red channel is the glyph's coverage.
        int x0 = f.width(), y0 = f.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if (f.GetPixel(x, y).r) {
                    // The box starts inside out, so a frame with no lit pixel leaves x1 at -1 and
                    // gives a negative width, which fails the size check below.
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        char32_t cp = 0;
        // Casting the first byte works only for one-byte characters; the Han character takes
        // several bytes in UTF-8 and needs its own literal.
        const std::u32string all = std::string(ch) == "國" ? U"國" : std::u32string(1, static_cast<char32_t>(ch[0]));
        cp = all[0];
        const Fonts::AtlasGlyph* g = Fonts::Glyph(cp, 30, 0);
        ASSERT_TRUE(g && g->w > 0);
        // Both ends are inclusive, hence the +1. Sizes must agree before the texel loop pairs the
        // two images by offset.
        ASSERT_EQ(x1 - x0 + 1, g->w);
        ASSERT_EQ(y1 - y0 + 1, g->h);
        const Texture2D& atlas = *Fonts::Atlas();
        int differ = 0;
        for (int j = 0; j < g->h; ++j)
            for (int i = 0; i < g->w; ++i)
                differ += f.GetPixel(x0 + i, y0 + j).r != atlas.GetPixel(g->x + i, g->y + j).a;
        EXPECT_EQ(differ, 0) << "of " << g->w << "x" << g->h;
        DestroyImmediate(c->gameObject());
        Frames(1);
    }
}

}  // namespace
