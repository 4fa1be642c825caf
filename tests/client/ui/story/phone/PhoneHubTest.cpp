// The phone hub ui_phone over the packed sample world: the tabs, titles and dots,
// the chat and call cells, the news pages with the like count-up on the test clock,
// the back button's pages, the enter-channel refresh and the phone buttons of the
// home screen and the story map.
#include "tests/client/ui/story/phone/PhoneHubTest.h"

#include "client/common/Util.h"
#include "client/tables/NewsQueryTable.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/story/phone/PhoneRules.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/text/Text.h"
#include "tests/client/ui/widgets/lists/ListWalk.h"

namespace {

using phonehub::EUI;
using phonehub::PhoneHubTest;
using phonehub::S;
using Page = PhoneUI::EPhonePageType;
using NewsPage = PhoneUI::EPhoneNewsPageType;

// The one chat goes into the store before the hub opens, so the list is built with exactly one
// cell and the empty-list marker stays hidden.
TEST_F(PhoneHubTest, TheHubOpensOnTheChatTabWithItsTitleNoHistoryButtonAndTheTabBar) {
    Hold(1);
    PhoneUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->m_PageType, Page::ePPT_Line);
    EXPECT_EQ(Text(hub->m_TitleText), "訊息");
    EXPECT_FALSE(Shown(hub->m_HistoryButton));
    EXPECT_TRUE(Shown(hub->m_Bottom));
    EXPECT_TRUE(Shown(hub->m_PageLine));
    EXPECT_FALSE(Shown(hub->m_PageRecord));
    ASSERT_EQ(hub->m_LineItems.size(), 1u);
    EXPECT_EQ(Text(hub->m_LineItems[0]->m_TalkerName), "林柏宇");
    EXPECT_FALSE(Shown(hub->m_LineNoData));
    // The order leaves the chat tab the hub opens on at once and ends back on it, so each step is
    // a real switch of the toggle and the chat page is checked again after a return. Only tab 4
    // has a history button on its front page.
    const struct {
        int32_t tab;
        const char* title;
        bool history;
    } tabs[] = {{2, "電話", false}, {3, "新聞", false}, {4, "頻道", true}, {1, "動態", false}, {0, "訊息", false}};
    for (const auto& t : tabs) {
        Tab(hub, t.tab);
        EXPECT_EQ(static_cast<int32_t>(hub->m_PageType), t.tab);
        EXPECT_EQ(Text(hub->m_TitleText), t.title) << t.tab;
        EXPECT_EQ(Shown(hub->m_HistoryButton), t.history) << t.tab;
        EXPECT_TRUE(Shown(hub->m_Bottom)) << t.tab;
    }
}

// Chats 1 and 3 are both held but only 3 has a dot, so the tab's dot shows while just one of the
// two cells is marked.
TEST_F(PhoneHubTest, EachTabDotFollowsItsDotSetAndTheChatMarkerNeedsThePhoneUnlocked) {
    Hold(1);
    Hold(3);
    Dots(ERedPointType::eRPT_Line, {3});
    Dots(ERedPointType::eRPT_News, {1});
    PhoneUI* hub = OpenHub();
    EXPECT_TRUE(Shown(hub->m_LineHint));
    EXPECT_FALSE(Shown(hub->m_FBHint));
    EXPECT_FALSE(Shown(hub->m_RecordHint));
    EXPECT_TRUE(Shown(hub->m_NewsHint));
    EXPECT_FALSE(Shown(hub->m_LiveHint));
    ASSERT_EQ(hub->m_LineItems.size(), 2u);
    for (auto& cell : hub->m_LineItems)
        EXPECT_EQ(Shown(cell->m_Unread), cell->m_LineData->m_Id == 3) << cell->m_LineData->m_Id;
    // Locked, the set stays but no marker or dot shows.
    SetPhoneLock(true);
    // SetPhoneLock only writes to the store, so the open hub has to be told to read its dots and
    // markers again.
    UIManager::OnRefresh(ERefresh::eER_PhoneLineHint, nullptr);
    for (auto& cell : hub->m_LineItems) EXPECT_FALSE(Shown(cell->m_Unread));
    EXPECT_FALSE(Shown(hub->m_LineHint));
    SetPhoneLock(false);
    // This dot arrives while the hub is open on another tab, and the refresh alone must bring it
    // up.
    Dots(ERedPointType::eRPT_Record, {1});
    UIManager::OnRefresh(ERefresh::eER_PhoneRecordHint, nullptr);
    EXPECT_TRUE(Shown(hub->m_RecordHint));
}

// A request reads as name, dot type, id: the channel dots are type 5, so the set {2, 5} gives
// "5,2" and then "5,5", one request per id.
TEST_F(PhoneHubTest, EnteringTheLiveTabRemovesEachChannelDotOnceAndNothingWithoutDots) {
    Dots(ERedPointType::eRPT_Channel, {2, 5});
    PhoneUI* hub = OpenHub();
    // Reading the requests also empties the list, so what opening the hub sent is not counted
    // against the tab switch below.
    Requests();
    Tab(hub, 4);
    EXPECT_EQ(Requests(), (S{"UIRemoveRedPoint,5,2", "UIRemoveRedPoint,5,5"}));
    DB::RedPoint()->RemoveRedPoint(ERedPointType::eRPT_Channel, {2, 5});
    // The live tab's toggle is already on, so another tab has to come between for its page to be
    // entered a second time.
    Tab(hub, 0);
    Tab(hub, 4);
    EXPECT_EQ(Requests(), S{});
    EXPECT_EQ(hub->m_LivePageType, PhoneUI::EPhoneLivePageType::ePLPT_All);
}

TEST_F(PhoneHubTest, AChatCellStoresTheChatEvenWhileASceneLoadsAndStartsOneLoadOnly) {
    Hold(3);
    PhoneUI* hub = OpenHub();
    ASSERT_EQ(hub->m_LineItems.size(), 1u);
    SceneLoader::m_IsSceneLoading = true;  // a load already runs
    // Cleared first, so that finding chat 3 afterwards proves this click stored it.
    DB::Line()->m_nowReadingLine = nullptr;
    hub->m_LineItems[0]->ClickSelf();
    ASSERT_TRUE(DB::Line()->m_nowReadingLine);
    EXPECT_EQ(DB::Line()->m_nowReadingLine->m_Id, 3);
    // With the flag down the second click may start a load, and the flag rising again is the proof
    // that it did.
    SceneLoader::m_IsSceneLoading = false;
    hub->m_LineItems[0]->ClickSelf();
    EXPECT_TRUE(SceneLoader::IsSceneLoading());
    EXPECT_TRUE(UIManager::IsExistUI(EUI::ui_phone));  // the hub stays in the stack
    EXPECT_EQ(Requests(), S{});                       // and no dot goes
}

TEST_F(PhoneHubTest, ACallCellStoresTheRecordAndLoadsTheCallScene) {
    DB::Record()->UpdateRecord(1, shoptest::kNow - 60, false, false);
    PhoneUI* hub = OpenHub();
    Tab(hub, 2);
    ASSERT_EQ(hub->m_RecordList->liveCount(), 1);
    // The list hands out its cells by their base type, so the cast also checks that the right kind
    // of cell was made. The count of one above keeps index 0 valid.
    auto* cell = dynamic_cast<PhoneRecordItem*>(hub->m_RecordList->liveCell(0));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(Shown(cell->m_Item));
    EXPECT_FALSE(Shown(hub->m_RecordNoData));
    cell->ClickSelf();
    ASSERT_TRUE(DB::Record()->m_NowReadingRecord);
    EXPECT_EQ(DB::Record()->m_NowReadingRecord->m_Id, 1);
    EXPECT_TRUE(SceneLoader::IsSceneLoading());
}

// The times are scattered so that id order and time order differ. 7919 and 5000 share no factor,
// so ids 1 to 1000 get a thousand different ages and no tie can blur the order.
TEST_F(PhoneHubTest, AThousandCallRecordsShowTheOnesWithATableRowLatestFirstWithCellsOnlyForThem) {
    // The sample table has records 1 to 4, 6 to 8 and 5005; a newer server's other records have no row.
    // Records 6 to 8 stay out: five rows leave a page's cells short of the list's, so a cell made
    // for a record without a row shows in the count.
    for (int32_t id = 1; id <= 1000; ++id)
        if (id < 6 || id > 8) DB::Record()->UpdateRecord(id, shoptest::kNow - (id * 7919) % 5000, false, false);
    DB::Record()->UpdateRecord(5005, shoptest::kNow - 10, false, false);
    PhoneUI* hub = OpenHub();
    Tab(hub, 2);
    // What the page listed before: the store's records latest first, those without a row left out.
    std::vector<int32_t> expected;
    // Of the records with a row, 5005 is 10 s old, 2 is 838 s (15838 % 5000), 4 is 1676 s, 1 is
    // 2919 s and 3 is 3757 s, so latest first gives 5005, 2, 4, 1, 3.
    for (const RecordDataPtr& r : DB::Record()->GetAllRecord())
        if (r->m_Data) expected.push_back(r->m_Id);
    // Fixes the size first, so the comparison below cannot pass on two empty lists.
    ASSERT_EQ(expected.size(), 5u);
    // A cell of another type, without a record or switched off gives -1, which matches no id, so
    // it fails the comparison instead of being skipped.
    const auto shown = listwalk::Rows<int32_t>(hub->m_RecordList.get(), static_cast<int>(expected.size()), [](int, ScrollViewCell* c) {
        auto* cell = dynamic_cast<PhoneRecordItem*>(c);
        return cell && cell->m_RecordData && cell->m_Item->activeSelf() ? cell->m_RecordData->m_Id : -1;
    });
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(hub->m_RecordList->cellsMade(), 5);
    EXPECT_FALSE(Shown(hub->m_RecordNoData));
}

TEST_F(PhoneHubTest, NewsTitlesOfSixteenOrMoreUnitsAreCutOnTheGroupCell) {
    PhoneUI* hub = OpenHub();
    ASSERT_TRUE(hub->m_NewsListTemplate);
    // Rows of our own, each a title of 15, 16 and 20 units.
    struct Case {
        // Lengths are UTF-16 units, one for each of these characters although each takes three
        // bytes in UTF-8. The cut starts at 16, not above it: 15 units stay whole, 16 keep all
        // their characters and still gain the dots, and 20 lose the last four.
        std::string title, shown;
    } cases[] = {{"一二三四五六七八九十一二三四五", "一二三四五六七八九十一二三四五"},
                 {"一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六..."},
                 {"一二三四五六七八九十一二三四五六七八九十", "一二三四五六七八九十一二三四五六..."}};
    for (const Case& c : cases) {
        // Declared before the two cells that are given its address, so it is destroyed after them.
        ZyNewsQueryRow row;
        row.m_Id = 90;
        row.m_Type = 7;
        row.m_TypeName = "測試";
        row.m_NewsTitle = c.title;
        // Built straight from the hub's template, so the title can have a length the table does
        // not offer. The last argument ends up as the name of the cell's object, checked below as
        // "4".
        PhoneNewsItem cell(Util::NewElement(hub->m_NewsListTemplate.get()), hub->IALoader, 4);
        cell.SetData(&row);
        EXPECT_EQ(Text(cell.m_ContentText), c.shown);
        EXPECT_EQ(Text(cell.m_TitleText), "測試");
        EXPECT_EQ(cell.m_Item->name(), "4");
        EXPECT_TRUE(cell.m_Item->activeSelf());
        // The history cell shows every title whole.
        ASSERT_TRUE(hub->m_NewsHistoryTemplate);
        PhoneNewsHistoryItem history(Util::NewElement(hub->m_NewsHistoryTemplate.get()), hub->IALoader);
        history.SetData(&row);
        EXPECT_EQ(Text(history.m_TitleText), c.title);
    }
    // The sample world's titles fit the group cell, so no list shows one cut.
    ASSERT_TRUE(QueryDB::News());
    for (const ZyNewsQueryRow& row : QueryDB::News()->GetData())
        EXPECT_LT(engine::Text::Utf16Length(row.m_NewsTitle), PhoneRules::kCutLength) << row.m_Id;
}

// News 2 has a dot but is not held, so the test also shows that the dots follow the group's ids in
// the table and not the items the player has.
TEST_F(PhoneHubTest, OpeningAGroupRemovesExactlyItsGroupsNewsDots) {
    DB::News()->UpsertNews(1, shoptest::kNow - 100, false, false);
    DB::News()->UpsertNews(3, shoptest::kNow - 50, false, false);
    Dots(ERedPointType::eRPT_News, {1, 2, 3});  // 1 and 2 of group 1, 3 of group 2
    PhoneUI* hub = OpenHub();
    Tab(hub, 3);
    ASSERT_EQ(hub->m_NewsListItems.size(), 2u);
    // Picks the cell by its group, so the test does not depend on the order of the list.
    PhoneNewsItem* group1 = hub->m_NewsListItems[0]->m_NewsQueryRow->m_Type == 1 ? hub->m_NewsListItems[0].get()
                                                                                  : hub->m_NewsListItems[1].get();
    EXPECT_TRUE(Shown(group1->m_Unread));
    Requests();
    group1->OpenNews();
    // Opening the group shows its held item, news 1, which is reported as seen; then dots 1 and 2
    // go, with 4 as the news dot type. Dot 3 belongs to the other group and is not sent.
    EXPECT_EQ(Requests(), (S{"UISeeNews,1", "UIRemoveRedPoint,4,1", "UIRemoveRedPoint,4,2"}));
    EXPECT_EQ(hub->m_NewsPageType, NewsPage::ePNPT_Content);
    EXPECT_EQ(Text(hub->m_TitleText), "娛樂");
    EXPECT_TRUE(Shown(hub->m_HistoryButton));
}

TEST_F(PhoneHubTest, AnUnseenNewsClimbsToOneBelowItsLikesInTwentyHalfSecondSteps) {
    DB::News()->UpsertNews(1, shoptest::kNow - 100, false, false);
    DB::News()->UpsertNews(2, shoptest::kNow - 90, false, false);
    PhoneUI* hub = OpenHub();
    Tab(hub, 3);
    const ZyNewsQueryRow* row = QueryDB::News()->GetDataByID(1);
    ASSERT_TRUE(row);
    Requests();
    // The climb's weights are random. Seeding just before the page is built and again before
    // LikeWeights makes both draw the same numbers, so nothing else may use Random between a seed
    // and its draw.
    engine::Random::InitState(4601);
    hub->SetNewsPageContentData(row);
    engine::Random::InitState(4601);
    const auto weights = PhoneRules::LikeWeights();
    EXPECT_EQ(Requests(), S{"UISeeNews,1"});
    // Step 1 is on the label at once, before any time passes, which is why the loop starts at 2.
    // The remaining 19 steps take 9.5 s.
    EXPECT_EQ(Text(hub->m_NewsReadTxt), std::to_string(PhoneRules::LikeShown(weights, 1, 320, false)));
    for (int32_t step = 2; step <= 20; ++step) {
        m_Rt->Seconds(0.5);
        EXPECT_EQ(Text(hub->m_NewsReadTxt), std::to_string(PhoneRules::LikeShown(weights, step, 320, false))) << step;
    }
    // A little more than one step, so the timer is surely past its last tick before the climb is
    // checked as stopped.
    m_Rt->Seconds(0.6);
    EXPECT_FALSE(hub->m_NewsLike.IsRunning());
    const int32_t final = std::stoi(Text(hub->m_NewsReadTxt));
    // The climb ends on 319, one below the 320 likes, or on 318.
    EXPECT_GE(final, 318);
    EXPECT_LE(final, 319);
    // The seen answer re-opens the page: no second climb, no second request.
    DB::News()->UpsertNews(1, shoptest::kNow - 100, false, true);
    UIManager::OnRefresh(ERefresh::eER_PhoneNews, nullptr);
    // Exact this time: a seen item that is not liked shows 320 - 1 without any climb, whichever of
    // the two values the climb ended on.
    EXPECT_EQ(Text(hub->m_NewsReadTxt), "319");
    EXPECT_EQ(Requests(), S{});
    EXPECT_EQ(Text(hub->m_NewsTitle), "光所屬團體今日出道");
    EXPECT_EQ(Text(hub->m_NewsGoodTxt), "人氣 1200");
}

TEST_F(PhoneHubTest, AnotherUnseenNewsRestartsTheClimbAndTheSameOneDoesNot) {
    DB::News()->UpsertNews(1, shoptest::kNow - 100, false, false);
    DB::News()->UpsertNews(2, shoptest::kNow - 90, false, false);
    PhoneUI* hub = OpenHub();
    Tab(hub, 3);
    hub->SetNewsPageContentData(QueryDB::News()->GetDataByID(1));
    // Two seconds is four steps into a climb of 9.5 s, so it is still under way when the seen flag
    // arrives.
    m_Rt->Seconds(2);
    ASSERT_TRUE(hub->m_NewsLike.IsRunning());
    // The same item seen while its climb runs: it goes on.
    DB::News()->UpsertNews(1, shoptest::kNow - 100, false, true);
    UIManager::OnRefresh(ERefresh::eER_PhoneNews, nullptr);
    EXPECT_TRUE(hub->m_NewsLike.IsRunning());
    EXPECT_EQ(hub->m_NewsData->m_ID, 1);
    // Drops the request news 1 sent when it was opened, leaving only what the change to news 2
    // sends.
    Requests();
    hub->SetNewsPageContentData(QueryDB::News()->GetDataByID(2));
    EXPECT_EQ(Requests(), S{"UISeeNews,2"});
    EXPECT_EQ(hub->m_NewsData->m_ID, 2);
    EXPECT_TRUE(hub->m_NewsLike.IsRunning());
    // Back on the first (seen), the other's climb stops and the label shows likes − 1.
    hub->SetNewsPageContentData(QueryDB::News()->GetDataByID(1));
    EXPECT_FALSE(hub->m_NewsLike.IsRunning());
    EXPECT_EQ(Text(hub->m_NewsReadTxt), "319");
}

TEST_F(PhoneHubTest, ALikedNewsIsTintedShowsItsLikesAndLikeSendsNothing) {
    // The two flags are liked, then seen. Both items are seen, so no climb runs and the labels can
    // be compared at once.
    DB::News()->UpsertNews(1, shoptest::kNow - 100, true, true);
    DB::News()->UpsertNews(3, shoptest::kNow - 100, false, true);
    PhoneUI* hub = OpenHub();
    Tab(hub, 3);
    hub->SetNewsPageContentData(QueryDB::News()->GetDataByID(1));
    EXPECT_EQ(Text(hub->m_NewsReadTxt), "320");
    const engine::Color c = hub->m_NewsLikeIcon->color();
    // A liked item's icon is tinted to 88, 158, 255 on the 0 to 255 scale, so red is about 0.345.
    EXPECT_NEAR(c.r, 88 / 255.0f, 1e-6);
    EXPECT_NEAR(c.g, 158 / 255.0f, 1e-6);
    EXPECT_NEAR(c.b, 1.0f, 1e-6);
    Requests();
    hub->LikeNews();
    EXPECT_EQ(Requests(), S{});
    // The second comment is shown as stored; the others have the name put in.
    EXPECT_EQ(Text(hub->m_CommentContent[1]), "%n%今天的舞台我看了三次");
    EXPECT_EQ(Text(hub->m_CommentContent[2]), "光加油！");
    EXPECT_EQ(Text(hub->m_CommentGood[0]), "12");
    hub->SetNewsPageContentData(QueryDB::News()->GetDataByID(3));
    // The same icon serves both items. Red back at 1 shows that the tint of the liked one was
    // taken off again.
    EXPECT_EQ(hub->m_NewsLikeIcon->color().r, 1.0f);
    EXPECT_EQ(Text(hub->m_NewsReadTxt), "95");
    hub->LikeNews();
    EXPECT_EQ(Requests(), S{"UILikeNews,3"});
}

// Each Back undoes one level, and only from the list does it close the hub. Both items are already
// liked and seen, so no climb runs meanwhile.
TEST_F(PhoneHubTest, BackGoesFromTheNewsHistoryToTheContentToTheListThenClosesTheHub) {
    DB::News()->UpsertNews(1, shoptest::kNow - 100, true, true);
    // Ten seconds newer than news 1, which puts it first in the history.
    DB::News()->UpsertNews(2, shoptest::kNow - 90, true, true);
    PhoneUI* hub = OpenHub();
    Tab(hub, 3);
    hub->SetNewsPageContentData(QueryDB::News()->GetDataByID(1));
    hub->OpenHistory();
    EXPECT_EQ(hub->m_NewsPageType, NewsPage::ePNPT_History);
    EXPECT_TRUE(Shown(hub->m_NewsPageHistory));
    ASSERT_EQ(hub->m_NewsHistoryItems.size(), 2u);
    EXPECT_EQ(hub->m_NewsHistoryItems[0]->m_NewsQueryRow->m_Id, 2);  // newest first
    EXPECT_EQ(Text(hub->m_NewsHistoryItems[0]->m_TitleText), "星夢少年團新歌發表會門票開賣");
    hub->Back();
    EXPECT_EQ(hub->m_NewsPageType, NewsPage::ePNPT_Content);
    hub->Back();
    EXPECT_EQ(hub->m_NewsPageType, NewsPage::ePNPT_List);
    EXPECT_TRUE(Shown(hub->m_NewsPageList));
    hub->Back();
    // The closed screen is looked for only after two frames, once the manager has had time to drop
    // it.
    Frames(2);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_phone));
}

// The same refresh is sent twice and only the stored script name differs, so the name alone
// decides whether a scene loads.
TEST_F(PhoneHubTest, EnteringAChannelLoadsTheLiveSceneOnlyWithAScriptName) {
    PhoneUI* hub = OpenHub();
    DB::Channel()->m_CurrentLiveEventName.clear();
    UIManager::OnRefresh(ERefresh::eER_EnterChannel, nullptr);
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_phone));
    DB::Channel()->m_CurrentLiveEventName = "live_char1_1";
    UIManager::OnRefresh(ERefresh::eER_EnterChannel, nullptr);
    EXPECT_TRUE(SceneLoader::IsSceneLoading());
    EXPECT_TRUE(UIManager::IsExistUI(EUI::ui_phone));
    (void)hub;
}

TEST_F(PhoneHubTest, TheHomeScreensAndTheStoryMapsPhoneButtonsOpenTheHub) {
    MainMenu* home = UIManager::GetUI<MainMenu>(EUI::ui_menu);
    ASSERT_TRUE(home);
    Frames(50);  // past the home screen's button cool-down
    home->ClickMidButtons(2);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_phone); }));
    EXPECT_TRUE(UIManager::GetUI<PhoneUI>(EUI::ui_phone));
    UIManager::GetUI<PhoneUI>(EUI::ui_phone)->Back();
    Frames(2);
    // The hub has to be gone before the second half, or the one opened from the home screen would
    // pass for the map's.
    ASSERT_FALSE(UIManager::IsExistUI(EUI::ui_phone));
    engine::GameObject* map = engine::GameObject::Create("map_button_host");
    map->SetActive(false);  // only its phone button is used
    map->AddComponent<MapUI>()->OpenPhoneUI();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_phone); }));
    PhoneUI* hub = UIManager::GetUI<PhoneUI>(EUI::ui_phone);
    ASSERT_TRUE(hub);
    EXPECT_EQ(Text(hub->m_TitleText), "訊息");
}

}  // namespace
