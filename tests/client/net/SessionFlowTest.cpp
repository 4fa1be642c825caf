// The session flows (12, 15 to 19, 29, 44) and the server messages (61), raised by
// the scripts through "lua_SetNetworkFlow" and the real dispatcher, shown by the
// real screen framework.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/FlowHandlers.h"
#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/ReceiveData.h"
#include "client/net/ReconnectWorld.h"
#include "client/net/SetupText.h"
#include "client/net/ShowMessageData.h"
#include "client/net/UpdateNetwork.h"
#include "client/net/UpdateSystem.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/StoreServices.h"
#include "client/store/core/SystemDB.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "client/ui/framework/HintUI.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIName.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/web/Network.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/net/FlowTestSupport.h"
#include "tests/support/NetTestSupport.h"

namespace {

using S = std::vector<std::string>;
using EUI = UIName::EUI;

class SessionFlowTest : public zytest::SessionTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        ASSERT_NO_FATAL_FAILURE(OpenSessionWorld());  // the dispatcher with the session handlers
        BootService::LoadScene.Fill([this](const std::string& scene) { m_Seen.push_back("load:" + scene); });
        BootService::StartInternetCheck.Fill([this] { m_Seen.push_back("watchdog:start"); });
        BootService::StopInternetCheck.Fill([this] { m_Seen.push_back("watchdog:stop"); });
        DBService::ReSet.Fill([this] { m_Seen.push_back("ReSet"); });
        // Drops what the setup itself logged, so the log checks see only lines from the test body.
        m_Log->Clear();
    }
    void TearDown() override {
        BootService::LoadScene.Clear();
        BootService::StartInternetCheck.Clear();
        BootService::StopInternetCheck.Clear();
        DBService::ReSet.Clear();
        ScreenService::LoginUI_OnCheckGameData.Clear();
        zytest::ResetFlowDispatch();
        // Reachability is static state that one test changes; the local network value is put back
        // for the tests that follow.
        engine::Network::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        qmsdk::StandIn::Reset();
        NetTest::TearDown();
    }

    // Raises the flow from the scripts, as their receive code does.
    void Flow(const std::string& args) {
        ASSERT_TRUE(Run("lua_SetNetworkFlow(" + args + ")")) << args;
        // The handlers must take every argument off the Lua stack, also when they drop the flow; a
        // leftover would shift the arguments of the next one.
        EXPECT_EQ(lua_gettop(NativeBridge::luaState), 0);
    }
    WindowCheck* Box() { return dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(EUI::window_check)); }
    bool BoxOpens() { return m_Rt->Until([&] { return Box() != nullptr; }, 5); }
    // A missing label gives "(none)" and not an empty text, so a check against "" also proves that
    // the label exists.
    static std::string TextOf(const engine::Ref<engine::UIText>& t) { return t ? t->text() : std::string("(none)"); }
    // The toasts shown so far, in order.
    S Toasts() {
        // The frames give queued messages time to reach the window. Those that have not are read
        // from the queue afterwards, so the result runs from shown to waiting and does not depend
        // on how far the queue has got.
        Frames(2);
        S out;
        if (auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(EUI::window_screenhint)))
            for (auto& h : w->m_Hints) out.push_back(TextOf(h->m_Txt));
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            for (auto& p : h->m_SystemMessageQueue) out.push_back(p.Content);
        return out;
    }
    void CloseBox() {
        // Without closing the old box and letting two frames pass, the next BoxOpens could be
        // satisfied by the box already on screen.
        if (WindowCheck* w = Box()) UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(2);
    }
    // Searches the whole record, so a test that returns to login twice must clear m_Seen before
    // the second time.
    bool ReturnedToLogin() {
        for (auto& s : m_Seen)
            if (s == "load:Zy1Login") return true;
        return false;
    }
    static std::string Text(int id) { return Util::GetTextIndex(static_cast<ETextIndex>(id)); }

    S m_Seen;
};

// The arguments after the flow number are the server time, the server's start time, the second of
// the day and the day of the week. The game day turns at 05:00, and a notice is queued only when a
// sync finds that this moment has passed since the sync before.
TEST_F(SessionFlowTest, ResetTimeSetsTheServerClockAndQueuesOneCrossDayNoticePerGameDay) {
    Flow("12, 1000, 2000, 3000, 4");  // before the store root: dropped, the stack still emptied
    EXPECT_FALSE(DB::IsValid());
    ASSERT_TRUE(DB::instance());
    SystemDB* system = DB::System();
    // 2026-12-18 04:59:00 local (UTC+8), then a sync at 05:00:30 the same morning.
    const int32_t before = 1797541140;
    Flow(engine::Format("12, {0}, 1700000000, {1}, 5", before, 4 * 3600 + 59 * 60));
    EXPECT_EQ(system->m_SyncServerTime, before);
    EXPECT_EQ(system->ServerStartTime(), 1700000000);
    EXPECT_EQ(system->ServerSecondOfDay(), 4 * 3600 + 59 * 60);
    EXPECT_EQ(system->ServerDayOfWeek(), 5);
    auto* crossDay = CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_CrossDay);
    ASSERT_TRUE(crossDay);
    // 04:59:00 is second 17940 and 05:00 is second 18000, which leaves 60 seconds. The tolerance
    // of 1 covers the time the test itself takes.
    EXPECT_NEAR(crossDay->RemainTime(), 60, 1);
    auto* notices = MessageCenter::Handler<CrossDayMessageHandler>(EMessageType::eMT_CrossDay);
    ASSERT_TRUE(notices);
    const bool queuedBefore = notices->CanShow();
    EXPECT_FALSE(queuedBefore);

    Flow(engine::Format("12, {0}, 1700000000, {1}, 5", before + 90, 5 * 3600 + 30));
    EXPECT_TRUE(notices->CanShow());  // 05:00 fell between the two syncs
    // At 05:00:30 the next turn is tomorrow's: a full day of 86400 seconds less the 30 already
    // gone, so 86370.
    EXPECT_NEAR(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_CrossDay)->RemainTime(), 86400 - 30, 1);
    // Removes the notice just seen, so the next check can only find a newly queued one.
    notices->Clear();
    Flow(engine::Format("12, {0}, 1700000000, {1}, 5", before + 120, 5 * 3600 + 60));
    EXPECT_FALSE(notices->CanShow());  // the same game day: only the countdown again
    EXPECT_NEAR(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_CrossDay)->RemainTime(), 86400 - 60, 1);
}

// Checks the code-to-text mapping directly first, then a few codes through flow 29. For 204001 the
// parameter is a currency id whose name fills text 771; an id without a row gives no text at all.
TEST_F(SessionFlowTest, ErrorCodesShowTheirTextsAndOthersShowNothing) {
    struct Case {
        int32_t code, parameter;
        std::string toast;   // a system toast
        std::string dialog;  // the "Error" hint dialog
    } cases[] = {
        {201001, 0, "", Text(330)},
        {203002, 0, "", Text(330)},
        {227001, 0, "", Text(330)},
        {203001, 0, Text(772), ""},
        {204001, 1, engine::Format(Text(771), "金幣"), ""},
        {204001, 0, "", ""},   // no currency row has id 0
        {204001, 999, "", ""}, // a currency the table lacks
        {211002, 0, Text(5529), ""},
        {211017, 0, Text(5529), ""},
        {211005, 0, Text(5509), ""},
        {211007, 0, Text(5510), ""},
        {211009, 0, Text(5505), ""},
        {211003, 0, "", ""},
        {211004, 0, "", ""},
        {211006, 0, "", ""},
        {211008, 0, "", ""},
        {0, 0, "", ""},
        {-5, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Starts as true so that the function has to write false itself, both for toasts and for
        // codes without any text.
        bool isDialog = true;
        const std::string text = UpdateSystem::ErrorCodeText(static_cast<ZyType::EErrorCode>(c.code), c.parameter, isDialog);
        // A case fills at most one of the two columns, so this picks the expected text, or an
        // empty one when the code shows nothing.
        EXPECT_EQ(text, c.toast.empty() ? c.dialog : c.toast);
        EXPECT_EQ(isDialog, !c.dialog.empty());
    }
    // The comparisons above take both sides from the text table and would also agree if it were
    // empty; this literal shows that real texts are loaded.
    EXPECT_EQ(Text(5529), "查無此玩家。");

    Flow("29, 203001, 0");
    EXPECT_EQ(Toasts(), S{Text(772)});
    // This code adds no toast, so the list below holds just the first text and the currency one.
    Flow("29, 211003, 0");
    Flow("29, 204001, 1");
    EXPECT_EQ(Toasts(), (S{Text(772), "金幣已達持有上限！"}));
    m_Log->Clear();
    Flow("29, 201001, 0");
    EXPECT_TRUE(HintUI::IsVisible());
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, Text(330)));  // the hint dialog logs its text
}

// Flow 16 switches the internet watchdog, 18 asks the SDK for an automatic login, and 19 reports
// whether the login still holds, where 0 sends the player back to the login scene without a box.
TEST_F(SessionFlowTest, TheConnectionFlowsReachTheReconnectComponentWatchdogAndSdk) {
    Flow("16, true");
    Flow("16, false");
    EXPECT_EQ(m_Seen, (S{"watchdog:start", "watchdog:stop"}));
    m_Seen.clear();

    Flow("18");
    const auto logins = qmsdk::StandIn::CallsOf("Native_AutoLogin");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].args, S{"0"});

    Flow("19, 1");  // the login still holds: nothing
    Frames(3);
    EXPECT_FALSE(ReturnedToLogin());
    EXPECT_FALSE(ReceiveData::ms_ReconnectLogin);
    Flow("19, 0");  // gone: back to login at once, without a message
    ASSERT_TRUE(m_Rt->Until([&] { return ReturnedToLogin(); }, 5));
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(SessionFlowTest, ShowReconnectStartsAndStopsTheReconnectSeries) {
    Flow("15, true");
    EXPECT_TRUE(m_Reconnect->m_Retrying);
    EXPECT_EQ(m_Seen, S{"watchdog:stop"});  // the series stops the watchdog
    Flow("15, false");
    EXPECT_FALSE(m_Reconnect->m_Retrying);
}

// The reason picks the box's text, but a reason without one still opens the box and still returns
// to login; it only leaves the content empty and logs an error.
TEST_F(SessionFlowTest, AnEnforcedReturnAsksWithTheReasonsTextAndReturnsOnlyWhenConfirmed) {
    struct Case {
        int reason;
        std::string text;
    } cases[] = {{0, Text(1053)}, {1, Text(1025)}, {4, Text(1054)}, {2, ""}, {-1, ""}, {65536, Text(1053)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The reason is a 16-bit number, so 65536 wraps to 0 and gives the same text as reason 0.
        EXPECT_EQ(UpdateNetwork::EnforceReturnLoginText(static_cast<int16_t>(c.reason)), c.text);
    }

    m_Log->Clear();
    Flow("17, 2");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "[UpdateNetwork] OnEnforceReturnLogin ErrorNo(2)"));
    EXPECT_FALSE(m_Reconnect->m_CanCheckReconnect);  // no connection checks while it asks
    ASSERT_TRUE(BoxOpens());
    EXPECT_EQ(TextOf(Box()->m_TxtTitle), Text(10201));
    EXPECT_EQ(TextOf(Box()->m_TxtContentMid), "");  // reason 2 has no text
    EXPECT_EQ(Box()->m_BtnType, 0);
    Frames(10);
    EXPECT_FALSE(ReturnedToLogin());  // only the player's answer returns
    Box()->ClickWindowOutSide();      // a tap outside counts as yes
    ASSERT_TRUE(m_Rt->Until([&] { return ReturnedToLogin(); }, 5));
    EXPECT_TRUE(m_Reconnect->m_CanCheckReconnect);

    m_Seen.clear();
    CloseBox();
    // LoadScene is only recorded here and no scene loads, so the test resets the flag by hand
    // before the second return.
    ReceiveData::ms_ReconnectLogin = false;  // the login scene has loaded
    Flow("17, 1");
    ASSERT_TRUE(BoxOpens());
    EXPECT_EQ(TextOf(Box()->m_TxtContentMid), Text(1025));
    Box()->OnAdmit();
    ASSERT_TRUE(m_Rt->Until([&] { return ReturnedToLogin(); }, 5));
}

// Goes through the three states in turn: no UI_Login object, where the hook is not called; an
// object the hook rejects, which is logged; and one it accepts, which logs nothing.
TEST_F(SessionFlowTest, GameDataGoesToTheLoginScreenOnTheLoginObjectOnly) {
    std::vector<std::string> seen;
    ScreenService::LoginUI_OnCheckGameData.Fill([&](engine::GameObject* go, bool has) {
        seen.push_back(go->name() + ":" + (has ? "has" : "none"));
        // The component stands for the login screen: false until one is added further down, then
        // true.
        return go->GetComponent<engine::Behaviour>() != nullptr;  // a LoginUI stand-in
    });
    Flow("44, true");
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "OnCheckGameData cannot find UI_Login gameobject"));

    engine::GameObject* login = engine::GameObject::Create("UI_Login");
    m_Log->Clear();
    Flow("44, true");
    EXPECT_EQ(seen, S{"UI_Login:has"});
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "OnCheckGameData cannot find LoginUI"));

    login->AddComponent<engine::Behaviour>();
    m_Log->Clear();
    Flow("44, false");
    EXPECT_EQ(seen, (S{"UI_Login:has", "UI_Login:none"}));
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(SessionFlowTest, ReachabilityComesFromTheDevice) {
    using R = engine::NetworkReachability;
    struct Case {
        R r;
        bool none, wifi, carrier;
    } cases[] = {{R::NotReachable, true, false, false},
                 {R::ReachableViaLocalAreaNetwork, false, true, false},
                 {R::ReachableViaCarrierDataNetwork, false, false, true}};
    // Each device state makes exactly one of the three queries true, so carrier data counts
    // neither as wifi nor as no network.
    for (const Case& c : cases) {
        engine::Network::SetInternetReachability(c.r);
        EXPECT_EQ(UpdateNetwork::IsNotNetwork(), c.none);
        EXPECT_EQ(UpdateNetwork::IsUseWifi(), c.wifi);
        EXPECT_EQ(UpdateNetwork::IsUse4G(), c.carrier);
    }
}

// --- server messages (flow 61) -------------------------------------------------

class ServerMessageTest : public SessionFlowTest {
protected:
    // The flow carries only the operation and the type; the content is read from the global
    // ShowMessageData, which must therefore be set first. Operations 1 and 2 show a text of the
    // table as toast and box, 3 and 4 do the same with the literal StrMsg.
    void Message(int op, int type, const std::string& record) {
        ASSERT_TRUE(Run("ShowMessageData = " + record));
        Flow("61, " + std::to_string(op) + ", " + std::to_string(type));
    }
};

TEST_F(ServerMessageTest, ToastsWithATextOfTheTableAndTheShutdownTime) {
    const std::string shutdown = Text(19050);
    // Without the placeholder, formatting would change nothing and the cases below would all
    // expect the same text.
    ASSERT_NE(shutdown.find("{0}"), std::string::npos);
    struct Case {
        int type, parameter;
        // For type 1 the seconds become one unit, rounded down: 7199 / 3600 gives 1 hour and the
        // rest is dropped, 3599 / 60 gives 59 minutes, and 59 gives no time.
        std::string toast;
    } cases[] = {
        {1, 7199, engine::Format(shutdown, engine::Format(Text(9), 1))},   // whole hours
        {1, 3600, engine::Format(shutdown, engine::Format(Text(9), 1))},
        {1, 3599, engine::Format(shutdown, engine::Format(Text(3), 59))},  // whole minutes
        {1, 60, engine::Format(shutdown, engine::Format(Text(3), 1))},
        {1, 59, engine::Format(shutdown, "")},                              // below a minute: no time
        {0, 7199, engine::Format(shutdown, 7199)},                          // other types: the parameter
        {2, 30, engine::Format(shutdown, 30)},                              // a toast even for "closed"
    };
    S expected;
    for (const Case& c : cases) {
        Message(1, c.type, "{ TextIndex = 19050, Parameter = " + std::to_string(c.parameter) + " }");
        expected.push_back(c.toast);
    }
    // All the toasts are compared at once after the loop, which also proves that none is lost,
    // merged or reordered.
    EXPECT_EQ(Toasts(), expected);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(ServerMessageTest, LiteralTextsAndBoxes) {
    Message(3, 0, "{ StrMsg = '今晚八點維護' }");
    Message(3, 2, "{}");  // no text: an empty toast
    EXPECT_EQ(Toasts(), (S{"今晚八點維護", ""}));

    // A plain box: one button, the system title, nothing on a tap outside.
    Message(4, 0, "{ StrMsg = '伺服器公告' }");
    ASSERT_TRUE(BoxOpens());
    EXPECT_EQ(TextOf(Box()->m_TxtTitle), Text(10201));
    EXPECT_EQ(TextOf(Box()->m_TxtContentMid), "伺服器公告");
    EXPECT_EQ(Box()->m_BtnType, 0);
    // Type 0 gives the outside tap no meaning, unlike type 2, where it counts as a confirmation.
    Box()->ClickWindowOutSide();
    Frames(5);
    EXPECT_FALSE(ReturnedToLogin());
    CloseBox();

    // A box of the text table with its parameter; type 1 is no shutdown box.
    Message(2, 1, "{ TextIndex = 771, Parameter = 12 }");
    ASSERT_TRUE(BoxOpens());
    // The parameter goes in as the plain number 12; it is not turned into a time or looked up as a
    // currency.
    EXPECT_EQ(TextOf(Box()->m_TxtContentMid), engine::Format(Text(771), 12));
    Box()->ClickWindowOutSide();
    Frames(5);
    EXPECT_FALSE(ReturnedToLogin());
    CloseBox();
}

TEST_F(ServerMessageTest, TheClosedServersBoxReturnsToLoginWhenConfirmedOrTappedOutside) {
    for (bool outside : {true, false}) {
        SCOPED_TRACE(outside);
        // The first round leaves a recorded login load and possibly the reconnect flag behind;
        // both are reset so that the second round proves its own return.
        m_Seen.clear();
        ReceiveData::ms_ReconnectLogin = false;
        Message(2, 2, "{ TextIndex = 1052, Parameter = 0 }");
        ASSERT_TRUE(BoxOpens());
        EXPECT_EQ(TextOf(Box()->m_TxtContentMid), Text(1052));
        EXPECT_EQ(TextOf(Box()->m_TxtTitle), Text(10201));
        Frames(5);
        EXPECT_FALSE(ReturnedToLogin());
        if (outside)
            Box()->ClickWindowOutSide();
        else
            Box()->OnAdmit();
        ASSERT_TRUE(m_Rt->Until([&] { return ReturnedToLogin(); }, 5));
        CloseBox();
    }
}

// The log line names the values it knows and prints others as numbers: operation 0 appears as
// eSMOP_None, while 5 and -1 stay digits. No toast or box may appear for them.
TEST_F(ServerMessageTest, UnknownOperationsAreLoggedByNameAndAMissingTableFailsInTheDispatcher) {
    struct Case {
        int op, type;
        std::string line;
    } cases[] = {
        {5, 0, "Unmaintained operator: 5 type: eSMT_NormalMessage"},
        {0, 2, "Unmaintained operator: eSMOP_None type: eSMT_ServerClosed"},
        {-1, 9, "Unmaintained operator: -1 type: 9"},
    };
    for (const Case& c : cases) {
        m_Log->Clear();
        Message(c.op, c.type, "{ TextIndex = 1052 }");
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, c.line)) << c.line;
    }
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Box(), nullptr);

    // Missing fields read as 0 and none.
    EXPECT_EQ(ShowMessageData::OpName(3), "eSMOP_ShowStrHint");
    m_Log->Clear();
    ASSERT_TRUE(Run("ShowMessageData = nil"));
    // Flow also checks that the script call succeeds and the stack ends up empty, so the failed
    // read stays inside the dispatcher and does not reach the script as an error.
    Flow("61, 1, 0");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "UpdateData Error:")) << "the dispatcher logs the failure";
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
