// The album screen's achievement tab on its sample template (rates, the one step
// per chain, the order, progress, claims, the back key) and the achievement pop-up's
// queue on the test clock.
#include <algorithm>
#include <deque>

#include "client/store/core/DB.h"
#include "client/store/player/AchievementDB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/MemoryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "client/tables/AchievementQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/profile/AchievementUI.h"
#include "client/ui/profile/AlbumTypes.h"
#include "client/ui/profile/WindowAchievement.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "tests/client/ui/events/TaskTestFixture.h"

namespace {

using EUI = UIName::EUI;

// Shared fixture for the album screen's tests. Achievement state goes straight into the store
// through Record, the real screen is opened over it, and what the screen would send is caught by a
// Lua stub instead of leaving the client. A test changes the store first, then opens or rebuilds
// the page, and then reads the cells through Listed and CellOf.
class AlbumTest : public tasktest::TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        RegisterAlbumTypes();
        // Replaces the global the claim goes through, so a claim becomes one line of text in Sent
        // that a test can compare. It has to run after the base SetUp, which provides m_L.
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            function UIGetAchievementReward(id) Sent[#Sent + 1] = "UIGetAchievementReward(" .. tostring(id) .. ")" end)lua"),
                  0);
        // Starts from no records, so a row that a test does not record counts as open.
        DB::Achievement()->RemoveAllAchievement();
    }
    void TearDown() override {
        // These handlers are static and would outlive the test's screens, so they are cleared
        // before the base takes the rest down.
        NoticeServices::WindowAchievement_Open.Clear();
        HomeScreenService::AchievementBack.Clear();
        TaskTest::TearDown();
    }
    // Records one achievement: progress, complete, reward taken.
    static void Record(int32_t id, int32_t number, bool complete, bool reward) {
        const AchievementQueryRow* row = QueryDB::Achievement()->GetDataByID(id);
        // A fatal assertion returns from Record only: an unknown id fails the test, but the
        // calling test goes on to its next line.
        ASSERT_NE(row, nullptr) << id;
        DB::Achievement()->UpdateAchievement(id, *row, AchievementInfo(id, number, complete ? 1 : 0, reward ? 1 : 0));
    }
    // Opens the album and gives it one more frame once it is on top. The wait's result is not
    // checked here, so each caller asserts that the returned pointer is not null.
    AchievementUI* Album() {
        UIManager::LoadUI<AchievementUI>(EUI::ui_achievement, true);
        Until([] { return UIManager::IsTopUI(EUI::ui_achievement); });
        Frames(1);
        return UIManager::GetUI<AchievementUI>(EUI::ui_achievement);
    }
    // The shown rows of the list, in order.
    static std::vector<int32_t> Listed(const AchievementUI& ui) {
        std::vector<int32_t> out;
        for (size_t i = 0; i < ui.m_listElements.size(); ++i) {
            const AchievementListElement* c = ui.m_listElements[i];
            // Cells are kept for reuse when a list is rebuilt, so one can exist without being
            // shown; both its data and its visibility decide whether it counts.
            if (c->m_Data && Shown(c->m_Item)) out.push_back(c->m_Data->m_ID);
        }
        return out;
    }
    // Finds a cell by its row's id without looking at visibility, unlike Listed. It gives null
    // when no cell holds the id, so ask only for rows the current page lists.
    static const AchievementListElement* CellOf(const AchievementUI& ui, int32_t id) {
        for (size_t i = 0; i < ui.m_listElements.size(); ++i)
            if (ui.m_listElements[i]->m_Data && ui.m_listElements[i]->m_Data->m_ID == id) return ui.m_listElements[i];
        return nullptr;
    }
};

// The rate is complete rows over all rows of the category, cut down to a whole percent: 2 of 12 is
// 16.67 and gives 16, where rounding would give 17; 1 of 3 gives 33. In the last case row 4
// belongs to category 1, so it adds 8 there and nothing to category 4.
TEST_F(AlbumTest, RatesTruncate) {
    struct Case {
        std::vector<int32_t> complete;
        int32_t type1, type4;
    };
    // Category 1 has twelve rows (1, 2, 4 and 12 to 20), category 4 three (7, 8, 9).
    const Case cases[] = {{{}, 0, 0},
                          {{1}, 8, 0},
                          {{1, 2}, 16, 0},
                          {{1, 2, 4, 12, 13, 14}, 50, 0},
                          {{1, 2, 4, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 100, 0},
                          {{7}, 0, 33},
                          {{7, 8, 9, 4}, 8, 100}};
    for (const Case& c : cases) {
        // Records add up in the store, so each case clears what the one before it left.
        DB::Achievement()->RemoveAllAchievement();
        // The reward is left untaken on purpose: completion alone counts towards the rate.
        for (int32_t id : c.complete) Record(id, 1, true, false);
        EXPECT_EQ(AchievementElement::GetAchievementFinishRate(EAchievementFlag::eAF_Type1), c.type1);
        EXPECT_EQ(AchievementElement::GetAchievementFinishRate(EAchievementFlag::eAF_Type4), c.type4);
    }
    DB::Achievement()->RemoveAllAchievement();
    Record(1, 5, true, false);
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->m_AchievementFinishRate[0]->text(), "8%");
    EXPECT_EQ(ui->m_AchievementFinishRate[1]->text(), "0%");
    // The end marker is not a category, so the rate is 0 and the log names the value.
    EXPECT_EQ(AchievementElement::GetAchievementFinishRate(EAchievementFlag::eAF_Max), 0);
    EXPECT_TRUE(m_Log->Contains("Not Found Achievement Type:eAF_Max"));
}

// Category 1's first chain runs 1, 2, 4. The row shown is the earliest step whose reward is not
// taken; when all are taken, the last step stays with the finished mark. Taking 1 and 2 therefore
// shows 4, even with no record for 4.
TEST_F(AlbumTest, AChainShowsItsFirstStepNotTakenOrItsLastWithTheAllFinishedMark) {
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    struct Case {
        std::vector<std::pair<int32_t, int>> records;  // id, 0 open / 1 complete / 2 taken
        int32_t shown;
        bool fullFinish, canGet;
    };
    const Case cases[] = {
        {{}, 1, false, false},
        {{{1, 1}}, 1, false, true},                  // step 2 does not qualify before step 1 is taken
        {{{1, 2}, {2, 2}}, 4, false, false},         // steps 1 and 2 taken, 3 open
        {{{1, 2}, {2, 2}, {4, 1}}, 4, false, true},
        {{{1, 2}, {2, 2}, {4, 2}}, 4, true, false},  // all taken: the last with the mark
    };
    // The same open screen serves all cases; setting the page again rebuilds the list from the
    // store.
    for (const Case& c : cases) {
        DB::Achievement()->RemoveAllAchievement();
        // State 1 is complete with the reward still waiting, state 2 is complete and taken, so a
        // state of 2 sets both flags.
        for (auto [id, state] : c.records) Record(id, 99, state >= 1, state == 2);
        ui->SetPageAchievementList(EAchievementFlag::eAF_Type1);
        // One step of each chain: this one's, and the four abilities' chains' first (12, 15, 17, 19), open.
        const std::vector<int32_t> listed = Listed(*ui);
        // One row for the chain under test plus one for each of the four other chains makes five,
        // whatever the state of the first chain.
        ASSERT_EQ(listed.size(), 5u);
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.shown), listed.end()) << c.shown;
        for (int32_t first : {12, 15, 17, 19})
            EXPECT_NE(std::find(listed.begin(), listed.end(), first), listed.end()) << c.shown << " " << first;
        const AchievementListElement* cell = CellOf(*ui, c.shown);
        EXPECT_EQ(Shown(cell->m_FullFinish), c.fullFinish) << c.shown;
        EXPECT_EQ(Shown(cell->m_CanGetButton), c.canGet) << c.shown;
        EXPECT_EQ(Shown(cell->m_HaveGetButton), c.fullFinish) << c.shown;
    }
    EXPECT_EQ(ui->m_TypeTxt->text(), "成長");
    EXPECT_EQ(ui->m_PageState, EAchievementUIPageState::EAS_AchievementList);
}

// Rows are grouped as claimable, open, done, and ordered by chain number inside a group. Rows 8
// (chain 4) and 7 (chain 7) are both claimable, so 8 leads and the open 9 follows, giving 8, 7, 9.
// Once 8 is taken it drops to the done group, giving 7, 9, 8.
TEST_F(AlbumTest, ClaimableFirstThenOpenThenDoneEachByChain) {
    // 9 (chain 5) open, 7 (chain 7) and 8 (chain 4) claimable.
    Record(7, 1, true, false);
    Record(8, 3, true, false);
    Record(9, 12, false, false);
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    ui->SetPageAchievementList(EAchievementFlag::eAF_Type4);
    EXPECT_EQ(Listed(*ui), (std::vector<int32_t>{8, 7, 9}));
    // A target of 0 needs 1; progress over the target shows the target.
    EXPECT_EQ(CellOf(*ui, 8)->m_ProcessTxt->text(), "1/1");
    EXPECT_FLOAT_EQ(CellOf(*ui, 8)->m_ProcessSlider->value(), 1.0f);
    // Progress 12 against a target of 10 is capped in the text, yet the row still sorts as open:
    // the record's complete flag decides, not the number.
    EXPECT_EQ(CellOf(*ui, 9)->m_ProcessTxt->text(), "10/10");
    EXPECT_EQ(CellOf(*ui, 7)->m_ItemNum->text(), "50");
    // Taken: the server's update rebuilds the list; the done row goes last.
    Record(8, 3, true, true);
    ui->Refresh(ERefresh::eER_AchievementList, nullptr);
    EXPECT_EQ(Listed(*ui), (std::vector<int32_t>{7, 9, 8}));
    EXPECT_EQ(ui->m_listElements.size(), 3u);  // cells are reused
}

// Row 1 has progress but is not complete, so the claim only raises a toast. Row 3 is complete and
// not taken, so the claim sends exactly one request.
TEST_F(AlbumTest, ClaimSendsOnlyForACompleteAchievementNotTaken) {
    Record(1, 4, false, false);
    Record(3, 10, true, false);
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    ui->SetPageAchievementList(EAchievementFlag::eAF_Type1);
    // CellOf hands out const cells for reading; the cast is needed because claiming is not a const
    // call.
    const_cast<AchievementListElement*>(CellOf(*ui, 1))->GetReward();
    EXPECT_TRUE(Sent().empty());
    Frames(2);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"尚未達成，無法領取"});
    ui->SetPageAchievementList(EAchievementFlag::eAF_Type2);
    const_cast<AchievementListElement*>(CellOf(*ui, 3))->GetReward();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIGetAchievementReward(3)"});
}

// The same key does two things depending on the page state: from a list it goes back to the tiles
// and the album stays on top, and from the tiles it closes the album.
TEST_F(AlbumTest, TheBackKeyOnAListReturnsToTheTilesOnATabPageItLeaves) {
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    ui->SetPageAchievementList(EAchievementFlag::eAF_Type2);
    EXPECT_FALSE(Shown(ui->m_PageAchievement));
    Home()->TopBackClick();
    Frames(1);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_achievement));
    EXPECT_EQ(ui->m_PageState, EAchievementUIPageState::EAS_Achievement);
    EXPECT_TRUE(Shown(ui->m_PageAchievement));
    EXPECT_FALSE(Shown(ui->m_PageAchievementList));
    Home()->TopBackClick();
    Until([] { return !UIManager::IsExistUI(EUI::ui_achievement); });
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_achievement));
}

// Adds the achievement pop-up to the fixture. The test owns the queue and passes its address, and
// the window takes entries from that same deque, so the queue must live as long as the window. The
// window is looked up on every call because it closes by itself.
class PopUpTest : public AlbumTest {
protected:
    WindowAchievement* PopUp() { return dynamic_cast<WindowAchievement*>(UIManager::GetWindowUI(EUI::window_achievement)); }
    std::string Title() { return PopUp() && PopUp()->m_TitleText ? PopUp()->m_TitleText->text() : "(closed)"; }
    std::string Content() { return PopUp() && PopUp()->m_ContentText ? PopUp()->m_ContentText->text() : "(closed)"; }
    const AchievementQueryRow* Row(int32_t id) { return QueryDB::Achievement()->GetDataByID(id); }
    // Game time in frames of 1/30 s.
    void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }
    std::deque<const AchievementQueryRow*> m_Queue;
};

// Each entry lasts 1.3 s: a 0.3 s tween and a 1 s delay. The checks fall at about 1.2 s (row 1),
// 1.4 s (row 3), 2.7 s (row 5) and 4.0 s (row 7), just around the changes at 1.3, 2.6 and 3.9 s.
// The last wait ends at 5.8 s, past the final change at 5.2 s.
TEST_F(PopUpTest, EachEntryShowsForItsTweenAndOneSecondThenTheWindowCloses) {
    m_Queue = {Row(1), Row(3), Row(5)};
    NoticeServices::WindowAchievement_Open.Call(&m_Queue);
    ASSERT_TRUE(Until([&] { return PopUp() != nullptr; }));
    const float each = PopUp()->m_TweenerStart->duration() + WindowAchievement::DELAY_TIME;
    EXPECT_FLOAT_EQ(each, 1.3f);
    EXPECT_EQ(Title(), "成長");
    EXPECT_EQ(Content(), Row(1)->m_content);
    PopUp()->ClickWindowOutSide();  // does nothing
    Seconds(each - 0.1);
    EXPECT_EQ(Content(), Row(1)->m_content);
    // Queued meanwhile: shown by the same run after the current ones.
    m_Queue.push_back(Row(7));
    Seconds(0.2);
    EXPECT_EQ(Title(), "收集");
    EXPECT_EQ(Content(), Row(3)->m_content);
    Seconds(each);
    EXPECT_EQ(Title(), "羈絆");
    Seconds(each);
    EXPECT_EQ(Title(), "挑戰");
    EXPECT_EQ(Content(), Row(7)->m_content);
    Seconds(each + 0.5);
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_TRUE(m_Queue.empty());
}

TEST_F(PopUpTest, ClosingEmptiesTheQueue) {
    m_Queue = {Row(1), Row(3)};
    NoticeServices::WindowAchievement_Open.Call(&m_Queue);
    ASSERT_TRUE(Until([&] { return PopUp() != nullptr; }));
    // An entry leaves the queue when it is shown, not when it ends, so only row 3 is still
    // waiting.
    EXPECT_EQ(m_Queue.size(), 1u);
    ASSERT_TRUE(Until([&] { return PopUp()->IsOpened(); }));
    PopUp()->CloseBtnClick();
    Frames(15);  // the close tween, well before the next entry is due
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_achievement));
    EXPECT_TRUE(m_Queue.empty());  // row 3 is dropped, as the handler expects
}

}  // namespace

namespace {

TEST_F(PopUpTest, ACategoryWithoutANameClosesTheWindowAndDropsTheRest) {
    // A copy, so the shared table row keeps its category. The queue holds the copy's address, so
    // it must stay in scope until the queue is emptied.
    AchievementQueryRow unnamed = *Row(1);
    unnamed.m_achievementFlag = EAchievementFlag::eAF_None;  // text row 8000 does not exist
    m_Queue = {&unnamed, Row(3)};
    NoticeServices::WindowAchievement_Open.Call(&m_Queue);
    // About 0.67 s, less than one entry's 1.3 s, so a closed window here cannot be the normal end
    // of an entry.
    Frames(20);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_achievement));
    EXPECT_TRUE(m_Queue.empty());
}

}  // namespace

namespace {

// Adds the memory tab's needs to the fixture: placing red dots on memories, reading the shown
// memory cells, and removing the dots afterwards.
class MemoryTabTest : public AlbumTest {
protected:
    void TearDown() override {
        if (DB::IsValid() && DB::RedPoint()) {
            // The ids are copied before the removal, so the call does not read from the very set
            // it is taking ids out of.
            if (auto ids = DB::RedPoint()->GetRedPointByType(ERedPointType::eRPT_Memory))
                { const auto copy = *ids; DB::RedPoint()->RemoveRedPoint(ERedPointType::eRPT_Memory, copy); }
        }
        AlbumTest::TearDown();
    }
    static std::vector<int32_t> ListedMemories(const AchievementUI& ui) {
        std::vector<int32_t> out;
        for (size_t i = 0; i < ui.m_MemoryListElement.size(); ++i) {
            const MemoryListElement* c = ui.m_MemoryListElement[i];
            if (c->m_Data && Shown(c->m_Item)) out.push_back(c->m_Data->m_Id);
        }
        return out;
    }
    static void Dot(int32_t memoryID) {
        DB::RedPoint()->AddRedPoint(ERedPointType::eRPT_Memory, std::make_shared<ZyDB::RedPointDB::IdSet>(ZyDB::RedPointDB::IdSet{memoryID}));
    }
};

// Memory 2 has sort 1, so it comes before memory 1, and the number on a cell is the sort value,
// not the id. Only 2 is unlocked, which gives one cell with the read button and one with the
// locked mark in the same list.
TEST_F(MemoryTabTest, AListIsInSortOrderNumberedBySortAndLeavesHiddenMemoriesOut) {
    DB::Memory()->AddUnlock(2);
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    ui->SetPageMemoryList(EMemoryType::eMT_Char1);
    EXPECT_EQ(ui->m_PageState, EAchievementUIPageState::EAS_MemoryList);
    EXPECT_EQ(ListedMemories(*ui), (std::vector<int32_t>{2, 1, 4}));  // sort 1, 2, 3
    EXPECT_EQ(ui->m_MemoryListElement[0]->m_Number->text(), "1");
    EXPECT_EQ(ui->m_MemoryListElement[2]->m_Number->text(), "3");
    EXPECT_TRUE(Shown(ui->m_MemoryListElement[0]->m_ReadBtn));   // 2 unlocked
    EXPECT_TRUE(Shown(ui->m_MemoryListElement[1]->m_NotOpen));   // 1 locked
    EXPECT_FALSE(Shown(ui->m_MemoryListNoData));
    // The card tab: its only memory is never listed; the list is rebuilt for both toggles.
    ui->m_MemoryToggles[1]->SetIsOn(true);
    EXPECT_EQ(ui->m_DetailType, EMemoryDetailType::eMDT_Card);
    EXPECT_TRUE(ListedMemories(*ui).empty());
    EXPECT_TRUE(Shown(ui->m_MemoryListNoData));
    // Reopening a type starts on the main tab.
    ui->AchievementBack();
    EXPECT_EQ(ui->m_PageState, EAchievementUIPageState::EAS_Memory);
    ui->SetPageMemoryList(EMemoryType::eMT_Char1);
    EXPECT_EQ(ui->m_DetailType, EMemoryDetailType::eMDT_Main);
    EXPECT_EQ(ListedMemories(*ui).size(), 3u);
    // The shared type: the recommended title and the fifth banner.
    ui->SetPageMemoryList(EMemoryType::eMT_Same);
    EXPECT_EQ(ui->m_MemoryName->text(), Util::GetTextIndex(ETextIndex::eTI_8005_Recommend));
    EXPECT_FALSE(ui->m_MemoryName->text().empty());
    EXPECT_TRUE(Shown(ui->m_MemoryImgs[4]));
    EXPECT_FALSE(Shown(ui->m_MemoryImgs[0]));
}

TEST_F(MemoryTabTest, ADotLightsTheTabAtOnceTheTileNearItsClipsEndAndTheDetailToggle) {
    Dot(6);  // type 2, detail type 3
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(Shown(ui->m_MemoryHint));
    // The tiles' clip loops over 2 s: the dot shows from 1.7 s and goes at the start.
    engine::GameObject* tile2 = ui->m_Memorys[1]->m_Item.get();
    engine::GameObject* dot2 = UIElement::Find(tile2, "hint");
    engine::GameObject* dot1 = UIElement::Find(ui->m_Memorys[0]->m_Item.get(), "hint");
    ASSERT_NE(dot2, nullptr);
    ui->m_Toggles[2]->SetIsOn(true);  // the memory tab shows its tiles and their animation
    Frames(1);
    bool seen = false, hiddenAgain = false;
    float firstShown = -1;
    // 150 frames cover two full loops of the 2 s clip, enough to see the dot appear and go again.
    // Appearing at 1.7 s means about frame 51, and the tolerance of 0.15 s allows four frames
    // either way.
    for (int f = 0; f < 150; ++f) {  // five seconds
        Frames(1);
        if (dot2->activeSelf() && !seen) {
            seen = true;
            firstShown = static_cast<float>(f + 1) / 30.0f;
        } else if (seen && !dot2->activeSelf()) {
            hiddenAgain = true;
        }
        // Checked on every frame, because the first tile plays as well and must not show a dot
        // that belongs to type 2.
        EXPECT_FALSE(dot1->activeSelf());
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(hiddenAgain);
    EXPECT_NEAR(firstShown, 1.7f, 0.15f);
    ui->SetPageMemoryList(EMemoryType::eMT_Char2);
    // The dot's memory has detail type 3, so only that toggle's hint is expected, not the main
    // one's.
    EXPECT_TRUE(Shown(ui->m_MemoryToggleHints[EMemoryDetailType::eMDT_Special]));
    EXPECT_FALSE(Shown(ui->m_MemoryToggleHints[EMemoryDetailType::eMDT_Main]));
}

// The first opening sends the removal and hides the hint; the second finds no dot left and sends
// nothing, so Sent holds a single line.
TEST_F(MemoryTabTest, AReplayWithADotSendsOneRemovalAndALockedMemoryOpensWhereToGet) {
    Dot(6);
    DB::Memory()->AddUnlock(6);
    AchievementUI* ui = Album();
    ASSERT_NE(ui, nullptr);
    ui->SetPageMemoryList(EMemoryType::eMT_Char2);
    ui->m_MemoryToggles[2]->SetIsOn(true);
    ASSERT_EQ(ListedMemories(*ui), std::vector<int32_t>{6});
    MemoryListElement* cell = ui->m_MemoryListElement[0];
    EXPECT_TRUE(Shown(cell->m_Hint));
    ClearSent();
    // The removal gets its own recording stub here, as the fixture only replaces the claim
    // function.
    ASSERT_EQ(luaL_dostring(m_L, R"lua(
        function UIRemoveRedPoint(t, id) Sent[#Sent + 1] = "UIRemoveRedPoint(" .. tostring(t) .. "," .. tostring(id) .. ")" end)lua"), 0);
    cell->OpenMemory();  // no event name: the dot only
    cell->OpenMemory();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIRemoveRedPoint(6,6)"});
    EXPECT_FALSE(Shown(cell->m_Hint));
    EXPECT_EQ(DB::Misc()->DialogEventName(), "");
    // A locked memory of type 1.
    RegisterCommonWindowTypes();
    ui->SetPageMemoryList(EMemoryType::eMT_Char1);
    // This test unlocks only memory 6, so the first cell of type 1 is locked and leads to the
    // where-to-get window.
    ui->m_MemoryListElement[0]->OpenFromWindow();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_getway_memory); }));
    auto* w = dynamic_cast<WindowGetWayMemory*>(UIManager::GetWindowUI(EUI::window_getway_memory));
    ASSERT_NE(w, nullptr);
    // The window must carry the tapped cell's own row, so the pointers are compared, not just the
    // ids.
    EXPECT_EQ(w->m_Data, ui->m_MemoryListElement[0]->m_Data);
}

}  // namespace
