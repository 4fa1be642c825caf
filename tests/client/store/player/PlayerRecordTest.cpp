// The player record, its keys, the character store and the teams.
#include "client/store/core/ValueChangeData.h"
#include <set>

#include "engine/core/PlayerPrefs.h"
#include "client/store/player/StageDB.h"
#include "client/ui/social/FavorWindows.h"
#include "client/ui/social/SocialTypes.h"
#include "tests/client/store/player/PlayerTestSupport.h"

namespace {

using playertest::PlayerTest;
using ZyType::ECountDownType;

// Feeds the player record, its key counters, the favor records and the teams with values as the
// server would send them, then reads back the getters and the side effects: the pending level-up
// packet, toasts, SDK calls, refresh codes and log lines. SetUp loads a world for every test; a
// test that needs other table rows calls World again before it touches the stores. Many expected
// numbers are rows of the sample tables, so editing a sample sheet can move them. Hooks filled by
// a test hold references to its local variables and must not outlive them.
class PlayerRecordTest : public PlayerTest {
protected:
    // The base set-up runs first, and a fatal failure in either step makes the framework skip the
    // test body, so no test runs on a half-loaded world.
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(World());
    }
    // Unix seconds of a local time (the tests' zone).
    static int64_t Local(int day, int hour, int minute) {
        engine::DateTime t;
        // Year and month are fixed, so cases differ by day, hour and minute alone, and the
        // MonthType check in the sign-in test can expect 3.
        t.year = 2026, t.month = 3, t.day = day, t.hour = hour, t.minute = minute;
        return engine::LocalTime::ToUnix(t);
    }
};

// The old values matter as much as the current ones: OldLV 0 and an attribute's OldLV of -1
// describe a record no server value has reached yet, and the first update after that is taken
// without a notice.
TEST_F(PlayerRecordTest, ANewStoreStartsFromItsDefaults) {
    const CharData& p = Player();
    EXPECT_EQ(p.LV(), 1);
    EXPECT_EQ(p.OldLV(), 0);
    EXPECT_EQ(p.Icon(), 1);
    EXPECT_EQ(p.m_ShowRank, 1);
    EXPECT_EQ(p.Name(), "");
    EXPECT_FALSE(p.HasCharacterName());
    EXPECT_EQ(p.Diamond(), 0);
    ASSERT_EQ(p.BaseAttr().size(), 4u);
    for (const auto& [type, attr] : p.BaseAttr()) {
        EXPECT_EQ(attr.LV(), 1);
        EXPECT_EQ(attr.OldLV(), -1);
    }
    EXPECT_EQ(Chars().GetRelationLvByTypeID(ECharType::ECT_Man, 1), 1);
    EXPECT_EQ(Chars().GetRelationValueByTypeID(ECharType::ECT_Man, 1), 0);
    EXPECT_EQ(Chars().GetRelationExpPerByTypeID(ECharType::ECT_Man, 1), 0.0f);
    EXPECT_EQ(Chars().GetRoadBytType(ZyType::EEndWayType::EEW_Way1), 0);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Chars().DisplayData().GetAttr(static_cast<EBaseAttrDataType>(n)), 1);
    // The sum of the four displayed attributes, each 1 at the start.
    EXPECT_EQ(Chars().AllCharValue(), 4);
    EXPECT_EQ(Chars().GetSelect(1), nullptr);
    // A key counter before flow 8: 0 of 0, full, nothing to regenerate.
    const KeyData& key = Player().MainKey();
    EXPECT_EQ(key.Keys(), 0);
    EXPECT_EQ(key.MaxKeys(), 0);
    EXPECT_TRUE(key.IsKeyFull());
    EXPECT_EQ(key.GetRemainKey(), 0);
    EXPECT_EQ(Player().DateKey().CDType(), ECountDownType::eCDT_DateKey);
}

TEST_F(PlayerRecordTest, TheFirstLevelIsTakenSilentlyAndEachLaterChangeQueuesOneNotice) {
    Player().SetLV(12);
    EXPECT_EQ(Player().LV(), 12);
    // The first value overwrites the old level as well, so the step from the default 1 to 12 is
    // not reported as a rise.
    EXPECT_EQ(Player().OldLV(), 12);
    EXPECT_EQ(playertest::PendingLevelUp(), nullptr);
    EXPECT_TRUE(SdkCalls("Native_EventLog_levelup").empty());

    Player().SetLV(13);
    // From the second change on, the old level keeps the value before it, and the packet carries
    // both ends: 12 to 13.
    EXPECT_EQ(Player().OldLV(), 12);
    const LevelUpMessagePacket* notice = playertest::PendingLevelUp();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Type, ELevelUpMessageType::eLUMT_LevelUp);
    EXPECT_EQ(notice->WindowType, ELvUpWindowType::eLWT_CharLv);
    EXPECT_EQ(notice->FromLevel, 12);
    EXPECT_EQ(notice->ToLevel, 13);
    EXPECT_TRUE(notice->IsLevelUp);
    EXPECT_EQ(SdkCalls("Native_EventLog_levelup"), std::vector<std::string>{"13"});

    Player().SetLV(13);  // no change
    // A repeated level must not move the old level up to 13, and must not log a second SDK event.
    EXPECT_EQ(Player().OldLV(), 12);
    EXPECT_EQ(SdkCalls("Native_EventLog_levelup").size(), 1u);

    // Experience: a previous value of 0 counts as never set.
    Player().SetEXP(0);
    Player().SetEXP(50);
    // With 0 before it, 50 fills both fields; the step to 70 then leaves 50 as the old value.
    EXPECT_EQ(Player().OldEXP(), 50);
    EXPECT_EQ(Player().EXP(), 50);
    Player().SetEXP(70);
    EXPECT_EQ(Player().OldEXP(), 50);
    EXPECT_EQ(Player().EXP(), 70);
}

// Slots 2 and 3 hold 4 and 6 gems, and a price in either gem type is checked against their sum: 10
// passes and 11 fails. The affordable count is a whole division, so 1000 gold at 300 each gives 3.
TEST_F(PlayerRecordTest, CurrencyChecksSumTheTwoGemSlots) {
    CharData& p = Player();
    p.Currency[1] = 1000;
    p.Currency[2] = 4;
    p.Currency[3] = 6;
    struct Case {
        ECurrencyType type;
        int32_t value;
        bool check;
        // A price of 0 passes the check but yields a count of 0, so the division must be skipped
        // there. The None row's count is a filler that the loop does not compare.
        int32_t affordable;  // GetMaxGetNum(type, value)
    } cases[] = {
        {ECurrencyType::eCI_FreeGem, 10, true, 1},  {ECurrencyType::eCI_PayGem, 10, true, 1},
        {ECurrencyType::eCI_FreeGem, 11, false, 0}, {ECurrencyType::eCI_Gold, 300, true, 3},
        {ECurrencyType::eCI_Gold, 0, true, 0},      {ECurrencyType::eCI_Gold, 1001, false, 0},
        {ECurrencyType::eCI_Date, 1, false, 0},     {ECurrencyType::eCI_None, 1 << 30, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.CheckCurrency(c.type, c.value), c.check) << static_cast<int>(c.type) << " " << c.value;
        // The None type passes CheckCurrency whatever the value, here 1 << 30; no expectation is
        // set for its count.
        if (c.type != ECurrencyType::eCI_None) {
            EXPECT_EQ(p.GetMaxGetNum(c.type, c.value), c.affordable) << c.value;
        }
    }
    EXPECT_EQ(p.Diamond(), 10);
    EXPECT_EQ(p.Gold(), 1000);
}

// The hint lasts until the first five o'clock after it was shown. Shown on the 9th at 23:00, it
// still holds on the 10th at 4:30 and has lapsed at 5:10; shown on the 10th at 3:00, it lapses two
// hours later, the same morning.
TEST_F(PlayerRecordTest, TheSignInHintHoldsUntilTheNextFiveOClock) {
    struct Case {
        int64_t shown, now;
        bool expected;
    } cases[] = {
        {Local(9, 23, 0), Local(10, 4, 30), true},  {Local(9, 23, 0), Local(10, 5, 10), false},
        {Local(10, 3, 0), Local(10, 6, 0), false},  {Local(10, 6, 0), Local(10, 22, 0), true},
        {Local(10, 6, 0), Local(11, 6, 0), false},  {Local(10, 6, 0), Local(10, 5, 0), true},  // the clock went back
    };
    // This has to come before the loop, which leaves a stored showing time behind.
    EXPECT_FALSE(Player().IsShowSignInHint());  // never shown
    for (const Case& c : cases) {
        // The setter stamps the current server time, so the clock is put at the showing first and
        // moved to the moment of the question afterwards. Swapping the steps would stamp the wrong
        // time.
        DB::System()->SetSyncServerTime(static_cast<int32_t>(c.shown));
        Player().SetShowSignInHint();
        DB::System()->SetSyncServerTime(static_cast<int32_t>(c.now));
        EXPECT_EQ(Player().IsShowSignInHint(), c.expected) << c.shown << " " << c.now;
    }
    // The stamp is kept in the preferences. It is still the last case's 6:00, although the clock
    // was then set back to 5:00: asking does not rewrite it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SignInShowTime"), static_cast<int>(Local(10, 6, 0)));
    EXPECT_EQ(Player().MonthType(), 3);
}

TEST_F(PlayerRecordTest, ShowOffersHoldAtMostThreeAndTheCurrentOneOutlivesThem) {
    CharData& p = Player();
    // Stage 305 is completed before it is offered, so its entry is created complete. Stage 307 is
    // completed after its offer, and its entry is brought up to date through UpdateShowData.
    p.AddCompleteStage(305);
    p.AddShowDatas(0);
    // Stage 0 was ignored, and of these four the first three fill the list, so 309 is dropped
    // rather than pushing out 301.
    for (int32_t stage : {301, 305, 307, 309}) p.AddShowDatas(stage);
    ASSERT_EQ(p.m_ShowDatas.size(), 3u);
    EXPECT_FALSE(p.m_ShowDatas[0]->m_IsComplete);
    EXPECT_TRUE(p.m_ShowDatas[1]->m_IsComplete);
    p.AddCompleteStage(307);
    p.UpdateShowData(307);
    EXPECT_TRUE(p.m_ShowDatas[2]->m_IsComplete);

    EXPECT_TRUE(p.SetCurrentShowData(305));
    EXPECT_EQ(p.CurrentShowData, p.m_ShowDatas[1]);
    EXPECT_FALSE(p.SetCurrentShowData(999));  // neither an offer nor the tutorial stage
    // A refused choice leaves the current offer as it was.
    EXPECT_EQ(p.CurrentShowData->m_StageID, 305);
    // This copy shares ownership of the record, so the comparison below shows that clearing the
    // list does not reset CurrentShowData itself.
    std::shared_ptr<ShowData> kept = p.CurrentShowData;
    p.ClearShowDatas();
    EXPECT_EQ(p.CurrentShowData, kept);  // still a live record
    EXPECT_TRUE(p.SetCurrentShowData(4001));  // the tutorial stage (parameter 126)
    EXPECT_EQ(p.CurrentShowData->m_StageID, 4001);
    // The tutorial stage is accepted without being in the list and gets a record with no bubbles.
    EXPECT_TRUE(p.CurrentShowData->m_Bubbles.empty());
}

TEST_F(PlayerRecordTest, ExperienceTextsAndFractionsWithinTheLevel) {
    CharData& p = Player();
    p.SetLV(2);
    p.SetEXP(200);  // level 2 spans 120 to 280
    // The fraction is measured inside the level: (200 - 120) / (280 - 120) = 80 / 160.
    EXPECT_FLOAT_EQ(p.GetLvExp(), 0.5f);
    EXPECT_EQ(p.GetExpTxt(), "經驗值");  // the sample text has no placeholders
    p.SetLV(100);  // the parameter cap and the table's last level
    EXPECT_EQ(p.GetExpTxt(), "0/0");
    // At the last level there is no next row to measure against; the call returns 100 here, not a
    // share between 0 and 1, and the text reads 0/0.
    EXPECT_EQ(p.GetLvExp(), 100.0f);
    p.SetLV(250);  // past the table: no row, no crash
    EXPECT_EQ(p.GetLvExp(), 0.0f);
    // Attribute level 3 runs from row 2's 60 to row 3's 140 (the m_AttrExp column).
    EXPECT_FLOAT_EQ(p.GetAttrExp(EBaseAttrDataType::eBAD_Attr1, 3, 100), 0.5f);
    // Level 3 takes its lower bound from the row before it; level 1 has no earlier level, and its
    // start must still come out as 0.
    EXPECT_FLOAT_EQ(p.GetAttrExp(EBaseAttrDataType::eBAD_Attr1, 1, 0), 0.0f);
}

TEST_F(PlayerRecordTest, AnAttributeRiseAfterTheFirstValueShowsItsGain) {
    CharData& p = Player();
    p.UpdateAttr(EBaseAttrDataType::eBAD_Attr1, 5, 300);  // the first value: silent
    EXPECT_TRUE(playertest::QueuedToasts().empty());
    p.UpdateAttr(EBaseAttrDataType::eBAD_Attr1, 6, 500);
    // The toast's 10 is neither the level step of 1 nor the 200 experience gained, so it must not
    // be taken for a difference of the arguments.
    EXPECT_EQ(playertest::QueuedToasts(), std::vector<std::string>{"決斷 + 10"});
    p.UpdateAttr(EBaseAttrDataType::eBAD_Attr1, 6, 520);  // same level
    EXPECT_EQ(playertest::QueuedToasts().size(), 1u);
    // An update within the same level still moves the experience on: 500 becomes the old value
    // when 520 arrives, though no toast is shown.
    EXPECT_EQ(p.BaseAttr().Find(EBaseAttrDataType::eBAD_Attr1)->OldEXP(), 500);
    // A level past the table raises no toast and no crash.
    p.UpdateAttr(EBaseAttrDataType::eBAD_Attr1, 500, 0);
    EXPECT_EQ(playertest::QueuedToasts().size(), 1u);
}

TEST_F(PlayerRecordTest, KeysRegenerateOncePerSecondUpToTheCapacity) {
    KeyData& key = Player().MainKey();
    EXPECT_FALSE(key.AddKeys(0));
    // The arguments are the keys held, the capacity and the seconds to the next key. The sync also
    // registers the countdown that later adds keys.
    key.SyncFromServer(9, 10, 100);
    ASSERT_NE(CountdownManager::GetTimer(ECountDownType::eCDT_MainKey), nullptr);
    // Keys added directly may pass the capacity: 9 + 3 gives 12 of 10. The capacity limits
    // regeneration, not gifts of this kind.
    EXPECT_TRUE(key.AddKeys(3));
    EXPECT_EQ(key.Keys(), 12);
    // With false the call just reports that the counter is full; with true it also cuts the
    // surplus, 12 to 10, and clears the remaining time.
    EXPECT_TRUE(key.CheckKeyFull(false));
    EXPECT_EQ(key.Keys(), 12);
    // Capacity minus keys held, 10 - 12, so a surplus shows as a negative number.
    EXPECT_EQ(key.GetRemainKey(), -2);
    EXPECT_TRUE(key.CheckKeyFull(true));
    EXPECT_EQ(key.Keys(), 10);
    EXPECT_EQ(key.KeyRemainTime(), 0);

    // Interval: parameter 3 (6 minutes) x 60 = 360 s; 100 s left; 1,000 s pass: 3 keys, 180 s left.
    key.SyncFromServer(2, 10, 100);
    // The first key comes after 100 s, which leaves 900 s. Two more take 720 s, and the last 180 s
    // count towards the next interval, so 360 - 180 = 180 s remain and 2 keys become 5.
    CountdownManager::CountDown(1000);
    EXPECT_EQ(key.Keys(), 5);
    EXPECT_EQ(key.KeyRemainTime(), 180);
    // A step shorter than the remaining time adds no key and just shortens the wait: 180 - 50 =
    // 130.
    CountdownManager::CountDown(50);
    EXPECT_EQ(key.Keys(), 5);
    EXPECT_EQ(key.KeyRemainTime(), 130);
    // Near the capacity the gain is cut and the time cleared.
    key.SyncFromServer(9, 10, 10);
    // The 1000 s would be enough for three keys, but one is missing, so a single key is added.
    CountdownManager::CountDown(1000);
    EXPECT_EQ(key.Keys(), 10);
    EXPECT_EQ(key.KeyRemainTime(), 0);
}

TEST_F(PlayerRecordTest, AKeyIntervalOfZeroRegeneratesNothing) {
    // Row 3 sets the interval to 0 and row 131 has an empty value. Both counters must cope with
    // it, since no number of whole intervals can be worked out from an interval of 0.
    ASSERT_NO_FATAL_FAILURE(World({}, {{"ParameterQueryTable", "3\t0\n131\t\n"}}));
    for (KeyData* key : {&Player().MainKey(), &Player().DateKey()}) {
        // One key of ten with 5 s left: there is room for more and time enough passes, so an
        // unchanged count is due to the interval.
        key->SyncFromServer(1, 10, 5);
        CountdownManager::CountDown(1000);
        EXPECT_EQ(key->Keys(), 1);
    }
}

TEST_F(PlayerRecordTest, FavorGainsOfKnownRecordsAreShownOnce) {
    RegisterSocialTypes();  // the favor window's template names its class
    std::vector<std::pair<int32_t, int32_t>> windows;
    // The hook keeps a reference to the local list, which therefore has to be alive whenever a
    // gain is shown.
    FavorWindowService::OpenFavorValue.Fill([&](int32_t id, int32_t favor) { windows.emplace_back(id, favor); });
    Chars().UpdateRelation(ECharType::ECT_Man, 1, 3, 500);  // new record: nothing shown
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(Chars().GetRelationLvByTypeID(ECharType::ECT_Man, 1), 3);
    Chars().UpdateRelation(ECharType::ECT_Man, 1, 3, 600);
    // UpdateRelation receives the new total, and the window is given the difference: 600 - 500 =
    // 100.
    EXPECT_EQ(windows, (std::vector<std::pair<int32_t, int32_t>>{{1, 100}}));
    Chars().UpdateRelation(ECharType::ECT_Man, 1, 3, 600);  // no rise
    Chars().UpdateRelation(ECharType::ECT_Man, 1, 3, 550);  // a fall
    EXPECT_EQ(windows.size(), 1u);
    // A fall is stored without being shown, and the value before it, 600, becomes the old favor.
    EXPECT_EQ(Chars().GetFavorData(ECharType::ECT_Man, 1)->m_OldFavor, 600);

    // With the favor window already open, the gain refreshes it instead of opening another.
    ASSERT_TRUE(Open<WindowFavorValue>(UIName::EUI::window_favor_value, [](WindowFavorValue* w) {
        w->m_CharID = 1;
        w->m_Favor = 5;
        w->Init();
    }));
    // Codes raised while the window opened are dropped, so the count below belongs to the next
    // update alone.
    m_Refresh = {};
    // A rise from 550 to 620 that reaches the open window as a refresh; the open hook is not
    // called again.
    Chars().UpdateRelation(ECharType::ECT_Man, 1, 3, 620);
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_EQ(m_Refresh.Count(ERefresh::eER_FavorLevelUp), 1);
    // The window has to be gone before the chat case, or a gain could still be taken by the
    // refresh route.
    UIManager::OnDestroyWindowUI(UIManager::GetWindowUI(UIName::EUI::window_favor_value)->gameObject());
    Chars().UpdateRelation(ECharType::ECT_Man, 1, 3, 550);  // back to 550 for the chat case below

    // A running chat scene takes the gain instead.
    std::vector<std::pair<int32_t, int32_t>> chat;
    LineSystemService::IsRunning.Fill([] { return true; });
    LineSystemService::SetFavor.Fill([&](int32_t id, int32_t favor) { chat.emplace_back(id, favor); });
    // The level changes together with the total, yet the scene is told just the gain, 650 - 550 =
    // 100.
    Chars().UpdateRelation(ECharType::ECT_Man, 1, 4, 650);
    EXPECT_EQ(chat, (std::vector<std::pair<int32_t, int32_t>>{{1, 100}}));
    EXPECT_EQ(windows.size(), 1u);

    // Level 4 spans 600 to 1000.
    EXPECT_FLOAT_EQ(Chars().GetRelationExpPerByTypeID(ECharType::ECT_Man, 1), 50.0f / 400.0f);
    // Both numbers count from the level's start: 650 - 600 = 50 gained of 1000 - 600 = 400.
    EXPECT_EQ(Chars().GetRelationExp(ECharType::ECT_Man, 1), std::make_pair(50.0f, 400.0f));
    EXPECT_EQ(Chars().GetRelationExpByTypeID(ECharType::ECT_Man, 1), "50/400");
}

// The first argument selects what changes: 1 adds to an end way, 0 to a favor record, and 7
// changes nothing. The third is the gain for an end way but the character's id for a favor record.
TEST_F(PlayerRecordTest, EndWaysSumTheirGainsAndFavorValuesGrowWithoutAWindow) {
    int opened = 0;
    FavorWindowService::OpenFavorValue.Fill([&](int32_t, int32_t) { ++opened; });
    Chars().UpdateRelationEndWay(ValueChangeData(1, 2, 5, 0, 1));
    Chars().UpdateRelationEndWay(ValueChangeData(1, 2, 7, 0, 1));
    EXPECT_EQ(Chars().GetRoadBytType(ZyType::EEndWayType::EEW_Way2), 12);
    Chars().UpdateRelationEndWay(ValueChangeData(0, 2, 3, 40, 1));  // a new favor record
    // The value here is a gain and not a total as in UpdateRelation: 40 + 15 = 55, with 40 kept as
    // the old favor. The last argument is the new level.
    Chars().UpdateRelationEndWay(ValueChangeData(0, 2, 3, 15, 2));
    const FavorData* favor = Chars().GetFavorData(ECharType::ECT_Man, 3);
    ASSERT_NE(favor, nullptr);
    EXPECT_EQ(favor->m_Favor, 55);
    EXPECT_EQ(favor->m_Lv, 2);
    EXPECT_EQ(favor->m_OldFavor, 40);
    Chars().UpdateRelationEndWay(ValueChangeData(7, 2, 3, 15, 2));  // another kind: nothing
    // The pointer taken above still shows the record.
    EXPECT_EQ(favor->m_Favor, 55);
    EXPECT_EQ(opened, 0);
    // These updates raise no refresh code either, so a view that shows favor gets no signal from
    // this route.
    EXPECT_TRUE(m_Refresh.codes.empty());
}

TEST_F(PlayerRecordTest, RandomNamesComeFromTheTextRowsOrKeepTheCurrentName) {
    // Surname rows 7301 to 7400 all present; given-name row 7500 (r = 99) missing.
    std::string texts;
    for (int r = 0; r < 100; ++r) texts += std::to_string(7301 + r) + "\tS" + std::to_string(r) + "\n";
    // This loop stops one short: its last row is 7499, so a draw of 99 finds no given name.
    for (int r = 0; r < 99; ++r) texts += std::to_string(7401 + r) + "\tG" + std::to_string(r) + "\n";
    ASSERT_NO_FATAL_FAILURE(World({}, {{"TextQueryTable", texts}}));
    Player().SetSurName("星野");
    Player().SetGivenName("光");
    std::set<std::string> surnames, given;
    // With 100 equally likely rows, one particular row stays undrawn in 2000 tries with a chance
    // of about 2 in a billion, so the exact counts below hold in practice.
    for (int i = 0; i < 2000; ++i) {
        surnames.insert(Chars().RandomSurName());
        given.insert(Chars().RandomGiveName());
    }
    EXPECT_EQ(surnames.size(), 100u);
    // Every surname row exists, so the current surname is not kept by any draw.
    EXPECT_FALSE(surnames.contains("星野"));
    EXPECT_TRUE(surnames.contains("S0") && surnames.contains("S99"));
    // The 99 given-name rows plus the current name, which stands in for the absent row.
    EXPECT_EQ(given.size(), 100u);
    EXPECT_TRUE(given.contains("光"));  // the missing row keeps the current name
    EXPECT_TRUE(given.contains("G98"));
}

TEST_F(PlayerRecordTest, MaleLeadStatesFollowTheCompletedStagesAndStayInTheArray) {
    // Sample rows: stage 0 -> states 1 (lead 1), 5 (lead 3); stage 1001 -> 2 (lead 2), 6 (lead 3);
    // stage 1002 -> 3 (lead 1).
    ASSERT_NO_FATAL_FAILURE(World({{"CharStateQueryTable", "9\t1101\t7\tx\tx\tx\t\t\t11"}}));
    // The completed stages of the stage store, in its order; an incomplete record counts for nothing.
    StageDB& stages = *DB::Stage();
    // Row 9, tied to stage 1101, names lead 7, so completing that stage makes the update meet a
    // lead beyond the array.
    for (int32_t id : {0, 1001, 1002, 1101, 77}) stages.AddCompleteStageData(id, 0, 0, true, false, 0, 0, nullptr);
    stages.AddCompleteStageData(1003, 0, 0, false, false, 0, 0, nullptr);
    Player().UpdateCharState();
    // The array is indexed by lead, and a later completed stage replaces an earlier one's state:
    // lead 1 gets 1 from stage 0 and then 3 from stage 1002.
    EXPECT_EQ(Player().CharState, (std::array<int32_t, 5>{0, 3, 2, 4, 0}));
    // The row is reported and skipped instead of being written past the five entries; the other
    // leads still get their states.
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "UpdateCharState: state row 9 names lead 7, outside 0 to 4"));
}

TEST_F(PlayerRecordTest, TeamsStartFromTheirKindsDefaults) {
    const TeamDB& teams = *DB::Team();
    for (int32_t kind = 0; kind <= 5; ++kind)
        EXPECT_EQ(teams.GetTeamData(kind)->GetTeamIDList(), (std::vector<int32_t>{1, 2, 3})) << kind;
    // Kind 6 has six slots and kind 7 three, all starting empty as id 0, unlike kinds 0 to 5,
    // which start with cards 1, 2 and 3.
    EXPECT_EQ(teams.GetTeamData(6)->GetTeamIDList(), std::vector<int32_t>(6, 0));
    EXPECT_EQ(teams.GetTeamData(7)->GetTeamIDList(), std::vector<int32_t>(3, 0));
    EXPECT_FALSE(teams.GetTeamData(0)->GetTeamName().has_value());
    EXPECT_EQ(teams.GetTeamData(8), nullptr);
    EXPECT_EQ(teams.GetTeamData(-1), nullptr);
    // The range of 0 to 7 is kept by GetTeamData, not by the constructor: a kind above it builds
    // an empty team, and a negative one gets the same default as the low kinds.
    EXPECT_TRUE(TeamData(9).GetTeamIDList().empty());
    EXPECT_EQ(TeamData(-3).GetTeamIDList(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(PlayerRecordTest, TeamMembersAreTheHeldCards) {
    TeamData& team = *DB::Team()->GetTeamData(1);
    // The arguments are the slot and the card id; an id of 0 empties the slot.
    team.ChangeMember(0, 1005);
    team.ChangeMember(1, 0);
    team.ChangeMember(2, 1003);
    team.ChangeMember(3, 1001);  // outside the team: ignored
    EXPECT_EQ(team.GetTeamIDList(), (std::vector<int32_t>{1005, 0, 1003}));
    // The card is added after its id was put in the team, and the team still finds it: slots store
    // ids, and the cards are looked up on request.
    CardData* held = Cards().AddCardByID(1005);
    // Three slots give two entries, one of them null, so list positions are not slot numbers and
    // callers must check for null. GetMemberData answers for a given slot.
    EXPECT_EQ(team.GetMemberList(), (std::vector<CardData*>{held, nullptr}));
    EXPECT_EQ(team.GetMemberData(0), held);
    EXPECT_EQ(team.GetMemberData(1), nullptr);
    EXPECT_EQ(team.GetMemberData(7), nullptr);
    // Just one member is held, so the team's sum equals that card's own value.
    EXPECT_EQ(team.GetTeamAttr(EBaseAttrDataType::eBAD_Attr2), *held->BaseAttr.Find(EBaseAttrDataType::eBAD_Attr2));
    TeamData& empty = *DB::Team()->GetTeamData(7);
    EXPECT_EQ(empty.GetTeamAttr(EBaseAttrDataType::eBAD_Attr1), 0);
}

TEST_F(PlayerRecordTest, ReputationAddsTheShowTeamToTheDisplayedTotals) {
    Chars().DisplayData().m_BaseAttr.Set(EBaseAttrDataType::eBAD_Attr1, 100);
    Chars().DisplayData().m_BaseAttr.Set(EBaseAttrDataType::eBAD_Attr2, 200);
    Chars().DisplayData().m_BaseAttr.Set(EBaseAttrDataType::eBAD_Attr3, 300);
    Chars().DisplayData().m_BaseAttr.Set(EBaseAttrDataType::eBAD_Attr4, 419);
    Cards().AddCardByID(1001)->Reputation = 50;
    Cards().AddCardByID(1002)->Reputation = 60;
    Cards().AddCardByID(1003)->Reputation = 1000;  // not in the show team
    TeamData& show = *DB::Team()->GetTeamData(6);
    show.ChangeMember(0, 1001);
    show.ChangeMember(4, 1002);
    // An id with no held card stays in the team but adds nothing to the sum.
    show.ChangeMember(5, 4242);  // not held
    EXPECT_EQ(Chars().ShowTeamAllValue(), 110);
    // The four attributes make 1019, and the whole division by 20 gives 50, where rounding would
    // give 51. The next line pins the result as a plain number: 110 + 50 = 160.
    EXPECT_EQ(Chars().GetReputation(), 110 + 1019 / 20);
    EXPECT_EQ(Chars().GetReputation(), 160);
}

}  // namespace
