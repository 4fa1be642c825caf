/*
 * Plays the loss of the world connection through ReconnectWorld: a timed series of tries, the
 * question put to the player after it, the return to the login scene, and the connection check
 * that runs between series. The first fixture has no server; it steps frames by a fixed amount and
 * reads what the client asked of the scripts from the Lua table ScriptCalls. Reading through
 * Calls() also empties that table, so an expectation sees just what came since the previous read.
 * Database resets and scene loads go into m_Loads, which shows their order. The second fixture
 * logs in to a server process and lets real network events drive the same code.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/LoadingUI.h"
#include "client/net/FlowHandlers.h"
#include "client/net/LuaHelper.h"
#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/ReceiveData.h"
#include "client/net/ReconnectWorld.h"
#include "client/net/SendData.h"
#include "client/net/UpdateNetwork.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIName.h"
#include "client/ui/framework/WindowCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "native/netcore/NetCore.h"
#include "tests/client/net/FlowTestSupport.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

// One recorded script call with its time. The stamp is taken after the frame has run, so calls
// made within one frame share the same time.
struct TimedCall {
    double at;  // unscaled seconds since the series began
    std::string call;
};

class ReconnectTest : public zytest::SessionTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenSessionWorld());  // its tables have texts 10004 and 1017
        // LastCall() is read at the moment of the load, so the entry also proves what came before
        // it, for example "Zy1Login after GetServerList()".
        BootService::LoadScene.Fill([this](const std::string& scene) {
            m_Loads.push_back(scene + " after " + LastCall());
            engine::SceneManager::LoadScene(scene);
        });
        // Goes into the same list as the scene loads, so that one comparison covers the order of
        // both.
        DBService::ReSet.Fill([this] { m_Loads.push_back("ReSet"); });
        engine::SceneManager::RegisterScene("Zy1Login", [] { engine::GameObject::Create("LoginRoot"); });
        // Drops what opening the world may have recorded, so a test's first Calls() starts from an
        // empty table.
        Run("ScriptCalls = {}");
        m_Log->Clear();
    }
    void TearDown() override {
        // Tests here set the scale to 0, and the setting is global: left at 0 it would freeze game
        // time for whatever test runs next.
        engine::Time::SetTimeScale(1);
        BootService::LoadScene.Clear();
        DBService::ReSet.Clear();
        zytest::ResetFlowDispatch();
        // A static as well, so a handshake begun by NetProcessing in one test must not be carried
        // into the next.
        NativeBridge::handshakeState = EProcessStatus::eIdle;
        NetTest::TearDown();
    }
    // The script calls since the last look.
    std::vector<std::string> Calls() {
        std::vector<std::string> out = zytest::RecordedScriptCalls(NativeBridge::luaState);
        // A call is handed out once. Where a test uses Calls() as a bare statement, it does so to
        // throw away earlier calls.
        Run("ScriptCalls = {}");
        return out;
    }
    // Peeks at the newest entry without emptying the table, so it can be used inside a hook
    // without taking calls from the test. Gives "nothing" when no call is recorded.
    std::string LastCall() {
        lua_State* L = NativeBridge::luaState;
        lua_getglobal(L, "ScriptCalls");
        std::string last = "nothing";
        const int n = static_cast<int>(lua_objlen(L, -1));
        if (n > 0) {
            lua_rawgeti(L, -1, n);
            lua_getfield(L, -1, "text");
            // Copied into the std::string before the stack is cleared, because the characters
            // belong to Lua.
            last = lua_tostring(L, -1);
        }
        // Clears the whole stack of the current call, not just the values pushed here, so a caller
        // must not keep anything of its own on it.
        lua_settop(L, 0);
        return last;
    }
    // Null both when no such window is up and when the window under that name is of another type.
    WindowCheck* Window() { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check)); }
    // Ticks frames of dt until `seconds` of unscaled time passed, noting when each call came.
    std::vector<TimedCall> Run(double seconds, double since, float dt = 0.25f) {
        std::vector<TimedCall> out;
        // Measured in unscaled time, so the loop also ends when a test has set the time scale to
        // 0.
        const double end = engine::Time::unscaledTimeAsDouble() + seconds;
        // The small tolerance keeps a rounding error in the summed time from adding one more
        // frame. With steps of 0.25, which binary floats hold exactly, 50 seconds take 200 frames.
        while (engine::Time::unscaledTimeAsDouble() < end - 1e-6) {
            Frames(1, dt);
            for (auto& c : Calls()) out.push_back({engine::Time::unscaledTimeAsDouble() - since, c});
            // Keeps the first sighting only; later frames with the window still open do not move
            // it.
            if (Window() && !m_WindowAt) m_WindowAt = engine::Time::unscaledTimeAsDouble() - since;
        }
        return out;
    }
    using NetTest::Run;

    // Resets, scene loads and, in one test, the card flow, in the order they happened.
    std::vector<std::string> m_Loads;
    // Seconds from the `since` given to Run; 0 means not seen yet, so it has to be set back to 0
    // before another series is timed.
    double m_WindowAt = 0;
};

// Picks the times of one call by its exact text, arguments included, in the order they came. Tests
// that need only a count take the size.
std::vector<double> TimesOf(const std::vector<TimedCall>& calls, const std::string& call) {
    std::vector<double> out;
    for (auto& c : calls)
        if (c.call == call) out.push_back(c.at);
    return out;
}

// Both rounds use the same ReconnectWorld instance, so the first has to end with everything put
// back: series stopped, window gone, m_CheckDone true and no recorded calls.
TEST_F(ReconnectTest, ASeriesTriesEveryEightSecondsFiveTimesThenAsks) {
    for (float scale : {1.0f, 0.0f}) {  // the game's time scale does not slow the tries
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        m_WindowAt = 0;
        const double start = engine::Time::unscaledTimeAsDouble();
        m_Log->Clear();
        ReconnectWorld::Show(true);
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "ReconnectWorld: the world connection was lost"))
            << "the loss is logged when it is seen";
        // No frame has run yet, so it is Show itself that closes the connections; the first try
        // follows 8 seconds later.
        EXPECT_EQ(Calls(), (std::vector<std::string>{"CloseAllConnect()"}));
        ASSERT_TRUE(m_Reconnect->WIFI_UI);
        EXPECT_TRUE(m_Reconnect->WIFI_UI->activeSelf());
        EXPECT_EQ(m_Reconnect->WIFI_UI->name(), "ui_wifi");
        ReconnectWorld::Show(true);  // a series runs: nothing new
        EXPECT_TRUE(Calls().empty());

        // Five tries 8 seconds apart end at 40, the last one gets its own 8 seconds to succeed,
        // and the question comes at 48. Fifty seconds leave room for the window to load.
        const auto calls = Run(50, start);
        EXPECT_EQ(TimesOf(calls, "TryReconnectWorld()"), (std::vector<double>{8, 16, 24, 32, 40}));
        // Exactly the five tries: no other script call was recorded in those 50 seconds.
        EXPECT_EQ(calls.size(), 5u);
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "ReconnectWorld: reconnect try " + std::to_string(i) + " of 5"));
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "still lost after 5 tries"));
        EXPECT_GE(m_WindowAt, 48.0);
        EXPECT_LE(m_WindowAt, 48.5);  // the window's template arrives within a frame or two
        WindowCheck* w = Window();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->WindowType(), WindowCheck::EWindowType::eWT_ReLogin);
        // The title reads "System", and the text says that the connection to the server was
        // interrupted and asks whether to connect again.
        EXPECT_EQ(w->m_TxtTitle->text(), "系統");
        EXPECT_EQ(w->m_TxtContentMid->text(), "與伺服器的連線中斷，是否重新連線？");
        EXPECT_FALSE(m_Reconnect->WIFI_UI->activeSelf());
        // Stays false for as long as the question has no answer.
        EXPECT_FALSE(m_Reconnect->m_CheckDone);

        ReconnectWorld::Show(true);  // while the answer is pending: nothing starts
        // Shorter than the 48 seconds of a whole series, so one started by mistake would still be
        // running at the checks below. Run also empties the call record, which leaves only the
        // effect of the answer for the next Calls().
        Run(20, start);
        EXPECT_FALSE(m_Reconnect->m_Retrying);
        EXPECT_FALSE(m_Reconnect->WIFI_UI->activeSelf());

        // Yes: the next frame starts a fresh series with its indicator.
        w->OnYesButton();
        Frames(2);
        EXPECT_TRUE(m_Reconnect->m_Retrying);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"CloseAllConnect()"}));
        EXPECT_TRUE(m_Reconnect->WIFI_UI->activeSelf());
        // Counted from two frames into the new series, so 41 seconds include the fifth try at 40
        // but end before the question at 48.
        const auto again = Run(41, engine::Time::unscaledTimeAsDouble());
        EXPECT_EQ(TimesOf(again, "TryReconnectWorld()").size(), 5u);
        ReconnectWorld::Show(false);
        Frames(2);
        // A window left open would be found by the next round's first frame and give a false
        // m_WindowAt.
        if (WindowCheck* open = Window()) UIManager::OnDestroyWindowUI(open->gameObject());
        Frames(2);
        m_Reconnect->m_CheckDone = true;  // the next round starts clean
        Calls();
    }
}

// Runs the path from the scripts: lua_SetNetworkFlow(15, flag) reaches the handler, which takes
// the flag from the top of the Lua stack and passes it to Show.
TEST_F(ReconnectTest, FlowFifteenWithFalseEndsTheSeriesAndWaitsForTheHandshake) {
    SessionFlowHandlers::UpdateNetwork_OnShowReconnectWorldUI.Fill(
        [](lua_State* L) { ReconnectWorld::Show(LuaHelper::GetValue<bool>(L, -1)); });
    const double start = engine::Time::unscaledTimeAsDouble();
    Run("lua_SetNetworkFlow(15, true)");
    // Tries fall at 8, 16 and 24 seconds; the fourth would come at 32.
    auto calls = Run(25, start);  // three tries
    EXPECT_EQ(TimesOf(calls, "TryReconnectWorld()").size(), 3u);
    NativeBridge::NetProcessing(0);  // the native core is busy connecting
    Run("lua_SetNetworkFlow(15, false)");
    EXPECT_FALSE(m_Reconnect->WIFI_UI->activeSelf());
    // The handshake was reported as running before the series ended, so the connecting roll takes
    // over from the wifi indicator until the handshake is through.
    EXPECT_TRUE(ConnectingRoll::IsShow());
    // From second 25 on, 40 more seconds pass the times of the fourth and fifth try (32 and 40)
    // and of the question (48), so a series that was merely hidden would show itself.
    calls = Run(40, start);
    EXPECT_TRUE(TimesOf(calls, "TryReconnectWorld()").empty());
    EXPECT_TRUE(ConnectingRoll::IsShow());
    NativeBridge::NetProcessing(1);
    EXPECT_FALSE(ConnectingRoll::IsShow());
    // The handshake callback is let go once it has done its work, so it does not stay hooked up
    // for later handshakes.
    EXPECT_FALSE(ReconnectWorld::HandShakeStateCB.Connected());
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(ReconnectTest, TheConnectionCheckRunsEveryThreeSecondsOnlyAfterTheWorldLoginAndBetweenSeries) {
    // No server here: the scripts answer each check with flow 19 and 0, whose handler
    // would return to login and end the checks this test counts.
    SessionFlowHandlers::UpdateNetwork_OnCheckLogin.Clear();
    // Counts the checks within a span of unscaled time. The smaller frame step of 0.1 follows the
    // three second rhythm more closely than the default.
    auto checks = [&](double seconds) {
        const auto calls = Run(seconds, engine::Time::unscaledTimeAsDouble(), 0.1f);
        return TimesOf(calls, "UICheckConnection()").size();
    };
    EXPECT_EQ(checks(10), 0u);  // before the world login
    ReceiveData::ms_MigrationEnd = true;
    // Checks at about 3, 6 and 9 seconds; the next, at 12, lies well outside the span.
    EXPECT_EQ(checks(9.95), 3u);
    ReconnectWorld::ActiveCheckReconnect(false);
    EXPECT_EQ(checks(10), 0u);
    ReconnectWorld::ActiveCheckReconnect(true);
    // The opposite of the reconnect tries, which keep their pace at scale 0.
    engine::Time::SetTimeScale(0);  // game time stands still: so do the checks
    EXPECT_EQ(checks(10), 0u);
    engine::Time::SetTimeScale(1);
    ReconnectWorld::Show(true);
    // The series lasts 48 seconds, so it covers the whole span, in which six checks would
    // otherwise fit.
    EXPECT_EQ(checks(20), 0u);  // during a series
}

TEST_F(ReconnectTest, NoReturnsToLoginInTheOrderTheReturnTakes) {
    PlayerFlowHandlers::UpdateCardInfo_OnUpdateCardInfo.Fill([this](lua_State*) { m_Loads.push_back("card flow"); });
    engine::GameObject::Create("SceneController");
    // All three start as true, so that the return can be seen to clear them.
    ReceiveData::ms_MigrationEnd = ReceiveData::ms_SelectServer = ReceiveData::ms_NeedCreateNewCharacter = true;
    ReconnectWorld::Show(true);
    Run(49, engine::Time::unscaledTimeAsDouble());
    ASSERT_NE(Window(), nullptr);
    // Drops the calls of the series, leaving only those of the return for the comparison at the
    // end.
    Calls();
    Window()->OnNoButton();
    // No frame has run since the button, so the object's removal and the flags below are the work
    // of the button call itself.
    EXPECT_EQ(engine::GameObject::Find("SceneController"), nullptr);
    EXPECT_TRUE(ReceiveData::ms_ReconnectLogin);
    EXPECT_FALSE(ReceiveData::ms_MigrationEnd || ReceiveData::ms_SelectServer || ReceiveData::ms_NeedCreateNewCharacter);
    Run("lua_SetNetworkFlow(9, 1)");  // before the login scene: dropped
    ASSERT_TRUE(m_Rt->Until([&] { return engine::SceneManager::GetSceneByName("Zy1Login") != nullptr; }));
    Frames(1);
    Run("lua_SetNetworkFlow(9, 1)");  // after it: dispatched
    // One "card flow" after two sends proves that the first was dropped, and its place after the
    // scene load shows which one got through.
    EXPECT_EQ(m_Loads, (std::vector<std::string>{"ReSet", "Zy1Login after GetServerList()", "card flow"}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CloseAllConnect()", "GetServerList()"}));
    EXPECT_TRUE(m_Reconnect->m_CheckDone);
    EXPECT_FALSE(m_Reconnect->m_Retrying);
    EXPECT_EQ(ReconnectWorld::Instance(), m_Reconnect);  // it lives on into the login scene
}

TEST_F(ReconnectTest, NoDuringTheLoginLoadingTakesItsPageDownBeforeTheLoginScreen) {
    // The login data never completed: the loading page is up and no hide would take it.
    LoadingUI::ms_IsLoginLoadingFinish = false;
    LoadingUI::Show(true);
    ASSERT_NE(LoadingUI::Window(), nullptr);
    // Refused while the login loading is unfinished, as the next line confirms. When the page is
    // gone further down, the return to login must have removed it.
    LoadingUI::Show(false);
    ASSERT_TRUE(LoadingUI::IsShow());
    ReconnectWorld::Show(true);
    Run(49, engine::Time::unscaledTimeAsDouble());
    ASSERT_NE(Window(), nullptr);
    Window()->OnNoButton();
    ASSERT_TRUE(m_Rt->Until([&] { return engine::SceneManager::GetSceneByName("Zy1Login") != nullptr; }));
    Frames(2);
    EXPECT_FALSE(LoadingUI::IsShow());
    EXPECT_EQ(LoadingUI::Window(), nullptr);
    EXPECT_EQ(engine::GameObject::Find(LoadingUI::TemplateName), nullptr);
    // The next login's main scene shows it again, and its data's end takes it down.
    LoadingUI::Show(true);
    ASSERT_NE(LoadingUI::Window(), nullptr);
    // Takes the page down by itself, with no Show(false) from the test.
    LoadingUI::LoginLoadingFinish();
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find(LoadingUI::TemplateName), nullptr);
}

// The finaliser hangs on a userdata from newproxy(true), because this Lua runs __gc for userdata
// and not for plain tables. The object is local to a do block and out of reach as soon as the
// block ends.
TEST_F(ReconnectTest, TheReturnToLoginCollectsTheScriptsGarbageBeforeTheLoginScene) {
    // The collector stands still: only the return's own collection can finalise this.
    ASSERT_TRUE(Run("collectgarbage('stop'); Collected = 'no'; "
                    "do local p = newproxy(true); getmetatable(p).__gc = function() Collected = 'yes' end end"));
    m_Reconnect->ReturnLogin();
    ASSERT_TRUE(m_Rt->Until([&] { return engine::SceneManager::GetSceneByName("Zy1Login") != nullptr; }));
    EXPECT_EQ(Global("Collected"), "yes");
    // A finaliser that fails is logged, and the return goes on.
    ASSERT_TRUE(Run("collectgarbage('stop'); "
                    "do local p = newproxy(true); getmetatable(p).__gc = function() error('boom') end end"));
    ReceiveData::ms_ReconnectLogin = false;
    // The login scene already exists from the first return, so looking it up would succeed at
    // once. The second return is recognised by a new entry in the emptied list instead.
    m_Loads.clear();
    m_Reconnect->ReturnLogin();
    // rfind with position 0 tests for a prefix; the entry goes on with " after " and the last
    // script call.
    ASSERT_TRUE(m_Rt->Until([&] { return !m_Loads.empty() && m_Loads.back().rfind("Zy1Login", 0) == 0; }));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "garbage collection failed"));
    // The error message of the failed collection must not be left on the stack.
    EXPECT_EQ(lua_gettop(NativeBridge::luaState), 0);
    ASSERT_TRUE(Run("collectgarbage('restart')"));
}

TEST_F(ReconnectTest, TheWindowOpensOnceAnotherMessageBoxHasClosed) {
    // Opened under the same UI name that the reconnect question uses, so the two cannot be up
    // together.
    WindowCheck* other = nullptr;
    ASSERT_TRUE(UIManager::LoadWindowUI<WindowCheck>(UIName::EUI::window_check, [&](WindowCheck* w) {
        w->InitWindow("別的", "訊息", 0);
        other = w;
    }));
    ASSERT_TRUE(m_Rt->Until([&] { return other != nullptr; }));
    ReconnectWorld::Show(true);
    Run(49, engine::Time::unscaledTimeAsDouble());
    EXPECT_EQ(Window(), other);  // the reconnect question waits behind it
    EXPECT_TRUE(m_Reconnect->m_WindowPending);
    other->OnAdmit();
    // The question gets a window of its own and does not reuse the closed one, hence the
    // comparison with `other`.
    ASSERT_TRUE(m_Rt->Until([&] { return Window() && Window() != other; }));
    EXPECT_EQ(Window()->WindowType(), WindowCheck::EWindowType::eWT_ReLogin);
    EXPECT_FALSE(m_Reconnect->m_WindowPending);
    // Taken away without an answer, it comes back.
    UIManager::OnDestroyWindowUI(Window()->gameObject());
    // Lets the removal take effect first, so that the wait below finds the new window and not the
    // one just destroyed.
    Frames(1);
    ASSERT_TRUE(m_Rt->Until([&] { return Window() != nullptr; }));
    Window()->CloseBtnClick();  // closing counts as no
    ASSERT_TRUE(m_Rt->Until([&] { return !m_Loads.empty() && m_Loads.back().rfind("Zy1Login", 0) == 0; }));
}

// ReturnLogin is called directly, past the window's buttons. It must still settle the question,
// since an open one keeps Show(true) from starting a series.
TEST_F(ReconnectTest, AReturnToLoginFromElsewhereEndsAPendingQuestion) {
    ReconnectWorld::Show(true);
    Run(49, engine::Time::unscaledTimeAsDouble());
    ASSERT_NE(Window(), nullptr);
    m_Reconnect->ReturnLogin();  // flow 19 with 0, say
    Frames(2);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(m_Reconnect->m_CheckDone);
    ASSERT_TRUE(m_Rt->Until([&] { return engine::SceneManager::GetSceneByName("Zy1Login") != nullptr; }));
    // Drops the calls made by the series and the return, so the next check sees only the new Show.
    Calls();
    ReconnectWorld::Show(true);  // the next session can reconnect again
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CloseAllConnect()"}));
}

// The sample world end to end: the world connection drops, the scripts report it
// (flow 15), the tries reconnect and the world entry ends the series.
class ReconnectServerTest : public ReconnectTest {
protected:
    void SetUp() override {
        ReconnectTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1);
        Run("InitialNetwork()");
        // Notes the flag and then passes the same Lua state on to the real handler, so the
        // reconnect logic runs as it does in the client.
        SessionFlowHandlers::UpdateNetwork_OnShowReconnectWorldUI.Fill(
            [this](lua_State* L) {
                m_Shows.push_back(LuaHelper::GetValue<bool>(L, -1));
                UpdateNetwork::OnShowReconnectWorldUI(L);
            });
        // Only records the value; no return to login follows, so the test can go on looking at the
        // session.
        SessionFlowHandlers::UpdateNetwork_OnEnforceReturnLogin.Fill(
            [this](lua_State* L) { m_Kicks.push_back(LuaHelper::GetValue<int16_t>(L, -1)); });
        // Hands queued network events on once per frame. Without it the waits below would see no
        // answer from the server.
        m_Pump = rt().AddFrameHook(engine::FramePhase::Update, [] { CsUpdateEventQueue(engine::Time::timeSinceLevelLoad()); });
        SendData::GetServerList();
        // The world can be chosen only after the server list has arrived, so each step of the
        // login waits for the one before.
        ASSERT_TRUE(m_Rt->Until([&] { return ReceiveData::ms_SelectServer; }));
        SendData::SetWorldID(1);
        ASSERT_TRUE(m_Rt->Until([&] {
            // Global() reads a global by its name, so the nested field is first copied into one.
            Run("InWorld = UserInfo.InWorld");
            return Global("InWorld") == "true";
        }));
        // Drops the calls of the login, so the first entry a test reads belongs to the loss.
        Calls();
    }
    zytest::ZyServerProcess m_Server;
    engine::Connection m_Pump;
    std::vector<bool> m_Shows;
    std::vector<int16_t> m_Kicks;
};

// The server drops the connection on request. Flow 15 then arrives twice: with true for the loss
// and with false once the world has been entered again.
TEST_F(ReconnectServerTest, ALostWorldConnectionIsRepairedByTheNextTry) {
    m_Log->Clear();
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_DROP, {})");
    ASSERT_TRUE(m_Rt->Until([&] { return !m_Shows.empty(); })) << "no flow 15";
    // The loss's own line says why.
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "ReconnectWorld: the world connection was lost (closed by peer)"));
    EXPECT_EQ(m_Shows, (std::vector<bool>{true}));
    EXPECT_TRUE(m_Reconnect->m_Retrying);
    ASSERT_TRUE(m_Rt->Until([&] { return m_Shows.size() == 2; }, 20)) << "no reconnect";
    EXPECT_EQ(m_Shows, (std::vector<bool>{true, false}));
    EXPECT_FALSE(m_Reconnect->m_Retrying);
    // The count outlives the series, which is why the log line below can be rebuilt from it.
    EXPECT_EQ(m_Reconnect->m_RetryTimes, 1);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "ReconnectWorld: reconnect try 1 of 5"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "ReconnectWorld: the world connection is back after " +
                                                          std::to_string(m_Reconnect->m_RetryTimes) + " tries"));
    EXPECT_FALSE(m_Reconnect->WIFI_UI->activeSelf());
    const auto calls = Calls();
    EXPECT_EQ(calls.front(), "CloseAllConnect()");
    // Searched for and not compared as a full list, since the login scripts may record other calls
    // around the try.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "TryReconnectWorld()"), calls.end());
}

TEST_F(ReconnectServerTest, TheServerEndsTheSessionWithFlowSeventeen) {
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_KICK, { reason = 1 })");
    ASSERT_TRUE(m_Rt->Until([&] { return !m_Kicks.empty(); })) << "no flow 17";
    // The reason sent with the request comes back as the value of the flow.
    EXPECT_EQ(m_Kicks, (std::vector<int16_t>{1}));
    // Gives a flow 15 that follows the kick the time to arrive before its absence is checked.
    Frames(10);
    EXPECT_TRUE(m_Shows.empty());  // an ended session is no lost connection
}

}  // namespace
