// The star arena hub against the sample world: the packed scripts on the real network
// core, a login, then the hub with the arena record the world sent (rank, challenges,
// cool-down, offered opponents), the full-challenges toast, one challenge of an offered
// opponent and an opponent change during the cool-down; the star team screen sets
// team 5 only when a slot changed.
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
#include "client/ui/tour/StarTeamUI.h"
#include "client/ui/tour/StarUI.h"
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
    // Two opponents on offer: the third cell is hidden.
    ASSERT_TRUE(hub->m_EnemySlots[0].m_Data);
    EXPECT_EQ(hub->m_EnemySlots[0].m_Name->text(), "夜風");
    EXPECT_EQ(hub->m_EnemySlots[0].m_Rank->text(), "98");
    EXPECT_TRUE(hub->m_EnemySlots[1].m_Go->activeSelf());
    EXPECT_FALSE(hub->m_EnemySlots[2].m_Go->activeSelf());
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
    hub->m_ChangeBtn->onClick.Invoke();
    EXPECT_EQ(Calls("UIPVPRefresh"), 1);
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
    ASSERT_GE(team->m_Rows.size(), 4u);
    EXPECT_TRUE(team->m_Rows[0]->m_Look.m_IsSelect);
    // OK without an edit only closes.
    team->m_OkBtn->onClick.Invoke();
    EXPECT_EQ(Calls("UISetTeamMembers"), 0);
    ASSERT_TRUE(Until([] { return !UIManager::IsTopUI(EUI::ui_star_team); }));

    team = open();
    ASSERT_TRUE(team);
    // Position 0 is selected: the card of row 3 goes into slot 0.
    const int32_t card = team->m_Rows[3]->m_CardData->ID;
    team->m_Rows[3]->Select();
    EXPECT_EQ(team->m_Picker.m_Team[0], card);
    EXPECT_EQ(team->m_Picker.m_SelectLoc, -1);
    EXPECT_TRUE(team->m_Slots[0]->m_Item->activeSelf());
    team->m_OkBtn->onClick.Invoke();
    EXPECT_EQ(Calls("UISetTeamMembers"), 1);
}

}  // namespace
