// The message elimination game's first-time tutorial played by taps: the five
// hint steps around the comment of performance row 3, the taps it withholds and
// gives back, its report, and the path without its comment on screen.
#include <gtest/gtest.h>

#include "client/tables/MessageEliminatePerformanceQueryTable.h"
#include "client/ui/stage/minigames/MainStageBulletScreenUI.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "tests/client/ui/stage/minigames/MiniGameTest.h"

namespace minigametest {
namespace {

class MessageTutorialTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        m_Row.m_Event = EStageEventType::eSET_MessageEliminate;
        m_Row.m_EventIcon = "1";
        m_Row.m_Attr1Value = 15;
        m_Row.m_Attr2Value = 25;
        m_Row.m_Attr3Value = 45;
        m_Row.m_Attr4Value = 15;
        m_Row.m_ScoreStar1 = 3000;
        Tutorial(ESystemLockType::eSUT_BulletGame, true);
    }
    static TextBullet* OnScreen(MainStageBulletScreenUI* game, int32_t rowID) {
        for (auto& lane : game->m_Trails)
            for (TextBullet* b : lane->Bullets())
                if (b->BulletData().Performance && b->BulletData().Performance->ID() == rowID) return b;
        return nullptr;
    }
    // Taps outside the hint until it has closed and the next step began (a first tap
    // completes a hint still typing).
    void CloseByTaps(MainStageBulletScreenUI* game, ZyUI::WindowNoviceTeaching* w) {
        const int32_t step = game->m_NoviceStep;
        for (int i = 0; i < 5 && w->IsActive() && game->m_NoviceStep == step; ++i) Click(nullptr);
    }
    void ClickComment(TextBullet* b) {
        engine::Input::QueueClick(engine::Input::ScreenPointOf(b->gameObject()));
        Frames(1);
    }
    int32_t NoviceReports() {
        int32_t n = 0;
        for (const std::string& s : Sent()) n += s == "UIExecuteNoviceTeach(34)" ? 1 : 0;
        return n;
    }
};

TEST_F(MessageTutorialTest, FiveStepsOnTheHintWindowThenTheReport) {
    auto* game = OpenGame<MainStageBulletScreenUI>(EUI::ui_mainstage_bulletscreen);
    ASSERT_TRUE(game);
    ASSERT_TRUE(Until([game] { return game->m_NoviceStep == 1; }));
    ZyUI::WindowNoviceTeaching* w = game->m_WindowNoviceTeaching.get();
    ASSERT_TRUE(w);
    EXPECT_TRUE(game->m_ExecuteNovice);
    EXPECT_FALSE(game->m_CanEliminateBullet);
    // The back key during the tutorial: a toast, no skip question.
    game->OnBackKey();
    Frames(1);
    EXPECT_FALSE(Performance()->m_IsPause);
    // In the first five seconds a tap on a comment does nothing.
    ASSERT_TRUE(Until([game] { return OnScreen(game, 1) && engine::Input::ScreenPointOf(OnScreen(game, 1)->gameObject()).x < 600; }, 200));
    ClickComment(OnScreen(game, 1));
    EXPECT_FALSE(OnScreen(game, 1)->HasClicked());
    EXPECT_EQ(game->m_CurrentScore, 0);

    ASSERT_TRUE(Until([game] { return game->m_NoviceStep == 2; }, 200));
    EXPECT_GE(game->m_Timer, 5.0f);  // 5 s from the hint window's arrival
    EXPECT_LT(game->m_Timer, 5.5f);
    ASSERT_TRUE(game->m_NoviceBullet);
    EXPECT_EQ(game->m_NoviceBullet->BulletData().Performance->ID(), 3);
    EXPECT_TRUE(w->IsActive());
    EXPECT_TRUE(game->m_IsPause);
    const float t = game->m_Timer;
    Frames(20);
    EXPECT_EQ(game->m_Timer, t);  // the hint holds the game

    CloseByTaps(game, w);
    EXPECT_EQ(game->m_NoviceStep, 3);
    EXPECT_TRUE(w->IsActive());
    // Suspended and resumed during step 3: no box, the hint still holds the game.
    engine::Input::QueueApplicationPause(true);
    Frames(1);
    engine::Input::QueueApplicationPause(false);
    Frames(5);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(w->IsActive());
    EXPECT_TRUE(game->m_IsPause);
    CloseByTaps(game, w);
    ASSERT_EQ(game->m_NoviceStep, 4);
    TextBullet* comment = game->m_NoviceBullet;
    // Within the first second of step 4 the comment ignores the tap.
    ClickComment(comment);
    EXPECT_FALSE(comment->HasClicked());
    Frames(31);
    EXPECT_TRUE(game->m_CanEliminateBullet);
    ClickComment(comment);
    EXPECT_TRUE(comment->HasClicked());
    EXPECT_EQ(game->m_CurrentScore, game->m_EliminateStageData.GetBaseScore(1));  // row 3: attribute 2
    EXPECT_EQ(game->m_NoviceStep, 5);
    EXPECT_FALSE(w->IsActive());
    EXPECT_FALSE(game->m_IsPause);
    // Step 5: shortly before the reply is typed, the hint on the talk line.
    ASSERT_TRUE(Until([w] { return w->IsActive(); }, 200));
    EXPECT_TRUE(game->m_ShowTyping->IsTyping());
    EXPECT_EQ(NoviceReports(), 0);
    CloseByTaps(game, w);
    EXPECT_EQ(game->m_NoviceStep, 6);
    EXPECT_EQ(NoviceReports(), 1);
    EXPECT_TRUE(game->m_ExecuteNovice);  // stays set for the rest of the game
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_bulletscreen, 1200));
    EXPECT_GT(Performance()->m_SpecialEventScore, 0);
}

TEST_F(MessageTutorialTest, WithoutItsCommentOnScreenTheTutorialStopsAndTapsStayOff) {
    m_Row.m_EventIcon = "2";  // group 2: three white comments, no row 3
    auto* game = OpenGame<MainStageBulletScreenUI>(EUI::ui_mainstage_bulletscreen);
    ASSERT_TRUE(game);
    ASSERT_TRUE(Until([game] { return game->m_NoviceStep == -1; }, 300));
    ZyUI::WindowNoviceTeaching* w = game->m_WindowNoviceTeaching.get();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->IsActive());
    EXPECT_FALSE(game->m_IsPause);
    EXPECT_FALSE(game->m_CanEliminateBullet);
    TextBullet* white = OnScreen(game, 8);
    for (int f = 0; f < 200 && !white; ++f) {
        Frames(1);
        white = OnScreen(game, 8);
    }
    ASSERT_TRUE(white);
    ASSERT_TRUE(Until([&] { return engine::Input::ScreenPointOf(white->gameObject()).x < 600; }, 200));
    ClickComment(white);
    EXPECT_FALSE(white->HasClicked());
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_bulletscreen, 1200));
    EXPECT_EQ(Performance()->m_SpecialEventScore, 0);
    EXPECT_EQ(NoviceReports(), 0);
}

}  // namespace
}  // namespace minigametest
