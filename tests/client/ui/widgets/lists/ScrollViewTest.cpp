// The recycling list: pool sizes, content size, layout, recycling on scroll, and
// the guards on sizes.
#include <gtest/gtest.h>

#include <vector>

#include "client/ui/widgets/lists/ScrollView.h"
#include "tests/client/ui/widgets/WidgetTestUtil.h"

namespace {

using namespace widgettest;
using Layout = ScrollView::LayoutType;

// A cell that remembers the item it was given and hides past the data.
class ProbeCell : public ScrollViewCell {
public:
    void SetView() override {
        // The base part runs first. Wakeup is needed as well as Sleep because the same cell is
        // reused: one that slept past the data must reappear when it gets a real item again.
        ScrollViewCell::SetView();
        ++views;
        if (item < 0) Sleep();
        else Wakeup();
    }
    // -1 stands for no item, both before the first fill and after the setter cleared the cell.
    int item = -1;
    int views = 0;
};

// Shares only the base class with ProbeCell, so a search for it in a list of ProbeCells can find
// nothing.
class OtherCell : public ScrollViewCell {};

class ScrollViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        canvas = MakeCanvas("canvas")->gameObject();
    }
    // With the default item of 100 x 50 these spacings give a column pitch of 104 and a row pitch
    // of 56, the steps used in the positions throughout. They are set before Init, which sizes the
    // content from them.
    ListParts Make(Layout layout, int columns, int rows, Vector2 size = {400, 600}, Vector2 item = {100, 50}) {
        ListParts p = MakeList(canvas, layout, columns, rows, size, item);
        p.view->m_SpaceX = 4;
        p.view->m_SpaceY = 6;
        p.view->m_Left = 10;
        p.view->m_Top = 20;
        return p;
    }
    // Registers a setter that records each index and clears past `count` items.
    void Feed(ScrollView* v, int count) {
        // The count is captured by value because the setter outlives this call. The cast is valid
        // only for lists initialised with ProbeCell.
        v->RegisterDataSetter([this, count](int i, ScrollViewCell* c) {
            asked.push_back(i);
            static_cast<ProbeCell*>(c)->item = i < count ? i : -1;
        });
    }
    std::vector<int> LiveItems(ScrollView* v) const {
        std::vector<int> out;
        for (int i = 0; i < v->liveCount(); ++i) out.push_back(static_cast<ProbeCell*>(v->liveCell(i))->item);
        return out;
    }
    GameObject* canvas = nullptr;
    std::vector<int> asked;
};

TEST_F(ScrollViewTest, PoolAndContentSizeByLayoutAndCount) {
    struct Case {
        Layout layout;
        int columns, rows, count;
        int live;
        Vector2 content;
    };
    // w 100, h 50, spacing (4, 6), padding left 10, top 20; no right or bottom padding.
    const Case cases[] = {
        {Layout::Horizontal, 3, 1, 10, 4, {10 + 10 * 100 + 9 * 4, 20 + 50}},
        {Layout::Horizontal, 3, 1, 2, 2, {10 + 2 * 100 + 1 * 4, 20 + 50}},
        {Layout::Vertical, 1, 5, 3, 3, {10 + 100, 20 + 3 * 50 + 2 * 6}},
        {Layout::Vertical, 1, 5, 100, 6, {10 + 100, 20 + 100 * 50 + 99 * 6}},
        {Layout::Grid, 3, 2, 7, 7, {10 + 3 * 100 + 2 * 4, 20 + 3 * 50 + 2 * 6}},
        {Layout::Grid, 3, 2, 30, 9, {10 + 3 * 100 + 2 * 4, 20 + 10 * 50 + 9 * 6}},
        {Layout::Grid, 4, 3, 9, 9, {10 + 4 * 100 + 3 * 4, 20 + 3 * 50 + 2 * 6}},
    };
    // The live count is the visible cells plus one spare row or column, capped by the item count:
    // Horizontal with 3 columns gives 4, Vertical with 5 rows gives 6, and Grid 3 x 2 gives 3 * (2
    // + 1) = 9, or 7 when there are only 7 items.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << static_cast<int>(c.layout) << " " << c.columns << "x" << c.rows
                                        << " count " << c.count);
        ListParts p = Make(c.layout, c.columns, c.rows);
        p.view->Init<ProbeCell>(c.count);
        EXPECT_EQ(p.view->liveCount(), c.live);
        EXPECT_EQ(p.view->pooledCount(), 0);
        EXPECT_EQ(p.view->cellsMade(), c.live);
        // A grid rounds its rows up: 7 items in 3 columns need 3 rows, so the height is 20 + 150 +
        // 12 = 182.
        EXPECT_EQ(p.content->sizeDelta(), c.content);
        EXPECT_FALSE(p.item->gameObject()->activeSelf()) << "the template hides";
        for (int i = 0; i < p.view->liveCount(); ++i) {
            EXPECT_TRUE(p.view->liveCell(i)->IsValid());
            EXPECT_EQ(p.view->liveCell(i)->gameObject()->parent(), p.content->gameObject()) << "under the template's parent";
        }
        // Removes the list so that the next case does not share the canvas with it.
        Destroy(p.view->gameObject());
    }
}

TEST_F(ScrollViewTest, InitPlacesTemplateAndContentAtTheTopLeft) {
    ListParts p = Make(Layout::Vertical, 1, 4);
    // Even with no items, Init must set the anchors and record the cell type, so that a later
    // resize can make cells.
    p.view->Init<ProbeCell>(0);
    // With the top-left corner as origin, scrolling down raises the content's y, while cells lie
    // at negative y. The index and layout formulas depend on these signs.
    EXPECT_EQ(p.content->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(p.content->anchorMax(), Vector2(0, 1));
    EXPECT_EQ(p.content->pivot(), Vector2(0, 1));
    EXPECT_EQ(p.item->anchorMin(), Vector2(0, 1));
    // The cell's pivot is its centre, which is why cell positions include half a cell: 50 across
    // and 25 down.
    EXPECT_EQ(p.item->pivot(), Vector2(0.5f, 0.5f));
    // Count 0 on a new list: nothing sized, no cell made.
    EXPECT_EQ(p.view->cellsMade(), 0);
    EXPECT_EQ(p.content->sizeDelta(), Vector2(400, 0));
    EXPECT_EQ(p.view->m_CellType, std::type_index(typeid(ProbeCell)));
}

TEST_F(ScrollViewTest, WithoutTemplateInitDoesNothing) {
    ListParts p = Make(Layout::Vertical, 1, 4);
    p.view->m_DefaultItem = nullptr;
    p.view->Init<ProbeCell>(10);
    EXPECT_EQ(p.view->m_Capacity, 0);
    EXPECT_EQ(p.view->liveCount(), 0);
    // typeid(void) is the value for "no cell type yet"; Init must leave before recording one when
    // it has no template.
    EXPECT_EQ(p.view->m_CellType, std::type_index(typeid(void)));
}

TEST_F(ScrollViewTest, CountZeroThenRaisedWakesPooledCellsBeforeMakingCopies) {
    ListParts p = Make(Layout::Vertical, 1, 5);
    p.view->Init<ProbeCell>(10);
    ASSERT_EQ(p.view->liveCount(), 6);
    // Cells are put to sleep in the pool instead of being destroyed, which lets the later resizes
    // reuse them.
    p.view->ResizeContent(0);
    EXPECT_EQ(p.view->liveCount(), 0);
    EXPECT_EQ(p.view->pooledCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(p.view->m_CellPool[static_cast<size_t>(i)]->IsValid()) << "asleep";
    p.view->ResizeContent(4);
    EXPECT_EQ(p.view->liveCount(), 4);
    EXPECT_EQ(p.view->pooledCount(), 2);
    // The list wants min(50, 5 + 1) = 6 cells. Four are live, so the two still in the pool make up
    // the rest.
    p.view->ResizeContent(50);
    EXPECT_EQ(p.view->liveCount(), 6);
    EXPECT_EQ(p.view->cellsMade(), 6) << "no new copy while the pool had cells";
    p.view->ResizeContent(-3);
    EXPECT_EQ(p.view->m_Capacity, 0) << "a negative count is 0";
    EXPECT_EQ(p.view->liveCount(), 0);
}

TEST_F(ScrollViewTest, CellsAreLaidOutByTheirItemIndex) {
    {
        ListParts p = Make(Layout::Vertical, 1, 5);
        p.view->Init<ProbeCell>(3);
        // Row k is centred at -(20 + 56k + 25): -45, -101 and -157 for the three rows.
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(p.view->liveCell(k)->rectTransform()->anchoredPosition().y, -20.0f - k * 50 - k * 6 - 25);
    }
    {
        ListParts p = Make(Layout::Horizontal, 3, 1);
        p.view->Init<ProbeCell>(3);
        // Column k is centred at 10 + 104k + 50: 60, 164 and 268.
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(p.view->liveCell(k)->rectTransform()->anchoredPosition().x, 10.0f + k * 100 + k * 4 + 50);
    }
    {
        ListParts p = Make(Layout::Grid, 3, 2);
        p.view->Init<ProbeCell>(7);
        // Item 6 in 3 columns is row 6 / 3 = 2 and column 6 % 3 = 0, so its centre is (60, -157).
        const Vector2 at6 = p.view->liveCell(6)->rectTransform()->anchoredPosition();  // column 0, row 2
        EXPECT_FLOAT_EQ(at6.x, 10 + 50);
        EXPECT_FLOAT_EQ(at6.y, -20.0f - 2 * 50 - 2 * 6 - 25);
        // Item 5 is the last one of row 1, which checks both axes away from zero: (268, -101).
        const Vector2 at5 = p.view->liveCell(5)->rectTransform()->anchoredPosition();  // column 2, row 1
        EXPECT_FLOAT_EQ(at5.x, 10 + 2 * 100 + 2 * 4 + 50);
        EXPECT_FLOAT_EQ(at5.y, -20.0f - 50 - 6 - 25);
    }
}

TEST_F(ScrollViewTest, SetDataFillsEveryLiveCellOrOneAndSameCountKeepsThePlace) {
    ListParts p = Make(Layout::Vertical, 1, 5);
    p.view->Init<ProbeCell>(20);
    Feed(p.view, 20);
    p.view->SetData();
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(LiveItems(p.view), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    asked.clear();
    p.view->SetData(2);
    // Six cells are live at positions 0 to 5, so 6 is the first position past the end. It and -1
    // must be ignored without calling the setter.
    p.view->SetData(6);  // not a live position
    p.view->SetData(-1);
    EXPECT_EQ(asked, (std::vector<int>{2}));

    // Scrolled by three rows, then the same count again: index and cells stay.
    p.content->SetAnchoredPosition({0, 20 + 3 * 56 + 1});
    // The index comes from the content's position, so an empty argument is enough. Here (189 - 20)
    // / 56 = 3.02 is cut down to 3; the extra unit keeps the quotient clear of the boundary.
    p.view->OnScroll({});
    ASSERT_EQ(p.view->m_Index, 3);
    ScrollViewCell* first = p.view->liveCell(0);
    // A resize to the same count must not go back to the top or swap cells, or refreshing the data
    // would lose the player's place.
    p.view->ResizeContent(20);
    EXPECT_EQ(p.view->m_Index, 3);
    EXPECT_EQ(p.view->liveCell(0), first);
    asked.clear();
    p.view->SetData();
    // Live position p is filled with item m_Index + p, so the six cells ask for 3 to 8.
    EXPECT_EQ(asked, (std::vector<int>{3, 4, 5, 6, 7, 8}));
}

TEST_F(ScrollViewTest, ScrollingRefillsOnlyTheCellsThatChangeRank) {
    ListParts p = Make(Layout::Vertical, 1, 5);
    p.view->Init<ProbeCell>(100);
    Feed(p.view, 100);
    p.view->SetData();
    asked.clear();

    // Not yet a whole row: nothing moves.
    p.content->SetAnchoredPosition({0, 20 + 55});
    // (75 - 20) / 56 is just below 1, so the index stays 0 and the setter is not called.
    p.view->OnScroll({});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(p.view->m_Index, 0);

    // Two rows down: the two first cells go to the back, filled from the last position backwards.
    p.content->SetAnchoredPosition({0, 20 + 2 * 56});
    p.view->OnScroll({});
    EXPECT_EQ(p.view->m_Index, 2);
    // The new index is 2, so the last position 5 takes item 2 + 5 = 7 and position 4 takes 6. The
    // four cells that stay in view are not asked again.
    EXPECT_EQ(asked, (std::vector<int>{7, 6}));
    EXPECT_EQ(LiveItems(p.view), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_FLOAT_EQ(p.view->liveCell(5)->rectTransform()->anchoredPosition().y, -20.0f - 7 * 56 - 25);

    // One row back: the last cell comes to the front.
    asked.clear();
    // The index drops from 2 to 1, so only the item entering at the top has to be filled.
    p.content->SetAnchoredPosition({0, 20 + 1 * 56});
    p.view->OnScroll({});
    EXPECT_EQ(asked, (std::vector<int>{1}));
    EXPECT_EQ(LiveItems(p.view), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // A jump past the live count refills every cell with consecutive items.
    asked.clear();
    // The index jumps by 49, far more than the 6 live cells, so none of the shown items can be
    // kept.
    p.content->SetAnchoredPosition({0, 20 + 50 * 56});
    p.view->OnScroll({});
    EXPECT_EQ(p.view->m_Index, 50);
    EXPECT_EQ(asked.size(), 6u);
    EXPECT_EQ(LiveItems(p.view), (std::vector<int>{50, 51, 52, 53, 54, 55}));
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(p.view->liveCell(i)->rectTransform()->anchoredPosition().y, -20.0f - (50 + i) * 56 - 25);

    // Above the start: index 0.
    p.content->SetAnchoredPosition({0, -300});
    // (-300 - 20) / 56 is negative and must be held at 0, or the setter would be asked for
    // negative items.
    p.view->OnScroll({});
    EXPECT_EQ(p.view->m_Index, 0);
    EXPECT_EQ(LiveItems(p.view), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ScrollViewTest, PulledPastTheEndTheSetterClearsAndTheCellHidesItself) {
    ListParts p = Make(Layout::Vertical, 1, 5);
    p.view->Init<ProbeCell>(8);
    Feed(p.view, 8);
    p.view->SetData();
    // The content pulled three rows past where item 7 is the last one shown.
    p.content->SetAnchoredPosition({0, 20 + 5 * 56});
    // Index 5 with six live cells covers items 5 to 10, of which 8, 9 and 10 do not exist.
    p.view->OnScroll({});
    EXPECT_EQ(p.view->m_Index, 5);
    EXPECT_EQ(LiveItems(p.view), (std::vector<int>{5, 6, 7, -1, -1, -1}));
    // The cell decides by its item whether to sleep, so the list has to call SetView after the
    // setter. The sleeping cells stay in the live list and keep their positions.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.view->liveCell(i)->IsValid(), i < 3) << i;
    EXPECT_NE(std::find(asked.begin(), asked.end(), 10), asked.end()) << "an index past the count reached the setter";
}

TEST_F(ScrollViewTest, HorizontalAndGridUseTheirOwnFormulas) {
    {
        ListParts p = Make(Layout::Horizontal, 3, 1);
        p.view->Init<ProbeCell>(30);
        Feed(p.view, 30);
        p.view->SetData();
        // (left - x) / (w + spacing): content moved left by four columns.
        p.content->SetAnchoredPosition({10 - 4 * 104 - 1, 0});
        // x is -407, and (10 + 407) / 104 = 4.01 gives index 4. The four live cells are 3 columns
        // plus the spare one.
        p.view->OnScroll({});
        EXPECT_EQ(p.view->m_Index, 4);
        EXPECT_EQ(LiveItems(p.view), (std::vector<int>{4, 5, 6, 7}));
    }
    {
        ListParts p = Make(Layout::Grid, 3, 2);
        p.view->Init<ProbeCell>(30);
        Feed(p.view, 30);
        p.view->SetData();
        // Row (y - top + spacing) / (h + spacing) = 2, column (left - x + spacing) / (w + spacing) = 0.
        p.content->SetAnchoredPosition({0, 20 - 6 + 2 * 56});
        // y is 126, so the row is (126 - 20 + 6) / 56 = 2 and the column is 14 / 104, cut down to
        // 0. The index is 2 * 3 + 0 = 6, always a first item of a row here.
        p.view->OnScroll({});
        EXPECT_EQ(p.view->m_Index, 6);
        EXPECT_EQ(LiveItems(p.view), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14}));
    }
}

TEST_F(ScrollViewTest, FindLooksAtLiveCellsOnly) {
    ListParts p = Make(Layout::Vertical, 1, 2);
    p.view->Init<ProbeCell>(10);
    Feed(p.view, 10);
    p.view->SetData();
    EXPECT_EQ(p.view->Find<ProbeCell>([](ProbeCell* c) { return c && c->item == 1; }), p.view->liveCell(1));
    // Two rows keep three cells alive, for items 0 to 2. Item 5 exists in the data but has no
    // cell, so it cannot be found.
    EXPECT_EQ(p.view->Find<ProbeCell>([](ProbeCell* c) { return c && c->item == 5; }), nullptr);
    // The predicate accepts everything, so the null result can come only from the cell type.
    EXPECT_EQ(p.view->Find<OtherCell>([](OtherCell*) { return true; }), nullptr) << "a matching cell that is not a T";
    p.view->ResizeContent(1);
    ASSERT_EQ(p.view->pooledCount(), 2);
    // The first cells went to the pool; the one left still holds item 2 until the next SetData.
    EXPECT_EQ(p.view->Find<ProbeCell>([](ProbeCell* c) { return c && c->item == 0; }), nullptr) << "the pool is not searched";
    EXPECT_EQ(p.view->Find<ProbeCell>([](ProbeCell* c) { return c && c->item == 2; }), p.view->liveCell(0));
}

TEST_F(ScrollViewTest, ADragThroughTheInputScrollsTheCells) {
    ListParts p = Make(Layout::Vertical, 1, 5, {400, 300});
    // Without inertia the content stops with the pointer, so the index cannot drift during the
    // frames after the drag.
    p.view->SetInertia(false);
    p.view->Init<ProbeCell>(40);
    Feed(p.view, 40);
    p.view->SetData();
    Frames(1);
    Input::QueueDrag(At({0, -100}), At({0, 180}), 8);
    Frames(10);
    // The content moved up by the drag (280 px): five rows of 56.
    EXPECT_EQ(p.view->m_Index, static_cast<int>((p.content->anchoredPosition().y - 20) / 56));
    // Index 4 needs the content at y = 20 + 4 * 56 = 244 or more, which leaves some slack below
    // the full 280 of the drag.
    EXPECT_GE(p.view->m_Index, 4);
    const int first = p.view->m_Index;
    for (int i = 0; i < p.view->liveCount(); ++i) EXPECT_EQ(static_cast<ProbeCell*>(p.view->liveCell(i))->item, first + i);
}

TEST_F(ScrollViewTest, SizesThatCannotDivideGiveIndexZeroAndOneWarning) {
    zytest::LogCapture log;
    ListParts p = Make(Layout::Vertical, 1, 5, {400, 600}, {100, 0});
    // Make set a spacing of 6, which alone would be a usable divisor. Only with it at 0 is the row
    // pitch 0 + 0 = 0.
    p.view->m_SpaceY = 0;
    p.view->Init<ProbeCell>(10);
    Feed(p.view, 10);
    p.view->SetData();
    for (float y : {100.0f, 5000.0f, -40.0f}) {
        p.content->SetAnchoredPosition({0, y});
        p.view->OnScroll({});
        EXPECT_EQ(p.view->m_Index, 0);
    }
    // Counted after three scrolls, and before the next list is built, so the single warning
    // belongs to this list.
    EXPECT_EQ(log.Count("the list stays at its first item"), 1u);

    // A negative spacing that cancels the height is no divisor either.
    ListParts q = Make(Layout::Horizontal, 2, 1, {400, 600}, {50, 50});
    // The column pitch becomes 50 - 50 = 0 although neither value is zero, so the guard has to
    // test the sum.
    q.view->m_SpaceX = -50;
    q.view->Init<ProbeCell>(10);
    q.content->SetAnchoredPosition({-900, 0});
    q.view->OnScroll({});
    EXPECT_EQ(q.view->m_Index, 0);

    // A grid of no columns is laid out as one column.
    ListParts g = Make(Layout::Grid, 0, 2);
    g.view->Init<ProbeCell>(5);
    // One column and two rows plus the spare row give 1 * (2 + 1) = 3 cells.
    EXPECT_EQ(g.view->liveCount(), 3);
    // Five items in one column make five rows: 110 wide and 20 + 250 + 24 = 294 high.
    EXPECT_EQ(g.content->sizeDelta(), Vector2(10 + 100, 20 + 5 * 50 + 4 * 6));
    EXPECT_TRUE(log.Contains("laid out as one column"));
}

}  // namespace
