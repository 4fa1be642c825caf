/*
 * Checks the device settings that GlobalPlayerSetting keeps in PlayerPrefs: volumes, dialog speed,
 * the floating ball, choices that last one game day, offers announced once and clicked unlock
 * hints. The pattern is to write through the settings object, destroy it with Recreate, and ask
 * again, so the second answer has to come from the stored keys. Day choices are measured against
 * the server clock, which At sets through the store root, so the root must exist before a test
 * asks for one.
 */
#include "client/net/SetupText.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/store/core/StoreServices.h"
#include "engine/core/PlayerPrefs.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace {

using storetest::LocalUnix;
using storetest::StoreTest;

class SettingsTest : public StoreTest {
protected:
    void SetUp() override {
        // The tables are loaded before the root is made, because CreateRoot puts the root on the
        // tables' object when there is one.
        StoreTest::SetUp();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        LoadTables();
        CreateRoot();
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, so a test that sets it to 1 would otherwise
        // change the tests after it.
        SetupText::review = m_SavedReview;
        qmsdk::StandIn::Reset();
        StoreTest::TearDown();
    }
    GlobalPlayerSetting& Settings() { return *GlobalPlayerSetting::instance(); }
    // A scene change: the settings object goes, the next use reads the keys again.
    void Recreate() {
        // The guard keeps instance() from being asked for when there is nothing to destroy.
        // Destruction is immediate, so the next Settings() call within the same test already gets
        // a new object.
        if (GlobalPlayerSetting::IsValid()) engine::DestroyImmediate(GlobalPlayerSetting::instance()->gameObject());
    }
    void At(int year, int month, int day, int hour, int minute, int second = 0) {
        // Sets the clock outright, backwards too, which the case table below relies on.
        DB::System()->SetSyncServerTime(static_cast<int32_t>(LocalUnix(year, month, day, hour, minute, second)));
    }
    // Initialised when the fixture is constructed, before a test body can change the flag.
    const int32_t m_SavedReview = SetupText::review;
};

TEST_F(SettingsTest, AFreshDeviceHasTheDefaultsAndShowsTheFloatingBall) {
    EXPECT_EQ(Settings().BGMVolume(), 0.5f);
    EXPECT_EQ(Settings().SoundVolume(), 0.5f);
    EXPECT_EQ(Settings().DialogSpeed(), 0.005f);
    EXPECT_EQ(Settings().Helper(), 1);
    Settings().InitSystem();
    auto calls = qmsdk::StandIn::CallsOf("Native_ShowFloatingBall");
    ASSERT_EQ(calls.size(), 1u);
    // The first argument follows the helper setting: "1" for the default here, "0" after the key
    // is changed below.
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"1", "2"}));

    Settings().SetBGMVolume(0.25f);
    Settings().SetDialogSpeed(0.2f);
    // Written to the key and not through the object, so the 0 can only arrive by the reload after
    // Recreate.
    engine::PlayerPrefs::SetInt("SETTING_HELPER", 0);
    Recreate();
    EXPECT_EQ(Settings().BGMVolume(), 0.25f);
    EXPECT_EQ(Settings().DialogSpeed(), 0.2f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("BGMVolume"), 0.25f);
    Settings().InitSystem();
    EXPECT_EQ(qmsdk::StandIn::CallsOf("Native_ShowFloatingBall").back().args[0], "0");

    SetupText::review = 1;  // a review build shows no floating ball
    Settings().InitSystem();
    // Still the two calls from before, one per earlier InitSystem; this one added none.
    EXPECT_EQ(qmsdk::StandIn::CallsOf("Native_ShowFloatingBall").size(), 2u);
}

TEST_F(SettingsTest, ATodayChoiceLapsesWhenTheGameDayChanges) {
    At(2024, 7, 1, 20, 0);
    EXPECT_FALSE(Settings().IsSkipStageCheckToday());  // fresh: stores 0 with the time
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SETTING_SKIP_STAGE", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("SETTING_SKIP_STAGE_DATE"), "2024-07-01 20:00:00");

    struct Case {
        int madeDay, madeHour, madeMinute;
        int checkDay, checkHour, checkMinute, checkSecond;
        bool holds;
    };
    // A game day runs from 05:00 to 05:00. A choice made on July 1 at 23:00 belongs to July 1 and
    // ends on July 2 at 05:00:00. In the fifth case 04:00 on July 3 is still game day July 2, yet
    // the choice is from July 1 and has lapsed. In the last case both times fall before 05:00 and
    // so share game day July 1.
    const Case cases[] = {
        {1, 23, 0, 2, 4, 59, 59, true},   // before 05:00 the previous evening's choice holds
        {1, 23, 0, 2, 5, 0, 0, false},    // 05:00 changes
        {2, 5, 30, 3, 4, 59, 59, true},   // until 05:00 of the next day
        {2, 5, 30, 3, 5, 0, 1, false},
        {1, 6, 0, 3, 4, 0, 0, false},     // across several days
        {2, 4, 0, 2, 4, 59, 0, true},
    };
    for (const Case& c : cases) {
        At(2024, 7, c.madeDay, c.madeHour, c.madeMinute);
        Settings().SetSkipStageCheckToday(true);
        At(2024, 7, c.checkDay, c.checkHour, c.checkMinute, c.checkSecond);
        EXPECT_EQ(Settings().IsSkipStageCheckToday(), c.holds) << c.madeDay << " " << c.madeHour << " -> " << c.checkDay
                                                               << " " << c.checkHour;
        // Read again after a scene change: the stored choice gives the same.
        Recreate();
        EXPECT_EQ(Settings().IsSkipStageCheckToday(), c.holds);
    }
    // Lapsed once, it stays lapsed.
    At(2024, 7, 3, 5, 0);
    // The last case left a choice from game day July 1, so this check drops it. The one an hour
    // later is on the same game day as the drop and must not bring the choice back.
    EXPECT_FALSE(Settings().IsSkipStageCheckToday());
    At(2024, 7, 3, 6, 0);
    EXPECT_FALSE(Settings().IsSkipStageCheckToday());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SETTING_SKIP_STAGE", -1), 0);
}

TEST_F(SettingsTest, AChoiceFromAnEarlierRunAndAnUnreadableDate) {
    At(2024, 7, 1, 10, 0);
    Settings().SetAddFriendCheckToday(true);
    // 10:00 and 22:00 share a game day, so the choice survives the new object; 06:00 the next
    // morning does not.
    At(2024, 7, 1, 22, 0);
    Recreate();
    EXPECT_TRUE(Settings().IsAddFriendCheckToday());
    At(2024, 7, 2, 6, 0);
    Recreate();
    EXPECT_FALSE(Settings().IsAddFriendCheckToday());

    Settings().SetAddFriendCheckToday(true);
    // The clock has not moved since the choice was made, so only the date text, which is not in
    // the stored year-first form, can make the answer false.
    engine::PlayerPrefs::SetString("SETTING_ADD_FRIEND_DATE", "7/2/2024 6:00:00 AM");
    Recreate();
    EXPECT_FALSE(Settings().IsAddFriendCheckToday());  // no stored choice
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SETTING_ADD_FRIEND", -1), 0);
}

TEST_F(SettingsTest, FirstPackageOffersAreAnnouncedOncePerGoods) {
    // The key is set before this test first uses the settings. The unreadable and the empty pieces
    // are dropped, as the rewritten list further down shows.
    engine::PlayerPrefs::SetString("FirstPackage", "1203,x,,1207,");
    EXPECT_FALSE(Settings().IsFirstPackageHint(1203, true));
    EXPECT_FALSE(Settings().IsFirstPackageHint(1300, false));  // cannot be bought: not remembered
    // The question has a side effect: a true answer also stores the goods id, so the same question
    // right after it is false.
    EXPECT_TRUE(Settings().IsFirstPackageHint(1300, true));
    EXPECT_FALSE(Settings().IsFirstPackageHint(1300, true));
    EXPECT_EQ(engine::PlayerPrefs::GetString("FirstPackage"), "1203,1207,1300,");
    Recreate();
    EXPECT_FALSE(Settings().IsFirstPackageHint(1300, true));
    EXPECT_TRUE(Settings().IsFirstPackageHint(1400, true));
}

TEST_F(SettingsTest, ClickedUnlockHintsAreKeptAsOneText) {
    Settings().AddUnlockClicked(7);
    Settings().AddUnlockClicked(9);
    Settings().AddUnlockClicked(7);
    // The second click on 7 adds nothing, and the ids stay in the order of their first click.
    EXPECT_EQ(engine::PlayerPrefs::GetString("SETTING_CLICKED_UNLOCK_HINT"), "7:9");
    Recreate();
    EXPECT_TRUE(Settings().HasUnlockClicked(9));
    EXPECT_FALSE(Settings().HasUnlockClicked(8));
    // Unlike the goods list, a bad piece is not dropped here but counts as id 0.
    engine::PlayerPrefs::SetString("SETTING_CLICKED_UNLOCK_HINT", "3:x:5");
    Recreate();
    EXPECT_TRUE(Settings().HasUnlockClicked(0));  // a piece that is no number reads as 0
    EXPECT_TRUE(Settings().HasUnlockClicked(5));
}

}  // namespace
