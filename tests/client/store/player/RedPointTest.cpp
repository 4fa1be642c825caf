// The notification dots: pushed sets, the feature gate, seen flags and the daily
// reset, the calendar entries, flow 47, the computed dot families, and the quiz
// and daily gift flows 51 and 68, through real Lua and the real dispatcher.
#include <gtest/gtest.h>

#include "client/store/core/RedPointDB.h"
#include "client/store/core/UpdateRedPointData.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/player/MissionDB.h"
#include "client/store/player/PsychoTestDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/store/social/MailDB.h"
#include "client/ui/framework/home/HomeServices.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/client/store/player/EventsTestSupport.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace {

using ZyDB::RedPointDB;
using RAT = ERecommendActivityType;
using S = ERedPointSystem;

// Unlock rows of the sample table by the system they gate.
constexpr int32_t kPhoneRow = 4, kActivityRow = 6, kCalendarRow = 26, kMailRow = 27, kFriendRow = 28, kNewVoiceRow = 29;

// The tests push server flows or change stores, then ask RedPointDB for a dot and compare the
// refresh codes the home screen recorded. Codes() is often called with its result dropped, so that
// the next comparison sees only what came after it. A test that replaces the store root or the
// screen manager has to open the features or reload the home screen again, which Relogin and
// RebuildScreenManager do.
class RedPointTest : public eventtest::EventTest {
protected:
    void SetUp() override {
        // Runs first because OpenFeatures writes into DB::Char(), which needs the store root.
        EventTest::SetUp();
        OpenFeatures();
        // Codes an earlier test left waiting (they live for the process) go out now.
        Flow(47, 0, "RedPointInfo = {}");
        // Drops the refreshes raised by the unlocking and by the empty flow, so each test starts
        // from an empty record.
        Codes();
    }
    // The lock list lives in the character store, so this has to run again whenever that store is
    // made anew.
    static void OpenFeatures() {
        for (int32_t row : {kPhoneRow, kActivityRow, kCalendarRow, kMailRow, kFriendRow, kNewVoiceRow}) Unlock(row, true);
    }
    // A return to login: new stores, the features open again.
    static void Relogin() {
        // The reset comes before the unlocking, since rows opened earlier would go with the old
        // stores.
        DB::instance()->ReSet();
        OpenFeatures();
    }
    // Looks the store up on each call, so the same expression still reaches the current store
    // after a Relogin. A reference kept across one would not.
    RedPointDB& Dots() { return *DB::RedPoint(); }
    // UpdateSystemLockData takes the locked state, hence the inversion: open = true passes false.
    static void Unlock(int32_t row, bool open) { DB::Char()->UpdateSystemLockData(true, row, !open, true); }
    // Makes a new set per call. The dot store keeps the first set it is given and merges later ids
    // into it, so a shared set would carry ids from one use to another.
    static RedPointDB::IdSetPtr Ids(std::initializer_list<int32_t> ids) { return std::make_shared<RedPointDB::IdSet>(ids); }
    // Undoes DropScreenManager within a test. It returns void because ASSERT_TRUE needs that, and
    // a failed assertion leaves only this helper, not the calling test.
    void RebuildScreenManager() {
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        // RecordingHome is what records the codes, so a new screen manager without it would leave
        // Codes() empty. Loading takes frames, which is why the next step waits until the screen
        // is on top.
        UIManager::LoadUI<playertest::RecordingHome>(UIName::EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(UIName::EUI::ui_menu); }));
        // Opening the screen may refresh it. Those codes are dropped, while codes waiting in flow
        // 47 stay there until its next run.
        Codes();
    }
    // Writes the Lua table that flow 47 reads. {{1, {11, 12}}} becomes RedPointInfo = {{Type = 1,
    // DataSet = {{Data = 11},{Data = 12},}},}. Lua accepts the trailing commas, and an empty id
    // list gives an empty DataSet. Records keep their order and are not merged, so a type may
    // appear twice.
    static std::string RedPointChunk(std::initializer_list<std::pair<int32_t, std::vector<int32_t>>> records) {
        std::string s = "RedPointInfo = {";
        for (const auto& [type, ids] : records) {
            s += "{Type = " + std::to_string(type) + ", DataSet = {";
            for (int32_t id : ids) s += "{Data = " + std::to_string(id) + "},";
            s += "}},";
        }
        return s + "}";
    }
};

TEST_F(RedPointTest, PushedSetsKeepTheGivenSetAndEmptySetsReadAsNone) {
    auto given = Ids({5, 7});
    Dots().AddRedPoint(ERedPointType::eRPT_Line, given);
    // Compares pointers, not contents: the store holds the caller's own set.
    EXPECT_EQ(Dots().GetRedPointByType(ERedPointType::eRPT_Line), given);
    Dots().AddRedPoint(ERedPointType::eRPT_Line, Ids({9}));
    // The second push merged 9 into the first set, so the caller's pointer sees it as well.
    EXPECT_EQ(*given, (RedPointDB::IdSet{5, 7, 9}));

    // Removing from a type that was never pushed must not create an entry for it.
    Dots().RemoveRedPoint(ERedPointType::eRPT_News, {1});
    EXPECT_FALSE(Dots().RedPointMap().contains(ERedPointType::eRPT_News));
    EXPECT_EQ(Dots().GetRedPointByType(ERedPointType::eRPT_News), nullptr);
    EXPECT_FALSE(Dots().HasRedPoint(ERedPointType::eRPT_News, 1));

    // Taking out the last id leaves an empty set under its key. The map still contains the type,
    // yet the getter answers null, so callers need no separate test for emptiness.
    Dots().RemoveRedPoint(ERedPointType::eRPT_Line, {5, 7, 9});
    EXPECT_TRUE(Dots().RedPointMap().contains(ERedPointType::eRPT_Line));
    EXPECT_EQ(Dots().GetRedPointByType(ERedPointType::eRPT_Line), nullptr);
    EXPECT_FALSE(Dots().HasRedPoint(ERedPointType::eRPT_Line, 5));
}

// The gate takes two lookups, from system to unlock row and from row to lock list. The cases below
// show that a miss in either one counts as unlocked.
TEST_F(RedPointTest, FeatureGateFollowsTheFirstMappedRowAndTheLockList) {
    EXPECT_TRUE(Dots().IsRedPointSystemUnlock(S::eRPS_7_Phone));
    Unlock(kPhoneRow, false);
    EXPECT_FALSE(Dots().IsRedPointSystemUnlock(S::eRPS_7_Phone));
    // No row maps the pet: unlocked.
    EXPECT_TRUE(Dots().IsRedPointSystemUnlock(S::eRPS_5_Cat));
    // Rows 3 and 7 both map system 4; row 3 (the first) decides.
    Unlock(3, true);
    // The two rows are given opposite states, and later swapped, so the answer shows which of them
    // was read.
    Unlock(7, false);
    EXPECT_TRUE(Dots().IsRedPointSystemUnlock(S::eRPS_4_Card));
    Unlock(3, false);
    Unlock(7, true);
    EXPECT_FALSE(Dots().IsRedPointSystemUnlock(S::eRPS_4_Card));
    // A row missing from the lock list counts as unlocked.
    DB::Char()->GetSystemLockData().LockList().clear();
    EXPECT_TRUE(Dots().IsRedPointSystemUnlock(S::eRPS_7_Phone));
}

// The two flags read their stored number differently. The wish hint shows when nothing or 0 is
// stored and hides for 1 and 2, while the send-key flag counts as seen for exactly 1. A stored 2
// therefore hides the wish hint but leaves the send-key hint not seen.
TEST_F(RedPointTest, SeenFlagsReadTheStoredSettings) {
    struct Case {
        const char* key;
        bool has;
        int value;
        bool wishShows, sendSeen;
    };
    for (const Case& c : {Case{"", false, 0, true, false}, Case{"WISH_BUY_TEN_HINT", true, 0, true, false},
                          Case{"WISH_BUY_TEN_HINT", true, 1, false, false}, Case{"WISH_BUY_TEN_HINT", true, 2, false, false},
                          Case{"Vemo_SEND_KEY_HINT", true, 1, true, true}, Case{"Vemo_SEND_KEY_HINT", true, 2, true, false},
                          Case{"Vemo_SEND_KEY_HINT", true, 0, true, false}}) {
        // Clears the settings so that a key from an earlier row cannot answer for this one. Both
        // getters are asked in each row, which also shows that neither reads the other's key.
        engine::PlayerPrefs::DeleteAll();
        if (c.has) engine::PlayerPrefs::SetInt(c.key, c.value);
        EXPECT_EQ(Dots().IsWishBuyTenHint(), c.wishShows) << c.key << "=" << c.value;
        EXPECT_EQ(Dots().IsVemoSendKeyHintSeen(), c.sendSeen) << c.key << "=" << c.value;
    }
    Dots().SetVemoGetKeyHintSeen();
    EXPECT_TRUE(Dots().IsVemoGetKeyHintSeen());
    // The friend store's new key marks the flag not seen through the dot store.
    DB::Friend()->AddKeyData(std::make_shared<FriendKeyData>(31, 0));
    EXPECT_FALSE(Dots().IsVemoGetKeyHintSeen());
    // Not seen is stored as a value under the key; the key is not deleted.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Vemo_GET_KEY_HINT"));
}

TEST_F(RedPointTest, AFlagStoredAgainUnchangedIsNotWrittenAgainUnlessSomethingElseWaits) {
    const std::string path =
        engine::Files::Combine(engine::Application::persistentDataPath(), engine::PlayerPrefs::FileName);
    // Reads the file again on each call, so the checks see what is on disk and not what
    // PlayerPrefs holds in memory.
    auto file = [&] {
        std::string text;
        engine::Files::ReadAllText(path, text);
        return text;
    };
    Dots().SetVemoSendKeyHintNotSeen();
    EXPECT_NE(file().find("Vemo_SEND_KEY_HINT"), std::string::npos);
    // Storing the flag also saves it, so nothing is left waiting.
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    // The file already holds the value: a second store leaves it alone.
    ASSERT_TRUE(engine::Files::WriteAllText(path, "left alone"));
    // The marker text was written behind PlayerPrefs' back, so any save from here on would replace
    // it and show up in the comparison.
    Dots().SetVemoSendKeyHintNotSeen();
    // A hundred sent keys with ids 500 to 599 must not cause a hundred saves, or even one.
    for (int i = 0; i < 100; ++i) DB::Friend()->AddSendKeyData(std::make_shared<FriendKeyData>(500 + i, 0));
    EXPECT_EQ(file(), "left alone");
    // Another setting waits to be written: the store writes both.
    engine::PlayerPrefs::SetInt("OTHER_SETTING", 5);
    // The flag itself is still unchanged. The unsaved OTHER_SETTING is what makes this call write
    // the file.
    Dots().SetVemoSendKeyHintNotSeen();
    EXPECT_NE(file().find("OTHER_SETTING"), std::string::npos);
    EXPECT_NE(file().find("Vemo_SEND_KEY_HINT"), std::string::npos);
    // A new value is written.
    ASSERT_TRUE(engine::Files::WriteAllText(path, "left alone"));
    Dots().SetVemoSendKeyHintSeen();
    EXPECT_NE(file().find("Vemo_SEND_KEY_HINT"), std::string::npos);
    EXPECT_TRUE(Dots().IsVemoSendKeyHintSeen());
    // Takes the extra setting out again, so it does not stay behind in the settings.
    engine::PlayerPrefs::DeleteKey("OTHER_SETTING");
}

// Flow 34 with operation 3 sets off the daily reset. It brings the wish hint back only from 10
// card pay upwards, but clears the seen flags of bookmark and step events in either case.
TEST_F(RedPointTest, DailyResetNeedsTenCardPayAndClearsBookmarkAndStepFlags) {
    Open(7001, RAT::eRAT_Bookmark, 1);
    Open(7002, RAT::eRAT_Step, 1);
    Open(7003, RAT::eRAT_ScoreActivity, 1);
    // The three events must be shown before they can be marked as seen.
    ASSERT_EQ(DB::Activity()->GetShowActivities(false).size(), 3u);
    for (int32_t cardPay : {9, 10}) {
        // Marked as seen in each round, so a hint that shows afterwards can only come from the
        // reset.
        Dots().SetWishBuyTenHintSeen();
        for (int32_t id : {7001, 7002, 7003}) Dots().SeeCalenderRecommend(id);
        Player().SetCardPay(cardPay);
        // With 9 the wish flag stays seen; with 10 the hint is back.
        Flow(34, 3, "SignInfo = {SignDay = 2}");
        EXPECT_EQ(Dots().IsWishBuyTenHint(), cardPay >= 10) << cardPay;
        // The default of -1 tells a stored 0 from a missing key: the reset writes 0 and does not
        // delete the key.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RECOMMEND_ACTIVITY_HAS_SEEN_7001", -1), 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RECOMMEND_ACTIVITY_HAS_SEEN_7002", -1), 0);
        // A score event is outside the reset, so its flag keeps the 1.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RECOMMEND_ACTIVITY_HAS_SEEN_7003", -1), 1);
        // The cache keeps the seen state until the next login.
        EXPECT_FALSE(Dots().IsCalenderRecommendSeenHint(7001));
    }
    Relogin();
    // The new stores hold no events, so those asked about below are opened again.
    Open(7001, RAT::eRAT_Bookmark, 1);
    Open(7003, RAT::eRAT_ScoreActivity, 1);
    // Despite its name, this getter is true while the entry has not been seen. The new store reads
    // the settings afresh: 0 for 7001 gives true, 1 for 7003 gives false.
    EXPECT_TRUE(DB::RedPoint()->IsCalenderRecommendSeenHint(7001));
    EXPECT_FALSE(DB::RedPoint()->IsCalenderRecommendSeenHint(7003));
}

TEST_F(RedPointTest, CalendarEntriesBroadcastOnceAndForgetEndedEvents) {
    Open(7101, RAT::eRAT_ScoreActivity, 1);
    Define(7102, RAT::eRAT_ScoreActivity, 1);  // ended: held but not shown
    Open(7103, RAT::eRAT_PetTreasure, 1);
    // Written straight into the settings, as a flag left over from when the event was still shown.
    engine::PlayerPrefs::SetInt("RECOMMEND_ACTIVITY_HAS_SEEN_7102", 1);
    EXPECT_TRUE(Dots().IsCalenderRecommendSeenHint(7101));
    // The pet treasure event is shown but raises no unseen hint, and neither does an id that no
    // event has.
    EXPECT_FALSE(Dots().IsCalenderRecommendSeenHint(7103));
    EXPECT_FALSE(Dots().IsCalenderRecommendSeenHint(9999));
    Codes();
    Dots().SeeCalenderRecommend(7101);
    Dots().SeeCalenderRecommend(7101);
    // Two calls give one broadcast of three codes, because the second finds the entry already
    // seen.
    EXPECT_EQ(Codes(), (std::vector<int32_t>{67, 68, 11}));
    EXPECT_FALSE(Dots().IsCalenderRecommendSeenHint(7101));

    // The calendar event dot cleans up the flag of the ended event, only while unlocked.
    Unlock(kCalendarRow, false);
    // With the calendar locked the query stops before the clean-up, so the ended event's key is
    // still there afterwards.
    EXPECT_FALSE(Dots().IsCalenderRecommendHint());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("RECOMMEND_ACTIVITY_HAS_SEEN_7102"));
    EXPECT_FALSE(Dots().IsCalenderRecommendSeenHint(7101));
    Unlock(kCalendarRow, true);
    // Called for its side effect: asking for the dot deletes the flags of events no longer shown.
    // The answer does not matter here.
    Dots().IsCalenderRecommendHint();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RECOMMEND_ACTIVITY_HAS_SEEN_7102"));
    // 7101 is still shown, so the clean-up must leave its flag.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("RECOMMEND_ACTIVITY_HAS_SEEN_7101"));

    // Without a screen manager the flag is still written, nothing is told.
    Open(7104, RAT::eRAT_ScoreActivity, 1);
    // The event is opened first, so that only marking it as seen runs without a screen manager.
    DropScreenManager();
    Dots().SeeCalenderRecommend(7104);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RECOMMEND_ACTIVITY_HAS_SEEN_7104", 0), 1);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(RedPointTest, Flow47BroadcastsEachCodeOnceInFirstAddedOrder) {
    // The third record repeats type 1. Its id 13 joins 11 and 12 in the set, the doubled 11 counts
    // once, and the codes already collected for type 1 are not added a second time.
    Flow(47, 1, RedPointChunk({{1, {11, 12, 11}}, {9, {1}}, {1, {13}}}));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{31, 11, 27}));
    EXPECT_EQ(*Dots().GetRedPointByType(ERedPointType::eRPT_Line), (RedPointDB::IdSet{11, 12, 13}));

    struct Case {
        int32_t op, type;
        std::vector<int32_t> codes;
    };
    // Operation 1 adds, 2 removes, and 3 and 0 do nothing. Types 10 and 15 are accepted without
    // telling any screen. The rows share one store and their order matters: type 3 is added by an
    // earlier row and emptied by the later removal, which the check after the loop relies on.
    for (const Case& c : {Case{1, 10, {}}, Case{1, 21, {11}}, Case{1, 15, {}}, Case{1, 8, {83}}, Case{1, 7, {94}},
                          Case{1, 6, {62}}, Case{1, 5, {39}}, Case{1, 4, {37}}, Case{1, 3, {35}}, Case{1, 2, {33}},
                          Case{2, 3, {35}}, Case{3, 1, {}}, Case{0, 1, {}}}) {
        m_Log->Clear();
        Flow(47, c.op, RedPointChunk({{c.type, {1}}}));
        EXPECT_EQ(Codes(), c.codes) << "op " << c.op << " type " << c.type;
        // Operations and types without a code pass silently; they are not logged as errors.
        EXPECT_TRUE(m_Log->errors().empty());
    }
    // Operation 3 changed nothing; the removal of type 3 emptied it.
    EXPECT_EQ(Dots().GetRedPointByType(ERedPointType::eRPT_Record), nullptr);
    // A removal of a type never held still tells its screens.
    Flow(47, 2, RedPointChunk({{4, {}}, {4, {}}}));
    // Two records of the same type still give its code once.
    EXPECT_EQ(Codes(), std::vector<int32_t>{37});
}

TEST_F(RedPointTest, Flow47KeepsCodesUntilAScreenManagerExists) {
    DropScreenManager();
    // The ids reach the store at once. Only the codes wait, here 11 and then 33.
    Flow(47, 1, RedPointChunk({{21, {900}}, {2, {4}}}));
    EXPECT_TRUE(Dots().HasRedPoint(ERedPointType::eRPT_Mail, 900));
    RebuildScreenManager();
    // This flow adds 31 behind the waiting 11 and 33. The 11 of type 21 is already in the set and
    // keeps its place, so the broadcast is 11, 33, 31.
    Flow(47, 1, RedPointChunk({{1, {3}}, {21, {901}}}));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{11, 33, 31}));
    // Records arriving without the store root add nothing and no code.
    engine::DestroyImmediate(DB::instance());
    Flow(47, 1, RedPointChunk({{3, {1}}}));
    EXPECT_TRUE(Codes().empty());
    // The waiting set outlives a test, so a code left here would come out in a later test's
    // broadcast.
    EXPECT_TRUE(ZyNetwork::UpdateRedPointData::RefreshSet().empty());
}

TEST_F(RedPointTest, DotFamiliesFollowStoresAndGates) {
    // Pushed types against their dots, gate open and shut.
    struct Case {
        ERedPointType type;
        int32_t row;
        bool (RedPointDB::*dot)() const;
    };
    // Each row is checked in three states: nothing pushed, an id pushed with the gate open, and
    // the same id with the gate shut. Channel and mail appear twice because the main menu dot has
    // to follow the inner one.
    for (const Case& c : {Case{ERedPointType::eRPT_Line, kPhoneRow, &RedPointDB::IsPhoneMessageHint},
                          Case{ERedPointType::eRPT_FB, kPhoneRow, &RedPointDB::IsPhoneFBHint},
                          Case{ERedPointType::eRPT_Record, kPhoneRow, &RedPointDB::IsPhoneRecordHint},
                          Case{ERedPointType::eRPT_News, kPhoneRow, &RedPointDB::IsPhoneNewsHint},
                          Case{ERedPointType::eRPT_Channel, kPhoneRow, &RedPointDB::IsPhoneChannelHint},
                          Case{ERedPointType::eRPT_Channel, kPhoneRow, &RedPointDB::IsMainMenuPhoneHint},
                          Case{ERedPointType::eRPT_Mail, kMailRow, &RedPointDB::IsVemoMailHint},
                          Case{ERedPointType::eRPT_Mail, kMailRow, &RedPointDB::IsMainMenuVemoHint}}) {
        // Starts each row from empty stores, so a set pushed by an earlier row cannot light this
        // dot.
        DB::instance()->ReSet();
        Unlock(c.row, true);
        EXPECT_FALSE((Dots().*c.dot)()) << static_cast<int>(c.type);
        Dots().AddRedPoint(c.type, Ids({1}));
        EXPECT_TRUE((Dots().*c.dot)()) << static_cast<int>(c.type);
        // The pushed id is still held, so only the gate can turn the dot off.
        Unlock(c.row, false);
        EXPECT_FALSE((Dots().*c.dot)()) << static_cast<int>(c.type);
    }
    DB::instance()->ReSet();
    Dots().AddRedPoint(ERedPointType::eRPT_OutDoor, Ids({3}));
    EXPECT_TRUE(Dots().IsMainMenuOutDoorHint());
    // The card, star and dating dots never show.
    EXPECT_FALSE(Dots().IsMainMenuCardHint() || Dots().IsMainMenuStarHint() || Dots().IsMainMenuDateHint());
    // The leads: types 1, 3, 4 only.
    Dots().AddRedPoint(ERedPointType::eRPT_MainCharacter, Ids({2}));
    // Id 2 lights the dot of that lead alone. The overall dot passes over it until id 4 joins the
    // same set.
    EXPECT_FALSE(Dots().IsFansMainHint());
    EXPECT_TRUE(Dots().IsFansManCharacterHint(2));
    Dots().AddRedPoint(ERedPointType::eRPT_MainCharacter, Ids({4}));
    EXPECT_TRUE(Dots().IsFansMainHint());
    // The show's cool-down.
    Player().m_ShowCDTime = 1;
    // A remaining cool-down of 1 hides the dot; at 0 the show is ready and the dot appears.
    EXPECT_FALSE(Dots().IsShowHint());
    Player().m_ShowCDTime = 0;
    EXPECT_TRUE(Dots().IsShowHint());
}

TEST_F(RedPointTest, ReceivedKeysShowWhileBelowTheDailyLimit) {
    // e506 is 30 in the sample parameters.
    for (int32_t taken : {0, 29, 30, 31}) {
        // Each round needs new stores, or the key and the seen flag of the previous round would
        // carry over.
        Relogin();
        DB::Friend()->AddKeyData(std::make_shared<FriendKeyData>(31, 0));
        DB::Friend()->GetKeyTimes = taken;
        // The limit itself is excluded: 29 taken keys still show the dot, 30 no longer do.
        EXPECT_EQ(Dots().IsVemoGetKeyHint(), taken < 30) << taken;
        Dots().SetVemoGetKeyHintSeen();
        EXPECT_FALSE(Dots().IsVemoFriendMainMenuHint() && taken >= 30) << taken;
    }
    Relogin();
    DB::Friend()->AddKeyData(std::make_shared<FriendKeyData>(31, 0));
    EXPECT_TRUE(Dots().IsVemoFriendMainMenuHint());
    // Seeing the hint turns off only the main menu dot. The dot for the key itself stays while a
    // key can still be taken.
    Dots().SetVemoGetKeyHintSeen();
    EXPECT_FALSE(Dots().IsVemoFriendMainMenuHint());
    EXPECT_TRUE(Dots().IsVemoGetKeyHint());
    Unlock(kFriendRow, false);
    EXPECT_FALSE(Dots().IsVemoGetKeyHint());
}

TEST_F(RedPointTest, DailyStageClock) {
    // The tests' zone is UTC+8; 2026-12-15 is a Tuesday, 2026-12-20 a Sunday.
    struct Case {
        int day, hour, minute;
        // Weekdays run from 1 for Monday to 7 for Sunday.
        std::vector<int32_t> weekDays;
        bool open;
    };
    // A stage day starts at 5:00, so Tuesday 4:59 still counts as Monday (1) and 5:00 as Tuesday
    // (2). Sunday at 4:00 is likewise Saturday (6). A list holding 0 is open on the Wednesday
    // tried here without naming its number.
    for (const Case& c : {Case{15, 4, 59, {1}, true}, Case{15, 4, 59, {2}, false}, Case{15, 5, 0, {2}, true},
                          Case{15, 5, 0, {1}, false}, Case{20, 5, 0, {7}, true}, Case{20, 4, 0, {6}, true},
                          Case{16, 12, 0, {0}, true}}) {
        DB::System()->SetSyncServerTime(static_cast<int32_t>(storetest::LocalUnix(2026, 12, c.day, c.hour, c.minute, 0)));
        EXPECT_EQ(Dots().IsDailyStageWeekDayOpen(c.weekDays), c.open) << c.day << " " << c.hour << ":" << c.minute;
    }
    // e114 is 2 hours in the sample parameters.
    struct Period {
        int hour, minute, second;
        // Start times as hour times 100 plus minute, so 1800 is 18:00.
        std::vector<int32_t> times;
        bool open;
    };
    // A start of 1200 is open from 12:00:00 up to and including 14:00:00, and shut one second
    // later. The list order counts: at 13:00, {1800, 1200} is shut because 18:00 comes first and
    // is still ahead. An empty list is open, as is one with -1 even behind a later start. 2500 and
    // 1260 are no clock times and are passed over, so 1200 decides.
    for (const Period& p : {Period{13, 0, 0, {1200, 1800}, true}, Period{14, 0, 0, {1200, 1800}, true},
                            Period{14, 0, 1, {1200, 1800}, false}, Period{15, 0, 0, {1200, 1800}, false},
                            Period{19, 30, 0, {1200, 1800}, true}, Period{11, 0, 0, {1200, 1800}, false},
                            Period{19, 30, 0, {1800, 1200}, true}, Period{13, 0, 0, {1800, 1200}, false},
                            Period{3, 0, 0, {}, true}, Period{3, 0, 0, {900, -1}, true},
                            Period{13, 0, 0, {2500, 1260, 1200}, true}}) {
        DB::System()->SetSyncServerTime(static_cast<int32_t>(storetest::LocalUnix(2026, 12, 16, p.hour, p.minute, p.second)));
        EXPECT_EQ(Dots().IsDailyStageTimePeriodOpen(p.times), p.open) << p.hour << ":" << p.minute << ":" << p.second;
    }
}

TEST_F(RedPointTest, QuizResultsAreUpdatedInPlaceAndKeepTheEventDot) {
    auto quiz = Open(7201, RAT::eRAT_PsychoTest, 3);
    EXPECT_TRUE(Dots().IsPsychoTestHint(*quiz));
    Codes();
    // Two records in one flow give a single broadcast. The first is not completed, so the event's
    // dot stays on.
    Flow(51, 1, "PsychoTestInfo = {{RecommendID = 7201, Group = 3, Result = 5, IsCompleted = false},"
                "{RecommendID = 7202, Group = 3, Result = 6, IsCompleted = true}}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{68});
    PsychoTestData* held = DB::PsychoTest()->GetPsychoTest(7201, 3);
    ASSERT_TRUE(held);
    EXPECT_TRUE(Dots().IsPsychoTestHint(*quiz));
    Flow(51, 1, "PsychoTestInfo = {{RecommendID = 7201, Group = 3, Result = 8, IsCompleted = true}}");
    // The same pointer comes back: the held record is changed in place, so a pointer taken earlier
    // stays usable and shows the new result.
    EXPECT_EQ(DB::PsychoTest()->GetPsychoTest(7201, 3), held);
    EXPECT_EQ(held->m_Result, 8);
    // Two entries, 7201 and 7202; the repeated record did not add a third.
    EXPECT_EQ(DB::PsychoTest()->PsychoTestMap().Count(), 2);
    EXPECT_FALSE(Dots().IsPsychoTestHint(*quiz));
    // A completed quiz may be set back to not completed, and its dot then returns.
    Flow(51, 1, "PsychoTestInfo = {{RecommendID = 7201, Group = 3, Result = 8, IsCompleted = false}}");
    EXPECT_TRUE(Dots().IsPsychoTestAllHint({7201}));
    Unlock(kNewVoiceRow, false);
    EXPECT_FALSE(Dots().IsPsychoTestHint(*quiz));
    // Other operations: nothing, no log.
    m_Log->Clear();
    Codes();
    // Uses an event id not seen before, so the null below shows that operation 0 stored nothing.
    Flow(51, 0, "PsychoTestInfo = {{RecommendID = 7301, Group = 1, Result = 1, IsCompleted = true}}");
    EXPECT_EQ(DB::PsychoTest()->GetPsychoTest(7301, 1), nullptr);
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(RedPointTest, DailyGiftsByGroup) {
    Codes();
    Flow(68, 0, "DailyDialogGiftInfo = {{Group = 1, Actor = 2, Stage = 3, HasReward = false, ResetTime = 99}}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{18});
    DailyDialogGiftData* gift = DB::DailyDialogGift()->GetDailyDialogGiftData(1);
    ASSERT_TRUE(gift);
    // The value is checked here so that the later 0 is known to come from the second record.
    EXPECT_EQ(gift->m_ResetTime, 99);
    DailyDialogGiftState state;
    // The home screen's service must answer from the same store and fill in the state.
    EXPECT_TRUE(HomeDailyDialogGiftService::GetDailyDialogGiftData.Call(false, 1, state));
    EXPECT_EQ(state.m_Actor, 2);
    // This record has no ResetTime. The held gift is updated in place and the missing field reads
    // as 0, so the old 99 does not survive.
    Flow(68, 0, "DailyDialogGiftInfo = {{Group = 1, Actor = 4, Stage = 1, HasReward = true}}");
    EXPECT_EQ(DB::DailyDialogGift()->GetDailyDialogGiftData(1), gift);
    EXPECT_TRUE(DB::DailyDialogGift()->HasGetDailayDialogGift(1));
    EXPECT_EQ(gift->m_ResetTime, 0);
    EXPECT_EQ(DB::DailyDialogGift()->GetDailyDialogGiftData(2), nullptr);
    // For a group without a gift the service answers false.
    EXPECT_FALSE(HomeDailyDialogGiftService::GetDailyDialogGiftData.Call(false, 2, state));
    m_Log->Clear();
    Codes();
    Flow(68, 1, "DailyDialogGiftInfo = {{Group = 2, Actor = 1, Stage = 1}}");
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(DB::DailyDialogGift()->GetDailyDialogGiftData(2), nullptr);
    // Unlike flow 51, this flow logs one error for an operation it does not know.
    EXPECT_EQ(m_Log->errors().size(), 1u);
}

// Goal tables of the event dots: a nine-grid group 9 (a single cell, a line, the
// full card), score group 9 (a stage goal, a score goal), complex group 9 (the
// target stage naming event item 301, a story mail due at 2026-12-18 16:53 local,
// an exchange priced 12 with a limit of 2, a story mail with a short time text).
std::map<std::string, std::string> EventDotSheets() {
    // Starts from the shared event sheets and adds or replaces only the tables the dots need,
    // since World swaps each named sheet as a whole.
    std::map<std::string, std::string> sheets = eventtest::EventSheets();
    sheets["MissionQueryTable"] = playertest::SampleSheet("C_Mission");
    sheets["MissionRewardQueryTable"] = playertest::SampleSheet("C_MissionReward");
    sheets["SquareupActivityQueryTable"] =
        "#class\tSquareupActivityQueryTable\n#version\t1\t1797465600\n"
        "# m_ID\tm_Group\tm_InterfaceIcon\tm_Program\tm_Type\tm_Value1\tm_Value2\tm_ConditionMsgID\tm_RewardType\t"
        "m_RewardValue1\tm_RewardValue2\tm_RewardMsgID\n"
        "91\t9\tx\t1\t3\t3\t\t0\t1\t3\t20\t0\n92\t9\tx\t12\t0\t0\t\t0\t1\t3\t20\t0\n93\t9\tx\t16\t0\t0\t\t0\t1\t3\t20\t0\n";
    // The last column sorts the goals into the groups IsScoreActivitySelectHint asks for: goal 91
    // is in group 1, goal 92 in group 2.
    sheets["ScoreActivityQueryTable"] =
        "#class\tScoreActivityQueryTable\n#version\t1\t1797465600\n"
        "# m_ID\tm_Group\tm_InterfaceIcon\tm_Program\tm_Condition\tm_Value1\tm_Value2\tm_ConditionMsgID\tm_RewardType\t"
        "m_RewardValue1\tm_RewardValue2\tm_RewardMsgID\tm_ScoreTargetType\n"
        "91\t9\tx\t1\t1\t1002\t\t0\t2\t13\t10\t0\t1\n92\t9\tx\t3\t3\t1000\t\t0\t1\t3\t50\t0\t2\n";
    // The last column is the target type passed to the mail and exchange queries. Rows 91 to 93
    // are of type 1. Row 94 is of type 2, which keeps its short time text apart from the valid one
    // in row 92.
    sheets["ComplexActivityQueryTable"] =
        "#class\tComplexActivityQueryTable\n#version\t1\t1797465600\n"
        "# m_ID\tm_Group\tm_InterfaceIcon\tm_Program\tm_Condition\tm_Value1\tm_Value2\tm_ConditionMsgID\tm_RewardType\t"
        "m_RewardValue1\tm_RewardValue2\tm_RewardMsgID\tm_ComplexTargetType\n"
        "91\t9\tx\t2\t1\t1002\t\t0\t2\t301\t10\t0\t1\n"
        "92\t9\tx\t5\t3\t0\t202612181653\t0\t1\t3\t30\t0\t1\n"
        "93\t9\tx\t4\t0\t12\t2\t0\t1\t3\t30\t0\t1\n"
        "94\t9\tx\t5\t3\t0\t2026121816\t0\t1\t3\t30\t0\t2\n";
    return sheets;
}

// Runs the dot queries against the goal tables above. Group 9 and ids from 91 exist in all three,
// so a query that read the wrong table would still find rows.
class EventDotTest : public RedPointTest {
protected:
    void SetUp() override {
        RedPointTest::SetUp();
        // Destroys the store root made by the base set-up and builds another over the replaced
        // sheets. The clock and the unlocked features belong to the old root, so both are set
        // again afterwards, in the new stores.
        World({}, EventDotSheets());
        DB::System()->SetSyncServerTime(eventtest::kNow);
        OpenFeatures();
    }
    // Stores the progress of one goal. A second call for the same event and goal replaces the
    // first, which the tests use to step through states. For an exchange goal, used is the number
    // of exchanges already made.
    static void Record(int32_t event, int32_t goal, bool canGet, bool get, int32_t used = 0) {
        auto data = std::make_shared<ActivityData>();
        data->m_CanGet = canGet;
        data->m_Get = get;
        data->m_GetTime = used;
        DB::Activity()->AddActivityData(event, goal, std::move(data));
    }
};

TEST_F(EventDotTest, GoalDotsOfEachKind) {
    auto grid = Open(8001, RAT::eRAT_SquareupActivity, 9);
    Record(8001, 91, true, false);  // a single cell: no dot
    EXPECT_FALSE(Dots().IsSquareupActivityHint(*grid));
    Record(8001, 92, true, false);
    EXPECT_TRUE(Dots().IsSquareupActivityHint(*grid));
    EXPECT_TRUE(Dots().IsSquareupAllHint({8001}));
    Unlock(kActivityRow, false);
    // The claimable goal is still recorded; the activity gate alone hides it.
    EXPECT_FALSE(Dots().IsSquareupActivityHint(*grid));
    Unlock(kActivityRow, true);

    auto score = Open(8002, RAT::eRAT_ScoreActivity, 9);
    Record(8002, 91, true, false);  // a stage goal: no dot
    EXPECT_FALSE(Dots().IsScoreActivityHint(*score));
    // A reward that can be taken but already has been gives no dot. The next record for goal 92
    // takes that back.
    Record(8002, 92, true, true);
    EXPECT_FALSE(Dots().IsScoreActivityHint(*score));
    Record(8002, 92, true, false);
    EXPECT_TRUE(Dots().IsScoreActivityHint(*score));
    // The claimable goal 92 has target type 2, so only that selection shows a dot.
    EXPECT_TRUE(Dots().IsScoreActivitySelectHint(*score, 2));
    EXPECT_FALSE(Dots().IsScoreActivitySelectHint(*score, 1));
    // A score event is not a nine-grid.
    EXPECT_FALSE(Dots().IsSquareupActivityHint(*score));
}

TEST_F(EventDotTest, StoryMailsAndExchangesOfAComplexEvent) {
    auto complex = Open(8003, RAT::eRAT_ComplexActivity, 9);
    // The same moment as the text 202612181653 in row 92, in the tests' local time.
    const int32_t due = static_cast<int32_t>(storetest::LocalUnix(2026, 12, 18, 16, 53, 0));
    DB::System()->SetSyncServerTime(due - 1);
    EXPECT_FALSE(Dots().IsComplexMailHint(*complex, 1));
    // The due second itself counts: one second earlier there is no mail.
    DB::System()->SetSyncServerTime(due);
    EXPECT_TRUE(Dots().IsComplexMailHint(*complex, 1));
    EXPECT_TRUE(Dots().IsComplexActivityHint(*complex));
    // Read: the progress record decides.
    Record(8003, 92, false, false);
    // Both flags of the record are false, so it is the record's presence that ends the mail's dot.
    EXPECT_FALSE(Dots().IsComplexMailHint(*complex, 1));
    // A time text of ten digits reads as no time.
    DB::System()->SetSyncServerTime(due + 86400 * 400);
    EXPECT_FALSE(Dots().IsComplexMailHint(*complex, 2));

    // The exchange costs 12 of item 301, twice at most.
    EXPECT_FALSE(Dots().IsComplexExchangeHint(*complex, 1));
    Flow(21, 0, "ItemInfo = {{ItemUID = 1, ItemID = 301, Amount = 11}}");
    EXPECT_FALSE(Dots().IsComplexExchangeHint(*complex, 1));
    // The same item UID with a new amount: 11 falls one short of the price, 12 meets it exactly.
    Flow(21, 0, "ItemInfo = {{ItemUID = 1, ItemID = 301, Amount = 12}}");
    EXPECT_TRUE(Dots().IsComplexExchangeHint(*complex, 1));
    // One of two exchanges is used, so the dot stays. With two used the limit is reached and it
    // goes out, though the items are still held.
    Record(8003, 93, false, false, 1);
    EXPECT_TRUE(Dots().IsComplexExchangeHint(*complex, 1));
    Record(8003, 93, false, false, 2);
    EXPECT_FALSE(Dots().IsComplexExchangeHint(*complex, 1));
}

TEST_F(EventDotTest, ExchangeShopsJudgeGoodsByPriceAndLimit) {
    auto goods = std::make_shared<ShopInfoData>();
    goods->m_nGoods_id = 77;
    goods->m_nGoods_Class = EShopGoodsClass::eSGC_TourConcert;
    goods->m_nSell = 1;
    goods->m_nPrice = 50;
    goods->m_nLimitedVariable = 3;
    // The store keeps this very object. The loop changes the sale window through goods and relies
    // on the store seeing it.
    DB::Itemmall()->AddShopData(goods);
    struct Case {
        int32_t held;
        bool sold;
        EShelvesLimitedType limit;
        int32_t soldCount;
        uint32_t begin, end;
        bool dot;
    };
    const uint32_t now = static_cast<uint32_t>(eventtest::kNow);
    // The price is 50, so 49 held is too few and 50 is enough. With a limit of 3, two sold leaves
    // one and three leaves none, while eELT_None ignores even 9 sold. A window of 0 to 0 sets no
    // bounds. Otherwise both ends are excluded: one that starts or ends exactly now is shut, and
    // now - 1 to now + 1 is open.
    for (const Case& c : {Case{49, false, {}, 0, 0, 0, false}, Case{50, false, {}, 0, 0, 0, true},
                          Case{51, false, {}, 0, 0, 0, true},
                          Case{50, true, EShelvesLimitedType::eELT_None, 9, 0, 0, true},
                          Case{50, true, static_cast<EShelvesLimitedType>(1), 2, 0, 0, true},
                          Case{50, true, static_cast<EShelvesLimitedType>(1), 3, 0, 0, false},
                          Case{50, false, {}, 0, now, now + 10, false}, Case{50, false, {}, 0, now - 1, now + 1, true},
                          Case{50, false, {}, 0, now - 10, now, false}}) {
        Player().Currency[static_cast<size_t>(ECurrencyType::eCI_TourConcert)] = c.held;
        // Removes the record of the previous row, so a row with sold = false really has none.
        DB::Itemmall()->RemoveShopSoldOutData(77);
        if (c.sold) {
            SShopSoldOutData record;
            record.m_nGoodsID = 77;
            record.m_nLimitType = c.limit;
            record.m_nSoldItemCount = c.soldCount;
            DB::Itemmall()->AddShopSoldOutData(record);
        }
        goods->m_nSellTimeBegin = c.begin;
        goods->m_nSellTimeEnd = c.end;
        EXPECT_EQ(Dots().IsTourConcertExchangeHint(), c.dot)
            << c.held << " sold " << c.sold << " " << c.soldCount << " window " << c.begin << "-" << c.end;
    }
    // The new voice shop has no goods.
    EXPECT_FALSE(Dots().IsNewVoiceExchangeHint());
}

TEST_F(EventDotTest, CalendarEventDotRunsTheFamiliesOverTheShownEvents) {
    auto quiz = Open(8004, RAT::eRAT_PsychoTest, 1);
    // Marks the quiz event as seen first, so the calendar dot below can come only from the open
    // quiz.
    for (int32_t id : {8004}) Dots().SeeCalenderRecommend(id);
    // Quiz without a completed result.
    EXPECT_TRUE(Dots().IsCalenderRecommendHint());
    EXPECT_TRUE(Dots().IsMainMenuCalendarHint());
    Flow(51, 1, "PsychoTestInfo = {{RecommendID = 8004, Group = 1, Result = 1, IsCompleted = true}}");
    // The event is seen and the quiz completed, so no family has a reason left.
    EXPECT_FALSE(Dots().IsCalenderRecommendHint());
    // A new shown event is unseen until opened.
    Open(8005, RAT::eRAT_ScoreActivity, 9);
    EXPECT_TRUE(Dots().IsCalenderRecommendHint());
    // Opening the entry through the home screen's service must reach the same flag the store
    // reads. Event 8005 has no progress records, so being unseen was its only reason for a dot.
    HomeRedPointService::SeeCalenderRecommend.Call(8005);
    EXPECT_FALSE(HomeRedPointService::IsMainMenuHint.Call(true, EMainMenuHint::Calendar));
    Unlock(kCalendarRow, false);
    // The new event is unseen and would light the dot, but the shut calendar gate holds it back.
    Open(8006, RAT::eRAT_ScoreActivity, 9);
    EXPECT_FALSE(Dots().IsMainMenuCalendarHint());
}

TEST_F(EventDotTest, DailyAndWeeklyCalendarRewards) {
    // Sample missions: 1 daily (3 stages, no unlock stage), 2 daily (unlocked by stage 1002);
    // chests: 1 daily at 20 points, 2 daily at 60, 3 weekly at 100.
    MissionDB& missions = *DB::Mission();
    EXPECT_FALSE(Dots().IsCalendarDailyRewardHint());
    // Two of the three stages are done, so there is nothing to claim yet.
    missions.UpdateDailyMission(1, 2);
    EXPECT_FALSE(Dots().IsCalendarDailyRewardHint());
    missions.UpdateDailyMission(1, 3);
    // A finished mission counts only if it is unlocked, so the expected value is taken from the
    // mission store.
    EXPECT_EQ(Dots().IsCalendarDailyRewardHint(), missions.IsMissonUnlock(1));
    missions.UpdateDailyMissionReward(1);
    EXPECT_FALSE(Dots().IsCalendarDailyRewardHint());
    // With the mission's own reward taken, the 20 points now light the dot by reaching the first
    // daily chest. Taking that chest puts it out, as the next one needs 60.
    missions.DailyActivityPoint(20);
    EXPECT_TRUE(Dots().IsCalendarDailyRewardHint());
    missions.UpdateDailyActivityReward(1);
    EXPECT_FALSE(Dots().IsCalendarDailyRewardHint());
    // One point short of the weekly chest at 100.
    missions.WeeklyActivityPoint(99);
    EXPECT_FALSE(Dots().IsCalendarWeeklyRewardHint());
    missions.WeeklyActivityPoint(100);
    EXPECT_TRUE(Dots().IsCalendarWeeklyRewardHint());
    // The weekly chest does not light the daily dot, but the main menu's calendar dot covers both.
    EXPECT_FALSE(Dots().IsCalendarDailyRewardHint());
    EXPECT_TRUE(Dots().IsMainMenuCalendarHint());
    Unlock(kCalendarRow, false);
    EXPECT_FALSE(Dots().IsCalendarWeeklyRewardHint());
    Unlock(kCalendarRow, true);
    // The points stay at 100; the dot goes out because chest 3 has been taken.
    missions.UpdateWeeklyActivityReward(3);
    EXPECT_FALSE(Dots().IsCalendarWeeklyRewardHint());
}

}  // namespace
