// The note track game over the packed sample world: the count-down, presses on
// the touch area while notes overlap the target, speed and score bounds, the
// progress marks, the end by score and by time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/store/core/SystemLockData.h"
#include "client/ui/stage/minigames/MainStageComboUI.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

constexpr float kDt = 1.0f / 60;

class NoteTrackTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        m_Row = *QueryDB::MainMap()->GetDataByID(1003);  // note track, combo row 1: 30 s, speed 300 to 600, 5000
        Stage().m_NowSelecetMainMapStage = &m_Row;
        if (SystemLockState* s = LockOf(ESystemLockType::eSUT_StageCombo)) s->m_isExecute = true;  // no tutorial unless asked
        Home();
    }
    void TearDown() override {
        Stage().m_NowSelecetMainMapStage = nullptr;
        MapTest::TearDown();
    }
    MainStageComboUI* Open() {
        UIManager::LoadUI<MainStageComboUI>(EUI::ui_mainstage_combo, true);
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_mainstage_combo); }));
        return UIManager::GetUI<MainStageComboUI>(EUI::ui_mainstage_combo);
    }
    void Step(int n = 1) { Frames(n, kDt); }
    void Secs(float s) { Step(static_cast<int>(s / kDt + 0.5f)); }
    static bool Overlaps(const StageComboNote& n, const MainStageComboUI* ui) {
        return n.m_Note && n.m_Collider2D && n.m_Collider2D->bounds().Intersects(ui->m_TargetCollider->bounds());
    }
    static int32_t Lit(const MainStageComboUI* ui) {
        int32_t n = 0;
        for (auto& m : ui->m_Marks) n += m && m->activeSelf() ? 1 : 0;
        return n;
    }
    // A pointer-down on the touch area, released a frame later.
    void Press() {
        engine::Input::QueuePress({540, 500});
        Step();
        engine::Input::QueueRelease({540, 500});
        Step();
    }
    ZyMainMapQueryRow m_Row;
};

TEST(NoteTrackMarksTest, MarksAreTheCeilingOf23TimesTheShare) {
    struct Case {
        float score, max;
        int32_t lit;
    };
    const std::vector<Case> cases = {{7, 20, 9}, {7, 30, 6}, {0, 20, 0}, {20, 20, 23}, {1, 5000, 1}, {4999, 5000, 23},
                                     {0, 0, 23}, {5, -1, 23}};  // no maximum: all lit, never 0 / 0
    for (const Case& c : cases) EXPECT_EQ(MainStageComboUI::MarksFor(c.score, c.max), c.lit) << c.score << "/" << c.max;
}

TEST_F(NoteTrackTest, PlayStartsAfterFiveUnpausedSecondsAndSpeedsScaleWithTheScreen) {
    MainStageComboUI* ui = Open();
    ASSERT_TRUE(ui);
    EXPECT_FLOAT_EQ(ui->m_WidthScale, 1080.0f / 720.0f);
    EXPECT_FLOAT_EQ(ui->m_NoteDistance, 128 * 1.5f);
    EXPECT_FLOAT_EQ(ui->m_Speed, 300 * 1.5f);
    EXPECT_FLOAT_EQ(ui->m_MaxSpeed, 600 * 1.5f);
    EXPECT_EQ(ui->m_TimeText->text(), "30");
    EXPECT_EQ(Lit(ui), 0);
    Secs(2);
    ui->Pause();
    Secs(10);
    ui->Resume();
    Secs(2.9f);
    EXPECT_FALSE(ui->m_IsStart) << "the paused time does not count";
    Secs(0.2f);
    EXPECT_TRUE(ui->m_IsStart);
}

TEST_F(NoteTrackTest, APressScoresEveryOverlappingNoteOnceAndMovesTheSpeedWithinItsBounds) {
    MainStageComboUI* ui = Open();
    ASSERT_TRUE(ui);
    Secs(5.1f);
    ASSERT_TRUE(ui->m_IsStart);
    Press();  // nothing on the target yet
    EXPECT_EQ(ui->m_Score, 0.0f);
    // Wait for the first note (score 100, speed +300) to overlap the target.
    for (int f = 0; f < 600 && !(ui->m_Notes.size() && Overlaps(*ui->m_Notes[0], ui)); ++f) Step();
    ASSERT_FALSE(ui->m_Notes.empty());
    ASSERT_TRUE(Overlaps(*ui->m_Notes[0], ui));
    engine::Input::QueuePress({540, 500});
    Step();
    EXPECT_TRUE(ui->m_Notes[0]->IsPressed);
    EXPECT_EQ(ui->m_Score, 100.0f);
    EXPECT_FLOAT_EQ(ui->m_Speed, 600 * 1.5f) << "300 + 300, scaled, at most the maximum";
    EXPECT_EQ(Lit(ui), 1) << "ceil(23 × 100 / 5000)";
    engine::Input::QueueRelease({540, 500});
    Step();
    Press();
    EXPECT_EQ(ui->m_Score, 100.0f) << "a pressed note scores once";
    // Two notes held on the target together: one press scores both.
    ASSERT_GE(ui->m_Notes.size(), 2u);
    std::vector<StageComboNote*> free;
    for (auto& n : ui->m_Notes)
        if (!n->IsPressed && n->m_Note) free.push_back(n.get());
    ASSERT_GE(free.size(), 2u);
    StageComboNote* a = free[0];
    StageComboNote* b = free[1];
    const engine::Vector3 at = ui->m_Target->transform()->position();
    ui->Pause();  // presses count while paused, and nothing moves meanwhile
    a->m_Note->transform()->SetPosition(at);
    b->m_Note->transform()->SetPosition(at);
    const float before = ui->m_Score;
    ui->TouchAreaPointerDown();
    EXPECT_TRUE(a->IsPressed && b->IsPressed);
    EXPECT_EQ(ui->m_Score, before + static_cast<float>(a->Score() + b->Score()));
    ui->Resume();
}

TEST_F(NoteTrackTest, ReachingTheMaximumEndsWithThePerfectResultAndTimeEndsWithTheNormalOne) {
    MainStageComboUI* ui = Open();
    ASSERT_TRUE(ui);
    Secs(5.1f);
    ui->m_MaxScore = 100;  // the first note reaches it
    for (int f = 0; f < 600 && !(ui->m_Notes.size() && Overlaps(*ui->m_Notes[0], ui)); ++f) Step();
    ui->TouchAreaPointerDown();
    EXPECT_FALSE(ui->m_IsEnd) << "the next frame ends it";
    Step();
    EXPECT_TRUE(ui->m_IsEnd);
    EXPECT_FALSE(ui->m_TouchArea->activeSelf());
    Secs(1.1f);
    EXPECT_TRUE(ui->m_ResultPerfect->activeSelf());
    EXPECT_FALSE(ui->m_ResultNormal->activeSelf());
    EXPECT_EQ(ui->m_ExtraScoreText->text(), "+100");
    EXPECT_EQ(Lit(ui), 23);

    UIManager::main->DestroyUI(EUI::ui_mainstage_combo);
    Step(2);
    ui = Open();
    ASSERT_TRUE(ui);
    Secs(5.1f);
    ASSERT_TRUE(ui->m_IsStart);
    Secs(15);
    EXPECT_EQ(ui->m_TimeText->text(), "14");
    Secs(15.1f);
    EXPECT_TRUE(ui->m_IsEnd) << "30 s of play, notes left or not";
    Secs(1.1f);
    EXPECT_TRUE(ui->m_ResultNormal->activeSelf());
    EXPECT_EQ(ui->m_ExtraScoreText->text(), "+0");
    // Without a performance to take the score the screen stays.
    Secs(2);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_mainstage_combo));
}

TEST_F(NoteTrackTest, TheTutorialsFirstHintIsAnsweredByAPressThatAlsoScoresTheNote) {
    SystemLockState* lock = LockOf(ESystemLockType::eSUT_StageCombo);
    ASSERT_TRUE(lock);
    lock->m_isExecute = false;
    MainStageComboUI* ui = Open();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(Until([ui] { return ui->m_WindowNoviceTeaching != nullptr; }));
    ZyUI::WindowNoviceTeaching* w = ui->m_WindowNoviceTeaching.get();
    Secs(5.1f);
    ASSERT_TRUE(ui->m_IsStart);
    for (int f = 0; f < 2000 && !ui->m_IsPause; ++f) Step();
    ASSERT_TRUE(ui->m_IsPause) << "the first note reached the target: the hint pauses the game";
    EXPECT_TRUE(w->IsActive());
    ASSERT_FALSE(ui->m_Notes.empty());
    EXPECT_LE(ui->m_Target->transform()->position().x - ui->m_Notes[0]->m_Note->transform()->position().x, 1.0f + ui->m_Speed * kDt);
    // The press on the touch button scores the note (presses count while paused); its click closes the hint.
    const engine::Vector3 at = ui->m_Touch->transform()->position();
    for (int i = 0; i < 3 && w->m_TextRoutine.IsRunning(); ++i) Step(30);  // the hint's text typed out
    engine::Input::QueuePress({at.x, at.y});
    Step();
    EXPECT_EQ(ui->m_Score, 100.0f);
    engine::Input::QueueRelease({at.x, at.y});
    Step();
    EXPECT_FALSE(ui->m_IsPause) << "the click closed the hint";
    // The second hint a second of play later, closed by the player's tap on the window.
    Secs(1.1f);
    EXPECT_TRUE(ui->m_IsPause);
    EXPECT_TRUE(w->IsActive());
    for (int i = 0; i < 3 && w->IsActive(); ++i) w->CloseHint();
    EXPECT_FALSE(ui->m_IsPause);
    ClearSent();
    Secs(31);
    EXPECT_TRUE(ui->m_IsEnd);
    bool reported = false;
    for (const std::string& s : Sent()) reported |= s == "UIExecuteNoviceTeach(" + std::to_string(lock->m_systemID) + ")";
    EXPECT_TRUE(reported);
}


TEST_F(NoteTrackTest, PauseStopsEveryAnimatorAndResumeStartsThemAllAgainWhileTheClockStandsStill) {
    MainStageComboUI* ui = Open();
    ASSERT_TRUE(ui);
    Secs(5.1f);
    ASSERT_TRUE(ui->m_IsStart);
    ASSERT_FALSE(ui->m_Animators.empty());
    engine::Animator* off = ui->m_Animators[0].get();
    off->SetEnabled(false);  // already off when the game pauses: the resume turns it on too
    const float time = ui->m_Time;
    ui->Pause();
    EXPECT_TRUE(ui->m_IsPause);
    for (auto& a : ui->m_Animators) EXPECT_FALSE(a->enabled());
    Secs(3);
    EXPECT_EQ(ui->m_Time, time);
    ui->Resume();
    EXPECT_FALSE(ui->m_IsPause);
    for (auto& a : ui->m_Animators) EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(ui->m_PausedAnimators.empty());
    Step();
    EXPECT_GT(ui->m_Time, time);
}

}  // namespace
}  // namespace maptest
