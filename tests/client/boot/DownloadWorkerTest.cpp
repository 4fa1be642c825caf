/*
 * Exercises a download worker against local servers, both in its file form, which writes a
 * temporary file beside the bundle, and in its memory form, which fills a vector. The fixture
 * starts a coroutine on a host object, steps the engine until the coroutine ends, then compares
 * callback counts, error text, files on disk and the server's request log. Failures arrive through
 * a static delegate and completions through a callback, so each test can tell the two apart. The
 * delegate and the time limits are shared by the whole process and are put back after each test.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <atomic>
#include <filesystem>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include "client/boot/HttpDownload.h"
#include "tests/client/boot/PatchTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestSupport.h"

using patchtest::Entry;
using patchtest::Host;
using patchtest::Noise;

namespace {

// What one download reported. The completion callback raises completes, the fixture's
// ErrorDelegate raises failures and copies the text, and ended is set once the awaited Start has
// returned.
struct Outcome {
    int completes = 0;
    int failures = 0;
    std::string error;
    bool ended = false;
};

// The strings and the entry are taken by value because the coroutine outlives the expression that
// starts it. The worker and the outcome are held by reference and pointer, so they must live until
// ended is set. That flag comes last, so a poller that sees it also sees the final counts.
engine::Routine Download(HttpDownload& w, std::string url, std::string folder, BundleVersion::BundleCRC e, Outcome* o) {
    auto completed = [o](const BundleVersion::BundleCRC&) { ++o->completes; };
    co_await w.Start(std::move(url), std::move(folder), std::move(e), completed);
    o->ended = true;
}

// Uses the memory form of Start, which is given no listed size or checksum. The vector and the
// flag must outlive the routine.
engine::Routine Fetch(HttpDownload& w, std::string url, std::string path, std::vector<uint8_t>* out, bool* ended) {
    co_await w.Start(std::move(url), std::move(path), *out);
    *ended = true;
}

class DownloadWorkerTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Ends in a slash, so bundle names can be appended directly.
        m_Data = engine::Application::persistentDataPath() + "/Data/";
        engine::Files::CreateDirectory(m_Data);
        m_Host = engine::GameObject::Create("host")->AddComponent<Host>();
        // The delegate is static and captures this fixture, so TearDown has to clear it before the
        // fixture goes away. The error text is copied before Abort is called on the worker.
        HttpDownload::ErrorDelegate = [this](const BundleVersion::BundleCRC&, HttpDownload& w) {
            ++m_Outcome.failures;
            m_Outcome.error = w.Error();
            w.Abort();
        };
    }
    void TearDown() override {
        HttpDownload::ErrorDelegate = nullptr;
        // Tests shorten these static limits. Without the reset, a limit of 1 would carry over into
        // later tests in the same process.
        HttpDownload::MemoryFetchTimeout = 15;
        HttpDownload::BlockTimeout = 30;
        EngineTest::TearDown();
    }
    // Runs one file download of `e` from `url` to its end.
    void RunUrl(const std::string& url, const BundleVersion::BundleCRC& e) {
        // Starts from zero, so the counts belong to this run alone even when a test calls it
        // several times.
        m_Outcome = {};
        m_Host->StartRoutine(Download(m_Worker, url, m_Data, e, &m_Outcome));
        ASSERT_TRUE(m_Rt->Until([&] { return m_Outcome.ended; }, 30));
    }
    // Runs one file download of `e` from `server` to its end.
    void Run(const patchtest::PatchServer& server, const BundleVersion::BundleCRC& e) {
        m_Outcome = {};
        m_Host->StartRoutine(Download(m_Worker, server.Url(e.bundleName), m_Data, e, &m_Outcome));
        ASSERT_TRUE(m_Rt->Until([&] { return m_Outcome.ended; }, 30));
        // After the file form has ended, IsDone holds for failed runs too, so success has to be
        // read from the counts. The memory form differs: there it stays false after a failure.
        EXPECT_TRUE(m_Worker.IsDone());
    }
    std::vector<uint8_t> Read(const std::string& name) {
        std::vector<uint8_t> b;
        engine::Files::ReadAllBytes(m_Data + name, b);
        return b;
    }
    // Writes only the first n bytes of b, which is how tests make partial files; n must not exceed
    // b.size(). The parent folder is made first because names such as ui/data_a contain one.
    void Write(const std::string& name, const std::vector<uint8_t>& b, size_t n) {
        engine::Files::CreateDirectory(engine::Files::DirectoryName(m_Data + name));
        engine::Files::WriteAllBytes(m_Data + name, b.data(), n);
    }
    // The folder behind every PatchServer in a test. What one server was given is still there for
    // a second server started on the same path.
    zytest::TempDir m_Tree;
    std::string m_Data;
    Host* m_Host = nullptr;
    HttpDownload m_Worker;
    Outcome m_Outcome;
};

TEST(DownloadTimeout, ThirtySecondsPerStartedBlock) {
    // The size is divided by MEGA_BYTE and rounded up, then multiplied by 30. So 1048586 bytes are
    // one block and 30 seconds, one byte more starts a second block and gives 60, and 0 bytes have
    // no block and no time.
    const std::pair<int64_t, int32_t> cases[] = {{1, 30}, {1048586, 30}, {1048587, 60}, {3 * 1048586, 90}, {0, 0}};
    for (auto [size, seconds] : cases) EXPECT_EQ(HttpDownload::TimeoutFor(size), seconds) << size;
    EXPECT_EQ(HttpDownload::MEGA_BYTE, 1048586);
}

TEST_F(DownloadWorkerTest, FileOfTheListedSizeIsCompleteWithoutARequest) {
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(5000, 1);
    server.Put("ui/data_a", bytes);
    ASSERT_TRUE(server.Start());
    // Placed under the final name, not the .download name, so the worker finds a finished bundle.
    Write("ui/data_a", bytes, bytes.size());
    Run(server, Entry("ui/data_a", bytes));
    EXPECT_EQ(m_Outcome.completes, 1);
    EXPECT_FLOAT_EQ(m_Worker.Progress(), 1.0f);
    Run(server, Entry("empty", {}));  // 0 bytes: complete at once, the file made empty
    EXPECT_EQ(m_Outcome.completes, 1);
    EXPECT_EQ(engine::Files::Size(m_Data + "empty"), 0);
    // Covers both runs: neither the present file nor the empty one caused a request.
    EXPECT_TRUE(server.Log().empty());
}

TEST_F(DownloadWorkerTest, PartialFileResumesWithARange) {
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(5000000, 2);
    server.Put("db/data_big", bytes);
    ASSERT_TRUE(server.Start());
    Write("db/data_big.download", bytes, 3000000);
    Write("db/data_big", Noise(10, 9), 10);  // the old bundle stays until the new one is whole
    Run(server, Entry("db/data_big", bytes));
    EXPECT_EQ(m_Outcome.failures, 0);
    EXPECT_EQ(m_Outcome.completes, 1);
    // The range starts at the size of the partial file and ends at the listed size. That is one
    // past the last byte index, 4999999; HTTP lets a server cut such an end down to the last byte.
    EXPECT_EQ(server.Log(), std::vector<std::string>{"GET /patch/Android/db/data_big bytes=3000000-5000000"});
    EXPECT_EQ(Read("db/data_big"), bytes);
    EXPECT_FALSE(engine::Files::Exists(m_Data + "db/data_big.download"));
}

TEST_F(DownloadWorkerTest, RangeAnsweredWithTheWholeFileRestartsFromZero) {
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(2000000, 3);
    server.Put("data_norange", bytes);
    // The quirk makes the server ignore the range. Appending its full body to the 1500000 bytes
    // already held would give 3500000 bytes, so the worker has to drop them and write from the
    // start.
    ASSERT_TRUE(server.Start("--patch-quirk Android/data_norange=norange"));
    Write("data_norange.download", bytes, 1500000);
    Run(server, Entry("data_norange", bytes));
    EXPECT_EQ(m_Outcome.failures, 0);
    EXPECT_EQ(m_Outcome.completes, 1);
    EXPECT_EQ(Read("data_norange"), bytes);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "whole file instead of a range"));
}

TEST_F(DownloadWorkerTest, TooLongPartialFileStartsAgain) {
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(300000, 4);
    server.Put("data_c", bytes);
    ASSERT_TRUE(server.Start());
    // With 400000 bytes held for a file of 300000, there is no remainder to ask for. The dash in
    // the log below stands for a request without a range.
    Write("data_c.download", Noise(400000, 5), 400000);
    Run(server, Entry("data_c", bytes));
    EXPECT_EQ(server.Log(), std::vector<std::string>{"GET /patch/Android/data_c -"});
    EXPECT_EQ(Read("data_c"), bytes);
}

// A failed request is one failure with the request's own text, never also a
// completion whose check would count it again as a bad checksum.
TEST_F(DownloadWorkerTest, AFailedRequestIsOneFailureWithItsOwnTextAndNoCompletion) {
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(100000, 6);
    for (const char* name : {"data_err", "data_503", "data_loop"}) server.Put(name, bytes);
    ASSERT_TRUE(server.Start("--patch-quirk Android/data_err=error --patch-quirk Android/data_503=error503"
                             " --patch-quirk Android/data_loop=redirect"));
    struct Case {
        const char* name;
        // An empty text marks the redirect loop, where only the word "redirect" is looked for
        // instead of an exact message.
        const char* error;
    };
    for (const Case c : {Case{"data_err", "HTTP/1.1 500 Internal Server Error"}, Case{"data_503", "HTTP/1.1 503 Error"},
                         Case{"data_loop", ""}}) {
        Run(server, Entry(c.name, bytes));
        EXPECT_EQ(m_Outcome.failures, 1) << c.name;
        EXPECT_EQ(m_Outcome.completes, 0) << c.name;  // the error page arrived whole, and is no file
        if (*c.error) {
            EXPECT_EQ(m_Outcome.error, c.error);
        } else {
            EXPECT_NE(m_Outcome.error.find("redirect"), std::string::npos) << m_Outcome.error;
        }
        EXPECT_FALSE(engine::Files::Exists(m_Data + c.name)) << c.name;
        // Bytes of an error page left here would be taken for the start of the bundle by the next
        // try, which would resume after them.
        EXPECT_LE(engine::Files::Size(m_Data + c.name + ".download"), 0) << c.name;
    }
}

TEST_F(DownloadWorkerTest, BrokenConnectionKeepsWhatArrivedForTheNextTry) {
    const auto bytes = Noise(3000000, 7);
    {
        // The scope ends this server before the second one starts, so the retry meets a server
        // without the quirk and with its own log. The served file stays in m_Tree.
        patchtest::PatchServer server(m_Tree.path());
        server.Put("data_brk", bytes);
        ASSERT_TRUE(server.Start("--patch-quirk Android/data_brk=break"));
        Run(server, Entry("data_brk", bytes));
        EXPECT_EQ(m_Outcome.failures, 1);
        EXPECT_FALSE(m_Outcome.error.empty());
        EXPECT_EQ(m_Outcome.completes, 0);
        EXPECT_FALSE(engine::Files::Exists(m_Data + "data_brk"));
    }
    const int64_t kept = engine::Files::Size(m_Data + "data_brk.download");
    EXPECT_GT(kept, 0);
    // Half of the 3000000 bytes is the most that may have arrived before the break.
    EXPECT_LE(kept, 1500000);
    patchtest::PatchServer server(m_Tree.path());
    ASSERT_TRUE(server.Start());
    Run(server, Entry("data_brk", bytes));
    // The offset must equal the size found on disk: a smaller one would fetch bytes twice, a
    // larger one would leave a gap.
    EXPECT_EQ(server.Log(), std::vector<std::string>{"GET /patch/Android/data_brk bytes=" + std::to_string(kept) +
                                                     "-3000000"});
    EXPECT_EQ(Read("data_brk"), bytes);
}

TEST_F(DownloadWorkerTest, WrongContentNeverStandsUnderTheBundleName) {
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(200000, 8);
    server.Put("data_bad", bytes);
    ASSERT_TRUE(server.Start());
    auto listed = Entry("data_bad", bytes);
    // Only the checksum is altered. The size still matches, so the download runs to its full
    // length and nothing but the checksum can refuse it.
    listed.CRC ^= 0x1234;
    Run(server, listed);
    EXPECT_EQ(m_Outcome.completes, 1);  // the completion's own check refuses it
    EXPECT_FALSE(engine::Files::Exists(m_Data + "data_bad"));
    // The temporary file has to go as well. It already has the listed length, so keeping it would
    // carry the wrong content into the next try.
    EXPECT_FALSE(engine::Files::Exists(m_Data + "data_bad.download"));
}

TEST_F(DownloadWorkerTest, NamesThatLeaveTheDataFolderAreRefusedWithoutARequest) {
    patchtest::PatchServer server(m_Tree.path());
    server.Put("x", Noise(10, 1));
    ASSERT_TRUE(server.Start());
    // Covers a step to the parent, an absolute path, a parent step hidden behind a folder, and a
    // backslash.
    for (const char* name : {"../x", "/etc/x", "a/../../x", "a\\x"}) {
        Run(server, {name, 0, 10});
        EXPECT_EQ(m_Outcome.failures, 1) << name;
        EXPECT_EQ(m_Outcome.error, "refused file name") << name;
        EXPECT_EQ(m_Outcome.completes, 0) << name;
    }
    EXPECT_TRUE(server.Log().empty());
    // This is where "../x" would land, since m_Data is the Data folder directly below this path.
    EXPECT_FALSE(engine::Files::Exists(engine::Application::persistentDataPath() + "/x"));
}

TEST_F(DownloadWorkerTest, ALinkInsideTheDataFolderThatLeadsOutIsRefusedWithoutARequest) {
    patchtest::PatchServer server(m_Tree.path());
    const auto body = Noise(10, 1);
    server.Put("ui/data_ui_login", body);
    server.Put("data_leaf", body);
    ASSERT_TRUE(server.Start());
    const std::string outside = engine::Application::persistentDataPath() + "/outside";
    engine::Files::CreateDirectory(outside);
    // Both names look harmless as text, so the refusal has to come from following links on disk.
    // Here a folder in the bundle's path leads out; in the second case only the .download name
    // does.
    std::filesystem::create_directory_symlink(outside, m_Data + "ui");
    // The temporary file's name leads out too.
    std::filesystem::create_symlink(outside + "/leaf", m_Data + "data_leaf.download");
    for (const char* name : {"ui/data_ui_login", "data_leaf"}) {
        Run(server, Entry(name, body));
        EXPECT_EQ(m_Outcome.failures, 1) << name;
        EXPECT_EQ(m_Outcome.error, "refused file name") << name;
        EXPECT_EQ(m_Outcome.completes, 0) << name;
    }
    EXPECT_TRUE(server.Log().empty());
    // The recursive listing shows that nothing was written through either link.
    EXPECT_TRUE(engine::Files::ListFiles(outside, true).empty());
}

// The bytes reach the temporary file while the transfer runs, not at its end: a
// process killed now would resume after them.
TEST_F(DownloadWorkerTest, TheBytesReachTheFileWhileTheyArrive) {
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(6000000, 21);
    server.Put("audio/data_big", bytes);
    ASSERT_TRUE(server.Start("--patch-rate 3000000"));  // two seconds for the file
    m_Outcome = {};
    m_Host->StartRoutine(Download(m_Worker, server.Url("audio/data_big"), m_Data, Entry("audio/data_big", bytes),
                                  &m_Outcome));
    const std::string temp = m_Data + "audio/data_big.download";
    int64_t midway = 0;
    ASSERT_TRUE(m_Rt->Until([&] {
        const int64_t n = engine::Files::Size(temp);
        // Keeps the largest size seen while the download was still running. The ended check leaves
        // out whatever size is found after the end, which would prove nothing about writing along
        // the way.
        if (!m_Outcome.ended && n > midway) midway = n;
        return m_Outcome.ended;
    }, 30));
    EXPECT_GE(midway, 2000000);  // a third of the file on disk before the transfer ended
    EXPECT_EQ(m_Outcome.completes, 1);
    EXPECT_EQ(Read("audio/data_big"), bytes);
}

// One canned answer per path, sent as it stands to any request (ranges ignored), then
// the connection closes: a server that does not play by the rules.
class CannedServer {
public:
    explicit CannedServer(std::map<std::string, std::string> answers) : m_Answers(std::move(answers)) {
        m_Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        // The port stays 0, which lets the kernel pick a free one; getsockname then writes the
        // chosen port back into the same structure.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(m_Fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_Fd, 8);
        ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_Port = ntohs(a.sin_port);
        // Started last, when the socket is already listening and the port is known, so a client
        // can connect as soon as the constructor returns.
        m_Thread = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends the loop, the join waits for it, and only then is the
    // descriptor closed, so the thread cannot poll a closed one.
    ~CannedServer() {
        m_Stop = true;
        m_Thread.join();
        ::close(m_Fd);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    void Serve() {
        while (!m_Stop) {
            pollfd p{m_Fd, POLLIN, 0};
            // The 50 ms limit brings an idle thread back to check m_Stop. A timeout gives 0 and an
            // error gives -1, and both simply go round again.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept(m_Fd, nullptr, nullptr);
            if (c < 0) continue;
            std::string in;
            char buf[4096];
            // Reads up to the blank line that ends the headers, however the request is split into
            // packets, or until the client closes.
            while (in.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                in.append(buf, static_cast<size_t>(n));
            }
            const size_t sp = in.find(' ');
            // Takes the second word of the request line. In "GET /html HTTP/1.1" the spaces are at
            // 3 and 9, so 5 characters from position 4 give "/html". A request without a space
            // gives an empty path.
            const std::string path = sp == std::string::npos ? "" : in.substr(sp + 1, in.find(' ', sp + 1) - sp - 1);
            const auto it = m_Answers.find(path);
            const std::string out = it == m_Answers.end() ? "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n" : it->second;
            (void)::send(c, out.data(), out.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::map<std::string, std::string> m_Answers;
    int m_Fd = -1;
    int m_Port = 0;
    // Atomic because the destructor sets it on the test's thread while Serve reads it on its own.
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

// A whole answer (200) that cannot be the file: a web page, another length, a body that
// ends early. One failure that says so, and none of it is kept: a partial file stays
// as it was, for the next try to resume.
TEST_F(DownloadWorkerTest, AnAnswerThatCannotBeTheFileIsNotKept) {
    const auto bytes = Noise(5000, 22);
    const std::string page = "<html><body>Not Found</body></html>\n";
    // Each header passed in must bring its own line end, as length does; the blank line before the
    // body is added here.
    auto answer = [](const std::string& status, const std::string& headers, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n" + body;
    };
    auto length = [](const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n"; };
    // The first body has exactly the listed 5000 bytes, so only its content type gives it away.
    // The last has 4000 bytes, which fits its stated range 1000-4999.
    const std::string same(bytes.size(), 'x'), hundred(100, 'y'), part(4000, 'z');
    // These are the true first 37 bytes of the file and come without a Content-Length, so only the
    // count at the close shows that the answer is too short.
    const std::string early(reinterpret_cast<const char*>(bytes.data()), 37);
    // Answers as they stand, whatever the request asked (a range included).
    CannedServer http({
        {"/html", answer("200 OK", "Content-Type: text/html\r\n" + length(page), page)},
        {"/page-of-the-size", answer("200 OK", "Content-Type: text/html; charset=utf-8\r\n" + length(same), same)},
        {"/short", answer("200 OK", "Content-Type: application/octet-stream\r\n" + length(hundred), hundred)},
        {"/ends-early", answer("200 OK", "Content-Type: application/octet-stream\r\n", early)},  // ends with the close
        {"/part-of-another", answer("206 Partial Content",
                                    "Content-Range: bytes 1000-4999/9000\r\n" + length(part), part)},
    });
    struct Case {
        const char* path;
        const char* says;
        // It stays 1000 where the type or length header already rules the answer out. It is 0 for
        // /ends-early, whose 200 answer replaces the file from its start, and for
        // /part-of-another, whose stated total of 9000 contradicts the listed 5000.
        int64_t kept;  // of the 1,000-byte partial file
    };
    for (const Case c : {Case{"/html", "a web page (text/html)", 1000}, Case{"/page-of-the-size", "web page", 1000},
                         Case{"/short", "the answer is 100 bytes, the file has 5000", 1000},
                         Case{"/ends-early", "the answer ended after 37 of 5000 bytes", 0},
                         Case{"/part-of-another", "of a file of another size", 0}}) {
        SCOPED_TRACE(c.path);
        // Written anew for each case, since the one before may have left it empty.
        Write("data_w.download", bytes, 1000);
        RunUrl(http.Url(c.path), Entry("data_w", bytes));
        EXPECT_EQ(m_Outcome.failures, 1);
        EXPECT_EQ(m_Outcome.completes, 0);
        EXPECT_NE(m_Outcome.error.find(c.says), std::string::npos) << m_Outcome.error;
        EXPECT_EQ(m_Worker.LastFailure(), HttpDownload::Failure::WrongAnswer);
        EXPECT_FALSE(engine::Files::Exists(m_Data + "data_w"));
        const auto left = Read("data_w.download");
        EXPECT_EQ(static_cast<int64_t>(left.size()), c.kept);
        // Whatever is left must be a true beginning of the file, as a later range request
        // continues from it.
        EXPECT_TRUE(std::equal(left.begin(), left.end(), bytes.begin()));
    }
    // The partial file then resumes from a server that sends the file.
    patchtest::PatchServer server(m_Tree.path());
    server.Put("data_w", bytes);
    ASSERT_TRUE(server.Start());
    // The last case left the temporary file empty, so the 1000 bytes are put back before the
    // resume.
    Write("data_w.download", bytes, 1000);
    Run(server, Entry("data_w", bytes));
    EXPECT_EQ(m_Outcome.completes, 1);
    EXPECT_EQ(server.Log(), std::vector<std::string>{"GET /patch/Android/data_w bytes=1000-5000"});
    EXPECT_EQ(Read("data_w"), bytes);
}

// A slow line to a server that ignores ranges: a try cannot resume, so the time a
// try may take grows while bytes keep coming, and one try fetches the whole file
// in more than the listed time.
TEST_F(DownloadWorkerTest, ASlowLineWithoutRangesFinishesInOneTryPastItsTime) {
    HttpDownload::BlockTimeout = 1;  // listed time of the file: 1 s; it takes about 2 s
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(80000, 23);
    server.Put("data_slow", bytes);
    // At 40000 bytes per second the 80000 bytes take 2 seconds. The 30000 bytes on disk save
    // nothing, because the server ignores the range.
    ASSERT_TRUE(server.Start("--patch-rate 40000 --patch-quirk Android/data_slow=norange"));
    Write("data_slow.download", bytes, 30000);
    const auto t0 = std::chrono::steady_clock::now();
    Run(server, Entry("data_slow", bytes));
    // Shows that the try really went beyond its listed second. The lower bound stays under the
    // expected 2 seconds to allow for timing differences.
    EXPECT_GT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1500));
    EXPECT_EQ(m_Outcome.failures, 0) << m_Outcome.error;
    EXPECT_EQ(m_Outcome.completes, 1);
    // A single request rules out that the file was completed by a second try.
    EXPECT_EQ(server.Requests("data_slow"), 1u);
    EXPECT_EQ(Read("data_slow"), bytes);
}

// Tries of the memory fetch that time out keep what they received, and the next one
// asks for the rest, until the whole file is in.
TEST_F(DownloadWorkerTest, MemoryFetchTriesResumeWhatTheTryBeforeReceived) {
    HttpDownload::MemoryFetchTimeout = 1;
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(60000, 24);
    server.Put("version", bytes);
    ASSERT_TRUE(server.Start("--patch-rate 25000"));  // 2.4 s for the file
    // The vector, the worker and the path stay the same for all tries and nothing is cleared
    // between them, because a resume builds on what the earlier try left.
    std::vector<uint8_t> got;
    int tries = 0;
    // The bound ends the test if resuming makes no progress.
    while (tries < 8) {
        bool ended = false;
        ++tries;
        m_Host->StartRoutine(Fetch(m_Worker, server.Url("version"), m_Data + "version", &got, &ended));
        ASSERT_TRUE(m_Rt->Until([&] { return ended; }, 20));
        if (m_Worker.IsDone()) break;
        // A try that did not finish must have run out of time; another kind of failure would not
        // show resuming at work.
        EXPECT_EQ(m_Worker.LastFailure(), HttpDownload::Failure::Timeout);
        EXPECT_EQ(m_Worker.Error(), "Request timeout");
    }
    EXPECT_TRUE(m_Worker.IsDone());
    // One second at 25000 bytes per second brings in about 25000 bytes, so 60000 bytes need at
    // least three tries.
    EXPECT_GE(tries, 3);
    EXPECT_EQ(got, bytes);
    const auto log = server.Log();
    ASSERT_EQ(log.size(), static_cast<size_t>(tries));
    EXPECT_EQ(log[0], "GET /patch/Android/version -");
    // Starting from 0 means that the first resume must already ask for an offset above 0, and each
    // later one for a higher offset than the last.
    int64_t last = 0;
    for (size_t i = 1; i < log.size(); ++i) {
        const std::string prefix = "GET /patch/Android/version bytes=";
        ASSERT_EQ(log[i].rfind(prefix, 0), 0u) << log[i];
        // The number is read from just behind the prefix and ends at the dash, so "bytes=25000-"
        // gives 25000.
        const int64_t from = std::atoll(log[i].c_str() + prefix.size());
        EXPECT_GT(from, last) << log[i];
        // The range is left open at the end, as this form of Start is not told the file's size.
        EXPECT_EQ(log[i].back(), '-') << log[i];
        last = from;
    }
}

TEST_F(DownloadWorkerTest, MemoryFetchGivesTheBodyOrTheError) {
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(4000, 9);
    server.Put("version", bytes);
    ASSERT_TRUE(server.Start());
    std::vector<uint8_t> got;
    bool ended = false;
    m_Host->StartRoutine(Fetch(m_Worker, server.Url("version"), m_Data + "sub/version", &got, &ended));
    ASSERT_TRUE(m_Rt->Until([&] { return ended; }, 20));
    EXPECT_TRUE(m_Worker.IsDone());
    EXPECT_EQ(got, bytes);
    // The folder of the given path is created even though the body goes to the vector.
    EXPECT_TRUE(engine::Files::IsDirectory(m_Data + "sub"));
    ended = false;
    // Cleared so that an empty vector afterwards proves the failed fetch put nothing in it, not
    // even the body of the 404 answer.
    got.clear();
    m_Host->StartRoutine(Fetch(m_Worker, server.Url("missing"), m_Data + "version", &got, &ended));
    ASSERT_TRUE(m_Rt->Until([&] { return ended; }, 20));
    EXPECT_FALSE(m_Worker.IsDone());
    EXPECT_TRUE(got.empty());
    EXPECT_NE(m_Worker.Error().find("404"), std::string::npos);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, m_Worker.Error()));
}

}  // namespace
