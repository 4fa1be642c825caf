// A redirect list answered with bytes that are no HTTP (another service on the port,
// a broken proxy): the dialog shows the game's own words, not the transport's.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "tests/client/net/SetupTestSupport.h"

namespace {

// Answers every connection with a line of some other protocol, then closes it.
class JunkServer {
public:
    JunkServer() {
        m_Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(m_Fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_Fd, 8);
        ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_Port = ntohs(a.sin_port);
        m_Thread = std::thread([this] {
            while (!m_Stop) {
                pollfd p{m_Fd, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
                const int c = ::accept(m_Fd, nullptr, nullptr);
                if (c < 0) continue;
                ++m_Connections;
                char buf[4096];
                (void)::recv(c, buf, sizeof buf, 0);
                const char junk[] = "SSH-2.0-OpenSSH_9.2\r\nProtocol mismatch.\n";
                (void)::send(c, junk, sizeof junk - 1, MSG_NOSIGNAL);
                ::close(c);
            }
        });
    }
    ~JunkServer() {
        m_Stop = true;
        m_Thread.join();
        ::close(m_Fd);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
    int connections() const { return m_Connections.load(); }

private:
    int m_Fd = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Connections{0};
    std::thread m_Thread;
};

TEST_F(SetupTest, ARedirectListAnsweredWithoutHttpShowsTheGamesOwnText) {
    JunkServer junk;
    const std::string address = junk.Url("/patch/zy1_tw.txt");
    ASSERT_TRUE(Run(m_Setup->RedirectAssetBundleAddress(address)));
    ASSERT_EQ(m_Dialogs.size(), 1u);
    EXPECT_EQ(m_Dialogs[0], "RedirectDefTextPath:" + address + " Error\n" + SetupText::NetworkErrorMessage);
    EXPECT_EQ(junk.connections(), SetupText::DOWNLOAD_RETRY);  // tried as any failure is
    EXPECT_EQ(VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH, m_Http.Url("/builtin/"));
}

}  // namespace
