// A character the CJK face lacks (the letter of the chat banner) is drawn by the
// symbol fallback on the main face's baseline; one that no font has draws the
// missing-glyph box and is logged once per character.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DeviceSettings.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextGenerator.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace rendertest;

namespace {

class FontFallbackTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        TextGenerator::Reset();
        ASSERT_TRUE(TextGenerator::HasFont()) << "no font: install fonts-noto-cjk";
    }
    void TearDown() override {
        DeviceSettings::Remove("render.fallback_fonts");
        TextGenerator::Reset();
        RenderTest::TearDown();
    }
    // The glyph's coverage as drawn into the atlas.
    static std::vector<uint8_t> Ink(char32_t cp, int size) {
        const Fonts::AtlasGlyph* g = Fonts::Glyph(cp, size, 0);
        std::vector<uint8_t> out;
        if (!g || g->w == 0) return out;
        const Texture2D& atlas = *Fonts::Atlas();
        for (int y = 0; y < g->h; ++y)
            for (int x = 0; x < g->w; ++x) out.push_back(atlas.GetPixel(g->x + x, g->y + y).a);
        return out;
    }
};

TEST_F(FontFallbackTest, SymbolsComeFromTheFallbackOnTheMainBaseline) {
    ASSERT_TRUE(Fonts::HasGlyph(U'國'));
    for (char32_t cp : {U'\u2709', U'\u2726'}) {  // the chat banner's letter, a four-pointed star
        SCOPED_TRACE(static_cast<unsigned>(cp));
        EXPECT_TRUE(Fonts::HasGlyph(cp)) << "install fonts-noto-core";
        EXPECT_GT(Fonts::Advance(cp, 40, 0), 20.0f);
        const Fonts::AtlasGlyph* g = Fonts::Glyph(cp, 40, 0);
        ASSERT_TRUE(g && g->w > 0);
        // Within the main face's line: above its line skip, not hung from another ascent.
        EXPECT_GE(g->oy, 0);
        EXPECT_LE(g->oy + g->h, static_cast<int>(Fonts::LineSkip(40)) + 1);
        const Fonts::AtlasGlyph* han = Fonts::Glyph(U'國', 40, 0);
        EXPECT_LT(std::abs((g->oy + g->h) - (han->oy + han->h)), 12) << "bottoms near the same baseline";
    }
    EXPECT_TRUE(m_Log->warnings().empty());
}

TEST_F(FontFallbackTest, ACharacterNoFontHasIsTheBoxAndLoggedOnce) {
    const std::vector<uint8_t> letter = Ink(U'\u2709', 30);
    ASSERT_FALSE(letter.empty());
    DeviceSettings::Set("render.fallback_fonts", "none");
    EXPECT_FALSE(Fonts::HasGlyph(U'\u2709'));
    EXPECT_TRUE(Fonts::HasGlyph(U'國'));
    EXPECT_TRUE(Fonts::HasGlyph(U' '));
    const std::vector<uint8_t> box = Ink(U'\u2709', 30);
    EXPECT_FALSE(box.empty()) << "the missing-glyph box has ink";
    EXPECT_NE(box, letter);
    // Laid out and drawn at other sizes and again: still one line for the character.
    Canvas* c = MakeCanvas("canvas");
    auto* text = MakeGraphic<UIText>("banner", c->gameObject(), {0, 0}, {300, 80});
    text->SetFontSize(44);
    text->SetText("\u2709 新訊息 \u2709");
    Frames(1);
    FrameRenderer::Redraw();
    Ink(U'\u2709', 18);
    EXPECT_EQ(m_Log->Count("no font has a glyph for U+2709"), 1u);
    EXPECT_EQ(m_Log->warnings().size(), 1u);
    // A missing fallback file narrows the chain; the fonts that open still draw.
    DeviceSettings::Set("render.fallback_fonts",
                        m_Dir / "gone.ttf" + ":/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf");
    EXPECT_TRUE(Fonts::HasGlyph(U'\u2709'));
    EXPECT_EQ(Ink(U'\u2709', 30), letter);
}

}  // namespace
