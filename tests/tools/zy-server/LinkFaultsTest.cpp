// The sample servers' link faults (--link-fault) seen from a bare TCP client: what
// each mode does to the message it strikes, that it strikes once, and where each
// point starts counting; and the login data held until a signal (--hold-login-data).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <lua.hpp>

#include <chrono>
#include <string>
#include <vector>

#include "native/netcore/WireCodec.h"
#include "tests/support/IoTimeout.h"
#include "tests/support/ZyServerProcess.h"

namespace {

namespace wire = zynative::wire;

// The sample protocol's numbers (content/scripts/protocol.lua.txt).
constexpr uint16_t C_SERVER_LIST = 101, S_SERVER_LIST = 102, C_KEEPALIVE = 105, S_KEEPALIVE = 106, C_CHECK = 107,
                   S_CHECK = 108, C_LOGIN = 125, C_WORLD_LOGIN = 127, S_WORLD_LOGIN = 128, C_MIGRATION_AFTER = 121,
                   S_MIGRATION_DONE = 130;

// One connection of a client that speaks the wire format by hand.
class RawLink {
public:
    explicit RawLink(int port) {
        m_Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_Fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(m_Fd);
            m_Fd = -1;
        }
        L = luaL_newstate();
    }
    ~RawLink() {
        if (m_Fd >= 0) ::close(m_Fd);
        lua_close(L);
    }
    bool ok() const { return m_Fd >= 0; }

    // A request whose body is the Lua expression `body`.
    void Send(uint16_t cmd, const std::string& body = "nil") {
        ASSERT_EQ(luaL_dostring(L, ("return " + body).c_str()), 0);
        std::string frame, error;
        ASSERT_TRUE(wire::EncodeFrame(L, cmd, -1, frame, error)) << error;
        lua_settop(L, 0);
        ASSERT_EQ(::send(m_Fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    }
    // Reads until `done` holds for what has arrived, the server closes, or `seconds`
    // (times the I/O scale) pass. True when `done` held.
    template <class Done>
    bool ReadUntil(Done done, double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration<double>(seconds * zytest::IoTimeoutScale());
        while (!done()) {
            if (m_Closed || std::chrono::steady_clock::now() > deadline) return false;
            pollfd p{m_Fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buf[65536];
            const ssize_t n = ::recv(m_Fd, buf, sizeof buf, 0);
            if (n <= 0) {
                m_Closed = true;
                continue;
            }
            m_In.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    bool ReadToClose(double seconds = 5) {
        ReadUntil([] { return false; }, seconds);
        return m_Closed;
    }
    // Whole frames at the front of what has arrived: (command, body).
    std::vector<std::pair<uint16_t, std::string>> Frames() const {
        std::vector<std::pair<uint16_t, std::string>> out;
        size_t at = 0;
        while (m_In.size() - at >= 4) {
            const uint32_t len = wire::GetU32(reinterpret_cast<const unsigned char*>(m_In.data() + at));
            if (len < 2 || len > wire::kMaxFrame || m_In.size() - at - 4 < len) break;
            out.emplace_back(wire::GetU16(reinterpret_cast<const unsigned char*>(m_In.data() + at + 4)),
                             m_In.substr(at + wire::kHeaderSize, len - 2));
            at += 4 + len;
        }
        return out;
    }
    bool Has(uint16_t cmd) const {
        for (auto& f : Frames())
            if (f.first == cmd) return true;
        return false;
    }
    // A field of a frame's table body, as text.
    std::string Field(const std::string& body, const char* field) {
        wire::Push(L, body);
        lua_getfield(L, -1, field);
        const char* s = lua_tostring(L, -1);
        std::string v = s ? s : "";
        lua_settop(L, 0);
        return v;
    }
    std::vector<uint16_t> Commands() const {
        std::vector<uint16_t> out;
        for (auto& f : Frames()) out.push_back(f.first);
        return out;
    }
    const std::string& in() const { return m_In; }
    bool closed() const { return m_Closed; }
    void Clear() { m_In.clear(); }

private:
    int m_Fd = -1;
    lua_State* L = nullptr;
    std::string m_In;
    bool m_Closed = false;
};

// The whole server-list frame of a fresh connection.
std::string WholeList(const zytest::ZyServerProcess& server) {
    RawLink link(server.loginPort());
    link.Send(C_SERVER_LIST);
    link.ReadUntil([&] { return link.Has(S_SERVER_LIST); });
    return link.in();
}

TEST(LinkFaultsTest, EachModeStrikesTheFirstServerListOnlyAndTheNextComesWhole) {
    struct Case {
        const char* mode;
        bool closes;   // the server closes after the struck message
        size_t bytes;  // how much of the whole frame arrives (0: none; ~0: all of it)
        bool badLength;
    };
    for (const Case& c : {Case{"drop", true, 0, false}, Case{"cut", true, 1, false}, Case{"stall", false, 1, false},
                          Case{"bad-length", false, ~size_t{0}, true}}) {
        SCOPED_TRACE(c.mode);
        zytest::ZyServerProcess server(std::string("--link-fault login-list=") + c.mode);
        ASSERT_TRUE(server.ok()) << server.error();
        RawLink struck(server.loginPort());
        ASSERT_TRUE(struck.ok());
        struck.Send(C_SERVER_LIST);
        ASSERT_TRUE(struck.ReadUntil([&] { return struck.closed() || !struck.in().empty(); }) || struck.closed());
        const std::string whole = WholeList(server);  // the fault is spent: this one comes whole
        ASSERT_EQ(whole.size(), 4 + wire::GetU32(reinterpret_cast<const unsigned char*>(whole.data())));
        const size_t expected = c.bytes == 0 ? 0 : c.bytes == 1 ? whole.size() / 2 : whole.size();
        if (c.closes) {
            EXPECT_TRUE(struck.ReadToClose()) << "the struck connection stayed open";
        } else {
            ASSERT_TRUE(struck.ReadUntil([&] { return struck.in().size() >= expected; }));
        }
        ASSERT_EQ(struck.in().size(), expected);
        if (c.badLength) {
            EXPECT_EQ(struck.in().substr(0, 4), std::string("\x80\0\0\0", 4));
            EXPECT_EQ(struck.in().substr(4), whole.substr(4));
        } else {
            EXPECT_EQ(struck.in(), whole.substr(0, expected));
        }
        if (std::string(c.mode) == "stall") {
            // Silence, not a close: the link is open, reads its requests and answers nothing,
            // while a fresh connection is answered.
            struck.Send(C_KEEPALIVE);
            RawLink fresh(server.loginPort());
            fresh.Send(C_KEEPALIVE);
            ASSERT_TRUE(fresh.ReadUntil([&] { return fresh.Has(S_KEEPALIVE); }));
            EXPECT_FALSE(struck.ReadUntil([&] { return struck.in().size() > expected; }, 0.3));
            EXPECT_FALSE(struck.closed());
        }
    }
}

// A world login by hand: the ticket of the login server, then the world login on
// `world`; true once its answer has come.
bool WorldLogin(const zytest::ZyServerProcess& server, RawLink& world, const std::string& account) {
    RawLink login(server.loginPort());
    login.Send(C_LOGIN, "{ account = '" + account + "', token = 't' }");
    if (!login.ReadUntil([&] { return login.Frames().size() == 1; })) return false;
    const std::string ticket = login.Field(login.Frames()[0].second, "ticket");
    world.Send(C_WORLD_LOGIN, "{ account = '" + account + "', ticket = '" + ticket + "', world = 1 }");
    return world.ReadUntil([&] { return world.Has(S_WORLD_LOGIN); });
}

TEST(LinkFaultsTest, TheLoginDataAreCutAfterTheirNthMessageOnceAndKeepAlivesCountFromTheirEnd) {
    zytest::ZyServerProcess server("--link-fault world-login-data=cut:5 --link-fault world-keepalive=stall:2");
    ASSERT_TRUE(server.ok()) << server.error();

    // The first login's data: four messages, half of the fifth, then the close.
    {
        RawLink world(server.worldPort());
        ASSERT_TRUE(WorldLogin(server, world, "cut-player"));
        world.Clear();
        world.Send(C_MIGRATION_AFTER, "{}");
        EXPECT_TRUE(world.ReadToClose());
        EXPECT_EQ(world.Frames().size(), 4u);
        EXPECT_FALSE(world.Has(S_MIGRATION_DONE));
    }
    // The next login's data come whole; keep-alives before their end do not count, the
    // second one after it stalls inside its frame.
    RawLink world(server.worldPort());
    ASSERT_TRUE(WorldLogin(server, world, "cut-player"));
    world.Send(C_KEEPALIVE);
    ASSERT_TRUE(world.ReadUntil([&] { return world.Has(S_KEEPALIVE); }));
    world.Clear();
    world.Send(C_MIGRATION_AFTER, "{}");
    ASSERT_TRUE(world.ReadUntil([&] { return world.Has(S_MIGRATION_DONE); }));
    EXPECT_GT(world.Frames().size(), 5u);
    world.Clear();
    world.Send(C_KEEPALIVE);
    ASSERT_TRUE(world.ReadUntil([&] { return world.Has(S_KEEPALIVE); }));
    world.Clear();
    world.Send(C_KEEPALIVE);
    ASSERT_TRUE(world.ReadUntil([&] { return !world.in().empty(); }));
    EXPECT_FALSE(world.ReadUntil([&] { return !world.Frames().empty(); }, 0.3));
    EXPECT_FALSE(world.closed());
    EXPECT_GE(world.in().size(), 4u);
    EXPECT_GT(wire::GetU32(reinterpret_cast<const unsigned char*>(world.in().data())) + 4, world.in().size());
}

TEST(LinkFaultsTest, HeldLoginDataWaitForTheSignalWhileTheLinkIsAnsweredThenComeWholeAndNoMoreAreHeld) {
    zytest::ZyServerProcess server("--hold-login-data");
    ASSERT_TRUE(server.ok()) << server.error();
    std::vector<uint16_t> released;
    {
        RawLink world(server.worldPort());
        ASSERT_TRUE(WorldLogin(server, world, "held-player"));
        world.Clear();
        // The server answers in order: once the check's answer is in, the login data's
        // answers were made before it and are held.
        world.Send(C_MIGRATION_AFTER, "{}");
        world.Send(C_KEEPALIVE);
        world.Send(C_CHECK);
        ASSERT_TRUE(world.ReadUntil([&] { return world.Has(S_CHECK); }));
        EXPECT_EQ(world.Commands(), (std::vector<uint16_t>{S_KEEPALIVE, S_CHECK}));
        ASSERT_TRUE(server.ReleaseLoginData());
        ASSERT_TRUE(world.ReadUntil([&] { return world.Has(S_MIGRATION_DONE); }));
        released = world.Commands();
        released.erase(released.begin(), released.begin() + 2);
        EXPECT_GT(released.size(), 2u);
        EXPECT_EQ(released.back(), S_MIGRATION_DONE);
    }
    // The next login's data come at once, the same messages in the same order.
    RawLink world(server.worldPort());
    ASSERT_TRUE(WorldLogin(server, world, "held-player"));
    world.Clear();
    world.Send(C_MIGRATION_AFTER, "{}");
    ASSERT_TRUE(world.ReadUntil([&] { return world.Has(S_MIGRATION_DONE); }));
    EXPECT_EQ(world.Commands(), released);
}

TEST(LinkFaultsTest, AMisspelledFaultKeepsTheServerFromStarting) {
    for (const char* fault : {"login-list=sometimes", "world-lunch=drop", "world-keepalive=stall:0",
                              "world-keepalive=stall:", "login-list"}) {
        SCOPED_TRACE(fault);
        zytest::ZyServerProcess server(std::string("--link-fault ") + fault);
        EXPECT_FALSE(server.ok());
    }
}

}  // namespace
