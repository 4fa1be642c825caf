/*
 * Drives the network core from a real Lua state over real loopback sockets, with either a server
 * process or a bare RawPeer at the other end. The fixture's OnNetEvent turns an event into one
 * line of text in the Lua table Events, and PumpUntil calls CsUpdateEventQueue until a condition
 * on those lines holds. Log lines and processing states come back through callbacks that capture
 * nothing, so they land in g_Logs and g_Processing at namespace level. Nothing reaches Events
 * without a pump, so a test connects or sends first, then pumps, then compares. Events grows
 * through a whole test unless the test resets it, which is why the expected counts add up.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <lua.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/web/LocalOnly.h"
#include "native/netcore/NetCore.h"
#include "native/netcore/WireCodec.h"
#include "native/sandbox/Sandbox.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace wire = zynative::wire;

namespace {

// Each entry is the kind, a colon and the text, such as "2:from the scripts". Like g_Processing it
// outlives a fixture, so SetUp clears both.
std::vector<std::string> g_Logs;
std::vector<int> g_Processing;

// A bare listener on 127.0.0.1 for peers that misbehave on purpose.
class RawPeer {
public:
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then reads
    // back, so parallel runs do not collide. Listening starts here, so a client's connect can
    // finish in the backlog before Accept is called, or without it.
    RawPeer() {
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_Listen, 4);
        // Goes in as the size of the buffer and comes back as the size written, so it must be set
        // before the call.
        socklen_t len = sizeof a;
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_Port = ntohs(a.sin_port);
    }
    // Closing the listener is also a tool for the tests: a port taken from a destroyed RawPeer has
    // no listener, so connecting to it is refused.
    ~RawPeer() {
        if (m_Conn >= 0) ::close(m_Conn);
        ::close(m_Listen);
    }
    // Waits at most 5000 ms, so a connect that never comes fails the test instead of blocking for
    // ever in accept.
    bool Accept() {
        pollfd p{m_Listen, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1) return false;
        m_Conn = ::accept(m_Listen, nullptr, nullptr);
        return m_Conn >= 0;
    }
    // Needs a successful Accept first, since m_Conn is -1 until then. The bytes must all go in one
    // send; a failed assertion leaves this helper but does not stop the calling test.
    void Write(const std::string& bytes) { ASSERT_EQ(::send(m_Conn, bytes.data(), bytes.size(), 0), (ssize_t)bytes.size()); }
    int port() const { return m_Port; }

private:
    int m_Listen = -1;
    int m_Conn = -1;
    int m_Port = 0;
};

class NetCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Logs.clear();
        g_Processing.clear();
        // The text comes with a length, so the string is built from both and does not rely on a
        // terminating zero.
        set_cpp_log_callback([](const char* t, int n, int kind) { g_Logs.push_back(std::to_string(kind) + ":" + std::string(t, n)); });
        set_native_netprocessing([](int s) { g_Processing.push_back(s); });
        L = luaL_newstate();
        luaL_openlibs(L);
        // The state must exist by now, and the handler script below runs after it. The folder
        // given here is what netcore.datapath() returns later.
        CsInitNetworkCore(L, "/data/game/");
        // For a message, a is the command and b the decoded value, of which a table shows its
        // field n: command 200 with { n = 'echo' } gives "1 message 200 echo". For other events a
        // is the reason, if there is one. The line is stored before OnEvent runs, so a hook that
        // raises or never ends still leaves its event in Events.
        Run(R"(
            Events = {}
            function OnNetEvent(kind, event, a, b)
                local text = kind .. " " .. event
                if event == "message" then
                    text = text .. " " .. a .. " " .. tostring(type(b) == "table" and b.n or b)
                elseif a then
                    text = text .. " " .. a
                end
                Events[#Events + 1] = text
                if OnEvent then OnEvent(kind, event, a, b) end
            end
        )");
    }
    void TearDown() override {
        // L is null when a test has closed the state itself.
        if (L) lua_close(L);
        set_cpp_log_callback(nullptr);
        set_native_netprocessing(nullptr);
    }
    // On failure luaL_dostring leaves the message on top of the stack, where the assertion picks
    // it up. On success the stack is emptied, so a caller cannot keep values on it across a Run.
    void Run(const char* chunk) {
        ASSERT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);
        lua_settop(L, 0);
    }
    // Copies each string before popping it, because the pointer from lua_tostring is good just
    // while the value is on the stack. Clears the whole stack at the end.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        lua_getglobal(L, "Events");
        for (int i = 1; i <= (int)lua_objlen(L, -1); ++i) {
            lua_rawgeti(L, -1, i);
            out.push_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_settop(L, 0);
        return out;
    }
    // Pumps until pred holds, bounded by real time.
    bool PumpUntil(const std::function<bool()>& pred, double seconds = 5) {
        // The limit is measured on the steady clock, while the core is handed a constant 1.0f as
        // its time. The condition is tested before the first pump, so one that already holds costs
        // none.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            CsUpdateEventQueue(1.0f);
            ::usleep(500);
        }
        return true;
    }
    lua_State* L = nullptr;
};

TEST_F(NetCoreTest, EventsReachTheScriptsOnlyInsideThePump) {
    zytest::ZyServerProcess server;
    ASSERT_TRUE(server.ok()) << server.error();
    const std::string connect = "assert(netcore.connect(1, '127.0.0.1', " + std::to_string(server.loginPort()) + "))";
    Run(connect.c_str());
    Run("assert(netcore.status(1) == 'connecting')");
    ::usleep(20000);  // the connect has surely finished on loopback: still no event
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(g_Processing.empty());
    ASSERT_TRUE(PumpUntil([&] { return !Events().empty(); }));
    EXPECT_EQ(Events(), (std::vector<std::string>{"1 connected"}));
    EXPECT_EQ(g_Processing, (std::vector<int>{0, 1}));  // busy while connecting, then idle

    // The server answers command 199 with 200 and the same n, so the two lines below also show
    // that the order of the messages is kept.
    Run("assert(netcore.send(1, 199, { n = 'echo' })) assert(netcore.send(1, 199, { n = 2 }))");
    ::usleep(20000);
    // The replies have had time to arrive, yet the count stays at the one connected event until
    // the next pump.
    EXPECT_EQ(Events().size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return Events().size() == 3; }));
    EXPECT_EQ(Events()[1], "1 message 200 echo");
    EXPECT_EQ(Events()[2], "1 message 200 2");
    // Delivering events must leave the Lua stack balanced, or every event would eat a slot of it.
    EXPECT_EQ(lua_gettop(L), 0);

    server.Stop();
    ASSERT_TRUE(PumpUntil([&] { return Events().size() == 4; }));
    EXPECT_EQ(Events()[3], "1 closed closed by peer");
    // After the close the slot is idle again, and sending on it returns false and a reason instead
    // of raising.
    Run("assert(netcore.status(1) == 'idle') local ok, err = netcore.send(1, 1, {}) assert(not ok and err == 'not connected')");
}

TEST_F(NetCoreTest, RefusedConnectsAndBadArgumentsAreReported) {
    int port;
    {
        // The inner scope closes the listener before the connect below, so its port refuses.
        RawPeer closed;
        port = closed.port();
    }
    const std::string connect = "assert(netcore.connect(2, '127.0.0.1', " + std::to_string(port) + "))";
    Run(connect.c_str());
    ASSERT_TRUE(PumpUntil([&] { return !Events().empty(); }));
    EXPECT_EQ(Events()[0], "2 failed Connection refused");
    // Two ways of failing: an address that cannot be used comes back as false and a message, while
    // slot 3 and command 70000, more than 16 bits hold, raise a Lua error and so need pcall.
    Run(R"(
        local ok, err = netcore.connect(1, 'example.invalid', 80)
        assert(not ok and err == 'not a numeric address')
        assert(not pcall(netcore.connect, 3, '127.0.0.1', 80))
        assert(not pcall(netcore.send, 1, 70000, {}))
        local sent, why = netcore.send(1, 1, { f = print })
        assert(not sent)
    )");
}

TEST_F(NetCoreTest, InTheLocalOnlyModeALinkPastTheLoopbackFailsAtOnceWithALine) {
    ASSERT_TRUE(engine::LocalOnly::Enabled());  // every test program runs in the mode
    zytest::LogCapture log;
    // The count runs on for the whole process, so the test compares with its value at the start.
    const uint64_t admitted = engine::LocalOnly::Admitted();
    // Both targets are from ranges reserved for documentation. The refusal is the return value of
    // connect itself: the slots stay idle.
    Run(R"(
        local ok, err = netcore.connect(2, '192.0.2.1', 7002)
        assert(not ok and err == 'Network is unreachable', tostring(err))
        ok, err = netcore.connect(1, '2001:db8::2', 7001)
        assert(not ok and err == 'Network is unreachable', tostring(err))
        assert(netcore.status(2) == 'idle' and netcore.status(1) == 'idle')
    )");
    EXPECT_EQ(engine::LocalOnly::Admitted(), admitted);
    EXPECT_EQ(log.Count("Local-only mode"), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "192.0.2.1:7002"));
    // An IPv6 address is logged in brackets, which keeps its own colons apart from the one before
    // the port.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[2001:db8::2]:7001"));
    // The loopback still connects.
    RawPeer peer;
    Run(("assert(netcore.connect(2, '127.0.0.1', " + std::to_string(peer.port()) + "))").c_str());
    // The link is counted during connect itself, before any pump has run.
    EXPECT_EQ(engine::LocalOnly::Admitted(), admitted + 1);
    ASSERT_TRUE(PumpUntil([&] { return !Events().empty(); }));
    EXPECT_EQ(Events()[0], "2 connected");
}

TEST_F(NetCoreTest, AnEventHandlerThatRunsForEverEndsWithTheBudgetAndLaterEventsArrive) {
    zysandbox::Install(L);  // as the client's state has it
    int port;
    {
        RawPeer closed;
        port = closed.port();
    }
    // The first call never returns by itself and later ones end at once, so a count of 2 proves
    // that the second event was delivered after the first handler had been cut short.
    Run("Handled = 0 function OnEvent() Handled = Handled + 1 if Handled == 1 then while true do end end end");
    const std::string connect = "assert(netcore.connect(2, '127.0.0.1', " + std::to_string(port) + "))";
    // Each refused connect gives one failed event. Waiting for it before the next round leaves
    // slot 2 free to connect again.
    for (size_t n : {1u, 2u}) {
        Run(connect.c_str());
        ASSERT_TRUE(PumpUntil([&] { return Events().size() == n; }));
    }
    lua_getglobal(L, "Handled");
    EXPECT_EQ(lua_tointeger(L, -1), 2);
    lua_settop(L, 0);
    size_t spent = 0;
    for (const std::string& line : g_Logs)
        if (line.find("OnNetEvent failed: ") != std::string::npos &&
            line.find("the script ran longer than its instruction budget") != std::string::npos)
            ++spent;
    // Exactly one line, since just the first handler ran out of budget.
    EXPECT_EQ(spent, 1u);
}

// The scripts may give the globals an `__index` that raises; the core's look-ups of its
// handlers fail with a log line instead of ending the process, and events still arrive.
TEST_F(NetCoreTest, AGlobalsIndexThatRaisesIsALoggedFailureOfTheLookUp) {
    int port;
    {
        RawPeer closed;
        port = closed.port();
    }
    // OnNetTick is not defined here, so its look-up in each pump ends in this function and raises.
    // OnNetEvent exists and is found without it; its own read of the missing OnEvent raises too,
    // but after the line is stored in Events.
    Run("setmetatable(_G, {__index = function(_, k) error('no global ' .. k) end})");
    // Three pumps must give three lines. They are counted before the connect, because PumpUntil
    // would add more.
    for (int i = 0; i < 3; ++i) CsUpdateEventQueue(1.0f);
    size_t failed = 0;
    for (const std::string& line : g_Logs)
        if (line.find("OnNetTick failed: ") != std::string::npos && line.find("no global OnNetTick") != std::string::npos)
            ++failed;
    EXPECT_EQ(failed, 3u);
    Run(("assert(netcore.connect(2, '127.0.0.1', " + std::to_string(port) + "))").c_str());
    ASSERT_TRUE(PumpUntil([&] { return !Events().empty(); }));
    EXPECT_EQ(Events()[0], "2 failed Connection refused");
}

TEST_F(NetCoreTest, AClosedConnectionGetsNoneOfItsQueuedEventsAndBadFramesClose) {
    RawPeer peer;
    const std::string connect = "assert(netcore.connect(1, '127.0.0.1', " + std::to_string(peer.port()) + "))";
    Run(connect.c_str());
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(PumpUntil([&] { return Events().size() == 1; }));
    // Three frames in one write: the first handler closes, so the other two are stale.
    std::string frames;
    // EncodeFrame appends to frames, so the three rounds build one buffer with n = 1, 2, 3.
    for (int i = 1; i <= 3; ++i) {
        lua_newtable(L);
        lua_pushinteger(L, i);
        lua_setfield(L, -2, "n");
        std::string error;
        ASSERT_TRUE(wire::EncodeFrame(L, 7, -1, frames, error));
        lua_settop(L, 0);
    }
    // Must be in place before the write, so that the first message already finds it. It closes the
    // connection from inside that connection's own event.
    Run("function OnEvent(type, event) if event == 'message' then netcore.close(type) end end");
    peer.Write(frames);
    ASSERT_TRUE(PumpUntil([&] { return Events().size() >= 2; }));
    // Twenty more pumps give the stale frames every chance to show up. The list must still end
    // with the first message, with no closed event for a close made by the script.
    for (int i = 0; i < 20; ++i) CsUpdateEventQueue(1.0f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"1 connected", "1 message 7 1"}));

    RawPeer bad;
    // Drops the closing hook and empties the list, so the counts and indexes below start again for
    // the second peer on slot 1.
    Run("OnEvent = nil Events = {}");
    Run(("assert(netcore.connect(1, '127.0.0.1', " + std::to_string(bad.port()) + "))").c_str());
    ASSERT_TRUE(bad.Accept());
    ASSERT_TRUE(PumpUntil([&] { return Events().size() == 1; }));
    std::string good;
    lua_pushstring(L, "ok");
    std::string error;
    ASSERT_TRUE(wire::EncodeFrame(L, 8, -1, good, error));
    lua_settop(L, 0);
    // The length 6 is given because the bytes contain a zero, at which a plain C string would end.
    // The first four are the big-endian frame length 0x7fffffff. The good frame before them must
    // still be delivered, ahead of the close.
    bad.Write(good + std::string("\x7f\xff\xff\xff\x00\x01", 6));  // then a length far beyond the limit
    ASSERT_TRUE(PumpUntil([&] { return Events().size() == 3; }));
    EXPECT_EQ(Events()[1], "1 message 8 ok");
    EXPECT_EQ(Events()[2], "1 closed bad frame length");
}

TEST_F(NetCoreTest, ClientClosesAreReportedInTheNextPumpAndAClosedStateIsForgotten) {
    RawPeer peer;
    Run(("assert(netcore.connect(1, '127.0.0.1', " + std::to_string(peer.port()) + "))").c_str());
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(PumpUntil([&] { return Events().size() == 1; }));
    CsCloseServerConnection(1);
    CsCloseServerConnection(2);  // never opened: nothing to report
    EXPECT_EQ(Events().size(), 1u);
    CsUpdateEventQueue(2.0f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"1 connected", "1 closed closed by the client"}));
    // The time the scripts see is the argument of the last pump, here 2.0f.
    Run("netcore.log('from the scripts') assert(netcore.time() == 2) assert(netcore.datapath() == '/data/game/')");
    EXPECT_EQ(g_Logs.back(), "2:from the scripts");
    Run("function OnNetTick() error('tick broke') end");
    CsUpdateEventQueue(3.0f);
    // An error in the tick handler is caught and logged with kind 1, while lines from netcore.log
    // carry kind 2.
    EXPECT_NE(g_Logs.back().find("1:OnNetTick failed: "), std::string::npos);
    EXPECT_NE(g_Logs.back().find("tick broke"), std::string::npos);

    lua_close(L);  // the client closed its state without releasing the core
    // Keeps TearDown from closing the same state twice.
    L = nullptr;
    CsUpdateEventQueue(4.0f);  // touches nothing
    CsSendCommandRequest(1, 5);
    // Getting here without a crash is the result.
    SUCCEED();
}

}  // namespace
