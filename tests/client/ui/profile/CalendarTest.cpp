// The calendar screen on its sample template: the fill tables, the daily order and
// claims, the weekly records, the sign-in page with its re-sign prices and its
// automatic sequence, and the event page's banners and launcher.
#include "client/boot/LoadingUI.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/MissionDB.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/ui/profile/CalendarTypes.h"
#include "client/tables/SigninQueryTable.h"
#include "client/ui/profile/CalendarUI.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "tests/client/ui/widgets/lists/ListWalk.h"
#include "tests/client/ui/events/TaskTestFixture.h"

namespace {

using EUI = UIName::EUI;

// Every test starts from the same player: day 19 of the sign-in month, no day signed or re-signed,
// no progress, no reward taken, and daily missions 1 to 7 unlocked. A test that needs another
// state sets it itself, either before it opens the screen or between two taps on it.
class CalendarTest : public tasktest::TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        RegisterCalendarTypes();
        // The flag is static, so it outlives both the screen and the test. The sign-in sequence
        // waits as long as it is true, and a value left over from another test would hold the next
        // sequence back. TearDown lowers it again for the same reason.
        LoadingUI::ms_IsShow = false;
        // Every daily mission unlocked; nothing taken, no progress.
        MissionDB& m = *DB::Mission();
        m.m_MissionUnlocks = std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7};
        m.m_DailyMissionDict.clear();
        m.m_DailyMissionRewardList.clear();
        m.m_DailyActivityRewardList.clear();
        Player().RewardStatus().clear();
        Player().AfterSignStatus().clear();
        // Day 19 has earlier days that can be re-signed and later ones that cannot be tapped yet.
        // It also lies in the fourth row of five days, so the page has to scroll: (19 - 1) / 5 = 3
        // full rows above it.
        Player().SetSigninDay(19);
    }
    void TearDown() override {
        LoadingUI::ms_IsShow = false;
        TaskTest::TearDown();
    }
    static CharData& Player() { return *DB::Char()->GetCharData(); }
    // Opens the calendar on the given page and returns once it is the top screen. The page is set
    // inside the load callback, before SetUI shows the screen, so the screen comes up on that page
    // and does not have to switch afterwards. The result can be null when the wait runs out, which
    // is why the callers assert on it first.
    CalendarUI* Calendar(CalendarUI::ECalendarPage page) {
        bool done = false;
        UIManager::LoadUI<CalendarUI>(EUI::ui_calendar, false, [&done, page](CalendarUI* ui) {
            ui->m_CalendarPage = page;
            UIManager::SetUI(ui);
            done = true;
        });
        // The flag only tells that the callback ran; IsTopUI tells that the screen has really
        // taken over. The one frame after that lets the new screen update once before a test reads
        // its cells.
        Until([&] { return done && UIManager::IsTopUI(EUI::ui_calendar); });
        Frames(1);
        return UIManager::GetUI<CalendarUI>(EUI::ui_calendar);
    }
    // Waits a limited time for the message box and then looks it up again, so the result is null
    // if none opened. The cast also gives null when another kind of window sits under that name.
    WindowCheck* Box() {
        auto box = [] { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check)); };
        Until([&] { return box() && box()->IsOpened(); }, 30);
        return box();
    }
    // A missing box comes back as a text of its own, so the comparison in the test fails with a
    // readable message and no null pointer is followed.
    std::string BoxText() {
        WindowCheck* w = Box();
        return w && w->m_TxtContentMid ? w->m_TxtContentMid->text() : std::string("(no box)");
    }
};

// The two tables are read differently. The daily fill is a staircase: 75 points still give the
// 0.61 of key 70. The weekly fill runs in straight lines between keys: from 120 to 150 it climbs
// 0.05 in 30 points, or 1/600 a point, so 155 gives 0.14 + 5/600 = 0.14833. Points below zero give
// 0 and points past 1000 give 1.
TEST_F(CalendarTest, TheFillTablesAtTheirKeysBetweenAndClamped) {
    CalendarUI* ui = Calendar(CalendarUI::eCP_Daily);
    ASSERT_NE(ui, nullptr);
    struct Case {
        int32_t points;
        float daily, weekly;
    };
    const Case cases[] = {
        {-5, 0, 0},        {0, 0, 0},      {10, 0.05f, 0.0075f}, {70, 0.61f, 0.0525f}, {120, 0.92f, 0.09f},
        {150, 1, 0.14f},   {155, 1, 0.1483333f}, {300, 1, 0.3425f},   {480, 1, 0.5f},        {1000, 1, 1},
        {1200, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ui->DailyFill(c.points), c.daily) << c.points;
        // The expected 0.1483333 is a rounded decimal and the weekly value is calculated, so this
        // comparison allows a small distance.
        EXPECT_NEAR(ui->WeeklyFill(c.points), c.weekly, 1e-6) << c.points;
    }
    // Between the daily keys the key below holds.
    EXPECT_FLOAT_EQ(ui->DailyFill(75), 0.61f);
}

// The progress set up here puts missions in all three groups: 5 and 6 are done and not taken, 1
// and 7 are begun, 2 is done and taken. Missions 3 and 4 have no progress and get no row. Inside a
// group the smaller id comes first, which gives 5, 6, 1, 7, 2.
TEST_F(CalendarTest, DailyMissionsClaimableFirstThenUnfinishedThenClaimedEachById) {
    MissionDB& m = *DB::Mission();
    m.UpdateDailyMission(1, 1);  // 1 of 3: unfinished
    m.UpdateDailyMission(2, 1);  // done, taken
    m.UpdateDailyMissionReward(2);
    m.UpdateDailyMission(5, 3);  // 3 of 3: claimable
    m.UpdateDailyMission(6, 1);  // done: claimable
    m.UpdateDailyMission(7, 1);  // 1 of 2: unfinished
    // 60 points reach the second of the five reward steps exactly, so the steps for 20 and 60 can
    // be claimed and the one for 90 cannot.
    m.DailyActivityPoint(60);
    CalendarUI* ui = Calendar(CalendarUI::eCP_Daily);
    ASSERT_NE(ui, nullptr);
    std::vector<int32_t> order;
    for (auto* r : ui->m_DailyMissionQueryRows) order.push_back(r->m_ID);
    EXPECT_EQ(order, (std::vector<int32_t>{5, 6, 1, 7, 2}));
    // The cells follow the sorted rows and not the mission ids: cell 0 holds mission 5, cell 2
    // holds mission 1 and cell 4 holds mission 2. The buttons checked below are those of the three
    // groups in turn.
    MissionElement* first = ui->m_DialyMissions[0];
    EXPECT_EQ(first->m_Item->name(), "0");
    EXPECT_TRUE(Shown(first->m_Get));
    EXPECT_EQ(first->m_ProcessTxt->text(), "3/3");
    EXPECT_TRUE(Shown(ui->m_DialyMissions[2]->m_Go));
    EXPECT_TRUE(Shown(ui->m_DialyMissions[4]->m_HaveGet));
    EXPECT_EQ(ui->m_TodayActivityPoint1->text(), "今日活躍度：60");
    EXPECT_FLOAT_EQ(ui->m_DialyMissionSlider->value(), 0.5f);
    // Five steps in the table: all five rewards show; 20 and 60 are reached (dots), 90 is not.
    for (auto& p : ui->m_DialyPoints) EXPECT_TRUE(Shown(p->m_Item));
    EXPECT_TRUE(Shown(ui->m_DialyPoints[1]->m_GetRewardHint));
    EXPECT_FALSE(Shown(ui->m_DialyPoints[2]->m_GetRewardHint));
    // A reward below its need shows the need; a reached one is claimed.
    ui->m_DialyPoints[2]->GetReward();
    EXPECT_EQ(BoxText(), "活躍度達到90即可領取");
    // The box has to go before the next taps. Further down the test expects no such window at all,
    // and this one would still be found there.
    UIManager::OnDestroyWindowUI(Box()->gameObject());
    ClearSent();
    ui->m_DialyPoints[1]->GetReward();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIGetMissionActivityReward(2)"});
    // Taken: the tap does nothing.
    ClearSent();
    // Marks reward 2 as taken in the store while the screen stays open and gets no refresh. The
    // tap below must still do nothing, so GetReward has to look at the current state when it is
    // called.
    m.UpdateDailyActivityReward(2);
    ui->m_DialyPoints[1]->GetReward();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(UIManager::GetWindowUI(EUI::window_check), nullptr);
    // Four steps are not five: all five rewards hide.
    const auto* steps = QueryDB::MissionReward()->GetTypeListByType(EMissionType::EMT_Daily);
    // Copies the first four row pointers only; the rows themselves stay in the table. BindPoints
    // shows the rewards only when the number of steps matches the five cells, so a list of four
    // hides them all and does not leave one cell without data.
    std::vector<const MissionRewardQueryRow*> four(steps->begin(), steps->begin() + 4);
    CalendarUI::BindPoints(ui->m_DialyPoints, &four, nullptr);
    for (auto& p : ui->m_DialyPoints) EXPECT_FALSE(Shown(p->m_Item));
    CalendarUI::BindPoints(ui->m_DialyPoints, steps, nullptr);
    for (auto& p : ui->m_DialyPoints) EXPECT_TRUE(Shown(p->m_Item));
    // The server takes mission 5: it moves behind the unfinished ones.
    m.UpdateDailyMissionReward(5);
    UIManager::OnRefresh(ERefresh::eER_Mission, nullptr);
    order.clear();
    for (auto* r : ui->m_DailyMissionQueryRows) order.push_back(r->m_ID);
    EXPECT_EQ(order, (std::vector<int32_t>{6, 1, 7, 2, 5}));
}

// The warning depends on the gold held plus the reward. With 99,999,699 held, 300 more make
// exactly 99,999,999 and the claim goes out at once. With 99,999,700 held, the sum is one over the
// cap, so the box asks first and the request waits for the yes button.
TEST_F(CalendarTest, AClaimPastTheGoldCapWarnsAndYesStillSends) {
    DB::Mission()->UpdateDailyMission(5, 3);  // mission 5 gives 300 gold
    CalendarUI* ui = Calendar(CalendarUI::eCP_Daily);
    ASSERT_NE(ui, nullptr);
    MissionElement* cell = ui->m_DialyMissions[0];
    // Mission 5 is the only one with finished progress, so it sorts to the front. The rest of the
    // test relies on this cell.
    ASSERT_EQ(cell->m_Data->m_ID, 5);
    Player().SetGold(99'999'999 - 300);  // exactly the cap: no warning
    cell->GetReward();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIGetMissionReward(5)"});
    // The first claim only sent a request and the store does not yet count mission 5 as taken, so
    // the same cell can be claimed a second time with other gold.
    ClearSent();
    Player().SetGold(99'999'999 - 299);
    cell->GetReward();
    EXPECT_EQ(BoxText(), "領取後金幣將超過持有上限，超出的部分將會消失，確定要領取嗎？");
    EXPECT_TRUE(Sent().empty());
    Box()->OnYesButton();
    Frames(3);
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIGetMissionReward(5)"});
}

// Records are added while the screen is open and appear after the refresh, which also removes the
// notice for an empty list. The news record is 100,000 seconds later than the message, so it takes
// row 0 although it was added second.
TEST_F(CalendarTest, WeeklyRecordsNewestFirstAndLongThingsShortened) {
    MissionDB& m = *DB::Mission();
    m.ClearWeeklyRewardRecord();
    CalendarUI* ui = Calendar(CalendarUI::eCP_Weekly);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(Shown(ui->m_NoData));
    m.AddWeeklyRewardRecord(std::make_shared<MissionRewardRecord>(EMissionRewardType::eAR_Line, 1, 1'700'000'000));
    // No news has id 99. The row must still appear, with the stand-by words for the sender and the
    // title, and must not be dropped.
    m.AddWeeklyRewardRecord(std::make_shared<MissionRewardRecord>(EMissionRewardType::eAR_News, 99, 1'700'100'000));
    UIManager::OnRefresh(ERefresh::eER_Mission, nullptr);
    EXPECT_FALSE(Shown(ui->m_NoData));
    ASSERT_EQ(ui->m_WeeklyList->liveCount(), 2);
    auto row = [ui](int i) { return dynamic_cast<MissionRewardElement*>(ui->m_WeeklyList->liveCell(i)); };
    ASSERT_TRUE(row(0) && row(1));
    EXPECT_EQ(row(0)->m_Content->text(), "獲得Nobody的新聞「Unknown」");
    EXPECT_EQ(row(1)->m_Content->text(), "獲得林柏宇的訊息「練習辛苦了」");
    struct Case {
        std::string in, out;
    };
    // Up to 15 characters a name stays as it is; from 16 on it becomes its first 16 characters and
    // three dots. The limit counts characters and not bytes: the 15 Chinese characters of the last
    // case take 45 bytes in UTF-8 and still stay whole.
    for (const Case& c : {Case{"123456789012345", "123456789012345"}, Case{"1234567890123456", "1234567890123456..."},
                          Case{"12345678901234567", "1234567890123456..."},
                          Case{"一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六..."},
                          Case{"一二三四五六七八九十一二三四五", "一二三四五六七八九十一二三四五"}})
        EXPECT_EQ(MissionRewardElement::SetRewardName(c.in), c.out) << c.in;
}

TEST_F(CalendarTest, AThousandWeeklyRecordsShowNewestFirstWithCellsOnlyForTheRowsOnScreen) {
    MissionDB& m = *DB::Mission();
    m.ClearWeeklyRewardRecord();
    std::vector<std::shared_ptr<MissionRewardRecord>> records;
    const EMissionRewardType kinds[] = {EMissionRewardType::eAR_Line, EMissionRewardType::eAR_News, EMissionRewardType::eAR_FB};
    for (int32_t i = 0; i < 1000; ++i) {
        // Times out of order, some alike: the alike keep the order they came in.
        records.push_back(std::make_shared<MissionRewardRecord>(kinds[i % 3], 1 + i, 1'700'000'000 + (i * 7919) % 400 * 3600));
        ASSERT_TRUE(m.AddWeeklyRewardRecord(records.back()));
    }
    CalendarUI* ui = Calendar(CalendarUI::eCP_Weekly);
    ASSERT_NE(ui, nullptr);
    // The sort must be stable, since the screen keeps records of the same time in the order they
    // were added. A plain sort could swap them and make the expected list wrong.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a->m_RecordTime > b->m_RecordTime; });
    std::vector<const MissionRewardRecord*> expected;
    for (const auto& r : records) expected.push_back(r.get());
    // Compares the addresses of the records and not their texts, because many rows could read
    // alike. A row whose cell is hidden, empty or of another type counts as null and breaks the
    // comparison at its place. The vector of shared pointers keeps the records alive for this.
    const auto shown = listwalk::Rows<const MissionRewardRecord*>(ui->m_WeeklyList.get(), 1000, [](int, ScrollViewCell* c) {
        auto* row = dynamic_cast<MissionRewardElement*>(c);
        return row && row->m_Item->activeSelf() && !row->m_Content->text().empty() ? row->m_Data : nullptr;
    });
    EXPECT_EQ(shown, expected);
    // Cells are reused while the list is walked: a thousand rows may make no more than eight of
    // them.
    EXPECT_LE(ui->m_WeeklyList->cellsMade(), 8);
    EXPECT_FALSE(Shown(ui->m_NoData));
}

// The scroll is the number of full rows above the day times 150: (5 - 1) / 5 = 0 rows give 0, (6 -
// 1) / 5 = 1 row gives 150, and day 31 has six rows above it, so 900. The price is read for the
// next re-sign, which is the number of days already re-signed plus one.
TEST_F(CalendarTest, SignInRowsOfFiveAndReSignPrices) {
    struct Scroll {
        int32_t day;
        float y;
    };
    for (const Scroll& s : {Scroll{1, 0}, Scroll{5, 0}, Scroll{6, 150}, Scroll{10, 150}, Scroll{11, 300}, Scroll{31, 900}})
        EXPECT_FLOAT_EQ(CalendarUI::SigninScrollOf(s.day), s.y) << s.day;
    EXPECT_EQ(CalendarUI::ReSignPrice(), 10);  // the first re-sign: level row 1
    Player().AfterSignStatus() = {3, 4};
    EXPECT_EQ(CalendarUI::ReSignPrice(), 30);  // the third: row 3
}

// Day 1 is signed and today is 19, so day 2 is a missed day that can be bought back. The player
// holds 30 + 20 = 50 gems. The first price, 40, is more than either kind alone and is covered only
// by the two together.
TEST_F(CalendarTest, ReSigningPaysWithBothGemKindsAndShortOfGemsGuidesToTheShop) {
    Player().RewardStatus() = {1};
    CalendarUI* ui = Calendar(CalendarUI::eCP_SignIn);
    ASSERT_NE(ui, nullptr);
    SigninDayItem* day2 = nullptr;
    // The cell is searched by the day in its data, since a cell may have no data and its index
    // need not match the day.
    for (size_t i = 0; i < ui->m_SigninItems.size(); ++i)
        if (ui->m_SigninItems[i]->m_Data && ui->m_SigninItems[i]->m_Data->m_SigninDays == 2) day2 = ui->m_SigninItems[i];
    ASSERT_NE(day2, nullptr);
    EXPECT_TRUE(Shown(day2->m_AfterSignin));
    Player().Currency[2] = 30;  // paid
    Player().Currency[3] = 20;  // free
    Player().AfterSignStatus() = {3, 4, 5};  // price 40
    day2->Signin();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UISignin(2)"});
    ClearSent();
    // Five days already re-signed make this the sixth, which costs 60 against the 50 gems held.
    // Only the list changes, so the price must be worked out anew at each tap.
    Player().AfterSignStatus() = {3, 4, 5, 6, 7};  // price 60: 10 short
    EXPECT_EQ(CalendarUI::ReSignPrice() - Player().Diamond(), 10);
    day2->Signin();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(BoxText(), "鑽石不足，是否前往儲值？");
}

// The toast is expected right after the tap, with no frame run and no answer from the server in
// between. The cell for day 20 is tapped first to show that a coming day sends nothing.
TEST_F(CalendarTest, TodaysCellSignsWithTheToastAtTheTap) {
    CalendarUI* ui = Calendar(CalendarUI::eCP_SignIn);
    ASSERT_NE(ui, nullptr);
    SigninDayItem* today = nullptr;
    SigninDayItem* later = nullptr;
    for (size_t i = 0; i < ui->m_SigninItems.size(); ++i) {
        SigninDayItem* c = ui->m_SigninItems[i];
        if (c->m_Data && c->m_Data->m_SigninDays == 19) today = c;
        if (c->m_Data && c->m_Data->m_SigninDays == 20) later = c;
    }
    ASSERT_TRUE(today && later);
    EXPECT_FALSE(Shown(today->m_AfterSignin));
    EXPECT_FALSE(Shown(today->m_Complete));
    later->ClickDay();
    EXPECT_TRUE(Sent().empty());
    const size_t toasts = Toasts().size();
    today->ClickDay();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UISignin(19)"});
    ASSERT_EQ(Toasts().size(), toasts + 1);
    EXPECT_EQ(Toasts().back(), "已簽到，獲得" + today->RewardName());
    // The month's card: the accumulation row's item 1103 is card 1003.
    EXPECT_TRUE(Shown(ui->m_SigninTopObj));
    EXPECT_EQ(ui->m_CardName->text(), "顧星辰-星空下的承諾");
}

TEST_F(CalendarTest, TheSignInSequenceRunsInOrderAndEndsWithATappableCover) {
    // Without the key beforehand, finding it later proves that ShowSignInHint wrote it.
    engine::PlayerPrefs::DeleteKey("SignInShowTime");
    // Raised before the sequence starts, so the test can tell what happens at once (page, cover,
    // scroll) from what waits for the loading screen (the toast and the end).
    LoadingUI::ms_IsShow = true;
    CalendarUI* ui = Calendar(CalendarUI::eCP_Daily);
    ASSERT_NE(ui, nullptr);
    const size_t toasts = Toasts().size();
    ui->ShowSignInHint();
    EXPECT_EQ(ui->m_CalendarPage, CalendarUI::eCP_SignIn);
    EXPECT_TRUE(Shown(ui->m_AutoSignInCover));
    // The cover lies over the page but cannot be tapped while the sequence runs, so a player
    // cannot leave halfway. It becomes tappable only at the end.
    EXPECT_FALSE(ui->m_AutoSignInCover->interactable());
    EXPECT_FLOAT_EQ(ui->m_SigninViewport->anchoredPosition().y, 450);  // day 19: the fourth row
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("SignInShowTime"));
    Frames(10);  // the loading screen holds it
    EXPECT_TRUE(ui->m_SignInRunning);
    EXPECT_EQ(Toasts().size(), toasts);
    LoadingUI::ms_IsShow = false;
    ASSERT_TRUE(Until([ui] { return !ui->m_SignInRunning; }));
    EXPECT_EQ(ui->m_SignInStop, "");
    EXPECT_EQ(Toasts().size(), toasts + 1);
    EXPECT_TRUE(ui->m_AutoSignInCover->interactable());
    // A tap on the cover returns home.
    ui->m_AutoSignInCover->onClick.Invoke();
    Frames(2);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
}

// Both early ends have to leave the cover tappable, or the player would be stuck behind it. The
// second run uses the same screen, which shows that a stopped sequence can be started again and
// replaces the earlier reason.
TEST_F(CalendarTest, TheSequenceEndsWithoutADayCellOrWhenTheLoadingScreenStays) {
    Player().SetSigninDay(45);  // no such cell
    CalendarUI* ui = Calendar(CalendarUI::eCP_SignIn);
    ASSERT_NE(ui, nullptr);
    ui->ShowSignInHint();
    Frames(1);
    EXPECT_FALSE(ui->m_SignInRunning);
    EXPECT_EQ(ui->m_SignInStop, "no day cell");
    EXPECT_TRUE(ui->m_AutoSignInCover->interactable());
    Player().SetSigninDay(3);
    LoadingUI::ms_IsShow = true;
    ui->ShowSignInHint();
    // Runs one second longer than the timeout, at 30 frames to the second.
    Frames(static_cast<int>((CalendarUI::kLoadingTimeout + 1) * 30));
    EXPECT_FALSE(ui->m_SignInRunning);
    EXPECT_EQ(ui->m_SignInStop, "loading screen still shown");
    EXPECT_TRUE(ui->m_AutoSignInCover->interactable());
}

// Each expected text is the name of the opened screen, followed by every request sent with a space
// before it. Type 10 opens nothing and only sends, so its text begins with the space; its 910 is
// the event id, 900 plus the type.
TEST_F(CalendarTest, TheLauncherOfTheEventPage) {
    struct Case {
        int32_t type;
        std::string action;
    };
    const Case cases[] = {
        {0, ""},
        {2, "ui_missionactivity_select"},
        {5, "ui_itemmall"},
        {6, "ui_star UIUpdatePVPPlayerData()"},
        {7, "ui_show"},
        {8, "window_recharge_reward"},
        {9, ""},
        {10, " UIQueryConcertTour(910,1)"},
        {11, "ui_newvoice"},
        {12, "window_mindtest"},
        {13, "ui_fund"},
        {14, "ui_bookmark UISettleOnlineTime()"},  // the screens' own request at their start
        {15, "ui_step UISettleOnlineTime()"},
        {16, "window_pass"},
        {17, "window_luckytree"},
        {18, "ui_exchange_activity"},
        {19, "window_reward_buff UICheckRewardBuff()"},  // sent even though the window fails to load
        {20, "ui_plotactivity_select"},
        {21, ""},
        {22, ""},  // questionnaires open nothing here
        {23, "ui_online_reward UISettleOnlineTime()"},
        {24, "window_daily_draw"},
        {99, ""},
    };
    DB::Welfare()->AddBookmarkQueryData(Bookmark(61, 1, 1, 32));
    std::vector<int32_t> seen;
    // Collects the ids reported as seen. Each launch has to report its event once, also for types
    // that open nothing.
    HomeRedPointService::SeeCalenderRecommend.Fill([&seen](int32_t id) { seen.push_back(id); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        seen.clear();
        auto record = Event(900 + c.type, static_cast<ERecommendActivityType>(c.type), 1);
        // The log and the sent requests are read after each launch, so what an earlier type left
        // there must be gone first.
        m_Log->Clear();
        ClearSent();
        ZyUI::MainMenuActivityItem::Launch(record, ZyUI::ELauncher::Calendar);
        Frames(4);
        // Screens that refuse their record (no rows of group 1) count as opened.
        std::string out = Opened();
        for (const char* refused : {"ui_fund", "ui_exchange_activity"})
            if (m_Log->Contains(std::string("InitLoadedUI ") + refused + " Error.")) out += refused;
        for (auto& s : Sent()) out += " " + s;
        EXPECT_EQ(out, c.action);
        EXPECT_EQ(seen, std::vector<int32_t>{900 + c.type});
        // Goes back to the menu, so the next type does not find this one's screen still open.
        BackHome();
    }
    // A locked shop: the hint, nothing opens, the event stays unseen.
    seen.clear();
    SetLock(5, true);
    ZyUI::MainMenuActivityItem::Launch(Event(905, ERecommendActivityType::eRAT_Itemmall, 1), ZyUI::ELauncher::Calendar);
    Frames(2);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Toasts().back(), "此功能尚未開放。");
}

TEST_F(CalendarTest, TheEventPageListsTheShownEventsAndATapClearsAnUnseenDot) {
    auto& welfare = *DB::Welfare();
    auto live = Event(5301, ERecommendActivityType::eRAT_Live, 1);
    live->m_Sort = 1;
    live->m_levelLowerBound = 0;
    welfare.AddRecommendActivityQueryData(live);
    auto hidden = Event(5302, ERecommendActivityType::eRAT_Fund, 11);
    hidden->m_SpecialFlag = {ESpecialFlag::eSF_ActivityNotShow};
    welfare.AddRecommendActivityQueryData(hidden);
    // Both events are current, yet only one gets a row: the flag for not showing an event counts
    // on top of that.
    DB::Activity()->AddCurrentActivity(5301, false);
    DB::Activity()->AddCurrentActivity(5302, false);
    engine::PlayerPrefs::DeleteKey("RECOMMEND_ACTIVITY_HAS_SEEN_5301");
    CalendarUI* ui = Calendar(CalendarUI::eCP_Recommend);
    ASSERT_NE(ui, nullptr);
    // The hidden event takes no row.
    EXPECT_EQ(ui->m_RecommendIDs, std::vector<int32_t>{5301});
    RecommendActivityItem* liveItem = ui->m_RecommendList->Find<RecommendActivityItem>(
        [](RecommendActivityItem* c) { return c && c->m_ActivityID == 5301; });
    ASSERT_NE(liveItem, nullptr);
    EXPECT_TRUE(Shown(liveItem->m_Item));
    EXPECT_TRUE(Shown(liveItem->m_Hint));
    m_Log->Clear();
    liveItem->ClickActivity();
    Frames(2);
    EXPECT_EQ(Opened(), "ui_calendar");  // a live event opens nothing
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RECOMMEND_ACTIVITY_HAS_SEEN_5301"), 1);
    EXPECT_FALSE(Shown(liveItem->m_Hint));
}

TEST_F(CalendarTest, AThousandEventsShowInTheStoresOrderWithoutTheHiddenOnesWithCellsOnlyForTheRowsOnScreen) {
    auto& welfare = *DB::Welfare();
    for (int32_t i = 0; i < 1000; ++i) {
        auto e = Event(6000 + i, ERecommendActivityType::eRAT_Live, 1);
        // 7919 shares no divisor with 1000, so the sort values are the numbers 0 to 999, each
        // once, and no two events tie. Event 6001, for example, gets 919.
        e->m_Sort = (i * 7919) % 1000;  // out of id order
        e->m_levelLowerBound = 0;
        if (i % 7 == 3) e->m_SpecialFlag = {ESpecialFlag::eSF_ActivityNotShow};
        welfare.AddRecommendActivityQueryData(e);
        DB::Activity()->AddCurrentActivity(6000 + i, false);
    }
    std::vector<int32_t> expected;
    // The order is taken from the store, and only the hidden events are left out here. They are i
    // = 3, 10, 17 up to 997, which makes 143, so 1000 - 143 = 857 remain. The check on that size
    // also stops the test from comparing two empty lists.
    for (int32_t id : DB::Activity()->GetShowActivities(true))
        if ((id - 6000) % 7 != 3) expected.push_back(id);
    ASSERT_EQ(expected.size(), 857u);
    CalendarUI* ui = Calendar(CalendarUI::eCP_Recommend);
    ASSERT_NE(ui, nullptr);
    const auto shown = listwalk::Rows<int32_t>(ui->m_RecommendList.get(), static_cast<int>(expected.size()),
                                               [](int, ScrollViewCell* c) {
                                                   auto* row = dynamic_cast<RecommendActivityItem*>(c);
                                                   // A row without a usable cell gives 0, which is none
                                                   // of the ids from 6000 up.
                                                   return row && row->m_Item->activeSelf() && row->m_Data ? row->m_ActivityID : 0;
                                               });
    EXPECT_EQ(shown, expected);
    EXPECT_LE(ui->m_RecommendList->cellsMade(), 6);
}

}  // namespace
