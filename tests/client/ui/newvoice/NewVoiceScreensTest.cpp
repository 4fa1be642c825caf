// The new voice playback and room on the test clock, over the real templates (the
// animator's clips give the segment lengths), a room written into the real store and
// the sample scripts recording each request: the score formula's worked values, the
// phase loop with its completion reports, the count-up, the card badges' tie rule,
// recorded, late and live supports, the ignored fourth phase, the result's tie rule,
// the screen's delayed calls ending with it, and the room cells' states and notices.
#include <gtest/gtest.h>

#include <cmath>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CardData.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/newvoice/NewVoicePerformanceEndUI.h"
#include "client/ui/newvoice/NewVoicePerformanceUI.h"
#include "client/ui/newvoice/NewVoiceRoomUI.h"
#include "client/ui/newvoice/NewVoiceScreens.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/support/NetTestSupport.h"

namespace {

using EUI = UIName::EUI;
using namespace ZyDB;

constexpr int32_t kEvent = 5301, kMe = 7;

std::shared_ptr<CardData> Card(int32_t id, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
    auto card = std::make_shared<CardData>(id, 20);
    card->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr1, a1);
    card->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr2, a2);
    card->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr3, a3);
    card->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr4, a4);
    card->MaxType = 1;
    return card;
}

NewVoicePlayerDataPtr Member(int32_t id, int32_t position, const std::string& name, std::vector<std::shared_ptr<CardData>> cards,
                             int32_t attr = 100) {
    auto m = std::make_shared<NewVoicePlayerData>();
    m->ID = id;
    m->Position = position;
    m->Name = name;
    m->Decision = m->Create = m->Affinity = m->Action = attr;
    m->TeamCards = std::make_shared<CardList>(std::move(cards));
    return m;
}

TEST(NewVoiceScoreDataTest, WorkedValuesTermByTerm) {
    ZyMainMapQueryRow row;
    row.m_Attr1Value = 120;
    row.m_Attr2Value = 80;
    row.m_Attr3Value = 100;
    row.m_Attr4Value = 100;
    NewVoicePlayerData m;
    m.ID = 3;
    m.Decision = 55;
    m.Create = 33;
    m.Affinity = 10;
    m.Action = 7;
    m.TeamCards = std::make_shared<CardList>(CardList{Card(1001, 999, 999, 999, 999), Card(1002, 10, 10, 10, 10)});
    const NewVoiceScoreData s(m, &row);
    EXPECT_EQ(s.ID(), 3);
    // 55 x 120 / 100 = 66, 33 x 80 / 100 = 26.4 -> 26, 10, 7.
    EXPECT_EQ(s.CharacterScore(), 109);
    // 1198 + 799 + 999 + 999, and 12 + 8 + 10 + 10.
    EXPECT_EQ(s.CardScore(), (std::vector<int32_t>{3995, 40}));
    // The first card's terms / 1000: 119 + 79 + 99 + 99.
    EXPECT_EQ(s.SupportScore(), 396);
    EXPECT_EQ(s.MaxScore(), 109 + 3995 + 40);

    ZyMainMapQueryRow flat;
    flat.m_Attr1Value = flat.m_Attr2Value = flat.m_Attr3Value = flat.m_Attr4Value = 100;
    EXPECT_EQ(NewVoiceScoreData(m, &flat).SupportScore(), 99 * 4);
    // Without cards: no card scores and no support.
    m.TeamCards = std::make_shared<CardList>();
    EXPECT_EQ(NewVoiceScoreData(m, &flat).SupportScore(), 0);
    EXPECT_TRUE(NewVoiceScoreData(m, &flat).CardScore().empty());
}

TEST(NewVoiceResultTest, PlayerTeamWinsTiesOnServerScores) {
    struct Case {
        std::vector<int32_t> player, rival;
        size_t position;
        bool win;
    };
    for (const Case& c : {Case{{500, 1, 1}, {500, 0, 0}, 0, true}, Case{{499, 1, 1}, {500, 0, 0}, 0, false},
                          Case{{0, 2, 0}, {0, 3, 0}, 1, false}, Case{{0, 0, 9}, {0, 0, 8}, 2, true},
                          Case{{}, {}, 2, true}, Case{{1}, {}, 1, true}})
        EXPECT_EQ(NewVoicePerformanceEndUI::PlayerWins(&c.player, &c.rival, c.position), c.win)
            << c.position << " " << c.player.size();
}

class NewVoicePlaybackTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        RegisterFrameworkTypes();
        RegisterNewVoiceTypes();
        ASSERT_TRUE(OpenState());
        m_QueryDB = engine::GameObject::Create("QueryDB");
        ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        m_QueryDB->AddComponent<DB>();
        m_QueryDB->SetActive(false);
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        m_Manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        UIManager::LoadUI<MainMenu>(EUI::ui_menu, true);
        ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
        DB::Char()->GetCharData()->SetID(kMe);
        // The story map is open to this player: the home screen stays home when it
        // comes back (a new player's locked map sends the home screen there).
        if (SystemLockState* map = DB::Char()->GetSystemLockData().Find(1)) map->m_isLock = false;
        // The sample event: stage group 5, whose easy stage weighs 120, 80, 100, 100.
        auto event = std::make_shared<RecommendActivityQueryData>();
        event->m_ID = kEvent;
        event->m_Type = ERecommendActivityType::eRAT_NewVoice;
        event->m_TypeValue = 5;
        DB::Welfare()->AddRecommendActivityQueryData(event);
        DB::Welfare()->ReloadRecommendActivity();
        ASSERT_TRUE(DB::Welfare()->GetRecommendActivityData(kEvent));
    }
    void TearDown() override {
        LoadingRoll::CloseWaitLoading();
        ConnectingRoll::CloseWaitLoading();
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        NetTest::TearDown();
        if (m_QueryDB) engine::DestroyImmediate(m_QueryDB.get());
        DB::RestoreStoreSlots();
        CountdownManager::ClearAll();
    }
    int Calls(const std::string& name) {
        Run("NvCount = 0 for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name +
            "' then NvCount = NvCount + 1 end end NvCount = tostring(NvCount)");
        return std::atoi(Global("NvCount").c_str());
    }
    std::string LastCall(const std::string& name) {
        Run("NvLast = '' for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name + "' then NvLast = c.text end end");
        return Global("NvLast");
    }
    // Rivals 101..103 and the team [me, 201, 202]; card 0 of phase 0 scores the same on both sides.
    void MakeRoom() {
        auto room = std::make_shared<NewVoiceStageData>();
        room->OwnerID = kMe;
        room->RecommendID = kEvent;
        room->Difficulty = 1;
        room->RivalTeam = std::make_shared<NewVoiceTeam>(NewVoiceTeam{
            Member(101, 0, "rival0", {Card(1001, 100, 100, 100, 100), Card(1002, 50, 50, 50, 50), Card(1003, 10, 10, 10, 10)}),
            Member(102, 1, "rival1", {Card(1001, 100, 100, 100, 100), Card(1002, 100, 100, 100, 100), Card(1003, 100, 100, 100, 100)}),
            Member(103, 2, "rival2", {Card(1001, 100, 100, 100, 100), Card(1002, 100, 100, 100, 100), Card(1003, 100, 100, 100, 100)})});
        room->PlayerTeam = std::make_shared<NewVoiceTeam>(NewVoiceTeam{
            Member(kMe, 0, "me", {Card(1001, 100, 100, 100, 100), Card(1002, 80, 80, 80, 80), Card(1003, 5, 5, 5, 5)}),
            Member(201, 1, "mate1", {Card(1001, 2000, 2000, 2000, 2000), Card(1002, 100, 100, 100, 100), Card(1003, 100, 100, 100, 100)}),
            Member(202, 2, "mate2", {Card(1001, 1000, 1000, 1000, 1000), Card(1002, 100, 100, 100, 100), Card(1003, 100, 100, 100, 100)})});
        room->InviteList = std::make_shared<NewVoiceInviteList>();
        // Phase 0: mate1 supports 1 s after card 0 starts; a rival chat at 0.5 s.
        room->PlayerSupports = std::make_shared<SupportsList>(SupportsList{{{201, {1.0f}}}, {}, {}});
        room->RivalSupports = std::make_shared<SupportsList>(SupportsList{{}, {}, {}});
        room->PlayerChats = std::make_shared<ChatsList>(ChatsList{{}, {}, {}});
        room->RivalChats = std::make_shared<ChatsList>(ChatsList{{{101, {NewVoiceChatData{2, 0.5f}}}}, {}, {}});
        DB::NewVoice()->UpdateNewVoiceRoomData(room);
    }
    NewVoicePerformanceUI* Open() {
        MakeRoom();
        NewVoiceScreens::OpenPlayback();
        EXPECT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_performance); }));
        return UIManager::GetUI<NewVoicePerformanceUI>(EUI::ui_newvoice_performance);
    }
    // Steps the test clock (in binary fractions of a second, summed exactly) until pred holds, at most `seconds`; the test-clock seconds taken.
    double Step(const std::function<bool()>& pred, double seconds, float dt = 0.0625f) {
        double t = 0;
        while (!pred() && t < seconds) {
            m_Rt->Frames(1, dt);
            t += dt;
        }
        return t;
    }

    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

TEST_F(NewVoicePlaybackTest, PhasesRunOnTheClipLengthsAndReportEachPhase) {
    NewVoicePerformanceUI* ui = Open();
    ASSERT_TRUE(ui);
    // The template's clips: the character 1.5 s, a card 2.5 s.
    EXPECT_FLOAT_EQ(ui->m_CharacterPlayTime, 1.5f);
    EXPECT_FLOAT_EQ(ui->m_CardPlayTime, 2.5f);
    EXPECT_EQ(ui->m_Rival.m_Name->text(), "rival0");
    EXPECT_EQ(ui->m_Player.m_Name->text(), "me");
    // The player performs phase 0: no support button for them.
    EXPECT_FALSE(ui->m_SupportBtn->interactable());
    EXPECT_EQ(ui->m_RivalScoreData[0].m_CharacterScore, 400);

    // Card 0: equal scores on both sides show the rival's win badge.
    Step([ui] { return ui->m_Segment == NewVoicePerformanceUI::ESegment::eS_Card; }, 3);
    EXPECT_EQ(ui->m_CurrentCard, 0);
    EXPECT_EQ(ui->m_RivalScoreData[0].m_CardScore[0], ui->m_PlayerScoreData[0].m_CardScore[0]);
    EXPECT_TRUE(ui->m_Rival.m_Win->activeSelf());
    EXPECT_FALSE(ui->m_Rival.m_Lose->activeSelf());
    EXPECT_FALSE(ui->m_Player.m_Win->activeSelf());
    EXPECT_TRUE(ui->m_Player.m_Lose->activeSelf());
    EXPECT_EQ(ui->m_RivalCurrentScore[0], 400);

    // The count-up: the whole part of t x score x 0.5 while t <= 2 s.
    m_Rt->Frames(20, 0.05f);
    const int32_t r = ui->m_RivalScoreData[0].m_CardScore[0];
    EXPECT_EQ(ui->m_RivalCurrentCardScore, static_cast<int32_t>(ui->m_Elapsed * static_cast<float>(r) * 0.5f));
    EXPECT_GT(ui->m_RivalCurrentCardScore, 0);
    // mate1's recorded support landed after 1 s: 2000 x 120, 80, 100, 100 / 1000 each.
    EXPECT_EQ(ui->m_PlayerSupportScore[0], ui->m_PlayerScoreData[1].m_SupportScore);
    EXPECT_EQ(ui->m_PlayerSupportScore[0], 240 + 160 + 200 + 200);
    // The rival's sticker bubble shows.
    EXPECT_TRUE(ui->m_Rival.m_Bubble->activeSelf());
    EXPECT_EQ(std::atoi(ui->m_Player.m_Total->text().c_str()),
              ui->m_PlayerCurrentScore[0] + ui->m_PlayerSupportScore[0] + ui->m_PlayerCurrentCardScore);

    // Card 1: the player's higher score wins it.
    Step([ui] { return ui->m_CurrentCard == 1; }, 3);
    EXPECT_FALSE(ui->m_Rival.m_Win->activeSelf());
    EXPECT_TRUE(ui->m_Player.m_Win->activeSelf());

    // The phase report: 1.5 + 3 x 2.5 + 0.5 s after the start.
    const double rest = Step([this] { return Calls("UINewVoicePhaseComplete") == 1; }, 10);
    EXPECT_LT(rest, 10);
    EXPECT_EQ(LastCall("UINewVoicePhaseComplete"), "UINewVoicePhaseComplete(0)");
    // Nothing more until the server answers.
    m_Rt->Frames(40, 0.05f);
    EXPECT_EQ(Calls("UINewVoicePhaseComplete"), 1);

    NewVoiceNextPhaseData next;
    UIManager::OnRefresh(ERefresh::eER_NewVoiceNextPhase, &next);
    EXPECT_EQ(ui->m_CurrentPhase, 1);
    EXPECT_EQ(ui->m_Player.m_Name->text(), "mate1");
    EXPECT_TRUE(ui->m_SupportBtn->interactable());
    // A live support counts the supporter's own support score.
    NewVoicePlayerSupportData live;
    live.ID = kMe;
    UIManager::OnRefresh(ERefresh::eER_NewVoiceSupport, &live);
    EXPECT_EQ(ui->m_PlayerSupportScore[1], ui->m_PlayerScoreData[0].m_SupportScore);
    const double phase1 = Step([this] { return Calls("UINewVoicePhaseComplete") == 2; }, 12);
    EXPECT_NEAR(phase1, 1.5 + 3 * 2.5 + 0.5, 0.07);
    EXPECT_EQ(LastCall("UINewVoicePhaseComplete"), "UINewVoicePhaseComplete(1)");

    UIManager::OnRefresh(ERefresh::eER_NewVoiceNextPhase, &next);
    Step([this] { return Calls("UINewVoicePhaseComplete") == 3; }, 12);
    EXPECT_EQ(LastCall("UINewVoicePhaseComplete"), "UINewVoicePhaseComplete(2)");
    // A next phase after the third is logged and changes nothing.
    UIManager::OnRefresh(ERefresh::eER_NewVoiceNextPhase, &next);
    EXPECT_EQ(ui->m_CurrentPhase, 2);
    EXPECT_TRUE(m_Log->Contains("next phase after phase 2 ignored"));
    m_Rt->Frames(60, 0.05f);
    EXPECT_EQ(Calls("UINewVoicePhaseComplete"), 3);
}

TEST_F(NewVoicePlaybackTest, MissingClipsEndEverySegmentOnItsFirstFrame) {
    NewVoicePerformanceUI* ui = Open();
    ASSERT_TRUE(ui);
    ui->m_CharacterPlayTime = ui->m_CardPlayTime = 0;
    ui->NextPhase();
    // Character and three cards end at once; only the 0.5 s pause is left.
    EXPECT_EQ(ui->m_Segment, NewVoicePerformanceUI::ESegment::eS_PhaseEnd);
    const double t = Step([this] { return Calls("UINewVoicePhaseComplete") == 1; }, 5, 0.125f);
    EXPECT_NEAR(t, 0.5, 0.07);
    // No count-up happened.
    EXPECT_EQ(ui->m_PlayerCurrentCardScore, 0);
}

TEST_F(NewVoicePlaybackTest, DelayedSupportsEndWithTheScreen) {
    NewVoicePerformanceUI* ui = Open();
    ASSERT_TRUE(ui);
    Step([ui] { return ui->m_Segment == NewVoicePerformanceUI::ESegment::eS_Card; }, 3);
    ASSERT_TRUE(ui->IsInvoking());
    engine::DestroyImmediate(ui->gameObject());
    m_Rt->Frames(60, 0.05f);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_newvoice_performance));
}

TEST_F(NewVoicePlaybackTest, ALateSupportKeepsItsPhase) {
    MakeRoom();
    // mate2's support lands 20 s after card 0 of phase 0, long after the phase ended.
    (*DB::NewVoice()->m_NewVoiceStageData->PlayerSupports)[0][202] = {20.0f};
    NewVoiceScreens::OpenPlayback();
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_performance); }));
    auto* ui = UIManager::GetUI<NewVoicePerformanceUI>(EUI::ui_newvoice_performance);
    ASSERT_TRUE(ui);
    Step([this] { return Calls("UINewVoicePhaseComplete") == 1; }, 12);
    NewVoiceNextPhaseData next;
    UIManager::OnRefresh(ERefresh::eER_NewVoiceNextPhase, &next);
    const int32_t phase0 = ui->m_PlayerSupportScore[0];
    Step([ui, phase0] { return ui->m_PlayerSupportScore[0] != phase0; }, 15);
    EXPECT_EQ(ui->m_PlayerSupportScore[0], phase0 + ui->m_PlayerScoreData[2].m_SupportScore);
    EXPECT_EQ(ui->m_PlayerSupportScore[1], 0);
}

// The room's cells against the member states, with the player not the owner.
TEST_F(NewVoicePlaybackTest, RoomCellsFollowTheMembersStates) {
    MakeRoom();
    NewVoiceStageData* room = DB::NewVoice()->m_NewVoiceStageData.get();
    room->OwnerID = 201;
    room->CloseTime = DB::System()->CurrentServerTime() - 5;
    // mate1 has a swap pending; position 2 is empty.
    (*room->PlayerTeam)[1]->IsChanging = true;
    room->PlayerTeam->pop_back();
    (*room->PlayerTeam)[0]->TeamCards->front()->MaxType = 7;
    DB::NewVoice()->UpdateNewVoiceRoomData(std::make_shared<NewVoiceStageData>(*room));
    NewVoiceScreens::OpenRoom();
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_newvoice_room); }));
    auto* ui = UIManager::GetUI<NewVoiceRoomUI>(EUI::ui_newvoice_room);
    ASSERT_TRUE(ui);
    NewVoicePlayer* me = ui->m_NewVoicePlayers[0].get();
    NewVoicePlayer* mate = ui->m_NewVoicePlayers[1].get();
    NewVoicePlayer* empty = ui->m_NewVoicePlayers[2].get();
    using A = NewVoicePlayer::EActionType;
    EXPECT_EQ(me->m_ActionType, A::eEAT_Player);
    EXPECT_TRUE(me->m_ActionBtn->interactable());
    // A pending swap: kind none, the old text kept, no action.
    EXPECT_EQ(mate->m_ActionType, A::eEAT_None);
    EXPECT_FALSE(mate->m_ActionBtn->interactable());
    // The empty position: a swap target, the invite shown but only for the owner.
    EXPECT_EQ(empty->m_ActionType, A::eEAT_None);
    EXPECT_EQ(empty->m_ActionText->text(), Util::GetTextIndex(ETextIndex::eTI_9053_ChangePosition));
    EXPECT_TRUE(empty->m_ActionBtn->interactable());
    EXPECT_TRUE(empty->m_InviteGroup->activeSelf());
    EXPECT_FALSE(empty->m_InviteBtn->interactable());
    EXPECT_FALSE(empty->m_AvatarGroup->activeSelf());
    // A first card's main type outside 1 to 4 keeps the support text.
    EXPECT_EQ(me->m_Profile.m_Support->text(), "");
    // The close time goes below zero as it is.
    EXPECT_NE(ui->m_CloseTime->text().find("-5"), std::string::npos) << ui->m_CloseTime->text();
    // Tapping the empty position asks for it.
    empty->m_ActionBtn->onClick.Invoke();
    EXPECT_EQ(LastCall("UINewVoiceRequestChangePosition"), "UINewVoiceRequestChangePosition(2)");

    // Once the player is ready every action is off, the empty position's too.
    (*room->PlayerTeam)[0]->IsReady = true;
    (*room->PlayerTeam)[1]->IsChanging = false;
    DB::NewVoice()->UpdateNewVoiceRoomData(std::make_shared<NewVoiceStageData>(*room));
    UIManager::OnRefresh(ERefresh::eER_UpdateNewVoiceRoom, nullptr);
    EXPECT_EQ(me->m_ActionType, A::eEAT_Ready);
    EXPECT_TRUE(me->m_ReadyMark->activeSelf());
    for (auto& cell : ui->m_NewVoicePlayers) EXPECT_FALSE(cell->m_ActionBtn->interactable()) << cell->Position();
    EXPECT_EQ(ui->m_ReadyText->text(), Util::GetTextIndex(ETextIndex::eTI_9056_CancelReady));
    ui->m_ReadyBtn->onClick.Invoke();
    EXPECT_EQ(Calls("UINewVoiceCancelReady"), 1);

    // A swap request names the member only as text.
    (*room->PlayerTeam)[1]->Name = "<color=red>x</color>";
    DB::NewVoice()->UpdateNewVoiceRoomData(std::make_shared<NewVoiceStageData>(*room));
    NewVoiceRequestChangePositionData ask;
    ask.ID = 201;
    UIManager::OnRefresh(ERefresh::eER_NewVoiceRequestChangePosition, &ask);
    WindowCheck* box = nullptr;
    ASSERT_TRUE(m_Rt->Until([&] {
        box = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
        return box && box->IsOpened();
    }));
    EXPECT_EQ(box->m_TxtContentMid->text().find("<color"), std::string::npos) << box->m_TxtContentMid->text();
    box->OnNoButton();
    EXPECT_EQ(LastCall("UINewVoiceReplyChangePosition"), "UINewVoiceReplyChangePosition(201,false)");

    // The room ends: toast, and home as no entry screen is in the stack; the countdown goes with the room.
    DB::NewVoice()->LeaveNewVoiceRoom();
    UIManager::OnRefresh(ERefresh::eER_LeaveNewVoiceRoom, nullptr);
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
    EXPECT_EQ(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_NewVoiceRoom), nullptr);
}

}  // namespace
