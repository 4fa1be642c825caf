// The rhythm screen over the packed sample world: the stage's beat map and clip
// played frame by frame on the test clock, taps queued through the engine's
// input at chosen frames, judgements, combos and totals read back; the song
// clock's snap, the count-downs under pause and resume, the short clip's end.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "client/store/player/CardData.h"
#include "client/store/player/CardDB.h"
#include "client/ui/stage/minigames/BeatNodes.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/stage/minigames/MainStageMusicUI.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

constexpr float kDt = 1.0f / 240;

class MusicGameTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        for (int32_t id = 1001; id <= 1003; ++id) DB::Card()->Cards().Set(id, std::make_shared<CardData>(id, 10, 1, false));
        m_Row = *QueryDB::MainMap()->GetDataByID(1004);
        Stage().m_NowSelecetMainMapStage = &m_Row;
        Stage().m_StageData.Clear();
        Stage().m_StageData.m_MainMapID = m_Row.ID();
        Stage().m_StageData.m_CardIDs = {1001, 1002, 1003};
        if (SystemLockState* s = LockOf(ESystemLockType::eSUT_MusicGame)) s->m_isExecute = true;  // no tutorial unless asked
        Home();
    }
    void TearDown() override {
        Stage().m_NowSelecetMainMapStage = nullptr;
        MapTest::TearDown();
    }
    // The screen as the performance opens it: loaded, its base score set, then stacked.
    MainStageMusicUI* Open(float baseScore) {
        UIManager::LoadUI<MainStageMusicUI>(EUI::ui_mainstage_music, false, [baseScore](MainStageMusicUI* ui) {
            ui->BaseScore = baseScore;
            UIManager::SetUI(ui);
        });
        EXPECT_TRUE(Until([] {
            auto* m = UIManager::GetUI<MainStageMusicUI>(EUI::ui_mainstage_music);
            return m && m->m_Audio && m->m_Audio->clip();
        }));
        return UIManager::GetUI<MainStageMusicUI>(EUI::ui_mainstage_music);
    }
    void Step(int n = 1) { Frames(n, kDt); }
    void Seconds(double s, float) { Step(static_cast<int>(std::lround(s / kDt))); }
    // Frames until the music plays (the start count-down is 1 s + 4 s).
    void UntilPlaying(MainStageMusicUI* m) {
        for (int f = 0; f < 2000 && !m->m_Audio->isPlaying(); ++f) Step();
        ASSERT_TRUE(m->m_Audio->isPlaying());
    }
    // A pointer-down on the playing field in the next frame, released in the one after.
    static void Tap() { engine::Input::QueuePress({360, 300}); }
    static void Release() { engine::Input::QueueRelease({360, 300}); }
    ZyMainMapQueryRow m_Row;
};

struct Seen {
    float hit = 0;
    float spawn = 0;
};

TEST_F(MusicGameTest, TapsAtChosenOffsetsAreJudgedAgainstEachBeatsOwnHitTime) {
    MainStageMusicUI* m = Open(12345);
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->m_BeatNodes);
    EXPECT_EQ(m->m_BaseScore, 649.0f) << "trunc(12345 / 19 counted nodes)";
    UntilPlaying(m);
    // Offsets (tap time minus hit time) per beat in spawn order; NAN: never tapped.
    // Beats 5 to 16 are twelve hits in a row; 17 and 18 are the pair whose second is due
    // first: a tap 0.13 s before the first is nothing for it and goes on to the second.
    const float none = NAN;
    std::vector<float> plan = {-0.04f, 0.08f, -0.11f, -0.13f, none};
    for (int i = 0; i < 12; ++i) plan.push_back(0.0f);
    plan.push_back(-0.13f);
    plan.push_back(none);  // the second of the pair: reached by the first one's tap
    plan.push_back(none);  // played past the counted end, never tapped
    std::vector<Seen> seen;
    std::vector<bool> tapped(plan.size(), false);
    std::vector<int32_t> totals;   // the total after each frame whose report moved it
    std::vector<int32_t> combos;   // and the combo then
    std::vector<float> failClock;  // the clock of each frame that counted a Fail
    bool released = true;
    for (int f = 0; f < 20000 && m->m_SecondsPerBeat != 0; ++f) {
        // Beats spawned last frame: note their timing.
        for (size_t i = 0; i < m->m_Beats.size(); ++i) {
            const MusicGameBeat& b = *m->m_Beats[i];
            bool known = false;
            for (const Seen& s : seen) known |= s.spawn == b.m_GenerateTime && s.hit == b.HitTime();
            if (!known) seen.push_back({b.HitTime(), b.m_GenerateTime});
        }
        if (!released) {
            Release();
            released = true;
        } else {
            for (size_t k = 0; k < seen.size() && k < plan.size(); ++k) {
                if (tapped[k] || std::isnan(plan[k])) continue;
                if (m->m_SongPosiotion - seen[k].hit >= plan[k] - kDt / 2) {
                    tapped[k] = true;
                    Tap();
                    released = false;
                    break;
                }
            }
        }
        const int32_t before = m->m_TotalScore, fails = m->m_Fail;
        Step();
        if (m->m_TotalScore != before) {
            totals.push_back(m->m_TotalScore);
            combos.push_back(m->m_ComboTimes);
        }
        if (m->m_Fail != fails) failClock.push_back(m->m_SongPosiotion);
    }
    ASSERT_EQ(m->m_SecondsPerBeat, 0.0f) << "the game ended";
    ASSERT_EQ(seen.size(), 20u) << "every played node came on screen once";
    EXPECT_EQ(m->m_Nice, 13);
    EXPECT_EQ(m->m_Normal, 2);
    EXPECT_EQ(m->m_Fail, 5) << "0.11 early, the 0.13 beat missed later, the untapped one, the pair's first, the last";
    EXPECT_EQ(m->m_ComboList, (std::vector<int32_t>{2, 13}));
    // 649 + 486, nine hits at 1.0, the tenth to twelfth at 1.1 (713), the pair's Normal at 13 (535).
    EXPECT_EQ(m->m_TotalScore, 649 + 486 + 649 * 9 + 713 * 3 + 535);
    ASSERT_GE(totals.size(), 14u);
    EXPECT_EQ(totals[1] - totals[0], 486);
    EXPECT_EQ(combos[10], 9);
    EXPECT_EQ(totals[10] - totals[9], 649) << "the ninth hit in a row at 1.0";
    EXPECT_EQ(combos[11], 10);
    EXPECT_EQ(totals[11] - totals[10], 713) << "the tenth hit in a row already at 1.1";
    // The untapped beat (index 4) fails once, in the first frame more than 0.1 s past its hit.
    const float hit4 = seen[4].hit;
    int failsFor4 = 0;
    for (float c : failClock)
        if (c - hit4 > 0.1f && c - hit4 <= 0.1f + kDt * 1.5f) ++failsFor4;
    EXPECT_EQ(failsFor4, 1);
    // The result is in the stage record.
    const StageRecordData& r = Stage().m_StageData;
    EXPECT_EQ(r.m_ComboList, (std::vector<int32_t>{2, 13}));
    EXPECT_EQ(r.m_Nice, 13);
    EXPECT_EQ(r.m_Normal, 2);
    EXPECT_EQ(r.m_Fail, 5);
    EXPECT_EQ(r.m_Select, 19) << "the counted nodes";
    EXPECT_TRUE(m->m_End && m->m_End->activeSelf());
}

TEST_F(MusicGameTest, AStalledSongSnapsTheClockAndSpawnsEveryDueBeatInThatFrame) {
    MainStageMusicUI* m = Open(10);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_BaseScore, 0.0f) << "the default 10 over 19 counted nodes";
    UntilPlaying(m);
    Step(10);
    EXPECT_TRUE(m->m_Beats.empty());
    const float before = m->m_SongPosiotion;
    // The music jumps ahead by 2.5 s: past the first two beats' spawn positions (165 and 261, 115.2 a second).
    m->m_Audio->SetTime(m->m_Audio->time() + 2.5f);
    Step();
    EXPECT_FLOAT_EQ(m->m_SongPosiotion, m->m_Audio->time()) << "more than 0.1 s apart: set to the music";
    EXPECT_GT(m->m_SongPosiotion, before + 2.4f);
    ASSERT_EQ(m->m_Beats.size(), 2u);
    for (auto& b : m->m_Beats) EXPECT_EQ(b->m_GenerateTime, m->m_SongPosiotion) << "timed from this frame's clock";
    // A small drift is kept: the clock runs on by frame time.
    m->m_Audio->SetTime(m->m_Audio->time() + 0.05f);
    const float clock = m->m_SongPosiotion;
    Step();
    EXPECT_FLOAT_EQ(m->m_SongPosiotion, clock + kDt);
}

TEST_F(MusicGameTest, PauseAndResumeRestartTheRightCountDown) {
    MainStageMusicUI* m = Open(10);
    ASSERT_TRUE(m);
    // In the start count-down: stopped, still on screen, and run again from its start.
    Seconds(2.5, kDt);
    ASSERT_TRUE(m->m_StartCountdown->activeSelf());
    m->Pause();
    EXPECT_FALSE(m->m_StartCountDown.IsRunning());
    Seconds(10, kDt);
    EXPECT_FALSE(m->m_Audio->isPlaying());
    EXPECT_TRUE(m->m_StartCountdown->activeSelf());
    m->Resume();
    Seconds(4.9, kDt);
    EXPECT_FALSE(m->m_Audio->isPlaying()) << "1 s + 4 s again";
    Seconds(0.2, kDt);
    ASSERT_TRUE(m->m_Audio->isPlaying());
    EXPECT_LT(m->m_Audio->time(), 0.2f) << "the music starts from its beginning";
    EXPECT_TRUE(m->m_IsStarCountDownEnd);
    // While playing: paused, then the resume count-down; a pause in it stops it and keeps the music paused.
    Seconds(1, kDt);
    m->Pause();
    const float at = m->m_Audio->time();
    EXPECT_TRUE(m->m_IsPause);
    m->Resume();
    Seconds(2, kDt);
    m->Pause();
    EXPECT_FALSE(m->m_ResumeCountDown.IsRunning());
    Seconds(6, kDt);
    EXPECT_FALSE(m->m_Audio->isPlaying());
    EXPECT_TRUE(m->m_IsPause);
    m->Resume();
    Seconds(4.9, kDt);
    EXPECT_FALSE(m->m_Audio->isPlaying()) << "a fresh 5 s count-down";
    Seconds(0.2, kDt);
    ASSERT_TRUE(m->m_Audio->isPlaying());
    EXPECT_FALSE(m->m_IsPause);
    EXPECT_NEAR(m->m_Audio->time(), at, 0.2f) << "unpaused where it stood";
}

TEST_F(MusicGameTest, LeavingTheForegroundPausesAndComingBackAsksFirst) {
    MainStageMusicUI* m = Open(10);
    ASSERT_TRUE(m);
    UntilPlaying(m);
    Step(30);
    engine::Input::QueueApplicationPause(true);
    Step();
    EXPECT_TRUE(m->m_IsPause);
    EXPECT_FALSE(m->m_Audio->isPlaying());
    engine::Input::QueueApplicationPause(false);
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    EXPECT_FALSE(m->m_Audio->isPlaying()) << "nothing resumes before the answer";
    // A tap outside the box counts as yes: the resume count-down, then the music.
    engine::Input::QueueClick({5, 5});
    Step();
    Seconds(5.1, kDt);
    EXPECT_TRUE(m->m_Audio->isPlaying());
    EXPECT_FALSE(m->m_IsPause);
}

TEST_F(MusicGameTest, AClipShorterThanTheMapsTimeEndsTheGameWhenItStops) {
    MainStageMusicUI* m = Open(10);
    ASSERT_TRUE(m);
    m->m_BeatNodes->F_Time = 60;  // the 11 s clip ends long before
    UntilPlaying(m);
    const float length = m->m_Audio->clip()->length();
    int f = 0;
    for (; f < 5000 && m->m_SecondsPerBeat != 0; ++f) Step();
    EXPECT_EQ(m->m_SecondsPerBeat, 0.0f) << "ended";
    EXPECT_NEAR(static_cast<float>(f) * kDt, length, 0.05f) << "when the clip ran out";
    EXPECT_EQ(Stage().m_StageData.m_Select, 20) << "F_Time 60 counts every node, 19 at the map's own time";
    EXPECT_TRUE(m->m_End->activeSelf());
}

TEST_F(MusicGameTest, ThePerformanceOpensTheGameWithItsBaseScoreAndTakesTheTotalAtTheEnd) {
    ASSERT_EQ(luaL_dostring(m_L, R"lua(
        UICompletePerformanceStage = function(...)
            local parts = {}
            for i, v in ipairs({...}) do parts[i] = tostring(v) end
            Sent[#Sent + 1] = "UICompletePerformanceStage(" .. table.concat(parts, ",") .. ")"
        end)lua"), 0);
    UIManager::LoadUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance, true);
    ASSERT_TRUE(Until([] { return UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance) != nullptr; }));
    MainStagePerformanceUI* p = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance);
    MainStageMusicUI* m = nullptr;
    for (int f = 0; f < 3000 && !(m = UIManager::GetUI<MainStageMusicUI>(EUI::ui_mainstage_music)); ++f) {
        if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
        Frames(1);
    }
    ASSERT_TRUE(m) << "the show reached its mini-game";
    ASSERT_TRUE(Until([m] { return m->m_Audio && m->m_Audio->clip(); }));
    const int32_t base = p->m_CharacterScore + p->m_CardScore + p->m_FanScore;
    EXPECT_EQ(m->BaseScore, static_cast<float>(base)) << "character, card and fan score";
    EXPECT_EQ(m->m_MainStagePerformanceUI.get(), p);
    EXPECT_EQ(m->m_BaseScore, static_cast<float>(base / 19));
    UntilPlaying(m);
    // The first beat tapped on time; the rest missed.
    for (int f = 0; f < 3000 && (m->m_Beats.empty() || m->m_SongPosiotion < m->m_Beats.front()->HitTime() - kDt / 2); ++f) Step();
    ASSERT_FALSE(m->m_Beats.empty());
    Tap();
    Step();
    Release();
    Step();
    EXPECT_EQ(m->m_Nice, 1);
    EXPECT_EQ(m->m_TotalScore, static_cast<int32_t>(m->m_BaseScore));
    EXPECT_EQ(p->m_SpecialEventScore, m->m_TotalScore) << "reported as it changes";
    const int32_t total = m->m_TotalScore;
    ClearSent();
    for (int f = 0; f < 20000 && UIManager::GetUI<MainStageMusicUI>(EUI::ui_mainstage_music); ++f) Step();
    EXPECT_FALSE(UIManager::GetUI<MainStageMusicUI>(EUI::ui_mainstage_music)) << "the performance closed it";
    EXPECT_EQ(Stage().m_StageData.m_Nice, 1);
    EXPECT_EQ(Stage().m_StageData.m_Fail, 19);
    EXPECT_EQ(Stage().m_StageData.m_ComboList, std::vector<int32_t>{1});
    for (int f = 0; f < 3000 && p->m_State != EPerformanceState::ePS_None; ++f) {
        if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
        Frames(1);
    }
    std::vector<std::string> done;
    for (const std::string& s : Sent())
        if (s.rfind("UICompletePerformanceStage", 0) == 0) done.push_back(s);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].rfind("UICompletePerformanceStage(1004," + std::to_string(total) + ",", 0), 0u) << done[0];
}

TEST_F(MusicGameTest, TheTutorialFreezesTheFirstBeatForItsHintThenPlaysTheStagesMap) {
    SystemLockState* lock = LockOf(ESystemLockType::eSUT_MusicGame);
    ASSERT_TRUE(lock);
    lock->m_isLock = lock->m_isExecute = false;
    const int32_t id = lock->m_systemID;
    MainStageMusicUI* m = Open(12345);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->IsNoviceRunning());
    ASSERT_TRUE(m->m_WindowNoviceTeaching);
    ZyUI::WindowNoviceTeaching* w = m->m_WindowNoviceTeaching.get();
    EXPECT_EQ(m->m_BeatNodes->AC_ClipToPlay, "music_000") << "the tutorial's map";
    auto untilHint = [&] {
        for (int f = 0; f < 4000 && !m->m_IsPause; ++f) Step();
        return m->m_IsPause && w->IsActive();
    };
    auto close = [&] {
        for (int i = 0; i < 3 && w->IsActive(); ++i) w->CloseHint();
        Step();
    };
    // First hint: the music plays at once, and the hint comes when the first beat is half way.
    ASSERT_TRUE(untilHint());
    ASSERT_FALSE(m->m_Beats.empty());
    EXPECT_GE(m->m_Beats.front()->GetProgress(), 0.5f);
    EXPECT_FALSE(m->m_Audio->isPlaying());
    close();
    EXPECT_TRUE(m->m_Audio->isPlaying()) << "closing resumes without a count-down";
    // Second hint: the beat at the target is frozen until the hint's own tap.
    ASSERT_TRUE(untilHint());
    MusicGameBeat* beat = m->m_Beats.front().get();
    EXPECT_TRUE(beat->IsNovice);
    EXPECT_GE(beat->GetProgress(), 0.99f);
    EXPECT_EQ(m->m_Nice, 0);
    close();
    EXPECT_EQ(m->m_Nice, 1) << "the simulated tap judged the frozen beat";
    // Third hint after a second, then the stage's own map from the start count-down.
    ASSERT_TRUE(untilHint());
    close();
    EXPECT_TRUE(m->m_IsNoviceCompleted);
    ASSERT_TRUE(Until([m] { return m->m_BeatNodes && m->m_BeatNodes->AC_ClipToPlay == "music_001"; }));
    EXPECT_EQ(m->m_Nice, 0) << "reset";
    EXPECT_TRUE(m->m_IsStarCountDownEnd);
    ClearSent();
    for (int f = 0; f < 30000 && m->m_SecondsPerBeat != 0; ++f) Step();
    Step(300);
    bool reported = false;
    for (const std::string& s : Sent()) reported |= s == "UIExecuteNoviceTeach(" + std::to_string(id) + ")";
    EXPECT_TRUE(reported) << "the tutorial is reported at the stage game's end";
}

TEST_F(MusicGameTest, DisplayOperationsFollowTheComboTheTimeAndTheStars) {
    m_Row.m_ScoreStar1 = 0;  // rabbit 1 comes at the first report, even a Fail
    m_Row.m_ScoreStar2 = 500;
    m_Row.m_ScoreStar3 = 900;
    MainStageMusicUI* m = Open(10);
    ASSERT_TRUE(m);
    auto sprite = [](engine::Image* i) { return i && i->sprite() ? i->sprite()->name() : std::string(); };
    auto shown = [](auto& ref) {
        if constexpr (std::is_same_v<std::decay_t<decltype(*ref.get())>, engine::GameObject>) return ref && ref->activeSelf();
        else return ref && ref->gameObject()->activeSelf();
    };
    EXPECT_TRUE(shown(m->m_Characters[0])) << "card 1001 is of character type 1";
    EXPECT_FALSE(shown(m->m_Characters[2]));
    // The remaining time: 10 at the start of the 10 s map; 7 alone; 105 with the tens hidden.
    EXPECT_TRUE(shown(m->m_TensImage));
    EXPECT_EQ(sprite(m->m_TensImage.get()), "img_combo01_1");
    EXPECT_EQ(sprite(m->m_DigitsImage.get()), "img_combo01_0");
    EXPECT_FALSE(shown(m->m_HundredsImage));
    m->SetEndCountDown(7);
    EXPECT_FALSE(shown(m->m_TensImage));
    EXPECT_EQ(sprite(m->m_DigitsImage.get()), "img_combo01_7");
    m->SetEndCountDown(105);
    EXPECT_TRUE(shown(m->m_HundredsImage));
    EXPECT_FALSE(shown(m->m_TensImage));
    EXPECT_EQ(sprite(m->m_DigitsImage.get()), "img_combo01_5");
    // Combo 1 hides the counter, 2 shows it, 10 shows its tens, the ten-display and the second card.
    m->SetCombo(1);
    EXPECT_FALSE(shown(m->m_Combo));
    m->SetCombo(2);
    EXPECT_TRUE(shown(m->m_Combo));
    EXPECT_FALSE(shown(m->m_ComboTensImage));
    EXPECT_EQ(sprite(m->m_ComboDigitsImage.get()), "img_combo01_2");
    m->SetCombo(10);
    EXPECT_TRUE(shown(m->m_ComboTensImage));
    EXPECT_EQ(sprite(m->m_ComboTensImage.get()), "img_combo01_1");
    EXPECT_EQ(sprite(m->m_ComboTenDigitsImage.get()), "img_combo01_0");
    EXPECT_EQ(sprite(m->m_ComboCardImage.get()), "card_1002_1_5") << "index (10 / 10) mod 3";
    EXPECT_TRUE(m->m_ComboTenTweener && m->m_ComboTenTweener->enabled());
    m->SetCombo(30);
    EXPECT_EQ(sprite(m->m_ComboCardImage.get()), "card_1001_1_5");
    EXPECT_EQ(sprite(m->m_ComboDigitsImage.get()), "img_combo02_0") << "21 to 40";
    m->SetCombo(41);
    EXPECT_TRUE(shown(m->m_ComboTenHundredsImage));
    EXPECT_EQ(sprite(m->m_ComboTextImage.get()), "img_combo03_text");
    // Rabbits and the star effect by the total.
    EXPECT_FALSE(shown(m->m_Rabbits[0]));
    m->GetPoint(EMusicScoreType::eMS_Fail);
    EXPECT_TRUE(shown(m->m_Rabbits[0]));
    EXPECT_FALSE(shown(m->m_Rabbits[1]));
    m->m_BaseScore = 1000;
    m->GetPoint(EMusicScoreType::eMS_Normal);  // 750
    EXPECT_TRUE(shown(m->m_Rabbits[1]));
    EXPECT_FALSE(shown(m->m_Star3Effect));
    m->GetPoint(EMusicScoreType::eMS_Nice);
    EXPECT_TRUE(shown(m->m_Star3Effect));
    EXPECT_EQ(m->m_ComboList, std::vector<int32_t>{}) << "a Fail at combo 0 records nothing";
}

TEST_F(MusicGameTest, ACardOfCharacterTypeTwoShowsItsOwnFigureAndTheTutorialsBackKeyOnlyWarns) {
    Stage().m_StageData.m_CardIDs = {1002, 1001, 1003};
    SystemLockState* lock = LockOf(ESystemLockType::eSUT_MusicGame);
    ASSERT_TRUE(lock);
    lock->m_isExecute = false;
    UIManager::LoadUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance, true);
    ASSERT_TRUE(Until([] { return UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance) != nullptr; }));
    MainStagePerformanceUI* p = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance);
    MainStageMusicUI* m = Open(10);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_MainStagePerformanceUI.get(), p);
    EXPECT_TRUE(m->m_Characters[2] && m->m_Characters[2]->activeSelf()) << "qc004";
    EXPECT_FALSE(m->m_Characters[0]->activeSelf());
    ASSERT_TRUE(m->IsNoviceRunning());
    m->OnBackKey();
    Step(2);
    EXPECT_FALSE(Box()) << "no skip question during the tutorial";
    EXPECT_FALSE(p->m_IsPause);
    m->m_IsNoviceCompleted = true;
    m->OnBackKey();
    EXPECT_TRUE(p->m_IsPause) << "the performance's skip: paused while it asks";
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

TEST_F(MusicGameTest, AStageThatNamesNoBeatMapSaysSoAndPlaysNothing) {
    m_Row.m_EventIcon.clear();
    m_Log->Clear();
    UIManager::LoadUI<MainStageMusicUI>(EUI::ui_mainstage_music, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_mainstage_music); }));
    auto* m = UIManager::GetUI<MainStageMusicUI>(EUI::ui_mainstage_music);
    ASSERT_TRUE(m);
    Step(60);
    EXPECT_EQ(m_Log->Count("MainStageMusicUI: stage 1004 names no beat map"), 1u);
    EXPECT_FALSE(m->m_BeatNodes);
}


TEST_F(MusicGameTest, TwoNodesOfOneGeneratePositionBringOnlyTheFirstOnScreen) {
    MainStageMusicUI* m = Open(10);
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->m_BeatNodes);
    std::vector<BaseNode>& nodes = m->m_BeatNodes->l_Nodes;
    ASSERT_GE(nodes.size(), 2u);
    // A second node due at the first one's generate position, hit later: it never comes on screen.
    BaseNode twin = nodes[0];
    twin.i_BeatPos = nodes[0].i_BeatPos + 10;
    twin.i_BeatLiveTime = nodes[0].i_BeatLiveTime + 10;
    ASSERT_EQ(twin.i_BeatPos - twin.i_BeatLiveTime, nodes[0].i_GeneratePos);
    twin.i_GeneratePos = nodes[0].i_GeneratePos;
    ASSERT_LT(twin.i_BeatPos, nodes[1].i_BeatPos);
    nodes.insert(nodes.begin() + 1, twin);
    const float perNode = m->m_SecondsPerBeat;
    ASSERT_GT(perNode, 0.0f);
    const float firstLive = static_cast<float>(nodes[0].i_BeatLiveTime) * perNode;
    UntilPlaying(m);
    for (int f = 0; f < 4000 && m->m_Beats.empty(); ++f) Step();
    ASSERT_EQ(m->m_Beats.size(), 1u);
    EXPECT_NEAR(m->m_Beats[0]->m_LiveTime, firstLive, 1e-4f) << "the first node in list order";
    // Up to the next node's generate position nothing else spawns.
    const float next = static_cast<float>(nodes[2].i_GeneratePos) * perNode;
    while (m->m_SongPosiotion + 2 * kDt < next) {
        Step();
        EXPECT_LE(m->m_Beats.size(), 1u);
    }
    EXPECT_EQ(std::count(m->m_BeatLocs.begin(), m->m_BeatLocs.end(), nodes[0].i_GeneratePos), 1);
}


TEST_F(MusicGameTest, AFirstTeamCardWithoutARowLoadsNothingAndTheBackKeyStillReachesThePerformance) {
    Stage().m_StageData.m_CardIDs = {9999, 1001, 1002};
    UIManager::LoadUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance, true);
    ASSERT_TRUE(Until([] { return UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance) != nullptr; }));
    MainStagePerformanceUI* p = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance);
    m_Log->Clear();
    UIManager::LoadUI<MainStageMusicUI>(EUI::ui_mainstage_music, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_mainstage_music); }));
    auto* m = UIManager::GetUI<MainStageMusicUI>(EUI::ui_mainstage_music);
    ASSERT_TRUE(m);
    Step(2400);  // ten seconds: no count-down, no music
    EXPECT_EQ(m_Log->Count("MainStageMusicUI: the first team card has no card row; the game does not start"), 1u);
    EXPECT_FALSE(m->m_BeatNodes);
    EXPECT_FALSE(m->m_Audio && m->m_Audio->clip());
    EXPECT_FALSE(m->m_IsStart);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_mainstage_music));
    m->OnBackKey();
    EXPECT_TRUE(p->m_IsPause) << "the performance's skip question";
}

}  // namespace
}  // namespace maptest
