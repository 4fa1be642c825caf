#include <gtest/gtest.h>

#include "client/audio/AudioSourceCrossFaderHandler.h"
#include "client/audio/AudioSourceFadeOutPlayHandler.h"
#include "tests/client/audio/AudioMgrTestSupport.h"

using audiotest::Clip;
using audiotest::MgrObject;

namespace {

constexpr auto UI = EAudioMgrMainAudioName::UI;
constexpr auto Stage = EAudioMgrMainAudioName::MainStage;

class AudioMgrHandlerTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterSoundTypes();
    }
    // Frames of dt until pred holds; the number of frames it took, or -1 after `limit`.
    template <class P>
    int FramesUntil(P pred, float dt, int limit = 1000) {
        for (int n = 0; n <= limit; ++n) {
            if (pred()) return n;
            Frames(1, dt);
        }
        return -1;
    }
};

// --- cross-fader ---------------------------------------------------------------------

TEST_F(AudioMgrHandlerTest, CrossFadeTakesTheMusicFadeTime) {
    MgrObject o({{"UI", 6}});
    auto* fader = static_cast<AudioSourceCrossFaderHandler*>(o.mgr->GetHandler("UI"));
    auto src = o.Group("UI");
    auto a = Clip("bgm001"), b = Clip("bgm002");

    // The first music: the primary already stands at the music volume, so the fade-in
    // ends at its first run.
    ASSERT_TRUE(AudioMgr::PlayAudio(UI, a, true));
    EXPECT_TRUE(src[0]->isPlaying());
    EXPECT_EQ(src[0]->volume(), 0.5f);
    EXPECT_EQ(o.mgr->UpdaterCount(), 1u);
    Frames(1, 0.05f);
    EXPECT_EQ(o.mgr->UpdaterCount(), 0u);

    // The same music again: nothing.
    AudioMgr::PlayAudio(UI, Clip("bgm001"), true);
    EXPECT_EQ(o.mgr->UpdaterCount(), 0u);

    // New music: roles swap; over 1.5 s the new one rises and the old one falls.
    AudioMgr::PlayAudio(UI, b, true);
    EXPECT_EQ(fader->PrimaryAudioSource(), src[1]);
    EXPECT_EQ(src[1]->clip(), b);
    EXPECT_EQ(src[1]->volume(), 0.0f) << "starts at whatever volume its source had";
    Frames(15, 0.05f);  // 0.75 s
    EXPECT_NEAR(src[1]->volume(), 0.25f, 1e-4);
    EXPECT_NEAR(src[0]->volume(), 0.25f, 1e-4);
    Frames(14, 0.05f);  // 1.45 s
    EXPECT_GT(src[0]->volume(), 0.0f);
    EXPECT_TRUE(src[0]->isPlaying()) << "the old music still sounds before the fade time";
    const int more = FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, 0.05f);
    EXPECT_GE(more, 1);
    EXPECT_LE(more, 3) << "both fades end within a frame or two of 1.5 s";
    EXPECT_EQ(src[1]->volume(), 0.5f);
    EXPECT_FALSE(src[0]->isPlaying());
    EXPECT_EQ(src[0]->clip(), nullptr) << "stopped fully";
    EXPECT_EQ(src[0]->volume(), 0.0f);

    // A frame time of 0 does not stall a fade: 0.015 per frame.
    AudioMgr::PlayAudio(UI, a, true);  // onto src[0] at volume 0
    Frames(10, 0.0f);
    EXPECT_NEAR(src[0]->volume(), 0.15f, 1e-5);
    EXPECT_NEAR(src[1]->volume(), 0.35f, 1e-5);
}

TEST_F(AudioMgrHandlerTest, PlayDuringACrossFadeStopsTheOldestAndReversesTheFading) {
    MgrObject o({{"UI", 3}});
    auto src = o.Group("UI");
    auto a = Clip("a"), b = Clip("b"), c = Clip("c");
    AudioMgr::PlayAudio(UI, a, true);
    Frames(1, 0.05f);
    AudioMgr::PlayAudio(UI, b, true);  // b on src1 rising, a on src0 falling
    Frames(15, 0.05f);
    const float bVolume = src[1]->volume();
    AudioMgr::PlayAudio(UI, c, true);
    EXPECT_EQ(src[0]->clip(), c) << "the new music starts on the source that carried the oldest";
    EXPECT_TRUE(src[0]->isPlaying());
    EXPECT_NEAR(src[0]->volume(), 0.25f, 1e-4);
    EXPECT_EQ(src[1]->clip(), b);
    EXPECT_EQ(src[1]->volume(), bVolume) << "b now fades out from where it stood";
    EXPECT_EQ(o.mgr->UpdaterCount(), 4u) << "the earlier steps are still in, so the fades go faster";
    Frames(1, 0.05f);
    const float step = 0.5f * 0.05f / 1.5f;
    EXPECT_NEAR(src[0]->volume(), 0.25f + 2 * step, 1e-4);
    EXPECT_NEAR(src[1]->volume(), bVolume - 2 * step, 1e-4);
}

TEST_F(AudioMgrHandlerTest, PauseFadesOverFiveSecondsAndUnPauseOverOneAndAHalf) {
    MgrObject o({{"UI", 3}});
    auto* fader = static_cast<AudioSourceCrossFaderHandler*>(o.mgr->GetHandler("UI"));
    auto src = o.Group("UI");
    AudioMgr::PlayAudio(UI, Clip("a"), true);
    Frames(1, 0.05f);

    ASSERT_TRUE(AudioMgr::PauseAudio(UI));
    EXPECT_EQ(fader->AudioFadeTime(), 5.0f);
    EXPECT_EQ(fader->SoundFadeTime(), 5.0f);
    Frames(90, 0.05f);  // 4.5 s
    EXPECT_NEAR(src[0]->volume(), 0.05f, 1e-4);
    EXPECT_TRUE(src[0]->isPlaying());
    const int more = FramesUntil([&] { return src[0]->isPaused(); }, 0.05f);
    EXPECT_GE(more, 10);
    EXPECT_LE(more, 12) << "paused once the volume reached 0 at 5 s";
    EXPECT_EQ(src[0]->volume(), 0.0f);
    EXPECT_EQ(src[0]->clip()->name(), "a") << "paused, not stopped";
    EXPECT_EQ(o.mgr->UpdaterCount(), 0u);

    ASSERT_TRUE(AudioMgr::UnPauseAudio(UI));
    EXPECT_EQ(fader->AudioFadeTime(), 1.5f);
    EXPECT_EQ(fader->SoundFadeTime(), 1.5f) << "the sound fade time does not return to 1 s";
    EXPECT_TRUE(src[0]->isPlaying());
    Frames(15, 0.05f);
    EXPECT_NEAR(src[0]->volume(), 0.25f, 1e-4);
    const int rest = FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, 0.05f);
    EXPECT_GE(rest, 15);
    EXPECT_LE(rest, 17);
    EXPECT_EQ(src[0]->volume(), 0.5f);
    // The second music source is the secondary: it rises to the sound volume, so the
    // next music begins there.
    EXPECT_EQ(src[1]->volume(), 0.5f);

    // After a pause, a later cross-fade takes the resume's 1.5 s.
    AudioMgr::PlayAudio(UI, Clip("b"), true);
    const int fade = FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, 0.05f);
    EXPECT_GE(fade, 30);
    EXPECT_LE(fade, 32);
}

TEST_F(AudioMgrHandlerTest, PauseAndResumeTakeOverTheFadesStillRunning) {
    MgrObject o({{"UI", 3}});
    auto src = o.Group("UI");
    AudioMgr::PlayAudio(UI, Clip("a"), true);
    Frames(1, 0.05f);
    AudioMgr::PlayAudio(UI, Clip("b"), true);
    Frames(10, 0.05f);  // b rising on src1
    const float b = src[1]->volume();
    // A pause during the cross-fade: the fade-in must not hold the music against the pause fade.
    AudioMgr::PauseAudio(UI);
    const int paused = FramesUntil([&] { return src[1]->isPaused(); }, 0.05f, 200);
    EXPECT_GE(paused, 0) << "the music pauses";
    // src1 is both the primary and the second music source: two pause fades lower it,
    // each at the 5 s rate of a 0.5 volume.
    EXPECT_NEAR(paused * 0.05f, b / (2 * 0.5f / 5.0f), 0.1f) << "from where it stood";
    FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, 0.05f, 200);
    EXPECT_EQ(src[0]->clip(), nullptr) << "the old music's fade-out ran on and stopped it";

    // A resume during the pause fade: the music comes back and stays.
    AudioMgr::UnPauseAudio(UI);
    Frames(40, 0.05f);
    AudioMgr::PauseAudio(UI);
    Frames(20, 0.05f);  // 1 s of the 5 s fade
    AudioMgr::UnPauseAudio(UI);
    FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, 0.05f, 200);
    EXPECT_TRUE(src[1]->isPlaying());
    EXPECT_FALSE(src[1]->isPaused());
    EXPECT_EQ(src[1]->volume(), 0.5f);
    Frames(200, 0.05f);
    EXPECT_TRUE(src[1]->isPlaying());
}

TEST_F(AudioMgrHandlerTest, SoundsHandOverToTheSecondSoundSource) {
    MgrObject o({{"UI", 6}});
    auto* fader = static_cast<AudioSourceCrossFaderHandler*>(o.mgr->GetHandler("UI"));
    auto src = o.Group("UI");
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
    auto a = Clip("ui007", 3.0f), b = Clip("ui126", 3.0f);
    o.mgr->GetHandler("UI")->PlaySound(a);
    EXPECT_EQ(src[2]->clip(), a);
    EXPECT_FALSE(src[2]->loop());
    EXPECT_EQ(src[2]->volume(), 0.5f);
    o.mgr->GetHandler("UI")->PlaySound(b);  // busy: hand over
    EXPECT_EQ(fader->SoundSource(), src[5]);
    EXPECT_EQ(src[5]->clip(), b);
    EXPECT_EQ(src[5]->volume(), 0.5f);
    Frames(10, 0.05f);  // the old sound fades over the sound fade time of 1 s
    EXPECT_NEAR(src[2]->volume(), 0.25f, 1e-4);
    FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, 0.05f, 20);
    EXPECT_EQ(src[2]->clip(), nullptr);
    EXPECT_TRUE(src[5]->isPlaying());

    ASSERT_TRUE(AudioMgr::StopSound());
    EXPECT_EQ(fader->SoundSource(), src[2]);
    EXPECT_EQ(src[2]->volume(), 0.5f);
    FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, 0.05f, 30);
    EXPECT_FALSE(src[5]->isPlaying());

    // Without a second sound source the new sound cuts the old one on the same source.
    MgrObject three({{"UI", 4}});
    auto s3 = three.Group("UI");
    three.mgr->GetHandler("UI")->PlaySound(a);
    three.mgr->GetHandler("UI")->PlaySound(b);
    EXPECT_EQ(s3[2]->clip(), b);
    EXPECT_TRUE(s3[2]->isPlaying());
    three.mgr->GetHandler("UI")->StopSound();
    EXPECT_FALSE(s3[2]->isPlaying());
    EXPECT_EQ(s3[2]->volume(), 0.5f);
}

TEST_F(AudioMgrHandlerTest, VoicesTakeAFreeVoiceSourceAndStopInTwoRuns) {
    MgrObject o({{"UI", 5}});
    auto src = o.Group("UI");
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
    auto v1 = Clip("c1001"), v2 = Clip("c1002"), v3 = Clip("c1003");
    EXPECT_TRUE(AudioMgr::CheckVoiceEnd());
    AudioMgr::PlayVoice(UI, v1);
    EXPECT_EQ(src[3]->clip(), v1);
    EXPECT_EQ(src[3]->volume(), 0.5f);
    EXPECT_FALSE(AudioMgr::CheckVoiceEnd());
    AudioMgr::PlayVoice(UI, v2);
    EXPECT_EQ(src[4]->clip(), v2) << "the second voice source when the first is busy";
    EXPECT_EQ(src[3]->clip(), v1);

    ASSERT_TRUE(AudioMgr::StopVoice());
    Frames(1, 0.05f);
    EXPECT_EQ(src[3]->volume(), 0.0f) << "the voice fade time is 0: silent at the first run";
    EXPECT_EQ(src[4]->volume(), 0.0f);
    EXPECT_FALSE(AudioMgr::CheckVoiceEnd()) << "still playing until the run that stops it";
    Frames(1, 0.05f);
    EXPECT_TRUE(AudioMgr::CheckVoiceEnd());
    EXPECT_EQ(src[3]->clip(), nullptr);
    EXPECT_EQ(src[4]->clip(), nullptr);
    EXPECT_EQ(o.mgr->UpdaterCount(), 0u);

    // A voice right after a stop cancels the stop; the one on the second source only
    // keeps the volume the fade gave it (none here: the fade had not run).
    AudioMgr::PlayVoice(UI, v1);
    AudioMgr::PlayVoice(UI, v2);
    AudioMgr::StopVoice();
    AudioMgr::PlayVoice(UI, v3);  // both busy: the first voice is cut
    EXPECT_EQ(src[3]->clip(), v3);
    EXPECT_EQ(src[4]->clip(), v2);
    EXPECT_EQ(o.mgr->UpdaterCount(), 0u);
    Frames(2, 0.05f);
    EXPECT_TRUE(src[4]->isPlaying());
    EXPECT_EQ(src[4]->volume(), 0.5f);

    // A voice on the second source does not count.
    AudioMgr::GetInstance()->GetHandler("UI")->ResetPlay();
    AudioMgr::PlayVoice(UI, v1);
    AudioMgr::PlayVoice(UI, v2);
    src[3]->Stop();
    EXPECT_TRUE(src[4]->isPlaying());
    EXPECT_TRUE(AudioMgr::CheckVoiceEnd());

    // With the sound volume at 0 the step falls back to 0.015 per frame.
    AudioMgr::SetSoundVolume(0.0f);
    AudioMgr::PlayVoice(UI, v1);  // at the sound volume, 0
    src[4]->SetVolume(0.03f);
    AudioMgr::StopVoice();
    Frames(1, 0.05f);
    EXPECT_NEAR(src[4]->volume(), 0.015f, 1e-6);
    Frames(2, 0.05f);
    EXPECT_EQ(src[4]->clip(), nullptr);
}

// --- fade-out-play ---------------------------------------------------------------------

// Music volume 0.5 and frames of 1/8 s: each fade run moves the volume by exactly 1/8.
constexpr float kDt = 0.125f;

TEST_F(AudioMgrHandlerTest, FadeOutPlayChangesClipThroughSilence) {
    MgrObject o({{"MainStage", 2}});
    auto src = o.Group("MainStage");
    auto* h = static_cast<AudioSourceFadeOutPlayHandler*>(o.mgr->GetHandler("MainStage"));
    auto a = Clip("a"), b = Clip("b"), c = Clip("c");
    AudioMgr::PlayAudio(Stage, a, true);
    EXPECT_TRUE(src[0]->isPlaying()) << "an empty source starts at once, without fade";
    EXPECT_EQ(src[0]->volume(), 0.5f);

    AudioMgr::PlayAudio(Stage, b, false);
    AudioMgr::PlayAudio(Stage, c, true);  // the last asked for wins
    AudioMgr::PlayAudio(Stage, Clip("a"), true);  // the clip fading out: nothing
    EXPECT_EQ(h->PendingClip(), c);
    std::vector<float> volumes;
    for (int i = 0; i < 4; ++i) {
        Frames(1, kDt);
        volumes.push_back(src[0]->volume());
    }
    EXPECT_EQ(volumes, (std::vector<float>{0.375f, 0.25f, 0.125f, 0.0f}));
    EXPECT_EQ(src[0]->clip(), a);
    Frames(1, kDt);  // the run that finds it silent swaps the clip in
    EXPECT_EQ(src[0]->clip(), c);
    EXPECT_TRUE(src[0]->loop());
    EXPECT_TRUE(src[0]->isPlaying());
    EXPECT_EQ(src[0]->volume(), 0.0f);
    Frames(4, kDt);
    EXPECT_EQ(src[0]->volume(), 0.5f);
    EXPECT_TRUE(h->IsChanging());
    Frames(1, kDt);
    EXPECT_FALSE(h->IsChanging());
    EXPECT_EQ(o.mgr->UpdaterCount(), 0u);

    // A frame time of 0 holds a fade where it is.
    AudioMgr::PlayAudio(Stage, b, true);
    Frames(2, kDt);
    Frames(5, 0.0f);
    EXPECT_EQ(src[0]->volume(), 0.25f);
}

TEST_F(AudioMgrHandlerTest, FadeOutPlayPlaysAClipAskedForDuringTheFadeInWhenItEnds) {
    MgrObject o({{"MainStage", 2}});
    auto src = o.Group("MainStage");
    auto a = Clip("a"), b = Clip("b"), c = Clip("c");
    AudioMgr::PlayAudio(Stage, a, true);
    AudioMgr::PlayAudio(Stage, b, true);
    Frames(6, kDt);  // b is in and fading in
    ASSERT_EQ(src[0]->clip(), b);
    ASSERT_EQ(src[0]->volume(), 0.125f);
    AudioMgr::PlayAudio(Stage, c, true);
    const int n = FramesUntil([&] { return src[0]->clip() == c; }, kDt, 40);
    EXPECT_EQ(n, 9) << "3 more runs of fade-in, its end, then the change to c through silence";
    EXPECT_TRUE(src[0]->isPlaying());
    FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, kDt, 40);
    EXPECT_EQ(src[0]->volume(), 0.5f);
    EXPECT_EQ(src[0]->clip(), c);
}

TEST_F(AudioMgrHandlerTest, FadeOutPlayStopsInSilenceWhateverElseRuns) {
    struct Case {
        const char* name;
        int framesBeforeStop;  // after asking for b during a's music
    };
    for (const Case& k : std::vector<Case>{{"stop during the fade-out", 2}, {"stop during the fade-in", 6}}) {
        MgrObject o({{"MainStage", 2}});
        auto src = o.Group("MainStage");
        auto* h = static_cast<AudioSourceFadeOutPlayHandler*>(o.mgr->GetHandler("MainStage"));
        AudioMgr::PlayAudio(Stage, Clip("a"), true);
        AudioMgr::PlayAudio(Stage, Clip("b"), true);
        Frames(k.framesBeforeStop, kDt);
        AudioMgr::StopAudio(Stage);
        const int n = FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, kDt, 100);
        EXPECT_GE(n, 0) << k.name << ": the fades end";
        EXPECT_FALSE(src[0]->isPlaying()) << k.name;
        EXPECT_EQ(src[0]->clip(), nullptr) << k.name;
        EXPECT_EQ(h->PendingClip(), nullptr) << k.name;
        EXPECT_EQ(src[0]->volume(), 0.5f) << k.name << ": the volume rose back while nothing played";
        EXPECT_FALSE(h->IsChanging());
        EXPECT_FALSE(h->IsStopping());
        engine::Destroy(o.root);
        Frames(1);
    }

    // A change asked for during a stop fade ends in silence too.
    MgrObject o({{"MainStage", 2}});
    auto src = o.Group("MainStage");
    AudioMgr::PlayAudio(Stage, Clip("a"), true);
    AudioMgr::StopAudio(Stage);
    AudioMgr::StopAudio(Stage);  // one stop fade only
    EXPECT_EQ(o.mgr->UpdaterCount(), 1u);
    Frames(1, kDt);
    AudioMgr::PlayAudio(Stage, Clip("b"), true);
    FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, kDt, 100);
    EXPECT_FALSE(src[0]->isPlaying());

    // A plain stop leaves the source at 0; the next music is heard at the music volume.
    AudioMgr::PlayAudio(Stage, Clip("a"), true);
    AudioMgr::StopAudio(Stage);
    FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, kDt, 100);
    EXPECT_EQ(src[0]->volume(), 0.0f);
    AudioMgr::PlayAudio(Stage, Clip("c"), true);
    EXPECT_TRUE(src[0]->isPlaying());
    EXPECT_EQ(src[0]->volume(), 0.5f);
}

TEST_F(AudioMgrHandlerTest, FadeOutPlayAppliesAVolumeSetDuringAChangeWhenTheFadeInEnds) {
    MgrObject o({{"MainStage", 2}});
    auto src = o.Group("MainStage");
    AudioMgr::PlayAudio(Stage, Clip("a"), true);
    AudioMgr::PlayAudio(Stage, Clip("b"), true);
    Frames(1, kDt);
    AudioMgr::SetAudioVolume(0.25f);
    EXPECT_EQ(o.mgr->GetHandler("MainStage")->AudioVolume(), 0.5f) << "not yet";
    FramesUntil([&] { return o.mgr->UpdaterCount() == 0; }, kDt, 40);
    EXPECT_EQ(o.mgr->GetHandler("MainStage")->AudioVolume(), 0.25f);
    EXPECT_EQ(src[0]->volume(), 0.25f);
    // Outside a change it applies at once.
    AudioMgr::SetAudioVolume(0.75f);
    EXPECT_EQ(src[0]->volume(), 0.75f);
}

// --- one-shots -------------------------------------------------------------------------

TEST_F(AudioMgrHandlerTest, OneShotVolumeScales) {
    MgrObject o({{"Global", 1}, {"UI", 3}, {"MainStage", 2}});
    auto g = o.Group("Global");
    struct Case {
        float music, sound, baseScale;
    };
    for (const Case& k : std::vector<Case>{{0.5f, 0.25f, 0.5f}, {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}}) {
        AudioMgr::SetSoundVolume(k.sound);
        AudioMgr::SetAudioVolume(k.music);
        EXPECT_EQ(o.mgr->GetHandler("Global")->SoundScale(), k.baseScale);
        ASSERT_TRUE(AudioMgr::PlayOneShot(EAudioMgrMainAudioName::Global, Clip("ui007")));
        EXPECT_EQ(g[0]->oneShots().back().volumeScale, k.baseScale) << "music " << k.music;
        // The other handlers scale by the sound volume alone.
        AudioMgr::PlayOneShot(UI, Clip("ui007"));
        EXPECT_EQ(o.Group("UI")[2]->oneShots().back().volumeScale, k.sound);
        AudioMgr::PlayOneShot(Stage, Clip("ui007"));
        EXPECT_EQ(o.Group("MainStage")[1]->oneShots().back().volumeScale, k.sound);
    }
    // The one source carries the music: played at once, no fade, no voices.
    auto* base = o.mgr->GetHandler("Global");
    base->Play(Clip("m"), true);
    EXPECT_TRUE(g[0]->isPlaying());
    base->PlayVoice(Clip("v"));
    EXPECT_TRUE(base->IsVoiceEnd());
    base->Pause();
    EXPECT_TRUE(g[0]->isPaused());
    base->UnPause();
    base->Stop();
    EXPECT_EQ(g[0]->clip(), nullptr);
    EXPECT_EQ(base->Name(), "Global");
}

}  // namespace
