// The computed dots behind the home screen's buttons and the feature screens' tabs,
// and the per-event dots of the tour concert, new voice, bookmark, step, recharge
// and complex events, each against the real stores and the sample tables.
#include <gtest/gtest.h>

#include <functional>

#include "client/store/core/RedPointDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/WelfareProgress.h"
#include "client/store/items/WelfareQueryData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/StageDB.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/store/social/MailDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/store/social/TourConcertDB.h"
#include "engine/core/PlayerPrefs.h"
#include "tests/client/store/core/StoreTestSupport.h"
#include "tests/client/store/player/EventsTestSupport.h"

namespace {

using ZyDB::RedPointDB;
using RAT = ERecommendActivityType;
using S = ERedPointSystem;
using Dot = bool (RedPointDB::*)() const;

// Unlock rows: the sample table's own and, for the systems it maps to no row, one
// row each (900 + the system's number).
constexpr int32_t kActivityRow = 6, kMailRow = 27, kFriendRow = 28, kNewVoiceRow = 29;
// Fresh() opens these gates, and ExtraUnlockRows() writes one row for each. A gate that GateRow()
// sends to its default branch has to be listed here too, otherwise the row it names is never added
// by this fixture and its gate is not opened before a case.
constexpr S kExtraGates[] = {S::eRPS_1_Privilege, S::eRPS_3_Gacha,         S::eRPS_5_Cat,
                             S::eRPS_8_Part,      S::eRPS_9_Fan,           S::eRPS_11_Entertainment,
                             S::eRPS_12_Achievement, S::eRPS_13_Outdoor,   S::eRPS_16_StarTraining,
                             S::eRPS_17_CharacterState, S::eRPS_19_TourConcert};

// Gives the unlock row that Gate() opens or closes for a system. The four named systems keep the
// sample table's own rows. For the rest the row is computed, so a system with value 19 gets row
// 919, the same number ExtraUnlockRows() writes into its first column.
int32_t GateRow(S gate) {
    switch (gate) {
        case S::eRPS_14_Mail: return kMailRow;
        case S::eRPS_15_Firend: return kFriendRow;
        case S::eRPS_18_RecommendActivities: return kActivityRow;
        case S::eRPS_20_NewVoice: return kNewVoiceRow;
        default: return 900 + static_cast<int32_t>(gate);
    }
}

std::string ExtraUnlockRows() {
    std::string rows;
    // Each pass writes one tab-separated row of 20 columns: the row number first, the gate's own
    // number in column 14, and zeros or blanks elsewhere. The count of tabs is what puts the gate
    // in its column, so a tab added or lost moves it to another field.
    for (S gate : kExtraGates)
        rows += std::to_string(GateRow(gate)) + "\t0\t0\t\t\t0\t0\t0\t\t\t\t0\t0\t" +
                std::to_string(static_cast<int32_t>(gate)) + "\t0\t0\t0\t0\t\t\n";
    return rows;
}

// The event sheets, the sample map (for the daily stages) and a complex group 19 whose
// target 3 has a stage-finish goal.
std::map<std::string, std::string> Sheets() {
    std::map<std::string, std::string> sheets = eventtest::EventSheets();
    sheets["MainMapQueryTable"] = playertest::SampleSheet("C_MainMap");
    // The leading newline starts a new row even when the sheet's text ends without one. Id 1901
    // and group 19 are what the complex event test relies on: it opens event 8401 with group 19
    // and records progress for goal 1901.
    sheets["ComplexActivityQueryTable"] += "\n1901\t19\tx\t1\t2\t1002\t\t0\t1\t3\t30\t0\t3\n";
    return sheets;
}

class FeatureDotTest : public eventtest::EventTest {
protected:
    // The base SetUp has already built a world, with the event sheets alone. It is built again
    // here with the unlock rows and the map, and Fresh() comes last because the locks it opens
    // refer to those rows.
    void SetUp() override {
        EventTest::SetUp();
        World({{"SystemUnlockQueryTable", ExtraUnlockRows()}}, Sheets());
        Fresh();
    }
    // New stores with every gate open, a show still cooling down and the wish's
    // buy-ten offer seen: no home dot shows.
    void Fresh() {
        // The reset comes first, since the clock, the locks and the player's values set below
        // belong to the new stores. The server time has to be given again for the same reason: the
        // one set by the base SetUp went to the stores dropped here.
        DB::instance()->ReSet();
        DB::System()->SetSyncServerTime(eventtest::kNow);
        for (S gate : kExtraGates) Gate(gate, true);
        for (int32_t row : {kActivityRow, kMailRow, kFriendRow, kNewVoiceRow}) Unlock(row, true);
        // Any time left keeps the show's dot dark; the case for the show sets this to 0 to light
        // it.
        Player().m_ShowCDTime = 10;
        // This mark is kept in the stored settings and not in the stores, so the reset does not
        // restore it. One case deletes its key, and writing it again here keeps that case from
        // lighting the wish dot in the next one.
        Dots().SetWishBuyTenHintSeen();
    }
    // Being static, like the helpers below, lets the lambdas in the case table call it without
    // capturing the fixture.
    static RedPointDB& Dots() { return *DB::RedPoint(); }
    // The store records locks, not openings, hence the negation: Unlock(27, true) stores row 27 as
    // not locked.
    static void Unlock(int32_t row, bool open) { DB::Char()->UpdateSystemLockData(true, row, !open, true); }
    static void Gate(S gate, bool open) { Unlock(GateRow(gate), open); }
    static RedPointDB::IdSetPtr Ids(std::initializer_list<int32_t> ids) { return std::make_shared<RedPointDB::IdSet>(ids); }

    // A card-draw shelf (class 5, value 1) whose goods type value names `pool`.
    static ItemmallDB::GoodsPtr Shelf(uint32_t id, uint32_t begin, uint32_t end, uint32_t freeDraw, uint32_t pool,
                                      int16_t sell = 1) {
        // A begin of 0 means no start time, and a free draw time of 0 means the shelf has no free
        // draw. The caller gets the same object that was handed to the mall, so a test can change
        // a field, such as the sell flag, and add it again.
        auto g = std::make_shared<SShelvesInfoData>();
        g->m_nGoods_id = id;
        g->m_nGoods_Class = EShelvesGoodsClass::eSHC_CardGacha;
        g->m_nGoods_Class_Value = 1;
        g->m_nSell = sell;
        g->m_nSellTimeBegin = begin;
        g->m_nSellTimeEnd = end;
        g->m_nFreeGachaTime = freeDraw;
        g->m_kGoods_Type_Value = {pool, 0, 0, 0};
        DB::Itemmall()->AddShelveData(g);
        return g;
    }
    // Records when the free draw of a goods is ready again. The time is an absolute server second,
    // to be compared with kNow, and not a length of time.
    static void FreeDrawCoolDown(uint32_t goods, uint32_t at) {
        auto r = std::make_shared<SShelvesSoldOutData>();
        r->m_nId = goods;
        r->m_nFreePurchasesCoolDown = at;
        DB::Itemmall()->SetShelvesSoldData(r);
    }
};

// Runs one table of cases through the same four steps: nothing shows on new stores, one cause
// lights both the tab and the home button, closing the gate darkens the home button, and the tab
// then follows tabGated. A new home dot is covered by adding a row.
TEST_F(FeatureDotTest, EachHomeButtonJoinsItsTabsBehindItsFeaturesGate) {
    struct Case {
        const char* name;
        S gate;
        std::function<void()> make;  // what lights the dot
        Dot home;
        Dot tab;
        // Decides what is expected of the tab once the gate is closed. True means the tab goes
        // dark along with the home button; false means the tab stays lit and the gate is tested by
        // the home button's method alone.
        bool tabGated;  // the tab tests the gate itself
    };
    const Case cases[] = {
        {"a finished lesson", S::eRPS_8_Part,
         [] { DB::Item()->AddPartItem(std::make_unique<PartItemData>(601, EPartType::ePT_Finish, 0, 0)); },
         &RedPointDB::IsMainMenuCompanyHint, &RedPointDB::IsCompanyLessionHint, true},
        {"fans news", S::eRPS_9_Fan, [] { Dots().AddRedPoint(ERedPointType::eRPT_Fans, Ids({1})); },
         &RedPointDB::IsMainMenuCompanyHint, &RedPointDB::IsFansExpertHint, true},
        {"a male lead's news", S::eRPS_17_CharacterState,
         [] { Dots().AddRedPoint(ERedPointType::eRPT_MainCharacter, Ids({3})); }, &RedPointDB::IsMainMenuCompanyHint,
         &RedPointDB::IsFansMainHint, true},
        {"a free draw", S::eRPS_3_Gacha, [] { Shelf(5001, 0, 0, 86400, 5001); }, &RedPointDB::IsMainMenuWishHint,
         &RedPointDB::IsWishAllHint, false},
        {"the unseen buy-ten offer", S::eRPS_3_Gacha, [] { engine::PlayerPrefs::DeleteKey("WISH_BUY_TEN_HINT"); },
         &RedPointDB::IsMainMenuWishHint, &RedPointDB::IsWishBuyTenHint, false},
        {"a new memory", S::eRPS_12_Achievement, [] { Dots().AddRedPoint(ERedPointType::eRPT_Memory, Ids({2})); },
         &RedPointDB::IsMainMenuAchievementHint, &RedPointDB::IsAchievementMemoryHint, true},
        {"an achievement to claim", S::eRPS_12_Achievement,
         [] { DB::Achievement()->AchievementList().Set(1, AchievementInfo(1, 5, 1, 0)); },
         &RedPointDB::IsMainMenuAchievementHint, &RedPointDB::IsAchievementRewardAllHint, true},
        {"an outing's rewards", S::eRPS_5_Cat, [] { DB::Cat()->UpdatePetOutdoorReward(1, {501}); },
         &RedPointDB::IsMainMenuCatHint, &RedPointDB::IsCatTravelHint, false},
        {"rewards of the pet at home", S::eRPS_5_Cat,
         [] {
             // The pet has to be in the store and at home for its indoor rewards to count. A new
             // PetData is not out, so nothing more needs setting; the next test covers the pet
             // that is out and the one that is not held.
             DB::Cat()->UpdatePet(1, std::make_unique<ZyDB::PetData>());
             DB::Cat()->UpdatePetInnerReward(1, {ZyDB::CatDB::InnerReward(601, 2)});
         },
         &RedPointDB::IsMainMenuCatHint, &RedPointDB::IsCatInnerRewardHint, false},
        {"the show cooled down", S::eRPS_11_Entertainment, [this] { Player().m_ShowCDTime = 0; },
         &RedPointDB::IsMainMenuShowHint, &RedPointDB::IsShowHint, false},
        {"an outing event", S::eRPS_13_Outdoor, [] { Dots().AddRedPoint(ERedPointType::eRPT_OutDoor, Ids({4})); },
         &RedPointDB::IsMainMenuOutDoorHint, &RedPointDB::IsOutDoorHint, false},
        {"a privilege item", S::eRPS_1_Privilege,
         [] { DB::Item()->UpdateItem(EZyItemType::eIT_VIP, std::make_shared<ZyItemData>(71, 902)); },
         &RedPointDB::IsMainMenuItemmallHint, &RedPointDB::IsItemmallVIPHint, true},
        {"salary not taken", S::eRPS_16_StarTraining, [] { DB::StarTraining()->m_SalaryNotGet = 5; },
         &RedPointDB::IsMainMenuVemoHint, &RedPointDB::IsVemoTrainingHint, true},
        {"a finished training", S::eRPS_16_StarTraining,
         [] {
             auto t = std::make_shared<StarTrainingData>();
             t->m_State = StarTrainingData::eFinished;
             DB::StarTraining()->m_StarTrainingData.push_back(t);
         },
         &RedPointDB::IsMainMenuVemoHint, &RedPointDB::IsVemoTrainingHint, true},
        {"a mail with items", S::eRPS_14_Mail,
         [] {
             auto mail = std::make_shared<MailData>();
             mail->MailUID(9);
             mail->ItemDatas().push_back(std::make_shared<ZyItemData>(0, 301));
             DB::Mail()->AddMailData(mail);
         },
         &RedPointDB::IsMainMenuVemoHint, &RedPointDB::IsVemoMailHint, true},
        {"an invitation", S::eRPS_15_Firend,
         [] {
             auto f = std::make_shared<FriendData>();
             f->ID = 41;
             DB::Friend()->AddFriendData(EFriendTabType::eFTT_Accept, f);
         },
         &RedPointDB::IsMainMenuVemoHint, &RedPointDB::IsVemoAcceptFriendHint, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share one home button, for example the first three. Without new stores the
        // cause left by one case would keep that button lit, and the check for a dark dot before
        // the next cause would fail.
        Fresh();
        EXPECT_FALSE((Dots().*c.home)()) << "nothing before";
        c.make();
        EXPECT_TRUE((Dots().*c.tab)());
        EXPECT_TRUE((Dots().*c.home)());
        // The cause is still in place here, so a dark home dot can come only from the closed gate.
        Gate(c.gate, false);
        EXPECT_FALSE((Dots().*c.home)());
        EXPECT_EQ((Dots().*c.tab)(), !c.tabGated);
    }
}

TEST_F(FeatureDotTest, LessonsPetsAndMailsCountOnlyWhatWaits) {
    // One lesson is in use and the other is waiting. Neither is finished, and the finished state
    // is what the lesson case of the table above uses to light this dot.
    DB::Item()->AddPartItem(std::make_unique<PartItemData>(601, EPartType::ePT_Using, 30, 0));
    DB::Item()->AddPartItem(std::make_unique<PartItemData>(602, EPartType::ePT_Waiting, 30, 1));
    EXPECT_FALSE(Dots().IsCompanyLessionHint());
    // Indoor rewards of a pet that is out, or of a pet the store does not hold.
    DB::Cat()->UpdatePetInnerReward(7, {ZyDB::CatDB::InnerReward(601, 2)});
    EXPECT_FALSE(Dots().IsCatInnerRewardHint());
    auto out = std::make_unique<ZyDB::PetData>();
    out->m_IsOut = true;
    DB::Cat()->UpdatePet(1, std::move(out));
    DB::Cat()->UpdatePetInnerReward(1, {ZyDB::CatDB::InnerReward(601, 2)});
    EXPECT_FALSE(Dots().IsCatInnerRewardHint());
    // An outing recorded with an empty reward list leaves nothing to collect, so having a record
    // is not enough to light the dot.
    DB::Cat()->UpdatePetOutdoorReward(1, {});
    EXPECT_FALSE(Dots().IsCatTravelHint());
    // A mail without items shows nothing unless the server pushed its dot.
    auto mail = std::make_shared<MailData>();
    mail->MailUID(9);
    DB::Mail()->AddMailData(mail);
    EXPECT_FALSE(Dots().IsVemoMailHint());
    Dots().AddRedPoint(ERedPointType::eRPT_Mail, Ids({9}));
    EXPECT_TRUE(Dots().IsVemoMailHint());
    // A training still running is nothing to collect.
    auto t = std::make_shared<StarTrainingData>();
    t->m_State = StarTrainingData::eRunning;
    DB::StarTraining()->m_StarTrainingData.push_back(t);
    EXPECT_FALSE(Dots().IsVemoTrainingHint());
}

// Two kinds of dot are compared. The tab dots tell whether something waits, whether or not it has
// been looked at. The friend part of the home dot also asks whether the page has been seen, so it
// can go out while both tabs stay lit.
TEST_F(FeatureDotTest, TheNotebookDotGoesOutOnceItsFriendPagesAreSeenWhileTheTabsStay) {
    auto friendOf = [](int32_t id) {
        auto f = std::make_shared<FriendData>();
        f->ID = id;
        return f;
    };
    DB::Friend()->AddFriendData(EFriendTabType::eFTT_Friend, friendOf(31));  // no key sent to him yet
    DB::Friend()->AddFriendData(EFriendTabType::eFTT_Accept, friendOf(41));
    Dots().SetVemoSendKeyHintNotSeen();
    EXPECT_TRUE(Dots().IsVemoSendKeyHint());
    EXPECT_TRUE(Dots().IsVemoFriendMainMenuHint());
    // Two things are unseen at this point, the key that can be sent to friend 31 and the
    // invitation from 41. Marking one page seen leaves the other to hold the home dot, so both
    // marks are needed before it goes out.
    Dots().SetVemoSendKeyHintSeen();
    EXPECT_TRUE(Dots().IsVemoFriendMainMenuHint()) << "the invitation is still unseen";
    Dots().SetVemoAcceptFriendHintSeen();
    EXPECT_FALSE(Dots().IsVemoFriendMainMenuHint());
    EXPECT_FALSE(Dots().IsMainMenuVemoHint());
    EXPECT_TRUE(Dots().IsVemoSendKeyHint());
    EXPECT_TRUE(Dots().IsVemoAcceptFriendHint());
    // A key sent to him, not due again yet: nothing to send.
    DB::Friend()->AddSendKeyData(std::make_shared<FriendKeyData>(31, eventtest::kNow + 60));
    EXPECT_FALSE(Dots().IsVemoSendKeyHint());
    // A new invitation brings the home dot back.
    DB::Friend()->AddFriendData(EFriendTabType::eFTT_Accept, friendOf(42));
    EXPECT_TRUE(Dots().IsMainMenuVemoHint());
}

// Being on sale and showing a dot are separate tests. The shelf list depends on the sell flag and
// the sale times, so 5005 is in it without a free draw; the dot further needs a free draw whose
// cool-down lies in the past.
TEST_F(FeatureDotTest, ACardDrawShowsItsDotWhileOnSaleAndItsFreeDrawIsReady) {
    const uint32_t now = static_cast<uint32_t>(eventtest::kNow);
    auto open = Shelf(5001, 0, now - 100, 86400, 5001);          // no begin: on sale, whatever its end
    auto ending = Shelf(5002, now - 10, now, 86400, 5002);       // its end is this second: still on sale
    Shelf(5003, now + 1, now + 100, 86400, 5003);                // not begun
    Shelf(5004, 0, 0, 86400, 5004, 0);                           // off the shelf
    auto paid = Shelf(5005, now - 10, now + 10, 0, 5005);        // no free draw
    auto other = Shelf(5006, 0, 0, 86400, 9999);                 // names a goods the mall lacks
    std::vector<uint32_t> ids;
    for (const auto& g : Dots().GetOnSellGachaShelves()) ids.push_back(g->m_nGoods_id);
    // The order in which the shelves are returned is not part of what is checked, so the ids are
    // sorted before they are compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<uint32_t>{5001, 5002, 5005, 5006}));

    EXPECT_TRUE(Dots().IsWishHint(*ending));  // no cool-down recorded
    // The cool-down has to be strictly earlier than the server time. A value of now still blocks
    // the draw, while now - 1 frees it. The end of a sale works the other way round: shelf 5002
    // ends at now and still counts as on sale.
    FreeDrawCoolDown(5002, now);
    EXPECT_FALSE(Dots().IsWishHint(*ending)) << "a cool-down ending this second is not over";
    FreeDrawCoolDown(5002, now - 1);
    EXPECT_TRUE(Dots().IsWishHint(*ending));
    EXPECT_FALSE(Dots().IsWishHint(*paid));
    EXPECT_TRUE(Dots().IsWishHint(*other)) << "no such goods: no cool-down";

    FreeDrawCoolDown(5001, now + 50);
    FreeDrawCoolDown(5002, now + 50);
    EXPECT_FALSE(Dots().IsWishHint(*open));
    // 5001 and 5002 are cooling down and 5005 has no free draw, which leaves 5006 as the one shelf
    // that can light the joint dot. Taking it off the shelf below must therefore darken the dot.
    EXPECT_TRUE(Dots().IsWishAllHint());  // the last one still
    other->m_nSell = 0;  // taken off the shelf
    DB::Itemmall()->AddShelveData(other);
    EXPECT_FALSE(Dots().IsWishAllHint());
    // The home button also looks at the buy-ten offer, which Fresh() marked as seen, so no other
    // cause is left.
    EXPECT_FALSE(Dots().IsMainMenuWishHint());
}

TEST_F(FeatureDotTest, AnAchievementWaitsOnlyOnceTheOneBeforeItInItsGroupIsClaimed) {
    // Sample group 1: achievements 1, 2, 4 in that order, all of kind 1; 3 is of kind 2.
    auto report = [](int32_t id, int32_t complete, int32_t reward) {
        DB::Achievement()->AchievementList().Set(id, AchievementInfo(id, 0, complete, reward));
    };
    using F = EAchievementFlag;
    report(2, 1, 0);
    EXPECT_FALSE(Dots().IsAchievementRewardHint(F::eAF_Type1)) << "1 is not claimed";
    // The second argument is a position in the group counted from 0. Position 1 is achievement 2,
    // so the question is whether achievement 1 has been claimed; it has no record yet, and the
    // answer is no.
    EXPECT_FALSE(Dots().IsFrontAchievementComplete(1, 1));
    EXPECT_TRUE(Dots().IsFrontAchievementComplete(1, 0)) << "the first of a group has none before it";
    report(1, 1, 0);
    EXPECT_TRUE(Dots().IsAchievementRewardHint(F::eAF_Type1));  // 1 itself
    report(1, 1, 1);
    EXPECT_TRUE(Dots().IsAchievementRewardHint(F::eAF_Type1));  // now 2
    // With 1 and 2 claimed, 4 has nothing blocking it, yet it is not complete and shows nothing.
    // Completing it lights the dot and claiming it darkens the dot again, which clears kind 1
    // before kind 2 is tried.
    report(2, 1, 1);
    report(4, 0, 0);
    EXPECT_FALSE(Dots().IsAchievementRewardHint(F::eAF_Type1));
    report(4, 1, 0);
    EXPECT_TRUE(Dots().IsAchievementRewardHint(F::eAF_Type1));
    report(4, 1, 1);
    EXPECT_FALSE(Dots().IsAchievementRewardAllHint());
    report(3, 1, 0);
    EXPECT_FALSE(Dots().IsAchievementRewardHint(F::eAF_Type1));
    EXPECT_TRUE(Dots().IsAchievementRewardHint(F::eAF_Type2));
    EXPECT_TRUE(Dots().IsAchievementRewardAllHint());
    report(3, 1, 1);
    report(99999, 1, 0);  // a record the table lacks has no kind: no dot
    EXPECT_FALSE(Dots().IsAchievementRewardAllHint());
}

// The broadcasting channel is put under type 2 first, to show that the search goes through the
// types in order and stops at one without a list. Channel 76 lights nothing itself; it gives type
// 1 a list, so the search gets as far as 77 under type 2.
TEST_F(FeatureDotTest, TheLiveDotLooksAtTheChannelTypesInTurnAndEndsAtAMissingOne) {
    ChannelDB& channels = *DB::Channel();
    channels.GetOrNewLiveData(EChannelCharType::eECCT_Char2, 77);
    Open(7301, RAT::eRAT_Live, 77);  // channel 77 is broadcasting
    EXPECT_FALSE(Dots().IsPhoneChannelLivingHint()) << "type 1 has no list: the search ends";
    channels.GetOrNewLiveData(EChannelCharType::eECCT_Char1, 76);  // not broadcasting
    EXPECT_TRUE(Dots().IsPhoneChannelLivingHint());
    // The channel data stays in the store. Removing the open event is enough to end the broadcast,
    // because channel 77 counts as live through the event whose type value names it.
    DB::Activity()->RemoveCurrentActivity(7301);
    EXPECT_FALSE(Dots().IsPhoneChannelLivingHint());
}

TEST_F(FeatureDotTest, TheDailyStageDotNeedsItsWeekdayItsPreviousStageAndItsHours) {
    // Gold stages 5801 (Mon, Wed, Fri at 09:00 and 19:00), 5802 (every day, always) and
    // 5803 after them; the experience stage on weekends, the material one on Tuesdays and
    // Thursdays; a 2-hour period. 2026-12-14 is a Monday.
    auto at = [](int day, int hour, int minute) {
        // The hours are local time turned into a server time, so the weekday and hour under test
        // do not depend on the zone of the machine that runs them.
        DB::System()->SetSyncServerTime(static_cast<int32_t>(storetest::LocalUnix(2026, 12, day, hour, minute, 0)));
    };
    at(14, 10, 0);
    EXPECT_TRUE(Dots().IsMainMenuDailyStageHint());  // 5801 in its morning hours
    // The morning period of 5801 runs from 09:00 to 11:00, so 10:00 is inside it and 12:00 falls
    // between it and the one at 19:00. The clock stays at noon from here on, so the dot seen later
    // must come from 5802.
    at(14, 12, 0);
    EXPECT_FALSE(Dots().IsMainMenuDailyStageHint()) << "5801 closed, 5802 waits for it";
    EXPECT_FALSE(Dots().IsDailyStagePreviousStageOpen(static_cast<int32_t>(EStageType::eST_DailyGoldStage), 2));
    // The two calls differ in the fourth argument, which tells whether the stage was cleared. A
    // record of a stage that was played but not cleared does not open the next one.
    DB::Stage()->AddCompleteStageData(5801, 100, 0, false, false, 1, 0, nullptr);
    EXPECT_FALSE(Dots().IsMainMenuDailyStageHint()) << "played, not cleared";
    DB::Stage()->AddCompleteStageData(5801, 100, 0, true, false, 1, 0, nullptr);
    EXPECT_TRUE(Dots().IsMainMenuDailyStageHint());
    EXPECT_TRUE(Dots().IsDailyStagePreviousStageOpen(static_cast<int32_t>(EStageType::eST_DailyGoldStage), 2));
    // Clearing 5801 opens the second stage and no more: the third waits for 5802, which has no
    // record. The first has nothing before it and is open from the start.
    EXPECT_FALSE(Dots().IsDailyStagePreviousStageOpen(static_cast<int32_t>(EStageType::eST_DailyGoldStage), 3));
    EXPECT_TRUE(Dots().IsDailyStagePreviousStageOpen(static_cast<int32_t>(EStageType::eST_DailyGoldStage), 1));
    EXPECT_FALSE(Dots().IsDailyStagePreviousStageOpen(99, 2)) << "a type without daily stages";
}

// --- event dots ---

TEST_F(FeatureDotTest, ATourShowsItsDotForAStageRewardADispatchOrAnEmptyGuardSlot) {
    auto tour = Open(8101, RAT::eRAT_TourConcert, 4);
    TourConcertDB& t = *DB::TourConcert();
    // A tour is identified by its event and its group together, and the stage, guard and dispatch
    // records below are all stored under this pair.
    const ConcertKey key(8101, 4);
    ASSERT_FALSE(t.m_ProtectCards.contains(key));
    // The query has a side effect: it creates the guard record with two empty slots, {0, 0}, when
    // there is none. The check just above has to run before it, and the one just below shows what
    // it left behind.
    EXPECT_TRUE(Dots().IsTourConcertHint(*tour)) << "not yet opened: its guard slots are empty";
    EXPECT_TRUE(t.m_ProtectCards.contains(key)) << "asking made the record";
    EXPECT_EQ(t.GetProtectMember(key), (std::vector<int32_t>{0, 0}));
    t.ChangeProtectMember(key, {1001, 0});
    EXPECT_TRUE(Dots().IsTourConcertProtectCardHint(8101, 4));
    // Both slots have to be filled for the guard dot to go out, as one zero is enough to light it.
    // They stay filled from here on, so that stage rewards and dispatches are tested alone.
    t.ChangeProtectMember(key, {1001, 1002});
    EXPECT_FALSE(Dots().IsTourConcertHint(*tour));

    t.AddTourConcertStageData(key, 1, std::make_shared<TourConcertData>(1, true, true));
    t.AddTourConcertStageData(key, 2, std::make_shared<TourConcertData>(2, false, false));
    EXPECT_FALSE(Dots().IsTourConcertHint(*tour));
    t.AddTourConcertStageData(key, 2, std::make_shared<TourConcertData>(2, true, false));
    EXPECT_TRUE(Dots().IsTourConcertStageAllHint(8101, 4));
    EXPECT_TRUE(Dots().IsTourConcertAllHint({8101}));
    // The reward of stage 2 is now taken, so in the loop below the dispatch state alone decides
    // the dot.
    t.AddTourConcertStageData(key, 2, std::make_shared<TourConcertData>(2, true, true));

    using DS = EDispatchState;
    // Each pass stores a new map holding one dispatch, so states do not add up. The order matters
    // for the gate check after the loop: the last state lights the dot, and it is the closed gate
    // that darkens it.
    for (auto [state, dot] : {std::pair{DS::eDS_Executing, false}, std::pair{DS::eDS_AllFinish, false},
                              std::pair{DS::eDS_None, true}, std::pair{DS::eDS_WaitReward, true}}) {
        auto d = std::make_shared<DisPatchData>();
        d->m_ID = 1;
        d->m_State = state;
        TourConcertDB::DispatchMap dispatches;
        dispatches.Set(1, d);
        t.AddDispatchData(key, std::move(dispatches));
        EXPECT_EQ(Dots().IsTourConcertHint(*tour), dot) << static_cast<int>(state);
    }
    Gate(S::eRPS_19_TourConcert, false);
    EXPECT_FALSE(Dots().IsTourConcertHint(*tour));
    Gate(S::eRPS_19_TourConcert, true);
    // The same group under another event is another tour; another type is no tour.
    auto score = Open(8102, RAT::eRAT_ScoreActivity, 4);
    EXPECT_FALSE(Dots().IsTourConcertHint(*score));
    EXPECT_FALSE(Dots().IsTourConcertAllHint({8102}));
}

TEST_F(FeatureDotTest, NewVoiceBookmarkAndStepEventsShowWhatWaits) {
    auto voice = Open(8201, RAT::eRAT_NewVoice, 1);
    EXPECT_FALSE(Dots().IsNewVoiceHint(*voice));
    DB::NewVoice()->UpdatePlayerNewVoiceData(8201, 0, 0);
    EXPECT_FALSE(Dots().IsNewVoiceHint(*voice));
    DB::NewVoice()->UpdatePlayerNewVoiceData(8201, 2, 0);
    EXPECT_TRUE(Dots().IsNewVoiceHint(*voice));
    EXPECT_TRUE(Dots().IsNewVoiceAllHint({8201}));
    // The event still has something waiting when its system is locked. The general dot obeys the
    // lock, while the start dot answers for the event without it.
    Unlock(kNewVoiceRow, false);
    EXPECT_FALSE(Dots().IsNewVoiceHint(*voice));
    EXPECT_TRUE(Dots().IsNewVoiceStartHint(*voice));

    // Bookmark group 7: mission 1 on tab 1, missions 2 and 3 on tab 2.
    WelfareDB& w = *DB::Welfare();
    for (auto [id, tab] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 2}}) {
        auto row = std::make_shared<BookmarkQueryData>();
        row->m_ID = id;
        row->m_Group = 7;
        row->m_Numbering = tab;
        w.AddBookmarkQueryData(row);
    }
    auto bookmark = Open(8202, RAT::eRAT_Bookmark, 7);
    EXPECT_FALSE(Dots().IsBookmarkHint(*bookmark));
    w.AddBookmarkData(8202, 3, WelfareData(1, false, false, 0, 0));
    EXPECT_FALSE(Dots().IsBookmarkHint(*bookmark));
    // The two flags say that the mission can be claimed and that it has been. The dot needs the
    // first without the second, which is why neither the call before this one nor the one that
    // marks it taken shows anything.
    w.AddBookmarkData(8202, 3, WelfareData(1, true, false, 0, 0));
    EXPECT_TRUE(Dots().IsBookmarkHint(*bookmark));
    EXPECT_TRUE(Dots().IsBookmarkAllHint({8202}));
    EXPECT_TRUE(Dots().IsBookmarkCompletedHint(*bookmark, 2, nullptr));  // its rows looked up
    EXPECT_FALSE(Dots().IsBookmarkCompletedHint(*bookmark, 1, nullptr));
    EXPECT_FALSE(Dots().IsBookmarkCompletedHint(*bookmark, 5, nullptr)) << "no such tab";
    const std::vector<int32_t> tabOne{1};
    // A list passed in takes the place of the lookup by tab. Tab 2 has mission 3 waiting, but the
    // list names mission 1, which has no progress, so the answer is no.
    EXPECT_FALSE(Dots().IsBookmarkCompletedHint(*bookmark, 2, &tabOne)) << "the rows given count";
    Unlock(kActivityRow, false);
    EXPECT_FALSE(Dots().IsBookmarkHint(*bookmark));
    Unlock(kActivityRow, true);
    w.AddBookmarkData(8202, 3, WelfareData(1, true, true, 0, 0));
    EXPECT_FALSE(Dots().IsBookmarkHint(*bookmark));

    // Step group 3: steps 1 and 2.
    for (auto [id, step] : {std::pair{11, 1}, std::pair{12, 2}}) {
        auto row = std::make_shared<StepQueryData>();
        row->m_ID = id;
        row->m_Group = 3;
        row->m_Step = step;
        w.AddStepQueryData(row);
    }
    auto steps = Open(8203, RAT::eRAT_Step, 3);
    auto none = Open(8204, RAT::eRAT_Step, 4);  // a group without rows
    EXPECT_FALSE(Dots().IsStepHint(*steps));
    // Progress is stored under the row's id, 12, and not under its step number, 2.
    w.AddStepData(8203, 12, WelfareData(5, true, false, 0, 0));
    EXPECT_TRUE(Dots().IsStepHint(*steps));
    // Event 8204 comes first and its group has no rows. It must not end the search, or the waiting
    // step of 8203 would be missed.
    EXPECT_TRUE(Dots().IsStepAllHint({8204, 8203}));
    EXPECT_FALSE(Dots().IsStepHint(*none));
    EXPECT_FALSE(Dots().IsStepHint(*bookmark)) << "a bookmark event is no step event";
    w.AddStepData(8203, 12, WelfareData(5, true, true, 0, 0));
    EXPECT_FALSE(Dots().IsStepAllHint({8204, 8203}));
}

TEST_F(FeatureDotTest, ARechargeMilestoneDotNeedsAShownEventAndAReachedTierNotTaken) {
    ItemmallDB& mall = *DB::Itemmall();
    auto tier = [&](uint32_t milestone, uint32_t exp) {
        RechargeInfoData row;
        row.m_nGoods_id = milestone;
        row.m_nReward_group = 1;
        row.m_nExp = exp;
        mall.AddRechargeData(row);
    };
    tier(1, 300);
    // If this row's need of 0 counted, milestone 1 would be reached at any amount and the case
    // with 299 below would show a dot.
    tier(1, 0);  // a second reward of the first milestone: only the first row's need counts
    tier(2, 600);
    // The recharge events are found by their type value among the shown ids.
    Define(8301, RAT::eRAT_RechargeReward, 8301);
    Define(8302, RAT::eRAT_RechargeReward, 5);
    mall.RechargeExp = 1000;
    EXPECT_FALSE(Dots().IsCalendarRechargeRewardHint({8302})) << "8302 is no type value";
    EXPECT_FALSE(Dots().IsCalendarRechargeRewardHint({}));
    struct Case {
        uint32_t exp;
        std::vector<int32_t> taken;
        bool dot;
    } cases[] = {{299, {}, false}, {300, {}, true}, {300, {1}, false}, {600, {1}, true}, {600, {1, 2}, false},
                 {5000, {1, 2}, false}};
    for (const Case& c : cases) {
        // Results from the previous case are dropped first, so that the milestones listed as taken
        // are exactly those of this case. With {600, {1}} milestone 2 is reached and not taken,
        // and the dot shows; once 2 is taken as well it goes out.
        mall.ClearRechargeResult();
        for (int32_t id : c.taken) mall.AddRechargeResultData({id, true});
        mall.RechargeExp = c.exp;
        EXPECT_EQ(Dots().IsCalendarRechargeRewardHint({8301}), c.dot) << c.exp << " with " << c.taken.size() << " taken";
    }
    mall.ClearRechargeResult();
    // A result record alone does not make a milestone taken; its flag has to say so.
    mall.AddRechargeResultData({1, false});  // a state that says not taken
    mall.RechargeExp = 300;
    EXPECT_TRUE(Dots().IsCalendarRechargeRewardHint({8302, 8301}));
}

TEST_F(FeatureDotTest, AComplexEventShowsAFinishedStageGoalAndItsPendingStoryEvents) {
    auto complex = Open(8401, RAT::eRAT_ComplexActivity, 19);  // target 3: a stage-finish goal 1901
    EXPECT_FALSE(Dots().IsComplexFinishHint(*complex, 3));
    Progress(8401, 1901, true, true);
    EXPECT_FALSE(Dots().IsComplexFinishHint(*complex, 3)) << "taken";
    Progress(8401, 1901, true, false);
    EXPECT_TRUE(Dots().IsComplexFinishHint(*complex, 3));
    EXPECT_FALSE(Dots().IsComplexFinishHint(*complex, 2));
    // The goal's dot is passed upwards through three wider methods: the one for a target, the one
    // for the event and the one for a list of events. The first two of these test the activity
    // gate, as the locked checks below show, while the goal's own method does not.
    EXPECT_TRUE(Dots().IsComplexActivitySelectHint(*complex, 3));
    EXPECT_TRUE(Dots().IsComplexActivityHint(*complex));
    EXPECT_TRUE(Dots().IsComplexActivityAllHint({8401}));
    Unlock(kActivityRow, false);
    EXPECT_TRUE(Dots().IsComplexFinishHint(*complex, 3)) << "it has no gate of its own";
    EXPECT_FALSE(Dots().IsComplexActivitySelectHint(*complex, 3));
    EXPECT_FALSE(Dots().IsComplexActivityHint(*complex));
    Unlock(kActivityRow, true);
    // Taking the goal's reward removes the first cause, so the event dot at the end can come only
    // from the waiting story event.
    Progress(8401, 1901, true, true);

    // Story events waiting for a target.
    EXPECT_FALSE(Dots().IsComplexEventHint(*complex, 2));
    DB::Activity()->AddComplexeEventList(8401, 2, {});
    EXPECT_FALSE(Dots().IsComplexEventHint(*complex, 2)) << "an empty list";
    DB::Activity()->AddComplexeEventList(8401, 2, {5});
    EXPECT_TRUE(Dots().IsComplexEventHint(*complex, 2));
    EXPECT_TRUE(Dots().IsComplexActivityHint(*complex));
    EXPECT_FALSE(Dots().IsComplexEventHint(*complex, 1));
}

}  // namespace
