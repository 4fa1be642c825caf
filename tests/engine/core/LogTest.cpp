#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::Debug;
using engine::LogType;
using engine::StackTraceLogType;

struct Heard {
    std::string message;
    std::string trace;
};

class LogTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Console = Debug::ConsoleOutput();
        m_Mode = Debug::GetStackTraceLogType(LogType::Error);
        Debug::SetConsoleOutput(false);
        Debug::SetStackTraceLogType(LogType::Error, StackTraceLogType::ScriptOnly);
        m_Connection = Debug::AddListener([this](const std::string& msg, const std::string& trace, LogType type) {
            if (type == LogType::Error) m_Heard.push_back({msg, trace});
        });
    }
    void TearDown() override {
        m_Connection.Disconnect();
        Debug::SetStackTraceLogType(LogType::Error, m_Mode);
        Debug::SetConsoleOutput(m_Console);
    }
    std::vector<Heard> m_Heard;

private:
    engine::Connection m_Connection;
    bool m_Console = true;
    StackTraceLogType m_Mode = StackTraceLogType::ScriptOnly;
};

[[gnu::noinline]] void BadRow(int i) { Debug::LogError("bad row " + std::to_string(i)); }
[[gnu::noinline]] void OtherBadRow(int i) { Debug::LogError("other bad row " + std::to_string(i)); }

// A call site per row, as a loop over rows has: a count the compiler cannot
// unroll into separate call sites.
[[gnu::noinline]] void BadRows(int from, int n) {
    static volatile int rows;
    rows = n;
    for (int i = 0; i < rows; ++i) BadRow(from + i);
}

bool IsCount(const std::string& trace) { return trace.find("messages from it") != std::string::npos; }

TEST_F(LogTraceTest, ASiteThatLogsAgainGetsItsTraceOnceThenACount) {
    BadRows(0, 5);
    ASSERT_EQ(m_Heard.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m_Heard[i].message, "bad row " + std::to_string(i));
    // The first carries the frames, one a line.
    EXPECT_FALSE(IsCount(m_Heard[0].trace));
    EXPECT_GE(std::count(m_Heard[0].trace.begin(), m_Heard[0].trace.end(), '\n'), 2);
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(IsCount(m_Heard[i].trace)) << m_Heard[i].trace;
        EXPECT_NE(m_Heard[i].trace.find(std::to_string(i + 1) + " messages"), std::string::npos) << m_Heard[i].trace;
    }
}

TEST_F(LogTraceTest, EachSiteHasItsOwnFirstTrace) {
    BadRow(100);
    static volatile int rows;
    rows = 2;
    for (int i = 1; i <= rows; ++i) OtherBadRow(i);
    ASSERT_EQ(m_Heard.size(), 3u);
    EXPECT_FALSE(IsCount(m_Heard[1].trace)) << "a new site is traced in full";
    EXPECT_FALSE(m_Heard[1].trace.empty());
    EXPECT_TRUE(IsCount(m_Heard[2].trace));
    EXPECT_NE(m_Heard[1].trace, m_Heard[0].trace);
}

TEST_F(LogTraceTest, ListenersHearEachMessagesSiteAsANumber) {
    std::vector<uint64_t> sites;
    engine::Connection c = Debug::AddListener([&](const std::string&, const std::string&, LogType) {
        sites.push_back(Debug::MessageSite());
    });
    BadRows(0, 3);
    static volatile int rows;
    rows = 2;
    for (int i = 1; i <= rows; ++i) OtherBadRow(i);
    ASSERT_EQ(sites.size(), 5u);
    EXPECT_NE(sites[0], 0u);
    EXPECT_EQ(sites[1], sites[0]);
    EXPECT_EQ(sites[2], sites[0]);
    EXPECT_NE(sites[3], sites[0]);
    EXPECT_EQ(sites[4], sites[3]);
    EXPECT_EQ(Debug::MessageSite(), 0u);  // outside a delivery
    Debug::SetStackTraceLogType(LogType::Error, StackTraceLogType::None);
    BadRow(9);
    EXPECT_EQ(sites.back(), 0u);  // no trace taken, no site
}

TEST_F(LogTraceTest, ALevelWithTracesOffStillHasNone) {
    Debug::SetStackTraceLogType(LogType::Error, StackTraceLogType::None);
    BadRows(7, 2);
    ASSERT_EQ(m_Heard.size(), 2u);
    EXPECT_EQ(m_Heard[0].trace, "");
    EXPECT_EQ(m_Heard[1].trace, "");
}

// One logging function reached from two callers at the same depth, in turn: a
// repeat of a path is the same site and the other path another, however the
// paths alternate (the site of a repeat is not unwound again).
[[gnu::noinline]] void MissingRow(int i) { Debug::LogError("missing row " + std::to_string(i)); }
[[gnu::noinline]] void FromCards(int i) {
    MissingRow(i);
    asm volatile("");
}
[[gnu::noinline]] void FromItems(int i) {
    MissingRow(i);
    asm volatile("");
}
// The same path below a caller seven frames up: beyond a site's frames, so one site.
[[gnu::noinline]] void Down(int depth, int i) {
    if (depth == 0) FromCards(i);
    else Down(depth - 1, i);
    asm volatile("");
}
[[gnu::noinline]] void DeepA(int i) {
    Down(6, i);
    asm volatile("");
}
[[gnu::noinline]] void DeepB(int i) {
    Down(6, i);
    asm volatile("");
}

TEST_F(LogTraceTest, RepeatedPathsKeepTheirSitesWhicheverWayTheyAlternate) {
    std::vector<uint64_t> sites;
    engine::Connection c = Debug::AddListener([&](const std::string&, const std::string&, LogType) {
        sites.push_back(Debug::MessageSite());
    });
    for (int i = 0; i < 40; ++i) {
        if (i % 3 == 0) FromItems(i);
        else FromCards(i);
    }
    ASSERT_EQ(sites.size(), 40u);
    const uint64_t items = sites[0], cards = sites[1];
    EXPECT_NE(items, cards);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(sites[static_cast<size_t>(i)], i % 3 == 0 ? items : cards) << i;
    sites.clear();
    for (int i = 0; i < 6; ++i) {
        if (i % 2) DeepA(i);
        else DeepB(i);
    }
    ASSERT_EQ(sites.size(), 6u);
    for (uint64_t s : sites) EXPECT_EQ(s, sites[0]);
    EXPECT_NE(sites[0], cards);  // called from Down, not from the test
    // Counts as traced: the first of each site in full, the rest counted.
    ASSERT_GE(m_Heard.size(), 46u);
    EXPECT_FALSE(IsCount(m_Heard[0].trace));
    EXPECT_FALSE(IsCount(m_Heard[1].trace));
    for (size_t i = 2; i < 40; ++i) EXPECT_TRUE(IsCount(m_Heard[i].trace)) << i;
}

}  // namespace
