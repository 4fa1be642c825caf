/*
 * Tests the static form of a download helper that retries a request and reports once through a
 * callback. A local HTTP server fails a chosen number of requests or answers late, and the fixture
 * runs the routine to its end and returns what the callback saw. The server's hit counter shows
 * how many tries were really made.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "client/boot/HttpDownload.h"
#include "engine/core/GameObject.h"
#include "engine/web/WebRequest.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

namespace {

class HttpDownloadTest : public zytest::EngineTest {
protected:
    struct Outcome {
        int calls = 0;
        bool success = false;
        std::string text;
        std::string error;
    };

    void SetUp() override {
        zytest::EngineTest::SetUp();
        // Answers 500 to the first m_Failures requests of /flaky, then the body.
        m_Http.http().Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
            // fetch_add returns the count before this request. With m_Failures at 2, the counts 0
            // and 1 are answered with 500 and the count 2 gets the body.
            if (m_Hits.fetch_add(1) < m_Failures) {
                res.status = 500;
                res.set_content("broken", "text/plain");
            } else {
                res.set_content("tag=path\n", "text/plain");
            }
        });
        m_Http.http().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the limit of 1 second that the timeout test sets, so the answer comes
            // too late.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        m_Http.Start();
        m_Host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
    }

    // The callback writes into a local variable by reference, so the function waits for the
    // routine to end before it returns that variable.
    Outcome Fetch(const std::string& url, int tries, int timeout) {
        Outcome out;
        auto handle = m_Host->StartRoutine(HttpDownload::Start(url, tries, timeout, [&out](engine::WebRequest& r, bool ok) {
            ++out.calls;
            out.success = ok;
            out.error = r.error();
            // The text is copied into a string of its own because the request may not outlive the
            // callback. The handler can be null, and then the text stays empty.
            if (r.downloadHandler()) out.text = std::string(r.downloadHandler()->text());
        }));
        EXPECT_TRUE(m_Rt->Until([&] { return !handle.IsRunning(); }, 20)) << url;
        return out;
    }

    zytest::LocalHttpServer m_Http;
    // Atomic because the server's handler raises it outside the test's thread.
    std::atomic<int> m_Hits{0};
    int m_Failures = 0;
    engine::Behaviour* m_Host = nullptr;
};

TEST_F(HttpDownloadTest, RetriesAtOnceOnAnHttpErrorUntilTheTriesAreUsed) {
    // The expected requests are the smaller of failures + 1 and the tries, with at least one try.
    // So 2 failures with 3 tries give 3 requests, while 5 failures with 0 tries give 1.
    struct Case {
        int failures, tries;
        bool success;
        int requests;
        const char* text;
    } cases[] = {
        {0, 3, true, 1, "tag=path\n"},  // the first answer counts
        {2, 3, true, 3, "tag=path\n"},  // the third try succeeds
        {3, 3, false, 3, "broken"},     // every try failed: the last request's body and error
        {5, 1, false, 1, "broken"},
        {5, 0, false, 1, "broken"},     // no tries still makes one request
    };
    for (const Case& c : cases) {
        // Both values are set before the fetch, since the handler compares them on every request.
        m_Hits = 0;
        m_Failures = c.failures;
        const Outcome o = Fetch(m_Http.Url("/flaky"), c.tries, 5);
        SCOPED_TRACE(testing::Message() << c.failures << " failures, " << c.tries << " tries");
        // The callback must come once per fetch, not once per try.
        EXPECT_EQ(o.calls, 1);
        EXPECT_EQ(o.success, c.success);
        EXPECT_EQ(m_Hits.load(), c.requests);
        EXPECT_EQ(o.text, c.text);
        EXPECT_EQ(o.error, c.success ? "" : "HTTP/1.1 500 Internal Server Error");
    }
}

TEST_F(HttpDownloadTest, NetworkErrorsAndTimeOutsFailWithTheRequestsErrorText) {
    // Nothing listens on this port, so every connection is refused. Three tries must still end in
    // a single callback.
    const Outcome refused = Fetch("http://127.0.0.1:" + std::to_string(zytest::ClosedPort()) + "/x", 3, 5);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.calls, 1);
    EXPECT_EQ(refused.error, "Cannot connect to destination host");

    // A single try keeps the test short, as each timeout costs a full second.
    const Outcome slow = Fetch(m_Http.Url("/slow"), 1, 1);
    EXPECT_FALSE(slow.success);
    EXPECT_EQ(slow.error, "Request timeout");

    // An empty address is requested as a text that names no server.
    const Outcome empty = Fetch("", 2, 5);
    EXPECT_FALSE(empty.success);
    EXPECT_EQ(empty.calls, 1);
    // Only the presence of an error text is required here, not its wording.
    EXPECT_FALSE(empty.error.empty());
}

}  // namespace
