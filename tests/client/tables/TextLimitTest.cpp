// Banned words: the name check and the replacement.
#include <gtest/gtest.h>

#include "client/tables/TextLimitQueryTable.h"
#include "engine/core/Random.h"
#include "engine/text/Text.h"
#include "tests/support/TestSupport.h"

namespace {

class TextLimitTest : public zytest::EngineTest {
protected:
    void Load(const char* rows) {
        m_Table.ImportSheet(rows, "C_BindText.tsv");
        m_Table.BuildOnce();
    }
    TextLimitQueryTable m_Table;
};

TEST_F(TextLimitTest, CheckFindsEveryWordNameOnlyIncluded) {
    Load("1\t\t0\n2\t笨蛋\t0\n3\t管理員\t1");
    EXPECT_FALSE(m_Table.CheckTextLimit(""));  // even with an empty word in the table
    EXPECT_FALSE(m_Table.CheckTextLimit("你好"));
    EXPECT_TRUE(m_Table.CheckTextLimit("大笨蛋"));
    EXPECT_TRUE(m_Table.CheckTextLimit("我是管理員"));
    EXPECT_FALSE(m_Table.CheckTextLimit("笨"));
}

TEST_F(TextLimitTest, FixReplacesWordsButLeavesNameOnlyOnes) {
    Load("1\t笨蛋笨\t0\n2\t管理員\t1\n3\t*\t0\n4\t很長很長的禁用字\t0");
    EXPECT_EQ(m_Table.FixTextLimit("笨蛋笨和笨蛋笨，管理員*", "*"), "***和***，管理員*");
    EXPECT_EQ(m_Table.FixTextLimit("", "*"), "");
    EXPECT_EQ(m_Table.FixTextLimit("短句", "*"), "短句");  // longer words are skipped
}

TEST_F(TextLimitTest, DefaultReplacementDrawsFromTheSymbols) {
    Load("1\t混蛋\t0");
    engine::Random::InitState(7);
    const std::string fixed = m_Table.FixTextLimit("你這個混蛋！", "");
    const std::string mid = engine::Text::Utf16Substring(fixed, 3, 2);
    ASSERT_EQ(mid.size(), 2u);
    for (char c : mid) EXPECT_NE(m_Table.ReplaceText.find(c), std::string::npos);
    EXPECT_EQ(engine::Text::Utf16Substring(fixed, 0, 3), "你這個");
    EXPECT_EQ(m_Table.ReplaceText.size(), 23u);
}

TEST_F(TextLimitTest, OverlappingWordsGoInTableOrderAndEndEvenWhenTheyRebuildThemselves) {
    Load("1\t壞人\t0\n2\t人好\t0\n3\t**\t0");
    // Row 1 replaces first; row 2 then no longer finds its word.
    EXPECT_EQ(m_Table.FixTextLimit("壞人好", "#"), "##好");
    // A word made of the replacement character would come back at once: left as it is.
    EXPECT_EQ(m_Table.FixTextLimit("a**b", "*"), "a**b");
}

}  // namespace
