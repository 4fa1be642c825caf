#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "client/common/CustomEngineLog.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/text/Text.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Debug;
using engine::LogType;
using engine::StackTraceLogType;

class CustomEngineLogTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (LogType t : {LogType::Error, LogType::Assert, LogType::Exception, LogType::Log, LogType::Warning})
            Debug::SetStackTraceLogType(t, StackTraceLogType::None);
        // 2024-03-05 06:07:08 in the test zone (UTC+8).
        engine::LocalTime::SetFixedNow(static_cast<double>(engine::LocalTime::ToUnix({2024, 3, 5, 6, 7, 8})));
    }
    void TearDown() override {
        CustomEngineLog::Stop();
        CustomEngineLog::SetRepeatLimits(CustomEngineLog::RepeatLines, CustomEngineLog::RepeatGap);
        Debug::SetConsoleOutput(true);
        for (LogType t : {LogType::Error, LogType::Assert, LogType::Exception, LogType::Log, LogType::Warning})
            Debug::SetStackTraceLogType(t, StackTraceLogType::ScriptOnly);
        EngineTest::TearDown();
    }
    // Ends this run and starts the next one on the same persistent folder.
    void NextRun() {
        CustomEngineLog::Stop();
        m_Rt.reset();
        m_Rt = std::make_unique<zytest::TestRuntime>(m_Dir / "persistent");
    }
    std::string Path() const { return m_Dir / "persistent/game/error_log.txt"; }
    std::string Content() const {
        std::string s;
        engine::Files::ReadAllText(Path(), s);
        return s;
    }
};

TEST_F(CustomEngineLogTest, TwoRunsEachAppendTheirHeaderAndTheirErrorsOnly) {
    engine::PlayerPrefs::SetString("FastIP", "10.0.0.7");
    engine::PlayerPrefs::SetString("LoginPort", "40001");
    engine::PlayerPrefs::SetString("char_id", "123456");
    EXPECT_EQ(CustomEngineLog::GetLogPathName(), Path());
    EXPECT_TRUE(engine::Files::IsDirectory(m_Dir / "persistent/game"));
    CustomEngineLog::StartErrorLogFile();
    EXPECT_FALSE(engine::Files::Exists(Path()));  // opened at the first message

    Debug::Log("plain line");  // opens the file and writes the header only
    EXPECT_EQ(Content(), "2024/03/05 06:07:08-IP:10.0.0.7, Port:40001, char_id:123456\n");
    Debug::LogWarning("a warning");
    Debug::LogError("first error");
    Debug::LogAssertion("an assertion");
    Debug::LogException("an exception");
    CustomEngineLog::StartErrorLogFile();  // a second start changes nothing
    Debug::LogError("second error");

    NextRun();
    engine::PlayerPrefs::DeleteKey("FastIP");
    engine::PlayerPrefs::DeleteKey("LoginPort");
    engine::PlayerPrefs::DeleteKey("char_id");
    engine::LocalTime::SetFixedNow(static_cast<double>(engine::LocalTime::ToUnix({2024, 3, 6, 21, 0, 9})));
    CustomEngineLog::StartErrorLogFile();
    Debug::LogError("next run");

    EXPECT_EQ(Content(),
              "2024/03/05 06:07:08-IP:10.0.0.7, Port:40001, char_id:123456\n"
              "Error: first error\n\n"
              "Assert: an assertion\n\n"
              "Exception: an exception\n\n"
              "Error: second error\n\n"
              "2024/03/06 21:00:09-IP:, Port:, char_id:\n"
              "Error: next run\n\n");
}

TEST_F(CustomEngineLogTest, EntriesCarryTheirStackTrace) {
    Debug::SetStackTraceLogType(LogType::Error, StackTraceLogType::ScriptOnly);
    CustomEngineLog::StartErrorLogFile();
    Debug::LogError("with trace");
    const auto lines = engine::Text::Split(Content(), '\n');
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "Error: with trace");
    EXPECT_FALSE(lines[2].empty());  // the first frame of the trace
}

TEST_F(CustomEngineLogTest, TheFileStartsOverPastItsCapSoItNeverPassesIt) {
    Debug::SetConsoleOutput(false);
    CustomEngineLog::SetRepeatLimits(0, CustomEngineLog::RepeatGap);  // every line written
    engine::PlayerPrefs::SetString("char_id", "77");
    CustomEngineLog::StartErrorLogFile();
    const std::string filler(1000, 'x');
    int64_t largest = 0;
    bool restarted = false;
    for (int i = 0; i < 2500; ++i) {
        Debug::LogError("entry " + std::to_string(i) + " " + filler);
        const int64_t size = engine::Files::Size(Path());
        if (size < largest) restarted = true;
        largest = std::max(largest, size);
    }
    EXPECT_TRUE(restarted);
    EXPECT_LE(largest, CustomEngineLog::MaxLogBytes);
    const std::string content = Content();
    EXPECT_TRUE(engine::Text::StartsWith(content, "2024/03/05 06:07:08-IP:, Port:, char_id:77\n"));
    EXPECT_TRUE(engine::Text::Contains(content, "Error: entry 2499 "));
    EXPECT_FALSE(engine::Text::Contains(content, "Error: entry 0 "));

    // An entry larger than the whole file keeps what fits after the header.
    Debug::LogError(std::string(static_cast<size_t>(CustomEngineLog::MaxLogBytes) * 2, 'y'));
    EXPECT_LE(engine::Files::Size(Path()), CustomEngineLog::MaxLogBytes);
    EXPECT_TRUE(engine::Text::StartsWith(Content(), "2024/03/05 06:07:08-IP:, Port:, char_id:77\nError: yyy"));

    // A file left over the cap by an earlier run starts over when it is opened.
    NextRun();
    const std::string big(static_cast<size_t>(CustomEngineLog::MaxLogBytes), 'z');
    ASSERT_TRUE(engine::Files::WriteAllText(Path(), big));
    CustomEngineLog::StartErrorLogFile();
    Debug::LogError("after the cap");
    EXPECT_EQ(Content(), "2024/03/05 06:07:08-IP:, Port:, char_id:77\nError: after the cap\n\n");
}

TEST_F(CustomEngineLogTest, ErrorsFromSeveralThreadsAreWrittenWhole) {
    Debug::SetConsoleOutput(false);
    CustomEngineLog::SetRepeatLimits(0, CustomEngineLog::RepeatGap);  // every line written
    CustomEngineLog::StartErrorLogFile();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Debug::LogError("thread " + std::to_string(t) + " entry " + std::to_string(i));
        });
    }
    for (auto& th : threads) th.join();
    const auto lines = engine::Text::Split(Content(), '\n');
    int entries = 0;
    for (const auto& l : lines) {
        if (engine::Text::StartsWith(l, "Error: thread ")) ++entries;
        else EXPECT_TRUE(l.empty() || engine::Text::Contains(l, "-IP:")) << l;
    }
    EXPECT_EQ(entries, 800);
}

TEST_F(CustomEngineLogTest, WithoutItsFolderTheClientGoesOnWithoutAnErrorLog) {
    // A file where the folder should be.
    ASSERT_TRUE(engine::Files::WriteAllText(m_Dir / "persistent/game", "not a folder"));
    CustomEngineLog::StartErrorLogFile();
    EXPECT_TRUE(m_Log->Contains(LogType::Error, "CustomEngineLog.StartErrorLogFile: no error log for this run"));
    Debug::LogError("goes nowhere");
    EXPECT_FALSE(engine::Files::Exists(Path()));
}


// Repeated errors: the clock bursts are timed by is the test's.
class ErrorBurstTest : public CustomEngineLogTest {
protected:
    using Clock = CustomEngineLog::Clock;
    static inline Clock::time_point s_Now{};
    static Clock::time_point Now() { return s_Now; }
    void SetUp() override {
        CustomEngineLogTest::SetUp();
        Debug::SetConsoleOutput(false);
        s_Now = Clock::time_point{} + std::chrono::hours(1);
        CustomEngineLog::SetRepeatLimits(3, std::chrono::seconds(1), &Now);
        // Sites are told apart by their stack traces.
        Debug::SetStackTraceLogType(LogType::Error, StackTraceLogType::ScriptOnly);
        CustomEngineLog::StartErrorLogFile();
    }
    // The entries' first lines (no header, no trace lines).
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const auto& l : engine::Text::Split(Content(), '\n'))
            if (engine::Text::StartsWith(l, "Error: ")) out.push_back(l.substr(7));
        return out;
    }
    // A site is a message's nearest frames: each kind of message is logged
    // from one place under the same nested frames, wherever the test calls it
    // from (an unrolled loop has as many call sites as turns).
    [[gnu::noinline]] static void LogCard(int id) { Debug::LogError("card " + std::to_string(id) + " has no row"); }
    [[gnu::noinline]] static void LogTable(int which) {
        Debug::LogError(std::string("table ") + (which == 0 ? "C_Card" : "C_Mission") + " is missing");
    }
    [[gnu::noinline]] static void Nested(int depth, void (*log)(int), int arg) {
        if (depth > 0)
            Nested(depth - 1, log, arg);
        else
            log(arg);
        asm volatile("" ::: "memory");  // not a tail call: every level keeps its frame
    }
    static void BadCard(int id) { Nested(8, &LogCard, id); }
    static void BadTable(const char* name) { Nested(8, &LogTable, std::string(name) == "C_Card" ? 0 : 1); }
    static void Advance(std::chrono::milliseconds ms) { s_Now += ms; }
};

TEST_F(ErrorBurstTest, ABurstFromOneSiteIsWrittenInPartThenCountedEveryOtherProblemKeepsItsLine) {
    for (int id = 1; id <= 8; ++id) {
        BadCard(id);
        // Another site; and from it, a text that differs in more than its numbers.
        if (id == 5 || id == 6) BadTable(id == 5 ? "C_Card" : "C_Mission");
        Advance(std::chrono::milliseconds(10));
    }
    // Each line is on disk as soon as it is written.
    const std::vector<std::string> during = {
        "card 1 has no row", "card 2 has no row", "card 3 has no row",
        "(more messages from this site are counted, not written; their number follows)",
        "table C_Card is missing", "table C_Mission is missing"};
    EXPECT_EQ(Entries(), during);
    EXPECT_EQ(m_Log->Count("has no row") + m_Log->Count("is missing"), 10u);  // listeners still hear every message
    // The burst is summarised when it ends: at the run's end here.
    CustomEngineLog::Stop();
    std::vector<std::string> after = during;
    after.push_back("5 more messages from this site (the last: card 8 has no row)");
    EXPECT_EQ(Entries(), after);
}

TEST_F(ErrorBurstTest, AGapEndsABurstItsCountIsWrittenAndTheNextBurstStartsInFull) {
    struct Case {
        const char* what;
        std::chrono::milliseconds pause;  // before the second burst
        std::vector<std::string> entries;
    } cases[] = {
        {"within the gap: one burst", std::chrono::milliseconds(900),
         {"card 1 has no row", "card 2 has no row", "card 3 has no row",
          "(more messages from this site are counted, not written; their number follows)"}},
        {"past the gap: two bursts", std::chrono::milliseconds(1100),
         {"card 1 has no row", "card 2 has no row", "card 3 has no row",
          "(more messages from this site are counted, not written; their number follows)",
          "2 more messages from this site (the last: card 5 has no row)", "card 6 has no row",
          "card 7 has no row", "card 8 has no row",
          "(more messages from this site are counted, not written; their number follows)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomEngineLog::Stop();
        ASSERT_TRUE(engine::Files::Delete(Path()) || !engine::Files::Exists(Path()));
        CustomEngineLog::StartErrorLogFile();
        for (int id = 1; id <= 10; ++id) {  // one call site
            if (id == 6) Advance(c.pause);
            BadCard(id);
        }
        EXPECT_EQ(Entries(), c.entries);
    }
}

TEST_F(ErrorBurstTest, AnEndlessBurstIsSummarisedEveryTenSecondsAndAQuietSiteIsSweptByAnyLaterMessage) {
    // One message every half second for 12 s: never a gap.
    for (int id = 1; id <= 24; ++id) {
        BadCard(id);
        Advance(std::chrono::milliseconds(500));
    }
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[3], "(more messages from this site are counted, not written; their number follows)");
    // Counted from the fourth message (at 1.5 s) until 10 s had passed since the burst began.
    EXPECT_EQ(entries[4], "18 more messages from this site (the last: card 21 has no row)");
    // Quiet again; a message from elsewhere after the gap writes the count.
    Advance(std::chrono::seconds(2));
    BadTable("C_Card");
    entries = Entries();
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[5], "3 more messages from this site (the last: card 24 has no row)");
    EXPECT_EQ(entries[6], "table C_Card is missing");
}

}  // namespace
