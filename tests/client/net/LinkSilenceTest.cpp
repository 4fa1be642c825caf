// The sample scripts' watch over a silent link, on the real network core and the test
// clock: an awaited answer gives the link up only when nothing at all came on it for
// the answer's time, counted on the client's clock across scene loads; a link busy
// with other messages is not lost however late the answer.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/net/NativeBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "native/netcore/NetCore.h"
#include "tests/support/NetTestSupport.h"
#include "tests/engine/web/LocalHttpServer.h"

namespace {

class LinkSilenceTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(OpenState());
        m_Pump = rt().AddFrameHook(engine::FramePhase::Update,
                                   [] { CsUpdateEventQueue(engine::Time::timeSinceLevelLoad()); });
        m_OnFlow = [this](int32_t flow, lua_State* L) {
            if (flow == 15) m_Lost.push_back(lua_toboolean(L, -1) != 0);
        };
        // The world link as the scripts see it once open and entered (no socket behind it:
        // what the client sends on it goes nowhere).
        Run("UserInfo.InWorld = true OnNetEvent(Network.WORLD, 'connected')");
        m_Flows.clear();
    }
    void TearDown() override {
        m_Pump.Disconnect();
        NetTest::TearDown();
    }
    // `seconds` of game time in half-second frames, a message from the world every
    // `every` seconds (0: none).
    void Play(double seconds, double every = 0) {
        double sinceMessage = 0;
        for (double t = 0; t < seconds - 1e-9; t += 0.5) {
            Frames(1, 0.5f);
            sinceMessage += 0.5;
            if (every > 0 && sinceMessage >= every - 1e-9) {
                Run("OnNetEvent(Network.WORLD, 'message', Protocol.S_ECHO, {})");
                sinceMessage = 0;
            }
        }
    }
    size_t Count(int32_t flow) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow;
        return n;
    }

    engine::Connection m_Pump;
    std::vector<bool> m_Lost;
};

TEST_F(LinkSilenceTest, ABusyLinkIsNotLostHoweverLateTheAnswerAndASilentOneIsLostTenSecondsAfterItsLastMessage) {
    Run("UICheckConnection()");
    Play(30, 2);  // the check unanswered for 30 s, the link busy all along
    EXPECT_TRUE(m_Lost.empty());
    Play(9.5);
    EXPECT_TRUE(m_Lost.empty());
    Play(0.5);
    ASSERT_EQ(m_Lost, (std::vector<bool>{true}));
    ASSERT_EQ(Count(15), 1u);
    EXPECT_EQ(m_Flows.back().values[0], "no answer to the connection check within 10 s");
    Run("State = netcore.status(Network.WORLD)");
    EXPECT_EQ(Global("State"), "idle");
}

TEST_F(LinkSilenceTest, AnAnsweredCheckIsAwaitedNoLongerAndASecondCheckKeepsTheFirstOnesStart) {
    Run("UICheckConnection()");
    Play(2);
    Run("OnNetEvent(Network.WORLD, 'message', Protocol.S_CHECK, { ok = true })");
    Play(30);
    EXPECT_TRUE(m_Lost.empty());
    EXPECT_EQ(Count(19), 1u);
    // Checks every 3 s, none answered: lost ten seconds after the first, not the last.
    for (int i = 0; i < 3; ++i) {
        Run("UICheckConnection()");
        Play(3);
    }
    EXPECT_TRUE(m_Lost.empty());
    Play(1);
    EXPECT_EQ(m_Lost, (std::vector<bool>{true}));
}

TEST_F(LinkSilenceTest, TheClockRunsOnAcrossASceneLoad) {
    engine::SceneManager::RegisterScene("Elsewhere", [] { engine::GameObject::Create("ElsewhereRoot"); });
    Run("UICheckConnection()");
    Play(6);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Elsewhere"));
    Play(3.5);
    EXPECT_LT(engine::Time::timeSinceLevelLoad(), 5.0f);
    EXPECT_TRUE(m_Lost.empty());
    Play(1);
    EXPECT_EQ(m_Lost, (std::vector<bool>{true}));
}

TEST_F(LinkSilenceTest, AListAskedOfALoginServerThatRefusesEndsInTheLoginErrorWithTheCause) {
    Run("Network.Forget(Network.LOGIN) Network.SetAddress(Network.LOGIN, '127.0.0.1', " +
        std::to_string(zytest::ClosedPort()) + ")");
    Run("GetServerList()");
    ASSERT_TRUE(m_Rt->Until([this] { return Count(4) > 0; }));
    ASSERT_EQ(m_Flows.back().values.size(), 3u);
    EXPECT_EQ(m_Flows.back().values[0], "4");
    EXPECT_EQ(m_Flows.back().values[2], "no world-server list: Connection refused");
}

}  // namespace
