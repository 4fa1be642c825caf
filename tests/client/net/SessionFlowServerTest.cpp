// The client's road on the sample world: the setup step finds the login server
// through the sample patch server, the network entry runs the real scripts against
// the sample servers, and their session flows reach the handlers.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/FlowHandlers.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/ReceiveData.h"
#include "client/net/ReconnectWorld.h"
#include "client/net/SendData.h"
#include "client/net/ServerManager.h"
#include "client/net/SetupText.h"
#include "client/tables/QueryDB.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIName.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "engine/core/GameObject.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/net/FlowTestSupport.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using S = std::vector<std::string>;
using EUI = UIName::EUI;

// Takes the client through one long scenario against running sample servers: a patch file yields
// the login address, the network entry connects with the real scripts, and each session flow is
// then triggered and awaited. The fixture fills the service hooks with recorders that append to
// m_Seen, while its helpers read toasts and the message box from the live UI. Later steps build on
// earlier ones: the loader must be ready before tables and windows are used, and the test waits
// for the world list before it enters a world. TearDown puts the shared static state back.
class SessionFlowServerTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        m_SavedDefault = SetupText::REDIRECT_DEF_ADDRESS;
        m_SavedPath = VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH;
        NetworkStatusService::UpdateNetFlow.Clear();  // the real dispatcher, not the recorder
        // These hooks are static and capture this fixture, so TearDown has to clear them before
        // the fixture is destroyed.
        BootService::LoadScene.Fill([this](const std::string& scene) { m_Seen.push_back("load:" + scene); });
        BootService::StartInternetCheck.Fill([this] { m_Seen.push_back("watchdog:start"); });
        BootService::StopInternetCheck.Fill([this] { m_Seen.push_back("watchdog:stop"); });
        DBService::ReSet.Fill([] {});
        // Returning true reports that the login screen took the answer; false would make the
        // caller log that LoginUI is missing.
        ScreenService::LoginUI_OnCheckGameData.Fill([this](engine::GameObject* go, bool has) {
            m_Seen.push_back(go->name() + (has ? ":has game data" : ":no game data"));
            return true;
        });
    }
    void TearDown() override {
        // The boot object goes first, while the hooks its components may call are still filled.
        if (m_Boot) engine::DestroyImmediate(m_Boot);
        BootService::LoadScene.Clear();
        BootService::StartInternetCheck.Clear();
        BootService::StopInternetCheck.Clear();
        DBService::ReSet.Clear();
        ScreenService::LoginUI_OnCheckGameData.Clear();
        zytest::ResetFlowDispatch();
        ServerManager::m_WorldServerList.clear();
        SetupText::ConnectSetup.reset();
        SetupText::REDIRECT_DEF_ADDRESS = m_SavedDefault;
        VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = m_SavedPath;
        qmsdk::StandIn::Reset();
        NetTest::TearDown();
    }
    bool Until(const std::function<bool()>& pred, double seconds = 10) { return m_Rt->Until(pred, seconds); }
    bool Seen(const std::string& what) const { return std::find(m_Seen.begin(), m_Seen.end(), what) != m_Seen.end(); }
    // Collects the texts in the toast window, then those still waiting in the system message
    // queue, so a message is found whichever of the two holds it. A missing window or handler adds
    // nothing.
    S Toasts() {
        S out;
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(EUI::window_screenhint)))
            for (auto& h : w->m_Hints) out.push_back(h->m_Txt ? h->m_Txt->text() : "");
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (auto& p : h->m_SystemMessageQueue) out.push_back(p.Content);
        return out;
    }
    bool Toasted(const std::string& text) {
        const S t = Toasts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    WindowCheck* Box() { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check)); }
    // Asks the login server for one session event; the fields are the inside of a Lua table, such
    // as "kind = 'error', code = 211017". A failed assertion leaves only this helper, not the
    // calling test.
    void Test(const std::string& fields) {
        ASSERT_TRUE(Run("Network.Send(Network.LOGIN, Protocol.C_TEST_SESSION, { " + fields + " })")) << fields;
    }

    // Built with the fixture before SetUp runs and destroyed after TearDown, so the servers
    // outlive the client's side of the connection.
    zytest::ZyServerProcess m_Server;
    engine::GameObject* m_Boot = nullptr;
    S m_Seen;
    std::string m_SavedDefault, m_SavedPath;
};

TEST_F(SessionFlowServerTest, TheSampleWorldsSetupListsAndSessionFlowsReachTheClient) {
    // The setup step, as the boot runs it, on the sample patch server.
    auto builtIn = std::make_shared<ConnectSetup>();
    builtIn->m_Build = "1";
    builtIn->m_RedirectTag = "zy1_tw_android";
    builtIn->m_Data.ConnectIP = "127.0.0.9";
    // Port 1 is a placeholder: the check on the port below can hold only if the patch file's value
    // has replaced it.
    builtIn->m_Data.Port = 1;
    SetupText::ConnectSetup = builtIn;
    SetupText::REDIRECT_DEF_ADDRESS = m_Server.HttpUrl("/patch/zy1_tw.txt");
    SetupText setup;
    {
        auto* host = engine::GameObject::Create("Zy1Start")->AddComponent<engine::Behaviour>();
        // The redirect must finish before the parse starts, so each routine is awaited on its own.
        // Both work on the local setup object, which therefore has to outlive them.
        auto a = host->StartRoutine(setup.RedirectWithURLSchema());
        ASSERT_TRUE(Until([&] { return !a.IsRunning(); }));
        auto b = host->StartRoutine(setup.ParserSetupText());
        ASSERT_TRUE(Until([&] { return !b.IsRunning(); }));
    }
    std::string address;
    int32_t port = 0;
    setup.GetLoginServer(address, port);
    ASSERT_EQ(port, m_Server.loginPort());

    // The network entry on the real scripts, pointed at that login server.
    ASSERT_TRUE(StartLoader());
    // InitDB reads its tables through this adapter, so the wait has to come first.
    ASSERT_TRUE(Until([] { return ResourceLoader::Adapter()->IsReady(); }));
    ASSERT_TRUE(QueryDB::instance()->InitDB(ResourceLoader::Adapter()));
    RegisterFrameworkTypes();
    auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
    ASSERT_TRUE(tpl);
    tpl->Instantiate(nullptr, "UIManager");
    // Both callbacks are set before Mainentry is added below, so they are in place whenever the
    // component starts its work.
    Mainentry::SetRedirectLoginServer([&] { NativeBridge::RedirectConnectLoginIP(address, port, 1); });
    Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
    m_Boot = engine::GameObject::Create("Boot");
    m_Boot->AddComponent<ReconnectWorld>();
    m_Boot->AddComponent<Mainentry>();

    // Flow 6, then the list: two worlds by order, the second in maintenance.
    ASSERT_TRUE(Until([] { return ReceiveData::ms_SelectServer; })) << "no world-server list";
    ServerManager::GetServerListFormLua();
    std::vector<SWorldServerList>* worlds = nullptr;
    ServerManager::GetServerList(worlds);
    ASSERT_EQ(worlds->size(), 2u);
    EXPECT_EQ((*worlds)[0].WorldServerName, "星光一服");
    EXPECT_EQ((*worlds)[0].WorldServerState, 1);
    EXPECT_EQ((*worlds)[1].WorldServerName, "星光二服");
    EXPECT_EQ((*worlds)[1].WorldServerState, 0);
    // The record keeps the port as a signed short, so a high port is negative there: 40000 is
    // stored as -25536. The cast gives 40000 back.
    EXPECT_EQ(static_cast<uint16_t>((*worlds)[0].WorldServerPort), m_Server.worldPort());

    // Flow 44: the login screen's question.
    engine::GameObject::Create("UI_Login");
    NativeBridge::UILogin("CheckGameData");
    ASSERT_TRUE(Until([&] { return Seen("UI_Login:has game data"); }));

    // Flow 18: a new login through the SDK.
    Test("kind = 'autologin'");
    ASSERT_TRUE(Until([] { return !qmsdk::StandIn::CallsOf("Native_AutoLogin").empty(); }));

    // Flow 29: an error code with its toast; flow 61: the shutdown announcement.
    Test("kind = 'error', code = 211017");
    ASSERT_TRUE(Until([&] { return Toasted(Util::GetTextIndex(ETextIndex::eTI_5529_SearchFriendNotExist)); }));
    Test("kind = 'shutdown', seconds = 600");
    // 600 seconds is under an hour, so the text shows whole minutes: 600 / 60 = 10.
    ASSERT_TRUE(Until([&] { return Toasted("伺服器將於10分鐘後關閉維護，請盡快結束遊戲。"); }));

    // Flow 16 on world entry.
    ASSERT_TRUE(NativeBridge::CallLuaScript("UISetWorldID", {int32_t{1}}));
    ASSERT_TRUE(Until([&] { return Seen("watchdog:start"); })) << "no world entry";

    // Flow 61: the server has closed; confirming returns to login.
    Test("kind = 'closed'");
    ASSERT_TRUE(Until([&] { return Box() != nullptr; }));
    // The box alone must not leave the world; the login scene is loaded only after OnAdmit.
    EXPECT_FALSE(Seen("load:Zy1Login"));
    Box()->OnAdmit();
    ASSERT_TRUE(Until([&] { return Seen("load:Zy1Login"); }));
}

}  // namespace
