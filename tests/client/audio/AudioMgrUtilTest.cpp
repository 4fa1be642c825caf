/*
 * Tests the Util helpers that start music by purpose or number, on the sample manager and the
 * packed content. Each test calls a helper, lets the loader finish through Idle(), and then reads
 * the UI group's cross-fader, where the music has to arrive.
 */
#include <gtest/gtest.h>

#include "client/audio/AudioSourceCrossFaderHandler.h"
#include "client/common/Util.h"
#include "tests/client/audio/AudioMgrTestSupport.h"

namespace {

class AudioMgrUtilTest : public audiotest::LoaderTest {};

TEST_F(AudioMgrUtilTest, AtBootTheLoginMusicOnlySwitchesTheStatus) {
    AudioMgr* mgr = CreateSampleMgr();
    ASSERT_TRUE(mgr);
    Util::PlayLoginBgm(true);
    EXPECT_EQ(AudioMgr::Status(), EAudioMgrStatusName::UI);
    EXPECT_EQ(AudioMgr::Snapshot(), "UI");
    ASSERT_TRUE(Idle());
    // Checked after the loader is idle, so music that arrived late would be caught too.
    for (auto* s : audiotest::Sources(mgr->gameObject(), "UI")) EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMgrUtilTest, TheLoginMusicTakesTheStoredVolumeAndLoops) {
    AudioMgr* mgr = CreateSampleMgr();
    ASSERT_TRUE(mgr);
    engine::PlayerPrefs::SetFloat("BGMVolume", 0.3f);  // changed since the manager was made
    Util::PlayLoginBgm(false);
    EXPECT_EQ(mgr->GetHandler("UI")->AudioVolume(), 0.3f);
    // The stored volume is read again and given to the main stage as well, not just to the group
    // that plays.
    EXPECT_EQ(mgr->GetHandler("MainStage")->AudioVolume(), 0.3f);
    ASSERT_TRUE(Idle());
    auto* fader = static_cast<AudioSourceCrossFaderHandler*>(mgr->GetHandler("UI"));
    ASSERT_TRUE(fader->PrimaryAudioSource()->clip());
    EXPECT_EQ(fader->PrimaryAudioSource()->clip()->name(), "bgm001");
    EXPECT_TRUE(fader->PrimaryAudioSource()->loop());
    EXPECT_EQ(fader->PrimaryAudioSource()->volume(), 0.3f);

    // Played again from a full screen: the same music goes on.
    Frames(3);
    Util::PlayMainBgm();
    // A time above zero shows the clip was not restarted, and an empty updater chain shows that no
    // fade was begun.
    EXPECT_GT(fader->PrimaryAudioSource()->time(), 0.0f);
    EXPECT_EQ(mgr->UpdaterCount(), 0u);
}

TEST_F(AudioMgrUtilTest, PlayBgmNamesTheMusicWithAtLeastThreeDigits) {
    AudioMgr* mgr = CreateSampleMgr();
    ASSERT_TRUE(mgr);
    mgr->GetHandler("UI")->SetAudioVolume(0.8f);
    // The number is padded with zeros to three digits and never cut: 2 gives "bgm002", 12 "bgm012"
    // and 1234 "bgm1234".
    Util::PlayBgm(2);
    ASSERT_TRUE(Idle());
    auto* fader = static_cast<AudioSourceCrossFaderHandler*>(mgr->GetHandler("UI"));
    EXPECT_EQ(fader->PrimaryAudioSource()->clip()->name(), "bgm002");
    EXPECT_EQ(mgr->GetHandler("UI")->AudioVolume(), 0.8f) << "the volume is not changed";
    // No such music in the sample content: the loader names what it looked for.
    Util::PlayBgm(12);
    Util::PlayBgm(1234);
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(m_Log->Contains("bgm012"));
    EXPECT_TRUE(m_Log->Contains("bgm1234"));
    // A request that finds no clip leaves the current music in place.
    EXPECT_EQ(fader->PrimaryAudioSource()->clip()->name(), "bgm002");
}

}  // namespace
