// Playing sources and a running transition must not allocate per frame: this
// binary counts every global allocation.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/CountAllocations.h"
#include "tests/support/TestSupport.h"

namespace {

// Twelve looping sources, their one-shots, a delayed start and a snapshot transition run together,
// so the frame update is measured with its lists in use and shrinking.
TEST(AudioFrameAllocTest, SteadyPlaybackAllocatesNothing) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    auto mixer = engine::AudioMixer::Create("Mix");
    auto ui = mixer->AddGroup("UI");
    mixer->AddSnapshot("A");
    mixer->AddSnapshot("B")->SetGroupVolume(ui, 0.0f);
    auto loop = engine::AudioClip::Create("bgm", 300, 2, 30);  // 10 s
    auto shot = engine::AudioClip::Create("ui", 3, 1, 30);
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 12; ++i) {
        auto* s = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
        s->SetClip(loop);
        s->SetLoop(true);
        s->SetOutputAudioMixerGroup(ui);
        s->Play();
        s->PlayOneShot(shot);  // ends during the measured frames
        sources.push_back(s);
    }
    sources[0]->PlayDelayed(1.0f);
    mixer->FindSnapshot("B")->TransitionTo(100.0f);
    // Setup and the first two frames may allocate, so the baseline is read only after them. Code
    // added between the two readings must not allocate itself.
    rt.Frames(2);
    const long before = zytest::AllocationCount();
    rt.Frames(400);  // wraps the looping clip
    EXPECT_EQ(zytest::AllocationCount() - before, 0);
    EXPECT_TRUE(sources[0]->isPlaying());
    // These checks prove the measured frames did the work: the one-shot was removed from its list,
    // and the 100 s transition was still moving volumes at the end.
    EXPECT_TRUE(sources[1]->oneShots().empty());
    EXPECT_TRUE(mixer->isTransitioning());
}

}  // namespace
