// The sound manager's frame (fade steps, sequences waiting for their items) must
// not allocate: this binary counts every global allocation.
#include <gtest/gtest.h>

#include "client/audio/AudioMgr.h"
#include "client/audio/SoundTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/support/CountAllocations.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(AudioMgrFrameAllocTest, FadesAndWaitingSequencesAllocateNothing) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    RegisterSoundTypes();
    auto mixer = engine::AudioMixer::Create("Mix");
    auto* root = engine::GameObject::Create("AudioMgr");
    for (auto [name, count] : {std::pair{"UI", 6}, std::pair{"MainStage", 2}}) {
        auto group = mixer->AddGroup(name);
        auto* child = engine::GameObject::Create(name, root);
        for (int i = 0; i < count; ++i) child->AddComponent<engine::AudioSource>()->SetOutputAudioMixerGroup(group);
    }
    for (const char* s : {"Global", "UI", "MainStage"}) mixer->AddSnapshot(s);
    auto* mgr = root->AddComponent<AudioMgr>();
    AudioMgr::StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
    auto clip = [](const char* n) { return engine::AudioClip::Create(n, 8000 * 30, 1, 8000); };
    auto late = std::make_shared<std::vector<AudioPlayData>>();
    late->push_back({100.0f, clip("late"), EAudioPlayDataType::eAD_Voice});
    AudioMgr::PlaySequence(late);

    AudioMgr::PlayAudio(EAudioMgrMainAudioName::UI, clip("a"), true);
    rt.Frames(2);
    AudioMgr::PlayAudio(EAudioMgrMainAudioName::UI, clip("b"), true);  // a 1.5 s cross-fade
    rt.Frames(10);
    AudioMgr::PauseAudio(EAudioMgrMainAudioName::UI);  // a 5 s pause fade over the cross-fade's end
    AudioMgr::PlayAudio(EAudioMgrMainAudioName::MainStage, clip("c"), true);
    AudioMgr::StopAudio(EAudioMgrMainAudioName::MainStage);  // a stop fade
    // Putting a step in copies its callback; taking one out and running them does not allocate.
    const long before = zytest::AllocationCount();
    rt.Frames(200);  // every fade runs to its end and takes itself out
    EXPECT_EQ(zytest::AllocationCount() - before, 0);
    EXPECT_EQ(mgr->UpdaterCount(), 0u);
    EXPECT_EQ(mgr->PlaySequences().size(), 1u);
}

}  // namespace
