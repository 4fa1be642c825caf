/*
 * Checks that sound components and sound name tables are built correctly from JSON text. One test
 * parses a template, resolves its audio references through a local resolver and instantiates the
 * object; the other reads byte buffers through the asset factory and splits the stored names. The
 * fixture registers the sound types before each test.
 */
#include <gtest/gtest.h>

#include "client/audio/AnimationSoundHolder.h"
#include "client/audio/ZyUIAudioEvent.h"
#include "engine/assets/AssetFactory.h"
#include "engine/template/Template.h"
#include "tests/client/audio/AudioMgrTestSupport.h"

namespace {

class AudioMgrSoundComponentTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterSoundTypes();
        RegisterSoundTypes();  // a second call changes nothing
    }
};

TEST_F(AudioMgrSoundComponentTest, TemplatesCarryInterfaceSoundsAndPlayLists) {
    auto click = audiotest::Clip("ui007");
    auto clickAsset = std::make_shared<engine::AssetBox<engine::AudioClip>>("ui007", "AudioClip", click);
    // Captures by reference, so clickAsset must outlive each use of the resolver. A reference such
    // as "audio:ui007" arrives split at the colon; other pairs give null.
    engine::AssetResolver resolver = [&](std::string_view kind, std::string_view name) -> engine::AssetPtr {
        return kind == "audio" && name == "ui007" ? clickAsset : nullptr;
    };
    std::string error;
    auto tpl = engine::Template::Parse("btn", R"({"name": "btn", "components": [
        {"type": "ZyUIAudioEvent", "fields": {"m_ClickAudio": "audio:ui007", "m_DownAudio": "audio:ui007"}},
        {"type": "AudioPlayList", "fields": {"m_startPlay": false}}]})",
                                       &resolver, &error);
    ASSERT_TRUE(tpl) << error;
    engine::GameObject* go = tpl->Instantiate();
    auto* ev = go->GetComponent<ZyUIAudioEvent>();
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->m_ClickAudio, click);
    EXPECT_EQ(ev->m_DownAudio, click);
    EXPECT_EQ(ev->m_UpAudio, nullptr);
    // A new list has this flag set, so false shows that the template's value was applied.
    EXPECT_FALSE(go->GetComponent<AudioPlayList>()->m_startPlay);
    EXPECT_TRUE(m_Log->warnings().empty());
}

TEST_F(AudioMgrSoundComponentTest, AnimationSoundsSplitTheirNamesAtEverySpace) {
    const std::string text =
        R"({"content": [{"m_FbxName": "cat_walk", "m_content": "pet001 pet002"}, {"m_FbxName": "cat_sit", "m_content": "a  b "}]})";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    auto holder = engine::AssetCast<AnimationSoundHolder>(
        engine::AssetFactory::Read(engine::AssetSource{"cat", "AnimationSoundHolder", bytes}));
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->content.size(), 2u);
    EXPECT_EQ(holder->content[0].m_FbxName, "cat_walk");
    EXPECT_EQ(holder->content[0].ContentList(), (std::vector<std::string>{"pet001", "pet002"}));
    // "a  b " holds three spaces, hence four parts: the empty ones lie between the double space
    // and after the last.
    EXPECT_EQ(holder->content[1].ContentList(), (std::vector<std::string>{"a", "", "b", ""})) << "empty parts kept";
    holder->content[1].m_content = "changed";
    // Splitting "changed" afresh would give one part, so 4 means the first result was kept.
    EXPECT_EQ(holder->content[1].ContentList().size(), 4u) << "split once, at the first use";
    for (std::string bad : {"[]", "{\"content\": 3}", "{\"content\": [1]}", "not json"}) {
        const std::vector<uint8_t> b(bad.begin(), bad.end());
        EXPECT_EQ(engine::AssetFactory::Read(engine::AssetSource{"bad", "AnimationSoundHolder", b}), nullptr) << bad;
    }
    // One error per malformed input; the valid read above must have logged none.
    EXPECT_EQ(m_Log->errors().size(), 4u);
}

}  // namespace
