#include "client/store/core/Pusher.h"
#include "client/store/core/StoreServices.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Random.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace {

using storetest::LocalUnix;
using storetest::StoreTest;
using ZyType::ECountDownType;

class PusherTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        // The times are written as hour and minute in one number: 1230 is 12:30 for the first
        // free-energy notice and 1800 is 18:00 for the second.
        LoadTables({{"ParameterQueryTable", "803\t1230\n804\t1800"}});
        CreateRoot();
        // The hooks capture this and read the fields at call time, so a test changes the situation
        // by assigning m_Keys or m_Way. TearDown has to clear them before the fixture goes.
        CharDataService::IsKeyFull.Fill([this](ECountDownType) { return m_Keys >= 100; });
        CharDataService::GetRemainKey.Fill([this](ECountDownType) { return 100 - m_Keys; });
        StageDBService::WayType.Fill([this] { return m_Way; });
    }
    void TearDown() override {
        CharDataService::IsKeyFull.Clear();
        CharDataService::GetRemainKey.Clear();
        StageDBService::WayType.Clear();
        qmsdk::StandIn::Reset();
        StoreTest::TearDown();
    }
    void Now(int year, int month, int day, int hour, int minute, int second = 0) {
        engine::LocalTime::SetFixedNow(static_cast<double>(LocalUnix(year, month, day, hour, minute, second)));
    }
    Pusher& P() { return *Pusher::instance(); }
    // Takes a fresh copy of the scheduled list on each call. A pointer from an earlier call is
    // therefore no longer valid after the next one.
    const qmsdk::LocalPush* Push(int32_t id) {
        m_Pushes = qmsdk::StandIn::ScheduledPushes();
        auto it = m_Pushes.find(id);
        return it == m_Pushes.end() ? nullptr : &it->second;
    }

    // 95 of 100, so five keys are missing unless a test says otherwise.
    int32_t m_Keys = 95;
    int32_t m_Way = 1;
    std::map<int32_t, qmsdk::LocalPush> m_Pushes;
};

TEST_F(PusherTest, FreeEnergyIsDailyAtItsTuningTimeFromToday) {
    Now(2024, 7, 2, 18, 0);  // already past 12:30
    P().PushFreeEnergy(Pusher::EPushContentType::ePCT_1_GetFreeEnergy1);
    const qmsdk::LocalPush* p = Push(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->date, "20240702");
    EXPECT_EQ(p->hour, "12");
    EXPECT_EQ(p->minute, "30");
    EXPECT_TRUE(p->daily);
    EXPECT_EQ(p->title, "通知");
    EXPECT_EQ(p->content, "領取免費體力");
    // An id outside the free-energy ones is ignored instead of being scheduled at some default
    // time.
    P().PushFreeEnergy(Pusher::EPushContentType::ePCT_3_MainKeyFull);  // not a free-energy id
    EXPECT_EQ(Push(3), nullptr);
}

TEST_F(PusherTest, EnergyFullIsOnceAtSixMinutesAMissingKeyPlusOne) {
    Now(2024, 7, 2, 10, 0);
    P().PushKeyFull();
    const qmsdk::LocalPush* p = Push(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->hour, "10");
    EXPECT_EQ(p->minute, "31");  // 5 x 360 + 60 s
    EXPECT_EQ(p->date, "20240702");
    EXPECT_FALSE(p->daily);
    // 23:50 plus 31 minutes is 00:21, so the date has to move on with the hour.
    Now(2024, 7, 2, 23, 50);
    P().PushKeyFull();
    EXPECT_EQ(Push(3)->date, "20240703");
    EXPECT_EQ(Push(3)->minute, "21");

    m_Keys = 100;
    // Clears the notice left from the calls above, which would otherwise announce a full store
    // that the player has already seen.
    Pusher::UpdateKeyFull();
    EXPECT_EQ(Push(3), nullptr);  // full: cleared, nothing scheduled
}

TEST_F(PusherTest, GreetingsOfTheRoutesLeadAtTheirHours) {
    // Makes the random picks repeatable; the checks still rely on the ranges alone, ten ids for
    // each time of day.
    engine::Random::InitState(7);
    Now(2024, 7, 2, 12, 30, 10);
    P().PushActorGreeting();
    const Pusher::GreetingPushArg arg = P().m_GreetingPushArg;
    EXPECT_GE(arg.GoodMorning, 101);
    EXPECT_LE(arg.GoodMorning, 110);
    EXPECT_GE(arg.GoodAfternoon, 111);
    EXPECT_LE(arg.GoodAfternoon, 120);
    EXPECT_GE(arg.GoodNight, 121);
    EXPECT_LE(arg.GoodNight, 130);
    EXPECT_EQ(Push(arg.GoodMorning)->date, "20240703");    // 08:00 has passed
    EXPECT_EQ(Push(arg.GoodAfternoon)->date, "20240703");  // 12:30:10 counts as past 12:30
    EXPECT_EQ(Push(arg.GoodNight)->date, "20240702");
    EXPECT_EQ(Push(arg.GoodNight)->hour, "19");
    EXPECT_TRUE(Push(arg.GoodNight)->daily);
    EXPECT_EQ(Push(arg.GoodNight)->title, "男角問候");

    // One minute before 12:30, so the same greeting now falls on today.
    Now(2024, 7, 2, 12, 29);
    P().SetGreetingPush(115, 12, 30);
    EXPECT_EQ(Push(115)->date, "20240702");

    // Route 2 has no greetings: the previous ones go, none comes.
    m_Way = 2;
    Pusher::UpdateActorGreeting();
    EXPECT_EQ(Push(arg.GoodMorning), nullptr);
    EXPECT_EQ(Push(arg.GoodNight), nullptr);
    // The picked ids are still remembered after their notices were cleared.
    EXPECT_EQ(P().m_GreetingPushArg.GoodNight, arg.GoodNight);
}

TEST_F(PusherTest, TextsComeFromThePushTableAndNothingIsScheduledWhileNotificationsAreOff) {
    Now(2024, 7, 2, 6, 0);
    P().SetGreetingPush(101, 8, 0);
    ASSERT_NE(Push(101), nullptr);
    EXPECT_EQ(Push(101)->title, "男角問候");
    EXPECT_EQ(Push(101)->content, "早安！今天也要元氣滿滿喔。");
    EXPECT_EQ(Push(101)->date, "20240702");
    P().SetGreetingPush(999, 8, 0);  // no row: the built-in texts
    EXPECT_EQ(Push(999)->title, "通知");
    EXPECT_EQ(Push(999)->content, "男角問候");

    qmsdk::StandIn::Reset();
    // Switched off after Reset, so the empty list below comes from this setting and not from an
    // earlier test step.
    engine::DeviceSettings::Set("qmsdk.push_enabled", "0");
    P().PushActorGreeting();
    P().PushFreeEnergy(Pusher::EPushContentType::ePCT_1_GetFreeEnergy1);
    P().PushKeyFull();
    EXPECT_TRUE(qmsdk::StandIn::ScheduledPushes().empty());
    EXPECT_EQ(P().m_GreetingPushArg.GoodMorning, 0) << "no greeting was picked";
    EXPECT_TRUE(qmsdk::StandIn::CallsOf("Native_LocalPushClear").empty()) << "nothing cleared either";
}

TEST_F(PusherTest, InitClearsAllSwitchesNotificationsOnAndSchedulesEverything) {
    engine::DeviceSettings::Set("qmsdk.push_enabled", "0");
    Now(2024, 7, 2, 9, 0);
    // The static update must not create the singleton, while P() does so through instance().
    Pusher::UpdateKeyFull();  // no singleton yet: nothing
    EXPECT_FALSE(Pusher::IsValid());
    EXPECT_TRUE(qmsdk::StandIn::CallsOf("Native_IsPushEnable").empty());

    P().PushKeyFull();  // notifications off: nothing
    EXPECT_EQ(Push(3), nullptr);
    // Init has to switch notifications on before it schedules, since scheduling does nothing while
    // they are off.
    P().Init();
    EXPECT_TRUE(qmsdk::StandIn::PushEnabled());
    EXPECT_EQ(qmsdk::StandIn::CallsOf("Native_LocalPushClearAll").size(), 1u);
    EXPECT_NE(Push(1), nullptr);
    EXPECT_EQ(Push(2)->hour, "18");
    EXPECT_NE(Push(3), nullptr);
    // m_Pushes was refreshed by the Push(3) call just above, so it is the current list.
    EXPECT_EQ(m_Pushes.size(), 6u);  // 1, 2, 3 and three greetings
}

}  // namespace
