// The tutorial overlay over the real home screen and the packed sample world: a
// packed tutorial started by the home screen's lock gate and driven by taps to
// its end, the missing-script recovery, the skip timer and the colour runs.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/common/Util.h"
#include "client/net/NetServices.h"
#include "client/store/social/MailDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/novice/WindowNovice.h"
#include "engine/tween/Tweens.h"
#include "client/script/ScriptTypes.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/NewsDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/UIManager.h"
#include "client/store/social/RecordDB.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/novice/NoviceServices.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "client/ui/widgets/lock/LockerServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/framework/HomeScreenTest.h"

namespace {

constexpr int32_t kWishRow = 30;
constexpr const char* kWishButton = "Homepage_main/Left/btn_Ring";

class NoviceTeachingUITest : public hometest::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        RegisterScriptTypes();
        RegisterNoviceTypes();
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            for _, n in ipairs({"UIExecuteNoviceTeach", "UILogNoviceTeach"}) do
                _G[n] = function(...)
                    local parts = {}
                    for i, v in ipairs({...}) do parts[i] = tostring(v) end
                    Sent[#Sent + 1] = n .. "(" .. table.concat(parts, ",") .. ")"
                end
            end)lua"),
                  0);
        auto tpl = IResources::Load<engine::Template>("NoviceTeachingManager");
        ASSERT_TRUE(tpl);
        engine::GameObject* go = tpl->Instantiate(nullptr, "NoviceTeachingMgr");
        ASSERT_TRUE(go);
        m_Overlay = go->GetComponent<NoviceTeachingUI>();
        ASSERT_TRUE(m_Overlay);
        ASSERT_EQ(NoviceTeachingUI::dialogSys.get(), m_Overlay.get());
        Frames(1);
    }
    void TearDown() override {
        if (m_Overlay) engine::DestroyImmediate(m_Overlay->gameObject());
        LockerNoviceService::PlayNovice.Clear();
        LockerNoviceService::NoviceCheck_SetData.Clear();
        HomeScreenTest::TearDown();
    }
    static const SystemUnlockQueryRow* Row(int32_t id) {
        const SystemUnlockQueryTable* t = QueryDB::SystemUnlcok();
        return t ? t->GetDataByID(id) : nullptr;
    }
    static SystemLockState* Lock(int32_t id) { return DB::Char()->GetSystemLockData().Find(id); }
    bool Catching() const { return m_Overlay->m_Raycast && m_Overlay->m_Raycast->raycastTarget(); }
    void TapOverlay() { Click(m_Overlay->gameObject()); }
    // The tutorial's requests among those sent.
    std::vector<std::string> NoviceSent() {
        std::vector<std::string> out;
        for (auto& s : Sent())
            if (s.find("NoviceTeach(") != std::string::npos) out.push_back(s);
        return out;
    }
    engine::Ref<NoviceTeachingUI> m_Overlay;
};

TEST_F(NoviceTeachingUITest, TheHomeScreensWishTutorialRunsFromItsGateToItsEndByTaps) {
    MainMenu* home = Home();
    ASSERT_TRUE(home);
    Frames(2);
    ASSERT_TRUE(m_Overlay->IsPlaying()) << "the home screen's lock gate started row 30";
    EXPECT_EQ(m_Overlay->m_Data, Row(kWishRow));
    EXPECT_TRUE(m_Overlay->m_IsUILocked);
    EXPECT_TRUE(Catching());
    // The first line dims around the button with a spotlight, not with the mask over it.
    EXPECT_FALSE(m_Overlay->m_Mask->gameObject()->activeSelf());
    const auto spot = [&] {
        for (auto& held : m_Overlay->m_ShowObj)
            if (held && held->name() == "novice_spot") return held.get();
        return static_cast<engine::GameObject*>(nullptr);
    };
    ASSERT_TRUE(Until([&] { return spot() && spot()->activeSelf(); }));
    EXPECT_TRUE(m_Overlay->m_HintDialogObj->activeSelf());
    // A tap while the dialog types is swallowed: nothing is logged and nothing moves on.
    TapOverlay();
    EXPECT_TRUE(NoviceSent().empty());
    ASSERT_TRUE(Until([&] { return m_Overlay->m_waiting; }, 200));
    TapOverlay();
    Frames(3);
    EXPECT_FALSE(m_Overlay->m_HintDialogObj->activeSelf());
    engine::GameObject* wish = home->gameObject()->FindChild(kWishButton);
    ASSERT_TRUE(wish);
    ASSERT_TRUE(Until([&] { return wish->GetComponent<engine::Canvas>() != nullptr; }));
    EXPECT_TRUE(m_Overlay->IsCheckTarget);
    EXPECT_EQ(wish->GetComponent<engine::Canvas>()->sortingOrder(), 161) << "level 1 + 160";
    EXPECT_TRUE(wish->GetComponent<engine::GraphicRaycaster>());
    // Then the mask dims the screen and the button is lifted over it.
    EXPECT_TRUE(m_Overlay->m_Mask->gameObject()->activeSelf());
    EXPECT_FALSE(spot()->activeSelf());
    ASSERT_TRUE(Until([&] { return m_Overlay->m_HintTxtObj->activeSelf() && m_Overlay->m_waiting; }, 200));
    EXPECT_EQ(m_Overlay->m_HintTxt->text(), "點一下<color=#DC3E69FF>許願</color>，看看今天的卡池！");
    EXPECT_EQ(m_Overlay->m_HintSize3->sizeDelta().y, 80) << "16 characters: two lines";
    ASSERT_EQ(m_Overlay->m_ShowObj.size(), 2u);
    EXPECT_EQ(m_Overlay->m_ShowObj[1]->name(), "default_effect");
    EXPECT_TRUE(m_Overlay->m_ShowObj[1]->activeSelf());
    // Taps on the overlay do nothing while a target is waited for.
    TapOverlay();
    Click(wish);
    Frames(3);
    EXPECT_EQ(NoviceSent(), (std::vector<std::string>{"UILogNoviceTeach(30,novice_menu_wish,42531)",
                                                "UILogNoviceTeach(30,novice_menu_wish,42530)",
                                                "UIExecuteNoviceTeach(30)"}));
    EXPECT_FALSE(m_Overlay->IsPlaying());
    EXPECT_FALSE(m_Overlay->m_IsUILocked);
    EXPECT_FALSE(Catching());
    EXPECT_TRUE(Lock(kWishRow)->m_isExecute) << "marked at once, before the server answers";
    EXPECT_FALSE(m_Overlay->m_Mask->gameObject()->activeSelf());
    EXPECT_FALSE(m_Overlay->m_HintTxtObj->activeSelf());
    EXPECT_TRUE(m_Overlay->m_ShowObj.empty());
    EXPECT_FALSE(wish->GetComponent<engine::Canvas>());
    EXPECT_FALSE(wish->GetComponent<engine::GraphicRaycaster>());
    EXPECT_FALSE(m_Overlay->PlayNovice(Row(kWishRow))) << "executed";
}

// A highlighted button whose own handler hides it still gives the tutorial its tap:
// the target's handlers run as usual and the tap reaches the overlay as well.
TEST_F(NoviceTeachingUITest, AHighlightedButtonThatHidesItselfStillMovesTheTutorialOn) {
    MainMenu* home = Home();
    ASSERT_TRUE(home);
    Frames(2);
    ASSERT_TRUE(m_Overlay->IsPlaying());
    ASSERT_TRUE(Until([&] { return m_Overlay->m_waiting; }, 200));
    TapOverlay();
    engine::GameObject* wish = home->gameObject()->FindChild(kWishButton);
    ASSERT_TRUE(wish);
    ASSERT_TRUE(Until([&] { return wish->GetComponent<engine::Canvas>() != nullptr; }));
    // The typing layer takes taps until the hint is typed.
    ASSERT_TRUE(Until([&] { return m_Overlay->m_HintTxtObj->activeSelf() && m_Overlay->m_waiting; }, 200));
    auto* button = wish->GetComponent<engine::Button>();
    ASSERT_TRUE(button);
    bool hid = false;
    button->onClick.AddListener([wish, &hid] {
        wish->SetActive(false);
        hid = true;
    });
    Click(wish);
    Frames(3);
    EXPECT_TRUE(hid);
    EXPECT_EQ(NoviceSent().back(), "UIExecuteNoviceTeach(30)") << "the tap on the target ended the tutorial";
    EXPECT_FALSE(m_Overlay->IsPlaying());
    wish->SetActive(true);
}

TEST_F(NoviceTeachingUITest, AMissingScriptUndoesTheCatcherAndTheLock) {
    SystemUnlockQueryRow row;
    row.m_Id = kWishRow;
    row.m_NoviceID = "No_Such_Tutorial";
    EXPECT_TRUE(m_Overlay->PlayNovice(&row)) << "the row may start";
    EXPECT_TRUE(m_Log->Contains("NoviceTeachingUI: tutorial script No_Such_Tutorial not found"));
    EXPECT_FALSE(Catching());
    EXPECT_FALSE(m_Overlay->m_IsUILocked);
    EXPECT_FALSE(m_Overlay->IsPlaying());
    m_Log->Clear();
    // The next row is not held back by the failed one.
    EXPECT_TRUE(m_Overlay->PlayNovice(Row(kWishRow)));
    EXPECT_TRUE(m_Overlay->IsPlaying());
    EXPECT_FALSE(m_Overlay->PlayNovice(Row(kWishRow))) << "one tutorial at a time";
    m_Overlay->AllEnd();
    EXPECT_FALSE(m_Overlay->PlayNovice(Row(kWishRow))) << "a second start in the same frame is refused";
}

TEST_F(NoviceTeachingUITest, TheOverlayTakesItsOwnRunnerBackAfterTheDialogueSceneClearedIt) {
    m_Overlay->state = nullptr;
    EXPECT_FALSE(m_Overlay->IsPlaying());
    EXPECT_TRUE(m_Overlay->PlayNovice(Row(kWishRow)));
    EXPECT_EQ(m_Overlay->state.get(), m_Overlay->m_OwnRunner.get());
    EXPECT_TRUE(m_Overlay->IsPlaying());
}

TEST_F(NoviceTeachingUITest, TheSkipButtonShowsFiveSecondsAfterTheLoadUnlessTheRowForbidsIt) {
    struct Case {
        const char* script;
        int32_t canSkip;
        bool shown;
    };
    const Case cases[] = {{"novice_menu_wish", 0, true}, {"novice_menu_wish", 2, true}, {"novice_menu_wish", 1, false},
                          {"novice_00_08_01", 0, false}, {"novice_00_09_01", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + std::to_string(c.canSkip));
        SystemUnlockQueryRow row;
        row.m_Id = kWishRow;
        row.m_NoviceID = c.script;
        row.m_CanSkip = c.canSkip;
        Lock(kWishRow)->m_isExecute = false;
        m_Overlay->LoadNoviceTeachingDataByName(c.script, &row);
        engine::GameObject* skip = m_Overlay->m_SkipBtn->gameObject();
        EXPECT_FALSE(skip->activeSelf());
        m_Rt->Seconds(4.9f);
        EXPECT_FALSE(skip->activeSelf());
        m_Rt->Seconds(0.2f);
        EXPECT_EQ(skip->activeSelf(), c.shown);
        if (c.canSkip == 1) {
            m_Overlay->SkipNovice();
            Frames(1);
            EXPECT_EQ(Toasts().back(), "教學無法略過。");
        }
        m_Overlay->AllEnd();
        EXPECT_FALSE(skip->activeSelf());
    }
    // The end cancels the pending call.
    SystemUnlockQueryRow row;
    row.m_Id = kWishRow;
    row.m_NoviceID = "novice_menu_wish";
    Lock(kWishRow)->m_isExecute = false;
    m_Overlay->LoadNoviceTeachingDataByName(row.m_NoviceID, &row);
    m_Rt->Seconds(1);
    m_Overlay->AllEnd();
    m_Rt->Seconds(6);
    EXPECT_FALSE(m_Overlay->m_SkipBtn->gameObject()->activeSelf());
}

TEST_F(NoviceTeachingUITest, TwoTapsOnOneHintLogItOnceAndTapsBeforeAnyHintLogEachTime) {
    SystemUnlockQueryRow row;
    row.m_Id = kWishRow;
    row.m_NoviceID = "novice_01";
    m_Overlay->m_Data = &row;
    m_Overlay->m_textIndex = 0;
    m_Overlay->LogNovice();
    m_Overlay->LogNovice();
    m_Overlay->m_textIndex = 42531;
    m_Overlay->LogNovice();
    m_Overlay->LogNovice();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"UILogNoviceTeach(30,novice_01,0)", "UILogNoviceTeach(30,novice_01,0)",
                                                "UILogNoviceTeach(30,novice_01,42531)"}));
}

TEST(NoviceColourRuns, WellFormedRunsAreKeptWholeWhileTyping) {
    struct Case {
        const char* text;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"a<color=#DC3E69FF>bc</color>d",
         {"a", "a<color=#DC3E69FF>b</color>", "a<color=#DC3E69FF>bc</color>", "a<color=#DC3E69FF>bc</color>d"}},
        // The table's quoted form gives the same runs.
        {"<color=\"#00FF00FF\">星光</color>！",
         {"<color=#00FF00FF>星</color>", "<color=#00FF00FF>星光</color>", "<color=#00FF00FF>星光</color>！"}},
        {"<color=#11111111>x</color><color=#22222222>y</color>",
         {"<color=#11111111>x</color>", "<color=#11111111>x</color><color=#22222222>y</color>"}},
        {"plain", {"p", "pl", "pla", "plai", "plain"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const NoviceTeachingUI::ColourRuns runs = NoviceTeachingUI::StripColour(c.text);
        EXPECT_FALSE(runs.malformed);
        std::vector<std::string> steps;
        for (int32_t i = 1; i <= NoviceTeachingUI::CharCount(runs.text); ++i)
            steps.push_back(NoviceTeachingUI::ColouredPrefix(runs, i));
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(NoviceColourRuns, AMalformedRunIsShownAsItStands) {
    for (const char* text : {"<color", "a<color=#12>b</color>", "a<color=#DC3E69FF>bc", "x<color=#DC3E69FF",
                             "<color=\"#DC3E69FF>x</color>", "<color=#GGGGGGGG>x</color>"}) {
        SCOPED_TRACE(text);
        const NoviceTeachingUI::ColourRuns runs = NoviceTeachingUI::StripColour(text);
        EXPECT_TRUE(runs.malformed);
        EXPECT_EQ(runs.text, text);
        EXPECT_TRUE(runs.start.empty());
        const int32_t n = NoviceTeachingUI::CharCount(runs.text);
        EXPECT_EQ(NoviceTeachingUI::ColouredPrefix(runs, n), text);
    }
}

TEST(NoviceColourRuns, TheHintBoxHasFortyUnitsALineOfTwelveCharacters) {
    EXPECT_EQ(NoviceTeachingUI::HintTextHeight(25), 120);
    EXPECT_EQ(NoviceTeachingUI::HintTextHeight(24), 80);
    EXPECT_EQ(NoviceTeachingUI::HintTextHeight(1), 40);
    EXPECT_EQ(NoviceTeachingUI::DialogTextHeight(25), 120);
    EXPECT_EQ(NoviceTeachingUI::DialogTextHeight(25) + 50, 170);
}

}  // namespace

// The store-backed row prerequisites on the logged-in sample player, before and
// after the store holds what the row asks for, with the refusal's own log.
TEST_F(NoviceTeachingUITest, RowPrerequisitesAskTheirStoresAndLogTheirOwnRefusal) {
    struct Case {
        int32_t row;
        std::function<void()> take, give;  // take away what the row asks for, give it
        const char* refusal;               // the row's own log before "Can't Execute"
    };
    CharData* player = DB::Char()->GetCharData();
    ASSERT_TRUE(player);
    auto show = [player](int32_t v) { return [player, v] { player->Currency[static_cast<size_t>(ECurrencyType::eCI_Show)] = v; }; };
    auto outings = [] { for (int32_t id : {5701, 5901, 6301}) DB::OutDoor()->RemoveOutDoorData(id); };
    auto outing = [](int32_t id) { return [id] { DB::OutDoor()->AddOutDoorData(true, id, false, false); }; };
    const std::vector<Case> cases = {
        {401, [] { DB::News()->m_GroupMapping.Clear(); }, [] { DB::News()->UpsertNews(1, 100, false, false); }, "Novice:Don't have news"},
        {402, [] { DB::News()->m_GroupMapping.Clear(); }, [] { DB::News()->UpsertNews(3, 100, false, false); }, "Novice:Don't have news"},
        {1001, [] { DB::Card()->Experts().Clear(); }, [] { DB::Card()->UpdateExpert(1, 1); }, "Novice:Don't have expert:1"},
        {10104, outings, outing(5701), "Novice:Don't have outdoor data:5701"},
        {10105, outings, outing(5901), "Novice:Don't have outdoor data:5901"},
        {10106, outings, outing(6301), "Novice:Don't have outdoor data:6301"},
        {11801, show(299), show(300), "Novice:Don't have currency:10 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SystemUnlockQueryRow row;
        row.m_Id = c.row;
        c.take();
        m_Log->Clear();
        EXPECT_FALSE(NoviceTeachingUI::CheckNovice(row));
        EXPECT_EQ(m_Log->messages(engine::LogType::Log), (std::vector<std::string>{c.refusal}));
        c.give();
        m_Log->Clear();
        EXPECT_TRUE(NoviceTeachingUI::CheckNovice(row));
        EXPECT_TRUE(m_Log->messages(engine::LogType::Log).empty());
    }
}

// Rows 1301 and 11701 test two things: the first failure does not stop the second
// test of 1301, and a running lesson refuses 11701 before its items are asked.
TEST_F(NoviceTeachingUITest, TwoTestRowsLogEachShortfall) {
    SystemUnlockQueryRow row;
    row.m_Id = 1301;
    DB::Card()->Experts().Clear();
    DB::Stage()->m_MainStageOpen.m_Chapter = 0;
    DB::Stage()->m_MainStageOpen.m_Stage = 13;
    m_Log->Clear();
    EXPECT_FALSE(NoviceTeachingUI::CheckNovice(row));
    EXPECT_EQ(m_Log->messages(engine::LogType::Log),
              (std::vector<std::string>{"Novice:Stage 0-14 Not Open", "Novice:Don't have expert"}));
    DB::Stage()->m_MainStageOpen.m_Stage = 14;
    DB::Card()->UpdateExpert(2, 1);
    EXPECT_TRUE(NoviceTeachingUI::CheckNovice(row));

    row.m_Id = 11701;
    DB::Item()->PartItems().clear();
    for (auto& item : DB::Item()->GetItems(EZyItemType::eIT_Part)) DB::Item()->RemoveItem(EZyItemType::eIT_Part, item->UID);
    m_Log->Clear();
    EXPECT_FALSE(NoviceTeachingUI::CheckNovice(row));
    EXPECT_EQ(m_Log->messages(engine::LogType::Log), (std::vector<std::string>{"Novice:No part items"}));
}

// Rows 2 to 4 start only on their screen opened for the tutorial.
TEST_F(NoviceTeachingUITest, ScreenRowsNeedTheirScreenOpenedForTheTutorial) {
    SystemUnlockQueryRow row;
    row.m_Id = 2;
    EXPECT_FALSE(NoviceTeachingUI::CheckNovice(row));  // the card screen is not stacked
    CardUI* card = nullptr;
    UIManager::LoadUI<CardUI>(UIName::EUI::ui_card, false, [&](CardUI* ui) {
        card = ui;
        UIManager::SetUI(ui);
    });
    ASSERT_TRUE(Until([&] { return card != nullptr && UIManager::IsExistUI(UIName::EUI::ui_card); }));
    EXPECT_FALSE(NoviceTeachingUI::CheckNovice(row));
    card->m_IsShowNovice = true;
    EXPECT_TRUE(NoviceTeachingUI::CheckNovice(row));
    row.m_Id = 3;
    EXPECT_FALSE(NoviceTeachingUI::CheckNovice(row));
}

// The phone-call tutorial brings its call in as an incoming-call notice, forced out
// past the tutorial.
TEST_F(NoviceTeachingUITest, ThePhoneTutorialsQueueTheirCallOrChatAndArmNoSkip) {
    ASSERT_TRUE(DB::Record()->UpdateRecord(1, 100, false, false));
    std::vector<int32_t> shown;
    NoticeServices::WindowPhone_Open.Fill([&shown](std::deque<std::shared_ptr<RecordData>>* queue) {
        for (auto& r : *queue) shown.push_back(r->m_Id);
    });
    SystemUnlockQueryRow row;
    row.m_Id = 9001;
    row.m_NoviceID = "novice_00_08_01";
    m_Overlay->LoadNoviceTeachingDataByName(row.m_NoviceID, &row);
    EXPECT_EQ(shown, (std::vector<int32_t>{1}));
    // Without the call record nothing is queued.
    shown.clear();
    DB::Record()->RemoveRecord(1);
    m_Overlay->LoadNoviceTeachingDataByName(row.m_NoviceID, &row);
    EXPECT_TRUE(shown.empty());
    NoticeServices::WindowPhone_Open.Clear();
}

// Leaving-lock, phone-end and pop-up requests reach the chat and call scenes
// through their registration points once a scene is there.
TEST_F(NoviceTeachingUITest, ChatAndCallRequestsWaitForTheirSceneAndCallIt) {
    std::vector<std::string> calls;
    auto record = [&calls](const char* what) { return [&calls, what] { calls.push_back(what); }; };
    NovicePhoneService::LineSystem_LockReturn.Fill(record("line.lock"));
    NovicePhoneService::PhoneSystem_LockReturn.Fill(record("phone.lock"));
    NovicePhoneService::LineSystem_PhoneEndJudge.Fill(record("line.judge"));
    // The scenes' screens stand in as bare objects: only their presence matters here.
    engine::Ref<engine::GameObject> chatScreen, callScreen;
    NovicePhoneService::LineSystem.Fill([&chatScreen] { return chatScreen.get(); });
    NovicePhoneService::PhoneSystem.Fill([&callScreen] { return callScreen.get(); });
    m_Overlay->LockReturn();
    m_Overlay->NoviceCheckPhoneEnd();
    Frames(10);
    EXPECT_TRUE(calls.empty());  // no scene yet: both wait
    EXPECT_TRUE(m_Overlay->IsCheckTarget);
    engine::GameObject* call = engine::GameObject::Create("phonesystem");
    callScreen = engine::Ref<engine::GameObject>(call);
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"phone.lock"}));  // a call scene gives no phone-end answer
    EXPECT_FALSE(m_Overlay->IsCheckTarget);
    EXPECT_FALSE(Catching());
    engine::DestroyImmediate(call);
    calls.clear();
    engine::GameObject* chat = engine::GameObject::Create("linesystem");
    chatScreen = engine::Ref<engine::GameObject>(chat);
    m_Overlay->LockReturn();
    m_Overlay->NoviceCheckPhoneEnd();
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"line.lock", "line.judge"}));
    engine::DestroyImmediate(chat);
    NovicePhoneService::LineSystem_LockReturn.Clear();
    NovicePhoneService::PhoneSystem_LockReturn.Clear();
    NovicePhoneService::LineSystem_PhoneEndJudge.Clear();
    NovicePhoneService::LineSystem.Clear();
    NovicePhoneService::PhoneSystem.Clear();
}

// The card tutorial's re-sort puts the route's tutorial card first on the card screen.
TEST_F(NoviceTeachingUITest, TheCardLockResortsTheOpenCardScreenForTheRoutesTutorialCard) {
    for (int32_t id : {1003, 1004, 1001}) ASSERT_TRUE(DB::Card()->AddCardByID(id));
    CardUI* card = nullptr;
    UIManager::LoadUI<CardUI>(UIName::EUI::ui_card, false, [&](CardUI* ui) {
        card = ui;
        UIManager::SetUI(ui);
    });
    ASSERT_TRUE(Until([&] { return card != nullptr && UIManager::IsExistUI(UIName::EUI::ui_card); }));
    card->m_CardFilter[0] = {false, true, false};
    card->SetPageCardData();
    ASSERT_GT(card->m_PageCardData.size(), 1u);
    ASSERT_NE(card->m_PageCardData.front()->ID, 1001) << "the plain order must not list it first already";
    DB::Stage()->m_WayType = 1;
    m_Overlay->CardLock();
    ASSERT_FALSE(card->m_PageCardData.empty());
    EXPECT_EQ(card->m_PageCardData.front()->ID, 1001);  // parameter 6, the first route's tutorial card
}

// Without a screen manager the overlay loads the named screen's template itself: the
// copy is named after the screen, the highlight applies to it, a second step on that
// screen reuses the copy, and a missing template ends the step with nothing done.
TEST_F(NoviceTeachingUITest, WithoutAScreenManagerTheOverlayLoadsTheScreenItself) {
    engine::DestroyImmediate(manager->gameObject());
    manager = nullptr;
    ASSERT_FALSE(UIManager::main);
    m_Overlay->m_IsUILocked = true;
    m_Overlay->InitTargetComponent({"ui_company", "screen/btn_lesson", true, 4});
    ASSERT_TRUE(Until([&] { return !m_Overlay->m_ControlTatget.empty(); }));
    engine::GameObject* target = m_Overlay->m_ControlTatget[0].get();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->name(), "btn_lesson");
    engine::GameObject* copy = target->transform()->root()->gameObject();
    EXPECT_EQ(copy->name(), "ui_company");
    ASSERT_TRUE(target->GetComponent<engine::Canvas>());
    EXPECT_EQ(target->GetComponent<engine::Canvas>()->sortingOrder(), 164) << "level 4 + 160";
    EXPECT_TRUE(target->GetComponent<engine::GraphicRaycaster>());
    EXPECT_FALSE(m_Overlay->m_IsUILocked) << "released with the step";
    m_Overlay->InitTargetComponent({"ui_company", "screen/btn_expert", true, 4});
    ASSERT_TRUE(Until([&] { return m_Overlay->m_ControlTatget.size() == 2; }));
    EXPECT_EQ(m_Overlay->m_ControlTatget[1]->transform()->root()->gameObject(), copy) << "one copy per screen";
    m_Overlay->InitTargetComponent({"ui_no_such_screen", "screen", true, 4});
    Frames(20);
    EXPECT_EQ(m_Overlay->m_ControlTatget.size(), 2u);
    engine::DestroyImmediate(copy);
}

// In authoring mode the same holds for a screen that is neither stacked nor open, and
// the overlay's lock of the stacked screens is released; a stacked screen is used as it is.
TEST_F(NoviceTeachingUITest, InAuthoringModeAScreenNotStackedIsLoadedAndTheLockReleased) {
    for (int32_t id : {1003, 1004}) ASSERT_TRUE(DB::Card()->AddCardByID(id));
    CardUI* card = nullptr;
    UIManager::LoadUI<CardUI>(UIName::EUI::ui_card, false, [&](CardUI* ui) {
        card = ui;
        UIManager::SetUI(ui);
    });
    ASSERT_TRUE(Until([&] { return card != nullptr && UIManager::IsExistUI(UIName::EUI::ui_card); }));
    m_Overlay->IsEditorMode = true;
    UIManager::LockUIActions();
    m_Overlay->m_IsUILocked = true;
    ASSERT_FALSE(card->GetGraphicRaycaster()->enabled());
    m_Overlay->InitTargetComponent({"ui_company", "screen/btn_lesson", true, 2});
    ASSERT_TRUE(Until([&] { return !m_Overlay->m_ControlTatget.empty(); }));
    engine::GameObject* copy = m_Overlay->m_ControlTatget[0]->transform()->root()->gameObject();
    EXPECT_EQ(copy->name(), "ui_company");
    EXPECT_FALSE(UIManager::GetUI("ui_company")) << "the copy is not stacked";
    EXPECT_FALSE(m_Overlay->m_IsUILocked);
    EXPECT_TRUE(card->GetGraphicRaycaster()->enabled());
    // The stacked card screen is found as it is: no copy of it is made.
    m_Overlay->InitTargetComponent({"ui_card", "screen", true, 2});
    ASSERT_TRUE(Until([&] { return m_Overlay->m_ControlTatget.size() == 2; }));
    engine::Transform* t = m_Overlay->m_ControlTatget[1]->transform();
    while (t && t != card->transform()) t = t->parent();
    EXPECT_TRUE(t) << "the target lies in the stacked screen";
    engine::DestroyImmediate(copy);
}

// Rows that ask the mail and the open stage: any one of mails 6 to 9 serves row
// 1502, and row 10102 waits for stage 1-2 to be open.
TEST_F(NoviceTeachingUITest, MailAndStageRowsPassOnWhatTheyNeed) {
    auto withoutMails = [] {
        std::vector<int32_t> uids;
        for (const auto& m : DB::Mail()->MailData())
            if (m && m->MailID() >= 6 && m->MailID() <= 9) uids.push_back(m->MailUID());
        for (int32_t uid : uids) DB::Mail()->RemoveMailData(uid);
    };
    auto mail = [](int32_t id) {
        return [id] {
            auto m = std::make_shared<MailData>();
            m->MailUID(900000 + id);
            m->MailID(id);
            DB::Mail()->AddMailData(m);
        };
    };
    auto open = [](int32_t chapter, int32_t stage) {
        return [chapter, stage] {
            DB::Stage()->m_MainStageOpen.m_Chapter = chapter;
            DB::Stage()->m_MainStageOpen.m_Stage = stage;
        };
    };
    struct Case {
        int32_t row;
        std::function<void()> take, give;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {1502, withoutMails, mail(8), "Novice:Don't have mail:6/7/8/9"},
        {1502, withoutMails, mail(6), "Novice:Don't have mail:6/7/8/9"},
        {10102, open(1, 1), open(1, 2), "Novice:Stage 1-2 not open"},
        {10102, open(0, 20), open(2, 1), "Novice:Stage 1-2 not open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SystemUnlockQueryRow row;
        row.m_Id = c.row;
        c.take();
        m_Log->Clear();
        EXPECT_FALSE(NoviceTeachingUI::CheckNovice(row));
        EXPECT_EQ(m_Log->messages(engine::LogType::Log), (std::vector<std::string>{c.refusal}));
        c.give();
        m_Log->Clear();
        EXPECT_TRUE(NoviceTeachingUI::CheckNovice(row));
        EXPECT_TRUE(m_Log->messages(engine::LogType::Log).empty());
    }
    // Row 1303 holds back only on a selected rhythm stage.
    SystemUnlockQueryRow rhythm;
    rhythm.m_Id = 1303;
    ZyMainMapQueryRow stage;
    DB::Stage()->m_NowSelecetMainMapStage = nullptr;
    EXPECT_TRUE(NoviceTeachingUI::CheckNovice(rhythm)) << "no stage selected";
    stage.m_Event = EStageEventType::eSET_Music;
    DB::Stage()->m_NowSelecetMainMapStage = &stage;
    EXPECT_FALSE(NoviceTeachingUI::CheckNovice(rhythm));
    stage.m_Event = EStageEventType::eSET_Select;
    EXPECT_TRUE(NoviceTeachingUI::CheckNovice(rhythm));
    DB::Stage()->m_NowSelecetMainMapStage = nullptr;
}

// A stage-fail row asks first: true before the answer; no counts it as executed on
// the server and plays nothing, yes plays it.
TEST_F(NoviceTeachingUITest, AStageFailRowAsksWhetherToWatchAndNoReportsItWithoutPlaying) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        SystemUnlockQueryRow row;
        row.m_Id = kWishRow;
        row.m_NoviceID = "novice_menu_wish";
        row.m_UnlockWay = ESystemUnlockWay::ESUW_StageFail;
        Lock(kWishRow)->m_isExecute = false;
        ClearSent();
        EXPECT_TRUE(m_Overlay->PlayNovice(&row));
        EXPECT_FALSE(m_Overlay->IsPlaying()) << "nothing plays before the answer";
        ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_check); }));
        auto* box = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->m_TxtContentMid->text(), Util::GetTextIndex(ETextIndex::eTI_42524_NoviceWatchAgain));
        Click((yes ? box->m_BtnPositive : box->m_BtnNegative)->gameObject());
        Frames(2);
        EXPECT_EQ(m_Overlay->IsPlaying(), yes);
        EXPECT_EQ(NoviceSent(), yes ? std::vector<std::string>{} : std::vector<std::string>{"UIExecuteNoviceTeach(30)"});
        if (yes) m_Overlay->AllEnd();
        Frames(1);
    }
}

// A return to login stops the tutorial where it stands: nothing is sent and the row
// may play again after the next login.
TEST_F(NoviceTeachingUITest, AReturnToLoginStopsTheTutorialWithoutReportingIt) {
    MainMenu* home = Home();
    ASSERT_TRUE(home);
    Frames(2);
    ASSERT_TRUE(m_Overlay->IsPlaying());
    ClearSent();
    ScreenService::NoviceTeachingUI_StopMachine.Call();
    Frames(3);
    EXPECT_FALSE(m_Overlay->IsPlaying());
    EXPECT_TRUE(NoviceSent().empty());
    EXPECT_FALSE(Lock(kWishRow)->m_isExecute);
    EXPECT_TRUE(m_Overlay->PlayNovice(Row(kWishRow))) << "playable again";
}

// Effects: a name shown twice keeps its holder and its content, an empty name is the
// holder "default_effect"; only move types 1 to 4 move it, and 4 leaves it switched off.
TEST_F(NoviceTeachingUITest, EffectHoldersAreReusedAndOnlyTheirMoveTypesMoveThem) {
    Lock(kWishRow)->m_isExecute = true;  // no tutorial of its own over the home screen
    ASSERT_TRUE(Home());
    Frames(2);
    ASSERT_FALSE(m_Overlay->IsPlaying());
    auto show = [&](const std::string& name, int32_t type, int32_t move) {
        NoviceTeachingUI::ShowEffectArg arg;
        arg.IsOn = true;
        arg.EffectType = type;
        arg.IsDefaultEffect = type == 1;
        arg.EffectName = name;
        arg.UIName = "ui_menu";
        arg.ComponentName = kWishButton;
        arg.MoveType = move;
        arg.DurationTime = 1;
        arg.From = {0.5f, 0.5f};
        arg.To = {1, 1};
        m_Overlay->InitShowEffect(arg);
        Frames(5);
    };
    auto holder = [&](const std::string& name) -> engine::GameObject* {
        for (auto& h : m_Overlay->m_ShowObj)
            if (h && h->name() == name) return h.get();
        return nullptr;
    };
    show("", 1, 0);
    engine::GameObject* fx = holder("default_effect");
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(fx->transform()->childCount(), 1u) << "a copy of the default effect";
    EXPECT_FALSE(fx->GetComponent<engine::Tween>());
    show("", 1, 2);
    EXPECT_EQ(m_Overlay->m_ShowObj.size(), 1u);
    EXPECT_EQ(holder("default_effect"), fx);
    EXPECT_EQ(fx->transform()->childCount(), 1u) << "not built again";
    EXPECT_TRUE(fx->GetComponent<engine::TweenScale>());
    struct Case {
        const char* name;
        int32_t move;
        bool active, moves;
    };
    for (const Case& c : {Case{"fx_none", 0, true, false}, Case{"fx_five", 5, true, false},
                          Case{"fx_fade", 1, true, true}, Case{"fx_move", 4, false, true}}) {
        SCOPED_TRACE(c.name);
        show(c.name, 2, c.move);
        engine::GameObject* h = holder(c.name);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->transform()->childCount(), 0u) << "type 2 puts nothing in it";
        EXPECT_EQ(h->activeSelf(), c.active);
        EXPECT_EQ(h->GetComponent<engine::Tween>() != nullptr, c.moves);
        EXPECT_EQ(h->GetComponent<engine::Canvas>()->sortingOrder(), 161);
    }
    m_Overlay->AllEnd();
    EXPECT_TRUE(m_Overlay->m_ShowObj.empty());
}

// A hint for "window_phone" waits half a second and is placed only when the window is
// still open; a window closed meanwhile leaves the bubble shown and held.
TEST_F(NoviceTeachingUITest, AHintOnThePhoneWindowWaitsHalfASecondForTheWindowToStay) {
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "closed meanwhile" : "stays open");
        auto* window = Open<fwtest::ProbeWindow>(UIName::EUI::window_phone);
        ASSERT_TRUE(window);
        m_Overlay->m_textIndex = 0;
        m_Overlay->InitSetHintText({true, "window_phone", "screen", {0, 0}, 42530, 1, "", {0, 0}});
        m_Rt->Seconds(0.4f);
        EXPECT_TRUE(m_Overlay->m_HintTxtObj->activeSelf());
        EXPECT_TRUE(m_Overlay->m_reset) << "held until placed";
        EXPECT_EQ(m_Overlay->m_textIndex, 0);
        if (closes) {
            UIManager::GetWindowUI(UIName::EUI::window_phone)->DestroyWindow();
            Frames(2);
        }
        m_Rt->Seconds(0.3f);
        EXPECT_EQ(m_Overlay->m_textIndex, closes ? 0 : 42530);
        EXPECT_EQ(m_Overlay->m_reset, closes);
        EXPECT_TRUE(m_Overlay->m_HintTxtObj->activeSelf());
        if (!closes) UIManager::GetWindowUI(UIName::EUI::window_phone)->DestroyWindow();
        Frames(2);
    }
}

// Closing a window that opens later closes it once it is open; the hint window opens
// once and keeps the picture its image has for an empty picture name.
TEST_F(NoviceTeachingUITest, CloseWindowWaitsForItsWindowAndTheHintWindowOpensOnce) {
    m_Overlay->CloseWindow("window_phone");
    Frames(5);
    ASSERT_TRUE(Open<fwtest::ProbeWindow>(UIName::EUI::window_phone));
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_phone); }));

    m_Overlay->SetHintWindow(42530, 42531, "");
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_novice); }));
    auto* hint = dynamic_cast<WindowNovice*>(UIManager::GetWindowUI(UIName::EUI::window_novice));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->m_Title->text(), Util::GetTextIndex(ETextIndex(42530)));
    EXPECT_EQ(hint->m_Content->text(), Util::GetTextIndex(ETextIndex(42531)));
    ASSERT_TRUE(hint->m_Img);
    const auto before = hint->m_Img->sprite();
    m_Overlay->SetHintWindow(42531, 42530, "");
    Frames(5);
    EXPECT_EQ(UIManager::GetWindowUI(UIName::EUI::window_novice), hint);
    EXPECT_EQ(hint->m_Title->text(), Util::GetTextIndex(ETextIndex(42530))) << "the open one shows nothing new";
    EXPECT_EQ(hint->m_Img->sprite(), before);
    // The hint dialog with an empty picture name keeps its picture too.
    const auto dialogPicture = m_Overlay->m_HintDialogImg->sprite();
    m_Overlay->InitSetHintDialog(true, 42531, "");
    EXPECT_TRUE(m_Overlay->m_HintDialogObj->activeSelf());
    EXPECT_EQ(m_Overlay->m_HintDialogImg->sprite(), dialogPicture);
    m_Overlay->InitSetHintDialog(false, 0, "");
    EXPECT_FALSE(m_Overlay->m_HintDialogObj->activeSelf());
}

// The hint dialog types a character each 0.05 s: a tap while it types shows it whole
// and moves nothing on; the next tap reaches the overlay, is logged and advances.
TEST_F(NoviceTeachingUITest, TheFirstTapCompletesTheTypedHintAndTheNextAdvances) {
    ASSERT_TRUE(Home());
    Frames(2);
    ASSERT_TRUE(m_Overlay->IsPlaying());
    ASSERT_TRUE(m_Overlay->m_HintDialogObj->activeSelf());
    const std::string full = Util::GetTextIndex(ETextIndex(42531));
    ClearSent();
    m_Rt->Seconds(0.5f);  // 19 characters take 0.95 s
    EXPECT_FALSE(m_Overlay->m_waiting);
    EXPECT_LT(m_Overlay->m_HintDialogTxt->text().size(), full.size());
    EXPECT_TRUE(m_Overlay->m_ScreenPic->raycastTarget()) << "the typing layer takes the tap";
    TapOverlay();
    EXPECT_TRUE(m_Overlay->m_waiting);
    EXPECT_EQ(m_Overlay->m_HintDialogTxt->text(), full);
    EXPECT_FALSE(m_Overlay->m_ScreenPic->raycastTarget());
    Frames(2);
    EXPECT_TRUE(NoviceSent().empty());
    EXPECT_TRUE(m_Overlay->m_HintDialogObj->activeSelf());
    TapOverlay();
    Frames(2);
    EXPECT_EQ(NoviceSent(), (std::vector<std::string>{"UILogNoviceTeach(30,novice_menu_wish,42531)"}));
    EXPECT_FALSE(m_Overlay->m_HintDialogObj->activeSelf());
}

// A start element starts its row when it is active, or once it becomes active, and
// only once for the component's life.
TEST_F(NoviceTeachingUITest, AStartElementStartsItsRowOnceWhenItIsActive) {
    SystemUnlockQueryRow row;
    row.m_Id = kWishRow;
    row.m_NoviceID = "novice_menu_wish";
    engine::GameObject* element = engine::GameObject::Create("start");
    element->SetActive(false);
    auto* check = element->AddComponent<NoviceCheck>();
    check->SetData(&row);
    EXPECT_FALSE(m_Overlay->IsPlaying()) << "inactive: waits";
    element->SetActive(true);
    EXPECT_TRUE(m_Overlay->IsPlaying());
    EXPECT_TRUE(check->m_IsExcute);
    m_Overlay->AllEnd();
    Lock(kWishRow)->m_isExecute = false;
    element->SetActive(false);
    element->SetActive(true);
    check->SetData(&row);
    EXPECT_FALSE(m_Overlay->IsPlaying()) << "started once already";
    // A fresh element that is active starts at once; a refused start leaves it free to try again.
    auto* other = engine::GameObject::Create("other")->AddComponent<NoviceCheck>();
    Lock(kWishRow)->m_isExecute = true;
    other->SetData(&row);
    EXPECT_FALSE(other->m_IsExcute);
    Lock(kWishRow)->m_isExecute = false;
    other->SetData(&row);
    EXPECT_TRUE(other->m_IsExcute);
    EXPECT_TRUE(m_Overlay->IsPlaying());
    m_Overlay->AllEnd();
    engine::DestroyImmediate(element);
    engine::DestroyImmediate(other->gameObject());
}

// The skip button asks over the overlay: no goes on with the tutorial, a second tap
// while the box is open opens nothing, yes ends the tutorial and reports it.
TEST_F(NoviceTeachingUITest, SkippingAsksAboveTheOverlayAndOnlyYesEndsTheTutorial) {
    Lock(kWishRow)->m_isExecute = false;
    m_Overlay->LoadNoviceTeachingDataByName("novice_menu_wish", Row(kWishRow));
    ASSERT_TRUE(m_Overlay->IsPlaying());
    m_Rt->Seconds(5.2f);
    engine::GameObject* skip = m_Overlay->m_SkipBtn->gameObject();
    ASSERT_TRUE(skip->activeSelf());
    ClearSent();
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        Click(skip);
        ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_check); }));
        auto* box = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->m_TxtContentMid->text(), Util::GetTextIndex(ETextIndex::eTI_42523_NoviceSkip));
        EXPECT_EQ(box->GetComponent<engine::Canvas>()->sortingOrder(),
                  m_Overlay->GetComponent<engine::Canvas>()->sortingOrder() + 20);
        m_Overlay->SkipNovice();
        Frames(2);
        EXPECT_EQ(UIManager::GetWindowUI(UIName::EUI::window_check), box) << "no second box";
        m_Rt->Seconds(1);  // the box has opened
        Click((yes ? box->m_BtnPositive : box->m_BtnNegative)->gameObject());
        Frames(2);
        EXPECT_EQ(m_Overlay->IsPlaying(), !yes);
        EXPECT_EQ(NoviceSent(), yes ? std::vector<std::string>{"UIExecuteNoviceTeach(30)"} : std::vector<std::string>{});
        ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_check); }));
    }
    EXPECT_TRUE(Lock(kWishRow)->m_isExecute);
}

// At its first frame the overlay plays the pending dialogue event's tutorial script,
// by its name in lower case, and clears the name; with no name it stays idle.
TEST_F(NoviceTeachingUITest, TheOverlayPlaysThePendingDialogueEventsScriptAtItsStart) {
    for (const char* name : {"Novice_Menu_Wish", ""}) {
        SCOPED_TRACE(name);
        engine::DestroyImmediate(m_Overlay->gameObject());
        DB::Misc()->m_DialogEventName = name;
        auto tpl = IResources::Load<engine::Template>("NoviceTeachingManager");
        ASSERT_TRUE(tpl);
        m_Overlay = tpl->Instantiate(nullptr, "NoviceTeachingMgr")->GetComponent<NoviceTeachingUI>();
        ASSERT_TRUE(m_Overlay);
        EXPECT_FALSE(m_Overlay->IsPlaying());
        Frames(2);
        EXPECT_EQ(m_Overlay->IsPlaying(), *name != '\0');
        EXPECT_EQ(DB::Misc()->DialogEventName(), "");
    }
}
