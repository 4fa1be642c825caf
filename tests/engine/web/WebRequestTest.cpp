/*
 * Runs WebRequest against a real HTTP server inside the test process, from the send to the result,
 * error text, headers and body. The fixture registers its routes and starts the server; a test
 * then sends a request and ticks the engine's frames until isDone, because completion is delivered
 * by a frame and not by the send. The server answers on threads of its own, so what its handlers
 * share with a test is atomic or left unchanged while requests run. Results are read only after
 * that wait.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Records in which frame and on which thread things happen, and whether the
// frame's Update phase has run yet.
class Probe : public Behaviour {
public:
    // Number of the last frame whose Update has run. It stays behind Time::frameCount() until this
    // frame's Update phase reaches the probe.
    uint64_t lastUpdate = 0;

protected:
    void Update() override { lastUpdate = Time::frameCount(); }
};

// The base class is set up first, since the probe is made in the engine that it starts. GoogleTest
// builds a new fixture for each test, so the server's record of requests starts empty and index 0
// is the test's own first request.
class WebRequestTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        probe = GameObject::Create("probe")->AddComponent<Probe>();
        server.http().Get("/text", [](const httplib::Request&, httplib::Response& res) {
            // The line break and the multi-byte characters show that the body comes through byte
            // for byte.
            res.set_content("setup=1\n世界", "text/plain");
        });
        server.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        server.http().Get("/empty", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("", "text/plain");
        });
        server.http().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 1 s timeout that the failure table sets for this route, so the
            // client gives up before the answer is there.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server.http().Get("/to-text", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/text");
        });
        server.http().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            // Leads from http to a local file, a change of protocol that the client must not
            // follow.
            res.set_redirect("file:///etc/hostname");
        });
        server.Start();
    }
    // Ticks frames until the request is done and gives false when the limit of 10 runs out first.
    // Callers assert on it, because the fields of an unfinished request say nothing about its
    // outcome.
    bool Wait(const std::shared_ptr<WebRequest>& r) {
        return m_Rt->Until([&] { return r->isDone(); }, 10.0);
    }
    zytest::LocalHttpServer server;
    Probe* probe = nullptr;
};

TEST_F(WebRequestTest, TextIntoMemoryCompletesInALaterFramesAsyncPhaseOnTheMainThread) {
    auto req = WebRequest::Get(server.Url("/text"));
    req->SetTimeout(5);
    // Taken before the send, so a greater doneIn proves that at least one frame began in between.
    const uint64_t sentIn = Time::frameCount();
    const auto mainThread = std::this_thread::get_id();
    uint64_t doneIn = 0;
    bool beforeUpdate = false, onMain = false;
    auto c = req->completed.Add([&](AsyncOperation&) {
        doneIn = Time::frameCount();
        // Holds only while this frame's Update is still to come: a completion in frame 7 finds
        // lastUpdate at 6 before Update, but at 7 after it, and then the check fails.
        beforeUpdate = probe->lastUpdate < doneIn;
        onMain = std::this_thread::get_id() == mainThread;
    });
    req->SendWebRequest();
    // No frame has run since the send, so the request is still in progress here, however fast the
    // server answered.
    EXPECT_FALSE(req->isDone());
    EXPECT_EQ(req->result(), WebRequestResult::InProgress);
    ASSERT_TRUE(Wait(req));
    EXPECT_GT(doneIn, sentIn);
    EXPECT_TRUE(beforeUpdate);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(req->result(), WebRequestResult::Success);
    EXPECT_FALSE(req->isNetworkError() || req->isHttpError());
    EXPECT_EQ(req->error(), "");
    EXPECT_EQ(req->responseCode(), 200);
    EXPECT_EQ(req->downloadHandler()->text(), "setup=1\n世界");
    // Header names are matched without regard to case; the server sends this one as Content-Type.
    EXPECT_EQ(req->GetResponseHeader("content-type"), "text/plain");
    EXPECT_EQ(req->downloadProgress(), 1.0f);
    EXPECT_TRUE(req->downloadHandler()->isDone());
    // A second send does nothing.
    req->SendWebRequest();
    EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(WebRequestTest, RoutinesAwaitTheRequest) {
    class Fetcher : public Behaviour {
    public:
        std::string text;
        WebRequestResult result = WebRequestResult::InProgress;
        // The address is taken by value so that the coroutine's frame holds its own copy; a
        // reference to the caller's temporary would dangle after the first suspension. The request
        // lives in that frame as well and so outlasts the await.
        Routine Fetch(std::string url) {
            auto req = WebRequest::Get(url);
            co_await req->SendWebRequest();
            // No suspension lies between the two assignments, so once the test sees a finished
            // result the text is set too.
            result = req->result();
            text = std::string(req->downloadHandler()->text());
        }
    };
    auto* f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    f->StartRoutine(f->Fetch(server.Url("/to-text")));  // a redirect is followed
    ASSERT_TRUE(m_Rt->Until([&] { return f->result != WebRequestResult::InProgress; }));
    EXPECT_EQ(f->result, WebRequestResult::Success);
    EXPECT_EQ(f->text, "setup=1\n世界");
}

TEST_F(WebRequestTest, FailuresAreReportedWithTheirKindAndText) {
    const int closed = zytest::ClosedPort();
    // One row for each failure. A code of 0 means that no HTTP status arrived, and a row with an
    // empty error text leaves the wording open.
    const struct {
        std::string url;
        int timeout;
        WebRequestResult result;
        long code;
        const char* error;
    } cases[] = {
        {server.Url("/missing"), 0, WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {server.Url("/nowhere"), 0, WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
        {"http://127.0.0.1:" + std::to_string(closed) + "/x", 0, WebRequestResult::ConnectionError, 0,
         "Cannot connect to destination host"},
        {server.Url("/slow"), 1, WebRequestResult::ConnectionError, 0, "Request timeout"},
        {"empty error address", 5, WebRequestResult::ConnectionError, 0, "Malformed URL"},
        {"file:///etc/hostname", 5, WebRequestResult::ConnectionError, 0, "Unsupported protocol"},
        {"ftp://127.0.0.1/x", 5, WebRequestResult::ConnectionError, 0, "Unsupported protocol"},
        // A redirect to another protocol is not followed; the last status stays readable.
        {server.Url("/to-file"), 5, WebRequestResult::ConnectionError, 302, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto req = WebRequest::Get(c.url);
        req->SetTimeout(c.timeout);
        req->SendWebRequest();
        ASSERT_TRUE(Wait(req));
        EXPECT_EQ(req->result(), c.result);
        // Each row expects one of these two kinds, so exactly one of the flags is up for it.
        EXPECT_EQ(req->isHttpError(), c.result == WebRequestResult::ProtocolError);
        EXPECT_EQ(req->isNetworkError(), c.result == WebRequestResult::ConnectionError);
        EXPECT_EQ(req->responseCode(), c.code);
        if (*c.error) {
            EXPECT_EQ(req->error(), c.error);
        }
        EXPECT_FALSE(req->error().empty());
    }
    // The body of an error status arrives like any other, so its progress reaches 1.
    auto req = WebRequest::Get(server.Url("/missing"));
    req->SendWebRequest();
    ASSERT_TRUE(Wait(req));
    EXPECT_EQ(req->downloadHandler()->text(), "no such file");
    EXPECT_EQ(req->downloadProgress(), 1.0f);
    EXPECT_TRUE(req->downloadHandler()->isDone());
}

TEST_F(WebRequestTest, AnInMemoryAnswerLargerThanItsLimitIsRefusedAndNotReadOn) {
    constexpr uint64_t kLimit = DownloadHandlerBuffer::kDefaultLimit;
    // Counted by the handlers on the server's threads and read by the test's thread, hence atomic.
    std::atomic<uint64_t> sentAnnounced{0}, sentChunked{0};
    // 64 KiB, so 64 pieces make up the 4 MiB limit and 2048 pieces the full 128 MiB.
    const std::string piece(64 * 1024, 'z');
    // Announces 128 MiB; sends at a walking pace, so a reader that takes it all takes long.
    server.http().Get("/announced", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(128u << 20, "text/plain", [&](size_t, size_t length, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The provider is told how much is still to be sent; taking the smaller size keeps the
            // last write within the announced length.
            sentAnnounced += std::min(length, piece.size());
            return sink.write(piece.data(), std::min(length, piece.size()));
        });
    });
    // No length at all: chunk after chunk, up to 128 MiB.
    server.http().Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            // The offset counts the bytes sent so far, so the stream ends by itself after 2048
            // pieces if the reader takes them all.
            if (offset >= (128u << 20)) {
                sink.done();
                return true;
            }
            sentChunked += piece.size();
            return sink.write(piece.data(), piece.size());
        });
    });
    // Exactly the limit, the largest body that still fits; /one-more adds a single byte to stand
    // just past it.
    const std::string exact(kLimit, 'e');
    server.http().Get("/exact", [&](const httplib::Request&, httplib::Response& res) { res.set_content(exact, "text/plain"); });
    server.http().Get("/one-more", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(exact + "x", "text/plain");
    });

    // The number is kLimit written out, so a change of the default limit has to be made here too.
    const std::string tooLarge = "The answer is larger than the limit of 4194304 bytes";
    for (const char* path : {"/announced", "/chunked", "/one-more"}) {
        SCOPED_TRACE(path);
        auto req = WebRequest::Get(server.Url(path));
        req->SendWebRequest();
        ASSERT_TRUE(Wait(req));
        EXPECT_EQ(req->result(), WebRequestResult::DataProcessingError);
        EXPECT_EQ(req->error(), tooLarge);
        // Without an announced length the excess shows only as bytes arrive, so some of the body
        // may have been taken, but no more than the limit.
        EXPECT_LE(req->downloadedBytes(), kLimit);
        EXPECT_LE(req->downloadHandler()->data().size(), kLimit);
        // Refused on its announced length: no byte of its body is taken.
        if (std::string_view(path) == "/announced") {
            EXPECT_EQ(req->downloadedBytes(), 0u);
        }
    }
    EXPECT_LT(sentAnnounced.load(), kLimit);  // the connection closed at its head
    // The reader stopped near the limit: what the server got out is what the socket
    // buffers held beyond it, far from the 128 MiB it would send.
    EXPECT_LT(sentChunked.load(), 64u << 20);
    // The limit is inclusive: 4194304 bytes succeed where 4194305 were refused above.
    auto req = WebRequest::Get(server.Url("/exact"));
    req->SendWebRequest();
    ASSERT_TRUE(Wait(req));
    EXPECT_EQ(req->result(), WebRequestResult::Success) << req->error();
    EXPECT_EQ(req->downloadHandler()->data().size(), kLimit);
    // A handler of its own limit: none at all takes the whole answer.
    auto unlimited = WebRequest::Get(server.Url("/one-more"), std::make_shared<DownloadHandlerBuffer>(0));
    unlimited->SendWebRequest();
    ASSERT_TRUE(Wait(unlimited));
    EXPECT_EQ(unlimited->result(), WebRequestResult::Success) << unlimited->error();
    EXPECT_EQ(unlimited->downloadHandler()->data().size(), kLimit + 1);
}

TEST_F(WebRequestTest, AnEmptyBodySucceedsWithFullProgress) {
    auto req = WebRequest::Get(server.Url("/empty"));
    req->SendWebRequest();
    ASSERT_TRUE(Wait(req));
    EXPECT_EQ(req->result(), WebRequestResult::Success);
    EXPECT_EQ(req->contentLength(), 0);
    EXPECT_TRUE(req->downloadHandler()->text().empty());
    // With a length of 0 there is no share of bytes to work out, so a finished request has to
    // report 1 by itself.
    EXPECT_EQ(req->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, HeadersWithLineBreaksAreRefused) {
    auto req = WebRequest::Get(server.Url("/text"));
    // Let through, the line break would end the Range header and make the rest a header of its
    // own. A break in the name, an empty name and a colon in the name are refused as well.
    EXPECT_FALSE(req->SetRequestHeader("Range", "bytes=0-1\r\nX-Injected: 1"));
    EXPECT_FALSE(req->SetRequestHeader("X-A\nB", "1"));
    EXPECT_FALSE(req->SetRequestHeader("", "1"));
    EXPECT_FALSE(req->SetRequestHeader("X:Y", "1"));
    EXPECT_TRUE(req->SetRequestHeader("X-Build", "100"));
    EXPECT_TRUE(req->SetRequestHeader("x-build", "101"));  // replaces
    EXPECT_EQ(req->GetRequestHeader("X-BUILD"), "101");
    // One logged error for each of the four refusals; the two accepted calls add none.
    EXPECT_EQ(m_Log->errors().size(), 4u);
    req->SendWebRequest();
    // Headers are fixed once the request is sent.
    EXPECT_FALSE(req->SetRequestHeader("X-Late", "1"));
    ASSERT_TRUE(Wait(req));
    // The server's side of the check: the replaced value arrived, and nothing of the refused
    // headers did.
    EXPECT_EQ(server.HeaderOf(0, "X-Build"), "101");
    EXPECT_EQ(server.HeaderOf(0, "X-Injected"), "");
    EXPECT_EQ(server.HeaderOf(0, "Range"), "");
}

}  // namespace
