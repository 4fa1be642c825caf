// The achievement store and flow 30 through the client's dispatcher and real
// Lua tables: the completion notice and analytics, the shared progress
// counters, removals, and the refresh after every operation.
#include "client/tables/AchievementQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "tests/client/store/player/EventsTestSupport.h"

namespace {

using eventtest::EventTest;

class AchievementTest : public EventTest {
protected:
    void F30(int32_t op, const std::string& table) { Flow(30, op, "AchievementInfo = " + table); }
    static AchievementDB& Store() { return *DB::Achievement(); }
    static std::vector<int32_t> Notices() {
        std::vector<int32_t> ids;
        if (auto* h = MessageCenter::Handler<AchievementMessageHandler>(EMessageType::eMT_Achievement))
            for (const AchievementQueryRow* row : h->m_AchievementMessageQueue) ids.push_back(row->m_ID);
        return ids;
    }
    static size_t UnlockEvents() {
        size_t n = 0;
        for (const auto& e : qmsdk::StandIn::AnalyticsEvents()) n += e.name == "unlock_achievement";
        return n;
    }
};

TEST_F(AchievementTest, AHeldRecordTurningCompleteQueuesOneNoticeAndTheAnalyticsOnce) {
    F30(0, "{{ID = 1, Number = 4, IsComplete = false, HasGetReward = false}}");
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(qmsdk::StandIn::AnalyticsEvents().size(), 0u);
    EXPECT_EQ(Codes(), std::vector<int32_t>{61});

    F30(0, "{{ID = 1, Number = 5, IsComplete = true, HasGetReward = false}}");
    EXPECT_EQ(Notices(), std::vector<int32_t>{1});
    const auto events = qmsdk::StandIn::AnalyticsEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "af_achievement_unlocked");
    EXPECT_EQ(events[0].json, R"({"AchievementID":"1","af_description":"初出茅廬"})");
    EXPECT_TRUE(Store().GetIsComplete(1));
    EXPECT_FALSE(Store().GetIsReward(1));
    EXPECT_EQ(Store().GetAchievementProcess(1), 5);

    // The same report again, and the reward taken later: nothing more.
    F30(0, "{{ID = 1, Number = 5, IsComplete = true, HasGetReward = false}}");
    F30(0, "{{ID = 1, Number = 5, IsComplete = true, HasGetReward = true}}");
    EXPECT_EQ(Notices(), std::vector<int32_t>{1});
    EXPECT_EQ(UnlockEvents(), 1u);
    EXPECT_TRUE(Store().GetIsReward(1));
}

TEST_F(AchievementTest, AFirstReportAlreadyCompleteIsStoredSilently) {
    F30(0, "{{ID = 3, Number = 10, IsComplete = true, HasGetReward = false}}");
    EXPECT_TRUE(Store().GetIsComplete(3));
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(qmsdk::StandIn::AnalyticsEvents().size(), 0u);
    // After a removal of everything a report counts as first again.
    F30(0, "{{ID = 5, Number = 1, IsComplete = false}}");
    F30(1, "{}");
    F30(0, "{{ID = 5, Number = 5, IsComplete = true}}");
    EXPECT_TRUE(Notices().empty());
}

TEST_F(AchievementTest, TheSharedCounterOnlyGrowsAndGoesWithARemovedRecord) {
    // Achievements 1, 2 and 4 count the same thing (kind 1, values 0 and 0).
    const auto kind = EAchievementType::eAT_Type1;
    F30(0, "{{ID = 2, Number = 8}, {ID = 1, Number = 5}}");
    EXPECT_EQ(Store().GetAchievementProcess(kind, 0, 0), 8);
    F30(0, "{{ID = 4, Number = 12}}");
    EXPECT_EQ(Store().GetAchievementProcess(kind, 0, 0), 12);
    // A lower report lowers the record, never the counter.
    F30(0, "{{ID = 4, Number = 3}}");
    EXPECT_EQ(Store().GetAchievementProcess(4), 3);
    EXPECT_EQ(Store().GetAchievementProcess(kind, 0, 0), 12);
    // Removing one of them removes the shared counter, and with it the kind.
    F30(2, "{{ID = 2}}");
    EXPECT_EQ(Store().GetAchievementProcess(2), 0);
    EXPECT_EQ(Store().GetAchievementProcess(1), 5);
    EXPECT_EQ(Store().GetAchievementProcess(kind, 0, 0), 0);
    EXPECT_FALSE(Store().AchievementType().contains(kind));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{61, 61, 61, 61}));
}

TEST_F(AchievementTest, AnIdWithoutARowIsLoggedAndSkippedAndAnUnknownOpStillRefreshes) {
    F30(0, "{{ID = 777, Number = 1}, {ID = 5, Number = 2}}");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "GetAchievementInfo achievement(777) query row is null"));
    EXPECT_EQ(Store().AchievementList().Find(777), nullptr);
    EXPECT_EQ(Store().GetAchievementProcess(5), 2);
    // A removal of such an id removes the record only (here none is held).
    F30(2, "{{ID = 777}}");
    EXPECT_EQ(Store().GetAchievementProcess(EAchievementType::eAT_Type3, 0, 0), 2);
    Codes();
    F30(9, "{{ID = 5, Number = 9}}");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 9"));
    EXPECT_EQ(Store().GetAchievementProcess(5), 2);
    EXPECT_EQ(Codes(), std::vector<int32_t>{61});
}

TEST_F(AchievementTest, WithoutAScreenManagerTheStoreIsWrittenAndNothingIsRaised) {
    DropScreenManager();
    F30(0, "{{ID = 5, Number = 2}}");
    F30(4, "{}");
    EXPECT_EQ(Store().GetAchievementProcess(5), 2);
    EXPECT_TRUE(Codes().empty());
}

}  // namespace
