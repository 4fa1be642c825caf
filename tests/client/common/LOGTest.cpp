/*
 * One shared level mask decides which log lines come through, and these tests check that choice
 * together with the prefix each line gets. Each test starts with the mask at 0, raises it with
 * SetLogLevel, sends lines through the LOG functions and searches the captured log for them. That
 * log keeps growing within a test, so lines expected to be absent have texts of their own.
 */
#include <gtest/gtest.h>

#include "client/common/LOG.h"
#include "tests/support/TestSupport.h"

namespace {

class LOGTest : public zytest::EngineTest {
protected:
    void TearDown() override {
        // The mask is static and outlives the fixture; left raised, it would let through lines the
        // next test expects to be dropped.
        LOG::LOG_LEVEL = 0;
        EngineTest::TearDown();
    }
};

TEST_F(LOGTest, NativeLinesShowOnlyOnTheLuaLogChannelWithTheirSourcePrefix) {
    LOG::CppLog("hidden", 6, 1);  // the mask starts at 0
    EXPECT_FALSE(m_Log->Contains("hidden"));
    LOG::SetLogLevel(eALL);
    EXPECT_TRUE(m_Log->Contains("SetLogLevel: FFBF"));
    LOG::CppLog("core line", 9, 1);
    LOG::CppLog("script line", 11, 2);
    LOG::CppLog("client line", 11, 0);
    LOG::CppLog("odd line", 8, 7);  // unknown sources are dropped
    LOG::CppLog(nullptr, 3, 1);
    LOG::CppLog("cut here", 3, 2);  // the length counts, not the terminator
    EXPECT_TRUE(m_Log->Contains("[CPP_LOG] core line"));
    EXPECT_TRUE(m_Log->Contains("[LUA_LOG] script line"));
    EXPECT_TRUE(m_Log->Contains("[CS_LOG] client line"));
    EXPECT_TRUE(m_Log->Contains("[LUA_LOG] cut"));
    EXPECT_FALSE(m_Log->Contains("cut here"));
    EXPECT_FALSE(m_Log->Contains("odd line"));
    // Narrowing the mask closes the native channel again, even for a known source.
    LOG::SetLogLevel(eNormal);
    LOG::CppLog("gated", 5, 1);
    EXPECT_FALSE(m_Log->Contains("gated"));
    LOG::LogFormat(eNormal, "shown {0}", 1);
    LOG::LogFormat(eSound, "not shown {0}", 2);
    EXPECT_TRUE(m_Log->Contains("shown 1"));
    EXPECT_FALSE(m_Log->Contains("not shown 2"));
}

TEST_F(LOGTest, WarningsAndScriptVariablesFollowTheirOwnChannels) {
    LOG::LogWarningFormat(eSound, "quiet {0}", 1);
    LOG::LuaVarFormat("var {0}", 1);
    EXPECT_FALSE(m_Log->Contains("quiet 1"));
    EXPECT_FALSE(m_Log->Contains("var 1"));
    LOG::SetLogLevel(eSound | eLuaVar);
    LOG::LogWarningFormat(eSound, "loud {0}", 2);
    LOG::LogWarningFormat(eNormal, "other {0}", 2);
    LOG::LuaVarFormat("var {0}", 2);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "loud 2"));
    EXPECT_FALSE(m_Log->Contains("other 2"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "[LuaHelper] var 2"));
    // The mask is logged in hexadecimal, both flags combined.
    EXPECT_TRUE(m_Log->Contains("SetLogLevel: 110"));
}

}  // namespace
