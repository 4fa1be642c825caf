// A screen the host opens by name behaves as the one opened in play: the stage window
// of `--device open=window_map:STAGE`, against the sample world, takes the player on to
// the partner choice when its start button is pressed, as from the story map.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/host/SampleOpen.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopTypes.h"
#include "client/ui/stage/StageTypes.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "engine/template/Template.h"
#include "engine/ui/Selectable.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;

class SampleOpenStageTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RegisterShopTypes();
        RegisterCommonWindowTypes();
        RegisterStageTypes();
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
        Run("UserInfoQmSDK('open-stage', 'token', 'device', 'Android') UILogin('QmLogin')");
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

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
};

TEST_F(SampleOpenStageTest, TheStageWindowOpenedByNameStartsTheStageAsFromTheMap) {
    // A new player's login takes the story map up on its own: the open starts from the home screen.
    ASSERT_TRUE(Until([] { return UIManager::IsExistUI(EUI::ui_map); }));
    UIManager::main->DestroyUI(EUI::ui_map);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu) && !UIManager::IsExistUI(EUI::ui_map); }));
    // A story stage has no stage window, partner or team (its cell enters it): the host refuses them.
    ASSERT_TRUE(QueryDB::MainMap()->GetDataByID(1001)->IsDialogStage());
    for (const char* form : {"window_map:1001", "ui_cooperation:1001", "ui_mainstage:1001"}) EXPECT_FALSE(SampleOpen::Open(form)) << form;
    EXPECT_EQ(UIManager::GetWindowUI(EUI::window_map), nullptr);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_cooperation));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_mainstage));
    ASSERT_TRUE(SampleOpen::Open("window_map:1002"));
    WindowMapInfo* window = nullptr;
    ASSERT_TRUE(Until([&] {
        window = dynamic_cast<WindowMapInfo*>(UIManager::GetWindowUI(EUI::window_map));
        return window && window->IsOpened();
    })) << "no stage window";
    // The story map of the stage's chapter is the screen under it, as in play.
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_map));
    ASSERT_TRUE(window->m_WindowMapStart);
    const size_t entered = Count(22, 0);
    window->m_BtnTime = -100.0f;  // no tap too soon after the last
    window->m_WindowMapStart->onClick.Invoke();
    ASSERT_TRUE(Until([&] { return Count(22, 0) > entered; })) << "the world did not accept the start";
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_cooperation); })) << "no partner choice after the start";
    EXPECT_TRUE(Until([] { return UIManager::GetWindowUI(EUI::window_map) == nullptr; }));
}

TEST_F(SampleOpenStageTest, TheFreeEnergyWindowOpensAtATimeItsHomeButtonShows) {
    ASSERT_TRUE(Until([] { return UIManager::IsExistUI(EUI::ui_map); }));
    UIManager::main->DestroyUI(EUI::ui_map);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_menu) && !UIManager::IsExistUI(EUI::ui_map); }));
    auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu);
    ASSERT_TRUE(home && home->m_BtnDailyEnergyObj);
    // Before either claim window of the day: the home button is hidden, so the window would
    // claim what a player cannot reach; the open moves the clock into a window first.
    home->UpdateDailyEnergy();
    DB::System()->SetSyncServerTime(home->m_Time1StartTimeStamp - 3600);
    home->UpdateDailyEnergy();
    ASSERT_FALSE(home->m_BtnDailyEnergyObj->activeSelf());
    ASSERT_TRUE(SampleOpen::Open("window_dailyenergy"));
    ASSERT_TRUE(Until([] { return UIManager::GetWindowUI(EUI::window_dailyenergy) != nullptr; }));
    const int32_t now = DB::System()->CurrentServerTime();
    EXPECT_GE(now, home->m_Time1StartTimeStamp);
    EXPECT_LT(now, home->m_Time1EndTimeStamp);
    EXPECT_TRUE(home->m_BtnDailyEnergyObj->activeSelf());
}

}  // namespace
