// The message elimination game: base scores and penalties, the lane draw, the
// comment geometry, the typing speed, the shown score's ramp, and whole games
// played by clicks on the scrolling comments with the score the performance takes.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "client/tables/MessageEliminatePerformanceQueryTable.h"
#include "client/tables/MessageEliminateTextQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/stage/minigames/BulletScreenParts.h"
#include "client/ui/stage/minigames/EliminateStageData.h"
#include "client/ui/stage/minigames/MainStageBulletScreenUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/stage/minigames/MiniGameTest.h"
#include "tests/support/TestSupport.h"

namespace minigametest {
namespace {

// Checks the arithmetic of the message game first through static functions and plain objects, then
// through the real screen. The MessageGameTest cases edit a copied stage row and set the tutorial
// state before opening the game, because the open screen works from both. They then advance frames
// of 1/30 s, find comments by their table row in the lanes, and click at the comment's current
// screen point. Results are read from the game's own fields and, once its screen has closed, from
// the performance that takes the score. Several cases overwrite the game's timer-driven state
// directly to reach a moment quickly.
TEST(EliminateScores, BaseScoresFromTheTeamScoreWeightsAndCounts) {
    struct Case {
        int32_t team;
        std::array<int32_t, 4> weights;
        std::array<int32_t, 5> counts;
        std::array<int32_t, 4> normalized, base;
    };
    // The expected base is team × weight / 100 / count × 12 / 10, with the fraction dropped at
    // each division. For 999 with weight 33 and two comments: 32967 / 100 = 329, / 2 = 164, × 12 /
    // 10 = 196. The first count belongs to the white comments, so weight k pairs with count k + 1.
    // A count of 0 divides by nothing: the fourth weight of the first case gives 1500 × 12 / 10 =
    // 1800.
    const Case cases[] = {
        {10000, {15, 25, 45, 15}, {2, 3, 5, 4, 0}, {15, 25, 45, 15}, {600, 600, 1350, 1800}},
        {10000, {0, 0, 0, 0}, {1, 1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {999, {1, 1, 1, 0}, {0, 1, 2, 3, 0}, {33, 33, 33, 0}, {394, 196, 130, 0}},
        // 2e9 × 15 overflows 32 bits: each product keeps its low 32 bits (a wrapped negative), then / 100.
        {2000000000, {15, 25, 45, 15}, {0, 1, 1, 1, 1}, {15, 25, 45, 15}, {-777252, -18475290, -2331758, -777252}},
    };
    for (const Case& c : cases) {
        EliminateStageData d;
        d.SetTeamTotalScore(c.team);
        d.SetEliminateNum(c.counts);
        // Three equal weights of 1 become 33 each and the lost 1 is not handed out again, while
        // four zero weights stay zero instead of dividing by their sum.
        d.SetWeight(c.weights[0], c.weights[1], c.weights[2], c.weights[3]);
        d.Calculate();
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(d.GetNormalizedWeight(k), c.normalized[static_cast<size_t>(k)]) << c.team << " k " << k;
            EXPECT_EQ(d.GetBaseScore(k), c.base[static_cast<size_t>(k)]) << c.team << " k " << k;
        }
        // There are four attributes, 0 to 3; an index just outside either end yields 0 rather than
        // reading past the table.
        EXPECT_EQ(d.GetBaseScore(4), 0);
        EXPECT_EQ(d.GetBaseScore(-1), 0);
        EXPECT_EQ(d.GetNoEliminateNum(), c.counts[0]);
    }
}

TEST(EliminateScores, PenaltiesAndTheParameterThatSetsThem) {
    // Star-1 score × percentage / 100 / white comments: 3000 × 1000 / 100 / 6 = 5000.
    EXPECT_EQ(EliminateStageData::Penalty(3000, 1000, 6), 5000);
    EXPECT_EQ(EliminateStageData::Penalty(3000, 30, 1), 900);
    EXPECT_EQ(EliminateStageData::Penalty(3000, 1000, 0), 0);  // no white comments
    // The product wraps to -1294967296 before the division by 100, so the penalty turns negative.
    EXPECT_EQ(EliminateStageData::Penalty(3000000, 1000, 1), -12949672);  // 3e9 wraps
    struct Case {
        const char* sheet;
        int32_t percentage;
    };
    // Only row 113 supplies the percentage, and a value above 100 is taken as it is. A sheet
    // without that row, or with text where the number belongs, falls back to 1000, the same as
    // having no table at all.
    for (const Case& c : {Case{"113\t30\n", 30}, Case{"113\t250\n", 250}, Case{"112\t30\n", 1000}, Case{"113\tabc\n", 1000}}) {
        ParameterQueryTable t;
        t.ImportSheet(c.sheet, "test.tsv");
        t.BuildOnce();
        EXPECT_EQ(EliminateStageData::PenaltyPercentage(&t), c.percentage) << c.sheet;
    }
    EXPECT_EQ(EliminateStageData::PenaltyPercentage(nullptr), 1000);
}

TEST(EliminateScores, TheShownScoreRampsTowardsTheTrueOne) {
    struct Case {
        int32_t shown, current;
        float dt, up, down;
        int32_t next;
    };
    // One step moves the shown score by speed × dt and stops at the true score. Falling from 5000
    // at 3000 a second for 0.1 s gives 4700, and from 100 it gives 0, not -200. At 20 a second a
    // 1/30 s frame adds 0.67, which truncates away, so the shown score stays where it is.
    const Case cases[] = {
        {0, 600, 0.1f, 10000, 3000, 600},      // not past the true score
        {0, 5000, 0.1f, 10000, 3000, 1000},
        {5000, 0, 0.1f, 10000, 3000, 4700},    // down at the star-1 speed
        {100, 0, 0.1f, 10000, 3000, 0},
        {0, 1000, 1.0f / 30, 20, 3000, 0},     // a team score of 20: each frame truncates to 0
        {7, 7, 0.1f, 10000, 3000, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainStageBulletScreenUI::StepShowScore(c.shown, c.current, c.dt, c.up, c.down), c.next) << c.shown << "→" << c.current;
}

TEST(CommentGeometry, FromToAndSpeedAtTwoScreenWidths) {
    struct Case {
        float width, scale;
        int32_t comment, half, speed;
    };
    // Half the distance is half the screen plus half the comment: 540 + 150 = 690. The whole path
    // is twice that, covered in 5 s and scaled: -2 × 510 / 5 × 1.5 = -306, negative because
    // comments fly left. The odd sizes pin the truncation: 721.9 and 101 give 360 + 50 = 410,
    // where keeping both fractions would give 411.
    for (const Case& c : {Case{1080, 1, 300, 690, -276}, Case{720, 1.5f, 300, 510, -306}, Case{721.9f, 1, 101, 410, -164}}) {
        const int32_t half = BulletTrail::HalfDistance(c.width, c.comment);
        EXPECT_EQ(half, c.half);
        EXPECT_EQ(BulletTrail::SpeedX(half, c.scale), c.speed);
    }
}

class TypingTest : public zytest::EngineTest {};

TEST_F(TypingTest, TheTimePerCharacterFallsWithLongRepliesAndNeverRisesAgain) {
    engine::GameObject* talk = engine::GameObject::Create("talk");
    auto* text = talk->AddComponent<engine::UIText>();
    ShowTyping typing(text, nullptr);
    EXPECT_FLOAT_EQ(typing.Speed(), 0.5f);
    // The time per character is 3 / (length + 10), and the length counts characters, not bytes:
    // these ten take 30 bytes in UTF-8, which would give 3 / 40.
    typing.StartTyping("一二三四五六七八九十");  // 10 characters: 3 / 20
    EXPECT_FLOAT_EQ(typing.Speed(), 0.15f);
    EXPECT_FLOAT_EQ(typing.TypingTime(), 1.5f);
    int finished = 0;
    typing.OnTypeFinish = [&] { ++finished; };
    std::vector<std::string> shown;
    for (int i = 0; i < 15; ++i) {
        typing.Typing(0.1f);
        shown.push_back(text->text());
    }
    // At 0.15 s a character, 0.1 s has not completed the first one, so the line is still empty.
    EXPECT_EQ(shown[0], "");
    EXPECT_EQ(shown[1], "一");        // 0.2 s
    EXPECT_EQ(shown[14], "一二三四五六七八九十");
    for (int i = 0; i < 9; ++i) typing.Typing(0.1f);  // 0.9 s with all shown
    EXPECT_EQ(finished, 0);
    // Two steps instead of one carry the hold clearly past a second, so rounding in the summed 0.1
    // s steps cannot decide the result. Finishing fires the callback once and clears the line.
    typing.Typing(0.1f);
    typing.Typing(0.1f);  // past one second
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(typing.IsTyping());
    EXPECT_EQ(text->text(), "");
    // With no text object to write to, the timing still works. The same object is reused on
    // purpose, since the speed carries over from one reply to the next.
    ShowTyping later(nullptr, nullptr);
    later.StartTyping(std::string(50, 'a'));
    EXPECT_FLOAT_EQ(later.Speed(), 0.05f);
    later.StartTyping(std::string(20, 'b'));
    // The smaller of the kept and the new time wins, so 20 characters take 20 × 0.05 = 1 s.
    EXPECT_FLOAT_EQ(later.Speed(), 0.05f);  // not 3 / 30 = 0.1
    EXPECT_FLOAT_EQ(later.TypingTime(), 1.0f);
    later.StartTyping("");
    EXPECT_FLOAT_EQ(later.TypingTime(), 0.0f);
}

class MessageGameTest : public MiniGameTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: it assigns the whole of m_Row from the sample stage
        // and would wipe the values below. It also leaves the stage pointing at m_Row itself, so a
        // test can still change the row until it opens the game.
        MiniGameTest::SetUp();
        m_Row.m_Event = EStageEventType::eSET_MessageEliminate;
        m_Row.m_EventIcon = "1";  // group 1: rows 1 (white) to 5 at 1, 2.5, 4, 5.5 and 7 s, 12 more to 25 s
        m_Row.m_Attr1Value = 15;
        m_Row.m_Attr2Value = 25;
        m_Row.m_Attr3Value = 45;
        m_Row.m_Attr4Value = 15;
        m_Row.m_ScoreStar1 = 3000;
    }
    static void Tutorial(bool pending) { MiniGameTest::Tutorial(ESystemLockType::eSUT_BulletGame, pending); }
    MainStageBulletScreenUI* Open() { return OpenGame<MainStageBulletScreenUI>(EUI::ui_mainstage_bulletscreen); }
    // Finds a comment by its table row among those now in a lane. Null means it has not started
    // yet or has already been retired; a comment that is found may still be beyond the screen's
    // edge.
    static TextBullet* OnScreen(MainStageBulletScreenUI* game, int32_t rowID) {
        for (auto& lane : game->m_Trails)
            for (TextBullet* b : lane->Bullets())
                if (b->BulletData().Performance && b->BulletData().Performance->ID() == rowID) return b;
        return nullptr;
    }
    // Frames until the comment of the row is in a lane with its centre on screen.
    TextBullet* UntilOnScreen(MainStageBulletScreenUI* game, int32_t rowID, int maxFrames = 400) {
        for (int f = 0; f < maxFrames; ++f) {
            if (TextBullet* b = OnScreen(game, rowID)) {
                const engine::Vector2 at = engine::Input::ScreenPointOf(b->gameObject());
                // A comment enters the lane with its centre beyond the right edge, where a click
                // would miss. The margins also leave it room to move on before the click is
                // handled.
                if (at.x > 60 && at.x < 650) return b;
            }
            Frames(1);
        }
        return nullptr;
    }
    void ClickComment(TextBullet* b) {
        // The click point is taken now and handled in the next frame, so one frame of the game has
        // passed when this returns. Callers that measure time after a click must count it.
        engine::Input::QueueClick(engine::Input::ScreenPointOf(b->gameObject()));
        Frames(1);
    }
};

TEST_F(MessageGameTest, TappingEveryColouredCommentScoresTheirBaseScoresAndThePerformanceTakesTheTotal) {
    Tutorial(false);
    MainStageBulletScreenUI* game = Open();
    ASSERT_TRUE(game);
    const int32_t team = game->TeamTotalScore;
    ASSERT_GT(team, 0);
    EXPECT_EQ(team, Performance()->m_CharacterScore + Performance()->m_CardScore);
    // Group 1: four white comments and 4, 3, 3, 3 of the four attributes.
    ASSERT_EQ(game->m_BulletDataList.size(), 17u);
    const int32_t counts[4] = {4, 3, 3, 3};
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(game->m_EliminateStageData.GetEliminateAttrNum(k), counts[k]) << k;
    int32_t want = 0, tapped = 0;
    for (const TimingBulletData& data : game->m_BulletDataList) {
        const int32_t row = data.Performance->ID();
        if (data.Performance->m_EliminateAction == EEliminateAction::eEA_NoEliminate) continue;
        SCOPED_TRACE(row);
        TextBullet* b = UntilOnScreen(game, row);
        ASSERT_TRUE(b);
        // The coloured actions start at 2, so subtracting 2 gives the attribute index 0 to 3.
        // White comments were skipped above and never reach this.
        const int32_t base = game->m_EliminateStageData.GetBaseScore(static_cast<int32_t>(b->GetEliminateAction()) - 2);
        ClickComment(b);
        EXPECT_TRUE(b->HasClicked());
        want += base;
        ++tapped;
        EXPECT_EQ(game->m_CurrentScore, want);
        ClickComment(b);  // counted once
        EXPECT_EQ(game->m_CurrentScore, want);
    }
    EXPECT_EQ(tapped, 13);
    // An attribute's share goes to its comments: base = team × share / 100 / count × 12 / 10.
    const int32_t shares[4] = {15, 25, 45, 15};
    int32_t expected = 0;
    // The rounding must follow the game's order, per comment and then times the count. With a team
    // score of 1000 and share 15: 150 / 4 = 37, × 12 / 10 = 44, so four comments bring 176, not
    // 180.
    for (int32_t k = 0; k < 4; ++k) expected += (team * shares[k] / 100 / counts[k]) * 12 / 10 * counts[k];
    EXPECT_EQ(want, expected);
    // The performance's score is read only after the screen has closed. The limit of 1200 frames
    // is 40 s, enough for the whole 30 s game.
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_bulletscreen, 1200));
    EXPECT_EQ(Performance()->m_SpecialEventScore, want);
    EXPECT_TRUE(Until([] { return Performance()->m_State == EPerformanceState::ePS_None; }, 300));
    bool sent = false;
    // The fixture records calls to Lua as text. Only the stage ID and the score are matched, by
    // prefix; the arguments after them are left open.
    for (const std::string& s : Sent())
        if (s.rfind("UICompletePerformanceStage(1002," + std::to_string(want) + ",", 0) == 0) sent = true;
    EXPECT_TRUE(sent);
}

TEST_F(MessageGameTest, AWhiteCommentCostsThePenaltyShowsItAndTheScoreStopsAtZero) {
    // Must be set before opening. The fixture's 3000 would make the penalty only 225; 12000 raises
    // it to 900, more than one coloured comment earns.
    m_Row.m_ScoreStar1 = 12000;
    Tutorial(false);
    MainStageBulletScreenUI* game = Open();
    ASSERT_TRUE(game);
    TextBullet* coloured = UntilOnScreen(game, 2);
    ASSERT_TRUE(coloured);
    ClickComment(coloured);
    const int32_t base = game->m_CurrentScore;
    ASSERT_GT(base, 0);
    // Guards the case itself: with a score of 900 or more the penalty would not reach the floor at
    // zero.
    ASSERT_LT(base, 900);
    // Row 1 starts 1.5 s before row 2 and takes 5 s to cross, so it is still in its lane here.
    TextBullet* white = OnScreen(game, 1);
    ASSERT_TRUE(white);
    ClickComment(white);
    // 12000 × 30 (parameter 113) / 100 / 4 white comments = 900.
    EXPECT_EQ(game->m_CurrentScore, 0);
    // The label shows the full penalty, even though the score had less than 900 to lose.
    EXPECT_EQ(UIElement::Get<engine::UIText>(white->gameObject(), "sub_score/text")->text(), "-900");
    EXPECT_EQ(UIElement::Get<engine::UIText>(white->gameObject(), "sub_score/sub_score_effect/text")->text(), "-900");
    // The reply is typing; the send button waits for it.
    EXPECT_TRUE(game->m_TalkText->gameObject()->activeSelf());
    EXPECT_FALSE(game->m_SendBtn->interactable());
    // The text fades over 0.3 s while the comment goes on moving; after 1 s it is retired into the pool.
    const float x = white->gameObject()->transform()->position().x;
    Frames(4);
    // Five frames have passed, the click's own and these four: 1 - 0.167 / 0.3 = 0.44.
    EXPECT_NEAR(white->Text()->color().a, 1.0f - 5.0f / 30.0f / 0.3f, 0.02f);
    EXPECT_LT(white->gameObject()->transform()->position().x, x);
    Frames(6);
    EXPECT_EQ(white->Text()->color().a, 0.0f);
    // This brings the total to 33 frames, 1.1 s after the click and so past the 1 s before the
    // comment is retired.
    Frames(22);
    EXPECT_NE(std::find(game->m_TextBulletPool.begin(), game->m_TextBulletPool.end(), white), game->m_TextBulletPool.end());
    EXPECT_FALSE(white->gameObject()->activeSelf());
    EXPECT_EQ(OnScreen(game, 1), nullptr);
}

TEST_F(MessageGameTest, TheLaneDrawNeverRepeatsOneOfTheLastThreeAndCommentsStartAtTheRightEdge) {
    Tutorial(false);
    MainStageBulletScreenUI* game = Open();
    ASSERT_TRUE(game);
    // A fixed seed makes the draws repeatable, so a failure comes back at the same draw number.
    engine::Random::InitState(4242);
    std::deque<int32_t> last;
    std::set<int32_t> used;
    for (int i = 0; i < 3000; ++i) {
        const int32_t lane = game->RandomGetTrailNo();
        ASSERT_GE(lane, 0);
        ASSERT_LT(lane, 8);
        for (int32_t l : last) ASSERT_NE(l, lane) << "draw " << i;
        last.push_back(lane);
        // Keeps the window at three draws. With eight lanes, at least five stay open to each draw.
        if (last.size() > 3) last.pop_front();
        used.insert(lane);
    }
    EXPECT_EQ(used.size(), 8u);
    // The first comment: from half the screen plus half its width, to minus that, crossing in 5 s.
    TextBullet* b = nullptr;
    // Row 1 is due at 1 s; the limit of 120 frames is 4 s, so a comment that never starts fails
    // the test instead of hanging it.
    for (int f = 0; f < 120 && !b; ++f) {
        Frames(1);
        b = OnScreen(game, 1);
    }
    ASSERT_TRUE(b);
    auto* screen = dynamic_cast<engine::RectTransform*>(game->gameObject()->transform());
    const int32_t half = BulletTrail::HalfDistance(screen->rect().width, b->GetWidth());
    EXPECT_GT(b->GetWidth(), 0);
    EXPECT_EQ(b->From().x, static_cast<float>(half));
    EXPECT_EQ(b->To().x, -static_cast<float>(half));
    // The distance is in the screen's own units, while the speed also carries the scale of the
    // screen's transform.
    EXPECT_EQ(b->Speed().x, static_cast<float>(BulletTrail::SpeedX(half, screen->lossyScale().x)));
}

TEST_F(MessageGameTest, TheCountDownDigitsAndTheEndAfterThirtySeconds) {
    Tutorial(false);
    MainStageBulletScreenUI* game = Open();
    ASSERT_TRUE(game);
    // The remaining 29.8 s are shown as 29, with the fraction dropped. The digit is the last
    // character of the sprite's name.
    Frames(6);  // 0.2 s: 29
    EXPECT_FALSE(game->m_SecH->gameObject()->activeSelf());
    EXPECT_TRUE(game->m_SecT->gameObject()->activeSelf());
    EXPECT_TRUE(game->m_SecU->gameObject()->activeSelf());
    ASSERT_TRUE(game->m_SecU->sprite());
    EXPECT_EQ(game->m_SecU->sprite()->name(), "img_combo01_9");
    EXPECT_EQ(game->m_SecT->sprite()->name(), "img_combo01_2");
    while (game->m_Timer < 20.3f) Frames(1);
    // At 20.3 s there are 9.7 s left: the display is a lone 9, with the tens digit hidden rather
    // than shown as 0.
    EXPECT_FALSE(game->m_SecT->gameObject()->activeSelf());
    EXPECT_EQ(game->m_SecU->sprite()->name(), "img_combo01_9");
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_bulletscreen, 400));
    EXPECT_EQ(Performance()->m_SpecialEventScore, 0);
}

}  // namespace
}  // namespace minigametest

namespace minigametest {
namespace {

TEST_F(MessageGameTest, ComingBackFromTheBackgroundWaitsForTheBoxBeforeTheGameGoesOn) {
    Tutorial(false);
    MainStageBulletScreenUI* game = Open();
    ASSERT_TRUE(game);
    Frames(10);
    engine::Input::QueueApplicationPause(true);
    Frames(1);
    EXPECT_TRUE(game->m_IsPause);
    // Read after the frame that handled the pause, so the timer must keep exactly this value until
    // the box is answered.
    const float t = game->m_Timer;
    engine::Input::QueueApplicationPause(false);
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    Frames(10);
    EXPECT_TRUE(game->m_IsPause);
    EXPECT_EQ(game->m_Timer, t);
    engine::Input::QueueClick({5, 5});  // a tap outside the box counts as its button
    Frames(2);
    EXPECT_FALSE(game->m_IsPause);
    EXPECT_GT(game->m_Timer, t);
}


TEST_F(MessageGameTest, AGroupThatIsNoNumberOrNotInTheTableSchedulesNothingAndTheGameStillEndsWithZero) {
    Tutorial(false);
    struct Case {
        const char* icon;
        bool logged;
    };
    // A number followed by other characters is rejected as a whole, not read as 1. 999 parses, so
    // it logs nothing and simply finds no rows.
    for (const Case& c : {Case{"abc", true}, Case{"1x", true}, Case{"", true}, Case{"999", false}}) {
        SCOPED_TRACE(c.icon);
        m_Row.m_EventIcon = c.icon;
        MainStageBulletScreenUI* game = Open();
        ASSERT_TRUE(game);
        // The icon is part of the logged text, so the count of one holds for each case although
        // the log is shared by the loop.
        EXPECT_EQ(m_Log->Count(engine::Format("Parse event icon({0}) to integer failed", c.icon)), c.logged ? 1u : 0u);
        EXPECT_TRUE(game->m_BulletDataList.empty());
        ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_bulletscreen, 1000));
        EXPECT_EQ(Performance()->m_SpecialEventScore, 0);
        // The performance has to go before the next round, which opens a fresh one with the next
        // icon.
        UIManager::main->DestroyUI(EUI::ui_mainstage_performance);
        Frames(2);
    }
}

TEST_F(MessageGameTest, RowsStartOnePerFrameInListOrderAndAnEarlierTimingWaitsForTheRowBefore) {
    Tutorial(false);
    MainStageBulletScreenUI* game = Open();
    ASSERT_TRUE(game);
    ASSERT_GE(game->m_BulletDataList.size(), 3u);
    // The list is swapped while the game runs, so it must happen before any of the new timings is
    // due.
    ASSERT_LT(game->m_Timer, 0.5f);
    // Three rows of the sample group timed 3.0, 1.0 and 5.0 s.
    std::vector<MessageEliminatePerformanceQueryRow> rows;
    std::vector<TimingBulletData> list(game->m_BulletDataList.begin() + 1, game->m_BulletDataList.begin() + 4);
    const float timings[3] = {3.0f, 1.0f, 5.0f};
    for (size_t i = 0; i < list.size(); ++i) {
        rows.push_back(*list[i].Performance);
        rows.back().m_Timing = timings[i];
    }
    // The pointers are set in a second pass because growing the rows vector may move its elements
    // and leave earlier pointers dangling.
    for (size_t i = 0; i < list.size(); ++i) list[i].Performance = &rows[i];
    game->m_BulletDataList = list;
    // The cursor is the index of the next row to start. It goes back to 0 along with the new list,
    // and the loop below takes each advance of it as one start.
    game->m_BulletDataIt = 0;
    std::vector<float> started;
    size_t last = 0;
    while (game->m_Timer < 6.0f && started.size() < 3) {
        Frames(1);
        if (game->m_BulletDataIt != last) {
            EXPECT_EQ(game->m_BulletDataIt, last + 1) << "one a frame";
            last = game->m_BulletDataIt;
            started.push_back(game->m_Timer);
        }
    }
    ASSERT_EQ(started.size(), 3u);
    EXPECT_GT(started[0], 3.0f);
    // A row starts in the first frame past its timing, at most 1/30 s late; the extra half frame
    // absorbs rounding of the timer.
    EXPECT_LT(started[0], 3.0f + 1.5f / 30);
    // The row timed 1.0 s was overdue all along but sits behind the 3.0 s row, so it starts at
    // about 3.03 s.
    EXPECT_NEAR(started[1], started[0] + 1.0f / 30, 1e-3f) << "the frame after the first";
    EXPECT_GT(started[2], 5.0f);
    EXPECT_LT(started[2], 5.0f + 1.5f / 30);
}

TEST_F(MessageGameTest, TheEndReportsTheTrueScoreNotTheShownOneStillOnItsWayDown) {
    Tutorial(false);
    MainStageBulletScreenUI* game = Open();
    ASSERT_TRUE(game);
    while (game->m_Timer < 29.8f) Frames(1);
    // A penalty just taken: the true score fell, the shown one follows at 3000 a second.
    game->m_CurrentScore = 1000;
    // In the 0.2 s left the shown score can fall by only about 600, to some 4400, so it cannot be
    // mistaken for the true 1000 at the end.
    game->m_ShowScore = 5000;
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_bulletscreen, 60));
    EXPECT_EQ(Performance()->m_SpecialEventScore, 1000);
}

}  // namespace
}  // namespace minigametest

namespace minigametest {
namespace {

// The lead's face, from the top of the hair to the chin, is the upper half of the bust.
struct Band {
    float top = 0, bottom = 0;
};
// Takes the two ends of one vertical side in world units and sorts them, so the top is the larger
// y. An object that is null or has no rectangle gives a band of zero height, which the height
// checks in the test below turn into a failure.
Band VerticalBand(engine::GameObject* go) {
    auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    if (!rt) return {};
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    return {std::max(c[0].y, c[1].y), std::min(c[0].y, c[1].y)};
}

TEST_F(MessageGameTest, EveryCommentFliesClearOfTheLeadsFace) {
    Tutorial(false);
    MainStageBulletScreenUI* game = Open();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->m_CharBG && game->m_CharBG->gameObject()->activeInHierarchy());
    const Band bust = VerticalBand(game->m_CharBG->gameObject());
    const float height = bust.top - bust.bottom;
    ASSERT_GT(height, 100.0f);
    // Measured down from the top of the bust: for one reaching from 0 to 1000, the face is 900
    // down to 440.
    const Band face{bust.top - 0.1f * height, bust.top - 0.56f * height};
    int32_t seen = 0;
    std::set<int32_t> lanes;
    // The last row starts at 25 s, so running to 26 s lets every row take part.
    while (game->m_Timer < 26.0f) {
        Frames(3);
        for (auto& lane : game->m_Trails)
            for (TextBullet* b : lane->Bullets()) {
                const Band c = VerticalBand(b->gameObject());
                ASSERT_GT(c.top - c.bottom, 20.0f);
                // A comment passes when it lies wholly above or wholly below the face; touching
                // its edge is allowed.
                EXPECT_TRUE(c.bottom >= face.top || c.top <= face.bottom)
                    << "lane " << b->GetTrailNo() << " at " << c.bottom << ".." << c.top << ", face " << face.bottom << ".."
                    << face.top;
                lanes.insert(b->GetTrailNo());
                ++seen;
            }
    }
    // Counts sightings, not comments: one comment is seen again at each 0.1 s sample. Together
    // with the lane count this keeps the test from passing on empty or barely used lanes.
    EXPECT_GT(seen, 100);
    EXPECT_GE(lanes.size(), 6u);
}

}  // namespace
}  // namespace minigametest
