/*
 * Checks the server clock and what hangs on it: the 05:00 day change, the cross-day notice and the
 * data versions received by flow. The clock is the server time of the last sync plus the real time
 * since, so the tests move both sides, server time by a sync and real time by the test runtime. A
 * day change can be seen by a sync or by the cross-day countdown, and both paths must lead to one
 * notice per game day. The flow tests also check that each handler leaves the Lua stack empty.
 */
#include "client/net/UpdateSystem.h"
#include "client/store/core/UpdateDataVersionData.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace {

using storetest::LocalUnix;
using storetest::StoreTest;
using ZyType::EDataSyncType;

class SystemClockTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        LoadTables();
        CreateRoot();
    }
    // Asks the root each time, because ReSet replaces the store and a kept reference would dangle.
    SystemDB& System() { return *DB::System(); }
    // A sync at a local time, after `realSeconds` of real time.
    void SyncAt(int64_t unix, double realSeconds = 0) {
        // Real time moves first, so the sync arrives at the later moment, as it would from a
        // server.
        if (realSeconds > 0) rt().AdvanceRealTime(realSeconds);
        System().SetSyncServerTime(static_cast<int32_t>(unix));
    }
};

TEST_F(SystemClockTest, TheClockIsTheLastSyncPlusWholeSecondsOfRealTime) {
    Frames(1, 2.5f);
    EXPECT_EQ(System().CurrentServerTime(), 2);  // never synced: seconds since start-up
    // Two seconds after the Unix epoch, which is still 1970 in the local zone.
    EXPECT_EQ(System().CurrentServerDateTime().year, 1970);
    const int64_t t = LocalUnix(2024, 7, 2, 9, 0, 0);
    SyncAt(t);
    Frames(1, 0.9f);
    EXPECT_EQ(System().CurrentServerTime(), t);  // 0.9 s is no whole second
    rt().AdvanceRealTime(3599.6);  // paused: real time runs on (0.9 + 3599.6 = 3600.5)
    EXPECT_EQ(System().CurrentServerTime(), t + 3600);
    EXPECT_EQ(System().ElapsedTime(), 3600);
    // This field holds the sync before the current one, so after a single sync it is still 0.
    EXPECT_EQ(System().m_LastSyncServerTime, 0);
    SyncAt(t + 5000);
    // The previous sync value itself, not the t + 3600 the clock had reached by then.
    EXPECT_EQ(System().m_LastSyncServerTime, t);
    EXPECT_EQ(System().ElapsedTime(), 0);
}

TEST_F(SystemClockTest, CrossDayReportsTheResetBetweenTheLastTwoSyncs) {
    struct Case {
        int64_t previous;
        double elapsed;
        bool crossed;
    };
    // A change is reported when the first 05:00 after the previous sync has been reached. From
    // 04:59:50, ten seconds lead to 05:00:00 and count, nine lead to 04:59:59 and do not. From
    // 05:00:00 the next reset is a full 86400 seconds away.
    const Case cases[] = {
        {LocalUnix(2024, 7, 2, 4, 59, 50), 20, true},
        {LocalUnix(2024, 7, 2, 4, 59, 50), 10, true},
        {LocalUnix(2024, 7, 2, 4, 59, 50), 9, false},
        {LocalUnix(2024, 7, 2, 5, 0, 0), 86399, false},  // at 05:00 itself the next reset is tomorrow's
        {LocalUnix(2024, 7, 2, 5, 0, 0), 86400, true},
        {LocalUnix(2024, 7, 1, 23, 0, 0), 5 * 3600 + 59 * 60 + 59, false},  // 23:00 -> 04:59:59 holds
        {LocalUnix(2024, 7, 1, 23, 0, 0), 6 * 3600, true},                   // 05:00 changes
        {LocalUnix(2024, 7, 1, 12, 0, 0), 3 * 86400, true},
    };
    for (const Case& c : cases) {
        // Fresh stores have no previous sync, so the cases do not affect each other and the first
        // sync of each really is a first one.
        DB::instance()->ReSet();
        SyncAt(c.previous);
        EXPECT_FALSE(System().CheckCrossDay(5, 0, 0)) << "a first sync never reports";
        // Server time and real time move by the same amount, so the new sync agrees with where the
        // clock already stood.
        SyncAt(c.previous + static_cast<int64_t>(c.elapsed), c.elapsed);
        EXPECT_EQ(System().CheckCrossDay(5, 0, 0), c.crossed) << c.previous << " + " << c.elapsed;
    }
}

TEST_F(SystemClockTest, NextResetMomentAndRemainingSeconds) {
    SyncAt(LocalUnix(2024, 7, 2, 4, 59, 59));
    // The next reset lies strictly in the future: one second before 05:00 gives 1, and 05:00
    // itself gives a whole day, never 0.
    EXPECT_EQ(System().NextDayRemainSec(5, 0, 0), 1.0);
    SyncAt(LocalUnix(2024, 7, 2, 5, 0, 0));
    EXPECT_EQ(System().NextDayRemainSec(5, 0, 0), 86400.0);

    // The second argument is the millisecond part. Half a second past the reset on December 31,
    // the next one falls on January 1, so day, month and year all roll over and the milliseconds
    // are cleared.
    engine::DateTime t = engine::LocalTime::FromUnix(LocalUnix(2024, 12, 31, 5, 0, 0), 500);
    engine::DateTime next = SystemDB::GetNextDayTime(t, 5, 0, 0);
    EXPECT_EQ(next.year, 2025);
    EXPECT_EQ(next.month, 1);
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(next.hour, 5);
    EXPECT_EQ(next.millisecond, 0);
    // 04:59:59.900 is still before the reset, so the answer stays on the same day.
    t = engine::LocalTime::FromUnix(LocalUnix(2024, 12, 31, 4, 59, 59), 900);
    next = SystemDB::GetNextDayTime(t, 5, 0, 0);
    EXPECT_EQ(next.day, 31);
    EXPECT_EQ(next.hour, 5);
    EXPECT_EQ(next.minute, 0);
}

TEST_F(SystemClockTest, TimeStringAndGameDayInTheDevicesZone) {
    SyncAt(LocalUnix(2024, 7, 2, 9, 5, 3));
    // Year, month, day, hour, minute and second without separators, each short part padded to two
    // digits.
    EXPECT_EQ(System().GetCurrentTimeString(), "20240702090503");

    const int64_t evening = LocalUnix(2024, 7, 1, 23, 0, 0);
    const int64_t early = LocalUnix(2024, 7, 2, 4, 59, 59);
    const int64_t reset = LocalUnix(2024, 7, 2, 5, 0, 0);
    EXPECT_EQ(SystemDB::GameDay(evening), SystemDB::GameDay(early));
    // Game days are consecutive numbers, so crossing 05:00 adds exactly one.
    EXPECT_EQ(SystemDB::GameDay(reset), SystemDB::GameDay(early) + 1);
    // The same instant in another zone falls on another side of 05:00.
    engine::LocalTime::SetUtcOffsetSeconds(0);
    // In UTC the evening moment is 15:00 and the reset moment 21:00, both on July 1 after 05:00,
    // so they share a game day.
    EXPECT_EQ(SystemDB::GameDay(reset), SystemDB::GameDay(evening));  // 21:00 UTC, still the day before
    // The offset is global and the other tests reckon in UTC+8, so it is put back.
    engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
}

TEST_F(SystemClockTest, ResetTimeQueuesOneCrossDayNoticePerGameDay) {
    const int64_t before = LocalUnix(2024, 7, 2, 4, 59, 0);
    System().ResetTime(static_cast<int32_t>(before), 111, 222, 3);
    EXPECT_EQ(System().ServerStartTime(), 111);
    EXPECT_EQ(System().ServerSecondOfDay(), 222);
    EXPECT_EQ(System().ServerDayOfWeek(), 3);
    EXPECT_EQ(m_Screens.Messages(3), 0);  // the first sync never reports
    const CountdownManager::CountdownTime* cross = CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_CrossDay);
    ASSERT_NE(cross, nullptr);
    // From 04:59:00 to 05:00:00; ResetTime starts the countdown along with setting the clock.
    EXPECT_EQ(cross->m_RemainTime, 60.0);

    rt().AdvanceRealTime(120);
    System().ResetTime(static_cast<int32_t>(before + 120), 111, 222, 3);
    EXPECT_EQ(m_Screens.Messages(3), 1);
    // The sync came at 05:01:00, so the countdown to the next reset is a day less that one minute.
    EXPECT_EQ(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_CrossDay)->m_RemainTime, 86400.0 - 60);
    // The cross-day countdown reaching 0 on the same game day adds nothing.
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_CrossDay, 1, nullptr);
    CountdownManager::CountDown(1);
    EXPECT_EQ(m_Screens.Messages(3), 1);
    // The next day's reset is a new notice.
    rt().AdvanceRealTime(86400);
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_CrossDay, 1, nullptr);
    CountdownManager::CountDown(1);
    EXPECT_EQ(m_Screens.Messages(3), 2);
}

TEST_F(SystemClockTest, TheCountdownAndTheResetTimeFlowShareOneNoticeADay) {
    // An empty chunk is enough to create the Lua state that FlowStack pushes onto.
    Lua("");
    // Builds the stack of flow 12: the flow number, then the server time where other flows have
    // their operation, then the three values that ResetTime takes after the time.
    auto flow12 = [this](int64_t serverTime) {
        lua_State* L = FlowStack(12, static_cast<int32_t>(serverTime));
        for (int v : {111, 222, 3}) lua_pushinteger(L, v);
        UpdateSystem::OnResetTime(L);
        EXPECT_EQ(lua_gettop(L), 0);
    };
    const int64_t before = LocalUnix(2024, 7, 2, 4, 59, 0);
    flow12(before);
    ASSERT_EQ(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_CrossDay)->m_RemainTime, 60.0);
    // The countdown reaches 05:00 first; the next sync sees the same day change.
    rt().AdvanceRealTime(60);
    CountdownManager::CountDown(60);
    EXPECT_EQ(m_Screens.Messages(3), 1);
    // 60 + 30 seconds match the server time of before + 90. This sync crosses 05:00 as well, but
    // the day already has its notice.
    rt().AdvanceRealTime(30);
    flow12(before + 90);
    EXPECT_EQ(m_Screens.Messages(3), 1);
    // Fresh stores keep no day: the next morning's reset, seen by a sync, is a notice.
    DB::instance()->ReSet();
    // 04:58:30 the next morning. As the first sync of the fresh stores it queues nothing; the one
    // after it, at 05:00:30, does.
    flow12(before + 86400 - 30);
    flow12(before + 86400 + 90);
    EXPECT_EQ(m_Screens.Messages(3), 2);
}

TEST_F(SystemClockTest, FlowSixtyFiveStoresVersionsAndRefusesOtherOperations) {
    // Type 3 appears twice on purpose, so three records end as two stored kinds.
    Lua("DataVersionInfo = { {Type = 3, TimeVersion = 5}, {Type = 5, TimeVersion = 7}, {Type = 3, TimeVersion = 9} }");
    UpdateDataVersionData::OnUpdateDataVersionData(FlowStack(65, 0));
    EXPECT_EQ(lua_gettop(m_L), 0);
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_SellRecord), 9);  // the later record wins
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_RechargeReward), 7);
    // A kind that never arrived reads as version 0.
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Gacha), 0);
    // Kinds without a file are held in memory only.
    EXPECT_FALSE(engine::Files::Exists(LocalCache::FilePath("DataVer")));
    EXPECT_TRUE(m_Screens.refreshes.empty());

    // A valid record under an unknown operation: the refusal goes by the operation, and the record
    // is not stored.
    Lua("DataVersionInfo = { {Type = 4, TimeVersion = 1} }");
    UpdateDataVersionData::OnUpdateDataVersionData(FlowStack(65, 1));
    EXPECT_EQ(lua_gettop(m_L), 0);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 1"));
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Store), 0);
    EXPECT_EQ(System().DataVersionDict.size(), 2u);

    // Without a root the records are dropped.
    DestroyRoot();
    // The table still holds a record and operation 0 is the accepted one, so the handler gets as
    // far as needing the store. It must not reach for DB::System() without a check, since that
    // would make a new root.
    UpdateDataVersionData::OnUpdateDataVersionData(FlowStack(65, 0));
    EXPECT_FALSE(DB::IsValid());
    EXPECT_EQ(lua_gettop(m_L), 0);
}

}  // namespace
