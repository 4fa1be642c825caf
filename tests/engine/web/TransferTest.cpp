// What the transfers do beyond one request: a handler that takes its body on the
// transfer's thread (no frame needed), connections kept for the next request, a
// time-out that grows while bytes keep coming, answers that are not HTTP, https
// with a certificate the device setting trusts.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/DeviceSettings.h"
#include "engine/core/Files.h"
#include "engine/web/LocalOnly.h"
#include "engine/web/WebRequest.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TlsFront.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kBuffer = 1048586;  // the download worker's receive buffer

// Takes the body on the transfer's thread and records how it came.
class ThreadSink : public DownloadHandlerScript {
public:
    explicit ThreadSink(std::shared_ptr<std::vector<uint8_t>> buffer) : DownloadHandlerScript(std::move(buffer)) {}
    bool TakesBodyOnTransferThread() const override { return true; }
    std::atomic<size_t> bytes{0};
    std::atomic<size_t> largest{0};
    std::atomic<bool> mainThreadData{false};
    std::thread::id transferThread;
    long codeAtHead = 0;
    int64_t lengthAtHead = 0;
    bool refuseHead = false;
    int completes = 0;
    std::string body;

protected:
    bool TransferResponse(const TransferHead& head) override {
        transferThread = std::this_thread::get_id();
        codeAtHead = head.code;
        lengthAtHead = head.contentLength;
        return !refuseHead;
    }
    bool TransferData(const uint8_t* data, size_t n) override {
        body.append(reinterpret_cast<const char*>(data), n);
        largest = std::max(largest.load(), n);
        bytes += n;
        return true;
    }
    bool ReceiveData(const uint8_t*, int) override {
        mainThreadData = true;
        return false;
    }
    void CompleteContent() override { ++completes; }
};

// A one-shot flag a server handler waits on, so the test decides when it goes on.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void Open() {
        std::lock_guard l(m);
        open = true;
        cv.notify_all();
    }
    void Wait(std::chrono::milliseconds most) {
        std::unique_lock l(m);
        cv.wait_for(l, most, [&] { return open; });
    }
};

class TransferTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Body = zytest::NoiseBytes(3000000, 7);
        // 20,000 bytes, then nothing until the gate opens (at most 5 s), then the rest.
        m_Server.http().Get("/pause", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(m_Body.size(), "application/octet-stream",
                                     [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset == 20000) m_Gate.Wait(std::chrono::seconds(5));
                                         const size_t n = std::min(length, offset < 20000 ? 20000 - offset : length);
                                         sink.write(m_Body.data() + offset, n);
                                         return true;
                                     });
        });
        // 60,000 bytes in pieces of 2,000 every 50 ms: three seconds in all.
        m_Server.http().Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(60000, "application/octet-stream",
                                     [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                         sink.write(m_Body.data() + offset, std::min<size_t>(length, 2000));
                                         return true;
                                     });
        });
        m_Server.http().Get("/small", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard l(m_PortsMutex);
                m_Ports.insert(req.remote_port);
            }
            res.set_content(m_Body.substr(0, 1000), "application/octet-stream");
        });
        m_Server.http().set_keep_alive_max_count(100);
        m_Server.Start();
        m_Buffer = std::make_shared<std::vector<uint8_t>>(kBuffer);
    }
    void TearDown() override {
        m_Gate.Open();
        m_Server.Stop();
        EngineTest::TearDown();
    }
    bool Wait(const std::shared_ptr<WebRequest>& r, double seconds = 10) {
        return m_Rt->Until([&] { return r->isDone(); }, seconds);
    }
    size_t Ports() {
        std::lock_guard l(m_PortsMutex);
        return m_Ports.size();
    }

    std::string m_Body;
    Gate m_Gate;
    zytest::LocalHttpServer m_Server;
    std::shared_ptr<std::vector<uint8_t>> m_Buffer;
    std::mutex m_PortsMutex;
    std::set<int> m_Ports;
};

// No frame runs while the server pauses, yet what arrived reaches the handler, on the
// transfer's thread, within the gathering time; the rest follows once it goes on.
TEST_F(TransferTest, AHandlerOnTheTransferThreadGetsWhatArrivedWithoutAFrame) {
    auto sink = std::make_shared<ThreadSink>(m_Buffer);
    auto req = WebRequest::Get(m_Server.Url("/pause"), sink);
    req->SendWebRequest();
    const auto t0 = Clock::now();
    while (sink->bytes < 20000 && Clock::now() - t0 < std::chrono::seconds(4))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(sink->bytes.load(), 20000u);  // the server is still paused: nothing beyond
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(4));
    m_Gate.Open();
    ASSERT_TRUE(Wait(req));
    EXPECT_EQ(req->result(), WebRequestResult::Success) << req->error();
    EXPECT_TRUE(sink->body == m_Body);
    EXPECT_EQ(req->downloadedBytes(), m_Body.size());
    EXPECT_LE(sink->largest.load(), kBuffer);  // gathered in the receive buffer, a buffer at most
    EXPECT_NE(sink->transferThread, std::this_thread::get_id());
    EXPECT_EQ(sink->codeAtHead, 200);
    EXPECT_EQ(sink->lengthAtHead, static_cast<int64_t>(m_Body.size()));
    EXPECT_FALSE(sink->mainThreadData.load());
    EXPECT_EQ(sink->completes, 1);  // on the main thread, as for any handler
}

TEST_F(TransferTest, AHeadTheHandlerRefusesEndsTheRequestWithNothingRead) {
    auto sink = std::make_shared<ThreadSink>(m_Buffer);
    sink->refuseHead = true;
    auto req = WebRequest::Get(m_Server.Url("/pause"), sink);
    req->SendWebRequest();
    ASSERT_TRUE(Wait(req));
    EXPECT_EQ(req->result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(sink->bytes.load(), 0u);
    EXPECT_EQ(sink->completes, 0);
}

// Requests one after another go over one connection; an idle one can be closed.
TEST_F(TransferTest, RequestsOneAfterAnotherReuseTheirConnection) {
    const uint64_t before = LocalOnly::Admitted();
    for (int i = 0; i < 5; ++i) {
        auto req = WebRequest::Get(m_Server.Url("/small"));
        req->SendWebRequest();
        ASSERT_TRUE(Wait(req));
        ASSERT_EQ(req->result(), WebRequestResult::Success) << req->error();
        EXPECT_EQ(req->downloadHandler()->text(), m_Body.substr(0, 1000));
    }
    EXPECT_EQ(Ports(), 1u);
    EXPECT_EQ(LocalOnly::Admitted() - before, 1u);
    // Three at once need three; afterwards each of them is kept.
    std::vector<std::shared_ptr<WebRequest>> batch;
    for (int round = 0; round < 2; ++round) {
        batch.clear();
        for (int i = 0; i < 3; ++i) {
            batch.push_back(WebRequest::Get(m_Server.Url("/small")));
            batch.back()->SendWebRequest();
        }
        ASSERT_TRUE(m_Rt->Until([&] { return batch[0]->isDone() && batch[1]->isDone() && batch[2]->isDone(); }));
    }
    EXPECT_LE(Ports(), 3u);
    WebRequest::CloseIdleConnections();
    auto req = WebRequest::Get(m_Server.Url("/small"));
    req->SendWebRequest();
    ASSERT_TRUE(Wait(req));
    EXPECT_EQ(req->result(), WebRequestResult::Success);
    EXPECT_GE(Ports(), 2u);  // a new one after the close
}

// A slow line that keeps delivering outlasts its time-out with a grace; a firm time-out
// cuts it off; a line that stops delivering fails within the grace once the time is up.
TEST_F(TransferTest, ATimeOutWithAGraceGrowsWhileBytesKeepComing) {
    struct Case {
        const char* path;
        int grace;
        bool success;
    };
    for (const Case c : {Case{"/trickle", 1, true}, Case{"/trickle", 0, false}, Case{"/pause", 1, false}}) {
        SCOPED_TRACE(std::string(c.path) + " grace " + std::to_string(c.grace));
        auto sink = std::make_shared<ThreadSink>(m_Buffer);
        auto req = WebRequest::Get(m_Server.Url(c.path), sink);
        req->SetTimeout(1);
        req->SetTimeoutGrace(c.grace);
        const auto t0 = Clock::now();
        req->SendWebRequest();
        ASSERT_TRUE(Wait(req, 15));
        const double took = std::chrono::duration<double>(Clock::now() - t0).count();
        EXPECT_EQ(req->result() == WebRequestResult::Success, c.success) << req->error();
        if (c.success) {
            EXPECT_EQ(sink->bytes.load(), 60000u);
            EXPECT_GT(took, 1.5);
        } else {
            EXPECT_TRUE(req->isTimeout());
            EXPECT_EQ(req->error(), WebRequest::kTimeoutError);
            EXPECT_LT(took, 4.0);  // the pause would last 5 s
            EXPECT_GT(sink->bytes.load(), 0u);  // what arrived before was handed over
        }
    }
}

// A server that answers with bytes that have no status line.
TEST_F(TransferTest, AnAnswerWithoutAStatusLineIsNotHttp) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    std::thread server([fd] {
        const int c = ::accept(fd, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        (void)::recv(c, buf, sizeof buf, 0);
        const char junk[] = "SSH-2.0-OpenSSH_9.2\r\nProtocol mismatch.\n";
        (void)::send(c, junk, sizeof junk - 1, MSG_NOSIGNAL);
        ::close(c);
    });
    auto req = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/patch/zy1_tw.txt");
    req->SendWebRequest();
    ASSERT_TRUE(Wait(req));
    server.join();
    ::close(fd);
    EXPECT_EQ(req->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(req->error(), WebRequest::kNotHttpError);
}

// https against a certificate made here: refused until the device trusts its file,
// which is trusted besides the system's certificates; a file that cannot be read is
// said once and changes nothing.
TEST_F(TransferTest, HttpsTrustsTheDevicesCaFileBesidesTheSystems) {
    const zytest::TestCertificate cert = zytest::MakeSelfSignedCertificate(m_Dir.path());
    ASSERT_FALSE(cert.certPath.empty());
    zytest::TlsFront front(m_Server.port(), cert);
    ASSERT_TRUE(front.ok());
    auto get = [&] {
        auto req = WebRequest::Get(front.Url("/small"));
        req->SendWebRequest();
        EXPECT_TRUE(Wait(req));
        return req;
    };
    auto refused = get();
    EXPECT_EQ(refused->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(refused->error().find("certificate"), std::string::npos) << refused->error();
    EXPECT_EQ(front.Handshakes(), 0);

    DeviceSettings::Set(WebRequest::kCaFileSetting, cert.certPath);
    for (int i = 0; i < 3; ++i) {
        auto ok = get();
        ASSERT_EQ(ok->result(), WebRequestResult::Success) << ok->error();
        EXPECT_EQ(ok->downloadHandler()->text(), m_Body.substr(0, 1000));
    }
    EXPECT_EQ(front.Handshakes(), 1);  // one connection, one handshake, three requests

    m_Log->Clear();
    DeviceSettings::Set(WebRequest::kCaFileSetting, m_Dir / "missing.pem");
    WebRequest::CloseIdleConnections();
    EXPECT_EQ(get()->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(get()->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(m_Log->Count("missing.pem cannot be read"), 1u);
}

}  // namespace
