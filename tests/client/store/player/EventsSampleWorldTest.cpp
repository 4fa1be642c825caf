// Achievements and events against the sample world: the packed sample scripts
// on the real network core, the sample server, every flow through the client's
// dispatcher; the rank requests answered, and an achievement completed during
// play queuing its notice and analytics.
#include <ctime>

#include <gtest/gtest.h>

#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/player/AchievementDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/store/player/PsychoTestDB.h"
#include "client/store/core/RedPointDB.h"
#include "client/tables/AchievementQueryTable.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/store/player/EventsTestSupport.h"
#include "tests/support/SampleWorldLogin.h"

namespace {

constexpr int32_t kScoreEvent = 5101, kPlotEvent = 5102;
using GoalRows = ComplexActivityQueryTable::GoalIndex::RowList;

class EventsSampleWorldTest : public zytest::SampleWorldLogin {
protected:
    std::map<std::string, std::string> Sheets() override {
        std::map<std::string, std::string> sheets = eventtest::EventSheets();
        for (const auto& [cls, asset] : std::map<std::string, std::string>{
                 {"CardQueryTable", "C_Card"}, {"AbilityQueryTable", "C_ZyAbility"},
                 {"CardSublimationQueryTable", "C_CardSublimation"}, {"LevelQueryTable", "C_ZyLevel"},
                 {"ParameterQueryTable", "C_Parameter"}, {"TextQueryTable", "C_ZyText"},
                 {"SystemUnlockQueryTable", "C_SystemUnlock"}, {"PushQueryTable", "C_Push"}})
            sheets[cls] = playertest::SampleSheet(asset);
        return sheets;
    }
    std::string Account() const override { return "player-events"; }
};

TEST_F(EventsSampleWorldTest, TheLoginFillsTheEventStoresAndTheRankRequestsAreAnswered) {
    for (int32_t flow : {30, 35, 66}) EXPECT_GE(Count(flow), 1u) << "flow " << flow;
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << "flow " << f.flow;
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator"));
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "UpdateData Error"));

    AchievementDB& achievements = *DB::Achievement();
    EXPECT_FALSE(achievements.GetIsComplete(1));
    EXPECT_TRUE(achievements.GetIsComplete(3));
    // Achievement 1 asks for producer level 5: its progress is the player's level.
    const int32_t level = DB::Char()->GetCharData()->LV();
    ASSERT_LT(level, 5);
    EXPECT_EQ(achievements.GetAchievementProcess(1), level);
    EXPECT_EQ(achievements.GetAchievementProcess(EAchievementType::eAT_Type1, 0, 0), level);

    ActivityDB& events = *DB::Activity();
    std::vector<int32_t> open;
    for (const auto& e : events.CurrentActivities()) open.push_back(e->m_ID);
    // 5005, 5003 and 5006 are the shop windows' events.
    // the live event, the step event, the complex event, the tour, the score and mission events, new voice, then the welfare events
    EXPECT_EQ(open, (std::vector<int32_t>{5002, 5001, kScoreEvent, 5005, 5003, 5006, kPlotEvent, 5201, 5007, 5103, 5202, 5104, 5105,
                                          5301, 5401, 5402, 5403, 5004, 5405, 5406}));
    const std::vector<int32_t> shown = events.GetShowActivities(false);
    EXPECT_NE(std::find(shown.begin(), shown.end(), kScoreEvent), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), kPlotEvent), shown.end());
    EXPECT_EQ(events.GetActivityData(kScoreEvent, 3)->m_Num, 600);
    auto plot = DB::PlotActivity()->GetPlotActivityData(kPlotEvent, 3);
    EXPECT_EQ(plot->GetPartnerScore(), 120 + 9);
    EXPECT_EQ(DB::PlotActivity()->GetPlotActivityStageData(kPlotEvent, 3)->m_StageWayType, 0);
    auto* cd = CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_PlotActivityRecommend);
    ASSERT_NE(cd, nullptr);
    // Ten minutes by the world's clock, counted down on the client's: that one runs on
    // the test clock, ahead of the world's by as many frames as the login's waits took
    // (up to all the test clock's time may have gone), or behind it by a few seconds
    // when frames take longer than their 1/30 s (a loaded sanitizer run).
    EXPECT_NEAR(static_cast<double>(DB::PlotActivity()->RecommendCD()) - static_cast<double>(std::time(nullptr)), 600.0, 15.0);
    EXPECT_LE(cd->RemainTime(), 610.0);
    EXPECT_GE(cd->RemainTime(), 600.0 - engine::Time::realtimeSinceStartupAsDouble() - 2.0);

    // The two rank requests of an event screen: own rank, then the top three.
    const size_t before = Count(35);
    SendData::GetSelfScoreRank(kScoreEvent, 1);
    SendData::GetScoreRank(kScoreEvent, 1, 3);
    ASSERT_TRUE(Until([&] { return Count(35) >= before + 3; })) << "no rank answers";
    const auto& board = events.GetLeaderBoardData(kScoreEvent, 1);
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[1]->m_Name, "細雨");
    EXPECT_EQ(board[2]->m_Ranking, 3);
    ASSERT_NE(events.GetSelfRankingData(kScoreEvent, 1), nullptr);
    EXPECT_EQ(events.GetSelfRankingData(kScoreEvent, 1)->m_Ranking, 12);
    EXPECT_EQ(events.GetRankingAmount(kScoreEvent, 1), 128);
}

// The complex event (group 4): its extra score is what its done extra missions give, and the
// stage count stays the target stage's; the two once travelled in one number.
TEST_F(EventsSampleWorldTest, TheComplexExtraScoreIsThePointsOfTheDoneMissions) {
    constexpr int32_t kComplex = 5103, kGroup = 4;
    const GoalRows* rows = QueryDB::ComplexActivity()->GetDataByGroupTargetType(kGroup, 0);
    ASSERT_NE(rows, nullptr);
    ActivityDB& events = *DB::Activity();
    int32_t points = 0, done = 0;
    for (const ComplexActivityQueryRow* row : *rows) {
        if (row->m_Program != EComplexConditionProgram::eCCP_ExtraMission) continue;
        const ActivityData* record = events.GetActivityData(kComplex, row->m_ID);
        if (record && record->m_Get) points += row->m_RewardValue2, ++done;
    }
    EXPECT_EQ(done, 3);
    EXPECT_EQ(points, 50 + 80 + 120);
    EXPECT_EQ(events.GetComplexExtraScore(kComplex), points);
    const ComplexActivityQueryRow* stage =
        QueryDB::ComplexActivity()->GetDataByGroupTargetTypeConditionProgram(kGroup, 1, static_cast<int32_t>(EComplexConditionProgram::eCCP_TargetStage));
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(events.GetActivityData(kComplex, stage->m_ID), nullptr);
    EXPECT_EQ(events.GetActivityData(kComplex, stage->m_ID)->m_Num, 30);
}

TEST_F(EventsSampleWorldTest, AnAchievementCompletedDuringPlayQueuesItsNoticeAndAnalytics) {
    auto* notices = MessageCenter::Handler<AchievementMessageHandler>(EMessageType::eMT_Achievement);
    ASSERT_NE(notices, nullptr);
    EXPECT_TRUE(notices->m_AchievementMessageQueue.empty());  // the login's records are silent
    const size_t before = Count(30);
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_ACHIEVEMENT, {})");
    ASSERT_TRUE(Until([&] { return Count(30) > before; })) << "no achievement record";
    EXPECT_TRUE(DB::Achievement()->GetIsComplete(1));
    ASSERT_EQ(notices->m_AchievementMessageQueue.size(), 1u);
    EXPECT_EQ(notices->m_AchievementMessageQueue.front()->m_ID, 1);
    size_t unlocks = 0;
    for (const auto& e : qmsdk::StandIn::AnalyticsEvents()) unlocks += e.name == "unlock_achievement";
    EXPECT_EQ(unlocks, 1u);
}

TEST_F(EventsSampleWorldTest, TheWorldGivesAnAchievementsRewardOnceAndOnlyWhenComplete) {
    EXPECT_TRUE(DB::Achievement()->GetIsComplete(3));
    EXPECT_FALSE(DB::Achievement()->GetIsReward(3));
    const size_t before = Count(30);
    Run("UIGetAchievementReward(1)");  // not complete: no answer
    Run("UIGetAchievementReward(3)");
    ASSERT_TRUE(Until([&] { return Count(30) > before; })) << "no achievement record";
    EXPECT_TRUE(DB::Achievement()->GetIsReward(3));
    EXPECT_FALSE(DB::Achievement()->GetIsReward(1));
    Run("UIGetAchievementReward(3)");  // taken: no answer
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_ACHIEVEMENT, {})");
    ASSERT_TRUE(Until([&] { return DB::Achievement()->GetIsComplete(1); }));
    EXPECT_EQ(Count(30), before + 2);
}

TEST_F(EventsSampleWorldTest, TheWorldPushesDotsAndDropsOneOnRequest) {
    ASSERT_GE(Count(47), 1u);
    ASSERT_GE(Count(51), 1u);
    ZyDB::RedPointDB& dots = *DB::RedPoint();
    EXPECT_TRUE(dots.HasRedPoint(ERedPointType::eRPT_Mail, 2));
    EXPECT_TRUE(dots.HasRedPoint(ERedPointType::eRPT_Mail, 3));
    EXPECT_TRUE(dots.IsPhoneMessageHint() == !DB::Char()->GetSystemLockData().IsLock(4));
    EXPECT_TRUE(dots.IsRedPointSystemUnlock(ERedPointSystem::eRPS_14_Mail));
    ASSERT_NE(DB::PsychoTest()->GetPsychoTest(5103, 1), nullptr);
    EXPECT_FALSE(DB::PsychoTest()->GetPsychoTest(5103, 1)->m_IsCompleted);

    const size_t before = Count(47);
    SendData::RemoveRedPoint(ERedPointType::eRPT_Mail, 2);
    ASSERT_TRUE(Until([&] { return Count(47) > before; })) << "no removal";
    EXPECT_FALSE(dots.HasRedPoint(ERedPointType::eRPT_Mail, 2));
    EXPECT_TRUE(dots.HasRedPoint(ERedPointType::eRPT_Mail, 3));
    SendData::RemoveRedPoint(ERedPointType::eRPT_Mail, 3);
    ASSERT_TRUE(Until([&] { return Count(47) > before + 1; })) << "no removal";
    EXPECT_EQ(dots.GetRedPointByType(ERedPointType::eRPT_Mail), nullptr);
}

}  // namespace
