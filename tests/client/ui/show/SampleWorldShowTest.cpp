// The show screen against the sample world: the packed scripts on the real network
// core, a login, then the show screen on the world's two offers: the panels and their
// drop cells, the refresh gate, the reputation gate and the daily coin box on entering,
// and the search refused during the cool-down.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/EntertainmentStageQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowCheckItem.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/show/ShowTypes.h"
#include "client/ui/show/ShowUI.h"
#include "engine/core/Transform.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;

class SampleWorldShowTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterShopTypes();
        RegisterShowTypes();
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
        Run("UserInfoQmSDK('show-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
        ASSERT_TRUE(Until([] { return DB::Char()->GetCharData()->m_ShowDatas.size() == 2; }));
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
        Run("ShowTestCount = 0 for _, c in ipairs(ScriptCalls or {}) do if c.name == '" + name +
            "' then ShowTestCount = ShowTestCount + 1 end end ShowTestCount = tostring(ShowTestCount)");
        return std::atoi(Global("ShowTestCount").c_str());
    }
        ShowUI* OpenShow() {
        UIManager::LoadUI<ShowUI>(EUI::ui_show, true);
        if (!Until([] { return UIManager::IsTopUI(EUI::ui_show); })) return nullptr;
        return UIManager::GetUI<ShowUI>(EUI::ui_show);
    }
    WindowCheck* Box() {
        WindowCheck* w = nullptr;
        Until([&] {
            w = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check));
            return w && w->IsOpened();
        });
        return w;
    }
    static bool Active(const engine::GameObject* go) { return go && go->activeSelf(); }
    static std::string Text(const engine::UIText* t) { return t ? t->text() : std::string("<none>"); }

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

TEST_F(SampleWorldShowTest, OffersDropCellsAndTheGates) {
    CharData& p = *DB::Char()->GetCharData();
    ShowUI* show = OpenShow();
    ASSERT_TRUE(show);
    // Offers 4002 and 4003 (the world skips its empty second stage): two panels, the third hidden.
    ASSERT_EQ(show->m_ShowUIStages.size(), 3u);
    EXPECT_TRUE(Active(show->m_StageGroup.get()));
    EXPECT_FALSE(Active(show->m_SearchBtn->gameObject()));
    EXPECT_EQ(show->m_ShowUIStages[0]->m_Data->m_StageID, 4002);
    EXPECT_EQ(show->m_ShowUIStages[1]->m_Data->m_StageID, 4003);
    EXPECT_TRUE(Active(show->m_ShowUIStages[0]->m_Item.get()));
    EXPECT_TRUE(Active(show->m_ShowUIStages[1]->m_Item.get()));
    EXPECT_FALSE(Active(show->m_ShowUIStages[2]->m_Item.get()));
    // Drop row 4002 fills its four entries (the two the world's bubbles give among them): the gold cell
    // (1006, the stage's 600) is cell 5, and no cell is left empty between them.
    const struct { int32_t id, amount; bool shown; } cells[] = {{301, 2, true}, {302, 1, true}, {101, 1, true}, {201, 1, true}, {1006, 600, true}};
    for (size_t i = 0; i < 5; ++i) {
        const ShowUIItem& cell = *show->m_ShowUIStages[0]->m_DropItems[i];
        EXPECT_EQ(cell.m_ItemID, cells[i].id) << i;
        EXPECT_EQ(cell.Amount, cells[i].amount) << i;
        EXPECT_EQ(Active(cell.m_Item.get()), cells[i].shown) << i;
    }
    EXPECT_EQ(Text(show->m_ShowUIStages[0]->m_Reputation.get()), "推薦人氣 40");
    // The finish reward is not gold, which the gold cell already shows for every stage.
    for (size_t s = 0; s < 2; ++s) {
        const EntertainmentStageQueryRow* row = QueryDB::EntertainmentStage()->GetDataByID(show->m_ShowUIStages[s]->m_Data->m_StageID);
        ASSERT_TRUE(row);
        const ZyItemQueryRow* pass = QueryDB::Item()->GetDataByID(row->m_PassDropID);
        ASSERT_TRUE(pass);
        EXPECT_NE(pass->m_Name, "金幣") << row->m_Id;
    }
    // Rank 2: name text 241 + 2 - 1, the coin tally against parameter 124.
    EXPECT_EQ(Text(show->m_RankName.get()), "潛力新星");
    EXPECT_EQ(Text(show->m_RankNum.get()), "2");
    EXPECT_EQ(Text(show->m_CoinText.get()), "今日通告幣 0/3000");
    EXPECT_EQ(Text(show->m_ReputationText.get()), std::to_string(DB::Char()->GetReputation()));

    // The refresh time is an hour away: the label counts, a tap sends nothing.
    EXPECT_NE(Text(show->m_RefreshText.get()), "刷新");
    show->RefreshBtn();
    EXPECT_EQ(Calls("UIRefreshEntertainment"), 0);

    // Stage 4003 asks 500 reputation: refused; 4002 asks 40: entered.
    ASSERT_LT(DB::Char()->GetReputation(), 500);
    ASSERT_GE(DB::Char()->GetReputation(), 40);
    show->m_ShowUIStages[1]->OpenStage();
    EXPECT_EQ(Calls("UIEnterEntertainment"), 0);
    show->m_BtnTime = -100;  // past the button cool-down
    show->m_ShowUIStages[0]->OpenStage();
    EXPECT_EQ(Calls("UIEnterEntertainment"), 1);

    // At the daily limit the box asks first; only Yes enters.
    p.m_ShowTodayCoin = 3000;
    show->m_BtnTime = -100;
    show->m_ShowUIStages[0]->OpenStage();
    WindowCheck* box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(Calls("UIEnterEntertainment"), 1);
    box->OnYesButton();
    EXPECT_EQ(Calls("UIEnterEntertainment"), 2);
}

TEST_F(SampleWorldShowTest, TheCoolDownRefusesTheSearch) {
    CharData& p = *DB::Char()->GetCharData();
    ShowUI* show = OpenShow();
    ASSERT_TRUE(show);
    p.m_ShowState = ZyType::EShowState::ESS_CDTime;
    p.m_ShowCDTime = 3725;
    show->SetData();
    EXPECT_TRUE(Active(show->m_CDGroup.get()));
    EXPECT_FALSE(Active(show->m_StageGroup.get()));
    EXPECT_TRUE(Active(show->m_SearchBtn->gameObject()));
    EXPECT_EQ(Text(show->m_CDTimeText.get()), "01:02:05");
    show->TouchStart();
    EXPECT_EQ(Calls("UISearchEntertainment"), 0);
    // The cool-down over: the search look, and the search goes.
    p.m_ShowCDTime = 0;
    show->UpdateCDTime();
    EXPECT_FALSE(Active(show->m_CDGroup.get()));
    EXPECT_TRUE(Active(show->m_TouchHint.get()));
    show->TouchStart();
    EXPECT_EQ(Calls("UISearchEntertainment"), 1);
    EXPECT_FALSE(Active(show->m_TouchHint.get()));
}

TEST_F(SampleWorldShowTest, TheRankPictureShowsTheDailyRewardOfTheCappedRankAndTheShopAsksForARefresh) {
    CharData& p = *DB::Char()->GetCharData();
    ShowUI* show = OpenShow();
    ASSERT_TRUE(show);
    struct Case {
        int32_t rank;
        std::vector<std::string> amounts;  // mail 902 of rank 2; rank 9 takes rank 5's (parameter 121), mail 905
    };
    for (const Case& c : {Case{2, {"800", "50"}}, Case{9, {"2000", "10", "100"}}}) {
        SCOPED_TRACE(c.rank);
        p.m_ShowRank = c.rank;
        show->OnCharImgClick();
        WindowCheckItem* box = nullptr;
        ASSERT_TRUE(Until([&] {
            box = dynamic_cast<WindowCheckItem*>(UIManager::GetWindowUI(EUI::window_check_item));
            return box && box->IsOpened();
        }));
        EXPECT_EQ(Text(box->m_TxtTitle.get()), Util::GetTextIndex(ETextIndex::eTI_5103_Show));
        EXPECT_EQ(Text(box->m_TxtContentMid.get()), Util::GetTextIndex(ETextIndex::eTI_5104_ShowDailyReward));
        std::vector<std::string> amounts;
        for (auto& cell : box->m_ItemContenList)
            if (Active(cell->m_Go.get())) amounts.push_back(Text(cell->m_NumTxt.get()));
        EXPECT_EQ(amounts, c.amounts);
        // Open already: a second tap opens nothing more.
        show->OnCharImgClick();
        m_Rt->Frames(5);
        EXPECT_EQ(UIManager::GetWindowUI(EUI::window_check_item), box);
        UIManager::OnDestroyWindowUI(box->gameObject());
        ASSERT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_check_item); }));
    }
    // The refresh time reached: the refresh goes; the label says so.
    p.m_ShowRefreshTime = static_cast<int32_t>(DB::System()->CurrentServerTime()) - 1;
    show->UpdateRefreshCDTime();
    EXPECT_EQ(Text(show->m_RefreshText.get()), Util::GetTextIndex(ETextIndex::eTI_5010_Refresh));
    show->RefreshBtn();
    EXPECT_EQ(Calls("UIRefreshEntertainment"), 1);
    // The shop opens over the show screen and asks the server to check the show shop.
    show->StorePage();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_shop); }));
    EXPECT_EQ(Calls("UICheckStoreRefresh"), 1);
}

}  // namespace
