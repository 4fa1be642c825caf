// The new voice entry, room, invitation and result screens on the packed sample
// world, the event and the room written into the real stores (the sample event's
// stage group 5) and a Lua state that records each request: the entry's dots by
// play count, the room's close time on each countdown tick, the game start opening
// the playback, the invitation list shrinking and growing, and the result's confirm
// for a player who came in from the home screen.
#include <gtest/gtest.h>

#include "client/common/Util.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/ui/newvoice/NewVoiceCooperationUI.h"
#include "client/ui/newvoice/NewVoicePerformanceEndUI.h"
#include "client/ui/newvoice/NewVoiceRoomUI.h"
#include "client/ui/newvoice/NewVoiceScreens.h"
#include "client/ui/newvoice/NewVoiceUI.h"
#include "engine/text/Format.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using namespace ZyDB;
// kEvent keys both the event that SetUp registers and the RecommendID of every room built here, so
// the two must stay equal for a room to find its event. kMe is the logged-in player, the room's
// owner and the member at position 0.
constexpr int32_t kEvent = 5301, kMe = 7;

// Each test writes its data into the stores first, then opens a screen through the UI manager and
// waits for it to reach the top. From there it drives the screen by raising refresh events or
// invoking buttons, and reads the result from the widgets, the stores and the recorded Lua
// requests.
class NewVoiceEntryRoomTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterNewVoiceTypes();
        // __index runs only for globals that are absent, so a function the scripts do define is
        // still called as it is. An absent name starting with "UI" yields a recorder:
        // UINewVoiceInvitePlayer(303) appends "UINewVoiceInvitePlayer,303". Counting with
        // select("#") keeps nil arguments, and the extra parentheses cut select's results to one
        // value. The Requests table has to exist already, since its own lookup would give nil
        // here.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            setmetatable(_G, { __index = function(_, name)
                if type(name) ~= "string" or name:sub(1, 2) ~= "UI" then return nil end
                return function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end }))"),
                  0);
        Player().SetID(kMe);
        Player().SetIcon(1001);
        m_Event = std::make_shared<RecommendActivityQueryData>();
        m_Event->m_ID = kEvent;
        m_Event->m_Type = ERecommendActivityType::eRAT_NewVoice;
        m_Event->m_TypeValue = 5;
        DB::Welfare()->AddRecommendActivityQueryData(m_Event);
        DB::Welfare()->ReloadRecommendActivity();
    }
    // The countdowns belong to a static manager and not to the fixture, so one started by a room
    // could outlast its test.
    void TearDown() override {
        CountdownManager::ClearAll();
        ShopTest::TearDown();
    }
    static NewVoicePlayerDataPtr Member(int32_t id, int32_t position, const std::string& name) {
        auto m = std::make_shared<NewVoicePlayerData>();
        m->ID = id;
        m->Position = position;
        m->Name = name;
        m->Icon = 1001;
        m->Decision = m->Create = m->Affinity = m->Action = 100;
        auto card = std::make_shared<CardData>(1001, 20);
        card->MaxType = 1;
        // The three entries are one shared CardData, so changing a card through one slot changes
        // all three.
        m->TeamCards = std::make_shared<CardList>(CardList{card, card, card});
        return m;
    }
    // IDs run from 300 and names from 0, so Invites(4) ends with ID 303 and "學員3". Zero gives an
    // empty list, not a null one.
    static std::shared_ptr<NewVoiceInviteList> Invites(int32_t n) {
        auto list = std::make_shared<NewVoiceInviteList>();
        for (int32_t i = 0; i < n; ++i) {
            auto e = std::make_shared<NewVoiceInviteData>();
            e->ID = 300 + i;
            e->Name = "學員" + std::to_string(i);
            e->Icon = 1001;
            e->TeamCards = std::make_shared<CardList>(CardList{std::make_shared<CardData>(1001, 20)});
            list->push_back(e);
        }
        return list;
    }
    // A room of the sample event's easy stage: the player the owner at position 0.
    static void MakeRoom(int64_t closeIn) {
        auto room = std::make_shared<NewVoiceStageData>();
        room->OwnerID = kMe;
        room->RecommendID = kEvent;
        room->Difficulty = 1;
        // An absolute time in seconds, not a duration: MakeRoom(600) closes at kNow + 600, and the
        // remaining time shown depends on the server clock.
        room->CloseTime = static_cast<int32_t>(kNow + closeIn);
        room->RivalTeam = std::make_shared<NewVoiceTeam>(
            NewVoiceTeam{Member(101, 0, "對手一"), Member(102, 1, "對手二"), Member(103, 2, "對手三")});
        room->PlayerTeam = std::make_shared<NewVoiceTeam>(NewVoiceTeam{Member(kMe, 0, "我"), Member(201, 1, "夥伴一"), Member(202, 2, "夥伴二")});
        room->InviteList = Invites(3);
        // The outer lists hold one entry per phase, so three empty entries mean that no support or
        // chat was recorded, while indexing by phase stays valid.
        room->PlayerSupports = std::make_shared<SupportsList>(SupportsList{{}, {}, {}});
        room->RivalSupports = std::make_shared<SupportsList>(SupportsList{{}, {}, {}});
        room->PlayerChats = std::make_shared<ChatsList>(ChatsList{{}, {}, {}});
        room->RivalChats = std::make_shared<ChatsList>(ChatsList{{}, {}, {}});
        DB::NewVoice()->UpdateNewVoiceRoomData(room);
    }
    NewVoiceUI* OpenEntry() {
        // A member can't be captured by itself, so a local copy is. The lambda then shares
        // ownership of the event until the load calls back, and sets m_Data before SetUI shows the
        // screen.
        auto event = m_Event;
        UIManager::LoadUI<NewVoiceUI>(EUI::ui_newvoice, false, [event](NewVoiceUI* ui) {
            ui->m_Data = event;
            UIManager::SetUI(ui);
        });
        // ASSERT needs a function returning void, so this one uses EXPECT and leaves the null
        // check of the returned pointer to the caller.
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice); }));
        return UIManager::GetUI<NewVoiceUI>(EUI::ui_newvoice);
    }
    std::shared_ptr<RecommendActivityQueryData> m_Event;
};

TEST_F(NewVoiceEntryRoomTest, TheStartDotShowsWhileRewardsAreLeftAndNoRecordLeavesTheCount) {
    NewVoiceUI* ui = OpenEntry();
    ASSERT_TRUE(ui);
    // No play record: the stage and its drops, the count and dots as the template has them.
    const std::string before = ui->m_PlayTimes->text();
    const bool dot = ui->m_StartDot->activeSelf();
    EXPECT_FALSE(ui->m_Title->text().empty());
    // The expected values were read from the opened screen, so this second fill is checked without
    // fixing the template's text in the test.
    ui->SetData();
    EXPECT_EQ(ui->m_PlayTimes->text(), before);
    EXPECT_EQ(ui->m_StartDot->activeSelf(), dot);
    struct Case {
        int32_t plays;
        bool dot;
    };
    // Each pass overwrites the same event's record and refills the open screen, so the dot has to
    // switch from off at 0 plays to on at 1.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{5, true}}) {
        SCOPED_TRACE(c.plays);
        DB::NewVoice()->UpdatePlayerNewVoiceData(kEvent, c.plays, 0);
        ui->SetData();
        EXPECT_EQ(ui->m_StartDot->activeSelf(), c.dot);
        // Looks only for the digits, which leaves the label's wording free to change.
        EXPECT_EQ(ui->m_PlayTimes->text().find(std::to_string(c.plays)) != std::string::npos, true) << ui->m_PlayTimes->text();
    }
}

TEST_F(NewVoiceEntryRoomTest, TheRoomCountsItsCloseTimeEachTickAndTheGameStartOpensThePlayback) {
    MakeRoom(600);
    NewVoiceScreens::OpenRoom();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_room); }));
    auto* room = UIManager::GetUI<NewVoiceRoomUI>(EUI::ui_newvoice_room);
    ASSERT_TRUE(room);
    const std::string& lastTime = Util::GetTextIndex(ETextIndex::eTI_9051_LastTime);
    EXPECT_EQ(room->m_CloseTime->text(), engine::Format(lastTime, 600));
    // A tick of the room's countdown after 10 s of the server clock; below zero it goes on.
    for (int64_t passed : {10, 605}) {
        // Both offsets count from kNow and don't add up: 600 - 10 shows 590, then 600 - 605 shows
        // -5. The clock must move before the refresh, which is raised by hand in place of a real
        // tick.
        DB::System()->SetSyncServerTime(static_cast<int32_t>(kNow + passed));
        UIManager::OnRefresh(ERefresh::eER_NewVoiceCountDown, nullptr);
        EXPECT_EQ(room->m_CloseTime->text(), engine::Format(lastTime, 600 - passed));
    }
    // The server starts the game.
    UIManager::OnRefresh(ERefresh::eER_NewVoiceGameStart, nullptr);
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_performance); }));
}

TEST_F(NewVoiceEntryRoomTest, TheInvitationListHidesSurplusCellsAndMakesNewOnes) {
    MakeRoom(600);
    NewVoiceScreens::OpenRoom();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_room); }));
    NewVoiceScreens::OpenCooperation();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_cooperation); }));
    auto* ui = UIManager::GetUI<NewVoiceCooperationUI>(EUI::ui_newvoice_cooperation);
    ASSERT_TRUE(ui);
    // Reads only the active cells, in list order, because surplus cells stay in m_NewVoiceInvites
    // when hidden.
    auto shown = [ui] {
        std::vector<std::string> names;
        for (size_t i = 0; i < ui->m_NewVoiceInvites.size(); ++i)
            if (ui->m_NewVoiceInvites[i]->m_Profile.m_Cell->activeSelf()) names.push_back(ui->m_NewVoiceInvites[i]->m_Profile.m_Name->text());
        return names;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"學員0", "學員1", "學員2"}));
    for (int32_t n : {1, 4}) {
        SCOPED_TRACE(n);
        // The refresh carries no data, so the new list has to be in the store before it is raised.
        DB::NewVoice()->UpdateInviteListData(Invites(n));
        UIManager::OnRefresh(ERefresh::eER_UpdateInviteList, nullptr);
        std::vector<std::string> expected;
        for (int32_t i = 0; i < n; ++i) expected.push_back("學員" + std::to_string(i));
        EXPECT_EQ(shown(), expected);
    }
    // From 3 cells, the list of 1 hides two and the list of 4 shows them again and adds one. A
    // size of 4 proves that cells are reused and not rebuilt on each update.
    EXPECT_EQ(ui->m_NewVoiceInvites.size(), 4u);
    Requests();
    // Cell 3 is the one made during the refresh, so this also checks that a late cell's button is
    // wired to its own player, 300 + 3.
    ui->m_NewVoiceInvites[3]->m_InviteBtn->onClick.Invoke();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UINewVoiceInvitePlayer,303"});
}

TEST_F(NewVoiceEntryRoomTest, AResultWithoutTheEntryScreenReturnsHomeDropsTheChainAndResetsTheRoom) {
    MakeRoom(600);
    // The first list holds the rivals' scores and the second the player team's. By position: 500
    // against 500 is a tie and goes to the player team, 299 against 300 loses, and 101 against 100
    // wins.
    DB::NewVoice()->PerformComplete(std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{500, 300, 100}),
                                    std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{500, 299, 101}));
    // Leaves no drops for the result screen to list, which the empty m_Rewards below relies on.
    DB::Item()->ClearMultiDropItem();
    NewVoiceScreens::OpenRoom();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_room); }));
    NewVoiceScreens::OpenResult();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_performance_end); }));
    auto* result = UIManager::GetUI<NewVoicePerformanceEndUI>(EUI::ui_newvoice_performance_end);
    ASSERT_TRUE(result);
    std::vector<bool> wins;
    for (size_t i = 0; i < 3; ++i) wins.push_back(result->m_Win[i]->activeSelf());
    EXPECT_EQ(wins, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(result->m_Rewards.size(), 0u);  // no reward: no cell, the template not filled
    // Takes what opening the screens recorded, so that the exact comparison after the click sees
    // the confirm's request alone.
    Requests();
    result->m_ConfirmBtn->onClick.Invoke();
    // The room data must be gone as soon as the click returns, whereas the home screen is waited
    // for.
    EXPECT_EQ(DB::NewVoice()->GetNewVoiceStageData(), nullptr);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UINewVoiceResetRoom"});
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
    // Being on top would not prove that the screens below were closed, so their absence is checked
    // separately.
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_newvoice_room));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_newvoice_performance_end));
}

}  // namespace
