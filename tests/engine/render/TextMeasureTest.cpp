// Layout and drawing measure text alike: a text sized by a content-size fitter
// draws every line, preferred widths do not wrap, the measure follows the font
// setting, and a full glyph atlas is emptied and filled again.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DeviceSettings.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextGenerator.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/VertexHelper.h"
#include "engine/text/Text.h"
#include "engine/ui/Layout.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace rendertest;

namespace {

class TextMeasureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(TextGenerator::HasFont()) << "no font: install fonts-noto-cjk";
    }
    void TearDown() override {
        TextGenerator::Reset();  // the small atlas of some tests goes
        RenderTest::TearDown();
    }
    static int Inked(std::string_view text) {
        int n = 0;
        for (char32_t cp : Text::CodePoints(text)) n += cp > U' ' && cp != 0x3000;
        return n;
    }
    // Whether every quad of the mesh shows one whole glyph of the atlas: the
    // atlas keeps only a glyph's inked part, so each edge of its rect has ink.
    static bool QuadsPointAtInk(const VertexHelper& vh) {
        const auto& atlas = Fonts::Atlas();
        if (!atlas) return false;
        const auto& v = vh.vertices();
        const int n = atlas->width();
        for (size_t q = 0; q + 3 < v.size(); q += 4) {
            const int x0 = static_cast<int>(std::lround(v[q].uv0.x * n)), x1 = static_cast<int>(std::lround(v[q + 2].uv0.x * n)) - 1;
            const int y0 = static_cast<int>(std::lround((1.0f - v[q + 2].uv0.y) * n)), y1 = static_cast<int>(std::lround((1.0f - v[q].uv0.y) * n)) - 1;
            if (x1 < x0 || y1 < y0) return false;
            auto rowInk = [&](int y) { for (int x = x0; x <= x1; ++x) if (atlas->GetPixel(x, y).a) return true; return false; };
            auto colInk = [&](int x) { for (int y = y0; y <= y1; ++y) if (atlas->GetPixel(x, y).a) return true; return false; };
            if (!rowInk(y0) || !rowInk(y1) || !colInk(x0) || !colInk(x1)) return false;
        }
        return true;
    }
};

TEST_F(TextMeasureTest, AFittedTextIsAsHighAsTheRendererLaysItOutAndDrawsEveryLine) {
    struct Case {
        const char* text;
        int size;
        float spacing;
        float width;
        size_t lines;
    };
    const Case cases[] = {
        // The message box's content: the full stop wraps, with the character before it.
        {"網路連線中斷，請確認網路狀態後重新嘗試。", 28, 1.0f, 540, 2},
        {"網路連線中斷，請確認網路狀態後重新嘗試。", 22, 1.3f, 150, 4},
        {"Connection lost. Check your network and try again.", 24, 1.0f, 200, 4},
        {"第一行\n<size=40>大字</size>的第二行\n\n最後", 20, 1.1f, 300, 4},
    };
    Canvas* c = MakeCanvas("canvas");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // As in the message box: a fitted column whose text child gets its preferred height.
        RectTransform* content = MakeRect("content", c->gameObject(), {0, 0}, {k.width, 10});
        auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(true);
        group->SetChildForceExpandHeight(false);
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        auto* text = MakeGraphic<UIText>("txt", content->gameObject(), {0, 0}, {k.width, 10}, Color::black());
        text->SetFontSize(k.size);
        text->SetLineSpacing(k.spacing);
        text->SetText(k.text);
        Frames(1);

        TextLayout lay;
        TextGenerator::Layout(*text, lay);
        EXPECT_TRUE(lay.byFont);
        EXPECT_EQ(lay.lines.size(), k.lines);  // nothing truncated
        EXPECT_FLOAT_EQ(text->rectTransform()->rect().height, lay.height);
        EXPECT_FLOAT_EQ(content->rect().height, lay.height);
        // The font's line skip, not the fixed 1.2 sizes.
        EXPECT_NE(text->preferredHeight(), k.size * 1.2f * static_cast<float>(k.lines));

        VertexHelper vh;
        text->PopulateMesh(vh);
        EXPECT_EQ(vh.currentVertCount(), 4 * Inked(text->PlainText()));
        // The last glyph lies inside the rect.
        ASSERT_GE(vh.currentVertCount(), 4);
        const Rect r = text->rectTransform()->rect();
        EXPECT_GE(vh.vertices().back().position.y, r.yMin() - 0.5f);
        Destroy(content->gameObject());
        Frames(1);
    }
}

TEST_F(TextMeasureTest, APreferredWidthHoldsItsTextOnOneLine) {
    Canvas* c = MakeCanvas("canvas");
    const char* texts[] = {"確定", "Version:1.0.0-zy1_tw_-", "<b>粗體</b>與 <i>italic</i> 混排 ", "\t縮排"};
    for (const char* s : texts) {
        SCOPED_TRACE(s);
        auto* t = MakeGraphic<UIText>("t", c->gameObject(), {0, 0}, {10, 40});
        t->SetFontSize(26);
        t->SetText(s);
        t->SetFontStyle(UIText::FontStyle::Bold);
        auto* fit = t->gameObject()->AddComponent<ContentSizeFitter>();
        fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        Frames(1);
        TextLayout lay;
        TextGenerator::Layout(*t, lay);
        EXPECT_EQ(lay.lines.size(), 1u);
        EXPECT_FLOAT_EQ(t->rectTransform()->rect().width, lay.width);
        Destroy(t->gameObject());
        Frames(1);
    }
}

// Closing punctuation never starts a line: the wrap before it takes the
// character before it along, and a line keeps at least one character.
TEST_F(TextMeasureTest, AWrappedLineNeverStartsWithClosingPunctuation) {
    struct Case {
        const char* text;
        float width;   // in characters of the size
        const char* lastLine;
    };
    const Case cases[] = {
        {"網路連線中斷，請確認網路狀態後重新嘗試。", 19, "試。"},
        {"他說：「明天見。」", 8, "見。」"},
        {"一二三四五六七，八九", 7, "七，八九"},
        {"一二三四五六七八", 7, "八"},
        {"。。。。", 1, "。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TextSettings s;
        s.fontSize = 28;
        s.width = TextMetrics::Advance(U'一', 28) * k.width + 0.25f;
        TextLayout lay;
        TextMetrics::Lay(k.text, s, lay);
        ASSERT_GE(lay.lines.size(), 2u);
        std::vector<char32_t> last;
        for (size_t j = lay.lines.back().from; j < lay.lines.back().to; ++j) last.push_back(lay.glyphs[j].cp);
        EXPECT_EQ(last, Text::CodePoints(k.lastLine));
        size_t drawn = 0;
        for (const TextLine& l : lay.lines) {
            EXPECT_LT(l.from, l.to);  // no empty line
            EXPECT_LE(l.width, s.width + 0.5f);
            drawn += l.to - l.from;
        }
        EXPECT_EQ(drawn, lay.glyphs.size());  // nothing lost
    }
}

// A struck-through price: each stroke takes no room and is one bar over the
// glyph before it, never a glyph box of its own.
TEST_F(TextMeasureTest, AStrokeOverlayIsABarOverTheGlyphBeforeIt) {
    Canvas* c = MakeCanvas("canvas");
    auto* plain = MakeGraphic<UIText>("plain", c->gameObject(), {0, 0}, {400, 40});
    auto* struck = MakeGraphic<UIText>("struck", c->gameObject(), {0, 40}, {400, 40});
    plain->SetText("120");
    struck->SetText("1\u03362\u03360\u0336");
    TextLayout a, b;
    TextGenerator::Layout(*plain, a);
    TextGenerator::Layout(*struck, b);
    EXPECT_FLOAT_EQ(a.width, b.width);
    VertexHelper pv, sv;
    plain->PopulateMesh(pv);
    struck->PopulateMesh(sv);
    ASSERT_EQ(pv.currentVertCount(), 12);
    ASSERT_EQ(sv.currentVertCount(), 24);  // three glyphs, three bars
    const auto& v = sv.vertices();
    for (int q = 0; q < 3; ++q) {
        SCOPED_TRACE(q);
        const auto& glyph = v[static_cast<size_t>(q * 8)];
        const auto& bar = v[static_cast<size_t>(q * 8 + 4)];
        const auto& barEnd = v[static_cast<size_t>(q * 8 + 6)];
        EXPECT_LE(bar.position.x, glyph.position.x);  // from the glyph's pen position
        EXPECT_NEAR(barEnd.position.x - bar.position.x, a.advances[static_cast<size_t>(q)], 0.01f);
        EXPECT_LT(barEnd.position.y - bar.position.y, 6.0f) << "a thin bar, not a box";
    }
    // A stroke with no glyph before it draws nothing.
    struck->SetText("\u0336");
    struck->PopulateMesh(sv);
    EXPECT_EQ(sv.currentVertCount(), 0);
}

TEST_F(TextMeasureTest, AColourTagTakesTheShortAndTheLongHexForms) {
    struct Case {
        const char* tag;
        bool colored;
        Color32 color;
    } cases[] = {
        {"#F33", true, {255, 51, 51, 255}},     {"#f338", true, {255, 51, 51, 136}},
        {"#FF3333", true, {255, 51, 51, 255}},  {"#dc3e6980", true, {220, 62, 105, 128}},
        {"#F3", false, {}},                     {"#F3G", false, {}},
    };
    std::vector<TextGlyph> glyphs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        TextMetrics::Parse(std::string("<color=") + c.tag + ">0</color>/5", 20, true, glyphs);
        ASSERT_EQ(glyphs.size(), 3u);  // the tag is never drawn
        EXPECT_EQ(glyphs[0].colored, c.colored);
        if (c.colored) {
            EXPECT_EQ(glyphs[0].color.r, c.color.r);
            EXPECT_EQ(glyphs[0].color.g, c.color.g);
            EXPECT_EQ(glyphs[0].color.b, c.color.b);
            EXPECT_EQ(glyphs[0].color.a, c.color.a);
        }
        EXPECT_FALSE(glyphs[1].colored);
    }
}

TEST_F(TextMeasureTest, TheMeasureFollowsTheFontSetting) {
    Canvas* c = MakeCanvas("canvas");
    auto* t = MakeGraphic<UIText>("t", c->gameObject(), {0, 0}, {400, 40});
    t->SetFontSize(20);
    t->SetText("hello, world");
    const float byFont = t->preferredWidth(), heightByFont = t->preferredHeight();
    EXPECT_FLOAT_EQ(byFont, TextGenerator::LineWidth("hello, world", 20));
    EXPECT_FLOAT_EQ(heightByFont, Fonts::LineSkip(20));

    DeviceSettings::Set("render.fonts", "none");  // no font by choice: fixed metrics, no error
    EXPECT_FALSE(TextMetrics::UsesFont());
    EXPECT_FLOAT_EQ(t->preferredWidth(), 12 * 10);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24);
    VertexHelper vh;
    t->PopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);
    EXPECT_TRUE(m_Log->errors().empty());

    DeviceSettings::Remove("render.fonts");
    EXPECT_TRUE(TextMetrics::UsesFont());
    EXPECT_FLOAT_EQ(t->preferredWidth(), byFont);
    EXPECT_FLOAT_EQ(t->preferredHeight(), heightByFont);
}

TEST_F(TextMeasureTest, AFullGlyphAtlasIsEmptiedAndFilledAgain) {
    DeviceSettings::Set("render.glyph_atlas_size", "64");  // room for about four glyphs of 28
    TextGenerator::Reset();
    Canvas* c = MakeCanvas("canvas");
    auto* a = MakeGraphic<UIText>("a", c->gameObject(), {0, 0}, {300, 50});
    auto* b = MakeGraphic<UIText>("b", c->gameObject(), {0, 60}, {300, 50});
    for (UIText* t : {a, b}) t->SetFontSize(28);
    a->SetText("一二三");
    b->SetText("四五六");
    VertexHelper va, vb;
    a->PopulateMesh(va);
    EXPECT_EQ(va.currentVertCount(), 12);
    EXPECT_TRUE(QuadsPointAtInk(va));
    const uint32_t before = Fonts::AtlasGeneration();
    b->PopulateMesh(vb);  // does not fit beside the first three
    EXPECT_GT(Fonts::AtlasGeneration(), before);
    EXPECT_EQ(vb.currentVertCount(), 12);
    EXPECT_TRUE(QuadsPointAtInk(vb));
    EXPECT_EQ(m_Log->Count("the glyph atlas (64x64) is full"), 1u);
    a->PopulateMesh(va);  // the first text again, into the emptied atlas
    EXPECT_EQ(va.currentVertCount(), 12);
    EXPECT_TRUE(QuadsPointAtInk(va));

    // One text with more glyphs than the atlas holds draws those that fit, with one error.
    a->SetText("七八九十百千萬億");
    a->PopulateMesh(va);
    EXPECT_GT(va.currentVertCount(), 0);
    EXPECT_LT(va.currentVertCount(), 32);
    EXPECT_TRUE(QuadsPointAtInk(va));
    EXPECT_EQ(m_Log->Count("finds no room in the glyph atlas"), 1u);

    // A frame that needs five glyphs draws both texts whole: the atlas is emptied between them.
    a->SetText("七八");
    Frames(1);
    auto inkIn = [](int x0, int y0) {  // white pixels in a text's first 80x40 (from the bottom)
        int n = 0;
        for (int y = y0; y < y0 + 40; ++y)
            for (int x = x0; x < x0 + 80; ++x) n += PixelAt(x, y).r > 128;
        return n;
    };
    EXPECT_GT(inkIn(30, 300), 50);
    EXPECT_GT(inkIn(30, 360), 50);
}

}  // namespace
