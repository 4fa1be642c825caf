// The connectivity watchdog against real sockets on 127.0.0.1: a listener that takes
// connections, a closed port, and a listener whose full backlog leaves a connect
// hanging (the ping that has not answered by its check).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "client/boot/InternetChecker.h"
#include "client/net/NetServices.h"
#include "engine/core/GameObject.h"
#include "engine/web/Ping.h"
#include "tests/support/TestSupport.h"

namespace {

// A listening socket on a free port; `fill` connections are left waiting in a
// backlog of 0, so later connects get no answer.
class Listener {
public:
    explicit Listener(int fill = -1) {
        m_Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_Fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_Port = ntohs(a.sin_port);
        ::listen(m_Fd, fill < 0 ? 16 : 0);
        for (int i = 0; i < fill; ++i) {
            int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
            m_Clients.push_back(c);
        }
        if (fill >= 0) ::usleep(50 * 1000);  // the kernel finishes the queued handshakes
    }
    ~Listener() {
        for (int c : m_Clients) ::close(c);
        if (m_Fd >= 0) ::close(m_Fd);
    }
    void Close() {
        ::close(m_Fd);
        m_Fd = -1;
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_Port); }

private:
    int m_Fd = -1;
    int m_Port = 0;
    std::vector<int> m_Clients;
};

class InternetCheckerTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_SavedAddress = InternetChecker::pingAddress;
        InternetChecker::disconnectcb = [this](bool ok) { m_Reports.push_back(ok); };
        m_Checker = engine::GameObject::Create("Zy1Start")->AddComponent<InternetChecker>();
    }
    void TearDown() override {
        InternetChecker::disconnectcb = nullptr;
        InternetChecker::pingAddress = m_SavedAddress;
        EngineTest::TearDown();
    }
    // Game time in half seconds.
    void Seconds(double s) { m_Rt->Seconds(s, 0.5f); }
    bool PingDone() { return m_Rt->Until([this] { return m_Checker->ping && m_Checker->ping->isDone(); }, 15); }

    InternetChecker* m_Checker = nullptr;
    std::vector<bool> m_Reports;
    std::string m_SavedAddress;
};

TEST_F(InternetCheckerTest, AnAnsweredPingKeepsTheChainGoingWithoutAReport) {
    Listener up;
    InternetChecker::pingAddress = up.Address();
    EXPECT_EQ(InternetChecker::Instance(), m_Checker);
    BootService::StartInternetCheck.Call();  // flow 16's way in
    ASSERT_TRUE(PingDone());
    EXPECT_GE(m_Checker->ping->time(), 0);
    auto first = m_Checker->ping;
    Seconds(60);
    EXPECT_TRUE(m_Reports.empty());
    ASSERT_TRUE(m_Checker->ping);
    EXPECT_NE(m_Checker->ping, first);  // a new ping for the next minute
    EXPECT_TRUE(m_Checker->IsInvoking(InternetChecker::CheckName));
}

TEST_F(InternetCheckerTest, AFailedPingOrOneUnansweredTwoSecondsAfterItWasSentCountsAsLost) {
    {
        Listener closed;
        closed.Close();
        InternetChecker::pingAddress = closed.Address();
        m_Checker->StartCheck();
        ASSERT_TRUE(PingDone());
        EXPECT_LT(m_Checker->ping->time(), 0);
        Seconds(60);
        EXPECT_EQ(m_Reports, std::vector<bool>{false});
    }
    m_Checker->StopCheck();
    Seconds(60);
    m_Reports.clear();

    Listener full(2);
    InternetChecker::pingAddress = full.Address();
    m_Checker->StartCheck();
    Seconds(60);  // a few real milliseconds: the connect still hangs
    EXPECT_EQ(m_Reports, std::vector<bool>{false});
    EXPECT_TRUE(m_Checker->pingAlive);
}

TEST_F(InternetCheckerTest, ASecondStartMakesASecondChainWhoseYoungPingTheOlderCheckLeavesAlone) {
    Listener full(2);
    InternetChecker::pingAddress = full.Address();
    m_Checker->StartCheck();
    Seconds(59);
    m_Checker->StartCheck();  // a second chain; its ping is 1 s old at the first chain's check
    auto young = m_Checker->ping;
    Seconds(1);
    EXPECT_TRUE(m_Reports.empty());
    EXPECT_EQ(m_Checker->ping, young);  // no verdict, no new ping: that chain ended
    Seconds(59);
    EXPECT_EQ(m_Reports, std::vector<bool>{false});  // the second chain's check: 60 s without an answer
    EXPECT_NE(m_Checker->ping, young);
    EXPECT_TRUE(m_Checker->IsInvoking(InternetChecker::CheckName));
}

TEST_F(InternetCheckerTest, AfterStopNoPingIsSentAndWithoutACallbackALossChangesNothing) {
    Listener closed;
    closed.Close();
    InternetChecker::pingAddress = closed.Address();
    m_Checker->StartCheck();
    BootService::StopInternetCheck.Call();  // the reconnect component's way in
    EXPECT_FALSE(m_Checker->ping);
    EXPECT_FALSE(m_Checker->pingAlive);
    EXPECT_TRUE(m_Checker->IsInvoking(InternetChecker::CheckName));  // the pending check still runs
    Seconds(60);
    EXPECT_FALSE(m_Checker->ping);
    EXPECT_FALSE(m_Checker->IsInvoking(InternetChecker::CheckName));
    EXPECT_TRUE(m_Reports.empty());

    InternetChecker::disconnectcb = nullptr;
    m_Checker->StartCheck();
    ASSERT_TRUE(PingDone());
    Seconds(60);
    EXPECT_TRUE(m_Checker->pingAlive);  // checking goes on; nothing else happened
    EXPECT_TRUE(m_Checker->IsInvoking(InternetChecker::CheckName));
}

}  // namespace
