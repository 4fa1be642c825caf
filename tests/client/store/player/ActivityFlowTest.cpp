// Flow 35 through the client's dispatcher and real Lua tables: what each op
// writes, its refresh codes with and without the screen manager, the story
// events' partners and the recommendation countdown.
#include "client/store/core/CountdownManager.h"
#include "tests/client/store/player/EventsTestSupport.h"

namespace {

using eventtest::EventTest;
using eventtest::kNow;

// Sends flow 35 messages as Lua table text and checks what they leave in the event store, the
// story-event store, the log and the countdown timers. F35 wraps a table as the global
// ActivityInfo and hands it to the inherited Flow; Store gives access to the result. OpCases holds
// one message per op for the test of refresh codes. The other tests send chains in which a later
// op updates, replaces or empties what an earlier one wrote, so the order of calls matters.
// Codes() hands out the codes raised since its last call.
class ActivityFlowTest : public EventTest {
protected:
    void F35(int32_t op, const std::string& table) { Flow(35, op, "ActivityInfo = " + table); }
    static ActivityDB& Store() { return *DB::Activity(); }
};

// One record per op, in the shape that op reads.
struct OpCase {
    int32_t op;
    const char* table;
    // Compared in the order the codes are raised; an empty list means the op raises none.
    std::vector<int32_t> codes;
};

// The rows run in order against one store and depend on each other: op 0 writes record (1, 1), op
// 1 empties event 1, and op 17 names (1, 1) again so that a write by the unknown op would show.
const std::vector<OpCase>& OpCases() {
    static const std::vector<OpCase> cases = {
        {0, "{{RecommendID = 1, SubActivityID = 1, Times = 1}}", {69}},
        {1, "{{RecommendID = 1}}", {69, 70, 71, 67}},
        {2, "{{RecommendID = 2, SubActivityID = 1, Times = 3}}", {70, 67}},
        {3, "{{RecommendID = 3, SubActivityID = 3, Times = 1}}", {71}},
        {4, "{{RecommendID = 3, KeyID = 1, ID = 9, Rank = 1, Score = 10}}", {75, 71, 72}},
        {5, "{RecommendID = 3, KeyID = 1}", {}},
        {6, "{{RecommendID = 3, KeyID = 1, ID = 9, Rank = 4, Score = 10}}", {75, 71, 72}},
        {7, "{RecommendID = 3, KeyID = 1}", {}},
        {8, "{RecommendID = 3, KeyID = 1, TotalRank = 50}", {}},
        {9, "{{RecommendID = 4, SubActivityID = 6, Times = 120}}", {72}},
        {10, "{{RecommendID = 4, ComplexTargetType = 1, OutDoorID = {{ID = 2}, {ID = 5}}}}", {72}},
        {11, "{RecommendID = 4, ComplexTargetType = 1, OutDoorID = 5}", {73}},
        {12, "{{RecommendID = 4}}", {}},
        {13, "{{RecommendID = 6, GroupID = 1, Score = 100}}", {141}},
        {14, "{{RecommendID = 6, GroupID = 1, StageWayType = 2}}", {141}},
        {15, "{Partners = {{ID = 1, Score = 5}}}", {}},
        {16, "{RecommendCD = 0}", {142}},
        {17, "{{RecommendID = 1, SubActivityID = 1, Times = 9}}", {}},
    };
    return cases;
}

TEST_F(ActivityFlowTest, EachOpRaisesItsCodesOnlyWhileTheScreenManagerExists) {
    for (const OpCase& c : OpCases()) {
        F35(c.op, c.table);
        // Covers this op alone, because Codes() starts anew after each call.
        EXPECT_EQ(Codes(), c.codes) << "op " << c.op;
    }
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 17"));
    // Counted before the second pass, which sends op 17 again.
    EXPECT_EQ(m_Log->Count("Unmaintained operator"), 1u);
    // The unknown op wrote nothing.
    EXPECT_EQ(Store().GetActivityData(1, 1), nullptr);  // op 1 emptied event 1; op 17 did not refill it

    // The same rows now run without the screen manager. Their codes are collected in one go, since
    // a single stray code from any op fails the check.
    DropScreenManager();
    for (const OpCase& c : OpCases()) F35(c.op, c.table);
    EXPECT_TRUE(Codes().empty());
    // The store was written all the same.
    ASSERT_NE(Store().GetActivityData(3, 3), nullptr);
    EXPECT_EQ(DB::PlotActivity()->GetPlotActivityStageData(6, 1)->m_StageWayType, 2);
}

// Op 2 writes Times to both m_Num and m_GetTime, op 0 to m_Num alone. Times 3 by op 2 and then 5
// by op 0 therefore leave m_Num at 5 and m_GetTime at 3.
TEST_F(ActivityFlowTest, TheMissionOpAlsoCountsExchangesWhichOtherOpsLeave) {
    F35(2, "{{RecommendID = 2, SubActivityID = 7, Times = 3, Complete = true, HasGet = false}}");
    ActivityData* data = Store().GetActivityData(2, 7);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_Num, 3);
    EXPECT_EQ(data->m_GetTime, 3);
    // Complete arrives as m_CanGet and HasGet as m_Get. They are separate flags: a reward can be
    // ready and not yet taken.
    EXPECT_TRUE(data->m_CanGet);
    EXPECT_FALSE(data->m_Get);
    F35(0, "{{RecommendID = 2, SubActivityID = 7, Times = 5, Complete = true, HasGet = true}}");
    EXPECT_EQ(Store().GetActivityData(2, 7), data);  // changed in place
    EXPECT_EQ(data->m_Num, 5);
    EXPECT_EQ(data->m_GetTime, 3);
    EXPECT_TRUE(data->m_Get);
    // Op 1 empties the event's records.
    F35(1, "{{RecommendID = 2}}");
    // Looked up afresh: op 1 took the record out of the store, so the pointer from above is not
    // read any more.
    EXPECT_EQ(Store().GetActivityData(2, 7), nullptr);
}

TEST_F(ActivityFlowTest, ComplexProgressKeepsTheBestScoreOfScoreGoals) {
    // Sub-activity 1 is no score goal, so its 500 must not count although it is above the 120 of
    // sub-activity 6.
    F35(9, "{{RecommendID = 4, SubActivityID = 6, Times = 120}, {RecommendID = 4, SubActivityID = 1, Times = 500}}");
    F35(9, "{{RecommendID = 4, SubActivityID = 6, Times = 90}}");
    // The later 90 lowers the progress in m_Num but not the best score, which is kept apart and
    // stays at 120.
    EXPECT_EQ(Store().GetComplexExtraScore(4), 120);
    EXPECT_EQ(Store().GetActivityData(4, 6)->m_Num, 90);
    F35(10, "{{RecommendID = 4, ComplexTargetType = 1, OutDoorID = {{ID = 2}, {ID = 5}}}}");
    EXPECT_EQ(*Store().GetComplexeEventListByType(4, 1), (std::vector<int32_t>{2, 5}));
    F35(11, "{RecommendID = 4, ComplexTargetType = 1, OutDoorID = 5}");
    EXPECT_EQ(Store().CurrentWatchComplexEventData().m_OutDoorID, 5);
    // Op 12 drops the event's lists; the lookup then gives null, not an empty list.
    F35(12, "{{RecommendID = 4}}");
    EXPECT_EQ(Store().GetComplexeEventListByType(4, 1), nullptr);
}

TEST_F(ActivityFlowTest, TwoRowsOfOneRankLeaveTheLaterInPlaceAndOwnRankAndCountAreKept) {
    // The rank picks the row's place: id 10 comes at rank 1, id 11 at rank 2, then id 12 takes
    // over rank 1 from id 10. The board ends with two rows, not three.
    F35(4, "{{RecommendID = 3, KeyID = 1, ID = 10, Name = '{0}<b>', Level = 12, Icon = 1002, IconEvolve = true, Rank = 1,"
           " Score = 900}, {RecommendID = 3, KeyID = 1, ID = 11, Rank = 2, Score = 800},"
           " {RecommendID = 3, KeyID = 1, ID = 12, Rank = 1, Score = 950}}");
    const auto& board = Store().GetLeaderBoardData(3, 1);
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0]->m_ID, 12);
    EXPECT_EQ(board[1]->m_ID, 11);
    // The player's own rank is held apart from the board, so rank 40 needs no row among those
    // listed.
    F35(6, "{{RecommendID = 3, KeyID = 1, ID = 1, Name = 'me', Level = 7, Rank = 40, Score = 10}}");
    EXPECT_EQ(Store().GetSelfRankingData(3, 1)->m_Ranking, 40);
    F35(8, "{RecommendID = 3, KeyID = 1, TotalRank = 321}");
    EXPECT_EQ(Store().GetRankingAmount(3, 1), 321);
    // A cleared own rank reads as null, a cleared board as an empty list, so callers need a
    // different check for each.
    F35(7, "{RecommendID = 3, KeyID = 1}");
    EXPECT_EQ(Store().GetSelfRankingData(3, 1), nullptr);
    F35(5, "{RecommendID = 3, KeyID = 1}");
    EXPECT_TRUE(Store().GetLeaderBoardData(3, 1).empty());
}

TEST_F(ActivityFlowTest, StoryEventsKeepEveryPartnerFieldAndARepeatedPartnerKeepsTheLater) {
    F35(13, "{{RecommendID = 6, GroupID = 1, Score = 100, CheckTimes = 2, ResetTimes = 1, HasGet = true, Partners = {"
            " {ID = 31, Name = '阿哲', Level = 25, Icon = 1003, IconEvolved = true, AvatarFrame = 999, LastLoginTime = 5,"
            "  SelfInfo = 'hi', CardID = 1003, CardLevel = 20, CardExp = 7, CardStar = 2, CardEvolved = true,"
            "  CollectCards = 12, StageProgress = 1103, Score = 95},"
            " {ID = 32, Score = 10}, {ID = 31, Name = 'again', Score = 40}}}}");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "partner 31 sent twice"));
    auto record = DB::PlotActivity()->GetPlotActivityData(6, 1);
    EXPECT_EQ(record->m_CheckTimes, 2);
    EXPECT_EQ(record->m_ResetTimes, 1);
    EXPECT_TRUE(record->m_HasGet);
    ASSERT_EQ(record->m_Partners->size(), 2u);
    const PlotActivityPartnerData& later = **record->m_Partners->Find(31);
    EXPECT_EQ(later.m_Name, "again");
    EXPECT_EQ(later.m_Score, 40);
    // Each partner adds a tenth of its score: 40 gives 4 and 10 gives 1, so the total is 105. The
    // replaced score of 95 no longer counts.
    EXPECT_EQ(record->GetPartnerScore(), 100 + 4 + 1);
    EXPECT_EQ(Codes(), std::vector<int32_t>{141});

    // The full row goes out alone this time, because in the message above the second row for
    // partner 31 replaced it before its fields could be read back.
    F35(13, "{{RecommendID = 6, GroupID = 1, Score = 100, Partners = {{ID = 31, Name = '阿哲', Level = 25, Icon = 1003,"
            " IconEvolved = true, AvatarFrame = 999, LastLoginTime = 5, SelfInfo = 'hi', CardID = 1003, CardLevel = 20,"
            " CardExp = 7, CardStar = 2, CardEvolved = true, CollectCards = 12, StageProgress = 1103, Score = 95}}}}");
    const PlotActivityPartnerData& p = **DB::PlotActivity()->GetPlotActivityData(6, 1)->m_Partners->Find(31);
    EXPECT_EQ(p.m_Name, "阿哲");
    EXPECT_EQ(p.m_Level, 25);
    EXPECT_EQ(p.m_Icon, 1003);
    EXPECT_TRUE(p.m_IconEvolved);
    EXPECT_EQ(p.m_AvatarFrame, 999);
    EXPECT_EQ(p.m_LastLoginTime, 5);
    EXPECT_EQ(p.m_SelfInfo, "hi");
    EXPECT_EQ(p.m_CardID, 1003);
    EXPECT_EQ(p.m_CardLevel, 20);
    EXPECT_EQ(p.m_CardExp, 7);
    EXPECT_EQ(p.m_CardStar, 2);
    EXPECT_TRUE(p.m_CardEvolved);
    EXPECT_EQ(p.m_CollectCards, 12);
    EXPECT_EQ(p.m_StageProgress, 1103);

    // The enum fields travel as plain numbers: 1 reads as eSWT_WayA and 6 as
    // eSEJ_PlotActivtyBranch, so these enumerators must keep their values.
    F35(14, "{{RecommendID = 6, GroupID = 1, Chapter = 2, Stage = 3, StageWayType = 2, StageWayEndType = 1,"
            " StageEndJudgeType = 6}}");
    auto stage = DB::PlotActivity()->GetPlotActivityStageData(6, 1);
    EXPECT_EQ(stage->m_CurrentChapter, 2);
    EXPECT_EQ(stage->m_CurrentStage, 3);
    EXPECT_EQ(stage->m_StageWayType, 2);
    EXPECT_EQ(stage->m_StageWayEndType, EStageWayEndType::eSWT_WayA);
    EXPECT_EQ(stage->m_StageEndJudgeType, EStageEndJudgeType::eSEJ_PlotActivtyBranch);

    F35(15, "{Partners = {{ID = 41, Score = 1}, {ID = 42, Score = 2}}}");
    EXPECT_EQ(DB::PlotActivity()->RecommendPartners().size(), 2u);
    // An empty list is an update too: it clears partners 41 and 42 instead of leaving them.
    F35(15, "{Partners = {}}");
    EXPECT_EQ(DB::PlotActivity()->RecommendPartners().size(), 0u);  // replaced whole
}

TEST_F(ActivityFlowTest, TheRecommendationTimeSyncsItsCountdownAlsoWhenPast) {
    using K = ZyType::ECountDownType;
    // RecommendCD is a point in time, while the timer tells what is left until then: kNow + 90
    // gives 90.
    F35(16, "{RecommendCD = " + std::to_string(kNow + 90) + "}");
    EXPECT_EQ(DB::PlotActivity()->RecommendCD(), kNow + 90);
    ASSERT_NE(CountdownManager::GetTimer(K::eCDT_PlotActivityRecommend), nullptr);
    EXPECT_EQ(CountdownManager::GetTimer(K::eCDT_PlotActivityRecommend)->RemainTime(), 90.0);
    F35(16, "{RecommendCD = " + std::to_string(kNow - 30) + "}");
    // A past time gives a negative remainder; the timer is neither dropped nor held at zero.
    EXPECT_EQ(CountdownManager::GetTimer(K::eCDT_PlotActivityRecommend)->RemainTime(), -30.0);
    // Both messages show up because Codes() was not called between them.
    EXPECT_EQ(Codes(), (std::vector<int32_t>{142, 142}));
}

}  // namespace
