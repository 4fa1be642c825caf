// The effect tweens' wrap and play modes on our tween, played on the test clock: where
// each pair stops (or not), and a reused tween keeping no stop of an earlier pair.
#include <gtest/gtest.h>

#include "client/ui/widgets/effects/EffectTweenModes.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/client/ui/widgets/WidgetTestUtil.h"

namespace {

using namespace widgettest;

class EffectTweenModesTest : public WidgetTest {
protected:
    engine::TweenAlpha* Start(int32_t wrapMode, int32_t playMode) {
        if (!m_Tween) {
            engine::GameObject* go = engine::GameObject::Create("effect");
            go->AddComponent<engine::CanvasGroup>();
            m_Tween = go->AddComponent<engine::TweenAlpha>();
            m_Tween->SetFrom(0);
            m_Tween->SetTo(1);
        }
        m_Tween->SetIgnoreTimeScale(true);
        m_Tween->SetDuration(1.0f);
        EffectTweenModes::Apply(*m_Tween, wrapMode, playMode);
        m_Tween->SetDirection(engine::Tween::Direction::Forward);
        m_Tween->SetNormalizedTime(0);
        m_Tween->SetEnabled(true);
        return m_Tween;
    }
    engine::TweenAlpha* m_Tween = nullptr;
};

TEST_F(EffectTweenModesTest, EachPairStopsWhereItsPlayModeSays) {
    struct Case {
        int32_t wrap, play;
        bool running;  // after 2.5 s of a 1 s tween
        float at;      // its normalised time then
    };
    const Case cases[] = {
        {0, 0, false, 1}, {0, 2, false, 1},                                       // clamped: once to the end
        {1, 0, true, 0.5f}, {1, 1, false, 1}, {1, 2, true, 0.5f}, {1, 3, false, 1},  // a loop never goes back
        {2, 0, true, 0.5f}, {2, 1, false, 1}, {2, 2, false, 0}, {2, 3, false, 1},  // back and forth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wrap " << c.wrap << " play " << c.play);
        engine::TweenAlpha* tween = Start(c.wrap, c.play);
        Frames(25, 0.1f);
        EXPECT_EQ(tween->enabled(), c.running);
        EXPECT_NEAR(tween->normalizedTime(), c.at, 0.02f);
    }
}

TEST_F(EffectTweenModesTest, AReusedTweenKeepsNoStopOfAnEarlierPair) {
    Start(2, 2);
    Frames(25, 0.1f);
    ASSERT_FALSE(m_Tween->enabled());  // stopped back at its start
    Start(2, 0);
    Frames(25, 0.1f);
    EXPECT_TRUE(m_Tween->enabled()) << "back and forth for ever";
    Start(2, 2);
    Start(2, 2);  // applied twice: still one stop
    Frames(25, 0.1f);
    EXPECT_FALSE(m_Tween->enabled());
    EXPECT_NEAR(m_Tween->normalizedTime(), 0.0f, 1e-6f);
}

}  // namespace
