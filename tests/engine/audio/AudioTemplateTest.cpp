#include <gtest/gtest.h>

#include "engine/assets/AssetFactory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/template/Template.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

constexpr std::string_view kMixer = R"({
  "groups": [{"name": "Global"}, {"name": "UI"}],
  "snapshots": [{"name": "Global"}, {"name": "UI", "volumes": {"Global": 0}}],
  "exposed": {"masterVolume": "Master"}
})";

// A sound-manager object as content stores it: groups of sources routed to a mixer.
constexpr std::string_view kTemplate = R"({
  "name": "AudioMgr",
  "children": [
    {"name": "Global", "components": [
      {"type": "AudioSource", "fields": {"outputAudioMixerGroup": "Master/Global", "outputAudioMixer": "audiomixer:Zy1Mixer",
                                         "volume": 0.5, "playOnAwake": false}}]},
    {"name": "UI", "components": [
      {"type": "AudioSource", "fields": {"outputAudioMixer": "audiomixer:Zy1Mixer", "outputAudioMixerGroup": "Master/UI",
                                         "clip": "audio:bgm001", "loop": true, "volume": 0.25}},
      {"type": "AudioSource", "fields": {"outputAudioMixer": "audiomixer:Zy1Mixer", "outputAudioMixerGroup": "Master/UI",
                                         "pitch": 1.5, "mute": true}}]},
    {"name": "Listener", "components": [{"type": "AudioListener"}]}
  ]
})";

TEST(AudioTemplateTest, TheSoundManagerObjectComesFromATemplate) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    zytest::LogCapture log;
    RegisterAudioTypes();
    RegisterAudioTypes();  // a second call changes nothing
    EXPECT_TRUE(log.entries().empty());

    const std::vector<uint8_t> mixerBytes(kMixer.begin(), kMixer.end());
    auto mixerAsset = AssetFactory::Read(AssetSource{"Zy1Mixer", "AudioMixer", mixerBytes});
    auto mixer = AssetValue<AudioMixer>(mixerAsset);
    ASSERT_TRUE(mixer);
    const auto wav = zytest::wav::Silence(800, 8000);  // 0.1 s
    auto clipAsset = AssetFactory::Read(AssetSource{"bgm001", "AudioClip", wav});
    ASSERT_TRUE(AssetValue<AudioClip>(clipAsset));

    AssetResolver resolver = [&](std::string_view kind, std::string_view name) -> AssetPtr {
        if (kind == "audiomixer" && name == "Zy1Mixer") return mixerAsset;
        if (kind == "audio" && name == "bgm001") return clipAsset;
        return nullptr;
    };
    std::string error;
    auto tpl = Template::Parse("AudioMgr", kTemplate, &resolver, &error);
    ASSERT_TRUE(tpl) << error;
    GameObject* root = tpl->Instantiate();
    ASSERT_TRUE(root);

    auto* global = root->FindChild("Global")->GetComponent<AudioSource>();
    std::vector<AudioSource*> ui;
    root->FindChild("UI")->GetComponents(ui);
    ASSERT_TRUE(global);
    ASSERT_EQ(ui.size(), 2u);
    EXPECT_EQ(global->outputAudioMixerGroup()->path(), "Master/Global");  // path before mixer
    EXPECT_EQ(ui[0]->outputAudioMixerGroup()->path(), "Master/UI");       // mixer before path
    EXPECT_EQ(ui[0]->outputAudioMixerGroup()->audioMixer(), mixer);
    EXPECT_EQ(global->volume(), 0.5f);
    EXPECT_FALSE(global->isPlaying());
    EXPECT_EQ(ui[0]->clip()->name(), "bgm001");
    EXPECT_TRUE(ui[0]->loop());
    EXPECT_TRUE(ui[0]->isPlaying());  // playOnAwake, with its fields set before it woke
    EXPECT_EQ(ui[1]->pitch(), 1.5f);
    EXPECT_TRUE(ui[1]->mute());
    EXPECT_TRUE(root->FindChild("Listener")->GetComponent<AudioListener>());
    rt.Frames(6, 0.025f);
    EXPECT_TRUE(ui[0]->isPlaying());  // looping past the clip's 0.1 s
    EXPECT_TRUE(log.errors().empty());

    // A group path the mixer does not have is reported.
    ui[1]->SetOutputAudioMixerGroupPath("Master/Story");
    EXPECT_EQ(log.errors().size(), 1u);

    const std::vector<uint8_t> bad{'{'};
    EXPECT_EQ(AssetFactory::Read(AssetSource{"Broken", "AudioMixer", bad}), nullptr);
}

}  // namespace
