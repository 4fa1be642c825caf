/*
 * Checks the mode that confines network traffic to the loopback, from the host classifier and the
 * environment switch up to pings and web requests that must be turned away. The first two tests
 * call LocalOnly directly; the fixture's tests run a local server with the mode on and compare the
 * running count of admitted connections, and the log, before and after an operation. The switch is
 * process-wide state, so ModeScope restores the previous value, while
 * TheModeIsTheEnvironmentVariable writes it directly and leaves it at "1".
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdlib>

#include "engine/web/LocalOnly.h"
#include "engine/web/Ping.h"
#include "engine/web/WebRequest.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Turns the mode on or off for one test and puts back what the process had.
class ModeScope {
public:
    explicit ModeScope(bool on) {
        // The value is copied before the variable changes, because setenv may invalidate the
        // pointer getenv returned. m_Had tells a variable set to "" from one that was not set: the
        // first is written back, the second is unset again.
        if (const char* v = std::getenv(LocalOnly::EnvironmentVariable)) m_Saved = v, m_Had = true;
        if (on)
            ::setenv(LocalOnly::EnvironmentVariable, "1", 1);
        else
            ::unsetenv(LocalOnly::EnvironmentVariable);
    }
    ~ModeScope() {
        if (m_Had)
            ::setenv(LocalOnly::EnvironmentVariable, m_Saved.c_str(), 1);
        else
            ::unsetenv(LocalOnly::EnvironmentVariable);
    }

private:
    std::string m_Saved;
    bool m_Had = false;
};

TEST(LocalOnlyTest, OnlyTheLoopbackRangeIsLocal) {
    const struct {
        const char* host;
        bool local;
    } cases[] = {
        {"127.0.0.1", true},      {"127.255.255.254", true}, {"127.1.2.3", true},       {"::1", true},
        {"[::1]", true},          {"::ffff:127.0.0.1", true}, {"localhost", true},       {"LocalHost", true},
        {"128.0.0.1", false},     {"126.255.255.255", false}, {"0.0.0.0", false},        {"10.0.0.1", false},
        {"192.0.2.1", false},     {"8.8.8.8", false},        {"::", false},             {"::ffff:10.0.0.1", false},
        {"2001:db8::1", false},   {"localhost.", false},     {"example.invalid", false}, {"", false},
        {"127.0.0.1.nip.io", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(LocalOnly::IsLoopbackHost(c.host), c.local);
    }
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.9", &v4.sin_addr);
    EXPECT_TRUE(LocalOnly::IsLoopback(reinterpret_cast<sockaddr*>(&v4), sizeof v4));
    EXPECT_FALSE(LocalOnly::IsLoopback(reinterpret_cast<sockaddr*>(&v4), sizeof v4 - 1));  // cut short
    inet_pton(AF_INET, "192.168.1.1", &v4.sin_addr);
    EXPECT_FALSE(LocalOnly::IsLoopback(reinterpret_cast<sockaddr*>(&v4), sizeof v4));
    EXPECT_FALSE(LocalOnly::IsLoopback(nullptr, 0));
}

TEST(LocalOnlyTest, TheModeIsTheEnvironmentVariable) {
    // The mode is not tied to "1": "yes" turns it on too, while "0" further down turns it off.
    for (const char* value : {"1", "yes"}) {
        ::setenv(LocalOnly::EnvironmentVariable, value, 1);
        EXPECT_TRUE(LocalOnly::Enabled()) << value;
    }
    {
        // Saves the "yes" left by the loop and puts it back at the closing brace. In between the
        // variable is unset, and a host outside the loopback is allowed.
        ModeScope off(false);
        EXPECT_FALSE(LocalOnly::Enabled());
        EXPECT_TRUE(LocalOnly::HostAllowed("example.invalid"));
    }
    ::setenv(LocalOnly::EnvironmentVariable, "0", 1);
    EXPECT_FALSE(LocalOnly::Enabled());
    ::setenv(LocalOnly::EnvironmentVariable, "1", 1);
}

// The mode member is built with the fixture, before SetUp, so the server already starts with the
// mode on. Members are destroyed in reverse order, so the variable is restored before the server
// stops.
class LocalOnlyConnectTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.http().Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        // This redirect and the next lead off the loopback, one by address and one by name, so the
        // first hop is permitted and the second has to be refused.
        server.http().Get("/away", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://192.0.2.7:8080/text");
        });
        server.http().Get("/away-by-name", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://patch.example.invalid/text");
        });
        server.Start();
    }
    zytest::LocalHttpServer server;
    ModeScope mode{true};
};

// Each refused address fails at once (no time-out to wait for), logs one line naming
// it, and opens no socket; the loopback still answers in the mode.
TEST_F(LocalOnlyConnectTest, PingsOutsideTheLoopbackFailAtOnceWithALine) {
    const struct {
        const char* address;
        // The host as the log line must contain it, without port or brackets: "[2001:db8::1]:80"
        // is looked for as "2001:db8::1".
        const char* named;
    } cases[] = {
        {"192.0.2.1:53", "192.0.2.1"},
        {"8.8.8.8", "8.8.8.8"},
        {"[2001:db8::1]:80", "2001:db8::1"},
        {"ping.example.invalid:53", "ping.example.invalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        m_Log->Clear();
        // The counter runs on across rows, so a snapshot is needed to see that this ping added
        // nothing.
        const uint64_t admitted = LocalOnly::Admitted();
        auto ping = Ping::Send(c.address, 30.0f);
        // The ping itself may take 30 s but the wait gives up after 2, so a ping that sat out its
        // time-out would fail here.
        ASSERT_TRUE(m_Rt->Until([&] { return ping->isDone(); }, 2.0));
        EXPECT_EQ(ping->time(), -1);
        EXPECT_EQ(ping->error(), "Destination host unreachable");
        EXPECT_EQ(LocalOnly::Admitted(), admitted);
        EXPECT_EQ(m_Log->Count("Local-only mode"), 1u);
        EXPECT_TRUE(m_Log->Contains(LogType::Warning, c.named));
    }
    const uint64_t admitted = LocalOnly::Admitted();
    // The control case: a loopback ping raises the same counter by one, which shows that the
    // unchanged counts above mean something.
    auto ping = Ping::Send("127.0.0.1:" + std::to_string(server.port()));
    ASSERT_TRUE(m_Rt->Until([&] { return ping->isDone(); }, 10.0));
    EXPECT_GE(ping->time(), 0);
    EXPECT_EQ(LocalOnly::Admitted(), admitted + 1);
}

TEST_F(LocalOnlyConnectTest, WebRequestsAndTheirRedirectsOutsideTheLoopbackFailWithALine) {
    const struct {
        std::string url;
        const char* named;
        uint64_t localHops;  // connections the request may open (to the local server)
    } cases[] = {
        {"http://192.0.2.1:8080/text", "192.0.2.1", 0},
        {"https://[2001:db8::5]/text", "2001:db8::5", 0},
        {"http://patch.example.invalid/text", "patch.example.invalid", 0},
        {server.Url("/away"), "192.0.2.7", 1},
        {server.Url("/away-by-name"), "patch.example.invalid", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        m_Log->Clear();
        const uint64_t admitted = LocalOnly::Admitted();
        auto req = WebRequest::Get(c.url);
        req->SendWebRequest();
        ASSERT_TRUE(m_Rt->Until([&] { return req->isDone(); }, 5.0));
        EXPECT_EQ(req->result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(LocalOnly::Admitted(), admitted + c.localHops);
        EXPECT_EQ(m_Log->Count("Local-only mode"), 1u);
        EXPECT_TRUE(m_Log->Contains(LogType::Warning, c.named));
    }
    m_Log->Clear();
    auto ok = WebRequest::Get(server.Url("/text"));
    ok->SendWebRequest();
    ASSERT_TRUE(m_Rt->Until([&] { return ok->isDone(); }, 10.0));
    EXPECT_EQ(ok->result(), WebRequestResult::Success);
    // A permitted request leaves no line about the mode in the log.
    EXPECT_FALSE(m_Log->Contains("Local-only mode"));
}

}  // namespace
