// The bubble tapping game played by pointer presses on its rising bubbles: the
// count-down, scores of star and note bubbles, misses, the 23-mark bar, the end
// at the maximum or at the time, and the score the performance receives.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "client/tables/EntertainmentPerformanceQueryTable.h"
#include "client/ui/stage/minigames/MainStageRandomUI.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/ui/Graphic.h"
#include "tests/client/ui/stage/minigames/MiniGameTest.h"

namespace minigametest {
namespace {

class BubbleGameTest : public MiniGameTest {
protected:
    // Stage 4101: 20 s, maximum 60, 10 a bubble; bubbles 11 and 14 are stars (+5).
    MainStageRandomUI* Open() {
        m_Row.m_Event = EStageEventType::eSET_Random;
        m_Row.m_SelectID = 4101;
        if (!tutorialDue) Tutorial(ESystemLockType::eSUT_StageRandom, false);
        return OpenGame<MainStageRandomUI>(EUI::ui_mainstage_random);
    }
    bool tutorialDue = false;
    // Presses each live bubble whose row is in `rows` once, for `frames` frames. Each
    // row rises once, so pressed bubbles are known by their row: a new bubble may take
    // a gone one's address.
    void TapBubbles(MainStageRandomUI* game, const std::set<int32_t>& rows, int frames) {
        std::set<int32_t> pressed;
        for (int f = 0; f < frames && UIManager::IsExistUI(EUI::ui_mainstage_random) && !game->m_IsEnd; ++f) {
            const StageRandomBubble* target = nullptr;
            for (auto& b : game->m_RandomBubbles)
                if (b->IsActive && b->Bubble() && rows.count(b->m_PerformanceQueryRow->ID()) && !pressed.count(b->m_PerformanceQueryRow->ID())) {
                    target = b.get();
                    break;
                }
            if (!target) {
                Frames(1);
                continue;
            }
            pressed.insert(target->m_PerformanceQueryRow->ID());
            const engine::Vector2 at = engine::Input::ScreenPointOf(target->Bubble());
            engine::Input::QueuePress(at);
            Frames(1);
            engine::Input::QueueRelease(at);
        }
    }
};

TEST_F(BubbleGameTest, TheCountDownStartsTheGameFiveSecondsAfterSetUp) {
    MainStageRandomUI* game = Open();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_TimeText->text(), "20");
    for (auto& mark : game->m_ProgressPoints) EXPECT_FALSE(mark->activeSelf());
    int frames = 0;
    bool sawThree = false;
    while (!game->m_IsStart && frames < 400) {
        sawThree = sawThree || (game->m_StartCountDown->activeSelf() && game->m_CountItems[0]->activeSelf() &&
                                !game->m_CountItems[1]->activeSelf());
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(sawThree);
    EXPECT_NEAR(frames, 150, 4);  // 1 s, then 3, 2, 1 and "start" a second each
    EXPECT_FALSE(game->m_StartCountDown->activeSelf());
    Frames(15);  // half a second of play: 19.5 left, shown as 19
    EXPECT_EQ(game->m_TimeText->text(), "19");
}

TEST_F(BubbleGameTest, TappingEveryBubbleReachesTheMaximumAndEndsAtOnceAsPerfect) {
    MainStageRandomUI* game = Open();
    ASSERT_TRUE(game);
    ASSERT_TRUE(Until([game] { return game->m_IsStart; }, 400));
    TapBubbles(game, {11, 12, 13, 14, 15}, 400);
    ASSERT_TRUE(game->m_IsEnd);
    EXPECT_EQ(game->m_Score, 60.0f);  // 15 + 10 + 10 + 15 + 10
    EXPECT_LT(game->m_Time, 5.0f);     // long before the 20 s
    EXPECT_FALSE(static_cast<bool>(game->m_EndCountDown));
    for (auto& mark : game->m_ProgressPoints) EXPECT_TRUE(mark->activeSelf());
    Frames(31);
    EXPECT_TRUE(game->m_ResultPerfect->activeSelf());
    EXPECT_FALSE(game->m_ResultNormal->activeSelf());
    EXPECT_EQ(game->m_ResultScoreText->text(), "+60");
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_random, 40));
    EXPECT_EQ(Performance()->m_SpecialEventScore, 60);
}

TEST_F(BubbleGameTest, MissedBubblesScoreNothingAndTheGameEndsAtItsTime) {
    MainStageRandomUI* game = Open();
    ASSERT_TRUE(game);
    ASSERT_TRUE(Until([game] { return game->m_IsStart; }, 400));
    auto copies = [game](std::string_view prefix) {
        int n = 0;
        engine::Transform* area = game->m_SpawnArea->transform();
        for (int i = 0; i < area->childCount(); ++i) {
            engine::GameObject* c = area->GetChild(i)->gameObject();
            n += c->activeSelf() && c->name().rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    };
    TapBubbles(game, {11}, 25);  // the star as it goes live
    EXPECT_EQ(copies("effect"), 1);
    EXPECT_EQ(copies("good"), 1);
    Frames(31);  // the good mark goes after 1 s, the effect after 2 s
    EXPECT_EQ(copies("good"), 0);
    EXPECT_EQ(copies("effect"), 1);
    Frames(30);
    EXPECT_EQ(copies("effect"), 0);
    TapBubbles(game, {12}, 200);  // a note; the other three reach the line
    EXPECT_FALSE(game->m_IsEnd);
    EXPECT_EQ(game->m_Score, 25.0f);
    // ceil(23 × 25 / 60) = 10 marks.
    int lit = 0;
    for (auto& mark : game->m_ProgressPoints) lit += mark->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 10);
    EXPECT_TRUE(game->m_RandomBubbles.empty());  // all resolved and gone
    ASSERT_TRUE(Until([game] { return game->m_IsEnd; }, 900));
    EXPECT_NEAR(game->m_Time, 20.0f, 0.1f);
    Frames(31);
    EXPECT_TRUE(game->m_ResultNormal->activeSelf());
    EXPECT_EQ(game->m_ResultScoreText->text(), "+25");
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_random, 40));
    EXPECT_EQ(Performance()->m_SpecialEventScore, 25);
}

TEST_F(BubbleGameTest, PauseFreezesTimeAndBubbles) {
    MainStageRandomUI* game = Open();
    ASSERT_TRUE(game);
    ASSERT_TRUE(Until([game] { return !game->m_RandomBubbles.empty(); }, 400));
    engine::GameObject* bubble = game->m_RandomBubbles.front()->Bubble();
    const float y = bubble->transform()->position().y;
    const float t = game->m_Time;
    Performance()->Pause();
    Frames(30);
    EXPECT_EQ(game->m_Time, t);
    EXPECT_EQ(bubble->transform()->position().y, y);
    Performance()->Resume();
    Frames(2);
    EXPECT_GT(game->m_Time, t);
    EXPECT_GT(bubble->transform()->position().y, y);
}

TEST_F(BubbleGameTest, TheFirstTimeTwoHintsHoldTheGameAndTheTapOnTheBubbleClosesTheSecond) {
    tutorialDue = true;
    Tutorial(ESystemLockType::eSUT_StageRandom, true);
    MainStageRandomUI* game = Open();
    ASSERT_TRUE(game);
    ASSERT_TRUE(Until([game] { return game->m_WindowNoviceTeaching && game->m_WindowNoviceTeaching->IsActive(); }, 100));
    ZyUI::WindowNoviceTeaching* w = game->m_WindowNoviceTeaching.get();
    EXPECT_TRUE(game->m_CountItems[0]->activeSelf());  // with the "3"
    EXPECT_TRUE(game->m_IsPause);
    Frames(90);
    EXPECT_FALSE(game->m_IsStart);  // the count-down waits for the hint
    for (int i = 0; i < 5 && w->IsActive(); ++i) Click(nullptr);
    ASSERT_FALSE(w->IsActive());
    ASSERT_TRUE(Until([game] { return game->m_IsStart; }, 200));
    // The first bubble: half a second after it goes live, the second hint on it.
    ASSERT_TRUE(Until([w] { return w->IsActive(); }, 200));
    ASSERT_FALSE(game->m_RandomBubbles.empty());
    StageRandomBubble* first = game->m_RandomBubbles.front().get();
    EXPECT_EQ(first->m_PerformanceQueryRow->ID(), 11);
    EXPECT_TRUE(game->m_IsPause);
    const engine::Vector2 at = engine::Input::ScreenPointOf(first->Bubble());
    engine::Input::QueueClick(at);  // one tap: it scores and closes the hint
    Frames(1);
    EXPECT_FALSE(w->IsActive());
    EXPECT_FALSE(game->m_IsPause);
    Frames(1);
    EXPECT_EQ(game->m_Score, 15.0f);  // tapped while the hint held the game, resolved after it closed
    ClearSent();
    ASSERT_TRUE(Until([game] { return game->m_IsEnd; }, 900));
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_random, 60));
    bool reported = false;
    for (const std::string& s : Sent()) reported = reported || s == "UIExecuteNoviceTeach(33)";
    EXPECT_TRUE(reported);
}

TEST_F(BubbleGameTest, AppearTimesSpawnInListOrderAnUnreadableOneAtOnceAndBubblesTurnAtTheirWalls) {
    MainStageRandomUI* game = Open();
    ASSERT_TRUE(game);
    ASSERT_FALSE(game->m_IsStart);
    ASSERT_GE(game->m_BubblePerformances.size(), 1u);
    // The stage's rows replaced before the start: "soon" does not parse, 1.5 follows 2.0.
    std::vector<EntertainmentPerformanceQueryRow> rows(3, *game->m_BubblePerformances[0]);
    const char* times[3] = {"soon", "2.0", "1.5"};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].m_Id = 901 + static_cast<int32_t>(i);
        rows[i].m_AppearTime = times[i];
        rows[i].m_MoveSpeed = 10;
        rows[i].m_MoveMode = 40;
    }
    game->m_BubblePerformances.clear();
    for (const auto& r : rows) game->m_BubblePerformances.push_back(&r);
    ASSERT_TRUE(Until([game] { return game->m_IsStart; }, 400));
    std::map<int32_t, float> live;  // row id: play time it went live
    bool turned = false;
    std::map<const StageRandomBubble*, int32_t> lastDirection;
    for (int f = 0; f < 240; ++f) {  // 8 s: the first bubble drifts 32 to 128 units before the line
        for (auto& b : game->m_RandomBubbles) {
            const int32_t id = b->m_PerformanceQueryRow->ID();
            const float x = b->Bubble() ? b->Bubble()->transform()->position().x : 0;
            if (!live.count(id)) {
                live[id] = game->m_Time;
                EXPECT_FLOAT_EQ(b->m_RightWall - b->m_LeftWall, 80.0f);
            }
            // Past a wall the bubble heads back in that same frame.
            if (x < b->m_LeftWall) {
                EXPECT_EQ(b->m_Direction, 1) << id;
            }
            if (x > b->m_RightWall) {
                EXPECT_EQ(b->m_Direction, -1) << id;
            }
            if (lastDirection.count(b.get()) && lastDirection[b.get()] != b->m_Direction) turned = true;
            lastDirection[b.get()] = b->m_Direction;
        }
        Frames(1);
    }
    ASSERT_EQ(live.size(), 3u);
    EXPECT_LT(live[901], 0.1f) << "an unreadable time goes live at once";
    EXPECT_NEAR(live[902], 2.0f, 0.05f);
    EXPECT_NEAR(live[903], live[902], 0.05f) << "1.5 after 2.0: right after it";
    EXPECT_TRUE(turned);
}

TEST_F(BubbleGameTest, AMaximumOfZeroEndsAtTheFirstFrameOfPlayAsPerfectWithZero) {
    MainStageRandomUI* game = Open();
    ASSERT_TRUE(game);
    game->m_MaxScore = 0;
    ASSERT_TRUE(Until([game] { return game->m_IsStart; }, 400));
    Frames(1);
    EXPECT_TRUE(game->m_IsEnd);
    EXPECT_TRUE(game->m_RandomBubbles.empty() || !game->m_RandomBubbles.front()->IsActive);
    Frames(31);
    EXPECT_TRUE(game->m_ResultPerfect->activeSelf());
    EXPECT_EQ(game->m_ResultScoreText->text(), "+0");
    ASSERT_TRUE(UntilClosed(EUI::ui_mainstage_random, 40));
    EXPECT_EQ(Performance()->m_SpecialEventScore, 0);
}

TEST(BubbleMarks, LitMarksAreTheCeilingOfTheShareAndAZeroMaximumLightsAll) {
    struct Case {
        float score, max;
        int32_t lit;
    };
    for (const Case& c : {Case{7, 30, 6}, Case{0, 30, 0}, Case{30, 30, 23}, Case{1, 1000, 1}, Case{0, 0, 23}})
        EXPECT_EQ(MainStageRandomUI::LitPoints(c.score, c.max), c.lit) << c.score << " of " << c.max;
}

}  // namespace
}  // namespace minigametest
