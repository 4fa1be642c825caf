// The notification dots: pushed sets, the feature gate, seen flags and the daily
// reset, the calendar entries, flow 47, the computed dot families, and the quiz
// and daily gift flows 51 and 68, through real Lua and the real dispatcher.
#include <gtest/gtest.h>

#include "client/store/core/RedPointDB.h"
#include "client/store/core/UpdateRedPointData.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/player/PsychoTestDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/store/social/MailDB.h"
#include "client/ui/framework/home/HomeServices.h"
#include "engine/assets/Resources.h"
#include "tests/client/store/player/EventsTestSupport.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace {

using ZyDB::RedPointDB;
using RAT = ERecommendActivityType;
using S = ERedPointSystem;

// Unlock rows of the sample table by the system they gate.
constexpr int32_t kPhoneRow = 4, kCalendarRow = 26, kMailRow = 27, kFriendRow = 28, kNewVoiceRow = 29;

class RedPointTest : public eventtest::EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        OpenFeatures();
    }
    static void OpenFeatures() {
        for (int32_t row : {kPhoneRow, kCalendarRow, kMailRow, kFriendRow, kNewVoiceRow}) Unlock(row, true);
    }
    // A return to login: new stores, the features open again.
    static void Relogin() {
        DB::instance()->ReSet();
        OpenFeatures();
    }
    RedPointDB& Dots() { return *DB::RedPoint(); }
    static void Unlock(int32_t row, bool open) { DB::Char()->UpdateSystemLockData(true, row, !open, true); }
    static RedPointDB::IdSetPtr Ids(std::initializer_list<int32_t> ids) { return std::make_shared<RedPointDB::IdSet>(ids); }
    void RebuildScreenManager() {
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        UIManager::LoadUI<playertest::RecordingHome>(UIName::EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(UIName::EUI::ui_menu); }));
        Codes();
    }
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
    EXPECT_EQ(Dots().GetRedPointByType(ERedPointType::eRPT_Line), given);
    Dots().AddRedPoint(ERedPointType::eRPT_Line, Ids({9}));
    EXPECT_EQ(*given, (RedPointDB::IdSet{5, 7, 9}));

    Dots().RemoveRedPoint(ERedPointType::eRPT_News, {1});
    EXPECT_FALSE(Dots().RedPointMap().contains(ERedPointType::eRPT_News));
    EXPECT_EQ(Dots().GetRedPointByType(ERedPointType::eRPT_News), nullptr);
    EXPECT_FALSE(Dots().HasRedPoint(ERedPointType::eRPT_News, 1));

    Dots().RemoveRedPoint(ERedPointType::eRPT_Line, {5, 7, 9});
    EXPECT_TRUE(Dots().RedPointMap().contains(ERedPointType::eRPT_Line));
    EXPECT_EQ(Dots().GetRedPointByType(ERedPointType::eRPT_Line), nullptr);
    EXPECT_FALSE(Dots().HasRedPoint(ERedPointType::eRPT_Line, 5));
}

TEST_F(RedPointTest, FeatureGateFollowsTheFirstMappedRowAndTheLockList) {
    EXPECT_TRUE(Dots().IsRedPointSystemUnlock(S::eRPS_7_Phone));
    Unlock(kPhoneRow, false);
    EXPECT_FALSE(Dots().IsRedPointSystemUnlock(S::eRPS_7_Phone));
    // No row maps the pet: unlocked.
    EXPECT_TRUE(Dots().IsRedPointSystemUnlock(S::eRPS_5_Cat));
    // Rows 3 and 7 both map system 4; row 3 (the first) decides.
    Unlock(3, true);
    Unlock(7, false);
    EXPECT_TRUE(Dots().IsRedPointSystemUnlock(S::eRPS_4_Card));
    Unlock(3, false);
    Unlock(7, true);
    EXPECT_FALSE(Dots().IsRedPointSystemUnlock(S::eRPS_4_Card));
    // A row missing from the lock list counts as unlocked.
    DB::Char()->GetSystemLockData().LockList().clear();
    EXPECT_TRUE(Dots().IsRedPointSystemUnlock(S::eRPS_7_Phone));
}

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
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Vemo_GET_KEY_HINT"));
}

TEST_F(RedPointTest, DailyResetNeedsTenCardPayAndClearsBookmarkAndStepFlags) {
    Open(7001, RAT::eRAT_Bookmark, 1);
    Open(7002, RAT::eRAT_Step, 1);
    Open(7003, RAT::eRAT_ScoreActivity, 1);
    ASSERT_EQ(DB::Activity()->GetShowActivities(false).size(), 3u);
    for (int32_t cardPay : {9, 10}) {
        Dots().SetWishBuyTenHintSeen();
        for (int32_t id : {7001, 7002, 7003}) Dots().SeeCalenderRecommend(id);
        Player().SetCardPay(cardPay);
        Flow(34, 3, "SignInfo = {SignDay = 2}");
        EXPECT_EQ(Dots().IsWishBuyTenHint(), cardPay >= 10) << cardPay;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RECOMMEND_ACTIVITY_HAS_SEEN_7001", -1), 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RECOMMEND_ACTIVITY_HAS_SEEN_7002", -1), 0);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RECOMMEND_ACTIVITY_HAS_SEEN_7003", -1), 1);
        // The cache keeps the seen state until the next login.
        EXPECT_FALSE(Dots().IsCalenderRecommendSeenHint(7001));
    }
    Relogin();
    Open(7001, RAT::eRAT_Bookmark, 1);
    Open(7003, RAT::eRAT_ScoreActivity, 1);
    EXPECT_TRUE(DB::RedPoint()->IsCalenderRecommendSeenHint(7001));
    EXPECT_FALSE(DB::RedPoint()->IsCalenderRecommendSeenHint(7003));
}

TEST_F(RedPointTest, CalendarEntriesBroadcastOnceAndForgetEndedEvents) {
    Open(7101, RAT::eRAT_ScoreActivity, 1);
    Define(7102, RAT::eRAT_ScoreActivity, 1);  // ended: held but not shown
    Open(7103, RAT::eRAT_PetTreasure, 1);
    engine::PlayerPrefs::SetInt("RECOMMEND_ACTIVITY_HAS_SEEN_7102", 1);
    EXPECT_TRUE(Dots().IsCalenderRecommendSeenHint(7101));
    EXPECT_FALSE(Dots().IsCalenderRecommendSeenHint(7103));
    EXPECT_FALSE(Dots().IsCalenderRecommendSeenHint(9999));
    Codes();
    Dots().SeeCalenderRecommend(7101);
    Dots().SeeCalenderRecommend(7101);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{67, 68, 11}));
    EXPECT_FALSE(Dots().IsCalenderRecommendSeenHint(7101));

    // The calendar event dot cleans up the flag of the ended event, only while unlocked.
    Unlock(kCalendarRow, false);
    EXPECT_FALSE(Dots().IsCalenderRecommendHint());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("RECOMMEND_ACTIVITY_HAS_SEEN_7102"));
    EXPECT_FALSE(Dots().IsCalenderRecommendSeenHint(7101));
    Unlock(kCalendarRow, true);
    Dots().IsCalenderRecommendHint();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RECOMMEND_ACTIVITY_HAS_SEEN_7102"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("RECOMMEND_ACTIVITY_HAS_SEEN_7101"));

    // Without a screen manager the flag is still written, nothing is told.
    Open(7104, RAT::eRAT_ScoreActivity, 1);
    DropScreenManager();
    Dots().SeeCalenderRecommend(7104);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RECOMMEND_ACTIVITY_HAS_SEEN_7104", 0), 1);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(RedPointTest, Flow47BroadcastsEachCodeOnceInFirstAddedOrder) {
    Flow(47, 1, RedPointChunk({{1, {11, 12, 11}}, {9, {1}}, {1, {13}}}));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{31, 11, 27}));
    EXPECT_EQ(*Dots().GetRedPointByType(ERedPointType::eRPT_Line), (RedPointDB::IdSet{11, 12, 13}));

    struct Case {
        int32_t op, type;
        std::vector<int32_t> codes;
    };
    for (const Case& c : {Case{1, 10, {}}, Case{1, 21, {11}}, Case{1, 15, {}}, Case{1, 8, {83}}, Case{1, 7, {94}},
                          Case{1, 6, {62}}, Case{1, 5, {39}}, Case{1, 4, {37}}, Case{1, 3, {35}}, Case{1, 2, {33}},
                          Case{2, 3, {35}}, Case{3, 1, {}}, Case{0, 1, {}}}) {
        m_Log->Clear();
        Flow(47, c.op, RedPointChunk({{c.type, {1}}}));
        EXPECT_EQ(Codes(), c.codes) << "op " << c.op << " type " << c.type;
        EXPECT_TRUE(m_Log->errors().empty());
    }
    // Operation 3 changed nothing; the removal of type 3 emptied it.
    EXPECT_EQ(Dots().GetRedPointByType(ERedPointType::eRPT_Record), nullptr);
    // A removal of a type never held still tells its screens.
    Flow(47, 2, RedPointChunk({{4, {}}, {4, {}}}));
    EXPECT_EQ(Codes(), std::vector<int32_t>{37});
}

TEST_F(RedPointTest, Flow47KeepsCodesUntilAScreenManagerExists) {
    DropScreenManager();
    Flow(47, 1, RedPointChunk({{21, {900}}, {2, {4}}}));
    EXPECT_TRUE(Dots().HasRedPoint(ERedPointType::eRPT_Mail, 900));
    RebuildScreenManager();
    Flow(47, 1, RedPointChunk({{1, {3}}, {21, {901}}}));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{11, 33, 31}));
    // Records arriving without the store root add nothing and no code.
    engine::DestroyImmediate(DB::instance());
    Flow(47, 1, RedPointChunk({{3, {1}}}));
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(ZyNetwork::UpdateRedPointData::RefreshSet().empty());
}

TEST_F(RedPointTest, DotFamiliesFollowStoresAndGates) {
    // Pushed types against their dots, gate open and shut.
    struct Case {
        ERedPointType type;
        int32_t row;
        bool (RedPointDB::*dot)() const;
    };
    for (const Case& c : {Case{ERedPointType::eRPT_Line, kPhoneRow, &RedPointDB::IsPhoneMessageHint},
                          Case{ERedPointType::eRPT_FB, kPhoneRow, &RedPointDB::IsPhoneFBHint},
                          Case{ERedPointType::eRPT_Record, kPhoneRow, &RedPointDB::IsPhoneRecordHint},
                          Case{ERedPointType::eRPT_News, kPhoneRow, &RedPointDB::IsPhoneNewsHint},
                          Case{ERedPointType::eRPT_Channel, kPhoneRow, &RedPointDB::IsPhoneChannelHint},
                          Case{ERedPointType::eRPT_Channel, kPhoneRow, &RedPointDB::IsMainMenuPhoneHint},
                          Case{ERedPointType::eRPT_Mail, kMailRow, &RedPointDB::IsVemoMailHint},
                          Case{ERedPointType::eRPT_Mail, kMailRow, &RedPointDB::IsMainMenuVemoHint}}) {
        DB::instance()->ReSet();
        Unlock(c.row, true);
        EXPECT_FALSE((Dots().*c.dot)()) << static_cast<int>(c.type);
        Dots().AddRedPoint(c.type, Ids({1}));
        EXPECT_TRUE((Dots().*c.dot)()) << static_cast<int>(c.type);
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
    EXPECT_FALSE(Dots().IsFansMainHint());
    EXPECT_TRUE(Dots().IsFansManCharacterHint(2));
    Dots().AddRedPoint(ERedPointType::eRPT_MainCharacter, Ids({4}));
    EXPECT_TRUE(Dots().IsFansMainHint());
    // The show's cool-down.
    Player().m_ShowCDTime = 1;
    EXPECT_FALSE(Dots().IsShowHint());
    Player().m_ShowCDTime = 0;
    EXPECT_TRUE(Dots().IsShowHint());
}

TEST_F(RedPointTest, ReceivedKeysShowWhileBelowTheDailyLimit) {
    // e506 is 30 in the sample parameters.
    for (int32_t taken : {0, 29, 30, 31}) {
        Relogin();
        DB::Friend()->AddKeyData(std::make_shared<FriendKeyData>(31, 0));
        DB::Friend()->GetKeyTimes = taken;
        EXPECT_EQ(Dots().IsVemoGetKeyHint(), taken < 30) << taken;
        Dots().SetVemoGetKeyHintSeen();
        EXPECT_FALSE(Dots().IsVemoFriendMainMenuHint() && taken >= 30) << taken;
    }
    Relogin();
    DB::Friend()->AddKeyData(std::make_shared<FriendKeyData>(31, 0));
    EXPECT_TRUE(Dots().IsVemoFriendMainMenuHint());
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
        std::vector<int32_t> weekDays;
        bool open;
    };
    for (const Case& c : {Case{15, 4, 59, {1}, true}, Case{15, 4, 59, {2}, false}, Case{15, 5, 0, {2}, true},
                          Case{15, 5, 0, {1}, false}, Case{20, 5, 0, {7}, true}, Case{20, 4, 0, {6}, true},
                          Case{16, 12, 0, {0}, true}}) {
        DB::System()->SetSyncServerTime(static_cast<int32_t>(storetest::LocalUnix(2026, 12, c.day, c.hour, c.minute, 0)));
        EXPECT_EQ(Dots().IsDailyStageWeekDayOpen(c.weekDays), c.open) << c.day << " " << c.hour << ":" << c.minute;
    }
    // e114 is 2 hours in the sample parameters.
    struct Period {
        int hour, minute, second;
        std::vector<int32_t> times;
        bool open;
    };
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
    Flow(51, 1, "PsychoTestInfo = {{RecommendID = 7201, Group = 3, Result = 5, IsCompleted = false},"
                "{RecommendID = 7202, Group = 3, Result = 6, IsCompleted = true}}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{68});
    PsychoTestData* held = DB::PsychoTest()->GetPsychoTest(7201, 3);
    ASSERT_TRUE(held);
    EXPECT_TRUE(Dots().IsPsychoTestHint(*quiz));
    Flow(51, 1, "PsychoTestInfo = {{RecommendID = 7201, Group = 3, Result = 8, IsCompleted = true}}");
    EXPECT_EQ(DB::PsychoTest()->GetPsychoTest(7201, 3), held);
    EXPECT_EQ(held->m_Result, 8);
    EXPECT_EQ(DB::PsychoTest()->PsychoTestMap().Count(), 2);
    EXPECT_FALSE(Dots().IsPsychoTestHint(*quiz));
    Flow(51, 1, "PsychoTestInfo = {{RecommendID = 7201, Group = 3, Result = 8, IsCompleted = false}}");
    EXPECT_TRUE(Dots().IsPsychoTestAllHint({7201}));
    Unlock(kNewVoiceRow, false);
    EXPECT_FALSE(Dots().IsPsychoTestHint(*quiz));
    // Other operations: nothing, no log.
    m_Log->Clear();
    Codes();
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
    EXPECT_EQ(gift->m_ResetTime, 99);
    DailyDialogGiftState state;
    EXPECT_TRUE(HomeDailyDialogGiftService::GetDailyDialogGiftData.Call(false, 1, state));
    EXPECT_EQ(state.m_Actor, 2);
    Flow(68, 0, "DailyDialogGiftInfo = {{Group = 1, Actor = 4, Stage = 1, HasReward = true}}");
    EXPECT_EQ(DB::DailyDialogGift()->GetDailyDialogGiftData(1), gift);
    EXPECT_TRUE(DB::DailyDialogGift()->HasGetDailayDialogGift(1));
    EXPECT_EQ(gift->m_ResetTime, 0);
    EXPECT_EQ(DB::DailyDialogGift()->GetDailyDialogGiftData(2), nullptr);
    EXPECT_FALSE(HomeDailyDialogGiftService::GetDailyDialogGiftData.Call(false, 2, state));
    m_Log->Clear();
    Codes();
    Flow(68, 1, "DailyDialogGiftInfo = {{Group = 2, Actor = 1, Stage = 1}}");
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(DB::DailyDialogGift()->GetDailyDialogGiftData(2), nullptr);
    EXPECT_EQ(m_Log->errors().size(), 1u);
}

}  // namespace
