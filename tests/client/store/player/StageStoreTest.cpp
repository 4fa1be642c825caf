// The stage progress store and its lookups over the sample map: stars and the
// automatic clear, open positions, route scores and their hint, chapter stars,
// records rewritten in place, stage lists and the row at a position, route and
// branch tests, branch labels, the performance test and the reward list.
#include "client/tables/DropQueryTable.h"
#include "tests/client/store/player/StageTestSupport.h"

namespace {

using stagetest::MapRow;
using stagetest::SampleSheet;

// The tests here call the store's methods directly, without flow messages, so expected ids and
// scores come from the sample map plus the two rows added in SetUp. Changing those rows changes
// the stage list of chapter 0 and the reward list at the end.
class StageStoreTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // A fatal assertion inside a helper returns from that helper alone. The macro makes SetUp
        // stop as well, so no test body runs on half-loaded tables.
        ASSERT_NO_FATAL_FAILURE(StageWorld(
            {MapRow("1002", {{"m_Id", "1010"}, {"m_GetItem", "1901"}, {"m_FirstPassGet2", "302"}, {"m_FirstPassGetNum2", "4"}}),
             MapRow("1002", {{"m_Id", "1011"}, {"m_Type", "28"}})},
            // Drop 1901: main drops 301, none, 302; extra drops none, 101.
            "1901\td\t0\t0\t0\t0\t301\ta\t1\t1\t0\t\t0\t0\t302\tb\t1\t1\t0\t\t0\t0\t0\t\t0\t0\t101\tc\t1\t1\t0\t\t0\t0\t0\t\t0\t0"));
    }
    // An absent list and an empty one both come out as an empty vector here. Tests that mean "no
    // list" therefore check the optional itself.
    static std::vector<int32_t> Ids(const std::optional<StageDB::Rows>& rows) {
        std::vector<int32_t> ids;
        if (rows)
            for (const ZyMainMapQueryRow* r : *rows) ids.push_back(r->ID());
        return ids;
    }
};

TEST_F(StageStoreTest, AFreshStoreOpensOnlyTheFirstStageOfChapterZero) {
    StageDB& s = Stages();
    EXPECT_EQ(s.CurrentStageID(), 0);
    EXPECT_EQ(s.GetCurrentStageDialogSelect(7), 0);
    EXPECT_TRUE(s.IsStageOpen(EStageClassType::eSC_Main, Row(1001)));   // chapter 0, stage 1
    EXPECT_FALSE(s.IsStageOpen(EStageClassType::eSC_Main, Row(1002)));  // stage 2
    EXPECT_FALSE(s.IsStageOpen(EStageClassType::eSC_Main, Row(1101)));  // chapter 1
    // Row 1001 has just passed as a main stage, so the class passed in decides the answer, not the
    // row alone.
    EXPECT_FALSE(s.IsStageOpen(EStageClassType::eSC_Entertainment, Row(1001)));
    EXPECT_EQ(s.m_DateOpen.size(), 4u);
    EXPECT_EQ(s.m_WayScoreDict.size(), 5u);
    // Date stages open only for the types of a lead's plain route.
    s.m_DateOpen[EDateClass::eDC_Char1] = {};
    // Two leads are moved forward because the date rows below have types 3 and 10, which belong to
    // different leads. Without that, a refusal could come from the position and would say nothing
    // about the type.
    s.m_DateOpen[EDateClass::eDC_Char1].SetData(5, 5);
    s.m_DateOpen[EDateClass::eDC_Char2].SetData(5, 5);
    EXPECT_TRUE(s.IsStageOpen(EStageClassType::eSC_Date, Row(3001)));   // type 3
    EXPECT_TRUE(s.IsStageOpen(EStageClassType::eSC_Date, Row(3101)));   // type 10
    EXPECT_FALSE(s.IsStageOpen(EStageClassType::eSC_Date, Row(3201)));  // type 27: no date class
    // The dated types are pairs six apart: 3 and 4, then 9 and 10, 15 and 16, 21 and 22. The loop
    // runs well past 22 so that a range test that is too wide shows up too.
    for (int32_t type = 0; type <= 60; ++type) {
        const bool dated = type == 3 || type == 4 || type == 9 || type == 10 || type == 15 || type == 16 ||
                           type == 21 || type == 22;
        EXPECT_EQ(StageDB::GetDateClass(static_cast<EStageType>(type)) != EDateClass::eDC_None, dated) << type;
    }
}

TEST_F(StageStoreTest, StarsAndTheAutomaticClearFollowTheBestScore) {
    // Row 1002: star scores 1000, 2000, 3000.
    struct Case {
        int32_t score;
        bool complete;
        int32_t star;
        bool autoClear;
    };
    // The star limits are inclusive: 2000 earns the second star and 1999 stays at one. The
    // automatic clear needs two stars and a completed record, so 2000 without completion keeps its
    // two stars but gets no automatic clear.
    const Case cases[] = {
        {2000, true, 2, true}, {1999, true, 1, false}, {2000, false, 2, false},
        {3000, true, 3, true}, {999, true, 0, false},  {-5, true, 0, false},
    };
    StageDB& s = Stages();
    for (const Case& c : cases) {
        // All cases rewrite the same stage. The record takes the score it is given, even a lower
        // one: 999 after 3000 gives no star.
        s.AddCompleteStageData(1002, c.score, 0, c.complete, false, 0, 0, nullptr);
        const StageCompleteData* r = s.GetCompleteStageData(1002);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetStar(), c.star) << c.score;
        EXPECT_EQ(r->CanAuto(), c.autoClear) << c.score;
    }
    // A stage the table lacks is kept without a row: no stars, no automatic clear.
    s.AddCompleteStageData(424242, 99999, 0, true, false, 0, 0, nullptr);
    EXPECT_EQ(s.GetCompleteStageData(424242)->StageData(), nullptr);
    EXPECT_EQ(s.GetCompleteStageData(424242)->GetStar(), 0);
    // The record is completed and has a score of 99999, so the refusal comes from the missing row,
    // which would hold the star limits.
    EXPECT_FALSE(s.GetCompleteStageData(424242)->CanAuto());
}

TEST_F(StageStoreTest, AKnownStageIsRewrittenInTheSameRecord) {
    StageDB& s = Stages();
    auto choices = std::make_shared<DialogSelectDict>(DialogSelectDict{{7, 2}});
    s.AddCompleteStageData(1001, 10, 1, false, false, 1, 0, choices);
    const StageCompleteDataPtr held = s.GetCompleteStageRecord(1001);
    s.AddCompleteStageData(1001, 20, 2, true, true, 3, 1, nullptr);
    // This compares pointers, not contents. The second call must change the existing object,
    // because a reader that kept the record would otherwise go on seeing the old score.
    EXPECT_EQ(s.GetCompleteStageRecord(1001), held);
    EXPECT_EQ(held->MaxScore(), 20);
    EXPECT_TRUE(held->IsComplete() && held->IsReward());
    EXPECT_EQ(held->DailyPlayTimes(), 3);
    // A null dictionary drops the earlier choices, and the getter still returns something that can
    // be read as an empty map.
    EXPECT_TRUE(held->DialogSelect().empty());
    // The choice dictionary is the one given.
    s.AddCompleteStageData(1001, 20, 2, true, true, 3, 1, choices);
    (*choices)[8] = 1;
    s.m_NowSelecetMainMapStage = Row(1001);
    // Choice 8 was added after the dictionary was handed over, so finding it shows that the record
    // shares the dictionary. The lookup goes through the selected stage, which is why that is set
    // first.
    EXPECT_EQ(s.GetCurrentStageDialogSelect(8), 1);
    EXPECT_EQ(s.GetDialogSelect(1001, 7), 2);
    EXPECT_EQ(s.GetDialogSelect(1002, 7), 0);
    s.RemoveCompleteStageData(1001);
    s.RemoveCompleteStageData(5);  // unknown: nothing
    EXPECT_EQ(s.GetCompleteStageData(1001), nullptr);
    EXPECT_EQ(held->MaxScore(), 20);  // a reader that kept it still has it
}

TEST_F(StageStoreTest, RouteScoresSetTheHintOnlyForAStoryChange) {
    StageDB& s = Stages();
    WayScore npc{5, 6, 7, 8};
    s.UpdateWayScore(5, npc);  // first of its way: added, no hint
    EXPECT_EQ(s.m_HintWayData, nullptr);
    EXPECT_EQ(s.m_WayScoreDict.at(5).m_StoryGoodEnd, 6);
    s.UpdateWayScore(5, WayScore{5, 6, 9, 9});  // extra values only
    EXPECT_EQ(s.m_HintWayData, nullptr);
    s.UpdateWayScore(1, WayScore{0, 0, 4, 0});  // a way held from the start, extra only
    EXPECT_EQ(s.m_HintWayData, nullptr);
    s.UpdateWayScore(1, WayScore{3, 1, 4, 0});
    ASSERT_NE(s.m_HintWayData, nullptr);
    // The hint holds the gain, not the new totals. Way 1 went from {0, 0, 4, 0} to {3, 1, 4, 0},
    // which gives 3 and 1 for the story and 0 for the unchanged extra value.
    EXPECT_EQ(s.m_HintWayData->m_StoryNormalEnd, 3);
    EXPECT_EQ(s.m_HintWayData->m_StoryGoodEnd, 1);
    EXPECT_EQ(s.m_HintWayData->m_ExtraNormalEnd, 0);
    // The route values of the character store: normal = story + extra normal, good = story + extra good.
    s.m_WayType = 1;
    s.UpdateWayValue();
    // Way 1 holds {3, 1, 4, 0}: normal is 3 + 4 = 7 and good is 1 + 0 = 1.
    EXPECT_EQ(Chars().WayValue().at(ZyType::EEndWayType::EEW_Way1), 7);
    EXPECT_EQ(Chars().WayValue().at(ZyType::EEndWayType::EEW_Way2), 1);
    // Server values that pass 2^31 wrap as 32-bit sums do.
    s.UpdateWayScore(1, WayScore{INT32_MAX, 0, 1, 0});
    s.UpdateWayValue();
    // 2147483647 + 1 comes round to -2147483648.
    EXPECT_EQ(Chars().WayValue().at(ZyType::EEndWayType::EEW_Way1), INT32_MIN);
    s.m_WayType = 9;  // no such route: nothing changes
    s.UpdateWayValue();
    EXPECT_EQ(Chars().WayValue().at(ZyType::EEndWayType::EEW_Way1), INT32_MIN);
}

TEST_F(StageStoreTest, ChapterStarsKeepOneEntryPerTriple) {
    StageDB& s = Stages();
    s.UpdateChapterStar(1, 2, 0, 3);
    // The same triple again replaces the amount: 7 is stored, not 3 + 7. The next call differs in
    // its third number and so makes a second entry.
    s.UpdateChapterStar(1, 2, 0, 7);
    s.UpdateChapterStar(1, 2, 1, 2);
    ASSERT_EQ(s.m_ChapterStarList.size(), 2u);
    // The last argument plays no part in the search: 99 still finds the entry that holds 7 stars.
    ASSERT_NE(s.GetChapterStar(1, 2, 0, 99), nullptr);
    EXPECT_EQ(s.GetChapterStar(1, 2, 0, 99)->m_StarAmount, 7);
    EXPECT_EQ(s.GetChapterStar(2, 2, 0, 7), nullptr);
    s.UpdateFirstTime3Star(1002);
    EXPECT_TRUE(s.HasGotFirstTime3Star(1002));
    EXPECT_FALSE(s.HasGotFirstTime3Star(1003));
    StageScoreData score;
    score.SetData(1, 2, 3, INT32_MAX);
    // 1 + 2 + 3 + 2147483647 passes the 32-bit limit by 6 and wraps to -2147483643.
    EXPECT_EQ(score.TotalScore(), INT32_MIN + 5);
}

TEST_F(StageStoreTest, StageListsFollowTheRouteAndTheDailyListIsNew) {
    StageDB& s = Stages();
    EXPECT_EQ(Ids(s.GetTargetStages(0, EMenuUIMapMode::eMM_Normal)), (std::vector<int32_t>{1, 1001, 1002, 1003, 1004, 1005, 1010}));  // type 28 is in no group; 1 is the first story
    // Chapter 1 needs a route and chapter 10 a branch as well. Until they are chosen the result is
    // an absent optional, not an empty list, so callers must test it before reading.
    EXPECT_FALSE(s.GetTargetStages(1, EMenuUIMapMode::eMM_Normal));  // no route chosen
    s.m_WayType = 1;
    EXPECT_EQ(Ids(s.GetTargetStages(1, EMenuUIMapMode::eMM_Normal)), (std::vector<int32_t>{1101, 1102, 1104}));
    EXPECT_FALSE(s.GetTargetStages(10, EMenuUIMapMode::eMM_Normal));  // branch not chosen
    s.m_WayEndType = 1;
    EXPECT_EQ(Ids(s.GetTargetStages(10, EMenuUIMapMode::eMM_Normal)), (std::vector<int32_t>{1201, 1202}));
    s.m_WayType = 2;
    s.m_WayEndType = 2;
    EXPECT_EQ(Ids(s.GetTargetStages(10, EMenuUIMapMode::eMM_Normal)), std::vector<int32_t>{1203});
    EXPECT_EQ(Ids(s.GetTargetStages(1, EMenuUIMapMode::eMM_Hard)), (std::vector<int32_t>{2001, 2002}));
    EXPECT_FALSE(s.GetTargetStages(7, EMenuUIMapMode::eMM_Hard));
    EXPECT_FALSE(s.GetTargetStages(1, static_cast<EMenuUIMapMode>(5)));
    // Daily: gold, experience, material in that order, the table's own order within.
    auto daily = s.GetTargetStages(0, EMenuUIMapMode::eMM_Daily);
    const std::vector<int32_t> first = Ids(daily);
    // This has to be fatal, since first.front() below is undefined on an empty vector.
    ASSERT_FALSE(first.empty());
    // Emptying the returned list and asking again shows that the caller owns its copy. If the list
    // were shared with the store, the second answer would be empty.
    daily->clear();
    EXPECT_EQ(Ids(s.GetTargetStages(0, EMenuUIMapMode::eMM_Daily)), first);
    EXPECT_EQ(Row(first.front())->m_Type, EStageType::eST_DailyGoldStage);
}

TEST_F(StageStoreTest, TheRowAtAPositionTakesTheWayAsGiven) {
    // placeholder
    const StageDB& s = Stages();
    using C = EStageClassType;
    struct Case {
        C cls;
        int32_t way, wayEnd, chapter, stage, id;
    };
    // The store stays fresh here, so the route comes from the arguments and not from its fields.
    // An id of 0 means that no row is found. Stage numbers count within a route: 1104 is stage 3
    // of way 1, while 1103 is stage 1 of way 2.
    const Case cases[] = {
        {C::eSC_Main, 0, 0, 0, 1, 1001},   // way 0: the shared class
        {C::eSC_Main, 9, 0, 0, 1, 0},      // way 9: class 0, which holds nothing
        {C::eSC_Main, 1, 0, 1, 3, 1104},   {C::eSC_Main, 2, 0, 1, 1, 1103},
        {C::eSC_Main, 1, 1, 10, 2, 1202},  {C::eSC_Main, 2, 2, 10, 1, 1203},
        {C::eSC_Main, 1, 0, 10, 2, 0},     // no branch past chapter 9
        {C::eSC_Hard, 0, 0, 1, 2, 2002},   {C::eSC_Date, 1, 0, 1, 1, 0},
        {C::eSC_Main, 1, 0, 1, 9, 0},
    };
    for (const Case& c : cases) {
        const ZyMainMapQueryRow* row = s.GetTargetStage(c.cls, c.way, c.wayEnd, c.chapter, c.stage);
        EXPECT_EQ(row ? row->ID() : 0, c.id) << static_cast<int>(c.cls) << " " << c.way << " " << c.chapter;
    }
}

TEST_F(StageStoreTest, RouteAndBranchTestsAndLabels) {
    StageDB& s = Stages();
    // Each lead has a block of six types starting at 3, 9, 15 and 21: two plain ones, two of
    // branch A, two of branch B. For the block at 9 these are 9 and 10, 11 and 12, 13 and 14.
    const int32_t branchA[] = {5, 6, 11, 12, 17, 18, 23, 24};
    const int32_t branchB[] = {7, 8, 13, 14, 19, 20, 25, 26};
    auto typed = [](int32_t type) {
        ZyMainMapQueryRow row;
        row.m_Type = static_cast<EStageType>(type);
        return row;
    };
    // With 0 no branch is chosen, so both branch groups are refused while the types outside them
    // still pass. The label depends on the type alone and keeps its placeholders for the caller to
    // fill.
    for (int32_t wayEnd : {0, 1, 2}) {
        s.m_WayEndType = wayEnd;
        for (int32_t t : branchA) {
            const ZyMainMapQueryRow row = typed(t);
            EXPECT_EQ(s.IsStageSameABWay(&row), wayEnd == 1) << t;
            EXPECT_EQ(StageDB::GetStageNameByStageType(&row), "{0}A線 {1}-{2}");
        }
        for (int32_t t : branchB) {
            const ZyMainMapQueryRow row = typed(t);
            EXPECT_EQ(s.IsStageSameABWay(&row), wayEnd == 2) << t;
            EXPECT_EQ(StageDB::GetStageNameByStageType(&row), "{0}B線 {1}-{2}");
        }
        for (int32_t t : {0, 1, 2, 3, 4, 9, 27, 45}) {
            const ZyMainMapQueryRow row = typed(t);
            EXPECT_TRUE(s.IsStageSameABWay(&row)) << t;
            EXPECT_EQ(StageDB::GetStageNameByStageType(&row), "{0}主線 {1}-{2}");
        }
    }
    s.m_WayType = 2;
    // Way 2 owns the block 9 to 14, and some types past the blocks, such as 27, 33 and 47, match
    // it too. The shared types 1 and 2 fail here although they pass the branch test, so the two
    // tests cannot stand in for each other.
    for (const auto& [type, same] : std::vector<std::pair<int32_t, bool>>{
             {1, false}, {2, false}, {9, true}, {14, true}, {3, false}, {27, true}, {33, true},
             {34, false}, {47, true}, {46, false}, {28, false}, {0, false}, {52, false}}) {
        const ZyMainMapQueryRow row = typed(type);
        EXPECT_EQ(s.IsStageSameWay(&row), same) << type;
    }
}

TEST_F(StageStoreTest, ThePerformanceTestLogsAnUnusualType) {
    EXPECT_TRUE(StageDB::IsPerformanceStage(1002));
    EXPECT_FALSE(StageDB::IsPerformanceStage(1001));
    EXPECT_FALSE(StageDB::IsPerformanceStage(0));
    // This must come before the call with 1011, because the log keeps its entries and the error
    // would then already be there.
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "Unmaintained stage type"));
    EXPECT_FALSE(StageDB::IsPerformanceStage(1011));  // type 28
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained stage type(28)"));
    EXPECT_EQ(StageDB::GetMainStageLogInfo(1002), "序章　夢想的起點 0-2");
    EXPECT_EQ(StageDB::GetMainStageLogInfo(1101), "");  // a route stage
}

TEST_F(StageStoreTest, TheRewardListPutsExtraDropsBeforeMainDrops) {
    StageDB& s = Stages();
    // Rewarded but not completed: the first first-clear reward counts as taken, the second not.
    s.AddCompleteStageData(1010, 0, 0, false, true, 0, 0, nullptr);
    const std::vector<StageDropInfo> list = s.GetSceneDropInfo(1010);
    // Two first-clear rewards, one three-star reward, one extra drop and two main drops make six.
    // The check is fatal because the lines below index the list. Item 302 appears twice, as a
    // first-clear reward and as a main drop, so entries are not merged by item.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].m_ID, 3);
    EXPECT_TRUE(list[0].m_IsFirstPass && list[0].m_IsFirstPassGet);
    EXPECT_EQ(list[0].m_FirstPassAmount, 50);
    EXPECT_EQ(list[1].m_ID, 302);
    EXPECT_TRUE(list[1].m_IsFirstPass);
    EXPECT_FALSE(list[1].m_IsFirstPassGet);
    EXPECT_EQ(list[1].m_FirstPassAmount, 4);
    EXPECT_EQ(list[2].m_ID, 501);
    EXPECT_TRUE(list[2].m_Is3Star);
    // The record's reward flag does not cover the three-star item. That one follows the set filled
    // by UpdateFirstTime3Star, and the list must be fetched again afterwards to show it as taken.
    EXPECT_FALSE(list[2].m_IsFirstPassGet);
    EXPECT_EQ(list[2].m_First3StarPassAmount, 1);
    // Extra 101, then main 301 and 302; the empty entries give nothing.
    EXPECT_EQ(list[3].m_ID, 101);
    EXPECT_TRUE(list[3].m_IsExtra);
    EXPECT_EQ(list[4].m_ID, 301);
    EXPECT_EQ(list[5].m_ID, 302);
    EXPECT_FALSE(list[4].m_IsExtra || list[5].m_IsExtra);
    for (const StageDropInfo& e : list) EXPECT_TRUE(e.m_HaveItem);
    s.UpdateFirstTime3Star(1010);
    EXPECT_TRUE(s.GetSceneDropInfo(1010)[2].m_IsFirstPassGet);
    EXPECT_TRUE(s.GetSceneDropInfo(424242).empty());
}

}  // namespace
