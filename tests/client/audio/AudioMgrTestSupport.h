#pragma once
// Sound-manager fixtures: a manager object built in code with groups of a given
// number of sources routed to a mixer with the three snapshots, and a fixture
// with the resource loader over the packed sample content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/audio/AudioSourceCrossFaderHandler.h"
#include "client/audio/SoundTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace audiotest {

// A silent clip of that length (8 kHz mono).
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 4.0f) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000);
}

inline std::vector<engine::AudioSource*> Sources(engine::GameObject* root, const std::string& group) {
    std::vector<engine::AudioSource*> out;
    if (auto* child = root->FindChild(group)) child->GetComponents(out);
    return out;
}

// The music the interface group plays: its cross-fader's primary clip while it plays
// ("" when none plays), and the group's music volume.
inline AudioSourceCrossFaderHandler* UIFader() {
    AudioMgr* mgr = AudioMgr::GetInstance();
    return mgr ? dynamic_cast<AudioSourceCrossFaderHandler*>(mgr->GetHandler(EAudioMgrMainAudioName::UI)) : nullptr;
}
inline std::string PlayingMusic() {
    AudioSourceCrossFaderHandler* fader = UIFader();
    engine::AudioSource* s = fader ? fader->PrimaryAudioSource() : nullptr;
    return s && s->clip() && s->isPlaying() ? s->clip()->name() : std::string();
}
inline float MusicVolume() {
    AudioSourceCrossFaderHandler* fader = UIFader();
    return fader ? fader->AudioVolume() : -1.0f;
}

// A manager object: one child per group with that many sources, every source
// routed to the group of its name in a mixer with the snapshots "Global", "UI"
// and "MainStage"; the manager is added last, as a scene's object would carry it.
struct MgrObject {
    engine::GameObject* root = nullptr;
    AudioMgr* mgr = nullptr;
    std::shared_ptr<engine::AudioMixer> mixer;

    explicit MgrObject(const std::vector<std::pair<std::string, int>>& groups, bool withSnapshots = true) {
        mixer = engine::AudioMixer::Create("TestMixer");
        mixer->ExposeParameter("masterVolume", mixer->masterGroup());
        root = engine::GameObject::Create("AudioMgr");
        for (const auto& [name, count] : groups) {
            auto group = mixer->AddGroup(name);
            auto* child = engine::GameObject::Create(name, root);
            for (int i = 0; i < count; ++i) {
                auto* s = child->AddComponent<engine::AudioSource>();
                s->SetPlayOnAwake(false);
                s->SetOutputAudioMixerGroup(group);
            }
        }
        if (withSnapshots)
            for (const char* s : {"Global", "UI", "MainStage"}) mixer->AddSnapshot(s);
        mgr = root->AddComponent<AudioMgr>();
    }
    std::vector<engine::AudioSource*> Group(const std::string& name) const { return Sources(root, name); }
};

// The loader over a copy of what zy-pack made from content/, as the client reads it.
class LoaderTest : public zytest::EngineTest {
protected:
    struct Host : engine::Behaviour {};
    void SetUp() override {
        EngineTest::SetUp();
        RegisterSoundTypes();
        zytest::CopyPackedDevice();
        host = engine::GameObject::Create("Boot")->AddComponent<Host>();
        zytest::StartLoader(host);
        loader = ResourceLoader::Instance();
    }
    void TearDown() override {
        zytest::EndLoader();
        EngineTest::TearDown();
    }
    // The sound-manager object of the first scene, from the built-in resources.
    AudioMgr* CreateSampleMgr() {
        auto tpl = IResources::Load<engine::Template>("AudioMgr");
        if (!tpl) return nullptr;
        engine::GameObject* go = tpl->Instantiate();
        return go ? go->GetComponent<AudioMgr>() : nullptr;
    }
    bool Idle(int frames = 60) {
        for (int i = 0; i < frames && !loader->IsReady(); ++i) Frames(1);
        return loader->IsReady();
    }
    Host* host = nullptr;
    ResourceLoader* loader = nullptr;
};

}  // namespace audiotest
