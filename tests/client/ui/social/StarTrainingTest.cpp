// The notebook's training tab over the packed sample world: the slot states and
// their count-downs, the limit, the duration window's gold check, the own card's
// choice panel and the salary cap, drawn from the real training store.
#include <gtest/gtest.h>

#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/social/SocialTypes.h"
#include "client/ui/social/StarTraining.h"
#include "engine/ui/Selectable.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "client/ui/widgets/windows/WindowFilter.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using shoptest::EUI;
using shoptest::kNow;

// One table row per edge of Split. 3725 seconds is 1 * 3600 + 2 * 60 + 5 and gives 1, 2, 5, while
// 86399 is the last second below a full day. A count below zero, which a training past its end
// would produce, comes back as three zeros and not as negative parts. The seconds streamed after
// each check tell which row failed.
TEST(TrainingRulesTest, RemainingTimesSplitIntoHoursMinutesAndSeconds) {
    struct Case {
        int64_t seconds, h, m, s;
    } cases[] = {{3661, 1, 1, 1}, {3725, 1, 2, 5}, {1, 0, 0, 1}, {0, 0, 0, 0}, {-5, 0, 0, 0}, {86399, 23, 59, 59}};
    for (const Case& c : cases) {
        const TrainingRules::Remaining r = TrainingRules::Split(c.seconds);
        EXPECT_EQ(r.hours, c.h) << c.seconds;
        EXPECT_EQ(r.minutes, c.m) << c.seconds;
        EXPECT_EQ(r.seconds, c.s) << c.seconds;
    }
}

// Shared ground for the training tests: it records the requests made through Lua, gives the player
// a known level and purse, and offers helpers that fill the training store before the notebook is
// opened. Tests fill the store first and open the tab afterwards, so the slots are drawn from
// finished data.
class StarTrainingTest : public shoptest::ShopTest {
protected:
    // These are friend IDs, not card IDs. Slots are looked up by them, and a start request carries
    // both, as in 20001,1004.
    static constexpr int32_t kRain = 20001, kZhe = 20002, kMoon = 20003;

    void SetUp() override {
        ShopTest::SetUp();
        RegisterSocialTypes();
        RegisterCommonWindowTypes();
        // Replaces the request functions with recorders, so a test can compare what would have
        // been sent. Each call becomes its name and arguments joined by commas:
        // UIStartStarTraining(20001, 1004, 0) is stored as "UIStartStarTraining,20001,1004,0". The
        // extra parentheses around select keep only its first result, because select(i, ...)
        // returns all arguments from i onward.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIStartStarTraining", "UIRemoveStarTraining", "UIRewardStarTraining",
                                    "UIRewardSalary", "UIUpdatePlayerStarTrainingData" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
        Player().SetLV(1);  // the sample level table allows two trainings at level 1
        // Currency 1 is the gold the duration window checks. 1000 covers the prices used here, so
        // a refusal over gold only appears where a test lowers it.
        Player().Currency[1] = 1000;
    }
    void Seconds(double s) { m_Rt->Seconds(s); }
    static StarTrainingDB& St() { return *DB::StarTraining(); }
    // Friends' offered cards: 1004 (character 4), 1003 (character 3), 1002 (character 2).
    static void Offer() {
        // The map is keyed by friend, with the card that friend offers as the value. It is built
        // afresh on each call and moved into the store.
        StarTrainingDB::CardMap cards;
        cards.TryAdd(kRain, std::make_shared<CardData>(1004, 18, 2, false));
        cards.TryAdd(kZhe, std::make_shared<CardData>(1003, 25, 1, false));
        cards.TryAdd(kMoon, std::make_shared<CardData>(1002, 30, 3, false));
        St().SetFriendStarTrainingData(std::move(cards));
    }
    // Puts one training into the store. endTime is an absolute server time: kNow + 3661 leaves
    // 1:01:01 to run, and kNow - 10 is already finished. Name, level, star and the 3600 are the
    // same for each friend, so tests should tell trainings apart by friend or card ID. The store's
    // update follows the new record, so that its state is worked out before a test reads it.
    static void Train(int32_t friendID, int32_t cardID, int32_t endTime) {
        St().SetStarTrainingData(std::make_shared<BaseStarTrainingData>(friendID, "阿哲", cardID, 25, 1, false, 3600, endTime));
        St().UpdateStarTrainingData();
    }
    // Page 2 is chosen in the opening callback, and two frames then pass before the slots are
    // read. Callers assert the returned pointer before they use it.
    NotebookUI* OpenTraining() {
        NotebookUI* ui = OpenScreen<NotebookUI>(EUI::ui_notebook, [](NotebookUI* n) { n->SetPage(2); });
        Frames(2);
        return ui;
    }
    // Finds the slot now showing a friend. Elements without data are passed over, and nullptr
    // means the friend has no slot, which is how the tests see that a filter left someone out. The
    // pointer is borrowed from the notebook's own list.
    static TrainingFriendElemet* Slot(NotebookUI* ui, int32_t friendID) {
        for (auto& e : ui->m_TrainingElements)
            if (e->m_Data && e->m_Data->m_FriendID == friendID) return e.get();
        return nullptr;
    }
    // A null reference counts as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // The same question for a component, answered by the game object it sits on. A plain
    // GameObject reference still picks the overload above, since a non-template match wins.
    template <class T>
    static bool Shown(const engine::Ref<T>& c) { return c && c->gameObject()->activeSelf(); }
};

// kZhe's running training comes before idle kRain although 20001 is the lower ID, so the order
// follows the state and not the ID. kMoon's card is offered too, but gets no slot until its
// character group is switched on.
TEST_F(StarTrainingTest, SlotsGoFinishedRunningIdleAndTheDefaultFilterLeavesTheSecondGroupOut) {
    Offer();
    Train(kZhe, 1003, kNow + 3661);
    NotebookUI* ui = OpenTraining();
    ASSERT_TRUE(ui);
    std::vector<int32_t> order;
    for (auto& e : ui->m_TrainingElements)
        if (e->m_Data) order.push_back(e->m_Data->m_FriendID);
    EXPECT_EQ(order, (std::vector<int32_t>{kZhe, kRain}));  // 1002 is of character 2
    // One training is under way, and level 1 allows two.
    EXPECT_EQ(TextAt(ui->gameObject(), "screen/page_training/txt_count"), "同時培訓 1/2");
    TrainingFriendElemet* zhe = Slot(ui, kZhe);
    ASSERT_TRUE(zhe);
    EXPECT_EQ(zhe->m_Time->text(), "剩餘 1:01:01");
    EXPECT_TRUE(Shown(zhe->m_RunPanel));
    EXPECT_FALSE(Shown(zhe->m_BtnStart));
    EXPECT_TRUE(Shown(Slot(ui, kRain)->m_BtnStart));

    // Index 2 picks the character filter and index 1 its second group. The flag is set directly
    // here, without the filter window, so the page has to be asked to fill its slots again before
    // kMoon can appear.
    ui->m_TrainingFriendFilter[2][1] = true;
    ui->SetPageTrainingFriendData();
    EXPECT_TRUE(Slot(ui, kMoon));
}

// Covers the round trip between notebook and window: the window's toggles start from the
// notebook's filter, and ChangeSort writes them back. m_Sort3[1] in the window stands for
// m_TrainingFriendFilter[2][1] in the notebook.
TEST_F(StarTrainingTest, TheFilterWindowEditsTheSlotFilterAndItsOkRedrawsTheSlots) {
    Offer();
    NotebookUI* ui = OpenTraining();
    ASSERT_TRUE(ui);
    ui->OpenTrainingFilter();
    // The window comes up over some frames, so the test polls for it before asking for the
    // pointer.
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_filter); }));
    auto* w = dynamic_cast<WindowFilter*>(UIManager::GetWindowUI(EUI::window_filter));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_Type, ZyType::EFT_StarTraining);
    ASSERT_EQ(w->m_Sort3.size(), 5u);
    EXPECT_FALSE(w->m_Sort3[1]->isOn());  // the notebook's default for the second group
    w->m_Sort3[1]->SetIsOn(true);
    Frames(20);  // the open tween and the button cool-down
    // No redraw is requested by the test after this call. kMoon's slot can only be there if
    // ChangeSort redraws the slots itself.
    w->ChangeSort();
    EXPECT_TRUE(ui->m_TrainingFriendFilter[2][1]);
    EXPECT_TRUE(Slot(ui, kMoon));
}

// The client turns a slot finished by its own clock. The training ends at kNow + 1, and when the
// server time equals that value nothing remains, so the end second itself already counts as
// finished.
TEST_F(StarTrainingTest, TheTickAfterTheLastSecondTurnsTheSlotFinishedWithoutARequest) {
    Offer();
    Train(kZhe, 1003, kNow + 1);
    NotebookUI* ui = OpenTraining();
    ASSERT_TRUE(ui);
    TrainingFriendElemet* zhe = Slot(ui, kZhe);
    ASSERT_TRUE(zhe);
    EXPECT_EQ(zhe->m_Time->text(), "剩餘 0:00:01");
    // The clock has to move before the refresh is raised, because the tick compares the end time
    // with the server time of that moment. The slot is updated in place, so the pointer taken
    // earlier is read again below.
    DB::System()->SetSyncServerTime(kNow + 1);
    UIManager::OnRefresh(ERefresh::eER_UpdateStarTrainingCD, nullptr);
    EXPECT_EQ(zhe->m_Data->m_State, StarTrainingData::eFinished);
    EXPECT_EQ(zhe->m_Time->text(), "剩餘 0:00:00");
    EXPECT_TRUE(Shown(zhe->m_FinishPanel));
    EXPECT_FALSE(Shown(zhe->m_RunPanel));
    EXPECT_TRUE(Requests().empty());
    zhe->CancelTrainingCheck();  // finished: no box
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
    // Collecting names only the friend, not the card.
    zhe->GetReward();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIRewardStarTraining,20002"}));
}

// A place is freed by collecting a training, not by its running out. One finished and one running
// training make 2, which equals the limit, so idle kRain gets a toast and no duration window.
TEST_F(StarTrainingTest, FinishedTrainingsCountTowardTheLimit) {
    Offer();
    Train(kZhe, 1003, kNow - 10);  // finished, not collected
    Train(kMoon, 1002, kNow + 100);
    NotebookUI* ui = OpenTraining();
    ASSERT_TRUE(ui);
    ASSERT_EQ(St().GetNowTrainging(), 2);
    ASSERT_EQ(St().m_MaxTrainingTimes, 2);
    Slot(ui, kRain)->OpenLessionWindow();
    EXPECT_EQ(Toasts().back(), "同時培訓的數量已達上限。");
    // The window would need some frames to appear, so its absence is checked only after a few have
    // passed.
    Frames(3);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_select_trainingtime));
}

// With all toggles off, the window falls back to option 0 for both the price check and the
// request. That option costs 120 for card 1004, so 119 gold is refused and 120 is accepted: the
// price may use up the whole purse.
TEST_F(StarTrainingTest, OkWithNoOptionOnChecksTheFirstCostAndSendsOptionZero) {
    Offer();
    NotebookUI* ui = OpenTraining();
    ASSERT_TRUE(ui);
    Slot(ui, kRain)->OpenLessionWindow();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_select_trainingtime); }));
    auto* w = dynamic_cast<WindowSelectTrainingTime*>(UIManager::GetWindowUI(EUI::window_select_trainingtime));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_Hours[1]->text(), "8 小時");
    EXPECT_EQ(w->m_Costs[2]->text(), "360");
    // Switching off each toggle removes any choice the window opened with.
    for (auto& t : w->m_Options) t->SetIsOn(false);
    Player().Currency[1] = 119;  // one short of the first option
    w->ClickOk();
    EXPECT_EQ(BoxText(), "金幣不足。");
    EXPECT_TRUE(Requests().empty());
    CloseBox();
    Frames(20);

    Slot(ui, kRain)->OpenLessionWindow();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_select_trainingtime); }));
    // The pointer is fetched again after reopening, since the earlier one may belong to a window
    // that has closed. The toggles are cleared again for the same reason.
    w = dynamic_cast<WindowSelectTrainingTime*>(UIManager::GetWindowUI(EUI::window_select_trainingtime));
    for (auto& t : w->m_Options) t->SetIsOn(false);
    Player().Currency[1] = 120;  // exactly enough
    w->ClickOk();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIStartStarTraining,20001,1004,0"}));
}

// Card 1002 has no training row of its own. The window then shows the prices of row one, 100 for
// the first option where card 1004 has 120, but OK sends nothing and leaves the window open. The
// player still holds 1000 gold, so the refusal does not come from the price.
TEST_F(StarTrainingTest, ACardWithoutItsOwnTrainingRowShowsRowOnesCostsButCannotStart) {
    Offer();
    NotebookUI* ui = OpenTraining();
    ASSERT_TRUE(ui);
    // The default filter leaves kMoon out, and Slot would return nullptr without this step.
    ui->m_TrainingFriendFilter[2][1] = true;
    ui->SetPageTrainingFriendData();
    Slot(ui, kMoon)->OpenLessionWindow();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_select_trainingtime); }));
    auto* w = dynamic_cast<WindowSelectTrainingTime*>(UIManager::GetWindowUI(EUI::window_select_trainingtime));
    EXPECT_EQ(w->m_Costs[0]->text(), "100");
    w->ClickOk();
    Frames(3);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_select_trainingtime));
}

// An idle slot ignores the call without a box. For a running one the request goes out only after
// the box is answered with yes, and it names the friend alone.
TEST_F(StarTrainingTest, TheCancelMaskAsksOnlyForARunningTraining) {
    Offer();
    Train(kZhe, 1003, kNow + 500);
    NotebookUI* ui = OpenTraining();
    ASSERT_TRUE(ui);
    Slot(ui, kRain)->CancelTrainingCheck();  // idle
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
    Slot(ui, kZhe)->CancelTrainingCheck();
    EXPECT_EQ(BoxText(), "確定要取消這次培訓嗎？");
    Box()->OnYesButton();
    Frames(2);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIRemoveStarTraining,20002"}));
}

// The player owns two cards but has chosen none for the salary. The value -1 stands for no choice,
// and ChangeMember sends it on as it is instead of refusing.
TEST_F(StarTrainingTest, WithoutAnOwnCardThePanelOpensWithNothingChosenAndOkSendsMinusOne) {
    DB::Card()->AddCardByID(1001);
    DB::Card()->AddCardByID(1003);
    NotebookUI* ui = OpenTraining();
    ASSERT_TRUE(ui);
    ui->StartSelectMode();
    Frames(2);
    EXPECT_TRUE(ui->IsSelectMode);
    EXPECT_TRUE(ui->m_WindowTeam->activeSelf());
    EXPECT_EQ(ui->m_TempID, -1);
    ui->ChangeMember();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIUpdatePlayerStarTrainingData,-1"}));
    EXPECT_FALSE(ui->IsSelectMode);
    // Select mode ends at once, but the panel stays active until its slide is over, hence the wait
    // before the last check.
    Seconds(1);
    EXPECT_FALSE(ui->m_WindowTeam->activeSelf());  // slid out and hidden
}

TEST_F(StarTrainingTest, ThePanelKeepsTheChosenCardAndTheLastSortWhenEverySortIsOff) {
    DB::Card()->AddCardByID(1003);
    // Makes 1003 the player's own chosen card. StartSelectMode copies it into m_TempID, the choice
    // that is still open to change until it is confirmed.
    St().SetPlayerStarTrainingData(1003, 50, 0);
    NotebookUI* ui = OpenTraining();
    ASSERT_TRUE(ui);
    ui->StartSelectMode();
    EXPECT_EQ(ui->m_TempID, 1003);
    ui->SelectWindowItem(1003);
    ui->StartSelectMode();  // the own card again only redraws
    EXPECT_EQ(ui->m_TempID, 1003);
    ui->m_WindowTeamSorts[2]->SetIsOn(true);
    EXPECT_EQ(ui->m_WindowTeamSortType1, 2);
    // Switching a sort off does not reset the sort type. With no toggle left on, the list keeps
    // type 2, the last one switched on.
    for (auto& t : ui->m_WindowTeamSorts) t->SetIsOn(false);
    EXPECT_EQ(ui->m_WindowTeamSortType1, 2);
    ui->m_WindowTeamOrder->SetIsOn(true);
    EXPECT_EQ(ui->m_WindorTeamSortType2, 0);
    // Passing true closes the panel as a cancel: the open choice returns to -1 and the stored card
    // is left alone.
    ui->CloseWindowTeamTweener(true);  // cancel: no request
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(ui->m_TempID, -1);
}

// The three cases sit around the cap of 500. At 499 the request goes out; at exactly 500, and at
// 800 which is already past it, only a message box appears. The window shows the received amount
// as it is, so the last case reads 800/500.
TEST_F(StarTrainingTest, TheSalaryAtOrOverItsCapAsksNothingOfTheServer) {
    DB::Card()->AddCardByID(1003);
    struct Case {
        int32_t received;
        bool sends;
    } cases[] = {{499, true}, {500, false}, {800, false}};
    for (const Case& c : cases) {
        St().SetPlayerStarTrainingData(1003, 120, c.received);
        ASSERT_TRUE(OpenWindow<WindowGetSalary>(EUI::window_getsalary, [](WindowGetSalary* w) { w->Init(); }));
        auto* w = dynamic_cast<WindowGetSalary*>(UIManager::GetWindowUI(EUI::window_getsalary));
        EXPECT_EQ(w->m_Content->text(), std::to_string(c.received) + "/500");
        Frames(20);
        w->ClickGet();
        if (c.sends) {
            EXPECT_EQ(Requests(), (std::vector<std::string>{"UIRewardSalary"}));
        } else {
            EXPECT_EQ(BoxText(), "今日薪水已達領取上限。");
            EXPECT_TRUE(Requests().empty());
            CloseBox();
        }
        // Lets the windows of this case go before the next one opens the salary window again.
        Frames(30);
    }
}

// Drops with the same ID are added up before they are shown: 301 comes as 2 and 3 and gives one
// toast with x5, while 302 gives its own with x1. The toasts keep the order in which the IDs first
// appear.
TEST_F(StarTrainingTest, ACollectedTrainingToastsEachMergedDropOnce) {
    NotebookUI* ui = OpenTraining();
    ASSERT_TRUE(ui);
    auto item = [](int32_t id, int32_t amount) {
        auto e = std::make_shared<ZyItemData>(0, id);
        e->Amount = amount;
        return e;
    };
    ItemDB::DropDict drops;
    drops.TryAdd(EDropItemType::eDIT_Normal, ItemDB::ItemList{item(301, 2), item(302, 1), item(301, 3)});
    DB::Item()->AddItemToMultiDropItemList(std::move(drops));
    UIManager::OnRefresh(ERefresh::eER_RewardStarTraining, nullptr);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"獲得初級經驗書 x5", "獲得中級經驗書 x1"}));
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_getallmail));
    // The drops are handed out once: a second code shows nothing more.
    UIManager::OnRefresh(ERefresh::eER_RewardStarTraining, nullptr);
    // The toast list still holds the first two, so a size of 2 means the second refresh added
    // none.
    EXPECT_EQ(Toasts().size(), 2u);
}

}  // namespace
