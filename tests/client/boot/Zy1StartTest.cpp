// The boot component's handlers on their own: the login address handed to the
// scripts, the network-ready callback, the permission answer, the canvas frame and
// the forced-update routine.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <optional>

#include "client/boot/BootTypes.h"
#include "client/boot/Zy1Start.h"
#include "client/net/NativeBridge.h"
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/HintUI.h"
#include "client/assets/IResources.h"
#include "client/assets/AssetBundleManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "tests/support/TestSupport.h"

#include <filesystem>

namespace {

class Zy1StartTest : public zytest::EngineTest {
protected:
    struct Host : engine::Behaviour {};

    void SetUp() override {
        EngineTest::SetUp();
        auto setup = std::make_shared<ConnectSetup>();
        setup->m_Data.ConnectIP = "127.0.0.9";
        setup->m_Data.Port = 7000;
        setup->m_Data.ServerVersion = "2.3.4";
        SetupText::ConnectSetup = setup;
        Zy1Start::m_setupText = std::make_unique<SetupText>();
        // The component of an inactive object: its handlers without its boot routine.
        m_Object = engine::GameObject::Create("Zy1Start");
        // Comes before AddComponent, so the component is added asleep; the permission test wakes
        // it later.
        m_Object->SetActive(false);
        m_Boot = m_Object->AddComponent<Zy1Start>();

        L = luaL_newstate();
        luaL_openlibs(L);
        NativeBridge::luaState = L;
        // UserInfo must already be a table, or Field() would index nil. Calls keeps the order in
        // which the stubs are called.
        ASSERT_EQ(luaL_dostring(L, "UserInfo = {} Calls = {} "
                                   "function GetServerList() Calls[#Calls + 1] = 'GetServerList' end "
                                   "function SetServerVersion(v) Calls[#Calls + 1] = 'SetServerVersion:' .. v end"),
                  0);
    }
    void TearDown() override {
        // Cleared before the state is closed, so whatever runs during the rest of the teardown
        // finds null instead of a freed state.
        NativeBridge::luaState = nullptr;
        lua_close(L);
        SetupText::ConnectSetup.reset();
        Zy1Start::m_setupText = std::make_unique<SetupText>();
        Zy1Start::m_CanvasFrame = nullptr;
        Zy1Start::m_GetPermission = Zy1Start::m_PermissionOK = false;
        QmSDKCallBackServices::ClearAll();
        EngineTest::TearDown();
    }
    // Reads one field of a global table as text. A missing key gives "nil", which fails a
    // comparison instead of building a string from null; a value that is present must be a string
    // or a number. The text is copied before the stack is emptied, since Lua guarantees the
    // pointer only while the value is on it.
    std::string Field(const char* table, const char* key) {
        lua_getglobal(L, table);
        lua_getfield(L, -1, key);
        std::string v = lua_isnil(L, -1) ? "nil" : lua_tostring(L, -1);
        lua_settop(L, 0);
        return v;
    }

    engine::GameObject* m_Object = nullptr;
    Zy1Start* m_Boot = nullptr;
    lua_State* L = nullptr;
};

TEST_F(Zy1StartTest, TheScriptsGetTheRedirectedLoginServerOnlyWithAWholePortInRange) {
    struct Case {
        std::optional<std::string> login, port;
        const char* ip;
        const char* expectPort;
        bool error;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "127.0.0.9", "7000", false},  // nothing redirected: the built-in setup
        {"10.0.0.5", "7010", "10.0.0.5", "7010", false},
        {"10.0.0.5", std::nullopt, "127.0.0.9", "7000", false},  // a login without a port is no redirect
        {"10.0.0.5", "70000", "10.0.0.5", "7000", true},         // out of range: the built-in Port
        {"10.0.0.5", "0", "10.0.0.5", "7000", true},
        {"10.0.0.5", "7x", "10.0.0.5", "7000", true},
        {"10.0.0.5", "-7010", "10.0.0.5", "7000", true},
        {"10.0.0.5", "65535", "10.0.0.5", "65535", false},
    };
    for (const Case& c : cases) {
        const std::string what = c.login.value_or("-") + ":" + c.port.value_or("-");
        // Cleared for each case, since the last check of the loop takes any error line as this
        // case's own.
        m_Log->Clear();
        Zy1Start::m_setupText->login = c.login;
        Zy1Start::m_setupText->port = c.port;
        m_Boot->OnRedirectLoginServer();
        EXPECT_EQ(Field("UserInfo", "LoginServerIP"), c.ip) << what;
        EXPECT_EQ(Field("UserInfo", "LoginServerPort"), c.expectPort) << what;
        lua_getglobal(L, "PayLoadPlatform");
        EXPECT_EQ(lua_tointeger(L, -1), 1) << what;  // ePT_Google
        lua_settop(L, 0);
        EXPECT_EQ(!m_Log->errors().empty(), c.error) << what;
    }
}

TEST_F(Zy1StartTest, NetworkReadyAsksForTheServerListAndSendsTheBuiltInVersion) {
    EXPECT_FALSE(m_Boot->m_NeworkReady);
    m_Boot->OnInitNetworkComplete();
    EXPECT_TRUE(m_Boot->m_NeworkReady);
    // Joining the calls checks their order too: the server list is asked for before the version is
    // sent.
    ASSERT_EQ(luaL_dostring(L, "Sent = table.concat(Calls, ',')"), 0);
    lua_getglobal(L, "Sent");
    EXPECT_STREQ(lua_tostring(L, -1), "GetServerList,SetServerVersion:2.3.4");
    lua_settop(L, 0);
}

TEST_F(Zy1StartTest, PermissionAnswerAndCanvasFrame) {
    Zy1Start::SetCanvusFrame(true);  // no frame found yet: nothing
    engine::GameObject* top = engine::GameObject::Create("top", engine::GameObject::Create("CanvasFrame", m_Object));
    // Set before the object wakes, because waking installs it. It is a different object from the
    // fixture's setup, so the pointer comparison below can tell the two apart.
    m_Boot->m_PublishConnectSetup = std::make_shared<ConnectSetup>();
    m_Object->SetActive(true);  // wakes: installs the setup, finds and hides the frame, takes the SDK's answer
    EXPECT_EQ(Zy1Start::m_CanvasFrame.get(), top);
    EXPECT_FALSE(top->activeSelf());
    EXPECT_EQ(SetupText::ConnectSetup, m_Boot->m_PublishConnectSetup);
    Zy1Start::SetCanvusFrame(true);
    EXPECT_TRUE(top->activeSelf());

    QmSDKCallBackServices::Zy1Start_SetPermission.Call(false);
    // Records that an answer came, even a refusal; m_PermissionOK holds the answer itself.
    EXPECT_TRUE(Zy1Start::m_GetPermission);
    EXPECT_FALSE(Zy1Start::m_PermissionOK);
    Zy1Start::SetPermission(true);
    EXPECT_TRUE(Zy1Start::m_PermissionOK);
}

TEST_F(Zy1StartTest, AForcedUpdateComesBackAfterEveryCloseAndOpensTheAddressEachTime) {
    // The dialog needs its packed templates and registered types before the routine starts, as the
    // first prompt is expected without a frame in between.
    zytest::CopyPackedDevice();
    RegisterFrameworkTypes();
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    auto handle = host->StartRoutine(Zy1Start::OnForceUpdateVersion("market://details?id=x", SetupText::ForceUpdateMessage));
    // Each round finds the prompt open, closes it and waits for one more opened address, so the
    // count goes from 0 to 1 and then from 1 to 2.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(HintUI::IsVisible());
        EXPECT_EQ(HintUI::Main()->m_TxtTitle->text(), "系統訊息");
        EXPECT_EQ(HintUI::Main()->m_TxtContent->text(), SetupText::ForceUpdateMessage);
        Frames(5);
        // An open prompt opens nothing by itself, however many frames pass.
        EXPECT_EQ(engine::Application::openedURLs().size(), static_cast<size_t>(round - 1));
        HintUI::Main()->CloseWindow();
        ASSERT_TRUE(m_Rt->Until([&] { return engine::Application::openedURLs().size() == static_cast<size_t>(round); }, 5));
        // One frame after the address opens, the prompt must be back for the next round.
        Frames(1);
    }
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_TRUE(m_Log->Contains("OnForceUpdateVersion open URL:market://details?id=x"));
    // The routine does not end by itself, so it is stopped before its dialog is destroyed.
    host->StopAllRoutines();
    engine::DestroyImmediate(HintUI::Main()->gameObject());
    // Drops the loaded templates; the next test begins by relying on there being none.
    AssetBundleManager::UnloadAll();
    IResources::Forget();
}

TEST_F(Zy1StartTest, AForcedUpdateOpensOnlyAWebOrStoreAddressAndOnlyAfterAPromptWasClosed) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    // No dialog can come up (no templates yet): the prompt is retried, the address never opened.
    auto retried = host->StartRoutine(Zy1Start::OnForceUpdateVersion("https://example.com/update", "m"));
    ASSERT_FALSE(HintUI::IsVisible());
    m_Rt->Seconds(4);
    EXPECT_TRUE(retried.IsRunning());
    EXPECT_TRUE(engine::Application::openedURLs().empty());
    // The line is written at each attempt, even when no prompt came up, so it counts retries and
    // does not prove that an address was opened.
    EXPECT_GE(m_Log->Count("OnForceUpdateVersion open URL:https://example.com/update"), 3u);
    // Must stop before the templates arrive, or this routine could show its own prompts and open
    // its address during the checks below.
    host->StopAllRoutines();

    zytest::CopyPackedDevice();
    RegisterFrameworkTypes();
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "intent://x#Intent;end", "tessorazy1tw://x"}) {
        m_Log->Clear();
        auto handle = host->StartRoutine(Zy1Start::OnForceUpdateVersion(bad, SetupText::ForceUpdateMessage));
        // Two rounds show that the prompt returns after a refusal too.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(m_Rt->Until([] { return HintUI::IsVisible(); }, 5)) << bad;
            HintUI::Main()->CloseWindow();
            // Without waiting for the dialog to vanish, the next round could take the closing one
            // for a new prompt.
            ASSERT_TRUE(m_Rt->Until([] { return !HintUI::IsVisible(); }, 5)) << bad;
            Frames(2);
        }
        EXPECT_TRUE(handle.IsRunning()) << bad;  // the player is still held at the message
        EXPECT_TRUE(engine::Application::openedURLs().empty()) << bad;
        // Two prompts were closed but one refusal is logged: it is written once for a routine, not
        // once for a round.
        EXPECT_EQ(m_Log->Count(std::string("OnForceUpdateVersion refused URL:") + bad), 1u) << bad;
        host->StopAllRoutines();
    }
    engine::DestroyImmediate(HintUI::Main()->gameObject());
    AssetBundleManager::UnloadAll();
    IResources::Forget();
}

}  // namespace
