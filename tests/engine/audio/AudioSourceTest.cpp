#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Quarter-second frames are exact in binary, so every expected time below is exact.
constexpr float kDt = 0.25f;

class AudioSourceTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Music");
        src = go->AddComponent<AudioSource>();
    }
    static std::shared_ptr<AudioClip> Clip(const char* name, int samples, int rate = 8) {
        return AudioClip::Create(name, samples, 1, rate);
    }
    GameObject* go = nullptr;
    AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, TimeAdvancesWithFramesAndStopsAtTheEndUnlessLooping) {
    src->SetClip(Clip("bgm001", 8));  // 1 s
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);  // the frame of Play has already begun
    Frames(3, kDt);
    EXPECT_EQ(src->time(), 0.75f);
    EXPECT_EQ(src->timeSamples(), 6);
    Frames(1, kDt);  // reaches 1.0 = the end
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);

    src->SetLoop(true);
    src->Play();
    Frames(5, kDt);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.25f);

    // Real time drives audio: a stopped game clock does not stop the music.
    Time::SetTimeScale(0.0f);
    src->SetPitch(2.0f);
    Frames(1, kDt);
    EXPECT_EQ(src->time(), 0.75f);
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, PlayDelayedCountsTheDelayThenThePartOfTheFrameAfterIt) {
    src->SetClip(Clip("scene001", 16));
    src->PlayDelayed(0.375f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(src->isScheduled());
    Frames(1, kDt);
    EXPECT_EQ(src->time(), 0.0f);
    Frames(1, kDt);  // 0.5 s elapsed: 0.125 s into the clip
    EXPECT_FALSE(src->isScheduled());
    EXPECT_EQ(src->time(), 0.125f);

    // A pause during the delay keeps what is left of it.
    src->PlayDelayed(0.5f);
    Frames(1, kDt);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    Frames(8, kDt);
    src->UnPause();
    EXPECT_TRUE(src->isScheduled());
    Frames(1, kDt);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    Frames(1, kDt);
    EXPECT_EQ(src->time(), 0.25f);
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceStopRewindsAndPlayRestarts) {
    src->SetClip(Clip("bgm002", 16));  // 2 s
    src->PlayOneShot(Clip("ui007", 8), 0.5f);
    src->Play();
    Frames(2, kDt);
    src->Pause();
    EXPECT_TRUE(src->isPaused());
    EXPECT_FALSE(src->isPlaying());  // a paused source counts as not playing
    EXPECT_EQ(src->audibleVolume(), 0.0f);
    Frames(4, kDt);
    EXPECT_EQ(src->time(), 0.5f);
    ASSERT_EQ(src->oneShots().size(), 1u);
    EXPECT_EQ(src->oneShots()[0].time, 0.5);
    src->UnPause();
    Frames(1, kDt);
    EXPECT_EQ(src->time(), 0.75f);
    EXPECT_EQ(src->oneShots()[0].time, 0.75);

    src->Pause();
    src->Play();  // a paused clip restarts from 0
    EXPECT_FALSE(src->isPaused());
    EXPECT_EQ(src->time(), 0.0f);

    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->oneShots().empty());
    EXPECT_EQ(src->time(), 0.0f);
    src->UnPause();  // nothing to resume
    EXPECT_FALSE(src->isPlaying());

    // Another clip stops the source; the same clip does not.
    src->Play();
    src->SetClip(src->clip());
    EXPECT_TRUE(src->isPlaying());
    src->SetClip(Clip("bgm003", 16));
    EXPECT_FALSE(src->isPlaying());
    src->SetClip(nullptr);
    src->Play();  // no clip: nothing
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAtTheirVolumeScale) {
    auto mixer = AudioMixer::Create("Mix");
    auto ui = mixer->AddGroup("UI");
    mixer->ExposeParameter("masterVolume", mixer->masterGroup());
    mixer->AddSnapshot("Global")->SetGroupVolume(ui, 0.5f);
    mixer->FindSnapshot("Global")->TransitionTo(0);
    src->SetOutputAudioMixerGroup(ui);
    src->SetVolume(0.8f);
    AudioListener::SetVolume(0.5f);

    src->PlayOneShot(Clip("ui005", 4), 0.25f);  // 0.5 s
    src->PlayOneShot(Clip("ui126", 8));         // 1 s
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->clip(), nullptr);
    ASSERT_EQ(src->oneShots().size(), 2u);
    EXPECT_FLOAT_EQ(src->audibleVolume(src->oneShots()[0]), 0.8f * 0.25f * 0.5f * 0.5f);
    EXPECT_TRUE(mixer->SetFloat("masterVolume", 0.5f));
    EXPECT_FLOAT_EQ(src->audibleVolume(src->oneShots()[1]), 0.8f * 0.5f * 0.5f * 0.5f);
    src->SetMute(true);
    EXPECT_EQ(src->audibleVolume(src->oneShots()[1]), 0.0f);
    src->SetMute(false);

    Frames(2, kDt);
    ASSERT_EQ(src->oneShots().size(), 1u);
    EXPECT_EQ(src->oneShots()[0].clip->name(), "ui126");
    Frames(2, kDt);
    EXPECT_TRUE(src->oneShots().empty());
    EXPECT_FALSE(src->isPlaying());

    // A scale of 0 (what a sound manager gives while its music volume is 0) is silent but plays.
    src->PlayOneShot(Clip("ui005", 4), 0.0f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->audibleVolume(src->oneShots()[0]), 0.0f);

    m_Log->Clear();
    src->PlayOneShot(nullptr);
    EXPECT_EQ(m_Log->warnings().size(), 1u);
    EXPECT_EQ(src->oneShots().size(), 1u);
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInRange) {
    const struct {
        float in, volume, pitch;
    } cases[] = {{-0.015f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {1.2f, 1.0f, 1.2f}, {7.0f, 1.0f, 3.0f}};
    for (auto c : cases) {
        src->SetVolume(c.in);
        src->SetPitch(c.in);
        EXPECT_EQ(src->volume(), c.volume) << c.in;
        EXPECT_EQ(src->pitch(), c.pitch) << c.in;
    }
    // A fade that steps past 0 stops at 0, so "while volume > 0" loops end.
    src->SetVolume(0.01f);
    src->SetVolume(src->volume() - 0.015f);
    EXPECT_EQ(src->volume(), 0.0f);
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    src->SetClip(Clip("bgm001", 80));
    src->Play();
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    m_Log->Clear();
    src->Play();
    src->PlayOneShot(Clip("ui007", 8));
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(m_Log->warnings().size(), 2u);

    // Enabling plays the clip when playOnAwake is set (the default), and not otherwise.
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    src->SetEnabled(false);
    src->SetPlayOnAwake(false);
    src->SetEnabled(true);
    EXPECT_FALSE(src->isPlaying());

    // A source made at run time has no clip yet, so nothing plays on its own.
    auto* temp = GameObject::Create("palySnd")->AddComponent<AudioSource>();
    EXPECT_FALSE(temp->isPlaying());
    temp->SetClip(Clip("c101", 8));
    temp->PlayDelayed(0.5f);
    Destroy(temp->gameObject(), 0.5f + temp->clip()->length());
    Frames(5, kDt);
    EXPECT_TRUE(temp->isPlaying());
    EXPECT_EQ(temp->time(), 0.75f);
    Frames(1, kDt);  // the clip's end and the object's: gone; the other sources go on
    EXPECT_EQ(GameObject::Find("palySnd"), nullptr);
    src->Play();
    Frames(1, kDt);
    EXPECT_EQ(src->time(), 0.25f);
}

TEST(AudioListenerTest, VolumeBelongsToTheRuntime) {
    zytest::TempDir dir;
    {
        zytest::TestRuntime rt(dir.path());
        EXPECT_EQ(AudioListener::volume(), 1.0f);
        AudioListener::SetVolume(0.25f);
        EXPECT_EQ(AudioListener::volume(), 0.25f);
        AudioListener::SetVolume(-1.0f);
        EXPECT_EQ(AudioListener::volume(), 0.0f);
        AudioListener::SetVolume(1.5f);  // the engine keeps what it is given; callers clamp
        EXPECT_EQ(AudioListener::volume(), 1.5f);
    }
    zytest::TestRuntime rt(dir.path());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
