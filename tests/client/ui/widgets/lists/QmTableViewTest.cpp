// The sectioned table view: registration and the cache, reloads, scrolling by the
// scroll rect's position, and the index kept within the rows after a shrink.
#include <gtest/gtest.h>

#include <vector>

#include "client/ui/widgets/lists/QmTableView.h"
#include "engine/ui/ScrollRect.h"
#include "tests/client/ui/widgets/WidgetTestUtil.h"

namespace {

using namespace widgettest;

// Remembers the row it was last drawn for, so a test can tell a redrawn cell from one that was
// only moved. It holds -1 until the first draw.
class RowCell : public IViewCell {
public:
    int row = -1;
};

// Serves as the cell type of a second template, registered under id 1.
class OtherRowCell : public IViewCell {};

// Data source that records what the table asks of it: the rows drawn, in order, and the number of
// height queries. Tests change rows and heights between reloads, and the table learns of it only
// through Reload.
class Source : public QmTableView::IDataDeletage {
public:
    IViewCell* OnTableView_CellForRowAtIndex(QmTableView* table, int row) override {
        asked.push_back(row);
        // A cached cell is reused first and a new one made only when the cache has none.
        // CreateCell gives null without a template of id 0, hence the check before the row is
        // written.
        auto* cell = dynamic_cast<RowCell*>(table->DequeueReusableCellWithIdentifier(0));
        if (!cell) cell = table->CreateCell<RowCell>(0);
        if (cell) cell->row = row;
        return cell;
    }
    float OnTableView_HeightForRowAtIndexPath(int row) override {
        ++heightCalls;
        // The heights repeat over the rows: with {100, 150}, even rows are 100 high and odd ones
        // 150. An empty list makes each row 100.
        return heights.empty() ? 100.0f : heights[static_cast<size_t>(row) % heights.size()];
    }
    int OnTableView_NumberOfSections() override { return rows; }
    int rows = 10;
    std::vector<float> heights;
    std::vector<int> asked;
    int heightCalls = 0;
};

class QmTableViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        GameObject* canvas = MakeCanvas("canvas")->gameObject();
        // The fractional height is deliberate: it shows that the table works with whole units, 650
        // here.
        scrollView = MakeRect("scroll", canvas, {0, 0}, {400, 650.6f});
        RectTransform* viewport = MakeRect("viewport", scrollView->gameObject());
        viewport->SetAnchorMin({0, 0});
        viewport->SetAnchorMax({1, 1});
        viewport->SetSizeDelta({0, 0});
        content = MakeRect("content", viewport->gameObject(), {0, 0}, {400, 0});
        // Anchored and pivoted at the top edge, so the content grows downwards and sizeDelta.y is
        // its height. With the row's pivot also at its top, row 0 sits at y = 0 and later rows at
        // negative y.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        RectTransform* row = MakeRect("row", content->gameObject(), {0, 0}, {400, 100});
        row->SetAnchorMin({0.5f, 1});
        row->SetAnchorMax({0.5f, 1});
        row->SetPivot({0.5f, 1});
        scroll = scrollView->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(viewport);
        scroll->SetHorizontal(false);
    }
    // Init comes first because the template is looked up among the children of the content it
    // binds. A viewCells of 0 leaves the table to work out the count itself.
    void Bind(int viewCells) {
        table.Init(scrollView);
        table.ReigstCellWithIdentifier<RowCell>(0, table.GetContentChildObject(0));
        table.SetDataDelegate(&source);
        table.SetViewCellCount(viewCells);
    }
    // Rows of the visible cells, in list order, and their local y.
    std::vector<int> VisibleRows() const {
        std::vector<int> out;
        // The cast holds because Source creates nothing but RowCells.
        for (IViewCell* c : table.visibleCells()) out.push_back(static_cast<RowCell*>(c)->row);
        return out;
    }
    std::vector<float> VisibleY() const {
        std::vector<float> out;
        for (IViewCell* c : table.visibleCells()) out.push_back(c->m_GameObject->transform()->localPosition().y);
        return out;
    }
    RectTransform* scrollView = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    QmTableView table;
    Source source;
};

TEST_F(QmTableViewTest, TheTemplateIsTheFirstCellAndTheCacheGivesTheNewestBack) {
    table.Init(scrollView);
    EXPECT_EQ(table.ViewportSize(), 650) << "the scroll view's height rounded down";
    GameObject* tpl = table.GetContentChildObject(0);
    ASSERT_TRUE(tpl);
    EXPECT_EQ(table.GetContentChildObject(3), nullptr);
    table.ReigstCellWithIdentifier<RowCell>(0, tpl);
    table.ReigstCellWithIdentifier<RowCell>(0, tpl);  // the cache holds one of id 0 already
    ASSERT_EQ(table.cachedCells().size(), 1u);
    EXPECT_FALSE(tpl->activeSelf()) << "hidden at registration";
    EXPECT_EQ(table.cachedCells()[0]->m_GameObject.get(), tpl);

    RowCell* made = table.CreateCell<RowCell>(0);
    ASSERT_TRUE(made);
    EXPECT_NE(made->m_GameObject.get(), tpl);
    EXPECT_EQ(made->m_GameObject->parent(), tpl->parent());
    EXPECT_EQ(table.cachedCells().size(), 1u) << "a made cell is not cached";
    // A new cell is made from the template registered under its id, so an unknown id gives null.
    EXPECT_EQ(table.CreateCell<RowCell>(5), nullptr) << "no template of id 5";

    IViewCell* got = table.DequeueReusableCellWithIdentifier(0);
    EXPECT_EQ(got->m_GameObject.get(), tpl);
    EXPECT_TRUE(tpl->activeSelf()) << "shown when taken";
    // The template was the only cached cell and has just been taken, so the same id now gives
    // null.
    EXPECT_EQ(table.DequeueReusableCellWithIdentifier(0), nullptr);
    EXPECT_EQ(table.DequeueReusableCellWithIdentifier(7), nullptr);

    table.Init(nullptr);  // a second bind changes nothing
    EXPECT_EQ(table.ViewportSize(), 650);
}

TEST_F(QmTableViewTest, ReloadDrawsTheRowsOnScreenPlusOneAndSizesTheContent) {
    source.heights = {100, 150};
    Bind(7);
    table.Reload();
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 5 * 100 + 5 * 150);
    EXPECT_EQ(VisibleRows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Each y is the negative sum of the heights above: 100, then 100 + 150 = 250, then 350, and so
    // on. Eight cells appear because the count is set to 7 and one more is drawn.
    EXPECT_EQ(VisibleY(), (std::vector<float>{0, -100, -250, -350, -500, -600, -750, -850}));
    for (IViewCell* c : table.visibleCells()) EXPECT_TRUE(c->Visible());
    EXPECT_EQ(source.heightCalls, 10);

    // The same row count: heights are not asked again and the rows are redrawn from the index.
    source.asked.clear();
    // An arbitrary height that no set of rows would give, so the check below can tell whether
    // Reload wrote the size again.
    content->SetSizeDelta({0, 123});
    table.Reload();
    EXPECT_EQ(source.heightCalls, 10);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 123) << "the content size is set only when the count changes";
    EXPECT_EQ(source.asked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(table.currentIndex(), 0);
}

TEST_F(QmTableViewTest, ScrollingMovesCellsAcrossAndKeepsSurplusCellsPastTheEnd) {
    Bind(7);
    table.Reload();
    Frames(1);  // the scroll rect's first frame only takes its position in
    // Normalised 0 is the bottom: scrolled 1000 - 650 = 350, so the first row is 3.
    EXPECT_EQ(table.CalcScrollIndex(0), 3);
    EXPECT_EQ(table.CalcScrollIndex(1), 0);
    EXPECT_EQ(table.CalcScrollIndex(0.5f), 1);
    EXPECT_EQ(table.CalcScrollIndex(0.1f), 3) << "315 scrolled";
    EXPECT_EQ(table.CalcScrollIndex(-4), 3) << "clamped";

    source.asked.clear();
    // 0.95 of the 350 scrollable units is 332.5, which lies in row 3.
    scroll->SetVerticalNormalizedPosition(0.05f);
    Frames(1);  // the position is reported in the frame's late update
    EXPECT_EQ(table.currentIndex(), 3);
    EXPECT_EQ(source.asked, (std::vector<int>{8, 9})) << "row 10 does not exist";
    // Rows 3..9, then the cell that went round unchanged (it showed row 2).
    EXPECT_EQ(VisibleRows(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 2}));

    // Back to the top: the upward branch takes cells off the end.
    source.asked.clear();
    scroll->SetVerticalNormalizedPosition(1);
    Frames(1);
    EXPECT_EQ(table.currentIndex(), 0);
    // Moving up, the last cell is taken each time and put in front, so the rows are drawn in
    // falling order: 2, 1, 0. The cell still showing row 2 goes first and is redrawn like the
    // others.
    EXPECT_EQ(source.asked, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(VisibleRows().front(), 0);
    EXPECT_FLOAT_EQ(VisibleY().front(), 0);
}

TEST_F(QmTableViewTest, FewerRowsStepTheIndexBackByOneRow) {
    Bind(7);
    table.Reload();
    // The highest index a reload keeps for 10 rows with a count of 7: 10 - 7 - 1 = 2. With 9 rows
    // it is 1, so the reload has to step back.
    table.MovieToIndex(2);
    ASSERT_EQ(table.currentIndex(), 2);
    source.rows = 9;
    table.Reload();
    EXPECT_EQ(table.currentIndex(), 1) << "one row back, not to the end";
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 900);
    EXPECT_EQ(VisibleRows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(QmTableViewTest, TenRowsToThreeThenScrollStaysWithinTheRows) {
    Bind(7);
    table.Reload();
    Frames(1);
    scroll->SetVerticalNormalizedPosition(0.05f);
    Frames(1);
    ASSERT_EQ(table.currentIndex(), 3);

    source.rows = 3;
    table.Reload();
    // 3 - 7 - 1 is negative, so the lower bound of 0 applies.
    EXPECT_EQ(table.currentIndex(), 0) << "within [0, max(0, rows - C - 1)]";
    EXPECT_EQ(VisibleRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(VisibleY(), (std::vector<float>{0, -100, -200}));
    int shown = 0;
    for (IViewCell* c : table.visibleCells()) shown += c->Visible();
    EXPECT_EQ(shown, 3);

    // Scrolling now: the content is shorter than the viewport, every row keeps its cell.
    for (float p : {1.0f, 0.0f, 0.5f}) {
        // 300 of content in a viewport of 650 leaves nothing to scroll, so each position has to
        // map to index 0.
        scroll->SetVerticalNormalizedPosition(p);
        Frames(1);
        EXPECT_EQ(table.currentIndex(), 0);
        EXPECT_EQ(VisibleRows(), (std::vector<int>{0, 1, 2}));
    }
    table.MovieToIndex(3);  // past the rows
    EXPECT_EQ(table.currentIndex(), 0);
    table.MovieToIndex(-1);
    EXPECT_EQ(table.currentIndex(), 0);
}

TEST_F(QmTableViewTest, WithoutAFixedCountTheViewportIsDividedByTheSmallestTemplate) {
    Bind(0);
    table.Reload();
    EXPECT_EQ(table.ViewCellCount(), 6) << "650 / 100";
    // The computed count plus the one extra row: 6 + 1.
    EXPECT_EQ(VisibleRows().size(), 7u);

    // A fixed count is never recomputed.
    QmTableView fixed;
    // This table gets no template; the count set by hand has to survive the reload as it is.
    fixed.Init(scrollView);
    fixed.SetDataDelegate(&source);
    fixed.SetViewCellCount(3);
    source.rows = 12;
    fixed.Reload();
    EXPECT_EQ(fixed.ViewCellCount(), 3);

    // A template of no height gives no rows to show, with a warning, never a division by zero.
    zytest::LogCapture log;
    QmTableView flat;
    // A row of height 0, registered as this table's only template, makes the smallest template
    // height 0.
    GameObject* flatRow = MakeRect("flat", content->gameObject(), {0, 0}, {400, 0})->gameObject();
    flat.Init(scrollView);
    flat.ReigstCellWithIdentifier<OtherRowCell>(1, flatRow);
    flat.SetDataDelegate(&source);
    source.rows = 13;
    flat.Reload();
    EXPECT_EQ(flat.ViewCellCount(), 0);
    EXPECT_TRUE(log.Contains("gives no visible rows"));
}

TEST_F(QmTableViewTest, ReloadWithoutADataSourceDoesNothing) {
    table.Init(scrollView);
    table.ReigstCellWithIdentifier<RowCell>(0, table.GetContentChildObject(0));
    table.Reload();
    EXPECT_TRUE(table.visibleCells().empty());
    // The row count and heights are taken in from the data source, so without one the section
    // keeps its empty state even though a template is registered.
    EXPECT_EQ(table.section().NumberOfRows, 0);
    EXPECT_FALSE(table.section().HasRowHeights);
}

}  // namespace
