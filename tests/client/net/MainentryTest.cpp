#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "client/assets/ResourceLoader.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "engine/core/GameObject.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {


// Wraps the session functions so a test sees their order.
const char* kOrderProbe = R"(
    Order = ""
    local function wrap(name)
        local f = _G[name]
        _G[name] = function(...) Order = Order .. name .. ";"; if f then return f(...) end end
    end
    wrap("InitialNetwork"); wrap("CloseAllConnect"); wrap("DestroyLua")
    Ticks = 0
    local tick = OnNetTick
    function OnNetTick(t) Ticks = Ticks + 1; tick(t) end
)";

struct WorldServer {
    int16_t id = 0;
    std::string name;
    std::string ip;
    int16_t port = 0;
    int16_t order = 0;
};

class MainentryTest : public zytest::NetTest {
protected:
    Mainentry* AddEntry() {
        m_Boot = engine::GameObject::Create("Boot");
        return m_Boot->AddComponent<Mainentry>();
    }
    void InstallActions() {
        Mainentry::SetRedirectLoginServer([this] {
            m_Order.push_back("redirect:" + Global("Order"));
            NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_LoginPort, 1);
        });
        Mainentry::SetNetworkInitComplete([this] {
            m_Order.push_back("ready:" + Global("Order"));
            SendData::GetServerList();
            SendData::SetServerVersion("1.0.0");
        });
    }
    bool Until(const std::function<bool()>& pred, double seconds = 10) { return m_Rt->Until(pred, seconds); }

    engine::GameObject* m_Boot = nullptr;
    std::vector<std::string> m_Order;
    int m_LoginPort = 1;
};

TEST_F(MainentryTest, StartsInOrderAndPumpsOnlyOnceTheLoaderIsIdle) {
    ASSERT_TRUE(StartLoader({{"zz_order.lua.txt", kOrderProbe}}));
    InstallActions();
    // A load in flight keeps the loader busy past the start.
    bool loaded = false;
    std::string orderAtLoad;
    ResourceLoader::Adapter()->RequestAudio("bgm_login", [&](std::shared_ptr<engine::AudioClip> clip) {
        loaded = clip != nullptr;
        orderAtLoad = Global("Order");
    });
    Mainentry* entry = AddEntry();
    Frames(1);  // Start: scripts run, both actions, then the wait for the loader
    ASSERT_NE(NativeBridge::luaState, nullptr);
    EXPECT_EQ(m_Order, (std::vector<std::string>{"redirect:", "ready:InitialNetwork;"}));
    EXPECT_FALSE(entry->enabled());
    EXPECT_EQ(Global("Ticks"), "0");  // no pump while loading
    ASSERT_TRUE(Until([&] { return entry->enabled(); }, 5));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(orderAtLoad, "InitialNetwork;");
    EXPECT_EQ(Global("Order"), "InitialNetwork;CloseAllConnect;");
    const int ticks = std::stoi(Global("Ticks"));
    Frames(2);
    EXPECT_EQ(std::stoi(Global("Ticks")), ticks + 2);
    EXPECT_EQ(NativeBridge::datapath, m_Dir.path() + "/persistent/game/");
    // The create-character callback was installed for the dispatcher.
    NetworkStatusService::CreateCharacter.Call();
    EXPECT_TRUE(ReceiveData::ms_NeedCreateNewCharacter);

    engine::Destroy(m_Boot);
    Frames(1);
    EXPECT_EQ(NativeBridge::luaState, nullptr);  // closed after "DestroyLua"
}

TEST_F(MainentryTest, AnEmptyDictionaryStillOpensTheStateAndReportsReady) {
    ASSERT_TRUE(StartLoader({}, false));  // a script bundle without scripts
    bool redirect = false, ready = false;
    Mainentry::SetRedirectLoginServer([&] { redirect = true; });
    Mainentry::SetNetworkInitComplete([&] { ready = true; });
    AddEntry();
    Frames(2);
    EXPECT_NE(NativeBridge::luaState, nullptr);
    EXPECT_TRUE(redirect);
    EXPECT_TRUE(ready);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "CallLuaScript: InitialNetwork"));
    EXPECT_TRUE(Run("os.exit()"));  // the override chunk ran even so
}

TEST_F(MainentryTest, TheFirstFailingScriptClosesTheStateAndNothingAfterItRuns) {
    ASSERT_TRUE(StartLoader({
                                {"a_first.lua.txt", "lua_SetNetworkState(77) function DestroyLua() lua_SetNetworkState(99) end"},
                                {"b_broken.lua.txt", "this is not lua"},
                                {"c_never.lua.txt", "lua_SetNetworkState(55)"},
                            },
                            false));
    bool redirect = false, ready = false;
    Mainentry::SetRedirectLoginServer([&] { redirect = true; });
    Mainentry::SetNetworkInitComplete([&] { ready = true; });
    AddEntry();
    Frames(3);  // the pump starts anyway and finds no state
    EXPECT_EQ(NativeBridge::luaState, nullptr);
    EXPECT_FALSE(redirect);
    EXPECT_FALSE(ready);
    EXPECT_EQ(m_States, (std::vector<int32_t>{77, 99}));  // the first ran, "DestroyLua" was tried
    const auto errors = m_Log->errors();
    ASSERT_GE(errors.size(), 3u);
    EXPECT_NE(errors[0].find("b_broken"), std::string::npos);
    EXPECT_EQ(errors[0].back(), ':');
    EXPECT_EQ(errors[1], "Load lua script error: b_broken.lua");
    EXPECT_EQ(errors[2], "Load Lua failed!");
    EXPECT_FALSE(NativeBridge::CallLuaScript("CloseAllConnect"));
}

TEST_F(MainentryTest, ModulesLoadedDuringStartRunOnce) {
    // "main" requires both before their turn, one under another spelling, one by its last
    // path part; neither may run again in its own turn.
    ASSERT_TRUE(StartLoader(
        {
            {"0main.lua.txt", "require 'Alpha' ; BetaValue = require 'beta' ; lua_LoadModule('alpha') ; lua_LoadModule('a.b')"},
            {"alpha.lua.txt", "AlphaRuns = (AlphaRuns or 0) + 1"},
            {"a.b.txt", "DottedRuns = (DottedRuns or 0) + 1"},  // a dotted name is looked up as it stands
            {"blank.lua.txt", ""},                               // an entry without bytes counts as run
            {"lib/beta.lua.txt", "BetaRuns = (BetaRuns or 0) + 1 return 'beta module'"},
        },
        false));
    AddEntry();
    Frames(1);
    EXPECT_EQ(Global("AlphaRuns"), "1");
    EXPECT_EQ(Global("BetaRuns"), "1");
    EXPECT_EQ(Global("BetaValue"), "beta module");
    EXPECT_EQ(Global("DottedRuns"), "1");
    EXPECT_NE(NativeBridge::luaState, nullptr);
    // After start-up the scripts are gone: a module named for the first time is not found.
    EXPECT_TRUE(Run("local ok = pcall(require, 'gamma') Late = ok"));
    EXPECT_EQ(Global("Late"), "false");
}

TEST_F(MainentryTest, TheLoaderFailingLeavesTheEntryShortOfReady) {
    ASSERT_TRUE(StartLoader());
    std::filesystem::remove(m_Dir.path() + "/persistent/Data/lua/data_luasrc");
    bool ready = false;
    Mainentry::SetNetworkInitComplete([&] { ready = true; });
    AddEntry();
    Frames(3);
    EXPECT_FALSE(ready);
    EXPECT_EQ(NativeBridge::luaState, nullptr);
    engine::Destroy(m_Boot);  // destroyed before any state: both closes and a refused "DestroyLua"
    Frames(1);
    for (const auto& e : m_Log->errors()) EXPECT_NE(e.find("luasrc"), std::string::npos) << e;  // the loader's own lines
}

class MainentryServerTest : public MainentryTest {
protected:
    void SetUp() override {
        MainentryTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        m_LoginPort = m_Server.loginPort();
        m_OnFlow = [this](int32_t flow, lua_State* L) {
            if (flow != 6) return;
            LuaTableGuard guard(L, "WorldServerList");
            m_Worlds = LuaHelper::GetContainer<std::vector<WorldServer>>(L, "", [](lua_State* S, auto& out) {
                out.push_back({LuaHelper::GetValue<int16_t>(S, "WorldServerID"),
                               LuaHelper::GetValue<std::string>(S, "WorldServerName"),
                               LuaHelper::GetValue<std::string>(S, "WorldServerIPStr"),
                               LuaHelper::GetValue<int16_t>(S, "WorldServerPort"),
                               LuaHelper::GetValue<int16_t>(S, "WorldServerOrder")});
            });
            m_FlowInsidePump = m_InPump;
        };
        ASSERT_TRUE(StartLoader());  // the build's packed sample scripts
        InstallActions();
        AddEntry();
        // The update pass (where the entry pumps) lies between these two hooks.
        m_Pump = rt().AddFrameHook(engine::FramePhase::Async, [this] { m_InPump = true; });
        m_PumpEnd = rt().AddFrameHook(engine::FramePhase::Update, [this] { m_InPump = false; });
    }
    size_t Count(int32_t flow) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow;
        return n;
    }
    zytest::ZyServerProcess m_Server;
    std::vector<WorldServer> m_Worlds;
    bool m_InPump = false;
    bool m_FlowInsidePump = false;
    engine::Connection m_Pump, m_PumpEnd;
};

TEST_F(MainentryServerTest, TheServerListComesBackAsFlowSixInsideThePump) {
    std::vector<int> handshake;
    engine::Connection c = NativeBridge::handshakeStatecb.Add([&](int s) { handshake.push_back(s); });
    ASSERT_TRUE(Until([&] { return Count(6) > 0; })) << "no flow 6";
    EXPECT_TRUE(m_FlowInsidePump);
    EXPECT_EQ(handshake, (std::vector<int>{0, 1}));  // busy while the login connection opened
    EXPECT_EQ(NativeBridge::handshakeState, EProcessStatus::eIdle);
    ASSERT_EQ(m_Worlds.size(), 2u);
    EXPECT_EQ(m_Worlds[0].name, "星光一服");
    EXPECT_EQ(m_Worlds[0].ip, "127.0.0.1");
    EXPECT_EQ(static_cast<uint16_t>(m_Worlds[0].port), m_Server.worldPort());
    EXPECT_EQ(m_Worlds[1].order, 2);
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0);
    EXPECT_EQ(Global("Order"), "");  // no probe here; the real scripts only
    ASSERT_TRUE(Until([&] {
        Run("VersionOk = UserInfo.VersionAccepted");
        return Global("VersionOk") == "true";
    })) << "no version answer";
    // The login connection was reported to the client (eOnLoginConnected).
    EXPECT_NE(std::find(m_States.begin(), m_States.end(), 0), m_States.end());
}

TEST_F(MainentryServerTest, KeepAliveOnResumeOnlyAfterTheWorldLogin) {
    ASSERT_TRUE(Until([&] { return Count(6) > 0; }));
    auto* entry = m_Boot->GetComponent<Mainentry>();
    rt().ReportFocus(true);
    rt().ReportPause(true);
    rt().ReportPause(false);  // before the world login: nothing is sent
    ReceiveData::ms_MigrationEnd = true;
    rt().ReportFocus(false);
    rt().ReportFocus(true);  // focus alone sends nothing
    Frames(10);
    EXPECT_EQ(Count(12), 0u);
    EXPECT_TRUE(entry->m_Focus);

    rt().ReportPause(true);
    EXPECT_TRUE(entry->m_Pause);
    rt().ReportPause(false);  // keep-alive now, a second 0.1 s later
    ASSERT_TRUE(Until([&] { return Count(12) >= 2; })) << "keep-alives unanswered";
    const auto& f = *std::find_if(m_Flows.begin(), m_Flows.end(), [](auto& r) { return r.flow == 12; });
    ASSERT_EQ(f.values.size(), 4u);  // server time, start time, second of day, weekday
    EXPECT_GT(std::stod(f.values[0]), 1.7e9);
    const int weekday = std::stoi(f.values[3]);
    EXPECT_TRUE(weekday >= 1 && weekday <= 7);

    SendData::CheckConnection();
    ASSERT_TRUE(Until([&] { return Count(19) > 0; }));
    EXPECT_EQ(m_Flows.back().values, (std::vector<std::string>{"1"}));
}

TEST_F(MainentryServerTest, AStoppedServerIsReportedAndTheCheckReturnsToLogin) {
    ASSERT_TRUE(Until([&] { return Count(6) > 0; }));
    m_States.clear();
    m_Server.Stop();
    ASSERT_TRUE(Until([&] { return std::find(m_States.begin(), m_States.end(), 1) != m_States.end(); }))
        << "disconnect not reported";
    ReceiveData::ms_MigrationEnd = true;
    SendData::CheckConnection();
    ASSERT_EQ(Count(19), 1u);  // no connection to check: answered at once
    EXPECT_EQ(m_Flows.back().values, (std::vector<std::string>{"0"}));
    SendData::GetServerList();  // refused connection: reported, no crash
    ASSERT_TRUE(Until([&] { return std::find(m_States.begin(), m_States.end(), 5) != m_States.end(); }));
}

}  // namespace
