/*
 * Drives AudioMixer through its group tree, snapshots, exposed parameters and lifetime, reading
 * results from group volumes and from a source routed to a group. A snapshot holds target volumes;
 * TransitionTo moves the groups toward them as Frames advances the clock, or at once for 0 s. A
 * value given to SetFloat replaces its group's volume until ClearFloat. What is heard is the
 * product up the chain to Master, so expected numbers multiply a group by its parents. Mixers read
 * from kMixerJson start at snapshot Global, with the listed groups at 1.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// A quarter second is exact in binary, so two frames add up to exactly 0.5 s and a transition ends
// on the frame the test counts.
constexpr float kDt = 0.25f;

// The sound manager's mixer as the sample content stores it.
constexpr const char* kMixerJson = R"({
  "groups": [{"name": "Music"}, {"name": "UI", "parent": "Music"}, {"name": "MainStage", "volume": 0.5}],
  "snapshots": [
    {"name": "Global", "volumes": {"Music": 1, "UI": 1, "MainStage": 1}},
    {"name": "UI", "volumes": {"Music": 1, "UI": 1, "MainStage": 0}},
    {"name": "MainStage", "volumes": {"Music": 0.2, "UI": 0, "MainStage": 1}}
  ],
  "exposed": {"masterVolume": "Master"}
})";

class AudioMixerTest : public zytest::EngineTest {};

TEST_F(AudioMixerTest, SnapshotsAreFoundByNameAndTransitionOverFrames) {
    auto mixer = AudioMixer::FromJson("Zy1Mixer", kMixerJson);
    ASSERT_TRUE(mixer);
    auto groups = mixer->FindMatchingGroups("Master");
    // The match returns the group itself and its descendants, here in the order Master, Music, UI,
    // MainStage; the indices below depend on that order.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[2]->path(), "Master/Music/UI");
    auto ui = groups[2];
    auto stage = groups[3];
    EXPECT_EQ(mixer->currentSnapshot()->name(), "Global");
    EXPECT_EQ(stage->volume(), 1.0f);  // the first snapshot's volumes are the start
    EXPECT_EQ(mixer->FindSnapshot("Story"), nullptr);
    EXPECT_EQ(mixer->FindSnapshot("ui"), nullptr);  // exact names

    auto main = mixer->FindSnapshot("MainStage");
    main->TransitionTo(1.0f);
    EXPECT_EQ(mixer->currentSnapshot(), main);
    EXPECT_TRUE(mixer->isTransitioning());
    EXPECT_EQ(ui->volume(), 1.0f);  // moves from the next frame on
    Frames(1, kDt);
    // A quarter of the 1 s transition has passed: UI goes from 1 toward 0 and stands at 0.75,
    // Music goes from 1 toward 0.2 and stands at 1 - 0.8 * 0.25 = 0.8.
    EXPECT_FLOAT_EQ(ui->volume(), 0.75f);
    EXPECT_FLOAT_EQ(groups[1]->volume(), 0.8f);
    EXPECT_FLOAT_EQ(ui->chainVolume(), 0.75f * 0.8f);
    // A new transition starts from where the groups stand.
    mixer->FindSnapshot("UI")->TransitionTo(0.5f);
    Frames(1, kDt);
    // Halfway through 0.5 s, UI has gone from 0.75 toward 1, giving 0.875. Starting from the old
    // snapshot's target of 0 would give 0.5 instead.
    EXPECT_FLOAT_EQ(ui->volume(), 0.875f);
    EXPECT_FLOAT_EQ(stage->volume(), 0.5f);
    Frames(1, kDt);
    EXPECT_FALSE(mixer->isTransitioning());
    EXPECT_EQ(ui->volume(), 1.0f);
    EXPECT_EQ(stage->volume(), 0.0f);
    // 0 s (what the sound manager passes) switches at once.
    main->TransitionTo(0.0f);
    EXPECT_FALSE(mixer->isTransitioning());
    EXPECT_EQ(ui->volume(), 0.0f);
}

TEST_F(AudioMixerTest, TransitionsFollowTheMixersClock) {
    auto scaled = AudioMixer::FromJson("A", kMixerJson);
    auto unscaled = AudioMixer::FromJson("B", kMixerJson);
    unscaled->SetUpdateMode(AudioMixerUpdateMode::UnscaledTime);
    Time::SetTimeScale(0.5f);
    // The list holds copies of the shared pointers only for the length of the loop, so the reset
    // further down still releases the last owner.
    for (auto& m : {scaled, unscaled}) m->FindSnapshot("UI")->TransitionTo(1.0f);
    Frames(2, kDt);
    // Two frames are 0.5 s of real time but 0.25 s at half time scale, so MainStage, on its way
    // from 1 to 0, has covered a quarter in one mixer and half in the other.
    EXPECT_FLOAT_EQ(scaled->FindMatchingGroups("Master/MainStage")[0]->volume(), 0.75f);
    EXPECT_FLOAT_EQ(unscaled->FindMatchingGroups("Master/MainStage")[0]->volume(), 0.5f);
    Time::SetTimeScale(1.0f);
    // A mixer nobody holds any more is dropped from the running transitions.
    auto weak = std::weak_ptr<AudioMixer>(scaled);
    // The transition is only partly done here. The expiry shows that a running transition does not
    // own its mixer, and the frames after it must cope with the mixer being gone while the other
    // one finishes.
    scaled.reset();
    EXPECT_TRUE(weak.expired());
    Frames(4, kDt);
}

TEST_F(AudioMixerTest, ExposedParametersOverrideSnapshotsUntilCleared) {
    auto mixer = AudioMixer::FromJson("Zy1Mixer", kMixerJson);
    // Starting at -1 shows that GetFloat really wrote the 1.
    float v = -1;
    EXPECT_TRUE(mixer->GetFloat("masterVolume", v));
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(mixer->SetFloat("masterVolume", 0.3f));
    EXPECT_FALSE(mixer->SetFloat("MasterVolume", 0.3f));
    EXPECT_FALSE(mixer->GetFloat("musicVolume", v));

    auto* src = GameObject::Create("UI")->AddComponent<AudioSource>();
    src->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Master/Music/UI")[0]);
    src->SetClip(AudioClip::Create("bgm001", 80, 1, 8));
    src->SetVolume(0.5f);
    src->Play();
    EXPECT_EQ(src->outputAudioMixerGroup()->audioMixer(), mixer);
    // UI and Music stand at 1, so only the source's 0.5 and Master's 0.3 count.
    EXPECT_FLOAT_EQ(src->audibleVolume(), 0.5f * 0.3f);

    mixer->FindSnapshot("MainStage")->TransitionTo(0.0f);
    EXPECT_TRUE(mixer->GetFloat("masterVolume", v));
    EXPECT_FLOAT_EQ(v, 0.3f);  // the snapshot does not move an exposed parameter that was set
    // The source is still playing; it is silent because this snapshot sets UI to 0, which zeroes
    // the product whatever Master holds.
    EXPECT_EQ(src->audibleVolume(), 0.0f);
    mixer->FindSnapshot("UI")->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(src->audibleVolume(), 0.5f * 0.3f);
    EXPECT_TRUE(mixer->ClearFloat("masterVolume"));
    // With the override cleared, Master is back at 1.
    EXPECT_FLOAT_EQ(src->audibleVolume(), 0.5f);
    src->Stop();
    EXPECT_EQ(src->audibleVolume(), 0.0f);
}

TEST_F(AudioMixerTest, GroupsAndSnapshotsBuiltInCode) {
    auto mixer = AudioMixer::Create("Code");
    auto music = mixer->AddGroup("Music");
    auto voice = mixer->AddGroup("Voice", music);
    auto other = AudioMixer::Create("Other");
    // A group may only be used with the mixer that made it, both as a parent and as the target of
    // an exposed parameter.
    EXPECT_EQ(other->AddGroup("Stray", music), nullptr);
    EXPECT_FALSE(other->ExposeParameter("x", music));
    auto quiet = mixer->AddSnapshot("Quiet");
    quiet->SetGroupVolume(voice, 0.25f);
    auto late = mixer->AddGroup("Late");  // snapshots made before it leave it at 1
    EXPECT_EQ(quiet->GroupVolume(late), 1.0f);
    EXPECT_EQ(quiet->GroupVolume(voice), 0.25f);
    quiet->TransitionTo(0);
    EXPECT_EQ(voice->volume(), 0.25f);
    // Paths match by whole segments: Master/Music finds Music and Voice, while the partial name
    // Mus finds nothing. An empty path matches all four groups, Master included.
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Music").size(), 2u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Mus").size(), 0u);
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);
    // A handle keeps its mixer alive.
    std::weak_ptr<AudioMixer> weak = mixer;
    mixer.reset();
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(voice->audioMixer()->name(), "Code");
    music.reset();
    voice.reset();
    quiet.reset();
    late.reset();
    // Group and snapshot handles each count as owners, so the mixer goes only with the last of the
    // four. A reference cycle between a mixer and its groups would keep it from expiring here.
    EXPECT_TRUE(weak.expired());
}

TEST_F(AudioMixerTest, MalformedMixerTextsAreRefused) {
    const struct {
        const char* json;
        const char* why;
    } cases[] = {
        {"", "not a JSON object"},
        {"[1]", "not a JSON object"},
        {R"({"groups": {}})", "not a list"},
        {R"({"groups": [{"volume": 1}]})", "without a name"},
        {R"({"groups": [{"name": "UI", "parent": "Music"}]})", "unknown parent group 'Music'"},
        {R"({"groups": [{"name": "UI", "volume": "loud"}]})", "not a number"},
        {R"({"snapshots": [{"name": "UI", "volumes": {"Voice": 1}}]})", "unknown group 'Voice'"},
        {R"({"exposed": {"masterVolume": "Nowhere"}})", "unknown group"},
        {R"({"exposed": {"masterVolume": 3}})", "does not name a group"},
        {R"({"updateMode": "Fast"})", "unknown update mode"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The fixture's log is shared by the cases, so it is emptied first to make the count of
        // one error belong to this text alone.
        m_Log->Clear();
        EXPECT_EQ(AudioMixer::FromJson("Bad", c.json), nullptr);
        auto errors = m_Log->errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("AudioMixer 'Bad'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    }
}

}  // namespace
