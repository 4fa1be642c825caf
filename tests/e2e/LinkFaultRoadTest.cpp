// The main road when a link fails on purpose (zy-server --link-fault): the sample
// servers as real processes, zy1's runtime headless from "Zy1Start" with auto-login,
// and frames at the real clock's pace while the fault is handled, so the client's
// game time is the time a player waits. Each fault ends within 30 s of it in a
// state the player can act on, with one log line that names its cause:
//   the login data cut short   the world login taken up again; the home screen, its
//                              stores as a clean login fills them
//   the server list lost       the login error window; a tap asks again and logs in
//   the world link in play     the reconnect series brings it back; the reason of the
//                              loss in the loss's own line
// and the login data held back while the link stays alive: the loading page's wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include <lua.hpp>

#include "client/boot/LoadingUI.h"
#include "client/boot/WindowPatch.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/ReconnectWorld.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/MissionDB.h"
#include "client/store/player/TeamDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/MailDB.h"
#include "client/tables/TableEnums.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/HintUI.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIName.h"
#include "client/ui/login/LoginUI.h"
#include "client/ui/login/MainRoad.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Input.h"
#include "tests/support/BootWorld.h"
#include "tests/support/IoTimeout.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

// The player's bound: from the fault to a state the player can act on.
constexpr double kPlayerBound = 30;

// A peer that closes while the client's own requests are still unread resets the
// link instead: either is the peer's close.
constexpr const char* kPeerClosed = "closed by peer|Connection reset by peer";

// Whether `line` holds `before`, then one of the '|'-separated `causes`, then `after`.
bool NamesCause(const std::string& line, const std::string& before, const std::string& causes,
                const std::string& after = "") {
    std::string rest = causes;
    for (size_t bar; !rest.empty(); rest = bar == std::string::npos ? "" : rest.substr(bar + 1)) {
        bar = rest.find('|');
        if (line.find(before + rest.substr(0, bar) + after) != std::string::npos) return true;
    }
    return false;
}

// Log lines with the client's (unscaled) time at which they were logged.
class TimedLog {
public:
    TimedLog() {
        m_Connection = engine::Debug::AddListener([this](const std::string& msg, const std::string&, engine::LogType t) {
            const double now = engine::Runtime::HasCurrent() ? engine::Time::unscaledTimeAsDouble() : -1;
            std::lock_guard lock(m_Mutex);
            m_Entries.push_back({now, t, msg});
        });
    }
    // The time of the first line holding `part` (of `type` unless any), or -1.
    double First(std::string_view part, int type = -1) const {
        std::lock_guard lock(m_Mutex);
        for (const auto& e : m_Entries)
            if ((type < 0 || static_cast<int>(e.type) == type) && e.message.find(part) != std::string::npos) return e.time;
        return -1;
    }
    // The lines holding `part`.
    std::vector<std::string> Lines(std::string_view part) const {
        std::lock_guard lock(m_Mutex);
        std::vector<std::string> out;
        for (const auto& e : m_Entries)
            if (e.message.find(part) != std::string::npos) out.push_back(e.message);
        return out;
    }
    size_t Count(std::string_view part) const {
        std::lock_guard lock(m_Mutex);
        return static_cast<size_t>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                                 [&](const Entry& e) { return e.message.find(part) != std::string::npos; }));
    }

private:
    struct Entry {
        double time;
        engine::LogType type;
        std::string message;
    };
    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    engine::Connection m_Connection;
};

class LinkFaultRoadTest : public zytest::EngineTest {
protected:
    void TearDown() override {
        m_Road.reset();
        EngineTest::TearDown();
        m_World.Leave();
        ResetSession();
        LoginUI::m_IsWaitLogin = false;
        LoginUI::m_PlayerIDText = nullptr;
    }
    static void ResetSession() {
        ReceiveData::ms_SelectServer = false;
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_NeedCreateNewCharacter = false;
        ReceiveData::ms_ReconnectLogin = false;
        LoadingUI::ms_IsLoginLoadingFinish = false;
        // A page an earlier test left up went with its runtime; its flag would keep the
        // next main scene from showing one.
        LoadingUI::ms_IsShow = false;
    }

    // The sample servers with `faults`, a device as a player who played before has it,
    // and zy1 started with auto-login.
    void Start(const std::string& faults) {
        const std::string accounts = m_Dir / "accounts.txt";
        {
            std::ofstream out(accounts, std::ios::binary);
            out << "# zy-server accounts 1\n"
                   "zy1-desktop-account\t4242\t月島\t雫\t17\t320\t1797000000\n";
        }
        m_Server = std::make_unique<zytest::ZyServerProcess>("--patch-dir " + zytest::PackedServerDir() +
                                                             " --accounts " + accounts + " " + faults);
        ASSERT_TRUE(m_Server->ok()) << m_Server->error();
        const std::string install = "'" + zytest::BuildDir() + "/tools/zy-install/zy-install' '" +
                                    zytest::PackedDeviceDir() + "' '" + engine::Application::persistentDataPath() +
                                    "' > /dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        engine::PlayerPrefs::SetString("USE_OBB", "1");
        ResetSession();
        m_World.Enter(*m_Server);
        m_Road = std::make_unique<MainRoad>(true);
        engine::SceneManager::LoadScene("Zy1Start");
    }

    // Frames at the real clock's pace (each frame's step is the real time since the one
    // before, at most a tenth of a second) until `pred` holds or `timeout` real seconds
    // (times the I/O scale) pass.
    bool Paced(const std::function<bool()>& pred, double timeout = 90) {
        using clock = std::chrono::steady_clock;
        const auto deadline = clock::now() + std::chrono::duration<double>(timeout * zytest::IoTimeoutScale());
        auto last = clock::now();
        while (!pred()) {
            if (clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = clock::now();
            const double step = std::clamp(std::chrono::duration<double>(now - last).count(), 0.001, 0.1);
            last = now;
            rt().Tick(static_cast<float>(step));
        }
        return true;
    }
    static double Now() { return engine::Time::unscaledTimeAsDouble(); }
    // The player's wait, in the test's XML report.
    static void RecordSeconds(double seconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", seconds);
        RecordProperty("seconds_to_recover", text);
    }
    static bool InScene(const char* name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
    static LoginUI* Login() {
        engine::GameObject* go = engine::GameObject::Find(LoginUI::ObjectName);
        return go ? go->GetComponent<LoginUI>() : nullptr;
    }
    static bool HomeReady() { return InScene(VarDefine::Zy_MAIN_SCENE) && LoadingUI::ms_IsLoginLoadingFinish; }

    // The home screen is there to use, settled. A request it sent just before the loss
    // (the day's sign-in) may have gone with the lost link: it asks again when the
    // player comes back to it, from the notebook, say, or from the sign-in's own screen
    // if that came over it.
    void SettleAfterLoss() {
        ASSERT_TRUE(Paced([] { return UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu) && !UIManager::main->IsLoading; }))
            << "no home screen";
        if (UIManager::IsTopUI(UIName::EUI::ui_menu)) {
            UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu)->ClickBotButtons(1);
            ASSERT_TRUE(Paced([] { return UIManager::IsTopUI(UIName::EUI::ui_notebook); })) << "no notebook";
        }
        ASSERT_TRUE(zytest::SettleHome(*m_Rt)) << "the home screen did not settle";
    }

    // What the login left in the stores, as text: a second session that doubled or
    // dropped a record reads differently.
    static std::string Stores() {
        if (!DB::IsValid()) return "(no stores)";
        std::ostringstream s;
        CharData* player = DB::Char()->GetCharData();
        s << "player " << player->ID() << " lv " << player->LV() << "\n";
        s << "cards";
        for (const auto& [id, card] : DB::Card()->Cards()) s << " " << id;
        s << "\nitems";
        for (int t = 1; t < static_cast<int>(EZyItemType::eIT_Max); ++t)
            for (const auto& item : DB::Item()->GetItems(static_cast<EZyItemType>(t)))
                if (item) s << " " << t << ":" << item->ItemID() << "x" << item->Amount;
        s << "\nteams";
        for (const TeamData& team : DB::Team()->m_TeamData) {
            s << " [";
            for (int32_t id : team.GetTeamIDList()) s << " " << id;
            s << " ]";
        }
        s << "\nmails " << DB::Mail()->GetMailNum();
        s << "\nfriends " << DB::Friend()->FriendCount() << "/" << DB::Friend()->ApplyFriendCount();
        s << "\nchats " << DB::Line()->GetNowLineDataOfEachType().size();
        s << "\ndaily missions " << DB::Mission()->GetNowDailyMissions().size() << " points "
          << DB::Mission()->DailyActivityPoint();
        return s.str();
    }

    std::unique_ptr<zytest::ZyServerProcess> m_Server;
    std::unique_ptr<MainRoad> m_Road;
    zytest::BootWorld m_World;
    TimedLog m_Timed;
};

TEST_F(LinkFaultRoadTest, ALoginWhoseDataAreCutShortIsTakenUpAgainInFullAndTheHomeScreenLoads) {
    Start("--link-fault world-login-data=cut:50");
    ASSERT_TRUE(Paced([this] { return m_Timed.First("ReconnectWorld: the world connection was lost") >= 0; }))
        << "the cut was not seen";
    const double cut = m_Timed.First("ReconnectWorld: the world connection was lost");
    EXPECT_FALSE(LoadingUI::ms_IsLoginLoadingFinish);
    ASSERT_TRUE(Paced([] { return HomeReady(); })) << "the login data never came";
    EXPECT_LT(Now() - cut, kPlayerBound);
    RecordSeconds(Now() - cut);
    // One line names the cause; the series' one try took the login up again.
    const auto lost = m_Timed.Lines("the world connection was lost");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_TRUE(NamesCause(lost[0], "ReconnectWorld: the world connection was lost (", kPeerClosed, ")")) << lost[0];
    EXPECT_GE(m_Timed.First("ReconnectWorld: the world connection is back after 1 tries"), 0);
    ASSERT_NO_FATAL_FAILURE(SettleAfterLoss());
    EXPECT_EQ(DB::Card()->Cards().size(), 12u);
    const std::string recovered = Stores();

    // Nothing lost and nothing twice: a clean login from the login screen fills the
    // stores alike (the fault has struck its once).
    ReconnectWorld::Instance()->ReturnLogin();
    ASSERT_TRUE(Paced([] { return InScene(VarDefine::Zy_LOGIN_SCENE); })) << "no login screen";
    ASSERT_TRUE(Paced([] { return HomeReady(); })) << "the second login did not reach the home screen";
    ASSERT_TRUE(zytest::SettleHome(*m_Rt)) << "no home screen after the second login";
    EXPECT_EQ(Stores(), recovered);
    EXPECT_EQ(m_Timed.Count("the world connection was lost"), 1u);
}

// A world server that holds the login data until the test lets them go (zy-server
// --hold-login-data): the main scene's loading page waits for them while the link stays
// alive, its keep-alive and check answers still flowing. Frames run ahead of the real
// clock while the page waits, so its 30 s pass in a moment. After 30 s it says so, in a
// line and on the page, and its button takes the player back to the login screen, which
// asks for the server list as after any return.
TEST_F(LinkFaultRoadTest, ALoadingPageThatWaitsLongSaysSoAndTheBackButtonReturnsToLogin) {
    Start("--hold-login-data");
    ASSERT_TRUE(Paced([] { return InScene(VarDefine::Zy_MAIN_SCENE) && LoadingUI::Window(); })) << "no loading page";
    ASSERT_FALSE(LoadingUI::ms_IsLoginLoadingFinish) << "the login data came though held";
    WindowPatch* page = LoadingUI::Window();
    ASSERT_NE(page->m_WaitHint.get(), nullptr);
    EXPECT_FALSE(page->m_WaitHint->activeSelf());
    const double shown = Now();
    ASSERT_TRUE(m_Rt->Until([page] { return page->m_WaitHint->activeSelf(); }, 30)) << "no hint";
    EXPECT_GE(Now() - shown, WindowPatch::kWaitHintSeconds - 0.1);
    EXPECT_LT(Now() - shown, WindowPatch::kWaitHintSeconds + 1);
    EXPECT_FALSE(LoadingUI::ms_IsLoginLoadingFinish);
    EXPECT_EQ(m_Timed.Count("the world connection was lost"), 0u);
    EXPECT_EQ(m_Timed.Count("LoadingUI: the server's login data are not complete after 30 s; still waiting"), 1u);
    auto text = [page](const char* path) { return UIElement::Get<engine::UIText>(page, path)->text(); };
    EXPECT_EQ(text("page_Loading/wait_hint/txt_wait"), "仍在等待伺服器的資料，請稍候……");
    EXPECT_EQ(text("page_Loading/wait_hint/btn_back/txt"), "返回登入畫面");

    engine::Input::QueueClick(engine::Input::ScreenPointOf(UIElement::Find(page, "page_Loading/wait_hint/btn_back")));
    ASSERT_TRUE(Paced([] { return InScene(VarDefine::Zy_LOGIN_SCENE) && Login(); })) << "no login screen";
    EXPECT_EQ(LoadingUI::Window(), nullptr);
    EXPECT_FALSE(LoadingUI::IsShow());
    EXPECT_EQ(m_Timed.Count("LoadingUI: the player leaves the wait for the login data"), 1u);
    // The login screen as after any return: the world-server list asked for and there.
    EXPECT_TRUE(Paced([] { return Login() && Login()->m_WorldServerList; })) << "no server list on the login screen";
}

// The same wait ended by the data before the 30 s: the player reaches the home screen and
// nothing says the server was slow.
TEST_F(LinkFaultRoadTest, LoginDataThatComeBeforeTheHintTakeThePlayerHomeWithoutIt) {
    Start("--hold-login-data");
    ASSERT_TRUE(Paced([] { return InScene(VarDefine::Zy_MAIN_SCENE) && LoadingUI::Window(); })) << "no loading page";
    ASSERT_FALSE(LoadingUI::ms_IsLoginLoadingFinish) << "the login data came though held";
    const double shown = Now();
    // Most of the wait, ahead of the real clock.
    ASSERT_TRUE(m_Rt->Until([shown] { return Now() - shown >= WindowPatch::kWaitHintSeconds - 5; }, 30));
    ASSERT_NE(LoadingUI::Window(), nullptr);
    EXPECT_FALSE(LoadingUI::Window()->m_WaitHint->activeSelf());
    ASSERT_TRUE(m_Server->ReleaseLoginData());
    // While the data come the frames go no faster than the real clock: the 5 s left are
    // the server's and the client's real time.
    ASSERT_TRUE(m_Rt->Until([] { return HomeReady(); }, 20, zytest::kAnswerFrame)) << "the login data never came";
    EXPECT_LT(Now() - shown, WindowPatch::kWaitHintSeconds);
    EXPECT_EQ(LoadingUI::Window(), nullptr);
    ASSERT_TRUE(Paced([] { return UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu) && !UIManager::main->IsLoading; }))
        << "no home screen";
    EXPECT_EQ(m_Timed.Count("LoadingUI: the server's login data are not complete"), 0u);
    EXPECT_EQ(m_Timed.Count("the world connection was lost"), 0u);
}

// The login server's list lost in three ways.
struct ListFault {
    const char* mode;
    const char* cause;
};

class ServerListFaultTest : public LinkFaultRoadTest, public ::testing::WithParamInterface<ListFault> {};

TEST_P(ServerListFaultTest, EndsInTheLoginErrorWindowAndTheNextTapAsksAgainAndLogsIn) {
    Start(std::string("--link-fault login-list=") + GetParam().mode);
    ASSERT_TRUE(Paced([] { return HintUI::IsVisible(); })) << "no login error";
    const double ask = m_Timed.First("RedirectConnectLoginIP");
    ASSERT_GE(ask, 0);
    EXPECT_LT(Now() - ask, kPlayerBound);
    RecordSeconds(Now() - ask);
    HintUI* hint = HintUI::Main();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->m_TxtTitle->text(), "系統訊息");
    EXPECT_EQ(hint->m_TxtContent->text(), "登入伺服器發生錯誤，請稍後再試。");
    const auto reasons = m_Timed.Lines("Reason: ");
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_TRUE(NamesCause(reasons[0], "\nReason: no world-server list: ", GetParam().cause)) << reasons[0];

    // The login screen, without a list; the window closed, a tap asks again.
    ASSERT_TRUE(Paced([] { return InScene(VarDefine::Zy_LOGIN_SCENE) && Login() != nullptr; })) << "no login screen";
    EXPECT_EQ(Login()->m_WorldServerList, nullptr);
    EXPECT_FALSE(ReceiveData::ms_SelectServer);
    engine::Input::QueueClick(engine::Input::ScreenPointOf(hint->m_BtnAdmit->gameObject()));
    ASSERT_TRUE(Paced([] { return !HintUI::IsVisible(); })) << "the window did not close";
    engine::Input::QueueClick(engine::Vector2{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
    ASSERT_TRUE(Paced([] { return Login() && Login()->m_WorldServerList; })) << "no list after the tap";
    EXPECT_EQ(m_Timed.Count("LoginUI: no world-server list yet; asking for it again"), 1u);
    // Auto-login's tap now logs in, as a player's would.
    ASSERT_TRUE(Paced([] { return HomeReady(); })) << "the login after the list did not reach the home screen";
    EXPECT_EQ(m_Timed.Count("Reason: no world-server list"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Modes, ServerListFaultTest,
                         ::testing::Values(ListFault{"drop", kPeerClosed}, ListFault{"cut", kPeerClosed},
                                           ListFault{"stall", "no answer to the server list request within 10 s"}),
                         [](const auto& info) { return std::string(info.param.mode); });

// The world link in play, its first keep-alive answer after the login data struck.
struct PlayFault {
    const char* mode;
    const char* cause;
};

class PlayLinkFaultTest : public LinkFaultRoadTest, public ::testing::WithParamInterface<PlayFault> {};

TEST_P(PlayLinkFaultTest, TheReconnectSeriesBringsTheLinkBackAndTheLossNamesItsReason) {
    Start(std::string("--link-fault world-keepalive=") + GetParam().mode + ":1");
    ASSERT_TRUE(Paced([] { return HomeReady(); })) << "no home screen";
    const double complete = Now();  // the login data are complete: the fault is still to come
    ASSERT_TRUE(Paced([this] { return m_Timed.First("ReconnectWorld: the world connection is back") >= 0; }))
        << "the link did not come back";
    EXPECT_LT(Now() - complete, kPlayerBound);
    RecordSeconds(Now() - complete);
    const auto lost = m_Timed.Lines("the world connection was lost");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_TRUE(NamesCause(lost[0], "ReconnectWorld: the world connection was lost (", GetParam().cause, ")")) << lost[0];
    EXPECT_GE(m_Timed.First("ReconnectWorld: the world connection is back after 1 tries"), 0);
    EXPECT_FALSE(ReconnectWorld::Instance()->m_Retrying);
    ASSERT_NO_FATAL_FAILURE(SettleAfterLoss());
    // Nothing lost: the world took the session up again, so the player's requests still
    // count (the sample server's level-up).
    const int32_t level = DB::Char()->GetCharData()->LV();
    lua_State* L = NativeBridge::luaState;
    ASSERT_NE(L, nullptr);
    ASSERT_EQ(luaL_dostring(L, "Network.Send(Network.WORLD, Protocol.C_TEST_LEVEL_UP, {})"), 0);
    lua_settop(L, 0);
    EXPECT_TRUE(Paced([level] { return DB::Char()->GetCharData()->LV() == level + 1; }, 20))
        << "the world forgot the player";
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayLinkFaultTest,
                         ::testing::Values(PlayFault{"stall", "no answer to the connection check within 10 s"},
                                           PlayFault{"bad-length", "bad frame length"},
                                           PlayFault{"cut", kPeerClosed}),
                         [](const auto& info) {
                             std::string name = info.param.mode;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

}  // namespace
