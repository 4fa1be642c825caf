// The stand-alone rhythm component in a test scene: its own object tree from the
// sample template, the packed beat map set on it, taps judged with its wider
// selection bounds, its beat lines and plain text read-outs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/assets/ResourceLoader.h"
#include "client/ui/stage/minigames/BeatNodes.h"
#include "client/ui/stage/minigames/MusicGameExecute.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/template/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

constexpr float kDt = 1.0f / 240;

class MusicGameExecuteTest : public MapTest {
protected:
    MusicGameExecute* Make(float baseScore) {
        std::shared_ptr<engine::Template> tpl;
        ResourceLoader::Adapter()->RequestUI("musicgame_execute", [&tpl](std::shared_ptr<engine::Template> t) { tpl = t; });
        EXPECT_TRUE(Until([&tpl] { return tpl != nullptr; }));
        if (!tpl) return nullptr;
        std::shared_ptr<engine::DataAsset> map;
        ResourceLoader::Adapter()->RequestMusicGame("beat_001", [&map](std::shared_ptr<engine::DataAsset> m) { map = m; });
        auto beats = std::dynamic_pointer_cast<BeatNodes>(map);
        EXPECT_TRUE(beats);
        if (!beats) return nullptr;
        m_Object = tpl->Instantiate(nullptr);
        auto* game = m_Object->GetComponent<MusicGameExecute>();
        game->m_GameData = beats->Clone();
        game->m_BaseScore = baseScore;
        engine::GameObject* hit = engine::GameObject::Create("hit");
        m_Hit = hit->AddComponent<engine::AudioSource>();
        m_Hit->SetClip(engine::AudioClip::Create("hit", 8000, 1, 8000));
        game->HitEffectSource = m_Hit;
        return game;
    }
    void TearDown() override {
        if (m_Object) engine::DestroyImmediate(m_Object.get());
        if (m_Hit) engine::DestroyImmediate(m_Hit->gameObject());
        MapTest::TearDown();
    }
    void Step(int n = 1) { Frames(n, kDt); }
    engine::Ref<engine::GameObject> m_Object;
    engine::Ref<engine::AudioSource> m_Hit;
};

TEST_F(MusicGameExecuteTest, TheDefaultBaseScoreGivesNoPointsOverMoreThanTenNodes) {
    MusicGameExecute* game = Make(10);
    ASSERT_TRUE(game);
    Step();
    EXPECT_EQ(game->m_BaseScore, 0.0f);
    EXPECT_EQ(game->m_Time->text(), "time:0.00s");
    EXPECT_EQ(MusicGameExecute::Instance(), game);
}

TEST_F(MusicGameExecuteTest, SelectionBoundsAreWiderThanTheScoringOnes) {
    MusicGameExecute* game = Make(12345);
    ASSERT_TRUE(game);
    for (int f = 0; f < 3000 && !(game->m_Audio->clip() && game->m_Audio->isPlaying()); ++f) Step();
    ASSERT_TRUE(game->m_Audio->isPlaying()) << "after the 5 s count-down, with the map's clip";
    EXPECT_EQ(game->m_BaseScore, 649.0f);
    ASSERT_TRUE(game->m_PauseBtn && game->m_ContinueBtn && game->m_ClickState && game->m_ComboTxt && game->m_TotalScoreTxt);
    EXPECT_TRUE(game->m_PauseBtn->activeSelf());
    // Beats 0 to 3 at 0.12 s and 0.17 s early (later they are missed first), on time, on time.
    const std::vector<float> plan = {-0.12f, -0.17f, 0.0f, 0.0f};
    std::vector<float> hits;
    size_t next = 0;
    bool release = false;
    struct After {
        int32_t combo, total;
        std::string state;
        bool hitSound;
        size_t beats;
    };
    std::vector<After> after;
    for (int f = 0; f < 4000 && next < plan.size(); ++f) {
        for (auto& b : game->m_Beats)
            if (std::find(hits.begin(), hits.end(), b->HitTime()) == hits.end()) hits.push_back(b->HitTime());
        if (release) {
            engine::Input::QueueRelease({360, 300});
            release = false;
        } else if (next < hits.size() && game->m_SongPosiotion - hits[next] >= plan[next] - kDt / 2) {
            m_Hit->Stop();
            engine::Input::QueuePress({360, 300});
            release = true;
            const size_t live = game->m_Beats.size();
            Step();
            after.push_back({game->m_Combo, game->m_TotalScore, game->m_ClickState->gameObject()->activeSelf() ? game->m_ClickState->text() : std::string(),
                             m_Hit->isPlaying(), live - game->m_Beats.size()});
            ++next;
            continue;
        }
        Step();
    }
    ASSERT_EQ(after.size(), 4u);
    // 0.12 s: chosen as Normal (the hit sound plays), scored as a Fail.
    EXPECT_TRUE(after[0].hitSound);
    EXPECT_EQ(after[0].state, "Fail");
    EXPECT_EQ(after[0].total, 0);
    // 0.17 s (0.125 to 0.2): chosen as a Fail: no sound, no points, no Fail; the beat is gone.
    EXPECT_FALSE(after[1].hitSound);
    EXPECT_EQ(after[1].state, "Fail") << "unchanged since the last report";
    EXPECT_EQ(after[1].total, 0);
    EXPECT_EQ(after[1].beats, 1u);
    EXPECT_TRUE(after[2].hitSound);
    EXPECT_EQ(after[2].state, "Perfect");
    EXPECT_EQ(after[2].total, 649);
    EXPECT_EQ(after[3].combo, 2);
    EXPECT_EQ(after[3].total, 649 * 2);
    EXPECT_EQ(game->m_ComboTxt->text(), "2 Combo!");
    EXPECT_EQ(game->m_TotalScoreTxt->text(), "1298");
    // Beats are timed by the grid: spawn at the generate position, hit at the hit position.
    ASSERT_GE(hits.size(), 2u);
    EXPECT_NEAR(hits[0], 240 * game->SecPerBeat, 1e-4f);
    EXPECT_NEAR(hits[1], 336 * game->SecPerBeat, 1e-4f);
    // Lines 0, 1, 2, ... one beat apart, each 75 nodes ahead of its beat.
    ASSERT_GE(game->m_Lines.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(game->m_LineLocs[i], static_cast<int32_t>(48 * i));
        EXPECT_NEAR(game->m_Lines[i]->mGenerateTime, game->SecPerBeat * static_cast<float>(48 * static_cast<int>(i) - 75), 1e-4f);
    }
    // The pause button: paused, the music held, continue shown.
    game->PauseGame();
    EXPECT_FALSE(game->m_Audio->isPlaying());
    EXPECT_TRUE(game->m_ContinueBtn->activeSelf());
    game->ContinueGame();
    EXPECT_TRUE(game->m_Audio->isPlaying());
}

}  // namespace
}  // namespace maptest
