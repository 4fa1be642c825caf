// The playback's pause set: what a pause stops and what a resume gives back.
#include <gtest/gtest.h>

#include "client/ui/tour/PlaybackPauseSet.h"
#include "client/ui/widgets/effects/UIParticleSystem.h"
#include "engine/anim/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/client/ui/widgets/WidgetTestUtil.h"

namespace {

using namespace widgettest;

class PlaybackPauseSetTest : public WidgetTest {};

// The four kinds of state a pause can meet sit under one screen: running, running backward,
// already stopped, and on an inactive object.
TEST_F(PlaybackPauseSetTest, ResumeRestoresExactlyWhatThePauseStopped) {
    GameObject* canvas = MakeCanvas("canvas")->gameObject();
    GameObject* screen = MakeRect("screen", canvas)->gameObject();
    GameObject* hidden = MakeRect("hidden", screen)->gameObject();
    auto* anim = MakeRect("anim", screen)->gameObject()->AddComponent<engine::Animator>();
    auto* offAnim = hidden->AddComponent<engine::Animator>();
    auto* forward = MakeRect("fwd", screen)->gameObject()->AddComponent<engine::TweenPosition>();
    forward->PlayForward();
    auto* reverse = MakeRect("rev", screen)->gameObject()->AddComponent<engine::TweenPosition>();
    reverse->PlayReverse();
    auto* stopped = MakeRect("stopped", screen)->gameObject()->AddComponent<engine::TweenPosition>();
    // Disabled before the pause, so a resume that simply enabled every collected tween would
    // wrongly start it.
    stopped->SetEnabled(false);
    GameObject* fx = MakeRect("fx", screen)->gameObject();
    fx->AddComponent<engine::ParticleSystem>();
    auto* ps = fx->AddComponent<UIParticleSystem>();
    // Inactive is not disabled: the animator here keeps its own enabled flag, which is what the
    // checks on offAnim read.
    hidden->SetActive(false);

    PlaybackPauseSet set;
    set.Collect(screen);
    EXPECT_EQ(set.m_Animators.size(), 2u);  // the inactive one too
    // Forward, reverse and stopped are all collected; direction and enabled state count only when
    // Pause picks from them.
    EXPECT_EQ(set.m_Tweeners.size(), 3u);
    EXPECT_EQ(set.m_UIParticleSystems.size(), 1u);

    set.Pause();
    EXPECT_TRUE(set.IsPaused());
    EXPECT_FALSE(anim->enabled());
    EXPECT_FALSE(offAnim->enabled());
    EXPECT_FALSE(forward->enabled());
    EXPECT_TRUE(reverse->enabled());  // playing backward: left running
    // Of the three collected, only forward is recorded: reverse is left running and stopped was
    // already off.
    EXPECT_EQ(set.m_PausedTweeners.size(), 1u);
    EXPECT_TRUE(ps->m_IsPause);

    set.Resume();
    EXPECT_FALSE(set.IsPaused());
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(offAnim->enabled());
    EXPECT_TRUE(forward->enabled());
    EXPECT_FALSE(stopped->enabled());  // never paused, so not started
    EXPECT_FALSE(ps->m_IsPause);
    // Resume must empty the paused lists, or entries from this pause could carry over into the
    // next resume.
    EXPECT_TRUE(set.m_PausedAnimators.empty());
    EXPECT_TRUE(set.m_PausedTweeners.empty());
    EXPECT_TRUE(set.m_PausedUIParticleSystems.empty());

    PlaybackPauseSet star;
    // With false as the second argument, the same screen that gave three tweens gives none.
    star.Collect(screen, false);
    EXPECT_TRUE(star.m_Tweeners.empty());
}

}  // namespace
