// The login's share of the sample world: the packed sample scripts on the real
// network core against the sample server, with its accounts in a file of the test.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <lua.hpp>

#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/SendData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/NetTestSupport.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using Flows = std::vector<int32_t>;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LoginServerTest : public zytest::NetTest {
protected:
    std::string AccountsFile() const { return m_Dir / "accounts.txt"; }

    // A server on the test's accounts file, the sample scripts connected to it, the world list in.
    void Connect(const std::string& faults = "") {
        m_Server = std::make_unique<zytest::ZyServerProcess>("--accounts " + AccountsFile() + " " + faults);
        ASSERT_TRUE(m_Server->ok()) << m_Server->error();
        ASSERT_TRUE(StartLoader());
        Mainentry::SetRedirectLoginServer(
            [this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server->loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        SendData::SetWorldID(1);
        ASSERT_TRUE(Until([this] { return Count(16) > 0; })) << "no world entry";
    }
    // The SDK's account handed over, then the login; true once the world has answered.
    bool LogIn(const std::string& account, const std::string& token = "sdk-token") {
        m_Flows.clear();
        NativeBridge::UserInfoQmSDK(account, token);
        NativeBridge::UILogin("QmLogin");
        return Until([this] { return Count(11) > 0 || Count(2) > 0 || Count(4) > 0; });
    }
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    size_t Count(int32_t flow) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow;
        return n;
    }
    Flows Order() const {
        Flows out;
        for (auto& f : m_Flows) out.push_back(f.flow);
        return out;
    }
    const zytest::RecordedFlow* Last(int32_t flow) const {
        for (auto it = m_Flows.rbegin(); it != m_Flows.rend(); ++it)
            if (it->flow == flow) return &*it;
        return nullptr;
    }
    std::string PlayerField(const std::string& field) {
        Run("Field = PlayerInfoData and tostring(PlayerInfoData." + field + ") or ''");
        return Global("Field");
    }

    std::unique_ptr<zytest::ZyServerProcess> m_Server;
};

TEST_F(LoginServerTest, AnAccountLogsInWithItsPlayerAndASecondLoginFindsTheSamePlayer) {
    bool hasGameData = false;
    m_OnFlow = [&](int32_t flow, lua_State* L) {
        if (flow == 44) hasGameData = lua_toboolean(L, 2);
    };
    Connect();
    NativeBridge::UILogin("CheckGameData");
    ASSERT_TRUE(Until([this] { return Count(44) > 0; }));
    EXPECT_TRUE(hasGameData);

    ASSERT_TRUE(LogIn("zy1-player"));
    EXPECT_EQ(Order(), (Flows{12, 8, 7, 11}));
    const std::string id = PlayerField("PlayerID");
    EXPECT_EQ(id, "10001");
    EXPECT_EQ(PlayerField("PlayerLastName"), "星野");
    EXPECT_EQ(Last(11)->values, (std::vector<std::string>{"zy1-player", id, "1", "星光一服"}));
    // The account is in the file, under its own line.
    EXPECT_NE(ReadFile(AccountsFile()).find("zy1-player\t" + id + "\t"), std::string::npos);

    // The after-login request: locks first, the features' data, table versions, then
    // the end of the login data.
    const size_t before = Order().size();
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([this] { return Count(63) > 0; }));
    const Flows order = Order();
    ASSERT_GE(order.size(), before + 3);
    EXPECT_EQ(order[before], 46);
    EXPECT_EQ(Flows(order.end() - 2, order.end()), (Flows{65, 63}));

    // A second login and another account.
    ASSERT_TRUE(LogIn("zy1-player"));
    EXPECT_EQ(PlayerField("PlayerID"), id);
    ASSERT_TRUE(LogIn("zy1-other"));
    EXPECT_EQ(PlayerField("PlayerID"), "10002");
}

TEST_F(LoginServerTest, AnAccountFromTheFileOfAnEarlierRunIsFound) {
    {
        std::ofstream out(AccountsFile(), std::ios::binary);
        out << "# zy-server accounts 1\n"
               "saved%09player\t4242\t月島\t雫\t17\t320\t1797000000\n"
               "broken line\n";
    }
    Connect();
    ASSERT_TRUE(LogIn("saved\tplayer"));
    EXPECT_EQ(Order(), (Flows{12, 8, 7, 11}));
    EXPECT_EQ(PlayerField("PlayerID"), "4242");
    EXPECT_EQ(PlayerField("PlayerFirstName"), "雫");
    EXPECT_EQ(PlayerField("PlayerLv"), "17");
    // A new account gets an id of its own; the file keeps both, the broken line dropped.
    ASSERT_TRUE(LogIn("fresh"));
    EXPECT_EQ(PlayerField("PlayerID"), "10001");
    const std::string file = ReadFile(AccountsFile());
    EXPECT_NE(file.find("saved%09player\t4242\t"), std::string::npos);
    EXPECT_NE(file.find("fresh\t10001\t"), std::string::npos);
    EXPECT_EQ(file.find("broken"), std::string::npos);
}

TEST_F(LoginServerTest, AnAccountWithoutACharacterGetsFlowTwoAlone) {
    Connect();
    ASSERT_TRUE(LogIn("new-player"));
    // Let anything else of that answer arrive: flow 8 must not, in that pump or later.
    m_Rt->Frames(10);
    EXPECT_EQ(Order(), (Flows{12, 2}));
    EXPECT_EQ(Count(8), 0u);
    EXPECT_EQ(Count(11), 0u);
    // The account is kept without a character: the next login is the same.
    ASSERT_TRUE(LogIn("new-player"));
    m_Rt->Frames(5);
    EXPECT_EQ(Order(), (Flows{12, 2}));
}

TEST_F(LoginServerTest, AnEmptyTokenIsRefusedAndNoWorldLoginHappens) {
    Connect();
    ASSERT_TRUE(LogIn("zy1-player", ""));
    EXPECT_EQ(Order(), (Flows{4}));
    EXPECT_EQ(Last(4)->values.front(), "2");
    EXPECT_EQ(ReadFile(AccountsFile()), "");
    // The world takes no login without the login server's ticket.
    m_Flows.clear();
    Run("Network.Send(Network.WORLD, Protocol.C_WORLD_LOGIN, { account = 'zy1-player', ticket = 'guess', world = 1 })");
    ASSERT_TRUE(Until([this] { return Count(4) > 0; }));
    EXPECT_EQ(Last(4)->values.front(), "32");
    EXPECT_EQ(Count(8), 0u);
}

// A login server that takes the connection and drops it at the first bytes it reads.
class DroppingServer {
public:
    DroppingServer() {
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_Listen, 4) != 0 ||
            ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_Port = ntohs(a.sin_port);
        m_Thread = std::thread([this] {
            const int c = ::accept(m_Listen, nullptr, nullptr);
            if (c < 0) return;
            char buf[64];
            (void)::recv(c, buf, sizeof buf, 0);
            ::close(c);
        });
    }
    ~DroppingServer() {
        ::shutdown(m_Listen, SHUT_RDWR);
        ::close(m_Listen);
        if (m_Thread.joinable()) m_Thread.join();
    }
    int port() const { return m_Port; }

private:
    int m_Listen = -1;
    int m_Port = 0;
    std::thread m_Thread;
};

TEST_F(LoginServerTest, ALoginServerThatRefusesOrDropsTheLoginEndsItAtOnceWithTheServerError) {
    DroppingServer dropping;
    ASSERT_GT(dropping.port(), 0);
    ASSERT_TRUE(StartLoader());
    engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
    ASSERT_TRUE(Until([] { return NativeBridge::luaState != nullptr; }));
    struct Case {
        const char* what;
        int port;
    };
    for (const Case& c : {Case{"refused", zytest::ClosedPort()}, Case{"dropped", dropping.port()}}) {
        SCOPED_TRACE(c.what);
        Run("Network.Forget(Network.LOGIN) Network.SetAddress(Network.LOGIN, '127.0.0.1', " + std::to_string(c.port) +
            ")");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(LogIn("zy1-player"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));  // not the 100 s time-out
        EXPECT_EQ(Order(), (Flows{4}));
        EXPECT_EQ(Last(4)->values.front(), "4");  // eALIServerError
        // The connection's end after the answer (or none at all) reports nothing more.
        Frames(5);
        EXPECT_EQ(Count(4), 1u);
    }
}

TEST_F(LoginServerTest, AWorldServerThatRefusesTheWorldLoginEndsItWithTheWorldServerError) {
    Connect();
    Run("Network.Forget(Network.WORLD) Network.SetAddress(Network.WORLD, '127.0.0.1', " +
        std::to_string(zytest::ClosedPort()) + ")");
    ASSERT_TRUE(LogIn("zy1-player"));
    EXPECT_EQ(Order(), (Flows{4}));
    EXPECT_EQ(Last(4)->values.front(), "34");  // eALIWorldServerError
    // A login that was answered is not ended by a later drop of its connection.
    m_Flows.clear();
    Run("OnNetEvent(Network.LOGIN, 'closed', 'gone')");
    EXPECT_EQ(Count(4), 0u);
}

// The scripts started against a server whose login link fails on purpose; nothing asked yet.
class LinkFaultLoginTest : public LoginServerTest {
protected:
    void Open(const std::string& faults) {
        m_Server = std::make_unique<zytest::ZyServerProcess>("--accounts " + AccountsFile() + " " + faults);
        ASSERT_TRUE(m_Server->ok()) << m_Server->error();
        ASSERT_TRUE(StartLoader());
        Mainentry::SetRedirectLoginServer(
            [this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server->loginPort(), 1); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([] { return NativeBridge::luaState != nullptr; }));
        m_OnFlow = [this](int32_t flow, lua_State* L) {
            if (flow == 15) m_Shows.push_back(lua_toboolean(L, -1) != 0);
        };
    }
    // Frames at the real clock's pace (a silent server must have had the time to be
    // silent) until `flow` has come or `seconds` of game time passed; the game time it took.
    double GameSecondsUntil(int32_t flow, double seconds) {
        using clock = std::chrono::steady_clock;
        const double start = engine::Time::unscaledTimeAsDouble();
        auto last = clock::now();
        while (Count(flow) == 0 && engine::Time::unscaledTimeAsDouble() - start < seconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = clock::now();
            const double step = std::chrono::duration<double>(now - last).count();
            last = now;
            const double left = seconds - (engine::Time::unscaledTimeAsDouble() - start);
            Frames(1, static_cast<float>(std::clamp(step, 0.001, std::min(0.1, std::max(left, 0.001)))));
        }
        return engine::Time::unscaledTimeAsDouble() - start;
    }
    // The list's ask on a login link that fails in `mode`: the login error with the cause,
    // given up on at once or, for a stall, ten seconds of the client's clock on; asked
    // again (the fault struck its once), the list comes.
    void ListFault(const std::string& mode, const std::string& cause) {
        Open("--link-fault login-list=" + mode);
        SendData::GetServerList();
        SendData::GetServerList();  // one ask at a time
        if (mode == "stall") {
            // Silence: given up on ten seconds of the client's clock on (from the link's
            // opening, a frame on).
            EXPECT_GE(GameSecondsUntil(4, 9.9), 9.9);
            EXPECT_EQ(Count(4), 0u);
            EXPECT_LE(GameSecondsUntil(4, 2), 0.5);
        } else {
            ASSERT_TRUE(Until([this] { return Count(4) > 0; }));
        }
        EXPECT_EQ(Order(), (Flows{4}));
        ASSERT_EQ(Last(4)->values.size(), 3u);
        EXPECT_EQ(Last(4)->values[0], "4");  // eALIServerError
        EXPECT_EQ(Last(4)->values[2], "no world-server list: " + cause);
        m_Flows.clear();
        SendData::GetServerList();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; }));
        Frames(10);
        EXPECT_EQ(Order(), (Flows{6}));
    }
    std::vector<bool> m_Shows;
};

TEST_F(LinkFaultLoginTest, AServerListCutShortEndsInTheLoginErrorWithItsCauseAndTheNextAskIsAnswered) {
    ListFault("cut", "closed by peer");
}

TEST_F(LinkFaultLoginTest, AServerListThatStallsIsGivenUpOnAfterTenSecondsAndTheNextAskIsAnswered) {
    ListFault("stall", "no answer to the server list request within 10 s");
}

TEST_F(LinkFaultLoginTest, ACheckUnansweredForTenSecondsLosesTheWorldLinkWithItsReasonAndTheTryBringsItBack) {
    Connect("--link-fault world-keepalive=stall:2");
    m_OnFlow = [this](int32_t flow, lua_State* L) {
        if (flow == 15) m_Shows.push_back(lua_toboolean(L, -1) != 0);
    };
    ASSERT_TRUE(LogIn("zy1-player"));
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([this] { return Count(63) > 0; }));
    // A check answered in time, then one whose keep-alive stalls inside its frame.
    Run("UIKeepAlive() UICheckConnection()");
    ASSERT_TRUE(Until([this] { return Count(19) > 0; }));
    m_Flows.clear();
    Run("UIKeepAlive() UICheckConnection()");
    EXPECT_GE(GameSecondsUntil(15, 9.9), 9.9);
    EXPECT_EQ(Count(15), 0u);
    EXPECT_LE(GameSecondsUntil(15, 2), 0.25);
    ASSERT_EQ(Count(15), 1u);
    EXPECT_EQ(Last(15)->values[0], "no answer to the connection check within 10 s");
    EXPECT_EQ(m_Shows, (std::vector<bool>{true}));
    EXPECT_EQ(Count(19), 0u);
    // The series' try: a new world link answers, and the series ends.
    Run("TryReconnectWorld()");
    ASSERT_TRUE(Until([this] { return m_Shows.size() == 2; }));
    EXPECT_EQ(m_Shows, (std::vector<bool>{true, false}));
    // Checks on the new link are answered, and the world took the session up again:
    // the player's own requests still count.
    m_Flows.clear();
    Run("UIKeepAlive() UICheckConnection()");
    ASSERT_TRUE(Until([this] { return Count(19) > 0; }));
    EXPECT_EQ(Last(19)->values[0], "1");
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_LEVEL_UP, {})");
    ASSERT_TRUE(Until([this] { return Count(8) > 0; })) << "the world forgot the player";
    // A made-up session token takes up nothing: that world link has no player.
    m_Flows.clear();
    Run("Network.Forget(Network.WORLD) "
        "Network.Send(Network.WORLD, Protocol.C_ENTER_WORLD, { world = 1, resume = 'a' .. UserInfo.Resume }) "
        "Network.Send(Network.WORLD, Protocol.C_TEST_LEVEL_UP, {}) "
        "Network.Send(Network.WORLD, Protocol.C_CHECK, {})");
    ASSERT_TRUE(Until([this] { return Count(19) > 0; }));
    EXPECT_EQ(Count(8), 0u);
}

TEST_F(LinkFaultLoginTest, ALoginCutShortIsTakenUpAgainInFullByTheNextTryAndARefusalThenEndsTheSession) {
    Connect("--link-fault world-login-data=cut:20");
    m_OnFlow = [this](int32_t flow, lua_State* L) {
        if (flow == 15) m_Shows.push_back(lua_toboolean(L, -1) != 0);
    };
    ASSERT_TRUE(LogIn("zy1-player"));
    const std::string id = PlayerField("PlayerID");
    m_Flows.clear();
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([this] { return Count(15) > 0; })) << "the cut was not reported";
    EXPECT_EQ(Last(15)->values[0], "closed by peer");
    EXPECT_EQ(m_Shows, (std::vector<bool>{true}));
    EXPECT_EQ(Count(63), 0u);
    Run("Data = UserInfo.LoginData");
    EXPECT_EQ(Global("Data"), "cut");

    // The try logs in again as at a first entry: the series ends, then the world login's
    // flows, whose flow 11 has the client ask for the login data again.
    m_Flows.clear();
    Run("TryReconnectWorld()");
    ASSERT_TRUE(Until([this] { return Count(11) > 0; })) << "no world login";
    const Flows order = Order();
    EXPECT_EQ(Flows(std::find(order.begin(), order.end(), 15), order.end()), (Flows{15, 12, 8, 7, 11}));
    EXPECT_EQ(m_Shows, (std::vector<bool>{true, false}));
    EXPECT_EQ(PlayerField("PlayerID"), id);
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the login data did not come";
    Run("Data = tostring(UserInfo.LoginData)");
    EXPECT_EQ(Global("Data"), "nil");

    // Cut again (by hand this time) and refused on the way: the login error, then the
    // session ends (flow 19 with 0); no other try is made of it.
    Run("UserInfo.LoginData = 'pending'");
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_DROP, {})");
    ASSERT_TRUE(Until([this] { return m_Shows.size() == 3; }));
    Run("UserInfo.Token = ''");
    m_Flows.clear();
    Run("TryReconnectWorld()");
    ASSERT_TRUE(Until([this] { return Count(19) > 0; }));
    Flows order2 = Order();
    order2.erase(std::remove(order2.begin(), order2.end(), 16), order2.end());  // the world entry's watchdog
    EXPECT_EQ(order2, (Flows{4, 19}));
    EXPECT_EQ(Last(4)->values[0], "2");  // eALIUsernameError, as the login server answered
    EXPECT_EQ(Last(4)->values[2], "the login taken up again was refused");
    EXPECT_EQ(Last(19)->values[0], "0");
    Run("Data = tostring(UserInfo.LoginData)");
    EXPECT_EQ(Global("Data"), "nil");
}

TEST_F(LinkFaultLoginTest, AReturnToTheLoginScreenForgetsACutLogin) {
    Connect("--link-fault world-login-data=cut:20");
    ASSERT_TRUE(LogIn("zy1-player"));
    SendData::MigrationAfter();
    ASSERT_TRUE(Until([this] { return Count(15) > 0; }));
    // The player answered no: the client closes all and asks for the list.
    Run("CloseAllConnect()");
    SendData::GetServerList();
    ASSERT_TRUE(Until([this] { return Count(6) > 0; }));
    Run("Data = tostring(UserInfo.LoginData)");
    EXPECT_EQ(Global("Data"), "nil");
    // A later loss of the world entry made on the login screen is an ordinary one.
    m_Flows.clear();
    SendData::SetWorldID(1);
    ASSERT_TRUE(Until([this] { return Count(16) > 0; }));
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_DROP, {})");
    ASSERT_TRUE(Until([this] { return Count(15) > 0; }));
    m_Flows.clear();
    Run("TryReconnectWorld()");
    ASSERT_TRUE(Until([this] { return Count(15) > 0; }));
    Frames(10);
    EXPECT_EQ(Order(), (Flows{16, 15}));  // the world entry alone, no login
}

}  // namespace
