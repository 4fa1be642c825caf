#include <gtest/gtest.h>

#include "engine/core/DeviceSettings.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UITestUtil.h"

using namespace engine;
using namespace uitest;

namespace {

class LayoutTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("canvas");
    }
    Canvas* canvas = nullptr;
};

// Top-left corner of a child in its parent's space (parent pivot at the centre).
Vector2 TopLeft(RectTransform* rt) {
    // The corners run from the lower left to the upper left, upper right and lower right, so index
    // 1 is the top left. They are relative to the child's own pivot, and adding its local position
    // moves them into the parent's space. This holds for children without rotation or scale.
    Vector3 c[4];
    rt->GetLocalCorners(c);
    return {rt->localPosition().x + c[1].x, rt->localPosition().y + c[1].y};
}

// Without a font the toolkit measures by fixed metrics, exact on every machine;
// with one it measures by the font (tests/engine/render).
TEST_F(LayoutTest, TextMetricsWithoutAFontAreFixedAndKeepRichTextTags) {
    // Must come before any measuring; the assertion below stops the test if a font is still in
    // use.
    DeviceSettings::Set("render.fonts", "none");
    ASSERT_FALSE(TextMetrics::UsesFont());
    UIText* t = MakeGraphic<UIText>("t", canvas->gameObject(), {0, 0}, {100, 50});
    t->SetFontSize(20);
    t->SetText("<color=#ff0000>ab</color>\xE4\xB8\xAD");  // "ab" and one CJK character
    EXPECT_EQ(t->text(), "<color=#ff0000>ab</color>\xE4\xB8\xAD");
    EXPECT_EQ(t->PlainText(), "ab\xE4\xB8\xAD");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 10 + 10 + 20);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24);
    t->SetSupportRichText(false);  // tags are then text
    // The two tags have 15 and 8 characters, with "ab" 25 in all at 10 each, plus 20 for the CJK
    // one.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 25 * 10 + 20);
    t->SetSupportRichText(true);
    t->SetText("<size=40>A</size>B<unknown>");
    // A is measured at its tag's size 40 and gives 20, B at 20 gives 10. The unknown tag is kept
    // as text, 9 characters of 10.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 20 + 10 + 9 * 10);

    // Wrapping at the rect width, at spaces when there are any.
    t->SetText("aaaa bbbb cccc");  // 14 characters of 10
    t->rectTransform()->SetSizeDelta({100, 50});
    // "aaaa bbbb" takes 90 of the 100; with " cccc" it would take 140.
    EXPECT_EQ(t->LinesFor(100), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    t->SetLineSpacing(1.5f);
    // The spacing scales the second line only: 24 for the first, 24 * 1.5 = 36 for the next.
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24 + 36);
    t->SetHorizontalOverflow(UIText::HorizontalWrapMode::Overflow);
    // Without wrapping it is one line again, and a single line is not affected by the spacing.
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24);
    t->SetText("line1\nline22");
    // An explicit line break still counts under Overflow, and the width is that of the longest
    // line, "line22".
    EXPECT_FLOAT_EQ(t->preferredWidth(), 60);

    // Spaces hang past the edge instead of wrapping, and trailing ones take no width.
    t->SetHorizontalOverflow(UIText::HorizontalWrapMode::Wrap);
    t->SetText("aaaa bbbb  cc");
    // "aaaa bbbb" fills the 90 exactly. Of the two spaces after it, one hangs on the first line
    // and the other goes with the break, so "cc" starts clean.
    EXPECT_EQ(t->LinesFor(90), (std::vector<std::string>{"aaaa bbbb ", "cc"}));
    t->SetText("ab   ");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 20);
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    RectTransform* panel = MakeRect("panel", canvas->gameObject(), {0, 0}, {300, 500});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // In the order left, right, top, bottom, as the expected numbers below show.
    group->SetPadding({10, 20, 30, 0});
    group->SetSpacing(5);
    // Otherwise the children would share the panel's spare height and not keep their preferred
    // one.
    group->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 3; ++i) {
        // The 50 x 50 is only a start: the group sets the width to 270 and the heights to 40, 50
        // and 60.
        auto* rt = MakeRect("k" + std::to_string(i), panel->gameObject(), {0, 0}, {50, 50});
        auto* le = rt->gameObject()->AddComponent<LayoutElement>();
        le->SetPreferredHeight(40.0f + 10 * i);
        kids.push_back(rt);
    }
    // If it counted, the preferred height below would have a third gap of 5 in it.
    MakeRect("ignored", panel->gameObject())->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    kids[1]->gameObject()->SetActive(true);
    Frames(1);
    // Width: 300 - 10 - 20; tops at 250 - 30, then down by height + 5.
    EXPECT_FLOAT_EQ(kids[0]->rect().width, 270);
    EXPECT_EQ(TopLeft(kids[0]), Vector2(-140, 220));
    // 220 - 40 - 5 = 175, and the next one is at 175 - 50 - 5 = 120.
    EXPECT_EQ(TopLeft(kids[1]), Vector2(-140, 175));
    EXPECT_EQ(TopLeft(kids[2]), Vector2(-140, 120));
    EXPECT_FLOAT_EQ(kids[2]->rect().height, 60);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 30 + 40 + 50 + 60 + 10);

    // A hidden child leaves no gap.
    kids[1]->gameObject()->SetActive(false);
    Frames(1);
    // The third child takes the place of the second: 220 - 40 - 5.
    EXPECT_EQ(TopLeft(kids[2]), Vector2(-140, 175));
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleWidth) {
    RectTransform* row = MakeRect("row", canvas->gameObject(), {0, 0}, {400, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With forced expansion off, only a child with a flexible width may grow.
    group->SetChildForceExpandWidth(false);
    auto* a = MakeRect("a", row->gameObject());
    a->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    auto* b = MakeRect("b", row->gameObject());
    auto* le = b->gameObject()->AddComponent<LayoutElement>();
    le->SetPreferredWidth(100);
    le->SetFlexibleWidth(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);  // no frame needed
    EXPECT_FLOAT_EQ(a->rect().width, 100);
    // The preferred widths use 200 of 400. The other 200 all go to b, the only flexible child, and
    // it starts where a ends: -200 + 100.
    EXPECT_FLOAT_EQ(b->rect().width, 300);
    EXPECT_EQ(TopLeft(b), Vector2(-100, 50));
}

TEST_F(LayoutTest, GridFillsRowsFromTheChosenCorner) {
    RectTransform* grid = MakeRect("grid", canvas->gameObject(), {0, 0}, {330, 500});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // Three cells with two gaps take 320, a fourth would need 430, so five cells make rows of
    // three and two.
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 5});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("c" + std::to_string(i), grid->gameObject()));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Three columns fit in 330.
    EXPECT_EQ(TopLeft(cells[0]), Vector2(-165, 250));
    // Each column is 100 + 10 further right: -165 + 2 * 110 = 55. The second row is 50 + 5 lower,
    // at 195.
    EXPECT_EQ(TopLeft(cells[2]), Vector2(55, 250));
    EXPECT_EQ(TopLeft(cells[3]), Vector2(-165, 195));
    EXPECT_EQ(cells[4]->rect().size(), Vector2(100, 50));
    // Two rows and one gap: 50 + 5 + 50.
    EXPECT_FLOAT_EQ(g->minHeight(), 105);
    // From here the column count is fixed and no longer follows from the width, where three would
    // fit.
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(2);
    g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Two columns, filled from the right: 210 wide, aligned to the left edge.
    EXPECT_EQ(TopLeft(cells[0]), Vector2(-55, 250));
    EXPECT_EQ(TopLeft(cells[1]), Vector2(-165, 250));
}

TEST_F(LayoutTest, ContentSizeFitterFollowsTextAndGroups) {
    DeviceSettings::Set("render.fonts", "none");  // fixed metrics
    RectTransform* box = MakeRect("box", canvas->gameObject(), {0, 0}, {10, 10});
    auto* fit = box->gameObject()->AddComponent<ContentSizeFitter>();
    fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* text = box->gameObject()->AddComponent<UIText>();
    text->SetFontSize(10);
    text->SetText("hello");
    Frames(1);
    // Five characters at half of 10 are 25 wide, and one line is 12 high. The later text has 12
    // characters, so 60.
    EXPECT_EQ(box->rect().size(), Vector2(25, 12));
    text->SetText("hello world!");
    EXPECT_EQ(box->rect().size(), Vector2(25, 12));  // until the layout pass
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    EXPECT_EQ(box->rect().size(), Vector2(60, 12));

    // A fitted column of two fitted labels.
    RectTransform* col = MakeRect("col", canvas->gameObject(), {0, 0}, {10, 10});
    auto* vg = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    vg->SetSpacing(4);
    vg->SetChildForceExpandHeight(false);
    // Group and fitter share one object: the group works out the preferred height from the labels,
    // and the fitter makes it the column's own height.
    auto* cf = col->gameObject()->AddComponent<ContentSizeFitter>();
    cf->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 2; ++i) {
        auto* t = MakeGraphic<UIText>("t" + std::to_string(i), col->gameObject());
        t->SetFontSize(20);
        t->SetText("x");
    }
    Frames(1);
    EXPECT_FLOAT_EQ(col->rect().height, 24 + 4 + 24);
}

}  // namespace
