// The looping pager driven through the input: labels, page turns by drag, button
// and idle time, the announcements to the open screens, and the guard on the drag gain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/WidgetTypes.h"
#include "client/ui/widgets/lists/ScrollRectLoop.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/framework/FrameworkTest.h"
#include "tests/client/ui/widgets/WidgetTestUtil.h"

namespace {

using namespace engine;
using fwtest::CallsOf;
using widgettest::MakeRect;

// A concrete, non-template type over int items, so the pager can be registered by name and added
// with AddComponent like any other component.
class TestLoop : public ScrollRectLoop<int> {};

class TestPage : public TableViewCell<int> {
public:
    void UpdateContent(const int& item) override { shown.push_back(item); }
    std::vector<int> shown;
};

class ScrollRectLoopTest : public fwtest::FrameworkTest {
protected:
    // The base fixture has to be up before types are registered and a screen is pushed. The home
    // screen is pushed because the pager's announcements are read back from the calls recorded for
    // "ui_menu".
    void SetUp() override {
        FrameworkTest::SetUp();
        TypeRegistry::Register<TestPage>("TestPage");
        RegisterScrollRectLoop<TestLoop>("TestLoop");
        Push(UIName::EUI::ui_menu);
        // Drops the calls recorded while the screen was pushed, so that a test starts with an
        // empty record.
        fwtest::Calls().clear();
    }
    // A canvas scaled from 720 x 1280 to the 1080 x 1920 screen, with the pager in it.
    TestLoop* Build(int items, bool scaler = true) {
        GameObject* canvas = widgettest::MakeCanvas("banner_canvas", scaler)->gameObject();
        canvas->GetComponent<Canvas>()->SetSortingOrder(500);
        GameObject* banner = MakeRect("banner", canvas, {0, 0}, {720, 400})->gameObject();
        GameObject* loopGo = MakeRect("loop", banner, {0, 0}, {720, 300})->gameObject();
        loopGo->AddComponent<EmptyGraphic>();
        GameObject* cell = MakeRect("cell", loopGo, {0, 0}, {300, 200})->gameObject();
        cell->AddComponent<Image>();
        cell->AddComponent<TestPage>();
        for (const char* name : {"btn_prev", "btn_next"}) {
            // Both names start with "btn_", so character 4 is 'p' or 'n' and decides the side:
            // -330 for the previous button, 330 for the next.
            GameObject* b = MakeRect(name, banner, {name[4] == 'p' ? -330.0f : 330.0f, 0}, {50, 80})->gameObject();
            b->AddComponent<Image>();
            b->AddComponent<Button>();
        }
        GameObject* dots = MakeRect("page", banner, {0, -180}, {200, 20})->gameObject();
        GameObject* dot = MakeRect("page01", dots, {0, 0}, {16, 16})->gameObject();
        dot->AddComponent<Image>();
        dot->SetActive(false);
        auto* loop = loopGo->AddComponent<TestLoop>();
        // The template must be assigned before the first frame below, because the pager looks for
        // it when it starts and logs an error if it is null.
        loop->m_CellBase = cell;
        loop->m_unselectedPage = std::make_shared<Sprite>("off", nullptr, Rect(0, 0, 1, 1));
        loop->m_selectedPage = std::make_shared<Sprite>("on", nullptr, Rect(0, 0, 1, 1));
        // Each item's value equals its index, so labels can be read as either.
        for (int i = 0; i < items; ++i) loop->tableData.push_back(i);
        Frames(1);  // the pager starts
        loop->UpdateContents();
        return loop;
    }
    // Gives the data index of each page in cells() order, which at rest runs from left to right
    // with the centre page at position 2.
    static std::vector<int> Labels(const TestLoop* loop) {
        std::vector<int> out;
        for (const auto& c : loop->cells()) out.push_back(c->DataIndex);
        return out;
    }
    static std::vector<std::string> Names(const TestLoop* loop) {
        std::vector<std::string> out;
        for (const auto& c : loop->cells()) out.push_back(c->gameObject()->name());
        return out;
    }
    // The announcements the home screen got, as refresh codes.
    static std::vector<std::string> Announced() {
        std::vector<std::string> out;
        // Other refresh codes are dropped. "Refresh:" has 8 characters, so substr(8) leaves "14",
        // sent when a movement begins, or "15", sent when it has ended.
        for (const auto& c : CallsOf("ui_menu"))
            if (c == "Refresh:14" || c == "Refresh:15") out.push_back(c.substr(8));
        return out;
    }
    // Ticks until the settling ends (at most `frames`).
    void Settle(TestLoop* loop, int frames = 120) {
        // Stops at the first frame where m_lerp is false. When the limit runs out it returns
        // silently with m_lerp still true, so a test that depends on the rest state should check
        // it.
        for (int i = 0; i < frames && loop->m_lerp; ++i) Frames(1);
    }
    // The middle of the 1080 x 1920 screen, which lies over the centre page because banner, loop
    // and cell all sit at offset 0.
    Vector2 Centre() const { return {540, 960}; }
};

TEST_F(ScrollRectLoopTest, ThreeItemsMakeFivePagesLabelledAroundTheFirst) {
    TestLoop* loop = Build(3);
    EXPECT_EQ(Names(loop), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    // The page at position k shows item (k - 2) modulo 3 around centre item 0: position 0 gives
    // -2, which wraps to 1, and position 1 gives -1, which wraps to 2.
    EXPECT_EQ(Labels(loop), (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(loop->GetNowIndex(), 0);
    EXPECT_FLOAT_EQ(loop->GetCellsCount(), 5);
    EXPECT_EQ(loop->GetTableDataCount(), 3);
    EXPECT_FALSE(loop->m_CellBase->activeSelf()) << "the template hides when the pager starts";
    EXPECT_FLOAT_EQ(loop->m_PageWidth, 300);
    // Positions are (k - 2) times the page width of 300, the width of the template cell; only the
    // page at x = 0 has full scale.
    const float xs[] = {-600, -300, 0, 300, 600};
    const float scales[] = {0.5f, 0.5f, 1, 0.5f, 0.5f};
    int k = 0;
    for (const auto& c : loop->cells()) {
        EXPECT_FLOAT_EQ(c->transform()->localPosition().x, xs[k]) << k;
        EXPECT_FLOAT_EQ(c->transform()->localScale().x, scales[k]) << k;
        ++k;
    }
    // Dots: one per item, the centre's selected.
    ASSERT_EQ(loop->pagePoints().size(), 3u);
    EXPECT_EQ(loop->pagePoints()[0]->sprite(), loop->m_selectedPage);
    EXPECT_EQ(loop->pagePoints()[1]->sprite(), loop->m_unselectedPage);

    // Rebuilding reuses the dot objects and rebuilds the pages.
    std::vector<GameObject*> dots;
    // The raw pointers are kept to compare identity after the rebuild; equal sprites or names
    // would not prove that the objects were reused.
    for (auto& d : loop->m_PagePointElements) dots.push_back(d.get());
    loop->tableData = {7, 8};
    loop->UpdateContents();
    Frames(1);
    EXPECT_EQ(loop->cells().size(), 5u);
    // With two items the same rule is taken modulo 2, so -2, -1, 0, 1, 2 become 0, 1, 0, 1, 0.
    EXPECT_EQ(Labels(loop), (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(loop->m_PagePointElements.size(), 3u);
    EXPECT_EQ(loop->m_PagePointElements[0].get(), dots[0]);
    EXPECT_FALSE(dots[2]->activeSelf()) << "a dot beyond the items hides";
    // The rest positions must be replaced on a rebuild; appending to them would give 10.
    EXPECT_EQ(loop->m_PageInitPos.size(), 5u);
}

TEST_F(ScrollRectLoopTest, OneItemShowsEverywhereAndNoItemsHideThePages) {
    TestLoop* one = Build(1);
    EXPECT_EQ(Labels(one), (std::vector<int>{0, 0, 0, 0, 0}));
    // A turn still runs with a single item, but each step wraps back to item 0, so the labels
    // cannot change.
    one->ClickNextScreen();
    Settle(one);
    EXPECT_EQ(Labels(one), (std::vector<int>{0, 0, 0, 0, 0}));

    TestLoop* none = Build(0);
    for (const auto& c : none->cells()) EXPECT_FALSE(c->gameObject()->activeSelf());

    TestLoop* empty = Build(0);
    // Once cleared there is no centre page, so the queries must answer index 0 and null instead of
    // reaching into an empty list.
    empty->Clear();
    EXPECT_EQ(empty->GetNowIndex(), 0);
    EXPECT_EQ(empty->GetNowCell(), nullptr);
}

TEST_F(ScrollRectLoopTest, APressWithoutDragAnnouncesTheBeginOnly) {
    TestLoop* loop = Build(3);
    Input::QueuePress(Centre());
    Frames(3);
    Input::QueueRelease(Centre());
    // The extra frames leave time for a late end announcement to show up, while staying far below
    // the five idle seconds that would turn a page.
    Frames(10);
    EXPECT_EQ(Announced(), (std::vector<std::string>{"14"}));
    EXPECT_EQ(loop->GetNowIndex(), 0);
}

TEST_F(ScrollRectLoopTest, AOnePixelDragTurnsOnePageAndEndsTheMovement) {
    // With a threshold of 0 a move of a single pixel already counts as a drag.
    EventSystem::current()->SetPixelDragThreshold(0);
    TestLoop* loop = Build(3);
    Input::QueuePress(Centre());
    Frames(1);
    Input::QueueMove(Centre() + Vector2{1, 0});
    Frames(1);
    EXPECT_TRUE(loop->GetLerp());
    // One screen pixel is 1 / 1.5 = 0.667 canvas units (1080 / 720 = 1.5), and the gain of 0.1
    // makes that an offset of about 0.067.
    EXPECT_NEAR(loop->m_offsetPosX, 1 / 1.5f * 0.1f, 1e-5f) << "the drag gain over the screen's ratio";
    Input::QueueRelease(Centre() + Vector2{1, 0});
    Frames(1);
    EXPECT_TRUE(loop->m_lerp);
    Settle(loop);
    // The checks below hold only at rest, so the test stops here if the settling did not finish
    // within the limit.
    ASSERT_FALSE(loop->m_lerp);
    // A finger moved to the right shows the previous item.
    EXPECT_EQ(loop->GetNowIndex(), 2);
    // Item 2 is now the centre, so position k shows (2 + k - 2) modulo 3, which is 0, 1, 2, 0, 1.
    EXPECT_EQ(Labels(loop), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(Announced(), (std::vector<std::string>{"14", "15"}));
    EXPECT_FLOAT_EQ(loop->m_offsetPosX, 0);
    EXPECT_FLOAT_EQ(loop->GetNowCell()->transform()->localPosition().x, 0);
    EXPECT_FLOAT_EQ(loop->GetNowCell()->transform()->localScale().x, 1);
}

TEST_F(ScrollRectLoopTest, ADragFarPastThePageWidthStaysOnePageFromRest) {
    TestLoop* loop = Build(5);
    // Taken before the drag, because after the turn GetNowCell() returns a different page.
    TableViewCellBase* centre = loop->GetNowCell();
    Input::QueuePress(Centre());
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        Input::QueueMove(Centre() - Vector2{i * 500.0f, 0});
        Frames(1);
    }
    // The pointer has travelled 3000 px, yet the offset stops at one page width, 300, to the left.
    EXPECT_FLOAT_EQ(loop->m_offsetPosX, -300);
    EXPECT_FLOAT_EQ(centre->rectTransform()->anchoredPosition().x, -300);
    EXPECT_FLOAT_EQ(centre->transform()->localScale().x, 0.3f) << "moving pages shrink to 0.3 at one page";
    Input::QueueRelease(Centre() - Vector2{3000, 0});
    Frames(1);
    Settle(loop);
    EXPECT_EQ(loop->GetNowIndex(), 1) << "to the left: the next item, one page only";
}

TEST_F(ScrollRectLoopTest, FiveIdleSecondsTurnThePageAndADragResetsTheCount) {
    TestLoop* loop = Build(3);
    fwtest::Calls().clear();
    // 4 s idle: no turn yet; then a drag resets the count.
    Frames(120);
    EXPECT_EQ(loop->GetNowIndex(), 0);
    // 120 frames make 4 seconds, so the fixture steps 30 frames per second; the frame counts below
    // rely on that.
    EXPECT_NEAR(loop->m_autoChangeTime, 4.0f, 0.05f);
    EventSystem::current()->SetPixelDragThreshold(0);
    Input::QueuePress(Centre());
    Frames(1);
    // A purely vertical move starts a drag, which is enough to reset the idle count, but leaves
    // the horizontal offset at 0.
    Input::QueueMove(Centre() + Vector2{0.0f, 1.0f});  // no horizontal movement
    Frames(1);
    EXPECT_FLOAT_EQ(loop->m_autoChangeTime, 0);
    Input::QueueRelease(Centre() + Vector2{0.0f, 1.0f});
    Frames(1);
    Settle(loop);
    EXPECT_EQ(loop->GetNowIndex(), 0) << "a drag with no offset turns no page";
    fwtest::Calls().clear();
    // 148 frames are about 4.93 s, just short of the limit; the 4 frames after them bring the
    // total to about 5.07 s.
    Frames(148);
    EXPECT_EQ(loop->GetNowIndex(), 0);
    EXPECT_FALSE(loop->m_lerp);
    Frames(4);  // past 5 s
    EXPECT_TRUE(loop->m_lerp);
    // The automatic turn announces its begin when it starts, and its end only after the settling,
    // as a drag does.
    EXPECT_EQ(Announced(), (std::vector<std::string>{"14"}));
    Settle(loop);
    EXPECT_EQ(loop->GetNowIndex(), 1);
    EXPECT_EQ(Announced(), (std::vector<std::string>{"14", "15"}));
}

TEST_F(ScrollRectLoopTest, ButtonsTurnOnePageAndAreIgnoredWhileSettling) {
    TestLoop* loop = Build(4);
    // The buttons are siblings of the loop object, so they are searched from its parent.
    GameObject* next = UIElement::Find(loop->gameObject()->parent(), "btn_next");
    GameObject* prev = UIElement::Find(loop->gameObject()->parent(), "btn_prev");
    Input::QueueClick(Input::ScreenPointOf(next));
    Frames(1);
    EXPECT_TRUE(loop->m_lerp);
    Input::QueueClick(Input::ScreenPointOf(next));
    Frames(1);
    loop->ClickPreviousScreen();
    Settle(loop);
    EXPECT_EQ(loop->GetNowIndex(), 1) << "one turn only";
    // Had all three requests been taken, 1 + 1 - 1 would also end at item 1. The single pair of
    // announcements is what shows that the later two were ignored.
    EXPECT_EQ(Announced(), (std::vector<std::string>{"14", "15"}));
    Input::QueueClick(Input::ScreenPointOf(prev));
    Frames(1);
    Settle(loop);
    EXPECT_EQ(loop->GetNowIndex(), 0);

    loop->MoveToIndex(3);
    // MoveToIndex takes effect at once, so the index is read without settling.
    EXPECT_EQ(loop->GetNowIndex(), 3);
    EXPECT_EQ(loop->pagePoints()[3]->sprite(), loop->m_selectedPage);
    loop->MoveToIndex(0);
    EXPECT_EQ(loop->GetNowIndex(), 0);
    loop->MoveToIndex(-2);
    EXPECT_EQ(loop->GetNowIndex(), 0);
}

TEST_F(ScrollRectLoopTest, WithoutACanvasScalerDragsMoveNothingAndWarnOnce) {
    zytest::LogCapture log;
    EventSystem::current()->SetPixelDragThreshold(0);
    TestLoop* loop = Build(3, false);
    // Drags are divided by this ratio, so a ratio of 0 must be caught before the division or the
    // offset would not be finite.
    EXPECT_EQ(loop->m_aspectRatio, Vector2(0, 0));
    Input::QueueDrag(Centre(), Centre() + Vector2{400, 0}, 5);
    Frames(6);
    EXPECT_FLOAT_EQ(loop->m_offsetPosX, 0);
    Settle(loop);
    EXPECT_EQ(loop->GetNowIndex(), 0);
    // The drag arrives in several steps, but the warning may appear only once.
    EXPECT_EQ(log.Count("drags do not move the pages"), 1u);
}

TEST_F(ScrollRectLoopTest, WithoutAPageTemplateTheStartLogsAnError) {
    zytest::LogCapture log;
    GameObject* canvas = widgettest::MakeCanvas("c", true)->gameObject();
    auto* loop = MakeRect("loop", canvas)->gameObject()->AddComponent<TestLoop>();
    Frames(1);
    EXPECT_TRUE(log.Contains(LogType::Error, "ScrollRectNewLoop cellbase is null"));
    EXPECT_TRUE(loop->isChange);
    // Without a template an update must make no pages rather than copy from null.
    loop->UpdateContents();
    EXPECT_EQ(loop->GetCellsCount(), 0);
}

}  // namespace
