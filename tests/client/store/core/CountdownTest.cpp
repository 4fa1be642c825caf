/*
 * Checks how the countdown manager treats its kinds of timer: how far a tick moves them, what they
 * write or announce, and when they stop. A test arms a kind with Sync, lets time pass through
 * frames of the ticking component or by calling CountDown with a number of seconds, and then looks
 * at what is left. The results land in the fixture's own counters, in the recorded screen codes
 * and messages, and in a Lua table of requests. CountDown advances whichever kinds are armed, so a
 * kind left armed keeps ticking through the later steps of its test.
 */
#include "client/store/core/StoreServices.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace {

using storetest::LocalUnix;
using storetest::StoreTest;
using ZyType::ECountDownType;

// A key counter as the player record keeps it.
struct Keys {
    int32_t m_Keys = 0, m_MaxKeys = 100, m_KeyRemainTime = 0;
    // Being full clears the wait even when fill is false; fill additionally cuts any excess back
    // to the maximum. With 99 keys and 2 gained, the count of 101 becomes 100. Below the maximum
    // nothing is changed.
    bool CheckKeyFull(bool fill) {
        if (m_Keys < m_MaxKeys) return false;
        m_KeyRemainTime = 0;
        if (fill) m_Keys = m_MaxKeys;
        return true;
    }
};

// Stands in for the player, social, shop and welfare stores behind the service hooks, so a test
// can set a stored value directly and read back what a tick made of it.
class CountdownTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // 6 minutes per main key; a date-key period that is no period.
        LoadTables({{"ParameterQueryTable", "3\t6\n131\t0"}});
        CreateRoot();
        // These hooks are static and capture this fixture, so whatever is filled here has to be
        // cleared in TearDown before the fixture is destroyed.
        CharDataService::CheckKeyFull.Fill([this](ECountDownType k, bool fill) { return Key(k).CheckKeyFull(fill); });
        CharDataService::SetKeyRemainTime.Fill([this](ECountDownType k, int32_t s) { Key(k).m_KeyRemainTime = s; });
        CharDataService::AddKeys.Fill([this](ECountDownType k, int32_t n) {
            if (n == 0) return false;
            Key(k).m_Keys += n;
            return true;
        });
        // This hook and the five after it hand out the address of a fixture member. A tick that
        // writes through the pointer is therefore visible to the test at once, and a test may also
        // change the value between ticks.
        SocialDBService::RecommendFriendCoolDownTime.Fill([this] { return &m_Friend; });
        ItemmallDBService::RemainSellTime.Fill([this] { return &m_Sell; });
        CharDataService::ShowCDTime.Fill([this] { return &m_ShowCD; });
        CharDataService::ShowRefreshTime.Fill([this] { return &m_ShowRefresh; });
        SocialDBService::PVPMatchCoolDownTime.Fill([this] { return &m_Match; });
        WelfareDBService::OnlineRewardCountDown.Fill([this] { return &m_Online; });
        // The requests reach the scripts' functions by name.
        Lua(R"(
            Requests = {}
            for _, name in ipairs({"UICooldownOver", "UISettleOnlineTime", "UIRefreshPet"}) do
                _G[name] = function() Requests[#Requests + 1] = name end
            end)");
        // The state is passed by reference so that a visitor can mark a dispatch finished in
        // m_Dispatches itself; the finish time goes by value and stays as the test set it.
        SocialDBService::ForEachCurrentDispatch.Fill([this](const std::function<void(int32_t, int32_t&)>& visit) {
            for (auto& d : m_Dispatches) visit(d.first, d.second);
        });
    }
    // The hooks outlive the test while their lambdas point into it; one left filled would reach a
    // destroyed fixture when a later test ticks.
    void TearDown() override {
        for (auto* s : {&CharDataService::CheckKeyFull}) s->Clear();
        CharDataService::SetKeyRemainTime.Clear();
        CharDataService::AddKeys.Clear();
        CharDataService::ShowCDTime.Clear();
        CharDataService::ShowRefreshTime.Clear();
        SocialDBService::PVPMatchCoolDownTime.Clear();
        SocialDBService::RecommendFriendCoolDownTime.Clear();
        SocialDBService::ForEachCurrentDispatch.Clear();
        ItemmallDBService::RemainSellTime.Clear();
        WelfareDBService::OnlineRewardCountDown.Clear();
        StoreTest::TearDown();
    }
    // Any kind other than the main key falls to the date counter, so a mistaken kind would show up
    // there rather than fail.
    Keys& Key(ECountDownType k) { return k == ECountDownType::eCDT_MainKey ? m_Main : m_Date; }
    double Remain(ECountDownType k) {
        const CountdownManager::CountdownTime* t = CountdownManager::GetTimer(k);
        // The odd number marks a kind with no timer. It has to differ from values a live timer can
        // show in these tests, which include 0 and -5.
        return t ? t->m_RemainTime : -12345;
    }
    // The ticking component, started at the current real time.
    void StartTicking() {
        // The frame of zero length lets the component run once without time passing, so the frames
        // that follow are measured from here.
        engine::GameObject::Create("Boot")->AddComponent<CountdownManager>();
        Frames(1, 0.0f);
    }

    Keys m_Main, m_Date;
    double m_Friend = 0, m_Sell = 0, m_Match = 0;
    int32_t m_ShowCD = 0, m_Online = 0, m_ShowRefresh = 0;
    // The requests the scripts received, oldest first.
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        lua_getglobal(m_L, "Requests");
        // Popping the string after it is copied brings the table back to the top, which the -1
        // indexes rely on. Reading does not empty the Lua table, so a second call returns the
        // earlier requests again.
        for (int i = 1; i <= static_cast<int>(lua_objlen(m_L, -1)); ++i) {
            lua_rawgeti(m_L, -1, i);
            out.emplace_back(lua_tostring(m_L, -1));
            lua_pop(m_L, 1);
        }
        lua_settop(m_L, 0);
        return out;
    }
    std::vector<std::pair<int32_t, int32_t>> m_Dispatches;  // (finish time, state)
};

TEST_F(CountdownTest, TicksCarryTheWholeSecondsAndDropTheFraction) {
    CountdownManager::Sync(ECountDownType::eCDT_MainMenuShelve, 1000, nullptr);
    StartTicking();
    Frames(1, 0.7f);
    EXPECT_EQ(Remain(ECountDownType::eCDT_MainMenuShelve), 1000);
    Frames(1, 0.7f);  // 1.4 s: one tick of 1 s; the 0.4 s are lost
    EXPECT_EQ(Remain(ECountDownType::eCDT_MainMenuShelve), 999);
    Frames(1, 0.7f);  // 0.7 s since that tick
    EXPECT_EQ(Remain(ECountDownType::eCDT_MainMenuShelve), 999);
    Frames(1, 0.7f);
    EXPECT_EQ(Remain(ECountDownType::eCDT_MainMenuShelve), 998);
    EXPECT_EQ(m_Screens.Count(19), 2);

    // Were the 0.9 s kept, the next 0.2 s would make 1.1 s and cause a second tick; the value
    // stays at 997 because they are not.
    Frames(1, 1.9f);  // one tick, the 0.9 s dropped
    Frames(1, 0.2f);
    EXPECT_EQ(Remain(ECountDownType::eCDT_MainMenuShelve), 997);

    // The 0.2 s since the last tick add up to 65.7 s, of which 65 count: 997 - 65 = 932. The whole
    // pause is one tick, so code 19 rises by one, to 4.
    rt().AdvanceRealTime(65.5);  // a pause: one tick with n = 65
    Frames(1, 0.0f);
    EXPECT_EQ(Remain(ECountDownType::eCDT_MainMenuShelve), 932);
    EXPECT_EQ(m_Screens.Count(19), 4);
}

TEST_F(CountdownTest, GachaKindsLoseOneSecondPerTickWhateverItsLength) {
    // The empty action is passed so that the check for a missing callback below can tell the
    // re-armed timer from the one armed here.
    CountdownManager::Sync(ECountDownType::eCDT_GachaRemainTime, 1, [] {});
    StartTicking();
    // This tick spans 65 whole seconds, yet the value goes from 1 to 0 and not to -64.
    rt().AdvanceRealTime(65.5);
    Frames(1, 0.0f);
    EXPECT_EQ(Remain(ECountDownType::eCDT_GachaRemainTime), 0);
    EXPECT_EQ(m_Sell, 0);
    EXPECT_FALSE(CountdownManager::GetTimer(ECountDownType::eCDT_GachaRemainTime)->Callback);  // re-armed without one
    CountdownManager::CountDown(30);
    EXPECT_EQ(m_Sell, -1);  // shown below 0 for one tick
    CountdownManager::CountDown(30);
    EXPECT_EQ(m_Sell, 0);
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_GachaRemainTime), nullptr);
    EXPECT_EQ(m_Screens.Count(77), 3);
}

TEST_F(CountdownTest, MainKeysRegenerateWithCarryAndClampToCapacity) {
    m_Main.m_Keys = 99;
    CountdownManager::Sync(ECountDownType::eCDT_MainKey, 5, nullptr);
    // The first key comes after 5 s and the second after 360 more, which leaves 5 s of the 370 to
    // take from the next wait: 360 - 5 = 355. The timer keeps this carry although the counter has
    // just become full.
    CountdownManager::CountDown(370);  // P = 360: 2 keys, 355 s left
    EXPECT_EQ(Remain(ECountDownType::eCDT_MainKey), 355);
    EXPECT_EQ(m_Main.m_Keys, 100);        // clamped
    EXPECT_EQ(m_Main.m_KeyRemainTime, 0);  // full: the record shows no wait
    EXPECT_EQ(m_Screens.playerBars, 1);

    // A full counter keeps its kind armed at 0.
    CountdownManager::CountDown(1);
    CountdownManager::CountDown(1);
    EXPECT_EQ(Remain(ECountDownType::eCDT_MainKey), 0);
    EXPECT_EQ(m_Screens.playerBars, 1);

    struct Case {
        double R;
        int32_t n;
        double after;
        int32_t gained;
    };
    // Reaching the end of a wait exactly gives the key and starts a full period, so the time left
    // is 360 and not 0. In the last case 1 + 3 * 360 = 1081, which gives four keys and again a
    // full wait.
    const Case cases[] = {{5, 5, 360, 1}, {5, 370, 355, 2}, {100, 30, 70, 0}, {360, 360, 360, 1}, {1, 1081, 360, 4}};
    for (const Case& c : cases) {
        // Starting at 10 keeps the largest gain, 4 keys, far below the maximum of 100, so clamping
        // cannot hide a wrong count.
        m_Main.m_Keys = 10;
        CountdownManager::Sync(ECountDownType::eCDT_MainKey, c.R, nullptr);
        CountdownManager::CountDown(c.n);
        EXPECT_EQ(m_Main.m_Keys - 10, c.gained) << c.R << " " << c.n;
        if (c.after > 0) {
            EXPECT_EQ(Remain(ECountDownType::eCDT_MainKey), c.after) << c.R << " " << c.n;
            EXPECT_EQ(m_Main.m_KeyRemainTime, static_cast<int32_t>(c.after));
        }
    }
}

TEST_F(CountdownTest, APeriodThatIsNotPositiveRegeneratesNothingAndSaysSoOnce) {
    m_Date.m_Keys = 1;
    CountdownManager::Sync(ECountDownType::eCDT_DateKey, 5, nullptr);
    // A tick of 400 s goes well past the 5 s left and would earn keys under a positive period.
    // Here neither the count nor the timer moves, and three ticks leave a single log entry.
    for (int i = 0; i < 3; ++i) CountdownManager::CountDown(400);
    EXPECT_EQ(m_Date.m_Keys, 1);
    EXPECT_EQ(Remain(ECountDownType::eCDT_DateKey), 5);
    EXPECT_EQ(m_Log->Count("date key recover time is not positive"), 1u);
    EXPECT_EQ(m_Screens.dateScreens, 0);
}

TEST_F(CountdownTest, CoolDownsWriteTheirStoreAndStopOnceBelowZero) {
    CountdownManager::Sync(ECountDownType::eCDT_RecommendCD, 2, nullptr);
    // The store is allowed to show -1 for one tick; the tick after that sets it to 0 and removes
    // the timer. That makes four ticks from a start of 2, and four codes.
    const double expected[] = {1, 0, -1, 0};
    for (double e : expected) {
        CountdownManager::CountDown(1);
        EXPECT_EQ(m_Friend, e);
    }
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_RecommendCD), nullptr);
    EXPECT_EQ(m_Screens.Count(47), 4);

    // The time that counts here is the stored m_ShowCD, not the 0 given to Sync: 5 - 3 = 2, then 2
    // - 3 is held at 0. Three ticks yield two screen codes and one request.
    m_ShowCD = 5;
    CountdownManager::Sync(ECountDownType::eCDT_Entertainment, 0, nullptr);
    CountdownManager::CountDown(3);
    EXPECT_EQ(m_ShowCD, 2);
    CountdownManager::CountDown(3);
    EXPECT_EQ(m_ShowCD, 0);
    CountdownManager::CountDown(3);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UICooldownOver"});
    EXPECT_EQ(m_Screens.Count(54), 2);
    EXPECT_NE(CountdownManager::GetTimer(ECountDownType::eCDT_Entertainment), nullptr);  // never disarmed

    // Unlike the friend cool-down, this kind is disarmed on the very tick that passes 0, and the
    // store keeps the -1.
    CountdownManager::Sync(ECountDownType::eCDT_OnlineReward, 5, nullptr);
    CountdownManager::CountDown(3);
    EXPECT_EQ(m_Online, 2);
    CountdownManager::CountDown(3);
    EXPECT_EQ(m_Online, -1);
    // Earlier requests are still in the table and the show kind is still armed, so just the newest
    // name is compared.
    EXPECT_EQ(Requests().back(), "UISettleOnlineTime");
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_OnlineReward), nullptr);
}

TEST_F(CountdownTest, CrossDayWrapsToTheNextResetWithOneNotice) {
    DB::System()->SetSyncServerTime(static_cast<int32_t>(LocalUnix(2024, 7, 2, 5, 0, 2)));
    CountdownManager::Sync(ECountDownType::eCDT_CrossDay, 3, nullptr);
    // The tick overshoots the 3 s left by 2 s, matching a server clock 2 s past five o'clock, so
    // the next reset is 86400 - 2 s away.
    CountdownManager::CountDown(5);
    EXPECT_EQ(Remain(ECountDownType::eCDT_CrossDay), 86400 - 2);
    EXPECT_EQ(m_Screens.Messages(3), 1);
    // Days of pause: still within the next day, one notice for the day.
    DB::System()->SetSyncServerTime(static_cast<int32_t>(LocalUnix(2024, 7, 5, 6, 0, 0)));
    // The 259300 s run past several resets, yet the message count rises from 1 to 2 and the new
    // wait lies above 0 and at most one day.
    CountdownManager::CountDown(3 * 86400 + 100);
    EXPECT_GT(Remain(ECountDownType::eCDT_CrossDay), 0);
    EXPECT_LE(Remain(ECountDownType::eCDT_CrossDay), 86400);
    EXPECT_EQ(m_Screens.Messages(3), 2);
}

TEST_F(CountdownTest, TheGenericKindRunsTheLastActionOnceAndKeepsARearm) {
    int first = 0, second = 0, rearmed = 0;
    CountdownManager::Sync(ECountDownType::eCDT_DailyDialogGift, 9, [&] { ++first; });
    CountdownManager::CountDown(4);
    // Removing the kind drops both its action and the 4 s already counted. The second timer needs
    // its own 9 s, so it is still waiting after 8 and fires on the ninth.
    CountdownManager::RemoveSync(ECountDownType::eCDT_DailyDialogGift);
    CountdownManager::Sync(ECountDownType::eCDT_DailyDialogGift, 9, [&] { ++second; });
    CountdownManager::CountDown(8);
    EXPECT_EQ(second, 0);
    CountdownManager::CountDown(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_DailyDialogGift), nullptr);
    CountdownManager::CountDown(10);
    EXPECT_EQ(second, 1);

    // An action that arms its kind again keeps the new timer.
    CountdownManager::Sync(ECountDownType::eCDT_DailyDialogGift, 1, [&] {
        ++rearmed;
        CountdownManager::Sync(ECountDownType::eCDT_DailyDialogGift, 9, [&] { ++rearmed; });
    });
    CountdownManager::CountDown(1);
    EXPECT_EQ(rearmed, 1);
    EXPECT_EQ(Remain(ECountDownType::eCDT_DailyDialogGift), 9);
}

TEST_F(CountdownTest, DispatchesFinishAndTheKindStopsWhenNoneRuns) {
    const int64_t now = LocalUnix(2024, 7, 2, 12, 0, 0);
    DB::System()->SetSyncServerTime(static_cast<int32_t>(now));
    // One dispatch is a second overdue, one has 10 s to go and one has no finish time. State 1 is
    // running and 2 is finished.
    m_Dispatches = {{static_cast<int32_t>(now - 1), 1}, {static_cast<int32_t>(now + 10), 1}, {0, 1}};
    CountdownManager::Sync(ECountDownType::eCDT_TourConcertDispatch, 0, nullptr);
    CountdownManager::CountDown(1);
    EXPECT_EQ(m_Dispatches[0].second, 2);
    EXPECT_EQ(m_Dispatches[1].second, 1);
    EXPECT_EQ(m_Dispatches[2].second, 1);  // no finish time: not counted
    EXPECT_NE(CountdownManager::GetTimer(ECountDownType::eCDT_TourConcertDispatch), nullptr);
    // Moving real time moves the server clock to exactly the second finish time, which is enough
    // to end it. The entry with no finish time remains in state 1 but does not keep the kind
    // armed.
    rt().AdvanceRealTime(10);
    CountdownManager::CountDown(1);
    EXPECT_EQ(m_Dispatches[1].second, 2);
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_TourConcertDispatch), nullptr);
    EXPECT_EQ(m_Screens.Count(107), 2);

    // The pet outing ends at an absolute server time.
    CountdownManager::Sync(ECountDownType::eCDT_CatTravel, static_cast<double>(now + 20), nullptr);
    CountdownManager::CountDown(1);
    EXPECT_TRUE(Requests().empty());
    rt().AdvanceRealTime(10);
    CountdownManager::CountDown(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIRefreshPet"});
    EXPECT_EQ(m_Screens.Count(88), 2);
}

TEST_F(CountdownTest, PulseKindsSendTheirCodeEveryTickAndAreNeverDisarmed) {
    struct Case {
        ECountDownType kind;
        int32_t code;
    } cases[] = {{ECountDownType::eCDT_Training, 50},          {ECountDownType::eCDT_NewVoiceRoom, 126},
                 {ECountDownType::eCDT_ComplexActivity, 74},   {ECountDownType::eCDT_DailyEnergy, 16},
                 {ECountDownType::eCDT_CatTreasure, 87},       {ECountDownType::eCDT_PlotActivityRecommend, 142}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        m_Screens.refreshes.clear();
        CountdownManager::Sync(c.kind, -5, nullptr);  // the value is not theirs to count
        // The length of a tick makes no difference: three calls of 400 s send three codes, and the
        // -5 stays as it was.
        for (int i = 0; i < 3; ++i) CountdownManager::CountDown(400);
        EXPECT_EQ(m_Screens.Count(c.code), 3);
        EXPECT_EQ(m_Screens.refreshes.size(), 3u) << "no other kind is armed";
        ASSERT_NE(CountdownManager::GetTimer(c.kind), nullptr);
        EXPECT_EQ(Remain(c.kind), -5);
        // These kinds do not stop by themselves, so leaving one armed would add its codes to the
        // next case and break the size check.
        CountdownManager::RemoveSync(c.kind);
    }
    // The daily reset kind does nothing at all.
    m_Screens.refreshes.clear();
    CountdownManager::Sync(ECountDownType::eCDT_DailyReset, 7, nullptr);
    CountdownManager::CountDown(10);
    EXPECT_TRUE(m_Screens.refreshes.empty());
    EXPECT_EQ(Remain(ECountDownType::eCDT_DailyReset), 7);
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(CountdownTest, TheShowRefreshTheShelfOfferAndTheMatchCoolDownStopWhenTheirTimeHasCome) {
    const int32_t now = static_cast<int32_t>(LocalUnix(2024, 7, 2, 12, 0, 0));
    DB::System()->SetSyncServerTime(now);
    // The show refresh compares the player record's absolute time with the server clock.
    m_ShowRefresh = now + 1;
    CountdownManager::Sync(ECountDownType::eCDT_EntertainmentRefresh, 0, nullptr);
    CountdownManager::CountDown(5);  // a second to go: still armed, whatever n is
    EXPECT_NE(CountdownManager::GetTimer(ECountDownType::eCDT_EntertainmentRefresh), nullptr);
    m_ShowRefresh = now;
    CountdownManager::CountDown(1);
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_EntertainmentRefresh), nullptr);
    EXPECT_EQ(m_Screens.Count(55), 2);  // every tick, the last one too

    // The home screen's shelf offer counts down and stops at 0.
    CountdownManager::Sync(ECountDownType::eCDT_MainMenuShelve, 3, nullptr);
    CountdownManager::CountDown(2);
    EXPECT_EQ(Remain(ECountDownType::eCDT_MainMenuShelve), 1);
    // The value would pass from 1 to -1, and the timer is gone on this same tick, without the
    // extra tick below 0 that the cool-downs have.
    CountdownManager::CountDown(2);
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_MainMenuShelve), nullptr);
    EXPECT_EQ(m_Screens.Count(19), 2);

    // The arena match cool-down writes its store like the friend list's and stops once below 0.
    CountdownManager::Sync(ECountDownType::eCDT_StarMatchCD, 4, nullptr);
    CountdownManager::CountDown(3);
    EXPECT_EQ(m_Match, 1);
    // 1 - 3 is stored as -2 with the timer still armed; the following tick writes 0 and removes
    // it.
    CountdownManager::CountDown(3);
    EXPECT_EQ(m_Match, -2);
    EXPECT_NE(CountdownManager::GetTimer(ECountDownType::eCDT_StarMatchCD), nullptr);
    CountdownManager::CountDown(3);
    EXPECT_EQ(m_Match, 0);
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_StarMatchCD), nullptr);
    EXPECT_EQ(m_Screens.Count(60), 3);
    EXPECT_EQ(m_Friend, 0) << "the friend list's value is not touched";
}

TEST_F(CountdownTest, KindZeroUnmaintainedKindsAndNoScreenManager) {
    CountdownManager::Sync(ECountDownType::eCDT_None, 5, nullptr);
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_None), nullptr);
    // Kind zero is ignored by Sync, while this one is stored and complains on both ticks, unlike
    // the date key period, which is reported once.
    CountdownManager::Sync(ECountDownType::eCDT_PVPKey, 5, nullptr);
    CountdownManager::CountDown(1);
    CountdownManager::CountDown(1);
    EXPECT_EQ(m_Log->Count("UnMaintained CountDownType()"), 2u);
    CountdownManager::RemoveSync(ECountDownType::eCDT_PVPKey);

    // Without a screen manager the code is lost, not held back: after the manager returns, the
    // next tick brings the count to 1 and not 2. The timer itself stays armed throughout.
    m_Screens.manager = false;
    CountdownManager::Sync(ECountDownType::eCDT_Training, 0, nullptr);
    CountdownManager::CountDown(1);
    EXPECT_TRUE(m_Screens.refreshes.empty());
    m_Screens.manager = true;
    CountdownManager::CountDown(1);
    EXPECT_EQ(m_Screens.Count(50), 1);
}

}  // namespace
