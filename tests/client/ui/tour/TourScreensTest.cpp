// The tour concert screens on the packed sample world with the tour's records
// written into the real store (tour 5202, group 1: stages 6001 to 6003, guard
// targets 1001 and 1002, dispatch missions 2, 3 and 5) and a Lua state that records
// each request: the hub's collect-all, fast pass, reward toasts and the end of the
// tour; the dispatch buttons by state; the stage window; the guard screen's quick
// set; the dispatch screen's refusals, cells and boxes; the team screen's refusals;
// the result's recovery and its ways out; the playback's back key and interrupt.
#include <gtest/gtest.h>

#include "client/common/Util.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/store/social/TourConcertDB.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/MainMenu.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/profile/ProfileTypes.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/ui/tour/TourConcertCards.h"
#include "client/ui/tour/TourConcertDispatchUI.h"
#include "client/ui/tour/TourConcertEndUI.h"
#include "client/ui/tour/TourConcertPerformanceUI.h"
#include "client/ui/tour/TourConcertProtectUI.h"
#include "client/ui/tour/TourConcertTeamUI.h"
#include "client/ui/tour/TourConcertUI.h"
#include "client/ui/tour/TourScreens.h"
#include "client/ui/tour/TourTypes.h"
#include "client/ui/tour/WindowTourConcert.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "client/ui/wish/WishTypes.h"
#include "engine/text/Format.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
// The tour's id and group; they are the first two arguments of each expected tour request string,
// as in "UIFastPassConcertTour,5202,1".
const ConcertKey kKey(5202, 1);

// Fixture of the tour tests. Its helpers write records straight into the store, open a screen and
// wait for it, and the tests then call the screen's methods and read back the recorded requests
// and toasts. Server answers are played by writing the store and then calling
// UIManager::OnRefresh.
class TourScreensTest : public ShopTest {
protected:
    // The Lua part hangs a catch-all on the globals: a lookup of an undefined name that starts
    // with "UI" yields a function that logs its name and arguments joined by commas, and other
    // undefined names stay nil. For the three calls that carry cards, the ids in CardIDMap are
    // added in brackets, so CardIDMap has to be a table before any of them runs.
    void SetUp() override {
        ShopTest::SetUp();
        // The types are registered before any test opens a screen. Wish and profile are needed as
        // well because the result screen leads to them.
        RegisterTourTypes();
        RegisterWishTypes();
        RegisterProfileTypes();
        RegisterCommonWindowTypes();
        // Every request function records its call; the card lists travel in CardIDMap.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            setmetatable(_G, { __index = function(_, name)
                if type(name) ~= "string" or name:sub(1, 2) ~= "UI" then return nil end
                return function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    if name == "UIDispatch" or name == "UISetGuardCard" or name == "UIEnterConcertTour" then
                        local ids = {}
                        for i = 1, #CardIDMap do ids[i] = tostring(CardIDMap[i]) end
                        parts[#parts + 1] = "[" .. table.concat(ids, " ") .. "]"
                    end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end })
            CardIDMap = {})"),
                  0);
        Player().SetIcon(1001);  // the player's avatar is a card of the table
    }
    static TourConcertDB& Tours() { return *DB::TourConcert(); }
    // Puts a card into the player's collection with the given level and star and returns the entry
    // AddCardByID gave.
    static CardData* Card(int32_t id, int32_t lv, int32_t star) {
        CardData* card = DB::Card()->AddCardByID(id);
        card->Lv = lv;
        card->Star = star;
        return card;
    }
    static const ZyMainMapQueryRow* Stage(int32_t id) { return QueryDB::MainMap()->GetDataByID(id); }
    // Searches the missions of the key's group for an id. Null means the group has no such
    // mission, and the tests pass the result on unchecked, so an id has to come from the sample
    // table.
    static const DispatchQueryRow* Mission(int32_t id) {
        for (const DispatchQueryRow* row : QueryDB::Dispatch()->GetDispatch(kKey.ConcertGroup))
            if (row->m_Id == id) return row;
        return nullptr;
    }
    // Writes one mission record while keeping the others of the tour. finish is an absolute time,
    // which is why callers pass kNow plus or minus seconds.
    static void Dispatch(int32_t id, EDispatchState state, int32_t finish, std::vector<int32_t> team = {}) {
        auto d = std::make_shared<DisPatchData>();
        d->m_ID = id;
        d->m_State = state;
        d->m_FinishTime = finish;
        d->m_ExecuteTeamID = std::move(team);
        TourConcertDB::DispatchMap map;
        // The earlier records are copied into the new map first, because the map is handed over as
        // a whole: after Dispatch(2, ...) and Dispatch(3, ...) the last map holds both. On the
        // first call there may be no map yet, hence the null test.
        if (auto* old = Tours().GetDispatchDatas(kKey))
            for (const auto& [k, v] : *old) map.Set(k, v);
        // Set comes after the copy so that the new record replaces an old one of the same id, as
        // when mission 2 goes from executing to finished.
        map.Set(id, d);
        Tours().AddDispatchData(kKey, std::move(map));
    }
    // A rival at a stage position with one card of the sample table.
    static TourConcertEnemyData* Rival(int32_t position, int32_t card) {
        // The position has to match the stage under test: 6001 to 6003 sit at 0 to 2, so a rival
        // for stage 6002 is made at 1.
        auto rival = std::make_shared<TourConcertEnemyData>(position);
        rival->SetEnemyBaseInfo(40001, "晨光男孩", 26, 1001, false, 1, 0);
        rival->SetEnemyBaseAttr(10, 10, 10, 10);
        rival->m_CardDatas = std::make_shared<std::vector<std::shared_ptr<CardData>>>();
        rival->m_CardDatas->push_back(std::make_shared<CardData>(card, 30, 2, false));
        rival->m_ProtectCard = std::make_shared<std::vector<int32_t>>();
        // Runs once the card list is filled; the stage window test then finds a wear record for
        // the card by its id.
        rival->InitHP();
        TourConcertDB::EnemyMap map;
        map.Set(position, rival);
        Tours().AddTourConcertEnemyData(kKey, std::move(map));
        // Looked up again in the store, so a test that changes the result changes what the screens
        // read.
        return Tours().GetTourConcertEnemyData(kKey, position);
    }
    TourConcertUI* OpenHub() {
        TourScreens::OpenHub(kKey);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. Callers that use the pointer assert on it themselves.
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert); }));
        Frames(50);  // past the buttons' cool-down
        return UIManager::GetUI<TourConcertUI>(EUI::ui_tourconcert);
    }
    // Waits until the given screen is topmost, lets the button cool-down pass and returns the
    // screen as S. The caller must check for null before using it; a timeout is reported with the
    // screen's name.
    template <class S>
    S* Top(EUI eui) {
        EXPECT_TRUE(Until([eui] { return UIManager::IsTopUI(eui); })) << UIName::GetUIName(eui);
        Frames(50);
        return UIManager::GetUI<S>(eui);
    }
    // The toasts shown since the last look.
    std::vector<std::string> NewToasts() {
        // Toasts() gives the whole list so far and m_Seen marks where the last look ended: with 3
        // seen and 5 in the list, the last 2 are returned. The min keeps the start inside the list
        // if it ever became shorter. Calling this and dropping the result discards older toasts
        // before a step.
        std::vector<std::string> all = Toasts();
        std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(std::min(m_Seen, all.size())), all.end());
        m_Seen = all.size();
        return out;
    }
    static std::string T(ETextIndex id) { return Util::GetTextIndex(id); }
    // How many toasts earlier calls of NewToasts have covered; 0 makes the first call return
    // whatever has been shown since the start.
    size_t m_Seen = 0;
};

// Follows the hub through collecting, fast pass, a locked stage, the reward toasts and the end of
// the tour. The steps build on each other: the second press of collect-all differs from the first
// by one flag in the store.
TEST_F(TourScreensTest, TheHubCollectsPassesFastToastsItsRewardsAndLeavesWithTheTour) {
    Tours().AddTourConcertStageData(kKey, 6001, std::make_shared<TourConcertData>(6001, true, false));
    // With the open stage at 2, the entry at index 2 of the stage list is still locked; the tap
    // further down relies on that.
    Tours().AddOpenStage(kKey, 2);
    TourConcertUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->m_StageList.size(), 3u);
    // Reading the requests also empties the record, so a bare call like this drops what opening
    // the screen sent and the next comparison sees one step.
    Requests();
    hub->GetReward();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIRewardAllConcertTour,5202,1"});
    // Marks the cleared stage's reward as taken, which leaves nothing to collect: the next press
    // has to answer with a toast and send nothing.
    Tours().GetTourConcertData(kKey, 6001)->m_IsGetReward = true;
    NewToasts();
    hub->GetReward();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(NewToasts(), std::vector<std::string>{T(ETextIndex::eTI_8502_RewardAllGet)});
    hub->FastPass();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIFastPassConcertTour,5202,1"});
    // A locked stage only toasts.
    hub->m_StageList[2]->ClickTourConcertStage();
    EXPECT_EQ(NewToasts(), std::vector<std::string>{T(ETextIndex::eTI_8503_StageNotOpen)});
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_tourconcert));
    // The drops of the tour: one toast per item; another payload shows nothing.
    ItemUpdateData drops;
    auto gold = std::make_shared<ZyItemData>(1, 1);
    gold->Amount = 300;
    auto book = std::make_shared<ZyItemData>(2, 301);
    book->Amount = 2;
    drops.AddItem(gold);
    drops.AddItem(book);
    // The payload is passed by pointer and stays owned by the test. The toasts are expected in the
    // order the items were added, gold before the book.
    UIManager::OnRefresh(ERefresh::eER_TourConcertReward, &drops);
    EXPECT_EQ(NewToasts(), (std::vector<std::string>{engine::Format(T(ETextIndex::eTI_5518_GetItemNum), "金幣", 300),
                                                    engine::Format(T(ETextIndex::eTI_5518_GetItemNum), "初級經驗書", 2)}));
    CardUpdateData other;
    UIManager::OnRefresh(ERefresh::eER_TourConcertReward, &other);
    // A refresh without a payload has to be ignored too, not dereferenced.
    UIManager::OnRefresh(ERefresh::eER_TourConcertReward, nullptr);
    EXPECT_TRUE(NewToasts().empty());
    // The tour ends: every screen but the home screen goes.
    UIManager::OnRefresh(ERefresh::eER_TourConcertReset, nullptr);
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu) && !UIManager::IsExistUI(EUI::ui_tourconcert); }));
}

// Ties each mission state to the marks a button shows: running shows the time, a waiting reward
// shows time and reward, a finished mission shows the finish mark, an idle one shows the reward,
// and a locked one shows the lock alone.
TEST_F(TourScreensTest, DispatchButtonsFillTheGroupsMissionsAndShowEachState) {
    // Missions 2 (after stage 0), 3 (after stage 2) and 5 (after stage 3).
    Tours().AddOpenStage(kKey, 3);
    // 3599 seconds are 59 minutes and 59 seconds, so the label has to read 00:59:59. One second
    // more would already change the hour digits.
    Dispatch(2, EDispatchState::eDS_Executing, kNow + 3599);
    // The finish time has passed by 10 seconds; the label must stop at 00:00:00 and not count
    // below zero.
    Dispatch(3, EDispatchState::eDS_WaitReward, kNow - 10);
    TourConcertUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    auto& b = hub->m_DisPatchBtns;
    // These three are dereferenced below, so the test stops here if a button was left without its
    // mission.
    ASSERT_TRUE(b[0]->m_Data && b[1]->m_Data && b[2]->m_Data);
    EXPECT_EQ(b[2]->m_Data->m_Id, 5);
    // The group has three missions, so the buttons from index 3 on carry no data.
    EXPECT_EQ(b[3]->m_Data, nullptr);
    EXPECT_EQ(b[4]->m_Data, nullptr);
    struct Look {
        bool lock, time, reward, finish;
        const char* text;
    };
    // Reads the active flags from the live objects, so it has to be called again after each
    // redraw.
    auto look = [](const DisPatchButton& d) {
        return Look{d.m_Lock->activeSelf(), d.m_Time->activeSelf(), d.m_Reward->activeSelf(), d.m_Finish->activeSelf(),
                    d.m_TimeTxt->text().c_str()};
    };
    // Running with 3599 s left; finished with the reward waiting; locked while the open stage is 3.
    Look l = look(*b[0]);
    EXPECT_TRUE(!l.lock && l.time && !l.reward && !l.finish);
    EXPECT_EQ(b[0]->m_TimeTxt->text(), "00:59:59");
    l = look(*b[1]);
    EXPECT_TRUE(!l.lock && l.time && l.reward && !l.finish);
    EXPECT_EQ(b[1]->m_TimeTxt->text(), "00:00:00");
    l = look(*b[2]);
    EXPECT_TRUE(l.lock && !l.time && !l.reward && !l.finish);
    b[2]->OpenDisPatchWindow();
    // The number in the toast is the stage the mission comes after, 3. An open stage of 3 is not
    // enough for it; the stage has to be cleared, which moves the open stage to 4.
    EXPECT_EQ(NewToasts(), std::vector<std::string>{engine::Format(T(ETextIndex::eTI_8509_StageOpenLimit), 3)});
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_tourconcert));
    // Stage 3 cleared: open; done and idle records.
    Tours().AddOpenStage(kKey, 4);
    Dispatch(2, EDispatchState::eDS_AllFinish, kNow - 100);
    Dispatch(5, EDispatchState::eDS_None, 0);
    // The records above were written without a refresh event, so the buttons are redrawn by hand
    // here.
    hub->SetDisPatchData();
    l = look(*b[0]);
    EXPECT_TRUE(!l.lock && !l.time && !l.reward && l.finish);
    l = look(*b[2]);
    EXPECT_TRUE(!l.lock && !l.time && l.reward && !l.finish);
    b[2]->OpenDisPatchWindow();
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert_dispatch); }));
}

// Opens the window of stage 6002 twice, before and after it is cleared, and checks which half is
// shown, the rival's wear, and that the end of the tour takes the window away.
TEST_F(TourScreensTest, TheStageWindowShowsItsStageTheRivalsWearAndClosesWithTheTour) {
    Card(1001, 30, 1);
    TourConcertEnemyData* rival = Rival(1, 1003);
    // Worn to half in every attribute.
    TourConcertHPData* hp = rival->GetCardHpData(1003);
    ASSERT_TRUE(hp);
    // Equal halves give 50 whether the percentage is taken over the sums, 200 of 400, or for each
    // attribute by itself, so the expected text does not depend on the way of averaging.
    hp->m_TotalHp = {100, 100, 100, 100};
    hp->m_NowHp = {50, 50, 50, 50};
    // Checked before any window opens, so that a wrong "50%" below points at the window and not at
    // this setup.
    ASSERT_EQ(hp->GetCardHpPercent(), 50);
    OpenHub();
    struct Case {
        bool finish;
    };
    // The uncleared case has to come first: the hub is opened again at the end of that pass, and
    // the second pass needs it.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.finish);
        TourScreens::OpenStageWindow(kKey, Stage(6002), c.finish);
        WindowTourConcert* w = nullptr;
        ASSERT_TRUE(Until([&] {
            w = dynamic_cast<WindowTourConcert*>(UIManager::GetWindowUI(EUI::window_tourconcert));
            // The window can be registered before its scene data is there, so the wait covers
            // both. The cast gives null while no such window exists.
            return w && w->m_sceneData;
        }));
        EXPECT_EQ(w->m_EnemyName->text(), "晨光男孩");
        EXPECT_EQ(w->m_EnemyRank->text(), "Rank 26");
        EXPECT_EQ(w->m_WindowStart->gameObject()->activeSelf(), !c.finish);
        EXPECT_EQ(w->m_WindowClearGo->activeSelf(), c.finish);
        EXPECT_TRUE(w->m_EnemyCard[0]->m_Card->activeSelf());
        EXPECT_EQ(w->m_EnemyCard[0]->m_HpTxt->text(), "50%");
        EXPECT_FALSE(w->m_EnemyCard[1]->m_Card->activeSelf());  // a rival of one card
        // The tour ends: the window goes at once.
        UIManager::OnRefresh(ERefresh::eER_TourConcertReset, nullptr);
        // Checked without waiting, since the window has to be gone by the time the refresh
        // returns.
        EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_tourconcert));
        if (!c.finish) {
            // The reset also closes the hub under the window. Waiting for the home screen first
            // keeps the next OpenHub from finding the old hub still on its way out.
            ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
            OpenHub();
        }
    }
}

// Runs the quick set from five starting teams and compares the team, the toasts and the bonus,
// then confirms the last team. The guard team has two slots, and 0 stands for an empty one.
TEST_F(TourScreensTest, QuickSetPlacesTheTargetsOrFillsFromTheHighestLevels) {
    // Targets 1001 and 1002; parameters 1004 = 30 (a plain guard) and 1005 = 70 (a target).
    struct Case {
        const char* name;
        std::vector<int32_t> owned;  // beside 1003 (level 40), 1006 (30) and 1004 (20)
        std::vector<int32_t> before, after;
        std::vector<std::string> toasts;
        // The sum over the filled slots, 70 for a target and 30 for another card: two targets give
        // 140%, one target and one other 100%, two others 60%, and a single other card 30%.
        const char* percent;
    };
    const std::string done = T(ETextIndex::eTI_8556_FastSetComplete);
    // lacks1 is expected when card 1001 is not owned and lacks2 when 1002 is not; both follow the
    // completion toast.
    const std::string lacks1 = engine::Format(T(ETextIndex::eTI_8551_NotHave), "練習室的夜晚");
    const std::string lacks2 = engine::Format(T(ETextIndex::eTI_8551_NotHave), "寫給你的旋律");
    // The expected teams fit a fill by slot number: an empty slot takes the card at its own place
    // in the level order. With 1001 in slot 0, slot 1 gets 1006, second by level, and not 1003.
    // From [0, 1003], slot 0 would get 1003, which is already in the team, so it stays empty. With
    // both targets owned, 1001 lands in the slot that was empty and 1002 replaces 1003.
    const Case cases[] = {
        {"both owned, [X, 0]", {1001, 1002}, {1003, 0}, {1002, 1001}, {done}, "140%"},
        {"neither owned, empty", {}, {0, 0}, {1003, 1006}, {done, lacks1, lacks2}, "60%"},
        {"the first owned, empty", {1001}, {0, 0}, {1001, 1006}, {done, lacks2}, "100%"},
        {"the second owned, [0, highest]", {1002}, {0, 1003}, {1002, 1003}, {done, lacks1}, "100%"},
        {"neither owned, [0, highest]: slot 0 stays empty", {}, {0, 1003}, {0, 1003}, {done, lacks1, lacks2}, "30%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The collection is kept from case to case, so the cards are removed first; otherwise a
        // target owned in one case would still be owned in the next.
        for (int32_t id : {1001, 1002, 1003, 1004, 1006}) DB::Card()->RemoveCardByID(id);
        Card(1003, 40, 1);
        Card(1006, 30, 1);
        Card(1004, 20, 1);
        // Targets get level 10, below each of the other cards, so a choice by level alone would
        // never put them first.
        for (int32_t id : c.owned) Card(id, 10, 1);
        // The getter returns a reference, so this writes the stored team. It has to happen before
        // the screen opens and reads it.
        Tours().GetProtectMember(kKey) = c.before;
        TourScreens::OpenProtect(kKey);
        auto* guard = Top<TourConcertProtectUI>(EUI::ui_tourconcert_protect);
        ASSERT_TRUE(guard);
        // Drops toasts from opening the screen, so that the comparison below sees those of the
        // quick set.
        NewToasts();
        guard->FastSet();
        EXPECT_EQ(*guard->m_TeamTemp, c.after);
        EXPECT_EQ(NewToasts(), c.toasts);
        EXPECT_EQ(guard->m_ProtectPercent->text(), c.percent);
        guard->BackBtnClick();
        // The old screen has to be gone before the next case opens it, or Top could return the
        // previous one with its old team.
        ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_tourconcert_protect); }));
    }
    // Confirm: sent as it is, and the toast at once; the tour's end leaves the screen.
    TourScreens::OpenProtect(kKey);
    auto* guard = Top<TourConcertProtectUI>(EUI::ui_tourconcert_protect);
    ASSERT_TRUE(guard);
    Requests();
    NewToasts();
    guard->SetTourConcertTeam();
    // The stored team is still [0, 1003] from the last case. The 2 counts slots and not cards: the
    // empty slot is sent as 0.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UISetGuardCard,5202,1,2,[0 1003]"});
    EXPECT_EQ(NewToasts(), std::vector<std::string>{T(ETextIndex::eTI_8557_ApplyNowSetting)});
    UIManager::OnRefresh(ERefresh::eER_TourConcertReset, nullptr);
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
}

// Walks one mission through its life on the dispatch screen: an empty team refused, picking and
// packing cards, sending, then giving up and speeding up, which both ask before a request goes
// out.
TEST_F(TourScreensTest, TheDispatchScreenRefusesWithToastsAndAsksBeforeSpeedingUpOrGivingUp) {
    // Mission 5 names 1003 (SSR), 1004 (N), 1001 (R) and 1002 (SR); parameters 1006 = 10,
    // 1007 = 5, 1008 = 10, 1009 = 20.
    Card(1003, 30, 3);
    Card(1001, 30, 2);
    // Mission 5 comes after stage 3, so an open stage of 4 is the first that unlocks it.
    Tours().AddOpenStage(kKey, 4);
    TourScreens::OpenDispatch(kKey, Mission(5));
    auto* ui = Top<TourConcertDispatchUI>(EUI::ui_tourconcert_dispatch);
    ASSERT_TRUE(ui);
    std::vector<std::string> percents;
    std::vector<bool> notOwned;
    // The expected percentages fit 10 for each star plus a share by rarity of 0, 5, 10 or 20 for
    // N, R, SR or SSR. Card 1003 gives 3 * 10 + 20 = 50, 1004 gives 10 + 0 = 10, 1001 gives 2 * 10
    // + 5 = 25 and 1002 gives 10 + 10 = 20.
    for (auto& cell : ui->m_TourConcertDispatchCards) {
        percents.push_back(cell->m_Percent->text());
        notOwned.push_back(cell->m_NotGet->gameObject()->activeSelf());
    }
    // Owned at their star; the others counted at one star.
    EXPECT_EQ(percents, (std::vector<std::string>{"50%", "10%", "25%", "20%"}));
    EXPECT_EQ(notOwned, (std::vector<bool>{false, true, false, true}));
    Requests();
    ui->GoDispatch();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(NewToasts(), std::vector<std::string>{T(ETextIndex::eTI_8752_AtLeastOne)});
    // A card not owned opens where to get it instead of joining.
    ui->m_TourConcertDispatchCards[1]->ClickSelf();
    EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_getway); }));
    EXPECT_EQ(ui->m_TeamTemp, (std::vector<int32_t>{0, 0, 0}));
    // Removed by hand so that the steps below work on the dispatch screen with no window over it.
    UIManager::OnDestroyWindowUI(UIManager::GetWindowUI(EUI::window_getway)->gameObject());
    // [A, B, 0]: A out leaves [0, B, 0]; the next goes to slot 0; a fourth is refused.
    ui->SelectCard(1003);
    ui->SelectCard(1001);
    ui->SelectCard(1003);
    EXPECT_EQ(ui->m_TeamTemp, (std::vector<int32_t>{0, 1001, 0}));
    // 1003 goes to slot 0, 1004 to slot 2, and 1002 finds no free slot. 1004 joins although it is
    // not owned: the cell's tap makes that distinction, SelectCard does not.
    for (int32_t id : {1003, 1004, 1002}) ui->SelectCard(id);
    EXPECT_EQ(ui->m_TeamTemp, (std::vector<int32_t>{1003, 1001, 1004}));
    EXPECT_EQ(NewToasts(), std::vector<std::string>{T(ETextIndex::eTI_8760_DispatchFull)});
    EXPECT_EQ(ui->m_UseCard->text(), "3/3");
    ui->GoDispatch();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIDispatch,5202,1,5,3,[1003 1001 1004]"});
    // Sent: the team stays, Go sends nothing more.
    Dispatch(5, EDispatchState::eDS_Executing, kNow + 600, {1003, 1001, 1004});
    UIManager::OnRefresh(ERefresh::eER_TourConcertDispatch, nullptr);
    EXPECT_TRUE(ui->m_Executing->activeSelf());
    EXPECT_FALSE(ui->m_BtnGo->gameObject()->activeSelf());
    // Before sending, this tap would have taken 1003 out of the team; a running mission must keep
    // its members.
    ui->SelectCard(1003);
    EXPECT_EQ(ui->m_TeamTemp, (std::vector<int32_t>{1003, 1001, 1004}));
    // Called directly, although the button is hidden, to show that the method itself refuses.
    ui->GoDispatch();
    EXPECT_TRUE(Requests().empty());
    // Giving up asks first.
    ui->GiveUpDispatch();
    EXPECT_EQ(BoxText(), T(ETextIndex::eTI_8758_GiveUp));
    EXPECT_TRUE(Requests().empty());
    Box()->OnYesButton();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIGiveUpDispatch,5202,1,5"});
    CloseBox();
    // Speeding up for 20 gems with 19: the gem offer instead of the request.
    Player().Currency[static_cast<size_t>(ECurrencyType::eCI_PayGem)] = 19;
    ui->SpeedUpDispatch();
    EXPECT_EQ(BoxText(), engine::Format(T(ETextIndex::eTI_8753_SpeedUp), 20));
    Box()->OnYesButton();
    // A few frames let the question close and the gem offer take its place before its text is
    // read.
    Frames(3);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(BoxText(), Util::GetTextIndex(ETextIndex::eTI_283_DiamondNotEnough));
    CloseBox();
    // The rewards: one toast per item.
    ItemUpdateData drops;
    auto book = std::make_shared<ZyItemData>(2, 301);
    book->Amount = 40;
    drops.AddItem(book);
    NewToasts();
    // The same refresh as on the hub, but this screen uses its own toast text, 8751 and not 5518.
    UIManager::OnRefresh(ERefresh::eER_TourConcertReward, &drops);
    EXPECT_EQ(NewToasts(), std::vector<std::string>{engine::Format(T(ETextIndex::eTI_8751_Get), "初級經驗書", 40)});
}

// Covers the refusals of the team screen and what it sends. Four cards are owned for three slots,
// so the last pick has to be turned away.
TEST_F(TourScreensTest, TheTeamScreenRefusesAFullTeamAnEmptyOneAndAWornMemberAndSendsEachGo) {
    for (int32_t id : {1001, 1003, 1004, 1006}) Card(id, 30, 1);
    // GetNowTourConcertCardHpPercent below takes no key, so the current tour is set to the one
    // whose wear record the test changes.
    Tours().m_NowConcertKey = kKey;
    OpenHub();
    TourScreens::OpenTeam(kKey, 6002);
    auto* team = Top<TourConcertTeamUI>(EUI::ui_tourconcert_team);
    ASSERT_TRUE(team);
    EXPECT_EQ(team->m_TeamTemp, (std::vector<int32_t>{0, 0, 0}));
    // Go looks dimmed while nobody is in the team, and as the template draws it once someone is.
    ASSERT_TRUE(team->m_BtnGoImg);
    // Kept for comparison with the colour after the picks. Comparing the two avoids tying the test
    // to the exact tint of the template.
    const engine::Color dimmed = team->m_BtnGoImg->color();
    Requests();
    team->GoNext();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(NewToasts(), std::vector<std::string>{T(ETextIndex::eTI_8702_AtLeastOne)});
    for (int32_t id : {1001, 1003, 1004, 1006}) team->SelectCard(id);
    EXPECT_EQ(team->m_TeamTemp, (std::vector<int32_t>{1001, 1003, 1004}));
    EXPECT_EQ(NewToasts(), std::vector<std::string>{T(ETextIndex::eTI_8711_TourConcertTeamFull)});
    const engine::Color lit = team->m_BtnGoImg->color();
    // Lit means less green and a wider gap between red and green than when dimmed.
    EXPECT_LT(lit.g, dimmed.g);
    EXPECT_GT(lit.r - lit.g, dimmed.r - dimmed.g);
    // A member tapped again leaves and the team packs.
    team->SelectCard(1001);
    // The others move forward, from [1001, 1003, 1004] to [1003, 1004, 0]. The dispatch screen
    // differs here: it leaves the gap where the card was.
    EXPECT_EQ(team->m_TeamTemp, (std::vector<int32_t>{1003, 1004, 0}));
    // Each Go sends; the stage's position in the tour is 1.
    team->GoNext();
    team->GoNext();
    // After the key come the stage's position 1 and the slot count 3, which includes the empty
    // slot sent as 0.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIEnterConcertTour,5202,1,1,3,[1003 1004 0]",
                                                    "UIEnterConcertTour,5202,1,1,3,[1003 1004 0]"}));
    EXPECT_EQ(Tours().m_NowTeamCards, team->m_TeamTemp);
    // A member worn out in this tour: the box, no request.
    TourConcertHPData* hp = Tours().GetOrNewSelfCardHP(kKey, 1004);
    ASSERT_TRUE(hp);
    for (auto& v : hp->m_NowHp) v = 0;
    ASSERT_EQ(Tours().GetNowTourConcertCardHpPercent(1004), 0);
    team->GoNext();
    EXPECT_EQ(BoxText(), T(ETextIndex::eTI_8701_TeamCantFight));
    EXPECT_TRUE(Requests().empty());
}

// Follows the way from the team screen into the playback and out again by a server interrupt, then
// repeats the server's answer with no rival in the store.
TEST_F(TourScreensTest, TheStageAnswerOpensThePlaybackWhoseBackKeyAsksAndWhoseInterruptLeavesForTheHub) {
    Card(1001, 30, 1);
    Rival(1, 1003);
    Tours().m_NowConcertKey = kKey;
    OpenHub();
    TourScreens::OpenTeam(kKey, 6002);
    auto* team = Top<TourConcertTeamUI>(EUI::ui_tourconcert_team);
    ASSERT_TRUE(team);
    team->SelectCard(1001);
    team->GoNext();
    // The server lets the player in (flow 49 op 10 writes the stage, then refresh 103).
    Tours().m_NowStageID = 6002;
    UIManager::OnRefresh(ERefresh::eER_EnterTourConcertStage, nullptr);
    auto* play = Top<TourConcertPerformanceUI>(EUI::ui_tourconcert_performance);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->m_StageID, 6002);
    EXPECT_EQ(play->m_TeamID, (std::vector<int32_t>{1001, 0, 0}));
    // The back key is the skip: paused under its box; No resumes exactly what it stopped.
    play->OnBackKey();
    EXPECT_TRUE(play->m_PauseSet.IsPaused());
    EXPECT_EQ(BoxText(), T(ETextIndex::eTI_4701_SkipPerformance));
    Box()->OnNoButton();
    EXPECT_FALSE(play->m_PauseSet.IsPaused());
    EXPECT_NE(play->m_State, ETourConcertPerformanceState::eTPS_End);
    Requests();
    // The server interrupts: the team, playback and result screens go, the hub is on top.
    UIManager::OnRefresh(ERefresh::eER_TourConcertErrorInterrupt, nullptr);
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert); }));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_tourconcert_team));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_tourconcert_performance));
    // Being interrupted must not send anything, such as a result for the stage that was cut off.
    EXPECT_TRUE(Requests().empty());
    // Without a rival for the stage the answer opens nothing.
    Tours().m_EnemyDic.clear();
    TourScreens::OpenTeam(kKey, 6002);
    ASSERT_TRUE(Top<TourConcertTeamUI>(EUI::ui_tourconcert_team));
    UIManager::OnRefresh(ERefresh::eER_EnterTourConcertStage, nullptr);
    // Nothing is expected to happen, so there is no condition to wait for; a fixed number of
    // frames gives a wrongly opened screen time to appear.
    Frames(20);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_tourconcert_team));
}

// Adds the result screen to the tour fixture. The tests open it directly from two scores, without
// playing a stage.
class TourEndTest : public TourScreensTest {
protected:
    TourConcertEndUI* OpenEnd(int32_t player, int32_t rival) {
        // The scores go into the store before the screen opens, since OpenEnd passes just the key
        // and the stage position.
        Tours().m_TourConcertNowData.m_PlayerScore = player;
        Tours().m_TourConcertNowData.m_EnemyScore = rival;
        TourScreens::OpenEnd(kKey, 1);
        return Top<TourConcertEndUI>(EUI::ui_tourconcert_end);
    }
};

// Checks the border between losing and winning, 500 to 500 against 501 to 500, and the paid
// recovery on both sides of its price of 50.
TEST_F(TourEndTest, ATieLosesAndRecoveryAsksPaysAndReturnsToTheHub) {
    OpenHub();
    TourConcertEndUI* end = OpenEnd(500, 500);
    ASSERT_TRUE(end);
    EXPECT_FALSE(end->m_Win->activeSelf());
    EXPECT_TRUE(end->m_Lose->activeSelf());
    EXPECT_EQ(end->m_TotalScore->text(), "500");
    Requests();
    // 49 gems of the 50 (parameter 1013): the gem offer, the result stays.
    Player().Currency[static_cast<size_t>(ECurrencyType::eCI_PayGem)] = 49;
    end->Recover();
    EXPECT_EQ(BoxText(), engine::Format(T(ETextIndex::eTI_8808_TourConcertRecoverCheck), 50));
    Box()->OnYesButton();
    Frames(3);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(BoxText(), Util::GetTextIndex(ETextIndex::eTI_283_DiamondNotEnough));
    CloseBox();
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_tourconcert_end));
    // Exactly the price: sent, and back to the hub at once.
    Frames(50);
    Player().Currency[static_cast<size_t>(ECurrencyType::eCI_PayGem)] = 50;
    end->Recover();
    ASSERT_TRUE(Box());
    Box()->OnYesButton();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIResumeConcertTour,5202,1,1"});
    // Recovery leaves without waiting for an answer; no refresh is played between the request and
    // the return to the hub.
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert) && !UIManager::IsExistUI(EUI::ui_tourconcert_end); }));
    // A win.
    end = OpenEnd(501, 500);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->m_Win->activeSelf());
    EXPECT_FALSE(end->m_Lose->activeSelf());
}

// Presses each of the four buttons from a fresh result screen, then goes back to show that the hub
// was kept underneath.
TEST_F(TourEndTest, EachWayOutOpensItsScreenOverTheHub) {
    Card(1001, 30, 1);
    OpenHub();
    struct Case {
        const char* name;
        // A pointer to the button's handler, so one loop can press a different button for each
        // case.
        void (TourConcertEndUI::*button)();
        EUI opened;
    };
    const Case cases[] = {{"strengthen", &TourConcertEndUI::Strengh, EUI::ui_card},
                          {"wish", &TourConcertEndUI::Gacha, EUI::ui_wish},
                          {"profile", &TourConcertEndUI::Company, EUI::ui_company},
                          {"gems", &TourConcertEndUI::Diamond, EUI::ui_itemmall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TourConcertEndUI* end = OpenEnd(0, 10);
        ASSERT_TRUE(end);
        Requests();
        (end->*c.button)();
        ASSERT_TRUE(Until([&] { return UIManager::IsTopUI(c.opened); }));
        EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_tourconcert_end));
        // Strengthening has to land on page 1 of the card screen, not merely open it.
        if (c.opened == EUI::ui_card) {
            EXPECT_EQ(UIManager::GetUI<CardUI>(EUI::ui_card)->m_Page, 1);
        }
        if (c.opened == EUI::ui_itemmall) {
            // Opening the shop asks the server for its sold-out state, and that is the one request
            // expected on this way.
            EXPECT_EQ(Requests(), std::vector<std::string>{"UICheckItemmallSoldOutRefresh"});
        }
        Frames(50);
        // The four screens are closed through their common base MainMenu, once the cool-down has
        // passed.
        UIManager::GetUI<MainMenu>(c.opened)->BackBtnClick();
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert); }));
    }
}

}  // namespace
