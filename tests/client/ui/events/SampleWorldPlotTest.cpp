// The story event against the sample world: the packed scripts on the real network
// core, a login, then the route picked on the select screen, the hub with the
// world's board of 50 (its top three, a name in markup shown as typed), the board
// window, the first story stage entered, and one goods bought in the event shop;
// the complex, score and mission events opened from their records, one claim each.
#include <set>
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/FriendDB.h"
#include "client/tables/QueryDB.h"
#include "client/ui/events/ActivitySelectUI.h"
#include "client/ui/events/ComplexActivityUI.h"
#include "client/ui/events/MissionActivityUI.h"
#include "client/ui/events/ScoreActivityUI.h"
#include "client/ui/events/WindowScoreActivityReward.h"
#include "client/ui/events/EventTypes.h"
#include "client/ui/events/PlotActivityShopUI.h"
#include "client/ui/events/PlotActivityUI.h"
#include "client/ui/events/WindowActivityRank.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/shops/ShopTypes.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;
constexpr int32_t kEvent = 5102, kGroup = 3;

class SampleWorldPlotTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterShopTypes();
        RegisterEventTypes();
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
        Run("UserInfoQmSDK('plot-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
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

TEST_F(SampleWorldPlotTest, ARoutePickedTheBoardSeenAStageEnteredAndOneGoodsBought) {
    std::shared_ptr<RecommendActivityQueryData> event = DB::Welfare()->GetRecommendActivityData(kEvent);
    ASSERT_TRUE(event);
    ASSERT_EQ(event->m_TypeValue, kGroup);
    // No route yet: the select screen with the two routes.
    Util::OpenPlotActivitySelectUI(event);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_plotactivity_select); }));
    auto* select = UIManager::GetUI<PlotActivitySelectUI>(EUI::ui_plotactivity_select);
    ASSERT_TRUE(select);
    ASSERT_EQ(select->m_Items.size(), 2u);
    select->m_Items[0]->OnClick();
    WindowCheck* confirm = Box();
    ASSERT_TRUE(confirm);
    confirm->OnYesButton();
    // The route's screen opens at once and redraws when the world's route record arrives.
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI("ui_plotactivity"); }));
    auto* hub = dynamic_cast<PlotActivityUI*>(UIManager::GetUI("ui_plotactivity"));
    ASSERT_TRUE(hub);
    ASSERT_TRUE(Until([] { return DB::PlotActivity()->GetPlotActivityStageData(kEvent, kGroup)->m_StageWayType == 1; }));
    ASSERT_TRUE(Until([hub] { return hub->m_PlotTargetType == 1 && hub->m_RankItems[3]->m_Row->activeSelf(); }));
    EXPECT_EQ(hub->m_RankItems[1]->m_NameText->text(), "夜曲");
    EXPECT_EQ(hub->m_RankItems[3]->m_RankingText->text(), "3");
    // The player's own row holds the personal score of the score tile, placed among the
    // board's players: all 50 scored more.
    EXPECT_EQ(hub->m_RankItems[0]->m_RankingText->text(), "51");
    EXPECT_EQ(hub->m_RankItems[0]->m_ScoreText->text(), hub->m_PersonalScoreText->text());
    EXPECT_EQ(hub->m_PartnerScoreText->text(), "129");
    // The board window asks for 100 and shows the world's 50 in arrival order.
    hub->OpenRankWindow();
    WindowPlotActivityRank* ranks = nullptr;
    ASSERT_TRUE(Until([&ranks] {
        ranks = dynamic_cast<WindowPlotActivityRank*>(UIManager::GetWindowUI(EUI::window_plotactivity_rank));
        return ranks && ranks->m_PlotActivityRankRankItems.size() == 50;
    }));
    // The player's row agrees with the list: ranked below its last, with a lower score.
    ASSERT_TRUE(ranks->m_SelfRankItem);
    EXPECT_EQ(ranks->m_SelfRankItem->m_RankText->text(), "51");
    EXPECT_EQ(ranks->m_SelfRankItem->m_ScoreText->text(), "120");
    EXPECT_GT(std::stoi(ranks->m_PlotActivityRankRankItems[49]->m_ScoreText->text()), 120);
    for (size_t i = 0; i < 50; ++i)
        EXPECT_EQ(ranks->m_PlotActivityRankRankItems[i]->m_NameText->text().find('<'), std::string::npos) << i;
    UIManager::OnDestroyWindowUI(UIManager::GetWindowUI(EUI::window_plotactivity_rank)->gameObject());
    // The first story stage: the world accepts it and the stage store holds it.
    hub->EnterDialogStage();
    ASSERT_TRUE(Until([] { return DB::Stage()->CurrentStageID() == 8101; }));
    ASSERT_TRUE(Until([] { return DB::PlotActivity()->GetPlotActivityStageData(kEvent, kGroup)->m_CurrentStage == 1; }));
    // The shop: six goods, the limited one first; the fragments bought once.
    UIManager::LoadUI<PlotActivityShopUI>(EUI::ui_plotactivity_shop, false, [event](PlotActivityShopUI* ui) {
        ui->m_Data = event;
        UIManager::SetUI(ui);
    });
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_plotactivity_shop); }));
    auto* shop = UIManager::GetUI<PlotActivityShopUI>(EUI::ui_plotactivity_shop);
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->m_Items.size(), 6u);
    EXPECT_EQ(shop->m_Items[0]->m_Data->m_nGoods_id, 7703u);
    EXPECT_EQ(shop->m_Items[1]->m_Data->m_nGoods_id, 7702u);
    shop->OnItemSelect(shop->m_Items[1]->m_Data);
    shop->BuyItem();
    ASSERT_TRUE(Until([] {
        SShopSoldOutData sold;
        return DB::Itemmall()->GetShopItemSoldInfoFromID(7702, sold) && sold.m_nSoldItemCount == 1;
    }));
}

// One name is one person on the partner screen: a friend is never also a recommended stranger,
// and the event's partner who is a friend shows the friend's own id, level and card.
TEST_F(SampleWorldPlotTest, RecommendedPartnersAreNoFriendsAndAFriendPartnerIsThatFriend) {
    ASSERT_TRUE(Until([] { return !DB::PlotActivity()->RecommendPartners().empty() && !DB::Friend()->FriendList().empty(); }));
    auto friendNamed = [](const std::string& name) -> FriendDataPtr {
        for (const FriendDataPtr& f : DB::Friend()->FriendList())
            if (f && f->Name == name) return f;
        return nullptr;
    };
    for (const auto& [id, stranger] : DB::PlotActivity()->RecommendPartners()) {
        EXPECT_FALSE(DB::Friend()->HasFriend(id)) << stranger->m_Name;
        EXPECT_EQ(friendNamed(stranger->m_Name), nullptr) << stranger->m_Name << " is a friend and a stranger";
    }
    auto record = DB::PlotActivity()->GetPlotActivityData(5102, 3);
    ASSERT_TRUE(record && record->m_Partners && !record->m_Partners->empty());
    for (const auto& [id, partner] : *record->m_Partners) {
        FriendDataPtr f = friendNamed(partner->m_Name);
        if (!f) continue;
        EXPECT_EQ(partner->m_ID, f->ID) << partner->m_Name;
        EXPECT_EQ(partner->m_Level, f->LV) << partner->m_Name;
    }
}

// The partner screen reads as real players: each friend has a greeting, and the recommended
// players' cards are raised to levels of their own, none past the unevolved cap of 20.
TEST_F(SampleWorldPlotTest, PartnersHaveGreetingsAndCardsOfTheirOwnLevels) {
    ASSERT_TRUE(Until([] { return DB::PlotActivity()->RecommendPartners().size() > 1 && !DB::Friend()->FriendList().empty(); }));
    for (const FriendDataPtr& f : DB::Friend()->FriendList()) {
        if (f) {
            EXPECT_FALSE(f->SelfInfo.empty()) << f->Name;
        }
    }
    std::set<int32_t> levels;
    for (const auto& [id, stranger] : DB::PlotActivity()->RecommendPartners()) {
        EXPECT_GE(stranger->m_CardLevel, 1) << stranger->m_Name;
        EXPECT_LE(stranger->m_CardLevel, 20) << stranger->m_Name;
        levels.insert(stranger->m_CardLevel);
    }
    EXPECT_GT(levels.size(), 1u) << "every recommended card at one level";
}

TEST_F(SampleWorldPlotTest, TheComplexScoreAndMissionEventsOpenFromTheirRecordsAndEachClaimsOnce) {
    // The complex event: two targets, so its select screen; target 1's page from the record.
    std::shared_ptr<RecommendActivityQueryData> complex = DB::Welfare()->GetRecommendActivityData(5103);
    ASSERT_TRUE(complex);
    Util::OpenComplexActivityUI(complex, static_cast<EComplexTargetType>(1));
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI("ui_complexactivity"); }));
    auto* page = dynamic_cast<ComplexActivityUI*>(UIManager::GetUI("ui_complexactivity"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(Until([page] { return page->m_SelfPercent->text() == "3.1%"; }));  // rank 4 of 128
    // The board shows its top three: the player's own rank comes right under them, so no rank is skipped.
    ASSERT_TRUE(Until([] { return DB::Activity()->GetLeaderBoardData(5103, 102).size() == 3; }));
    const ActivityRankingData* self = DB::Activity()->GetSelfRankingData(5103, 102);
    ASSERT_TRUE(self);
    EXPECT_LE(static_cast<size_t>(self->m_Ranking), DB::Activity()->GetLeaderBoardData(5103, 102).size() + 1);
    EXPECT_EQ(page->m_EventTxt->text(), "海邊的黃昏");
    ASSERT_TRUE(page->m_Items[1]->m_Btn->interactable());
    page->m_Items[1]->GetReward();
    ASSERT_TRUE(Until([page] { return page->m_Items[1]->m_Get->activeSelf(); }));
    EXPECT_FALSE(page->m_Items[1]->m_Btn->interactable());
    // The score event: target 1 without a guide story; its page of 300 claimed in one press.
    std::shared_ptr<RecommendActivityQueryData> score = DB::Welfare()->GetRecommendActivityData(5104);
    ASSERT_TRUE(score);
    Util::OpenScoreActivityUI(score, static_cast<EScoreTargetType>(1));
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI("ui_scoreactivity"); }));
    auto* scorePage = dynamic_cast<ScoreActivityUI*>(UIManager::GetUI("ui_scoreactivity"));
    ASSERT_TRUE(scorePage);
    EXPECT_EQ(scorePage->m_GoalTxt->text(), "450/1000");
    // The board ranks the score the page shows.
    ASSERT_TRUE(Until([] { return DB::Activity()->GetSelfRankingData(5104, 201) != nullptr; }));
    EXPECT_EQ(DB::Activity()->GetSelfRankingData(5104, 201)->m_Score, 450);
    EXPECT_EQ(scorePage->m_ScoreTxt->text(), "450");
    scorePage->OpenScoreActivityRewardWindow();
    ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_scoreactivity_reward); }));
    auto* rewards = dynamic_cast<WindowScoreActivityReward*>(UIManager::GetWindowUI(EUI::window_scoreactivity_reward));
    ASSERT_TRUE(rewards);
    ASSERT_TRUE(rewards->m_GetBtn->interactable());
    rewards->GetReward();
    ASSERT_TRUE(Until([] {
        const ActivityData* a = DB::Activity()->GetActivityData(5104, 204);
        const ActivityData* b = DB::Activity()->GetActivityData(5104, 205);
        return a && b && a->m_Get && b->m_Get;
    }));
    ASSERT_TRUE(Until([rewards] { return !rewards->m_GetBtn->interactable(); }));
    UIManager::OnDestroyWindowUI(rewards->gameObject());
    // The mission event: one exchange of the second offer (price 5 of 12 badges).
    std::shared_ptr<RecommendActivityQueryData> mission = DB::Welfare()->GetRecommendActivityData(5105);
    ASSERT_TRUE(mission);
    Util::OpenMissionActivityUI(mission, static_cast<EMissionTargetType>(1));
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI("ui_missionactivity"); }));
    auto* missionPage = dynamic_cast<MissionActivityUI*>(UIManager::GetUI("ui_missionactivity"));
    ASSERT_TRUE(missionPage);
    EXPECT_EQ(missionPage->m_Chains[0].m_SliderText->text(), "2/3");  // 311 paid: 312 is current
    missionPage->m_Items[1]->GetItem();
    ASSERT_TRUE(Until([missionPage] { return missionPage->m_Items[1]->m_Count->text() == "1/10"; }));
    EXPECT_EQ(missionPage->m_CurrencyNum->text(), "7");
}

}  // namespace
