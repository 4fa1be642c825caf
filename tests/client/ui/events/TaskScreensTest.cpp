// The bookmark and step event screens on their sample templates: initialisation,
// the counter's flags, the claim gates, the reward strip, the tabs and the step on show.
#include "client/store/core/SystemDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/events/BookmarkUI.h"
#include "client/ui/events/StepUI.h"
#include "engine/ui/ScrollRect.h"
#include "tests/client/ui/events/TaskTestFixture.h"
#include "tests/client/ui/widgets/lists/ListWalk.h"

namespace {

using EUI = UIName::EUI;
using RAT = ERecommendActivityType;

// Tests the two task screens against the live welfare store. A test first adds query rows for a
// group and, where needed, the player's records, then opens a screen on an event whose third
// argument names that group. It reads the result from the screen's fields, the lines sent and the
// toasts. Rows must be in the store before the screen opens, while a record changed later shows
// only after a redraw, by a tab switch or a refresh code. The event object is shared with the open
// screen, so its times can be moved under it.
class TaskScreensTest : public tasktest::TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        now = DB::System()->CurrentServerTime();
    }
    WelfareDB& Welfare() { return *DB::Welfare(); }
    // Server time read once in SetUp. The gate tests set event times as offsets from it, so each
    // case states its distance from the same moment.
    int32_t now = 0;
};

// A null event and a group without tasks are both refused before anything happens: the menu stays
// on top and no line goes out. With one task in group 40 the same call opens the screen, which
// then asks to settle the online time.
TEST_F(TaskScreensTest, TheBookmarkScreenNeedsARecordAGroupAndTasks) {
    m_Log->Clear();
    EXPECT_EQ(OpenScreen<BookmarkUI>(EUI::ui_bookmark, nullptr), nullptr);
    EXPECT_EQ(OpenScreen<BookmarkUI>(EUI::ui_bookmark, Event(7001, RAT::eRAT_Bookmark, 404)), nullptr);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
    EXPECT_TRUE(Sent().empty());
    Welfare().AddBookmarkQueryData(Bookmark(71, 40, 1, 32));
    auto* ui = OpenScreen<BookmarkUI>(EUI::ui_bookmark, Event(7001, RAT::eRAT_Bookmark, 40));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Sent(), std::vector<std::string>{"UISettleOnlineTime()"});
}

TEST_F(TaskScreensTest, TheLastCounterFlagDecides) {
    Welfare().AddBookmarkQueryData(Bookmark(71, 40, 1, 32));
    // Recharge and online time get different values under the id the events below use, so the
    // counter's text shows which of the two was read.
    Welfare().GetOrNewWelfareData(7001).m_Recharge = 120;
    Welfare().GetOrNewWelfareData(7001).m_OnlineTime = 3700;
    using F = ESpecialFlag;
    // The icon and text are compared only when the counter is expected to show, so their values in
    // the hidden cases are placeholders.
    struct Case {
        std::vector<F> flags;
        bool counter, icon;
        std::string text;
    };
    // The first two cases hold the same flags in opposite order: with the not-show flag last the
    // counter hides, with the recharge flag last it shows 120 and its icon. The online counter has
    // no icon, and an empty list hides the counter.
    const Case cases[] = {
        {{F::eSF_AccumulateRechargeShow, F::eSF_ActivityNotShow}, false, false, ""},
        {{F::eSF_ActivityNotShow, F::eSF_AccumulateRechargeShow}, true, true, "累積儲值：120"},
        {{F::eSF_AccumulateOnlineShow}, true, false, "累積在線：" + Util::GetTimeString(3700)},
        {{}, false, false, ""},
    };
    for (const Case& c : cases) {
        auto event = Event(7001, RAT::eRAT_Bookmark, 40);
        event->m_SpecialFlag = c.flags;
        auto* ui = OpenScreen<BookmarkUI>(EUI::ui_bookmark, event);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(Shown(ui->m_Counter.m_CurrencyGo), c.counter);
        if (c.counter) {
            EXPECT_EQ(Shown(ui->m_Counter.m_CurrencyIconGo), c.icon);
            EXPECT_EQ(ui->m_Counter.m_CurrencyText->text(), c.text);
        }
        // Leaves the screen so that the next case opens it anew with its own flags.
        BackHome();
    }
}

// The bookmark screen's task row and tab at list position i, or null.
SubBookmark* Task(BookmarkUI* ui, int i) { return static_cast<SubBookmark*>(ui->m_SubBookmarkList->liveCell(i)); }
// The cast is unchecked and holds only for the tab list's own cells. Positions count from 0 while
// tab numbers here start at 1, so position 1 is tab number 2.
BookmarkToggle* Tab(BookmarkUI* ui, int i) { return static_cast<BookmarkToggle*>(ui->m_BookmarkToggleList->liveCell(i)); }

// Three tasks of one tab differ only in id and special flag, so a different answer from their
// claim buttons comes from the flag.
TEST_F(TaskScreensTest, ADayOpenTaskWaitsForItsDayAndAnEndRewardForTheClose) {
    auto dayTwo = Bookmark(72, 41, 2, 32);
    dayTwo->m_SpecialFlag = {EBookmarkSpecialFlag::eBSF_DayOpen};
    auto end = Bookmark(73, 41, 2, 32);
    end->m_SpecialFlag = {EBookmarkSpecialFlag::eBSF_EndReward};
    auto charTime = Bookmark(74, 41, 2, 32);
    charTime->m_SpecialFlag = {EBookmarkSpecialFlag::eBSF_CreateCharTime};
    for (auto& b : {dayTwo, end, charTime}) Welfare().AddBookmarkQueryData(b);
    auto event = Event(7002, RAT::eRAT_Bookmark, 41);
    auto* ui = OpenScreen<BookmarkUI>(EUI::ui_bookmark, event);
    ASSERT_NE(ui, nullptr);
    // Stops the test before the rows at positions 0 to 2 are used as pointers that could be null.
    ASSERT_GE(ui->m_Tasks.size(), 3u);
    SubBookmark* day = Task(ui, 0);
    SubBookmark* close = Task(ui, 1);
    SubBookmark* created = Task(ui, 2);
    struct Case {
        int32_t elapsed;
        bool sent;
    };
    // The day-open task in tab 2 opens at 2 x 86400 = 172800 seconds after the event's begin, that
    // second included. One second less is refused, and so is -10, an event that begins ten seconds
    // from now.
    for (const Case& c : {Case{172'799, false}, Case{172'800, true}, Case{-10, false}}) {
        ClearSent();
        event->m_BeginTime = now - c.elapsed;
        // Toasts add up over the cases, so the count before the press is the base: a refused claim
        // adds one, an accepted claim none.
        const size_t toasts = Toasts().size();
        day->OnRewardBookmark();
        EXPECT_EQ(Sent(), c.sent ? std::vector<std::string>{"UIRewardBookmark(7002,72)"} : std::vector<std::string>{})
            << c.elapsed;
        EXPECT_EQ(Toasts().size(), toasts + (c.sent ? 0 : 1));
        if (!c.sent) {
            EXPECT_EQ(Toasts().back(), "尚未到領取時間");
        }
    }
    // The event's begin is still ten seconds ahead from the last case above, yet the end reward
    // goes out once the close time is reached. Only the close time holds it back.
    for (const Case& c : {Case{-1, false}, Case{0, true}}) {
        ClearSent();
        event->m_FunctionCloseTime = now - c.elapsed;  // -1: closes one second from now
        close->OnRewardBookmark();
        EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << c.elapsed;
    }
    // The creation-time flag alone gates nothing.
    ClearSent();
    // Puts the begin far in the future, which would refuse a day-open task.
    event->m_BeginTime = now + 999'999;
    created->OnRewardBookmark();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIRewardBookmark(7002,74)"});
}

// Five rewards are the most that fit without scrolling. Amounts run from 1, so a cell's text also
// tells its position: the fifth reads x5.
TEST_F(TaskScreensTest, FiveRewardsStayStillAndSixScroll) {
    auto five = Bookmark(75, 42, 1, 1, 1, 1, 3);
    auto six = Bookmark(76, 42, 1, 1, 1, 1, 3);
    for (int i = 0; i < 5; ++i) five->m_Reward.push_back({1, 301, i + 1});
    for (int i = 0; i < 6; ++i) six->m_Reward.push_back({1, 301, i + 1});
    // The cell still counts: the list keeps six entries and scrolls although only five are
    // visible.
    six->m_Reward[5] = {3, 301, 1};  // an unknown type hides its cell
    Welfare().AddBookmarkQueryData(five);
    Welfare().AddBookmarkQueryData(six);
    // The record's first value is the progress and the two flags are complete and taken. Progress
    // 1 against the task's target of 3 gives the 1/3 checked below.
    Welfare().AddBookmarkData(7003, 75, WelfareData(1, false, false, 0, 0));
    auto* ui = OpenScreen<BookmarkUI>(EUI::ui_bookmark, Event(7003, RAT::eRAT_Bookmark, 42));
    ASSERT_NE(ui, nullptr);
    SubBookmark* a = Task(ui, 0);
    SubBookmark* b = Task(ui, 1);
    EXPECT_FALSE(a->m_ItemScrollRect->horizontal());
    EXPECT_FALSE(Shown(a->m_RightHintGo));
    EXPECT_TRUE(b->m_ItemScrollRect->horizontal());
    EXPECT_TRUE(Shown(b->m_RightHintGo));
    EXPECT_FALSE(Shown(b->m_LeftHintGo));
    EXPECT_EQ(b->m_RewardItemList.size(), 6u);
    EXPECT_FALSE(Shown(b->m_RewardItemList[5]->m_Go));
    EXPECT_EQ(a->m_RewardItemList[4]->m_NumText->text(), "x5");
    // The condition bar and the go button of an unfinished task.
    EXPECT_EQ(a->m_Progress1->m_ConditionText->text(), "完成林柏宇第一章　星光初現的主線關卡");
    EXPECT_EQ(a->m_Progress1->m_NumText->text(), "1/3");
    EXPECT_TRUE(Shown(a->m_NormalGuideBtnGo));
    EXPECT_FALSE(Shown(a->m_Progress2->m_Go));
}

TEST_F(TaskScreensTest, RewardCellsOfItemsCardsAndBuffs) {
    auto task = Bookmark(80, 46, 1, 1, 1, 1, 3);
    // Each reward is type, id, amount. In order: an item that stands for a card, a buff, a plain
    // item, an item id without a table row, and type 0.
    task->m_Reward = {{1, 1103, 1}, {2, 31, 9}, {1, 301, 4}, {1, 987654, 2}, {0, 301, 1}};
    Welfare().AddBookmarkQueryData(task);
    auto* ui = OpenScreen<BookmarkUI>(EUI::ui_bookmark, Event(7008, RAT::eRAT_Bookmark, 46));
    ASSERT_NE(ui, nullptr);
    auto& cells = Task(ui, 0)->m_RewardItemList;
    ASSERT_EQ(cells.size(), 5u);
    BookmarkRewardItem* card = cells[0];
    EXPECT_TRUE(Shown(card->m_RarityImage));
    EXPECT_TRUE(Shown(card->m_FrameRarityImage));
    EXPECT_FALSE(Shown(card->m_ClipMask));
    // The cell for item 1103 takes its rarity from card 1003.
    const int32_t rare = static_cast<int32_t>(QueryDB::Card()->GetDataByID(1003)->m_RareType);
    // The rarity serves as an index below, 1 to 5 becoming 0 to 4. A 0 would wrap to a huge
    // size_t, so the test stops here first.
    ASSERT_TRUE(rare >= 1 && rare <= 5);
    EXPECT_EQ(card->m_RarityImage->sprite(), card->m_RarityImages[static_cast<size_t>(rare - 1)]->sprite());
    EXPECT_EQ(card->m_NumText->text(), "x1");
    BookmarkRewardItem* buff = cells[1];  // a buff counts one, whatever its amount
    EXPECT_TRUE(Shown(buff->m_RewardBuffBtn));
    EXPECT_FALSE(Shown(buff->m_IconImg));
    EXPECT_EQ(buff->m_NumText->text(), "x1");
    EXPECT_EQ(buff->m_RewardBuffGroup, 31);
    BookmarkRewardItem* item = cells[2];
    EXPECT_FALSE(Shown(item->m_RarityImage));
    EXPECT_TRUE(Shown(item->m_FrameRarityImage));
    EXPECT_EQ(item->m_NumText->text(), "x4");
    EXPECT_EQ(cells[3]->m_NumText->text(), "");  // no item row: no amount
    EXPECT_FALSE(Shown(cells[4]->m_Go));         // type 0 hides its cell
}

TEST_F(TaskScreensTest, TabsSwitchTheRowsAndTheSelectedTabChangesNothing) {
    Welfare().AddBookmarkQueryData(Bookmark(77, 43, 1, 8));
    Welfare().AddBookmarkQueryData(Bookmark(78, 43, 2, 1));
    Welfare().AddBookmarkQueryData(Bookmark(79, 43, 2, 1));
    Welfare().AddBookmarkData(7004, 77, WelfareData(1, true, false, 0, 0));
    auto* ui = OpenScreen<BookmarkUI>(EUI::ui_bookmark, Event(7004, RAT::eRAT_Bookmark, 43));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->m_SelectNumbering, 1);
    ASSERT_EQ(ui->m_Tabs.size(), 2u);
    EXPECT_EQ(Tab(ui, 1)->m_Content->text(), "第2頁");
    EXPECT_TRUE(Shown(Task(ui, 0)->m_NormalBtnGo));  // complete, not taken: claim
    // Sets the scroll to a known place, so a redraw that returns the list to its top would be
    // noticed.
    ui->m_BookmarkScrollRect->SetVerticalNormalizedPosition(0);
    ui->SetNowNumber(1);  // already selected: no redraw, no scroll
    EXPECT_FLOAT_EQ(ui->m_BookmarkScrollRect->verticalNormalizedPosition(), 0);
    Click(Tab(ui, 1)->m_Go.get());
    EXPECT_EQ(ui->m_SelectNumbering, 2);
    EXPECT_EQ(ui->m_Tasks.size(), 2u);
    EXPECT_EQ(Task(ui, 0)->m_Data->ID(), 78);
    EXPECT_TRUE(Shown(Task(ui, 1)->m_Go));
    // A claimed task on return to the first tab shows its mark.
    Welfare().AddBookmarkData(7004, 77, WelfareData(1, true, true, 0, 0));
    // The new record arrived while tab 2 was on show. Switching back rebuilds the rows from the
    // store, so the claimed mark appears without a refresh code.
    ui->SetNowNumber(1);
    EXPECT_TRUE(Shown(Task(ui, 0)->m_DisableGo));
    EXPECT_EQ(ui->m_Tasks.size(), 1u);
    // Tab 1 has one task after tab 2's two. The spare second row may be gone or merely hidden, and
    // both are accepted.
    EXPECT_TRUE(!Task(ui, 1) || !Shown(Task(ui, 1)->m_Go));
}

TEST_F(TaskScreensTest, AThousandTasksOfOneTabAndTwoHundredTabsWithCellsOnlyForThoseOnScreen) {
    // 7919 shares no factor with 1000, so the products modulo 1000 hit each value from 0 to 999
    // once, out of order: 0, 919, 838 and so on. The tasks thus have 1000 distinct ids, added
    // unsorted.
    for (int32_t i = 0; i < 1000; ++i) Welfare().AddBookmarkQueryData(Bookmark(10000 + (i * 7919) % 1000, 47, 1, 32));
    for (int32_t k = 2; k <= 201; ++k) Welfare().AddBookmarkQueryData(Bookmark(20000 + k, 47, k, 32));
    auto* ui = OpenScreen<BookmarkUI>(EUI::ui_bookmark, Event(7010, RAT::eRAT_Bookmark, 47));
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->m_Tabs.size(), 201u);
    ASSERT_EQ(ui->m_Tasks.size(), 1000u);
    std::vector<std::string> expected;
    // The expected order comes from the store itself, so the walk checks that the list follows the
    // store, not what that order is.
    for (const auto& t : *Welfare().GetBookmarkDataByGroup(47)->Find(1)) expected.push_back(t->m_Title);
    // Walks all 1000 positions. A missing, hidden or wrong cell gives a question mark, which
    // matches no title and fails the comparison.
    const auto shown = listwalk::Rows<std::string>(ui->m_SubBookmarkList.get(), 1000, [](int, ScrollViewCell* c) {
        auto* row = dynamic_cast<SubBookmark*>(c);
        return row && row->m_Go->activeSelf() ? row->m_TitleText->text() : std::string("?");
    });
    EXPECT_EQ(shown, expected);
    // Checked after the walk, so it covers scrolling too: four cells at most served 1000 rows by
    // being reused.
    EXPECT_LE(ui->m_SubBookmarkList->cellsMade(), 4);
    EXPECT_LE(ui->m_BookmarkToggleList->cellsMade(), 9);
    // The first tab is on, the second's tap shows its one task from the top.
    ASSERT_TRUE(Tab(ui, 0) && Tab(ui, 1));
    EXPECT_TRUE(Tab(ui, 0)->m_Toggle->isOn());
    EXPECT_EQ(Tab(ui, 1)->m_Content->text(), "第2頁");
    Click(Tab(ui, 1)->m_Go.get());
    EXPECT_EQ(ui->m_SelectNumbering, 2);
    EXPECT_TRUE(Tab(ui, 1)->m_Toggle->isOn());
    EXPECT_FALSE(Tab(ui, 0)->m_Toggle->isOn());
    ASSERT_EQ(ui->m_Tasks.size(), 1u);
    EXPECT_EQ(Task(ui, 0)->m_TitleText->text(), "任務20002");
    // A second tap on the selected tab leaves it on.
    Click(Tab(ui, 1)->m_Go.get());
    // A plain toggle would switch off on a second tap, leaving no tab marked.
    EXPECT_TRUE(Tab(ui, 1)->m_Toggle->isOn());
    EXPECT_EQ(ui->m_SelectNumbering, 2);
}

// Ids 881 to 883 are steps 1 to 3 with target 5. Step 1 is taken, step 2 complete but unclaimed
// and step 3 has no record, so the screen starts on 882.
TEST_F(TaskScreensTest, TheStepOnShowIsTheFirstNotTakenAndTheLastWhenAllAre) {
    for (int32_t k = 1; k <= 3; ++k) {
        auto s = Step(880 + k, 44, k, k == 3 ? 8 : 1, 5);
        for (int r = 0; r < (k == 1 ? 9 : 2); ++r) s->m_Reward.push_back({1, 301, r + 1});
        Welfare().AddStepQueryData(s);
    }
    Welfare().AddStepData(7005, 881, WelfareData(5, true, true, 0, 0));
    Welfare().AddStepData(7005, 882, WelfareData(5, true, false, 0, 0));
    auto* ui = OpenScreen<StepUI>(EUI::ui_step, Event(7005, RAT::eRAT_Step, 44));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Sent(), std::vector<std::string>{"UISettleOnlineTime()"});
    EXPECT_EQ(ui->m_StepData->ID(), 882);
    EXPECT_TRUE(Shown(ui->m_NormalBtnGo));
    EXPECT_TRUE(Shown(ui->m_RewardItemList[1]->m_Go));
    // Step 882 has two rewards, so of the seven fixed cells only 0 and 1 show.
    for (size_t i = 2; i < 7; ++i) EXPECT_FALSE(Shown(ui->m_RewardItemList[i]->m_Go)) << i;
    ClearSent();
    ui->OnRewardStep();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIRewardStep(7005,882)"});
    // The answer takes it: the third step, without a record, is on show with bars at 0
    // and its go button disabled (kind 8).
    Welfare().AddStepData(7005, 882, WelfareData(5, true, true, 0, 0));
    // Writing the record alone does not redraw the screen; this code makes it choose the step
    // again.
    UIManager::OnRefresh(ERefresh::eER_UpdateStep, nullptr);
    EXPECT_EQ(ui->m_StepData->ID(), 883);
    EXPECT_EQ(ui->m_Progress1->m_NumText->text(), "0/5");
    EXPECT_TRUE(Shown(ui->m_NormalGuideBtn));
    EXPECT_FALSE(ui->m_NormalGuideBtn->interactable());
    // Code 0 does not redraw the step screen.
    Welfare().AddStepData(7005, 883, WelfareData(5, true, true, 0, 0));
    UIManager::OnRefresh(ERefresh::eER_BackRefresh, nullptr);
    EXPECT_TRUE(Shown(ui->m_NormalGuideBtn));
    UIManager::OnRefresh(ERefresh::eER_UpdateWelfare, nullptr);
    // With all three steps taken there is no next one, so the last stays on show with its taken
    // mark and neither button.
    EXPECT_EQ(ui->m_StepData->ID(), 883);
    EXPECT_TRUE(Shown(ui->m_DisableGo));
    EXPECT_FALSE(Shown(ui->m_NormalGuideBtn));
    EXPECT_FALSE(Shown(ui->m_NormalBtnGo));
}

// The step screen has a fixed set of cells and no scrolling strip: of nine rewards the last two
// are left out.
TEST_F(TaskScreensTest, SevenCellsShowTheFirstSevenRewards) {
    auto s = Step(891, 45, 1, 1, 5);
    for (int r = 0; r < 9; ++r) s->m_Reward.push_back({1, 301, r + 1});
    Welfare().AddStepQueryData(s);
    auto* ui = OpenScreen<StepUI>(EUI::ui_step, Event(7006, RAT::eRAT_Step, 45));
    ASSERT_NE(ui, nullptr);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(Shown(ui->m_RewardItemList[i]->m_Go)) << i;
        EXPECT_EQ(ui->m_RewardItemList[i]->m_NumText->text(), "x" + std::to_string(i + 1));
    }
    // An event whose group has no steps keeps the template with the buttons hidden.
    BackHome();
    // Unlike the bookmark screen, which refuses group 404, the step screen opens without data.
    auto* empty = OpenScreen<StepUI>(EUI::ui_step, Event(7007, RAT::eRAT_Step, 404));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(Shown(empty->m_NormalBtnGo));
    EXPECT_FALSE(Shown(empty->m_NormalGuideBtn));
}

}  // namespace
