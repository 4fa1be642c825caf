// The tour concert against the sample world: the packed scripts on the real network
// core, a login, then the hub opened through the world's answer to the tour query, a
// stage reward collected, the stage window of the open stage with its rewards and
// rival, the team screen's refusals and Go, the playback skipped during round 2 (one
// finish request), the result and the way back to the hub.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/assets/IResources.h"
#include "client/host/SampleOpen.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/TourConcertDB.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/ui/tour/ExchangeShopUI.h"
#include "client/ui/tour/TourConcertDispatchUI.h"
#include "client/ui/tour/TourConcertEndUI.h"
#include "client/ui/tour/TourConcertProtectUI.h"
#include "client/ui/tour/TourConcertPerformanceUI.h"
#include "client/ui/tour/TourConcertTeamUI.h"
#include "client/ui/tour/TourConcertUI.h"
#include "client/ui/tour/TourTypes.h"
#include "client/ui/tour/WindowTourConcert.h"
#include "client/tables/DispatchQueryTable.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Toggle.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;
constexpr int32_t kTour = 5202, kGroup = 1;

class SampleWorldTourTest : public zytest::NetTest {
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
        Run("UserInfoQmSDK('tour-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
        ASSERT_TRUE(Until([] { return DB::TourConcert()->GetTourConcertEnemyData({kTour, kGroup}, 2) != nullptr; }));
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
        Run("TourTestCount = 0 for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name +
            "' then TourTestCount = TourTestCount + 1 end end TourTestCount = tostring(TourTestCount)");
        return std::atoi(Global("TourTestCount").c_str());
    }
    TourConcertUI* OpenHub() {
        SendData::QueryConcertTour(kTour, kGroup);
        if (!Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert); })) return nullptr;
        return UIManager::GetUI<TourConcertUI>(EUI::ui_tourconcert);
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

// The tour's routes read "category「title」": a title that only repeats the category says
// its name twice.
TEST_F(SampleWorldTourTest, TheSampleTourHasATitleOfItsOwn) {
    auto event = DB::Welfare()->GetRecommendActivityData(kTour);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->m_Title, "冬夜城市巡演");
    const std::string kind = engine::Format(Util::GetTextIndex(ETextIndex::eTI_757_Tourconcert), "");
    ASSERT_EQ(kind, "巡迴演唱會「」");
    const std::string route = engine::Format(Util::GetTextIndex(ETextIndex::eTI_757_Tourconcert), event->m_Title);
    EXPECT_EQ(route, "巡迴演唱會「冬夜城市巡演」");
    EXPECT_EQ(route.find("巡迴演唱會"), route.rfind("巡迴演唱會"));
}

TEST_F(SampleWorldTourTest, HubStageTeamPlaybackAndResult) {
    TourConcertDB* tours = DB::TourConcert();
    const ConcertKey key(kTour, kGroup);
    // The launcher's query: the world names the tour (flow 49 op 9) and the home screen opens the hub on it.
    SendData::QueryConcertTour(kTour, kGroup);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert); }));
    auto* hub = UIManager::GetUI<TourConcertUI>(EUI::ui_tourconcert);
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->m_ConcertKey, key);
    ASSERT_EQ(hub->m_StageList.size(), 3u);
    // Stage 1 cleared with its reward waiting, stage 2 current, stage 3 locked.
    auto& stages = hub->m_StageList;
    EXPECT_TRUE(stages[0]->m_Hint->activeSelf());
    EXPECT_FALSE(stages[1]->m_Hint->activeSelf());
    EXPECT_TRUE(stages[2]->m_LockImg->gameObject()->activeSelf());
    EXPECT_FALSE(stages[1]->m_LockImg->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(stages[1]->m_Item->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(stages[0]->m_Item->transform()->localScale().x, 0.75f);
    EXPECT_EQ(hub->m_ProtectPercent->text(), "70%");  // one target guard card
    EXPECT_EQ(hub->m_DisPatchBtns[0]->m_Name->text(), "街頭宣傳");
    EXPECT_TRUE(hub->m_DisPatchBtns[1]->m_Lock->activeSelf());  // after stage 2
    // A locked stage: a toast and no request; the waiting reward: the request and no window.
    stages[2]->ClickTourConcertStage();
    stages[0]->ClickTourConcertStage();
    EXPECT_EQ(Calls("UIRewardConcertTour"), 1);
    ASSERT_TRUE(Until([&] { return tours->GetTourConcertData(key, 6001)->m_IsGetReward; }));
    ASSERT_TRUE(Until([&] { return !stages[0]->m_Hint->activeSelf(); }));
    EXPECT_EQ(UIManager::GetWindowUI(EUI::window_tourconcert), nullptr);
    // Nothing left to collect: collect-all sends nothing.
    hub->GetReward();
    EXPECT_EQ(Calls("UIRewardAllConcertTour"), 0);

    // The open stage: its window with the rewards and the rival of position 1.
    stages[1]->ClickTourConcertStage();
    WindowTourConcert* window = nullptr;
    ASSERT_TRUE(Until([&] {
        window = dynamic_cast<WindowTourConcert*>(UIManager::GetWindowUI(EUI::window_tourconcert));
        return window && window->m_sceneData;
    }));
    EXPECT_EQ(window->m_WindowMapTitle->text(), "台中圓滿劇場");
    EXPECT_EQ(window->m_EnemyName->text(), "晨光男孩");
    // The tour's rivals are players near the player's own level, not veterans far above her.
    EXPECT_EQ(window->m_EnemyRank->text(), "Rank 3");
    ASSERT_NE(DB::Char()->GetCharData(), nullptr);
    EXPECT_LE(std::stoi(window->m_EnemyRank->text().substr(5)), DB::Char()->GetCharData()->LV() + 5);
    // Main entries 302, (0 skipped), 1, then the extra 201; the fourth cell stays empty.
    EXPECT_EQ(window->m_items[0]->m_ID, 302);
    EXPECT_EQ(window->m_items[1]->m_ID, 1);
    EXPECT_EQ(window->m_items[2]->m_ID, 201);
    EXPECT_TRUE(window->m_items[2]->m_IsExtra);
    EXPECT_FALSE(window->m_items[3]->m_HavaItem);
    // The gold's owned count is the wallet's (the top bar's), the book's the inventory's.
    const int32_t gold = DB::Char()->GetCharData()->Gold();
    ASSERT_GT(gold, 0);
    EXPECT_EQ(window->m_items[1]->m_TxtNum->text(), "擁有：" + std::to_string(gold));
    const auto books = DB::Item()->GetItem(302);
    EXPECT_EQ(window->m_items[0]->m_TxtNum->text(), "擁有：" + std::to_string(books ? books->Amount : 0));
    EXPECT_TRUE(window->m_WindowStart->gameObject()->activeSelf());
    EXPECT_FALSE(window->m_WindowClearGo->activeSelf());
    for (auto& card : window->m_EnemyCard) EXPECT_TRUE(card->m_Card->activeSelf());
    window->GoStage();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert_team); }));
    ASSERT_TRUE(Until([] { return UIManager::GetWindowUI(EUI::window_tourconcert) == nullptr; }));

    // The team screen: empty, only cards of level 20 or more, Go refused without a member.
    auto* team = UIManager::GetUI<TourConcertTeamUI>(EUI::ui_tourconcert_team);
    ASSERT_TRUE(team);
    EXPECT_EQ(team->m_sceneID, 6002);
    EXPECT_EQ(team->m_TeamTemp, (std::vector<int32_t>{0, 0, 0}));
    ASSERT_GT(team->m_TeamList->liveCount(), 0);
    auto row = [team](int i) { return dynamic_cast<SelectTourConcertTeamItem*>(team->m_TeamList->liveCell(i)); };
    std::vector<int32_t> listed;
    for (int i = 0; i < team->m_TeamList->liveCount(); ++i)
        if (row(i)->m_CardData) {
            EXPECT_GE(row(i)->m_CardData->Lv, 20);
            listed.push_back(row(i)->m_CardData->ID);
        }
    ASSERT_FALSE(listed.empty());
    team->GoNext();
    EXPECT_EQ(Calls("UIEnterConcertTour"), 0);
    row(0)->Select();
    EXPECT_EQ(team->m_TeamTemp[0], listed[0]);
    EXPECT_TRUE(team->m_PageItems[0]->m_Card->activeSelf());
    team->GoNext();
    EXPECT_EQ(Calls("UIEnterConcertTour"), 1);
    // The store keeps its own copy: a later edit on the screen leaves it.
    const std::vector<int32_t> sent = team->m_TeamTemp;
    EXPECT_EQ(tours->m_NowTeamCards, sent);

    // The world lets the player in (flow 49 op 10): the playback of stage 6002 with that team.
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert_performance); }));
    auto* play = UIManager::GetUI<TourConcertPerformanceUI>(EUI::ui_tourconcert_performance);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->m_StageID, 6002);
    EXPECT_EQ(play->m_TeamID, sent);
    EXPECT_EQ(tours->m_TourConcertNowData.m_PlayerScore, play->m_Score.m_Player.Total());
    EXPECT_EQ(tours->m_TourConcertNowData.m_EnemyScore, play->m_Score.m_Enemy.Total());
    // Skip during round 2: paused, then one finish and no further round.
    ASSERT_TRUE(Until([play] { return play->m_State == ETourConcertPerformanceState::eTPS_Attr2; }));
    play->SkipPerformance();
    EXPECT_TRUE(play->m_PauseSet.IsPaused());
    WindowCheck* skip = Box();
    ASSERT_TRUE(skip);
    skip->OnYesButton();
    EXPECT_EQ(play->m_State, ETourConcertPerformanceState::eTPS_End);
    EXPECT_EQ(Calls("UIFinishConcertTour"), 1);
    play->EndConcertTour();  // a second confirmed skip sends nothing more
    EXPECT_EQ(Calls("UIFinishConcertTour"), 1);

    // The world's finish (flow 49 op 11): the result over the chain, then back to the hub.
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert_end); }));
    auto* end = UIManager::GetUI<TourConcertEndUI>(EUI::ui_tourconcert_end);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->m_StageLoc, 1);
    const bool won = tours->m_TourConcertNowData.m_EnemyScore < tours->m_TourConcertNowData.m_PlayerScore;
    EXPECT_EQ(end->m_Win->activeSelf(), won);
    EXPECT_EQ(end->m_Lose->activeSelf(), !won);
    EXPECT_EQ(end->m_TotalScore->text(), std::to_string(tours->m_TourConcertNowData.m_PlayerScore));
    EXPECT_EQ(end->m_RivalScore->text(), std::to_string(tours->m_TourConcertNowData.m_EnemyScore));
    EXPECT_EQ(tours->GetOpenStage(key), 3);
    end->Back();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert); }));
    EXPECT_EQ(UIManager::GetUI(UIName::GetUIName(EUI::ui_tourconcert_team)), nullptr);
    EXPECT_EQ(UIManager::GetUI(UIName::GetUIName(EUI::ui_tourconcert_performance)), nullptr);
    // The hub redraws: stage 2 cleared, stage 3 current.
    ASSERT_TRUE(Until([hub] { return hub->m_StageList[2]->m_Item->transform()->localScale().x == 1.0f; }));
    EXPECT_FALSE(hub->m_StageList[2]->m_LockImg->gameObject()->activeSelf());
}

// The result the host opens by name tells the contest the playback would count: the first
// stage, which the player has cleared, is one the strongest team wins.
TEST_F(SampleWorldTourTest, TheSampleResultOfTheClearedStageIsAWinOverItsRival) {
    ASSERT_TRUE(SampleOpen::OpenTour("ui_tourconcert_end", 1));
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert_end); }));
    auto* end = UIManager::GetUI<TourConcertEndUI>(EUI::ui_tourconcert_end);
    ASSERT_TRUE(end);
    const TourConcertPerformanceData& now = DB::TourConcert()->m_TourConcertNowData;
    EXPECT_EQ(now.m_StageID, 6001);
    EXPECT_GT(now.m_EnemyScore, 0);
    EXPECT_LT(now.m_EnemyScore, now.m_PlayerScore);
    EXPECT_TRUE(end->m_Win->activeSelf());
    EXPECT_FALSE(end->m_Lose->activeSelf());
    EXPECT_EQ(end->m_TotalScore->text(), std::to_string(now.m_PlayerScore));
    EXPECT_EQ(end->m_RivalScore->text(), std::to_string(now.m_EnemyScore));
}

TEST_F(SampleWorldTourTest, GuardCardsDispatchAndShop) {
    TourConcertDB* tours = DB::TourConcert();
    const ConcertKey key(kTour, kGroup);
    TourConcertUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    // The guard screen edits the store's own list: [1001, 0] as the world sent it.
    hub->m_Card02->ClickProtectCard();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert_protect); }));
    auto* guard = UIManager::GetUI<TourConcertProtectUI>(EUI::ui_tourconcert_protect);
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->m_Card1ID, 1001);
    EXPECT_EQ(guard->m_Card2ID, 1002);
    ASSERT_EQ(guard->m_TeamTemp, &tours->GetProtectMember(key));
    EXPECT_EQ(*guard->m_TeamTemp, (std::vector<int32_t>{1001, 0}));
    EXPECT_EQ(guard->m_ProtectPercent->text(), "70%");
    EXPECT_TRUE(guard->m_IsCard[0]->activeSelf());  // both targets owned
    EXPECT_FALSE(guard->m_GetCard[1]->gameObject()->activeSelf());
    // Quick set: target 2 owned and not listed goes to the slot target 1 leaves free.
    guard->FastSet();
    EXPECT_EQ(*guard->m_TeamTemp, (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(guard->m_ProtectPercent->text(), "140%");
    // [A, B]: A's list row gives [0, B]; A's slot instead gives [B, 0].
    guard->SelectCard(1001);
    EXPECT_EQ(*guard->m_TeamTemp, (std::vector<int32_t>{0, 1002}));
    guard->SelectCard(1001);
    EXPECT_EQ(*guard->m_TeamTemp, (std::vector<int32_t>{1001, 1002}));
    guard->m_PlayerCard[0]->DeleteSelf();
    EXPECT_EQ(*guard->m_TeamTemp, (std::vector<int32_t>{1002, 0}));
    guard->SetTourConcertTeam();
    EXPECT_EQ(Calls("UISetGuardCard"), 1);
    ASSERT_TRUE(Until([this] { return Count(49, 2) >= 2; }));
    EXPECT_EQ(tours->GetProtectMember(key), (std::vector<int32_t>{1002, 0}));
    guard->BackBtnClick();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert); }));
    EXPECT_EQ(hub->m_Card01->m_ID, 1002);
    EXPECT_EQ(hub->m_ProtectPercent->text(), "70%");

    // The running dispatch (mission 2): the running group, and no card change while sent.
    hub->m_DisPatchBtns[0]->OpenDisPatchWindow();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert_dispatch); }));
    auto* dispatch = UIManager::GetUI<TourConcertDispatchUI>(EUI::ui_tourconcert_dispatch);
    ASSERT_TRUE(dispatch);
    EXPECT_EQ(dispatch->m_DispatchData->ID(), 2);
    EXPECT_EQ(dispatch->m_TeamTemp, (std::vector<int32_t>{1001, 0, 0}));
    EXPECT_TRUE(dispatch->m_Executing->activeSelf());
    EXPECT_FALSE(dispatch->m_BtnGo->gameObject()->activeSelf());
    // The bonus the rewards count is the one the team's card shows, and it adds to them.
    ASSERT_TRUE(dispatch->m_TourConcertDispatchCards[0]);
    EXPECT_EQ(dispatch->m_TourConcertDispatchCards[0]->m_Percent->text(),
              std::to_string(dispatch->GetExtraPercent()) + "%");
    for (const auto& cell : dispatch->m_DispatchRewardItems)
        if (cell && cell->m_Data) {
            EXPECT_EQ(cell->m_Amount->text().find(">+0<"), std::string::npos) << cell->m_Amount->text();
        }
    dispatch->SelectCard(1001);
    EXPECT_EQ(dispatch->m_TeamTemp, (std::vector<int32_t>{1001, 0, 0}));
    // Speed-up for gems: the world finishes it (state 2), the reward is collected (state 3).
    dispatch->SpeedUpDispatch();
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    box->OnYesButton();
    EXPECT_EQ(Calls("UISpeedUpDispatch"), 1);
    ASSERT_TRUE(Until([dispatch] { return dispatch->m_BtnGet->gameObject()->activeSelf(); }));
    EXPECT_EQ(tours->GetDispatchData(key, 2)->m_State, EDispatchState::eDS_WaitReward);
    dispatch->GetDispatch();
    ASSERT_TRUE(Until([&] { return tours->GetDispatchData(key, 2)->m_State == EDispatchState::eDS_AllFinish; }));
    EXPECT_FALSE(dispatch->m_BtnGet->gameObject()->activeSelf());
    EXPECT_FALSE(dispatch->m_BtnGo->gameObject()->activeSelf());
    dispatch->BackBtnClick();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert); }));
    EXPECT_TRUE(hub->m_DisPatchBtns[0]->m_Finish->activeSelf());
    // A locked mission: a toast and no screen.
    hub->m_DisPatchBtns[1]->OpenDisPatchWindow();
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_tourconcert));

    // The tour shop: the week's item first, then the rest by display order.
    hub->OpenShop();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_tourconcert_shop); }));
    auto* shop = UIManager::GetUI<TourConcertShopUI>(EUI::ui_tourconcert_shop);
    ASSERT_TRUE(shop);
    ASSERT_GE(shop->m_Items.size(), 6u);
    std::vector<uint32_t> ids;
    for (size_t i = 0; i < shop->m_Items.size(); ++i)
        if (shop->m_Items[i]->m_Data) ids.push_back(shop->m_Items[i]->m_Data->m_nGoods_id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{7503, 7502, 7501, 7504, 7505, 7506}));
    ASSERT_TRUE(shop->m_NowInfoData);
    EXPECT_EQ(shop->m_NowInfoData->m_nGoods_id, 7503u);
    // The buy button says what the current goods cost.
    ASSERT_TRUE(shop->m_BuyText);
    EXPECT_EQ(shop->m_BuyText->text(), "兌換 " + std::to_string(shop->m_NowInfoData->m_nPrice));
    // Category 5 keeps the items; a change of category makes its first goods current.
    shop->m_Toggles[5]->SetIsOn(true);
    ids.clear();
    for (size_t i = 0; i < shop->m_Items.size(); ++i)
        if (shop->m_Items[i]->m_Data) ids.push_back(shop->m_Items[i]->m_Data->m_nGoods_id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{7503, 7504, 7506}));
    shop->OnItemSelect(shop->m_Items[1]->m_Data);
    EXPECT_EQ(shop->m_NowInfoData->m_nGoods_id, 7504u);
    // Tour coins short of the price by one: nothing is bought.
    CharData* me = DB::Char()->GetCharData();
    ASSERT_TRUE(me);
    auto& coins = me->Currency[static_cast<size_t>(ECurrencyType::eCI_TourConcert)];
    const auto held = coins;
    EXPECT_GT(held, 0);  // the sample player holds some, as the shop's currency bar shows
    coins = static_cast<int32_t>(shop->m_NowInfoData->m_nPrice) - 1;
    shop->BuyItem();
    EXPECT_EQ(Calls("UIStorePurchase"), 0);
    coins = held;
    // A paid renewal: confirmed, the world counts it (flow 36 op 4) and the tour shop stays quiet.
    shop->RefreshShop();
    WindowCheck* renew = Box();
    ASSERT_TRUE(renew);
    renew->OnYesButton();
    EXPECT_EQ(Calls("UIRefreshStore"), 1);
    ASSERT_TRUE(Until([] { return DB::Itemmall()->PlayerStoreData.GetResetsTimes(EShopGoodsClass::eSGC_TourConcert) == 1; }));
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_tourconcert_shop));
}

}  // namespace
