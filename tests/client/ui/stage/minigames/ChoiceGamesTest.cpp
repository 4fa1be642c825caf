// The answer selection and picture option games played by taps on their buttons:
// the choice in the stage record, the score the performance receives, the rating
// shown, a second tap ignored, the tint, the pausable waits and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tables/SelectQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/stage/minigames/MainStageOptionUI.h"
#include "client/ui/stage/minigames/MainStageSelectionUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/stage/minigames/MiniGameTest.h"

namespace minigametest {
namespace {

class ChoiceGamesTest : public MiniGameTest {};

TEST_F(ChoiceGamesTest, AnAnswerTapScoresItsRowShowsItsRatingAndASecondTapChangesNothing) {
    // Group 1: answer 1 scores 100 with no rating (3), answer 2 50 "normal", answer 3 0 "perfect".
    struct Case {
        int32_t answer, score;
        bool normal, perfect;
    };
    for (const Case& c : {Case{1, 100, false, false}, Case{2, 50, true, false}, Case{3, 0, false, true}}) {
        SCOPED_TRACE(c.answer);
        m_Row.m_Event = EStageEventType::eSET_Select;
        m_Row.m_SelectID = 1;
        auto* game = OpenGame<MainStageSelectionUI>(EUI::ui_mainstage_selection);
        ASSERT_TRUE(game);
        ASSERT_EQ(game->m_StageSelections.size(), 3u);
        EXPECT_EQ(game->m_StageSelections[0]->m_SelectionText->text(), "你會怎麼回應他的鼓勵？");
        Press(game->m_Selections[static_cast<size_t>(c.answer - 1)].get());
        const StageSelection& cell = *game->m_StageSelections[static_cast<size_t>(c.answer - 1)];
        EXPECT_EQ(cell.m_ResultNormal->activeSelf(), c.normal);
        EXPECT_EQ(cell.m_ResultPerfect->activeSelf(), c.perfect);
        EXPECT_EQ(cell.m_ResultScoreText->text(), "+" + std::to_string(c.score));
        EXPECT_EQ(Stage().m_StageData.m_Select, c.answer);
        // Another answer a moment later is ignored.
        const int other = c.answer % 3;
        Press(game->m_Selections[static_cast<size_t>(other)].get());
        EXPECT_FALSE(game->m_Results[static_cast<size_t>(other)]->activeSelf());
        EXPECT_EQ(Stage().m_StageData.m_Select, c.answer);
        ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_selection));
        EXPECT_EQ(Performance()->m_SpecialEventScore, c.score);
        UIManager::main->DestroyUI(EUI::ui_mainstage_performance);
        Frames(2);
    }
}

TEST_F(ChoiceGamesTest, TheSelectionEndsOneUnpausedSecondAfterTheTap) {
    m_Row.m_Event = EStageEventType::eSET_Select;
    m_Row.m_SelectID = 1;
    auto* game = OpenGame<MainStageSelectionUI>(EUI::ui_mainstage_selection);
    ASSERT_TRUE(game);
    Press(game->m_Selections[1].get());
    Performance()->Pause();  // a skip question: the game's wait stands still
    Frames(90);
    EXPECT_TRUE(UIManager::IsExistUI(EUI::ui_mainstage_selection));
    Performance()->Resume();
    Frames(25);
    EXPECT_TRUE(UIManager::IsExistUI(EUI::ui_mainstage_selection));
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_selection, 20));
    EXPECT_EQ(Performance()->m_SpecialEventScore, 50);
}

TEST_F(ChoiceGamesTest, AnOptionTapTintsOnlyTheChosenOptionAndEndsAfterTwoSeconds) {
    // Group 3: option 1 "opt_park" scores 1 "perfect", option 2 "opt_sea" scores 3 "normal".
    m_Row.m_Event = EStageEventType::eSET_Option;
    m_Row.m_SelectID = 3;
    m_Row.m_EventIcon = "opt_question";
    auto* game = OpenGame<MainStageOptionUI>(EUI::ui_mainstage_option);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->m_OptionImage2->sprite());
    ASSERT_TRUE(game->m_QuestionImage->sprite());
    // Each picture is named under it by its row's short text; the group has no third option.
    const char* names[] = {"遊樂園", "海邊", ""};
    for (int32_t o = 1; o <= 3; ++o) {
        auto* name = UIElement::Get<engine::UIText>(game->gameObject(), "options/option" + std::to_string(o) + "/name");
        ASSERT_TRUE(name) << o;
        EXPECT_EQ(name->text(), names[o - 1]) << o;
    }
    Press(game->m_OptionButton2->gameObject());
    EXPECT_EQ(Stage().m_StageData.m_Select, 2);
    const engine::Color tint{1, 0.7529412f, 0.7529412f, 1};
    EXPECT_EQ(game->m_OptionImage2->color(), tint);
    EXPECT_EQ(game->m_OptionButton2->gameObject()->GetComponent<engine::Image>()->color(), tint);
    EXPECT_NE(game->m_OptionImage1->color(), tint);
    EXPECT_EQ(game->m_QuestionImage->sprite(), game->m_OptionImage2->sprite());
    Press(game->m_OptionButton1->gameObject());  // ignored
    EXPECT_EQ(Stage().m_StageData.m_Select, 2);
    EXPECT_NE(game->m_OptionImage1->color(), tint);
    // The result shows a second after the tap, the score goes a second later.
    EXPECT_FALSE(game->m_ResultNormal->activeSelf());
    Frames(30);
    EXPECT_TRUE(game->m_ResultNormal->activeSelf());
    EXPECT_FALSE(game->m_ResultPerfect->activeSelf());
    EXPECT_EQ(game->m_ResultScoreText->text(), "+3");
    EXPECT_TRUE(UIManager::IsExistUI(EUI::ui_mainstage_option));
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_option, 40));
    EXPECT_EQ(Performance()->m_SpecialEventScore, 3);
}

TEST_F(ChoiceGamesTest, TheBackKeyDuringThePerformancesTutorialShowsTheToastAndTheGameGoesOn) {
    m_Row.m_Event = EStageEventType::eSET_Select;
    m_Row.m_SelectID = 1;
    auto* game = OpenGame<MainStageSelectionUI>(EUI::ui_mainstage_selection);
    ASSERT_TRUE(game);
    Performance()->m_ExecuteNovice = true;
    game->OnBackKey();
    Frames(1);
    EXPECT_FALSE(Performance()->m_IsPause);
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_mainstage_selection));
    Performance()->m_ExecuteNovice = false;
    game->OnBackKey();  // the skip question: the performance and the game pause
    Frames(1);
    EXPECT_TRUE(Performance()->m_IsPause);
    EXPECT_TRUE(game->m_IsPause);
}


// A skip confirmed while a mini-game is open: the score last reported counts, and the game goes.
TEST_F(ChoiceGamesTest, ASkipDuringAMiniGameSendsTheScoreLastReportedAndRemovesTheGame) {
    struct Case {
        EStageEventType event;
        EUI screen;
        int32_t reported;  // through SetSpecialEventScore; -1: nothing
        bool wholeTotal;   // the game's score is the stage's total
    };
    const std::vector<Case> cases = {
        {EStageEventType::eSET_MessageEliminate, EUI::ui_mainstage_bulletscreen, -1, true},
        {EStageEventType::eSET_MessageEliminate, EUI::ui_mainstage_bulletscreen, 1234, true},
        {EStageEventType::eSET_Select, EUI::ui_mainstage_selection, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event) * 10000 + c.reported);
        m_Row.m_Event = c.event;
        m_Row.m_EventIcon = "1";
        m_Row.m_SelectID = 1;
        Tutorial(ESystemLockType::eSUT_BulletGame, false);
        ASSERT_TRUE(OpenGame<ZyUI::UI>(c.screen));
        MainStagePerformanceUI* p = Performance();
        if (c.reported >= 0) p->SetSpecialEventScore(c.reported);
        ClearSent();
        p->EndPerformance();
        const int32_t event = c.reported < 0 ? 0 : c.reported;
        const int32_t total = c.wholeTotal ? event : p->m_CharacterScore + p->m_CardScore + p->m_FanScore;
        EXPECT_EQ(p->m_SkipState, ESkipState::eSS_Special);
        EXPECT_EQ(Stage().m_StageScoreData.m_TotalScore, total);
        EXPECT_EQ(Stage().m_StageScoreData.m_EventScore, event);
        EXPECT_EQ(Stage().m_StageScoreData.m_CharScore, c.wholeTotal ? 0 : p->m_CharacterScore);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].rfind("UICompletePerformanceStage(1002," + std::to_string(total) + ",", 0), 0u) << sent[0];
        EXPECT_EQ(p->m_SpecialEventUI, nullptr);
        EXPECT_TRUE(UntilClosed(c.screen, 5));
        UIManager::main->DestroyUI(EUI::ui_mainstage_performance);
        Frames(2);
    }
}

}  // namespace
}  // namespace minigametest
