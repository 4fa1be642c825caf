#include <gtest/gtest.h>

#include <algorithm>

#include "client/audio/AudioPlayList.h"
#include "client/common/Util.h"
#include "tests/client/audio/AudioMgrTestSupport.h"

using audiotest::Clip;
using audiotest::MgrObject;

namespace {

constexpr auto Sound = EAudioPlayDataType::eAD_Sound;
constexpr auto Voice = EAudioPlayDataType::eAD_Voice;

AudioPlayDataList List(std::vector<AudioPlayData> items) {
    return std::make_shared<std::vector<AudioPlayData>>(std::move(items));
}

// Frames of a quarter second: window edges fall exactly on the item times.
constexpr float kDt = 0.25f;

class AudioMgrSequenceTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterSoundTypes();
        o = std::make_unique<MgrObject>(std::vector<std::pair<std::string, int>>{{"UI", 5}, {"MainStage", 2}});
        AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
        ui = o->Group("UI");
        stage = o->Group("MainStage");
    }
    // Names of the one-shots sounding on the UI group's sound source, in order.
    std::vector<std::string> Shots(engine::AudioSource* s) const {
        std::vector<std::string> out;
        for (auto& shot : s->oneShots()) out.push_back(shot.clip->name());
        return out;
    }
    using Names = std::vector<std::string>;
    std::unique_ptr<MgrObject> o;
    std::vector<engine::AudioSource*> ui, stage;
};

TEST_F(AudioMgrSequenceTest, ItemsFireInTheHalfOpenWindowOfTheirFrame) {
    auto list = List({{0.0f, Clip("s0"), Sound},
                      {0.0f, Clip("s0b"), Sound},
                      {0.25f, Clip("s1"), Sound},
                      {0.5f, Clip("v2"), Voice},
                      {0.6f, Clip("s3"), Sound}});
    AudioMgr::PlaySequence(list);
    ASSERT_EQ(o->mgr->PlaySequences().size(), 1u);
    const auto& seq = *o->mgr->PlaySequences()[0];
    EXPECT_EQ(seq.m_PlayedIndex, -1);
    EXPECT_EQ(seq.OutputAudioName(), EAudioMgrMainAudioName::UI);
    EXPECT_TRUE(seq.VoiceInPlayList());

    Frames(1, kDt);  // [0, 0.25): both items at 0, in list order; not the one at 0.25
    EXPECT_EQ(Shots(ui[2]), (Names{"s0", "s0b"}));
    Frames(1, kDt);  // [0.25, 0.5)
    EXPECT_EQ(Shots(ui[2]), (Names{"s0", "s0b", "s1"}));
    EXPECT_EQ(ui[3]->clip(), nullptr) << "the voice at 0.5 is at the end of this window: next frame";
    Frames(1, kDt);  // [0.5, 0.75): the voice and the sound at 0.6
    ASSERT_TRUE(ui[3]->clip());
    EXPECT_EQ(ui[3]->clip()->name(), "v2");
    EXPECT_EQ(Shots(ui[2]).back(), "s3");
    EXPECT_FALSE(o->mgr->PlaySequences()[0]->VoiceInPlayList());
    EXPECT_EQ(o->mgr->PlaySequences().size(), 1u);
    Frames(1, kDt);  // the frame after the last item fired
    EXPECT_TRUE(o->mgr->PlaySequences().empty());
}

TEST_F(AudioMgrSequenceTest, AFrameTimeOfZeroNeitherFiresNorAdvances) {
    AudioMgr::PlaySequence(List({{0.0f, Clip("s0"), Sound}}));
    Frames(3, 0.0f);
    EXPECT_TRUE(ui[2]->oneShots().empty());
    EXPECT_EQ(o->mgr->PlaySequences()[0]->m_Time, 0.0f);
    Frames(1, kDt);
    EXPECT_EQ(Shots(ui[2]), (Names{"s0"}));
}

TEST_F(AudioMgrSequenceTest, ASequenceWhoseItemsCanNeverFireEnds) {
    // Negative times never fire: the sequence ends instead of staying in the list for ever.
    AudioMgr::PlaySequence(List({{-1.0f, Clip("never"), Sound}, {-0.5f, Clip("never2"), Voice}}));
    AudioMgr::PlaySequence(List({}));
    AudioMgr::PlaySequence(nullptr);
    EXPECT_EQ(o->mgr->PlaySequences().size(), 3u);
    Frames(1, kDt);
    EXPECT_TRUE(o->mgr->PlaySequences().empty());
    EXPECT_TRUE(ui[2]->oneShots().empty());

    // A negative item beside others: those play, and the sequence ends after the last.
    AudioMgr::PlaySequence(List({{-1.0f, Clip("never"), Sound}, {0.3f, Clip("s"), Sound}}));
    Frames(2, kDt);
    EXPECT_EQ(Shots(ui[2]), (Names{"s"}));
    Frames(1, kDt);
    EXPECT_TRUE(o->mgr->PlaySequences().empty());

    // An item moved behind the elapsed time while the sequence runs can no longer fire.
    auto list = List({{0.0f, Clip("a"), Sound}, {1.0f, Clip("b"), Sound}});
    AudioMgr::PlaySequence(list);
    Frames(2, kDt);
    (*list)[1].m_PlayTimer = 0.1f;
    Frames(1, kDt);
    EXPECT_TRUE(o->mgr->PlaySequences().empty());
}

TEST_F(AudioMgrSequenceTest, ASequenceKeepsItsGroupAndSeesChangesOfItsList) {
    auto list = List({{0.0f, Clip("a"), Sound}, {0.5f, Clip("b"), Sound}});
    AudioMgr::PlaySequence(list);
    AudioMgr::StatusChange(EAudioMgrStatusName::MainStage, false, 0.0f);
    (*list)[1].m_PlayAudioClip = Clip("changed");
    Frames(3, kDt);
    EXPECT_EQ(Shots(ui[2]), (Names{"a", "changed"}));
    EXPECT_TRUE(stage[1]->oneShots().empty());

    // Several sequences of one list run side by side.
    AudioMgr::PlaySequence(list);
    AudioMgr::PlaySequence(list);
    Frames(1, kDt);
    EXPECT_EQ(Shots(stage[1]), (Names{"a", "a"}));
}

TEST_F(AudioMgrSequenceTest, AVoiceStopDropsTheSequencesOfItsGroupWithAVoiceToCome) {
    auto withVoice = List({{0.0f, Clip("a"), Sound}, {0.5f, Clip("v"), Voice}, {0.75f, Clip("after"), Sound}});
    auto soundsOnly = List({{0.0f, Clip("x"), Sound}, {0.75f, Clip("y"), Sound}});
    AudioMgr::PlaySequence(withVoice);
    AudioMgr::PlaySequence(soundsOnly);
    AudioMgr::StatusChange(EAudioMgrStatusName::MainStage, false, 0.0f);
    AudioMgr::PlaySequence(withVoice);  // of the main stage's group
    Frames(1, kDt);
    ASSERT_TRUE(AudioMgr::StopVoice(EAudioMgrMainAudioName::UI));
    ASSERT_EQ(o->mgr->PlaySequences().size(), 2u);
    EXPECT_EQ(o->mgr->PlaySequences()[0]->m_AudioPlayList, soundsOnly);
    EXPECT_EQ(o->mgr->PlaySequences()[1]->OutputAudioName(), EAudioMgrMainAudioName::MainStage);
    Frames(3, kDt);
    // Sequences advance from the last started to the first; the dropped one's later sound is gone too.
    EXPECT_EQ(Shots(ui[2]), (Names{"x", "a", "y"}));
    EXPECT_EQ(ui[3]->clip(), nullptr);
    // The main stage's group has no voice source: its voice item does nothing.
    EXPECT_EQ(Shots(stage[1]), (Names{"a", "after"}));
}

TEST_F(AudioMgrSequenceTest, ThePlayListComponentStartsOnceBeforeItsFirstFrame) {
    // Authored out of order, as a template sets it before the component wakes: sorted at creation.
    auto* go = engine::GameObject::Create("fx");
    go->SetActive(false);
    auto* list = go->AddComponent<AudioPlayList>();
    *list->m_AudioPlayList = {{0.5f, Clip("late"), Sound}, {0.0f, Clip("early"), Sound}};
    go->SetActive(true);
    EXPECT_EQ((*list->m_AudioPlayList)[0].m_PlayAudioClip->name(), "early");
    EXPECT_TRUE(o->mgr->PlaySequences().empty());
    Frames(1, kDt);  // Start runs before the manager's update of this frame
    EXPECT_FALSE(list->m_startPlay);
    EXPECT_EQ(o->mgr->PlaySequences().size(), 1u);

    // Started by code before its first frame: it does not start again.
    auto* go2 = engine::GameObject::Create("fx2");
    auto* list2 = go2->AddComponent<AudioPlayList>();
    list2->m_AudioPlayList->push_back({0.0f, Clip("once"), Sound});
    Util::PlayEffectSound(go2);
    Frames(1, kDt);
    EXPECT_EQ(o->mgr->PlaySequences().size(), 2u);
    const Names shots = Shots(ui[2]);
    EXPECT_EQ(std::count(shots.begin(), shots.end(), "once"), 1);

    // An empty list starts nothing and keeps its flag; an object without a list is ignored.
    auto* go3 = engine::GameObject::Create("fx3");
    auto* list3 = go3->AddComponent<AudioPlayList>();
    list3->Play();
    EXPECT_TRUE(list3->m_startPlay);
    Util::PlayEffectSound(engine::GameObject::Create("plain"));
    Util::PlayEffectSound(nullptr);
}

TEST_F(AudioMgrSequenceTest, WithoutAManagerTheListPlaysOnTemporaryObjects) {
    engine::Destroy(o->root);
    Frames(1);
    ASSERT_FALSE(AudioMgr::IsValid());
    AudioMgr::PlaySequence(List({{0.0f, Clip("a", 0.5f), Sound}, {1.0f, Clip("v", 0.5f), Voice}}));
    auto temporaries = [] {
        std::vector<engine::AudioSource*> out;
        for (auto* s : engine::FindObjectsOfType<engine::AudioSource>())
            if (s->gameObject()->name() == "palySnd") out.push_back(s);
        return out;
    };
    auto made = temporaries();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0]->isPlaying());
    EXPECT_TRUE(made[1]->isScheduled());
    EXPECT_EQ(made[1]->volume(), 1.0f);
    Frames(3, kDt);  // 0.75 s: the first is gone after its 0.5 s
    EXPECT_EQ(temporaries().size(), 1u);
    Frames(2, kDt);  // 1.25 s: the second plays
    ASSERT_EQ(temporaries().size(), 1u);
    EXPECT_TRUE(temporaries()[0]->isPlaying());
    Frames(2, kDt);  // 1.75 s: gone after 1.0 + 0.5 s
    EXPECT_TRUE(temporaries().empty());
    AudioMgr::PlaySequence(List({}));
    EXPECT_TRUE(temporaries().empty());
}

}  // namespace
