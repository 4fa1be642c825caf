#include <gtest/gtest.h>

#include <filesystem>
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

struct Outcome {
    int completes = 0;
    int failures = 0;
    std::string error;
    bool ended = false;
};

engine::Routine Download(HttpDownload& w, std::string url, std::string folder, BundleVersion::BundleCRC e, Outcome* o) {
    auto completed = [o](const BundleVersion::BundleCRC&) { ++o->completes; };
    co_await w.Start(std::move(url), std::move(folder), std::move(e), completed);
    o->ended = true;
}

engine::Routine Fetch(HttpDownload& w, std::string url, std::string path, std::vector<uint8_t>* out, bool* ended) {
    co_await w.Start(std::move(url), std::move(path), *out);
    *ended = true;
}

class DownloadWorkerTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Data = engine::Application::persistentDataPath() + "/Data/";
        engine::Files::CreateDirectory(m_Data);
        m_Host = engine::GameObject::Create("host")->AddComponent<Host>();
        HttpDownload::ErrorDelegate = [this](const BundleVersion::BundleCRC&, HttpDownload& w) {
            ++m_Outcome.failures;
            m_Outcome.error = w.Error();
            w.Abort();
        };
    }
    void TearDown() override {
        HttpDownload::ErrorDelegate = nullptr;
        EngineTest::TearDown();
    }
    // Runs one file download of `e` from `server` to its end.
    void Run(const patchtest::PatchServer& server, const BundleVersion::BundleCRC& e) {
        m_Outcome = {};
        m_Host->StartRoutine(Download(m_Worker, server.Url(e.bundleName), m_Data, e, &m_Outcome));
        ASSERT_TRUE(m_Rt->Until([&] { return m_Outcome.ended; }, 30));
        EXPECT_TRUE(m_Worker.IsDone());
    }
    std::vector<uint8_t> Read(const std::string& name) {
        std::vector<uint8_t> b;
        engine::Files::ReadAllBytes(m_Data + name, b);
        return b;
    }
    void Write(const std::string& name, const std::vector<uint8_t>& b, size_t n) {
        engine::Files::CreateDirectory(engine::Files::DirectoryName(m_Data + name));
        engine::Files::WriteAllBytes(m_Data + name, b.data(), n);
    }
    zytest::TempDir m_Tree;
    std::string m_Data;
    Host* m_Host = nullptr;
    HttpDownload m_Worker;
    Outcome m_Outcome;
};

TEST(DownloadTimeout, ThirtySecondsPerStartedBlock) {
    const std::pair<int64_t, int32_t> cases[] = {{1, 30}, {1048586, 30}, {1048587, 60}, {3 * 1048586, 90}, {0, 0}};
    for (auto [size, seconds] : cases) EXPECT_EQ(HttpDownload::TimeoutFor(size), seconds) << size;
    EXPECT_EQ(HttpDownload::MEGA_BYTE, 1048586);
}

TEST_F(DownloadWorkerTest, FileOfTheListedSizeIsCompleteWithoutARequest) {
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(5000, 1);
    server.Put("ui/data_a", bytes);
    ASSERT_TRUE(server.Start());
    Write("ui/data_a", bytes, bytes.size());
    Run(server, Entry("ui/data_a", bytes));
    EXPECT_EQ(m_Outcome.completes, 1);
    EXPECT_FLOAT_EQ(m_Worker.Progress(), 1.0f);
    Run(server, Entry("empty", {}));  // 0 bytes: complete at once, the file made empty
    EXPECT_EQ(m_Outcome.completes, 1);
    EXPECT_EQ(engine::Files::Size(m_Data + "empty"), 0);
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
    EXPECT_EQ(server.Log(), std::vector<std::string>{"GET /patch/Android/db/data_big bytes=3000000-5000000"});
    EXPECT_EQ(Read("db/data_big"), bytes);
    EXPECT_FALSE(engine::Files::Exists(m_Data + "db/data_big.download"));
}

TEST_F(DownloadWorkerTest, RangeAnsweredWithTheWholeFileRestartsFromZero) {
    patchtest::PatchServer server(m_Tree.path());
    const auto bytes = Noise(2000000, 3);
    server.Put("data_norange", bytes);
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
        EXPECT_LE(engine::Files::Size(m_Data + c.name + ".download"), 0) << c.name;
    }
}

TEST_F(DownloadWorkerTest, BrokenConnectionKeepsWhatArrivedForTheNextTry) {
    const auto bytes = Noise(3000000, 7);
    {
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
    EXPECT_LE(kept, 1500000);
    patchtest::PatchServer server(m_Tree.path());
    ASSERT_TRUE(server.Start());
    Run(server, Entry("data_brk", bytes));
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
    listed.CRC ^= 0x1234;
    Run(server, listed);
    EXPECT_EQ(m_Outcome.completes, 1);  // the completion's own check refuses it
    EXPECT_FALSE(engine::Files::Exists(m_Data + "data_bad"));
    EXPECT_FALSE(engine::Files::Exists(m_Data + "data_bad.download"));
}

TEST_F(DownloadWorkerTest, NamesThatLeaveTheDataFolderAreRefusedWithoutARequest) {
    patchtest::PatchServer server(m_Tree.path());
    server.Put("x", Noise(10, 1));
    ASSERT_TRUE(server.Start());
    for (const char* name : {"../x", "/etc/x", "a/../../x", "a\\x"}) {
        Run(server, {name, 0, 10});
        EXPECT_EQ(m_Outcome.failures, 1) << name;
        EXPECT_EQ(m_Outcome.error, "refused file name") << name;
        EXPECT_EQ(m_Outcome.completes, 0) << name;
    }
    EXPECT_TRUE(server.Log().empty());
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
    EXPECT_TRUE(engine::Files::ListFiles(outside, true).empty());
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
    EXPECT_TRUE(engine::Files::IsDirectory(m_Data + "sub"));
    ended = false;
    got.clear();
    m_Host->StartRoutine(Fetch(m_Worker, server.Url("missing"), m_Data + "version", &got, &ended));
    ASSERT_TRUE(m_Rt->Until([&] { return ended; }, 20));
    EXPECT_FALSE(m_Worker.IsDone());
    EXPECT_TRUE(got.empty());
    EXPECT_NE(m_Worker.Error().find("404"), std::string::npos);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, m_Worker.Error()));
}

}  // namespace
