/*
 * Drives the sound manager through its static calls and reads the result back from the audio
 * sources, the mixer and the listener. The AudioMgrTest cases build a MgrObject with chosen group
 * sizes and mostly pass clips straight in, so nothing has to load. The AudioMgrLoaderTest cases
 * work on the packed sample content, where an uncached name plays only once the loader has
 * finished, so they run frames through Idle() before looking at the sources. The static calls
 * reach the current manager, which is why settings read at creation are stored before the object
 * is made.
 */
#include <gtest/gtest.h>

#include "client/audio/AudioSourceCrossFaderHandler.h"
#include "client/audio/AudioSourceFadeOutPlayHandler.h"
#include "engine/core/Scene.h"
#include "tests/client/audio/AudioMgrTestSupport.h"

using audiotest::Clip;
using audiotest::MgrObject;

namespace {

// Makes no manager itself: the group layout is what varies, so each test that needs one builds its
// own MgrObject.
class AudioMgrTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterSoundTypes();
    }
};

enum class Kind { None, Base, FadeOutPlay, CrossFader };
// Asks for the two special handlers before AudioSourceBaseHandler, since a handler that also
// derives from the base one would otherwise be reported as Base. Null and an unknown type both
// give None.
Kind KindOf(const AudioSourceBase* h) {
    if (!h) return Kind::None;
    if (dynamic_cast<const AudioSourceCrossFaderHandler*>(h)) return Kind::CrossFader;
    if (dynamic_cast<const AudioSourceFadeOutPlayHandler*>(h)) return Kind::FadeOutPlay;
    if (dynamic_cast<const AudioSourceBaseHandler*>(h)) return Kind::Base;
    return Kind::None;
}

TEST_F(AudioMgrTest, TheHandlerFollowsTheNumberOfSourcesInTheGroup) {
    const std::vector<std::pair<int, Kind>> cases = {{0, Kind::None},       {1, Kind::Base},       {2, Kind::FadeOutPlay},
                                                     {3, Kind::CrossFader}, {4, Kind::CrossFader}, {5, Kind::CrossFader},
                                                     {6, Kind::CrossFader}, {7, Kind::CrossFader}};
    std::vector<std::pair<std::string, int>> groups;
    // The names run from "n0" to "n7", and the loop below builds them again to look each group up.
    for (auto& [count, kind] : cases) groups.emplace_back("n" + std::to_string(count), count);
    MgrObject o(groups);
    for (auto& [count, kind] : cases) {
        const std::string name = "n" + std::to_string(count);
        EXPECT_EQ(KindOf(o.mgr->GetHandler(name)), kind) << name;
        EXPECT_EQ(o.mgr->AudioSources().Contains(name), count > 0) << "a child without sources forms no group";
        // The same choice made from the count alone, without a manager. The returned handler is a
        // temporary that lives just long enough for KindOf to look at it.
        EXPECT_EQ(KindOf(AudioMgr::PickSourceHandler(static_cast<size_t>(count)).get()), kind) << count;
    }
    // Groups in child order; one mixer, found once although every group is routed to it.
    ASSERT_EQ(o.mgr->AudioSources().size(), 7u);
    // Eight children but seven groups: "n0" has no sources and is skipped, so "n1" comes first.
    EXPECT_EQ(o.mgr->AudioSources().At(0).first, "n1");
    ASSERT_EQ(o.mgr->Mixers().size(), 1u);
    EXPECT_EQ(o.mgr->Mixers()[0], o.mixer);
    // Has to stand before the forced Init below, which logs an error on purpose.
    EXPECT_TRUE(m_Log->errors().empty());

    // A group of two sources is never given to the cross-fader; forced, it refuses and says so.
    AudioSourceCrossFaderHandler fader(1.5f, 1.0f);
    // Group() returns a new vector, so it needs a variable whose address Init can take.
    auto two = o.Group("n2");
    EXPECT_FALSE(fader.Init(&two, o.mgr));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "AudioSourceCrossFaderHandler Init failed !!"));
    std::vector<engine::AudioSource*> none;
    // An empty list, a null list and a null manager are each refused by a false return.
    EXPECT_FALSE(AudioSourceBaseHandler().Init(&none, o.mgr));
    EXPECT_FALSE(AudioSourceBaseHandler().Init(nullptr, o.mgr));
    EXPECT_FALSE(AudioSourceFadeOutPlayHandler().Init(&two, nullptr));
}

TEST_F(AudioMgrTest, CreationAppliesTheStoredVolumesAndStartsInTheGlobalStatus) {
    // Stored before the manager exists because it reads them when it is created. The two values
    // differ from each other and from the default 0.5, so a swapped or unread setting would show.
    engine::PlayerPrefs::SetFloat("BGMVolume", 0.75f);
    engine::PlayerPrefs::SetFloat("SoundVolume", 0.25f);
    MgrObject o({{"Global", 1}, {"UI", 6}, {"MainStage", 2}});
    EXPECT_EQ(AudioMgr::GetInstance(), o.mgr);
    EXPECT_TRUE(AudioMgr::IsValid());
    // No snapshot has been chosen yet, although the status already reads Global: the starting
    // status does not come from a status change.
    EXPECT_EQ(AudioMgr::Snapshot(), "");
    EXPECT_EQ(AudioMgr::Status(), EAudioMgrStatusName::Global);
    EXPECT_EQ(AudioMgr::MainAudio(), EAudioMgrMainAudioName::Global);
    for (const char* g : {"Global", "UI", "MainStage"}) {
        EXPECT_EQ(o.mgr->GetHandler(g)->AudioVolume(), 0.75f) << g;
        EXPECT_EQ(o.mgr->GetHandler(g)->SoundVolume(), 0.25f) << g;
    }
    // One source: the music volume is set last, so the shared source stands at it.
    EXPECT_EQ(o.Group("Global")[0]->volume(), 0.75f);
    auto ui = o.Group("UI");
    EXPECT_EQ(ui[0]->volume(), 0.75f);  // the primary
    // The cross-fader's second music source, silent until a fade brings it in.
    EXPECT_EQ(ui[1]->volume(), 0.0f);
    EXPECT_EQ(ui[2]->volume(), 0.25f);  // the sound source
    for (int i : {3, 4, 5}) EXPECT_EQ(ui[i]->volume(), 0.0f) << i;
    // With two sources the first carries the music and the second the sounds.
    auto stage = o.Group("MainStage");
    EXPECT_EQ(stage[0]->volume(), 0.75f);
    EXPECT_EQ(stage[1]->volume(), 0.25f);
    // It survives scene loads.
    EXPECT_EQ(o.root->scene(), rt().DontDestroyScene());
}

// Neither volume key is stored here, so both fall back to 0.5.
TEST_F(AudioMgrTest, DefaultVolumesAreOneHalf) {
    MgrObject o({{"UI", 3}});
    EXPECT_EQ(o.mgr->GetHandler("UI")->AudioVolume(), 0.5f);
    EXPECT_EQ(o.mgr->GetHandler("UI")->SoundVolume(), 0.5f);
}

TEST_F(AudioMgrTest, StatusChangeSwitchesSnapshotStatusAndMainGroupOnlyWhenTheSnapshotExists) {
    MgrObject o({{"Global", 1}, {"UI", 3}, {"MainStage", 2}});
    auto clip = Clip("c");
    // Before the first change the one-shot by clip finds no group (no snapshot name).
    EXPECT_FALSE(AudioMgr::PlayOneShot(clip));

    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
    EXPECT_EQ(AudioMgr::Snapshot(), "UI");
    EXPECT_EQ(AudioMgr::Status(), EAudioMgrStatusName::UI);
    EXPECT_EQ(AudioMgr::MainAudio(), EAudioMgrMainAudioName::UI);
    EXPECT_EQ(o.mixer->currentSnapshot()->name(), "UI");
    EXPECT_TRUE(AudioMgr::PlayOneShot(clip));
    // Index 2 is the sound source of a cross-fader group, so three sources are the fewest that
    // have one.
    EXPECT_EQ(o.Group("UI")[2]->oneShots().size(), 1u) << "on the UI group's sound source";

    // A timed transition with a reset: the group's music stops, the mixer moves over 1 s.
    ASSERT_TRUE(AudioMgr::PlayAudio(EAudioMgrMainAudioName::MainStage, clip, true));
    EXPECT_TRUE(o.Group("MainStage")[0]->isPlaying());
    // The reset stops the music and drops its clip within the call, and the main group switches at
    // once. The mixer alone takes the second to get there.
    AudioMgr::StatusChange(EAudioMgrStatusName::MainStage, true, 1.0f);
    EXPECT_FALSE(o.Group("MainStage")[0]->isPlaying());
    EXPECT_FALSE(o.Group("MainStage")[0]->clip());
    EXPECT_TRUE(o.mixer->isTransitioning());
    EXPECT_EQ(AudioMgr::MainAudio(), EAudioMgrMainAudioName::MainStage);
    // 12 frames of 0.1 s make 1.2 s, just past the 1 s transition.
    Frames(12, 0.1f);
    EXPECT_FALSE(o.mixer->isTransitioning());

    // An unknown status, and a mixer without that snapshot: nothing changes.
    AudioMgr::StatusChange(static_cast<EAudioMgrStatusName>(7), false, 0.0f);
    EXPECT_EQ(AudioMgr::Status(), EAudioMgrStatusName::MainStage);
    // The first manager object still exists, but the answers below are the starting values of the
    // new one and not the MainStage state left above.
    MgrObject bare({{"UI", 3}}, false);
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
    EXPECT_EQ(AudioMgr::Snapshot(), "");
    EXPECT_EQ(AudioMgr::MainAudio(), EAudioMgrMainAudioName::Global) << "later sounds still go to the old group";
}

TEST_F(AudioMgrTest, WithoutAManagerEveryOperationAnswersItsFailureValue) {
    auto clip = Clip("c");
    const auto ui = EAudioMgrMainAudioName::UI;
    EXPECT_FALSE(AudioMgr::IsValid());
    EXPECT_EQ(AudioMgr::GetInstance(), nullptr);
    EXPECT_FALSE(AudioMgr::PlayAudio(ui, clip, true));
    EXPECT_FALSE(AudioMgr::StopAudio(ui));
    EXPECT_FALSE(AudioMgr::PauseAudio(ui));
    EXPECT_FALSE(AudioMgr::UnPauseAudio(ui));
    EXPECT_FALSE(AudioMgr::PlaySound("ui007"));
    EXPECT_FALSE(AudioMgr::StopSound());
    EXPECT_FALSE(AudioMgr::PlayVoice("c1001"));
    EXPECT_FALSE(AudioMgr::PlayVoice(ui, clip));
    EXPECT_FALSE(AudioMgr::StopVoice());
    EXPECT_FALSE(AudioMgr::StopVoice(ui));
    EXPECT_FALSE(AudioMgr::PlayOneShot("ui007"));
    EXPECT_FALSE(AudioMgr::PlayOneShot(ui, clip));
    EXPECT_FALSE(AudioMgr::PlayOneShot(clip));
    // The one query that answers true without a manager: there is no voice to wait for, so a
    // caller waiting for its end is not held up.
    EXPECT_TRUE(AudioMgr::CheckVoiceEnd());
    // These calls return nothing, so the two checks after them look for side effects: the listener
    // keeps 1.0 despite the 0.1 asked for, and the status stays Global.
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
    AudioMgr::SetAudioVolume(0.1f);
    AudioMgr::SetSoundVolume(EAudioMgrStatusName::UI, 0.1f);
    AudioMgr::SetVolume(0.1f);
    AudioMgr::SetListenerVolume(0.1f);
    AudioMgr::StopSequenceIncludeVoice(ui);
    AudioMgr::PlayUIAudio("bgm001", true);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(AudioMgr::Status(), EAudioMgrStatusName::Global);

    // A destroyed manager reads as none, not as a dangling one.
    MgrObject o({{"UI", 3}});
    EXPECT_TRUE(AudioMgr::IsValid());
    engine::Destroy(o.root);
    // Already false before another frame has run; the frame at the end then passes without the
    // manager.
    EXPECT_FALSE(AudioMgr::IsValid());
    EXPECT_FALSE(AudioMgr::PlayAudio(ui, clip, true));
    Frames(1);
}

TEST_F(AudioMgrTest, AGroupWithoutHandlerAndTheMainGroupWithoutHandlerAnswerFalse) {
    // Calls that name no group go to the main group, which is Global here and has no handler, so
    // they fail even though UI could play.
    MgrObject o({{"UI", 3}});  // no "Global" group: the main group before any change
    auto clip = Clip("c");
    EXPECT_FALSE(AudioMgr::PlaySound("ui007"));
    EXPECT_FALSE(AudioMgr::StopSound());
    EXPECT_FALSE(AudioMgr::StopVoice());
    EXPECT_TRUE(AudioMgr::CheckVoiceEnd());
    EXPECT_FALSE(AudioMgr::PlayAudio(EAudioMgrMainAudioName::MainStage, clip, true));
    EXPECT_FALSE(AudioMgr::PlayVoice(EAudioMgrMainAudioName::UI, nullptr)) << "without clip";
    EXPECT_TRUE(AudioMgr::PlayVoice(EAudioMgrMainAudioName::UI, clip));
    AudioMgr::SetAudioVolume(EAudioMgrStatusName::MainStage, 0.2f);  // nothing to set
    AudioMgr::SetAudioVolume(EAudioMgrStatusName::UI, 0.2f);
    EXPECT_EQ(o.mgr->GetHandler("UI")->AudioVolume(), 0.2f);
    // Without a status the volume reaches the UI group although Global is the main one, so this
    // overload is not limited to the main group.
    AudioMgr::SetSoundVolume(0.3f);
    EXPECT_EQ(o.mgr->GetHandler("UI")->SoundVolume(), 0.3f);
}

TEST_F(AudioMgrTest, MasterAndListenerVolumes) {
    MgrObject o({{"UI", 3}});
    AudioMgr::SetVolume(0.4f);
    float v = 0;
    // SetVolume writes the mixer's exposed "masterVolume" parameter, which MgrObject sets up.
    ASSERT_TRUE(o.mixer->GetFloat("masterVolume", v));
    EXPECT_EQ(v, 0.4f);
    // The listener volume is clamped to 0..1: 1.7 becomes 1 and -2 becomes 0.
    for (auto [given, expected] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {1.7f, 1.0f}, {-2.0f, 0.0f}}) {
        AudioMgr::SetListenerVolume(given);
        EXPECT_EQ(engine::AudioListener::volume(), expected) << given;
    }
}

// The chain of fade steps: duplicates run once per entry; taking out removes one;
// a pass runs the chain as it stood when the pass began.
struct Probe {
    IAudioMgr* mgr = nullptr;
    std::vector<std::string>* log = nullptr;
    bool addOnRun = false, removeOtherOnRun = false;
    Probe* other = nullptr;
    // Logs first and then changes the chain, so the log shows who ran even when the step alters
    // the chain during the pass. mgr and log must be set beforehand; only other may stay null.
    void Step() {
        log->push_back(name);
        if (addOnRun) mgr->AddAudioUpdater(UpdateEventHandler(this, &Probe::Step));
        if (removeOtherOnRun && other) mgr->RemoveAudioUpdater(UpdateEventHandler(other, &Probe::Step));
    }
    std::string name;
};

TEST_F(AudioMgrTest, TheUpdaterChainRunsAsItStoodWhenThePassBegan) {
    MgrObject o({{"UI", 3}});
    std::vector<std::string> log;
    Probe a, b;
    a.mgr = b.mgr = o.mgr;
    a.log = b.log = &log;
    a.name = "a";
    b.name = "b";
    const UpdateEventHandler stepA(&a, &Probe::Step);
    const UpdateEventHandler stepB(&b, &Probe::Step);
    // Two handlers are equal when both object and method match; the same method on another Probe
    // is a different step.
    EXPECT_FALSE(stepA == stepB);
    o.mgr->AddAudioUpdater(stepA);
    o.mgr->AddAudioUpdater(stepA);  // runs twice per frame
    o.mgr->AddAudioUpdater(stepB);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_TRUE(o.mgr->RemoveAudioUpdater(stepA));
    // A newly built handler removes the entry as well, so callers need not keep the one they
    // added.
    EXPECT_TRUE(o.mgr->RemoveAudioUpdater(UpdateEventHandler(&a, &Probe::Step)));
    EXPECT_FALSE(o.mgr->RemoveAudioUpdater(stepA)) << "none left: nothing";
    EXPECT_EQ(o.mgr->UpdaterCount(), 1u);

    // a removes b during the pass (b still runs, later in the list) and adds itself (runs next frame).
    log.clear();
    a.addOnRun = true;
    a.removeOtherOnRun = true;
    a.other = &b;
    // The chain still holds b from above. Taking it out and adding a, then b, puts a first;
    // otherwise b would run before a could remove it and the pass would prove nothing.
    o.mgr->RemoveAudioUpdater(stepB);
    o.mgr->AddAudioUpdater(stepA);
    o.mgr->AddAudioUpdater(stepB);
    Frames(1);
    // b still ran although a had removed it, and the entry a added did not run yet. The chain now
    // holds a twice.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // Stops a from adding itself again, so the next frame logs exactly the two entries; its
    // removal of b finds nothing.
    a.addOnRun = false;
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
}

// --- play by name through the loader, on the packed sample content ---------------------

class AudioMgrLoaderTest : public audiotest::LoaderTest {};

TEST_F(AudioMgrLoaderTest, TheSampleSoundManagerObjectHasItsGroupsMixerAndSnapshots) {
    AudioMgr* mgr = CreateSampleMgr();
    ASSERT_TRUE(mgr) << "the template AudioMgr of the built-in resources";
    EXPECT_EQ(KindOf(mgr->GetHandler("Global")), Kind::Base);
    EXPECT_EQ(KindOf(mgr->GetHandler("UI")), Kind::CrossFader);
    EXPECT_EQ(KindOf(mgr->GetHandler("MainStage")), Kind::FadeOutPlay);
    ASSERT_EQ(mgr->Mixers().size(), 1u);
    auto mixer = mgr->Mixers()[0];
    EXPECT_EQ(mixer->name(), "Zy1Mixer");
    // A status change does nothing when its snapshot is absent, so the mixer needs one for every
    // name in the list.
    for (const std::string& s : AudioMgr::SnapshotName) EXPECT_TRUE(mixer->FindSnapshot(s)) << s;
    auto ui = audiotest::Sources(mgr->gameObject(), "UI");
    ASSERT_EQ(ui.size(), 6u);
    EXPECT_EQ(ui[0]->outputAudioMixerGroup()->path(), "Master/UI/Music");
    EXPECT_EQ(ui[3]->outputAudioMixerGroup()->path(), "Master/UI/Voice");

    // The boot's switch to UI mutes the main stage's group; the UI music plays on.
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
    auto stage = mixer->FindMatchingGroups("Master/MainStage");
    ASSERT_FALSE(stage.empty());
    EXPECT_EQ(stage[0]->chainVolume(), 0.0f);
    EXPECT_EQ(ui[0]->outputAudioMixerGroup()->chainVolume(), 1.0f);
    AudioMgr::SetVolume(0.5f);
    EXPECT_EQ(ui[0]->outputAudioMixerGroup()->chainVolume(), 0.5f) << "masterVolume is the master group's";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_Log->errors().empty()) << m_Log->errors().front();
}

TEST_F(AudioMgrLoaderTest, PlayUIAudioSwitchesAtOnceAndPlaysWhenTheLoaderCallsBack) {
    AudioMgr* mgr = CreateSampleMgr();
    ASSERT_TRUE(mgr);
    auto ui = audiotest::Sources(mgr->gameObject(), "UI");
    AudioMgr::PlayUIAudio("bgm001", true);
    EXPECT_EQ(AudioMgr::Status(), EAudioMgrStatusName::UI) << "before the music is loaded";
    EXPECT_FALSE(ui[0]->isPlaying());
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(ui[0]->clip());
    EXPECT_EQ(ui[0]->clip()->name(), "bgm001");
    EXPECT_TRUE(ui[0]->loop());
    EXPECT_TRUE(ui[0]->isPlaying());

    // Two uncached music requests before the shared audio batch completes: the later wins.
    AudioMgr::PlayUIAudio("bgm002", true);
    AudioMgr::PlayUIAudio("bgm_login", true);
    ASSERT_TRUE(Idle());
    Frames(1);
    EXPECT_EQ(ui[1]->clip()->name(), "bgm_login");
    EXPECT_EQ(ui[0]->clip()->name(), "bgm001") << "bgm002 never played: bgm001 is still fading out";

    // Cached now: the same frame.
    AudioMgr::PlayUIAudio("bgm001", true);
    // The primary role moves between the two music sources with each change, so the fader is asked
    // instead of a fixed index. No frame runs between the call and this check.
    EXPECT_EQ(static_cast<AudioSourceCrossFaderHandler*>(mgr->GetHandler("UI"))->PrimaryAudioSource()->clip()->name(),
              "bgm001");
}

TEST_F(AudioMgrLoaderTest, AnUncachedSoundPlaysOnTheHandlerThatWasMainWhenAsked) {
    AudioMgr* mgr = CreateSampleMgr();
    ASSERT_TRUE(mgr);
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
    // Makes sure the clip is not cached, or the calls below would play at once and the status
    // change would test nothing.
    ASSERT_EQ(loader->FetchAudio("ui007"), nullptr);
    EXPECT_TRUE(AudioMgr::PlayOneShot("ui007"));
    EXPECT_TRUE(AudioMgr::PlayOneShot("ui007"));  // a request of its own: plays twice
    EXPECT_TRUE(AudioMgr::PlayVoice("c1001"));
    EXPECT_TRUE(AudioMgr::PlaySound("nothing_by_that_name")) << "true whether or not a clip arrives";
    // Changes the main group while the requests are pending; the clips must still arrive on the UI
    // group.
    AudioMgr::StatusChange(EAudioMgrStatusName::MainStage, false, 0.0f);
    ASSERT_TRUE(Idle());
    auto ui = audiotest::Sources(mgr->gameObject(), "UI");
    ASSERT_EQ(ui[2]->oneShots().size(), 2u);
    EXPECT_EQ(ui[2]->oneShots()[0].clip->name(), "ui007");
    EXPECT_EQ(ui[2]->oneShots()[0].volumeScale, 0.5f) << "the sound volume";
    ASSERT_TRUE(ui[3]->clip());
    EXPECT_EQ(ui[3]->clip()->name(), "c1001");
    EXPECT_TRUE(ui[3]->isPlaying());
    for (auto* s : audiotest::Sources(mgr->gameObject(), "MainStage")) EXPECT_TRUE(s->oneShots().empty());

    // Cached: played within the call, now on the main stage's group.
    ASSERT_TRUE(loader->FetchAudio("ui007"));
    EXPECT_TRUE(AudioMgr::PlayOneShot("ui007"));
    // Exactly one: the two earlier shots went to the UI group.
    EXPECT_EQ(audiotest::Sources(mgr->gameObject(), "MainStage")[1]->oneShots().size(), 1u);

    // A manager gone before the load completes plays nothing and does not crash.
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
    EXPECT_TRUE(AudioMgr::PlaySound("ui126"));
    // The request is still pending here, so its callback comes when the manager is gone.
    engine::Destroy(mgr->gameObject());
    ASSERT_TRUE(Idle());
}

}  // namespace
