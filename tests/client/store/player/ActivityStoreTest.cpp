// The event store's own rules: which open events are shown, when an event is
// running, the leaderboards, the complex events' best score, the guide-story
// marks in the stored settings, and the story-event records.
#include <functional>

#include "client/store/items/ExchangeActivityDB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/store/items/WelfareQueryData.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "tests/client/store/player/EventsTestSupport.h"

namespace {

using eventtest::EventTest;
using eventtest::kNow;
using RAT = ERecommendActivityType;

// Calls the event store and the story-event store directly, without messages, to pin down their
// rules case by case. Definitions, the open list and progress records are separate data: Define
// adds a definition, AddCurrentActivity puts it on the open list, Open prepares an event for the
// shown list in one step, and Progress or the fund, welfare and exchange stores supply what the
// player has done. Tests change one of these and check what the lists, lookups and yes/no
// questions then answer. The builder functions make definition rows that carry just the fields
// these rules need.
class ActivityStoreTest : public EventTest {
protected:
    static ActivityDB& Store() { return *DB::Activity(); }
};

// One shown-list case: an event of a kind and finish-hide flag, the records
// set up before the question, and whether the home and the recommend page list it.
struct ShowCase {
    // Goes into the failure trace, since the cases share one loop and one set of checks.
    const char* what;
    RAT type;
    // Group of definition rows the event refers to. Groups 9, 48 and 49 have no rows.
    int32_t group;
    // With 1 the event leaves the lists once it is finished, and for several kinds a group without
    // rows counts as finished too. With 0 it stays listed even when everything is taken.
    int32_t finishHide;
    // Runs after the event is opened and receives the id the loop picked, so a case must not fix
    // an event id of its own.
    std::function<void(int32_t event)> records;
    bool home;
    // Differs from home in the questionnaire case alone, which is listed at home but left out of
    // the recommend page.
    bool recommendPage;
};

// A player without any record. Where the group has rows, this must not be mistaken for a finished
// event.
void Nothing(int32_t) {}

std::shared_ptr<BookmarkQueryData> Bookmark(int32_t id, int32_t group, std::vector<EBookmarkSpecialFlag> flags = {}) {
    auto row = std::make_shared<BookmarkQueryData>();
    row->m_ID = id;
    row->m_Group = group;
    row->m_Numbering = 1;
    row->m_SpecialFlag = std::move(flags);
    return row;
}
// A limit of 0 means no limit, so such a row cannot be used up.
std::shared_ptr<ExchangeQueryData> Exchange(int32_t id, int32_t group, int32_t limit, EExchangeResetType reset) {
    auto row = std::make_shared<ExchangeQueryData>();
    row->m_ID = id;
    row->m_Group = group;
    row->m_LimitTimes = limit;
    row->m_ResetType = reset;
    return row;
}
// A fund is finished when the ids of its group's rows are all among the taken ids given to
// UpdateFund.
std::shared_ptr<FundQueryData> Fund(int32_t id, int32_t group) {
    auto row = std::make_shared<FundQueryData>();
    row->m_Id = id;
    row->m_GroupId = group;
    return row;
}
std::shared_ptr<StepQueryData> Step(int32_t id, int32_t group, int32_t step) {
    auto row = std::make_shared<StepQueryData>();
    row->m_ID = id;
    row->m_Group = group;
    row->m_Step = step;
    return row;
}

TEST_F(ActivityStoreTest, TheShownEventsFollowTheRulesOfTheirKind) {
    // Score group 1: rows 3 (condition 3) and 5 (condition 3) count; group 1 of
    // the nine-grid has the all-complete row 3; group 9 exists in no table.
    const std::vector<ShowCase> cases = {
        {"nine-grid, all-complete row taken", RAT::eRAT_SquareupActivity, 1, 1, [](int32_t e) { Progress(e, 3, true, true); }, false, false},
        {"nine-grid, all-complete row not taken", RAT::eRAT_SquareupActivity, 1, 1, [](int32_t e) { Progress(e, 3, true, false); }, true, true},
        {"nine-grid without its all-complete row", RAT::eRAT_SquareupActivity, 9, 1, Nothing, false, false},
        {"nine-grid without the row, finish-hide 0", RAT::eRAT_SquareupActivity, 9, 0, Nothing, true, true},
        {"nine-grid taken, finish-hide 0", RAT::eRAT_SquareupActivity, 1, 0, [](int32_t e) { Progress(e, 3, true, true); }, true, true},
        {"score, every counted row taken", RAT::eRAT_ScoreActivity, 1, 1,
         [](int32_t e) { Progress(e, 3, true, true); Progress(e, 5, true, true); }, false, false},
        {"score, one counted row open", RAT::eRAT_ScoreActivity, 1, 1, [](int32_t e) { Progress(e, 3, true, true); }, true, true},
        {"score, a group without rows", RAT::eRAT_ScoreActivity, 9, 1, Nothing, false, false},
        {"score, a group without rows, finish-hide 0", RAT::eRAT_ScoreActivity, 9, 0, Nothing, true, true},
        {"fund, every row taken", RAT::eRAT_Fund, 41, 1,
         [](int32_t e) { DB::Fund()->UpdateFund(e, 41, true, {4101, 4102}); }, false, false},
        {"fund, one row left", RAT::eRAT_Fund, 41, 1, [](int32_t e) { DB::Fund()->UpdateFund(e, 41, true, {4101}); }, true, true},
        {"fund without its rows", RAT::eRAT_Fund, 49, 1, Nothing, false, false},
        {"bookmark, all taken", RAT::eRAT_Bookmark, 42, 1,
         [](int32_t e) { DB::Welfare()->AddBookmarkData(e, 4201, WelfareData(1, true, true, 0, 0)); }, false, false},
        {"bookmark with a daily-reset row, all taken", RAT::eRAT_Bookmark, 43, 1,
         [](int32_t e) { DB::Welfare()->AddBookmarkData(e, 4301, WelfareData(1, true, true, 0, 0)); }, true, true},
        {"bookmark, no record", RAT::eRAT_Bookmark, 42, 1, Nothing, true, true},
        {"step, all taken", RAT::eRAT_Step, 44, 1,
         [](int32_t e) {
             // Both rows of group 44 need a taken record; the next case leaves out 4402 and the
             // event stays listed.
             DB::Welfare()->AddStepData(e, 4401, WelfareData(1, true, true, 0, 0));
             DB::Welfare()->AddStepData(e, 4402, WelfareData(1, true, true, 0, 0));
         },
         false, false},
        {"step, one left", RAT::eRAT_Step, 44, 1, [](int32_t e) { DB::Welfare()->AddStepData(e, 4401, WelfareData(1, true, true, 0, 0)); },
         true, true},
        {"exchange, every limited row used up", RAT::eRAT_ExchangeActivity, 45, 1,
         [](int32_t e) { DB::ExchangeActivity()->UpdateExchangeActivity(e, 4501, 2, 0); }, false, false},
        {"exchange with an unlimited row", RAT::eRAT_ExchangeActivity, 46, 1,
         [](int32_t e) { DB::ExchangeActivity()->UpdateExchangeActivity(e, 4601, 2, 0); }, true, true},
        {"exchange with a daily row", RAT::eRAT_ExchangeActivity, 47, 1,
         [](int32_t e) { DB::ExchangeActivity()->UpdateExchangeActivity(e, 4701, 9, 0); }, true, true},
        {"exchange without rows", RAT::eRAT_ExchangeActivity, 48, 1, Nothing, false, false},
        {"questionnaire", RAT::eRAT_Questionnaire, 0, 0, Nothing, true, false},
        {"mission (never finished)", RAT::eRAT_MissionActivity, 1, 1, Nothing, true, true},
    };
    int32_t id = 9000;
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new world, because the checks below compare the whole list and
        // an event left open by an earlier case would spoil it.
        World({}, eventtest::EventSheets(), false);
        DB::Char()->GetCharData()->SetLV(10);
        // The same rows are added for each case. An event looks at its own group, so the other
        // rows play no part.
        DB::Welfare()->AddFundQueryData(Fund(4101, 41));
        DB::Welfare()->AddFundQueryData(Fund(4102, 41));
        DB::Welfare()->AddBookmarkQueryData(Bookmark(4201, 42));
        // The daily-reset flag keeps the event listed although its one row is taken, unlike row
        // 4201 with the same record.
        DB::Welfare()->AddBookmarkQueryData(Bookmark(4301, 43, {EBookmarkSpecialFlag::eBSF_DailyReset}));
        DB::Welfare()->AddStepQueryData(Step(4401, 44, 1));
        DB::Welfare()->AddStepQueryData(Step(4402, 44, 2));
        // The record of 2 exchanges reaches the limit of 2, which finishes group 45.
        DB::Welfare()->AddExchangeQueryData(Exchange(4501, 45, 2, EExchangeResetType::eERT_None));
        DB::Welfare()->AddExchangeQueryData(Exchange(4601, 46, 2, EExchangeResetType::eERT_None));
        // Limit 0 keeps group 46 open although its other row, 4601, is used up at 2 of 2.
        DB::Welfare()->AddExchangeQueryData(Exchange(4602, 46, 0, EExchangeResetType::eERT_None));
        // Used up at 9 of 9, yet the event stays listed because the row resets daily.
        DB::Welfare()->AddExchangeQueryData(Exchange(4701, 47, 9, EExchangeResetType::eERT_Daily));
        ++id;
        Open(id, c.type, c.group, 1, c.finishHide);
        c.records(id);
        // One event is open, so the list is either exactly this id or empty.
        EXPECT_EQ(Store().GetShowActivities(false) == std::vector<int32_t>{id}, c.home);
        EXPECT_EQ(Store().GetShowActivities(true) == std::vector<int32_t>{id}, c.recommendPage);
    }
}

TEST_F(ActivityStoreTest, TheShownListKeepsTheOpenOrderAndTheLevelBoundsIncludeTheirEnds) {
    DB::Char()->GetCharData()->SetLV(10);
    // Define hands back the stored definition itself, so the bounds set below take effect in the
    // store.
    auto a = Define(1, RAT::eRAT_MissionActivity, 1, 5);
    auto b = Define(2, RAT::eRAT_MissionActivity, 1, 5);
    auto c = Define(3, RAT::eRAT_MissionActivity, 1, 1);
    auto d = Define(4, RAT::eRAT_MissionActivity, 1, 5);
    a->m_levelLowerBound = 10;  // exactly on the bound
    b->m_levelUpperBound = 10;
    // Event 3 starts one level above the player's 10 and event 4 ends one below it. Both stay open
    // but are not shown.
    c->m_levelLowerBound = 11;
    d->m_levelUpperBound = 9;
    // Events 1 to 4 arrive with sorts 5, 5, 1, 5, so event 3 moves to the front and the others
    // follow in the order they came.
    for (int32_t id : {1, 2, 3, 4}) Store().AddCurrentActivity(id, false);
    Define(5, RAT::eRAT_MissionActivity, 1, 5);
    Store().AddCurrentActivity(5, false);
    Store().AddCurrentActivity(5, true);  // open already: unchanged
    std::vector<int32_t> open;
    for (const auto& e : Store().CurrentActivities()) open.push_back(e->m_ID);
    EXPECT_EQ(open, (std::vector<int32_t>{3, 1, 2, 4, 5}));  // equal sorts keep their arrival order
    EXPECT_EQ(Store().GetShowActivities(false), (std::vector<int32_t>{1, 2, 5}));
    // Opened events are not filtered by level: five are open while three are shown.
    EXPECT_EQ(Store().GetOpenedActivities(static_cast<int32_t>(RAT::eRAT_MissionActivity)).size(), 5u);
    EXPECT_TRUE(Store().GetOpenedActivities(static_cast<int32_t>(RAT::eRAT_ScoreActivity)).empty());
}

TEST_F(ActivityStoreTest, OnlyALiveEventOpenedLaterTellsThePhoneAndRemovalsTouchOnlyTheirOwn) {
    Define(61, RAT::eRAT_Live, 1);
    Define(62, RAT::eRAT_Live, 1);
    Define(63, RAT::eRAT_MissionActivity, 1);
    // Throws away codes raised during setup, so the checks below see the calls under test alone.
    Codes();
    Store().AddCurrentActivity(61, false);  // part of a full list
    EXPECT_TRUE(Codes().empty());
    // The flag true marks an event that opens after the full list was received; for a live event
    // this raises the phone's code.
    Store().AddCurrentActivity(62, true);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{static_cast<int32_t>(ERefresh::eER_PhoneLive)}));
    Store().AddCurrentActivity(62, true);  // open already
    Store().AddCurrentActivity(63, true);  // not a live event
    Store().AddCurrentActivity(64, true);  // no definition
    EXPECT_TRUE(Codes().empty());
    // These are 61, 62 and 63. The second add of 62 made no double entry, and 64 was not taken in
    // because it has no definition.
    EXPECT_EQ(Store().CurrentActivities().size(), 3u);
    Store().RemoveCurrentActivity(99);
    Store().RemoveCurrentActivity(61);
    EXPECT_EQ(Store().GetOpenedActivities(static_cast<int32_t>(RAT::eRAT_Live)), (std::vector<int32_t>{62}));
    // An open entry whose definition left the welfare store is skipped.
    DB::Welfare()->ClearRecommendActivityQueryData();
    // Events 62 and 63 are still on the open list, but both questions rely on the definition, so
    // neither event can be listed without it.
    EXPECT_TRUE(Store().GetOpenedActivities(static_cast<int32_t>(RAT::eRAT_Live)).empty());
    EXPECT_TRUE(Store().GetShowActivities(false).empty());

    // Removing an event's records empties that event only; an unknown event is a no-op.
    Progress(63, 1, true, false, 4);
    // Progress records are kept by event and sub-activity and need no definition: the welfare
    // store was cleared above, yet these go in.
    Progress(63, 2, false, false, 1);
    Progress(70, 1, true, true, 9);
    Store().RemoveRecommendActivity(63);
    Store().RemoveRecommendActivity(999);
    EXPECT_EQ(Store().GetActivityData(63, 1), nullptr);
    EXPECT_EQ(Store().GetActivityData(63, 2), nullptr);
    ASSERT_NE(Store().GetActivityData(70, 1), nullptr);
    EXPECT_EQ(Store().GetActivityData(70, 1)->m_Num, 9);
    Progress(63, 1, false, false, 2);  // the event's key stayed: new records go in again
    ASSERT_NE(Store().GetActivityData(63, 1), nullptr);
    EXPECT_EQ(Store().GetActivityData(63, 1)->m_Num, 2);
}

TEST_F(ActivityStoreTest, AnEventRunsFromItsBeginSecondToBeforeItsCloseOrEnd) {
    struct Case {
        // A time of 0 means unset. The event stops at close if that is set, otherwise at end. A
        // close before the end therefore cuts the event short: end 200 and close 150 give false at
        // 160.
        int32_t begin, end, close, now;
        bool valid;
    };
    const Case cases[] = {
        {0, 0, 0, 5, true},
        {100, 0, 0, 99, false},  {100, 0, 0, 100, true},    // at the begin second
        {0, 200, 0, 199, true},  {0, 200, 0, 200, false},   // at the end second
        {0, 200, 300, 250, true},                           // a later close keeps it past the end
        {0, 200, 300, 300, false},                          // at the close second
        {0, 200, 150, 160, false},                          // a close before the end
    };
    // Defined but not opened: the answer depends on the definition and the server time, not on the
    // open list. The loop changes this one stored definition for each case.
    auto data = Define(1, RAT::eRAT_ScoreActivity, 1);
    for (const Case& c : cases) {
        data->m_BeginTime = c.begin;
        data->m_EndTime = c.end;
        data->m_FunctionCloseTime = c.close;
        DB::System()->SetSyncServerTime(c.now);
        EXPECT_EQ(Store().IsRecommendActivityValid(1), c.valid) << c.begin << " " << c.end << " " << c.close << " @" << c.now;
    }
    // Without a definition the answer is false, unlike a definition with no times set, which is
    // valid.
    EXPECT_FALSE(Store().IsRecommendActivityValid(2));
}

TEST_F(ActivityStoreTest, ARankKeepsOneRowInPlaceAndAnUnknownBoardIsTheListALaterAddFills) {
    auto row = [](int32_t rank, int32_t id) {
        auto r = std::make_shared<ActivityRankingData>();
        r->m_Ranking = rank;
        r->m_ID = id;
        return r;
    };
    // The reference is taken before the board has rows. The store keeps the empty list it hands
    // out here, so the adds below must show up through the same reference.
    ActivityDB::RankingList& board = Store().GetLeaderBoardData(7, 3);
    EXPECT_TRUE(board.empty());
    Store().AddLeaderboardData(7, 3, row(1, 100));
    Store().AddLeaderboardData(7, 3, row(2, 200));
    // Rank 1 again: id 300 takes the place of id 100 at the front and the list does not grow.
    Store().AddLeaderboardData(7, 3, row(1, 300));
    ASSERT_EQ(board.size(), 2u);  // the same list
    EXPECT_EQ(board[0]->m_ID, 300);
    EXPECT_EQ(board[1]->m_ID, 200);
    // Asked by rank, not by index: rank 2 sits at index 1. A rank without a row gives null.
    EXPECT_EQ(Store().GetLeaderBoardRankData(7, 3, 2)->m_ID, 200);
    EXPECT_EQ(Store().GetLeaderBoardRankData(7, 3, 5), nullptr);
    Store().ClearSelfRankingData(7, 3);  // none: nothing
    Store().AddSelfRankingData(7, 3, row(9, 1));
    EXPECT_EQ(Store().GetSelfRankingData(7, 3)->m_Ranking, 9);
    Store().ClearSelfRankingData(7, 3);
    EXPECT_EQ(Store().GetSelfRankingData(7, 3), nullptr);
    // An amount that was not set reads as 0, so it cannot be told apart from a stored 0.
    EXPECT_EQ(Store().GetRankingAmount(7, 3), 0);
    Store().UpdateRankingAmount(7, 3, 42);
    EXPECT_EQ(Store().GetRankingAmount(7, 3), 42);
    // Empties the list in place, which is why the reference from the start of the test sees it
    // empty.
    Store().ClearLeaderboard(7, 3);
    EXPECT_TRUE(board.empty());
}

TEST_F(ActivityStoreTest, TheExtraScoreKeepsTheBestOfScoreGoalsOnly) {
    // Complex row 6 has condition type 6, row 1 condition 1.
    for (int32_t score : {50, 80, 60}) Store().AddComplexExtraScore(4, 6, score);
    // The best of 50, 80 and 60, neither the last nor the sum.
    EXPECT_EQ(Store().GetComplexExtraScore(4), 80);
    // Neither call adds a score: row 1 has another condition type and row 999 does not exist.
    // Event 5 keeps the 0 of an event without a score.
    Store().AddComplexExtraScore(5, 1, 70);
    Store().AddComplexExtraScore(5, 999, 70);
    EXPECT_EQ(Store().GetComplexExtraScore(5), 0);
    // Before any event is watched, the store gives a record whose three ids are 0.
    const WatchComplexEventData watch = Store().CurrentWatchComplexEventData();
    EXPECT_EQ(watch.m_RecommendID + watch.m_ComplexCondition + watch.m_OutDoorID, 0);
}

TEST_F(ActivityStoreTest, AGuideStoryMarkAnswersFalseThenTrueAndStaysInTheSettings) {
    // The question itself sets the mark: the first call answers false and writes 1, the next
    // answers true. A call made just to look would therefore make the story count as seen.
    EXPECT_FALSE(Store().HasWatchScoreGuideStory(12, 3, EScoreTargetType::eSTT_Character2));
    // The key joins a prefix for the kind, both numbers and the enumerator's name. Stored marks
    // are found by this exact text, so changing any part would make seen stories count as unseen.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("SCORE_ACTIVITY_HAS_SEEN_12_3_eSTT_Character2"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SCORE_ACTIVITY_HAS_SEEN_12_3_eSTT_Character2"), 1);
    EXPECT_TRUE(Store().HasWatchScoreGuideStory(12, 3, EScoreTargetType::eSTT_Character2));
    EXPECT_FALSE(Store().HasWatchMissionGuideStory(12, 3, EMissionTargetType::eMTT_NPC));
    EXPECT_FALSE(Store().HasWatchComplexGuideStory(12, 3, EComplexTargetType::eCTT_General));
    // The value 9 has no enumerator name, so its key ends in the number itself, as the last key
    // below shows.
    EXPECT_FALSE(Store().HasWatchPlotGuideStory(12, 3, static_cast<EPlotTargetType>(9)));
    for (const char* key : {"MISSION_ACTIVITY_HAS_SEEN_12_3_eMTT_NPC", "COMPLEX_ACTIVITY_HAS_SEEN_12_3_eCTT_General",
                            "PLOT_ACTIVITY_HAS_SEEN_12_3_9"})
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(key)) << key;
    // A new store after a return to login still sees the marks.
    DB::instance()->ReSet();
    // The store is fetched again because the reset replaced it. The mark survives since it lives
    // in PlayerPrefs, not in the store.
    EXPECT_TRUE(DB::Activity()->HasWatchScoreGuideStory(12, 3, EScoreTargetType::eSTT_Character2));
}

TEST_F(ActivityStoreTest, AnUnknownStoryEventGivesAFreshRecordEachTimeAndStoresNothing) {
    PlotActivityDB& plot = *DB::PlotActivity();
    auto first = plot.GetPlotActivityData(8, 2);
    auto second = plot.GetPlotActivityData(8, 2);
    // Both pointers are still held, so the records exist at the same time and different addresses
    // prove two objects.
    EXPECT_NE(first, second);
    // The fresh record already carries the ids asked for, so a caller can read it without a null
    // check. Changes made to it are lost, though, as it does not enter the map.
    EXPECT_EQ(first->m_RecommendID, 8);
    EXPECT_EQ(first->m_GroupID, 2);
    EXPECT_EQ(plot.PlotActivityMap().Count(), 0);
    EXPECT_EQ(plot.GetPlotActivityStageData(8, 2)->m_StageWayType, 0);
    EXPECT_EQ(plot.PlotActivityStageMap().Count(), 0);

    auto partners = std::make_shared<PlotActivityPartnerMap>();
    // A tenth of each score counts, without the fraction: 95 gives 9 and 40 gives 4. With the
    // event's own 100 this makes the 113 expected below.
    for (auto [id, score] : {std::pair{1, 95}, std::pair{2, 40}}) {
        auto p = std::make_shared<PlotActivityPartnerData>();
        p->m_ID = id;
        p->m_Score = score;
        partners->Set(id, p);
    }
    plot.UpdatePlotActivity(8, 2, 100, 1, 0, false, partners);
    EXPECT_EQ(plot.GetPlotActivityData(8, 2)->GetPartnerScore(), 113);
    // A later record without partners leaves none.
    plot.UpdatePlotActivity(8, 2, 100, 1, 0, false, std::make_shared<PlotActivityPartnerMap>());
    // Back to the event's own 100: the empty partner map took the place of the old one and was not
    // merged with it.
    EXPECT_EQ(plot.GetPlotActivityData(8, 2)->GetPartnerScore(), 100);
    // Both updates name event 8 and group 2, so the second used the same entry.
    EXPECT_EQ(plot.PlotActivityMap().Count(), 1);
}

TEST_F(ActivityStoreTest, HideTypeLocksKeepEventsOutUntilThePlayerOpensThem) {
    // Unlock row 6 hides event 101 (kind 18); rows 31 and 32 gate the tour concert
    // (hidden) and the new voice (shown locked).
    World({{"SystemUnlockQueryTable", "31\t19\t0\t\t\t2\t7110\t1\t\t\t\t0\t0\t0\t0\t0\t0\t0\t\t\n"
                                      "32\t20\t0\t\t\t1\t7110\t1\t\t\t\t0\t0\t0\t0\t0\t0\t0\t\t"}},
          eventtest::EventSheets(), false);
    DB::Char()->GetCharData()->SetLV(10);
    // The sorts 1, 2 and 3 fix the order expected in the last check.
    Open(101, RAT::eRAT_MissionActivity, 1, 1);
    Open(102, RAT::eRAT_TourConcert, 0, 2);
    Open(103, RAT::eRAT_NewVoice, 0, 3);
    EXPECT_TRUE(Store().IsRecommendActivityLocked(*DB::Welfare()->GetRecommendActivityData(101)));
    // Event 103 is listed although locked, because its row asks for a locked display; 101 and 102
    // are held back.
    EXPECT_EQ(Store().GetShowActivities(false), std::vector<int32_t>{103});
    // Opens rows 6 and 31, which brings back 101 and 102. Row 32 stays as it was, and 103 is
    // listed before and after.
    DB::Char()->UpdateSystemLockData(true, 6, false, true);
    DB::Char()->UpdateSystemLockData(true, 31, false, true);
    EXPECT_FALSE(Store().IsRecommendActivityLocked(*DB::Welfare()->GetRecommendActivityData(101)));
    EXPECT_EQ(Store().GetShowActivities(false), (std::vector<int32_t>{101, 102, 103}));
}

}  // namespace
