// The star arena hub against the sample world: the packed scripts on the real network
// core, a login, then the hub with the arena record the world sent (rank, challenges,
// cool-down, offered opponents), the full-challenges toast, one challenge of an offered
// opponent and an opponent change during the cool-down; the star team screen sets
// team 5 only when a slot changed.
#include <algorithm>
#include <gtest/gtest.h>

#include <lua.hpp>
#include <regex>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/social/PVPDB.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/common/Util.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/store/player/TeamDB.h"
#include "client/store/social/FriendDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/PVPQueryTable.h"
#include "client/ui/tour/StarArenaRules.h"
#include "client/ui/tour/StarHistoryUI.h"
#include "client/ui/tour/StarPerformanceUI.h"
#include "client/ui/tour/StarRankUI.h"
#include "client/ui/tour/StarTeamUI.h"
#include "client/ui/tour/StarUI.h"
#include "client/ui/tour/WindowStarRank.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "engine/anim/Animator.h"
#include "client/ui/tour/TourTypes.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;

class SampleWorldStarTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterShopTypes();
        RegisterTourTypes();
        m_OnFlow = [](int32_t flow, lua_State* L) { ReceiveData::UpdateData(flow, L); };
        ASSERT_TRUE(StartLoader());
        m_QueryDB = engine::GameObject::Create("QueryDB");
        ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        m_QueryDB->AddComponent<DB>();
        m_QueryDB->SetActive(false);
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        m_Manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        UIManager::LoadUI<MainMenu>(EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu); }));
        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        Run("UserInfoQmSDK('star-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
        ASSERT_TRUE(Until([] { return DB::PVP()->PvPRankingMatchData().size() >= 2; }));
    }
    void TearDown() override {
        LoadingRoll::CloseWaitLoading();
        ConnectingRoll::CloseWaitLoading();
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        NetTest::TearDown();
        if (m_QueryDB) engine::DestroyImmediate(m_QueryDB.get());
        DB::RestoreStoreSlots();
        CountdownManager::ClearAll();
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_SelectServer = false;
    }
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    size_t Count(int32_t flow, int32_t op = -1) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow && (op < 0 || f.op == op);
        return n;
    }
    // How many times the client called the script function so far.
    int Calls(const std::string& name) {
        Run("StarTestCount = 0 for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name +
            "' then StarTestCount = StarTestCount + 1 end end StarTestCount = tostring(StarTestCount)");
        return std::atoi(Global("StarTestCount").c_str());
    }
    // The text of the client's last call of the script function ("" when none).
    std::string LastCall(const std::string& name) {
        Run("StarTestText = '' for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name +
            "' then StarTestText = c.text end end");
        return Global("StarTestText");
    }
    StarUI* OpenHub() {
        UIManager::LoadUI<StarUI>(EUI::ui_star, true);
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star); }));
        StarUI* hub = UIManager::GetUI<StarUI>(EUI::ui_star);
        if (hub) hub->m_BtnTime = -100.0f;  // the buttons' cool-down has passed
        return hub;
    }
    // A challenge of the hub's first opponent, up to the playback on top.
    StarPerformanceUI* Challenge(StarUI* hub) {
        hub->m_EnemySlots[0].m_Btn->onClick.Invoke();
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star_performance); }));
        return UIManager::GetUI<StarPerformanceUI>(EUI::ui_star_performance);
    }
    bool NoBox() {
        return Until([] {
            WindowUI* w = UIManager::GetWindowUI(EUI::window_check);
            return w == nullptr || !w->IsOpened();
        });
    }
    WindowCheck* Box() {
        WindowCheck* w = nullptr;
        Until([&] {
            w = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
            return w && w->IsOpened();
        });
        return w;
    }

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

TEST_F(SampleWorldStarTest, HubRecordChallengeAndOpponentChange) {
    UIManager::LoadUI<StarUI>(EUI::ui_star, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star); }));
    auto* hub = UIManager::GetUI<StarUI>(EUI::ui_star);
    ASSERT_TRUE(hub);
    EXPECT_EQ(Calls("UIUpdatePVPPlayerData"), 1);
    // Rank 120, 5 challenges of parameter 141 (5), a cool-down of 300 s counting down.
    EXPECT_EQ(hub->m_Rank->text(), "120");
    EXPECT_EQ(hub->m_Times->text(), "5/5");
    EXPECT_TRUE(std::regex_match(hub->m_ChangeCD->text(), std::regex("0[45]:[0-5][0-9]"))) << hub->m_ChangeCD->text();
    EXPECT_TRUE(hub->m_ChangeCD->gameObject()->activeSelf());
    EXPECT_FALSE(hub->m_ChangeLabel->activeSelf());
    // Three opponents on offer, one a cell.
    ASSERT_TRUE(hub->m_EnemySlots[0].m_Data);
    EXPECT_EQ(hub->m_EnemySlots[0].m_Name->text(), "夜風");
    EXPECT_EQ(hub->m_EnemySlots[0].m_Rank->text(), "98");
    EXPECT_TRUE(hub->m_EnemySlots[1].m_Go->activeSelf());
    ASSERT_TRUE(hub->m_EnemySlots[2].m_Data);
    EXPECT_EQ(hub->m_EnemySlots[2].m_Name->text(), "小雨");
    EXPECT_TRUE(hub->m_EnemySlots[2].m_Go->activeSelf());
    // Stage 1's theme weighs attributes 1 and 2 most (30, 30, 20, 20); the later equal weight leads.
    EXPECT_EQ(hub->m_AttrElements[0].m_Type, 2);
    EXPECT_EQ(hub->m_AttrElements[1].m_Type, 1);

    // Full challenges: the buy button only toasts, no offer box opens.
    hub->GetStarTimes();
    EXPECT_EQ(UIManager::GetWindowUI(EUI::window_check), nullptr);

    // A challenge of the first opponent: the request, and the world names the challenger.
    const int32_t enemy = hub->m_EnemySlots[0].m_Data->m_ID;
    hub->m_EnemySlots[0].m_Btn->onClick.Invoke();
    EXPECT_EQ(Calls("UIPVPEnter"), 1);
    ASSERT_TRUE(Until([&] { return DB::PVP()->CurrentChallenger() == enemy; }));

    // Changing opponents during the cool-down still sends the request.
    const size_t offers = Count(28, 3);
    hub->m_ChangeBtn->onClick.Invoke();
    EXPECT_EQ(Calls("UIPVPRefresh"), 1);
    ASSERT_TRUE(Until([&] { return Count(28, 3) > offers; }));

    // An offer of two leaves the third cell hidden.
    std::vector<int32_t> ids;
    for (const auto& d : DB::PVP()->PvPRankingMatchData()) ids.push_back(d->m_ID);
    ASSERT_EQ(ids.size(), 3u);
    DB::PVP()->ClearMatchData();
    for (size_t i = 0; i < 2; ++i) DB::PVP()->NewMatchData(ids[i]);
    hub->Refresh(ERefresh::eER_StarChallenge, nullptr);
    EXPECT_TRUE(hub->m_EnemySlots[1].m_Go->activeSelf());
    EXPECT_FALSE(hub->m_EnemySlots[2].m_Go->activeSelf());
}

TEST_F(SampleWorldStarTest, TeamScreenStoresOnlyAChangedTeam) {
    const std::vector<int32_t> stored = StarTeamUI::StoredTeam();
    auto open = [this] {
        UIManager::LoadUI<StarTeamUI>(EUI::ui_star_team, true);
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star_team); }));
        return UIManager::GetUI<StarTeamUI>(EUI::ui_star_team);
    };
    StarTeamUI* team = open();
    ASSERT_TRUE(team);
    EXPECT_EQ(team->m_Picker.m_Team, stored);
    EXPECT_EQ(team->m_Picker.m_SelectLoc, 0);
    ASSERT_GE(team->m_List->liveCount(), 4);
    EXPECT_TRUE(team->Row(0)->m_Look.m_IsSelect);
    // OK without an edit only closes.
    team->m_OkBtn->onClick.Invoke();
    EXPECT_EQ(Calls("UISetTeamMembers"), 0);
    ASSERT_TRUE(Until([] { return !UIManager::IsTopUI(EUI::ui_star_team); }));

    team = open();
    ASSERT_TRUE(team);
    // Position 0 is selected: the card of row 3 goes into slot 0.
    const int32_t card = team->Row(3)->m_CardData->ID;
    team->Row(3)->Select();
    EXPECT_EQ(team->m_Picker.m_Team[0], card);
    EXPECT_EQ(team->m_Picker.m_SelectLoc, -1);
    EXPECT_TRUE(team->m_Slots[0]->m_Item->activeSelf());
    team->m_OkBtn->onClick.Invoke();
    EXPECT_EQ(Calls("UISetTeamMembers"), 1);
}

TEST_F(SampleWorldStarTest, ArenaChallengePlaysBackAndFinishesOnce) {
    StarUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    const size_t records = DB::PVP()->PvPReviewDataList().size();
    const ZyDB::PvPRankingDataPtr enemy = hub->m_EnemySlots[0].m_Data;
    ASSERT_TRUE(enemy);
    const int32_t ownRank = DB::PVP()->OwnRankingData().m_Ranking;
    StarPerformanceUI* play = Challenge(hub);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->m_EnemyRankingData, enemy);

    // The star team's first card is the stage's male lead: its card score carries the lead term.
    const PVPQueryRow* row = QueryDB::PVP()->GetDataByID(DB::PVP()->m_NowPVP);
    ASSERT_TRUE(row);
    const std::vector<CardData*> members = DB::Team()->GetTeamData(5)->GetMemberList();
    ASSERT_EQ(members.size(), 3u);
    ASSERT_TRUE(members[0]->data);
    ASSERT_EQ(members[0]->data->m_CardType, ECharType::ECT_Man);
    ASSERT_EQ(members[0]->data->m_CharTypeNum, row->m_CharID);
    StarArenaRules::Attrs a{};
    for (size_t k = 0; k < 4; ++k)
        if (const int32_t* v = members[0]->BaseAttr.Find(static_cast<EBaseAttrDataType>(k + 1))) a[k] = *v;
    ASSERT_GT(StarArenaRules::GetCharScore(*row, a), 0);
    EXPECT_EQ(play->m_PlayerData.m_Card1Score, StarArenaRules::GetScore(*row, a) + StarArenaRules::GetCharScore(*row, a));
    EXPECT_EQ(play->m_EnemyData.m_BaseScore, StarArenaRules::GetScore(*row, StarArenaRules::ToAttrs(enemy->m_BaseAttr)));
    const int32_t own = play->m_PlayerData.Total(), rival = play->m_EnemyData.Total();
    const bool win = rival < own;
    EXPECT_EQ(play->m_IsPlayerWin, win);
    EXPECT_EQ(play->m_HigherScore, static_cast<float>(win ? own : rival));

    // Every frame each total is the sum of the phase scores beside it: they count up in turn.
    auto phasesSum = [](const StarPerformanceUI::Side& side) {
        int64_t sum = 0;
        for (const auto& t : side.m_PhaseScore) sum += t ? std::stoll(t->text()) : 0;
        return std::to_string(sum);
    };
    EXPECT_EQ(play->m_Player.m_PhaseScore[1]->text(), "0");
    // A phase shows who won it only once its scores have counted.
    EXPECT_FALSE(play->m_Player.m_Win[1]->activeSelf() || play->m_Player.m_Lose[1]->activeSelf());
    for (int f = 0; f < 90; ++f) {  // 3 s
        m_Rt->Frames(1);
        ASSERT_EQ(play->m_Player.m_Total->text(), phasesSum(play->m_Player)) << f;
        ASSERT_EQ(play->m_Enemy.m_Total->text(), phasesSum(play->m_Enemy)) << f;
    }
    // 3 s into the base phase a confirmed skip shows the totals and starts the closing.
    EXPECT_FALSE(play->m_PlayEnd);
    play->Skip();
    EXPECT_TRUE(play->m_PauseSet.IsPaused());
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    box->OnYesButton();
    EXPECT_FALSE(play->m_PauseSet.IsPaused());
    EXPECT_TRUE(play->m_PlayEnd);
    EXPECT_TRUE(play->m_RankEnd);
    EXPECT_EQ(play->m_Player.m_Total->text(), std::to_string(own));
    EXPECT_EQ(play->m_Enemy.m_Total->text(), std::to_string(rival));
    EXPECT_EQ(phasesSum(play->m_Player), std::to_string(own));
    EXPECT_EQ(phasesSum(play->m_Enemy), std::to_string(rival));
    EXPECT_EQ(play->m_Player.m_PhaseScore[3]->text(), std::to_string(play->m_PlayerData.m_Card3Score));
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NE(play->m_Player.m_Win[k]->activeSelf(), play->m_Player.m_Lose[k]->activeSelf()) << k;
    const StarArenaRules::Closing closing = StarArenaRules::GetClosing(win, ownRank, enemy->m_Ranking);
    EXPECT_STREQ(play->m_ClosingState, closing.m_State);
    ASSERT_TRUE(play->m_Animator);
    EXPECT_TRUE(play->m_Animator->GetCurrentAnimatorStateInfo(0).IsName(closing.m_State));
    EXPECT_EQ(Calls("UIPVPFinish"), 0);
    EXPECT_TRUE(play->IsInvoking(StarPerformanceUI::kEndCall));

    // A skip during the closing sends the finish at once, and only once.
    ASSERT_TRUE(NoBox());
    play->Skip();
    box = Box();
    ASSERT_TRUE(box);
    box->OnYesButton();
    EXPECT_EQ(Calls("UIPVPFinish"), 1);
    EXPECT_EQ(LastCall("UIPVPFinish"), "UIPVPFinish(" + std::to_string(enemy->m_ID) + "," + std::to_string(own) + "," +
                                           std::to_string(rival) + ")");
    EXPECT_FALSE(play->IsInvoking(StarPerformanceUI::kEndCall));
    play->EndPeroformance();
    EXPECT_EQ(Calls("UIPVPFinish"), 1);

    // The world's answer closes the playback: the hub again with one challenge fewer and the fight recorded.
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star); }));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_star_performance));
    m_Rt->Seconds(closing.m_Delay + 1.0);
    EXPECT_EQ(Calls("UIPVPFinish"), 1);
    EXPECT_EQ(hub->m_Times->text(), "4/5");
    EXPECT_EQ(DB::PVP()->PvPReviewDataList().size(), records + 1);
    const int32_t newRank = win && enemy->m_Ranking < ownRank ? enemy->m_Ranking : ownRank;
    EXPECT_EQ(hub->m_Rank->text(), std::to_string(newRank));
}

TEST_F(SampleWorldStarTest, ClosingEndsWithOneFinishAfterItsDelay) {
    StarUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    StarPerformanceUI* play = Challenge(hub);
    ASSERT_TRUE(play);
    const StarArenaRules::Closing closing = StarArenaRules::GetClosing(
        play->m_IsPlayerWin, DB::PVP()->OwnRankingData().m_Ranking, play->m_EnemyRankingData->m_Ranking);
    // The four phases take 6 + 4 + 4 + 4 s; the finish follows the closing's delay.
    m_Rt->Seconds(17.5);
    EXPECT_FALSE(play->m_PlayEnd);
    m_Rt->Seconds(1.0);
    ASSERT_TRUE(play->m_PlayEnd);
    EXPECT_STREQ(play->m_ClosingState, closing.m_State);
    m_Rt->Seconds(closing.m_Delay - 0.5);
    EXPECT_EQ(Calls("UIPVPFinish"), 0);
    m_Rt->Seconds(1.0);
    EXPECT_EQ(Calls("UIPVPFinish"), 1);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star); }));
    EXPECT_EQ(Calls("UIPVPFinish"), 1);
}

TEST_F(SampleWorldStarTest, ADimmedCardAlwaysHasItsPhaseMarks) {
    StarUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    StarPerformanceUI* play = Challenge(hub);
    ASSERT_TRUE(play);
    // Frame by frame through the counting: a card phase's loser turns grey exactly when the
    // phase's marks appear, and the marks name that loser.
    auto grey = [](const StarPerformanceUI::Side& side, size_t slot) {
        const engine::Image* p = side.m_Pic1[slot]->gameObject()->activeSelf() ? side.m_Pic1[slot].get() : side.m_Pic2[slot].get();
        return p->color().r < 0.75f;
    };
    int dimmedFrames = 0;
    for (int f = 0; f < 17 * 30 && !play->m_PlayEnd; ++f) {
        m_Rt->Frames(1);
        for (size_t n = 1; n < 4; ++n) {
            const bool won = play->m_WinLose[n];
            const StarPerformanceUI::Side& loser = won ? play->m_Enemy : play->m_Player;
            const bool dimmed = grey(loser, n - 1);
            dimmedFrames += dimmed;
            ASSERT_EQ(dimmed, loser.m_Lose[n]->activeSelf()) << "frame " << f << " phase " << n;
            ASSERT_EQ(dimmed, (won ? play->m_Player : play->m_Enemy).m_Win[n]->activeSelf()) << "frame " << f;
            ASSERT_FALSE(loser.m_Win[n]->activeSelf()) << "frame " << f << " phase " << n;
        }
    }
    EXPECT_GT(dimmedFrames, 0);
}

TEST_F(SampleWorldStarTest, BackKeyLeavesThePlaybackWithoutAFinish) {
    StarUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    StarPerformanceUI* play = Challenge(hub);
    ASSERT_TRUE(play);
    m_Rt->Seconds(2.0);
    play->OnBackKey();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star); }));
    m_Rt->Seconds(25.0);
    EXPECT_EQ(Calls("UIPVPFinish"), 0);
}

TEST_F(SampleWorldStarTest, RanksRewardsOpponentAndHistory) {
    StarUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    const size_t boards = Count(28, 5);  // the login brought the same seven rows
    hub->OpenLeaderboard();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star_rank); }));
    EXPECT_EQ(Calls("UIQueryLeaderboard"), 1);
    auto* rank = UIManager::GetUI<StarRankUI>(EUI::ui_star_rank);
    ASSERT_TRUE(rank);
    // The answer empties the board, then fills it in a message of its own.
    ASSERT_TRUE(Until([this, rank, boards] {
        return Count(28, 5) > boards && rank->m_rankDataList.size() == 7 && !rank->m_rankTableView.visibleCells().empty();
    }));
    EXPECT_EQ(rank->m_MyRank->text(), "120");
    StarRankItem* first = nullptr;
    StarRankItem* seventh = nullptr;
    for (IViewCell* c : rank->m_rankTableView.visibleCells()) {
        auto* item = dynamic_cast<StarRankItem*>(c);
        if (!item || !item->m_Data || !item->Visible()) continue;
        if (item->m_Data->m_Ranking == 1) first = item;
        if (item->m_Data->m_Ranking == 7) seventh = item;
    }
    ASSERT_TRUE(first);
    ASSERT_TRUE(seventh);
    EXPECT_FALSE(first->m_RankText->gameObject()->activeSelf());
    EXPECT_EQ(first->m_Name->text(), "星河");
    EXPECT_TRUE(seventh->m_RankText->gameObject()->activeSelf());
    EXPECT_EQ(seventh->m_RankText->text(), "7");

    // Reward rows of bounds 1, 2, 3, 4, 11, 51, 101 and 201: seven bands, the last row only closes one.
    rank->OnChangeToReward();
    EXPECT_FALSE(rank->m_RankPage->activeSelf());
    EXPECT_TRUE(rank->m_RewardPage->activeSelf());
    ASSERT_EQ(rank->m_RankRewardList.size(), 8u);
    size_t shown = 0;
    for (auto& cell : rank->m_RankRewardList) shown += cell->m_Go->activeSelf();
    EXPECT_EQ(shown, 7u);
    EXPECT_FALSE(rank->m_RankRewardList[7]->m_Go->activeSelf());
    // Past 50 the bands are written as bare numbers: the player's 120 falls in 101 ~ 200.
    EXPECT_EQ(rank->m_RankRewardList[6]->m_StartTxt->text(), "101");
    EXPECT_EQ(rank->m_RankRewardList[6]->m_EndTxt->text(), "200");
    EXPECT_FALSE(rank->m_RankRewardList[6]->m_EndImg->gameObject()->activeSelf());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(rank->m_RankRewardList[i]->m_StartImg->gameObject()->activeSelf());
        EXPECT_FALSE(rank->m_RankRewardList[i]->m_StartTxt->gameObject()->activeSelf());
        EXPECT_FALSE(rank->m_RankRewardList[i]->m_Line->activeSelf());
    }
    EXPECT_EQ(rank->m_RankRewardList[3]->m_StartTxt->text(), "4");
    EXPECT_EQ(rank->m_RankRewardList[3]->m_EndTxt->text(), "10");
    EXPECT_TRUE(rank->m_RankRewardList[3]->m_Line->activeSelf());
    EXPECT_EQ(rank->m_RankRewardList[4]->m_StartTxt->text(), "11");
    EXPECT_EQ(rank->m_RankRewardList[4]->m_EndTxt->text(), "50");
    EXPECT_TRUE(rank->m_RankRewardList[4]->m_EndImg->gameObject()->activeSelf());
    // Every band gives its mail's items, and a better rank never gives less of anything a worse
    // one gives: rank 1 gets mail 905's gold, gems and notes, rank 2 mail 904's gold and notes.
    ASSERT_EQ(rank->m_RankRewardList[0]->ItemData.size(), 3u);
    EXPECT_EQ(rank->m_RankRewardList[0]->ItemData[0]->Amount, 2000);
    ASSERT_EQ(rank->m_RankRewardList[1]->ItemData.size(), 2u);
    EXPECT_EQ(rank->m_RankRewardList[1]->ItemData[0]->Amount, 1500);
    for (size_t i = 0; i + 1 < shown; ++i) {
        ASSERT_FALSE(rank->m_RankRewardList[i + 1]->ItemData.empty()) << i + 1;
        for (const auto& worse : rank->m_RankRewardList[i + 1]->ItemData) {
            const auto& better = rank->m_RankRewardList[i]->ItemData;
            auto same = std::find_if(better.begin(), better.end(), [&](const auto& d) { return d->ItemID() == worse->ItemID(); });
            ASSERT_NE(same, better.end()) << "band " << i << " lacks item " << worse->ItemID() << " band " << i + 1 << " gives";
            EXPECT_GE((*same)->Amount, worse->Amount) << i;
        }
    }
    // Each reward says what it is under its amount: gold, gems and show coins look alike as pictures.
    ASSERT_GE(rank->m_RankRewardList[0]->m_RankRewardItemList.size(), 3u);
    std::vector<std::string> rewardNames;
    for (size_t k = 0; k < 3; ++k) rewardNames.push_back(rank->m_RankRewardList[0]->m_RankRewardItemList[k]->m_ItemName->text());
    EXPECT_EQ(rewardNames, (std::vector<std::string>{"金幣", "免費鑽石", "通告幣"}));

    // The first row's detail: the opponent window with its three cards and, for a stranger, the friend button.
    first->m_DetailBtn->onClick.Invoke();
    WindowStarRank* window = nullptr;
    ASSERT_TRUE(Until([&] {
        window = dynamic_cast<WindowStarRank*>(UIManager::GetWindowUI(EUI::window_starrank));
        return window && window->IsOpened();
    }));
    EXPECT_EQ(window->m_Data, first->m_Data);
    EXPECT_EQ(window->m_Name->text(), "星河");
    EXPECT_FALSE(window->m_RankText->gameObject()->activeSelf());
    EXPECT_EQ(window->m_FriendBtn->gameObject()->activeSelf(), DB::Friend()->GetDataByID(40010) == nullptr);
    for (auto& card : window->m_Cards) EXPECT_TRUE(card.m_Go->activeSelf());
    window->m_BtnTime = -100.0f;
    window->ApplyFriend();
    EXPECT_EQ(LastCall("UIInviteFriend"), "UIInviteFriend(40010)");
    window->CloseBtnClick();
    ASSERT_TRUE(Until([] { return UIManager::GetWindowUI(EUI::window_starrank) == nullptr; }));

    // The history newest first; the store keeps the order the world sent.
    rank->BackBtnClick();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star); }));
    std::vector<std::string> stored;
    for (const auto& r : DB::PVP()->PvPReviewDataList()) stored.push_back(r->m_PlayerData->m_Name);
    const std::vector<std::string> sent{"大熊", "夜風", "小雨", "晴天", "阿凱", "橙子"};
    EXPECT_EQ(stored, sent);
    hub->m_BtnTime = -100.0f;
    hub->OpenHistory();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star_history); }));
    auto* history = UIManager::GetUI<StarHistoryUI>(EUI::ui_star_history);
    ASSERT_TRUE(history);
    ASSERT_EQ(history->m_List->liveCount(), 6);
    auto row = [history](int i) { return dynamic_cast<StarHistory*>(history->m_List->liveCell(i)); };
    std::vector<std::string> names, changes;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(row(i));
        names.push_back(row(i)->m_Name->text());
        changes.push_back(row(i)->m_RankChange->text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"夜風", "大熊", "晴天", "阿凱", "小雨", "橙子"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"-", "7", "-", "4", "2", "3"}));
    EXPECT_FALSE(row(0)->m_Win->activeSelf());
    EXPECT_TRUE(row(1)->m_Win->activeSelf());
    EXPECT_EQ(row(1)->m_Time->text(), Util::GetElapsedTimeString(5400, false));
    EXPECT_FALSE(history->m_NoData->activeSelf());
    stored.clear();
    for (const auto& r : DB::PVP()->PvPReviewDataList()) stored.push_back(r->m_PlayerData->m_Name);
    EXPECT_EQ(stored, sent);
}

TEST_F(SampleWorldStarTest, LongPressShowsTheValuesAndItsTapOnlyClearsTheFlag) {
    UIManager::LoadUI<StarTeamUI>(EUI::ui_star_team, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star_team); }));
    StarTeamUI* team = UIManager::GetUI<StarTeamUI>(EUI::ui_star_team);
    ASSERT_TRUE(team);
    ASSERT_GE(team->m_List->liveCount(), 6);
    const std::vector<int32_t> before = team->m_Picker.m_Team;
    auto press = [](StarTeamWindowTeamItem* row) { return row->m_Item->GetComponent<LongPress>(); };
    StarTeamWindowTeamItem* row = team->Row(4);
    ASSERT_TRUE(press(row));
    engine::PointerEventData e;
    // Held: the card's four values; the repeated calls change nothing; the release hides them.
    press(row)->OnLongPress.Invoke(e);
    ASSERT_TRUE(team->m_ValuePanel.IsShown());
    for (int32_t k = 1; k <= 4; ++k) {
        const int32_t* v = row->m_CardData->BaseAttr.Find(static_cast<EBaseAttrDataType>(k));
        auto* text = UIElement::Get<engine::UIText>(team->gameObject(), "screen/value/attr0" + std::to_string(k) + "/number");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), std::to_string(v ? *v : 0));
    }
    EXPECT_TRUE(team->m_Picker.m_IsLongPress);
    press(team->Row(5))->OnLongPress.Invoke(e);  // shown already: nothing
    press(row)->OnLongPressEnd.Invoke(e);
    EXPECT_FALSE(team->m_ValuePanel.IsShown());
    // The tap that ends the press changes nothing and only clears the flag; the next tap places the card.
    row->Select();
    EXPECT_FALSE(team->m_Picker.m_IsLongPress);
    EXPECT_EQ(team->m_Picker.m_Team, before);
    EXPECT_EQ(team->m_Picker.m_SelectLoc, 0);
    const int32_t card = row->m_CardData->ID;
    row->Select();
    EXPECT_EQ(team->m_Picker.m_Team[0], card);

    // A long press on a covered row leaves the flag set: the next tap on a usable row only clears it.
    team->Row(5)->Select();
    ASSERT_EQ(team->m_Picker.m_SelectLoc, 5);
    StarTeamWindowTeamItem* covered = team->Row(4);
    ASSERT_FALSE(covered->m_Look.m_CanUse);
    press(covered)->OnLongPress.Invoke(e);
    press(covered)->OnLongPressEnd.Invoke(e);
    covered->Select();
    EXPECT_TRUE(team->m_Picker.m_IsLongPress);
    const std::vector<int32_t> held = team->m_Picker.m_Team;
    team->Row(1)->Select();
    EXPECT_FALSE(team->m_Picker.m_IsLongPress);
    EXPECT_EQ(team->m_Picker.m_Team, held);
    EXPECT_EQ(team->m_Picker.m_SelectLoc, 5);
}

}  // namespace
