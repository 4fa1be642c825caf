/*
 * Exercises Ping against a live listener, a closed port, malformed addresses and an address that
 * is not expected to answer, then checks the reachability value Network reports. Pings finish as
 * the runtime advances frames, which Until does while it polls. A time() of -1 means either failed
 * or still in flight, so isDone() has to be asked first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Time.h"
#include "engine/web/Network.h"
#include "engine/web/Ping.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class PingTest : public zytest::EngineTest {};

TEST_F(PingTest, AConnectThatIsAnsweredGivesItsRoundTrip) {
    zytest::LocalHttpServer server;
    server.Start();
    const std::string port = std::to_string(server.port());
    for (const std::string& address : {"127.0.0.1:" + port, "localhost:" + port}) {
        SCOPED_TRACE(address);
        const uint64_t sentIn = Time::frameCount();
        uint64_t doneIn = 0;
        auto ping = Ping::Send(address);
        auto c = ping->completed.Add([&](AsyncOperation&) { doneIn = Time::frameCount(); });
        // Even a loopback connect does not finish inside Send, which leaves the caller time to
        // attach its completed handler.
        EXPECT_FALSE(ping->isDone());
        EXPECT_EQ(ping->time(), -1);
        ASSERT_TRUE(m_Rt->Until([&] { return ping->isDone(); }));
        // doneIn starts at 0, so this also fails if the handler was not called.
        EXPECT_GT(doneIn, sentIn);
        EXPECT_GE(ping->time(), 0);
        EXPECT_LT(ping->time(), 1000);
        EXPECT_EQ(ping->error(), "");
        // ip() gives back the text passed to Send, port included and "localhost" unresolved.
        EXPECT_EQ(ping->ip(), address);
    }
}

TEST_F(PingTest, FailuresGiveMinusOne) {
    const std::string closed = std::to_string(zytest::ClosedPort());
    // Ports 0 and 65536 sit just outside the range 1 to 65535, and "[::1" lacks its closing
    // bracket. Bad input still yields a ping that completes with an error.
    const struct {
        std::string address;
        // An empty string here accepts whatever message comes, as long as there is one.
        const char* error;
    } cases[] = {
        {"127.0.0.1:" + closed, "Cannot connect to destination host"},
        {"[::1]:" + closed, ""},  // refused, or no IPv6 here
        {"", "Malformed address"},
        {"127.0.0.1:0", "Malformed address"},
        {"127.0.0.1:65536", "Malformed address"},
        {"127.0.0.1:x", "Malformed address"},
        {"[::1", "Malformed address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto ping = Ping::Send(c.address, 2.0f);
        ASSERT_TRUE(m_Rt->Until([&] { return ping->isDone(); }, 10.0));
        EXPECT_EQ(ping->time(), -1);
        EXPECT_FALSE(ping->error().empty());
        if (*c.error) {
            EXPECT_EQ(ping->error(), c.error);
        }
    }
}

TEST_F(PingTest, APingDroppedWhileConnectingStopsPromptly) {
    // A documentation-only address: the connect hangs (or fails at once without a route).
    const auto t0 = std::chrono::steady_clock::now();
    {
        auto ping = Ping::Send("192.0.2.1:53", 30.0f);
        Frames(2);
    }
    m_Rt.reset();  // the runtime's reference goes too
    // The bound is far below the ping's own 30 s, so a teardown that waited for the connect to
    // time out would fail.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
}

TEST(NetworkTest, ReachabilityIsASettingOfTheRuntime) {
    zytest::TempDir dir;
    // The value can be read before a runtime exists and is then the default.
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    {
        zytest::TestRuntime rt(dir.path());
        EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
        Network::SetInternetReachability(NetworkReachability::NotReachable);
        EXPECT_EQ(Network::internetReachability(), NetworkReachability::NotReachable);
        Network::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
        rt.Frames(3);
        EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    // The second runtime uses the same directory yet starts from the default, so the setting is
    // not carried over on disk.
    zytest::TestRuntime rt(dir.path());
    EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
