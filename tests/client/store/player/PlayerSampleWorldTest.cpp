// The player stores against the sample world: the packed sample scripts on the real
// network core, the sample server, and every flow through the client's dispatcher.
#include <gtest/gtest.h>

#include "client/store/core/DB.h"
#include "client/store/player/AvatarFrameDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/MemoryDB.h"
#include "client/store/player/MissionDB.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/player/TeamDB.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/MissionQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/GameObject.h"
#include "tests/client/store/player/PlayerTestSupport.h"
#include "tests/support/SampleWorldLogin.h"

namespace {

// Logs in to the sample server and checks what its flows leave in the player stores. A test sends
// a request with Run, waits with Until for a new flow or a changed store value, and then reads the
// stores. The derived fixtures change the account or add tables, and so reuse the same login.
// References to store records stay in use across requests, so they show live values; anything to
// be compared later is copied beforehand.
class PlayerSampleWorldTest : public zytest::SampleWorldLogin {
protected:
    std::map<std::string, std::string> Sheets() override {
        std::map<std::string, std::string> sheets;
        // Table class on the left, sample sheet on the right. A table not listed here is not
        // loaded by this fixture, which is why the mission fixture adds its own.
        for (const auto& [cls, asset] : std::map<std::string, std::string>{
                 {"CardQueryTable", "C_Card"}, {"AbilityQueryTable", "C_ZyAbility"},
                 {"CardSublimationQueryTable", "C_CardSublimation"}, {"LevelQueryTable", "C_ZyLevel"},
                 {"FavorQueryTable", "C_Favor"}, {"ExpertQueryTable", "C_Expert"}, {"ParameterQueryTable", "C_Parameter"},
                 {"TextQueryTable", "C_ZyText"}, {"AllAttrQueryTable", "C_ZyAllAttr"}, {"SystemUnlockQueryTable", "C_SystemUnlock"},
                 {"PushQueryTable", "C_Push"}, {"CharStateQueryTable", "C_CharState"}})
            sheets[cls] = playertest::SampleSheet(asset);
        return sheets;
    }
    // Each fixture in this file names a different account. Starting values such as the third
    // lead's 30 points hold for an account that other tests have not changed.
    std::string Account() const override { return "player-e2e"; }
};

TEST_F(PlayerSampleWorldTest, TheLoginFillsThePlayerStoresAndALevelUpQueuesItsNotice) {
    // The login must bring each of these flows at least once; some may come more often, so later
    // steps compare counts and do not expect fixed ones.
    for (int32_t flow : {8, 7, 11, 34, 9, 10, 23, 40, 43, 60, 24, 27}) EXPECT_GE(Count(flow), 1u) << "flow " << flow;
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << "flow " << f.flow;
    const CharData& player = *DB::Char()->GetCharData();
    EXPECT_EQ(player.Name(), "星野光");
    EXPECT_EQ(player.ServerID(), 1);
    EXPECT_EQ(player.Gold(), 12800);
    EXPECT_EQ(player.Diamond(), 400);
    EXPECT_EQ(player.MainKey().Keys(), 30);
    EXPECT_EQ(player.CharKizu[1], 120);
    // Every day of the month before today but the missed 4th, 13th and 22nd.
    std::vector<int32_t> signedDays;
    // The remainder 4 marks days 4, 13 and 22. Day 31 has it too but is not reached, since the
    // loop stops before today. On the first of a month the list is empty.
    for (int32_t d = 1; d < player.SigninDay(); ++d)
        if (d % 9 != 4) signedDays.push_back(d);
    EXPECT_EQ(player.RewardStatus(), signedDays);
    // Day 2 was signed afterwards, and it counts once it lies in the past: on day 2 the list is
    // still empty, from day 3 on it holds 2.
    EXPECT_EQ(player.AfterSignStatus(), player.SigninDay() > 2 ? std::vector<int32_t>{2} : std::vector<int32_t>{});
    EXPECT_EQ(DB::Card()->Cards().size(), 12u);
    EXPECT_EQ(DB::Card()->GetCardByID(1004)->Num, 3);
    EXPECT_EQ(DB::Card()->GetCardByID(1006)->SublimateData.UnlockList, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(DB::Team()->GetTeamData(6)->GetTeamIDList(), (std::vector<int32_t>{1002, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DB::Card()->ExpertTeam(), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(DB::Char()->GetRelationValueByTypeID(ECharType::ECT_Man, 1), 420);
    EXPECT_TRUE(DB::Memory()->IsUnlock(1));
    EXPECT_TRUE(DB::AvatarFrame()->HasAvatarFrame(999));
    EXPECT_EQ(player.m_ShowDatas.size(), 2u);
    EXPECT_EQ(player.BaseAttr().Find(EBaseAttrDataType::eBAD_Attr1)->LV(), 4);
    // Every attribute's level is the one its experience reaches, so no level-up is previewed
    // without a lesson behind it.
    ASSERT_NE(QueryDB::Level(), nullptr);
    for (EBaseAttrDataType type : {EBaseAttrDataType::eBAD_Attr1, EBaseAttrDataType::eBAD_Attr2,
                                   EBaseAttrDataType::eBAD_Attr3, EBaseAttrDataType::eBAD_Attr4}) {
        const BaseAttrData* attr = player.BaseAttr().Find(type);
        ASSERT_NE(attr, nullptr);
        // The level sent by the server is compared with the one the client's own table gives for
        // the same experience, which catches sample data that disagrees with the sheet.
        EXPECT_EQ(attr->LV(), QueryDB::Level()->GetAttrLv(attr->EXP())) << static_cast<int>(type);
    }
    EXPECT_GT(DB::Char()->GetReputation(), 0);
    // The counts above prove that flows arrived, not that they were applied; an update that failed
    // on the way shows up in the log.
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator"));
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "UpdateData Error"));
    auto* levelUps = MessageCenter::Handler<LevelUpMessageHandler>(EMessageType::eMT_LevelUp);
    ASSERT_NE(levelUps, nullptr);
    EXPECT_EQ(levelUps->m_LevelUpMessagePacket, nullptr);  // the first record after login is silent

    // The test command: a level more, as a new flow 8.
    const int32_t level = player.LV();
    // Level and count are copied before the command because the record changes in place. The wait
    // is for a count above this one, whatever the login brought.
    const size_t records = Count(8);
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_LEVEL_UP, {})");
    ASSERT_TRUE(Until([&] { return Count(8) > records; })) << "no new player record";
    EXPECT_EQ(player.LV(), level + 1);
    // The second record differs from a level already known, so this time a notice is queued with
    // both levels.
    ASSERT_NE(levelUps->m_LevelUpMessagePacket, nullptr);
    EXPECT_EQ(levelUps->m_LevelUpMessagePacket->FromLevel, level);
    EXPECT_EQ(levelUps->m_LevelUpMessagePacket->ToLevel, level + 1);
}

// Takes over the login and the tables unchanged and signs in under another account, since its test
// renames the player.
class NamesSampleWorldTest : public PlayerSampleWorldTest {
protected:
    std::string Account() const override { return "names-e2e"; }
};

TEST_F(NamesSampleWorldTest, TheWorldAnswersARenameTheProfileTextAndATeamName) {
    const CharData& player = *DB::Char()->GetCharData();
    // The count is taken anew before every command. With an old count the next wait would end at
    // once on the previous answer, and the checks would read stale values.
    size_t records = Count(8);
    Run("UIChangeName('林', '小美')");
    ASSERT_TRUE(Until([&] { return Count(8) > records; })) << "no new player record";
    EXPECT_EQ(player.SurName(), "林");
    EXPECT_EQ(player.GivenName(), "小美");
    records = Count(8);
    Run("UISetSelfInfo('一起去看星星吧')");
    ASSERT_TRUE(Until([&] { return Count(8) > records; }));
    EXPECT_EQ(player.SelfInfo(), std::optional<std::string>("一起去看星星吧"));
    // A team name is answered with flow 10, the teams, and not with a new player record.
    const size_t teams = Count(10);
    Run("UISetTeamName(1, '星光隊')");
    ASSERT_TRUE(Until([&] { return Count(10) > teams; })) << "no new teams";
    EXPECT_EQ(DB::Team()->GetTeamData(1)->GetTeamName(), std::optional<std::string>("星光隊"));
    // Renaming team 1 must leave the name of its neighbour alone.
    EXPECT_EQ(DB::Team()->GetTeamData(0)->GetTeamName(), std::optional<std::string>("第一隊"));
    // A name over the limits is refused: nothing comes back.
    records = Count(8);
    Run("UIChangeName('歐陽王子', '小美')");
    // A refusal sends no answer to wait for, so a fixed number of frames gives an unwanted record
    // the time to arrive before the count is compared.
    Frames(30);
    EXPECT_EQ(Count(8), records);
    EXPECT_EQ(player.SurName(), "林");
}

// Adds the clean-up of the two favor hooks, which its test fills with callbacks into its own local
// variables.
class FavorSampleWorldTest : public PlayerSampleWorldTest {
protected:
    std::string Account() const override { return "favor-e2e"; }
    void TearDown() override {
        // The hooks are cleared before the base tears down the session. The test's local variables
        // are already gone at this point, and a favor update arriving during the tear-down would
        // otherwise write through dangling references.
        FavorWindowService::OpenFavorValue.Clear();
        FavorWindowService::OpenFavorLevel.Clear();
        PlayerSampleWorldTest::TearDown();
    }
};

// The third lead starts at level 1 with 30 points; level 2 holds from 100.
TEST_F(FavorSampleWorldTest, AGiftThatReachesTheNextFavorLevelBringsItsLevelUp) {
    std::vector<std::pair<int32_t, int32_t>> gains;
    int levelWindows = 0;
    // Records each gain with its character, so the list at the end shows both how many windows
    // were asked for and what they would display.
    FavorWindowService::OpenFavorValue.Fill([&](int32_t id, int32_t favor) { gains.emplace_back(id, favor); });
    FavorWindowService::OpenFavorLevel.Fill([&] { ++levelWindows; });
    CharDB& chars = *DB::Char();
    ASSERT_EQ(chars.GetRelationLvByTypeID(ECharType::ECT_Man, 3), 1);

    Run("UISendGift(3, 802, 2)");  // 30 + 60: still level 1
    ASSERT_TRUE(Until([&] { return chars.GetRelationValueByTypeID(ECharType::ECT_Man, 3) == 90; })) << "no favor";
    // The new value is already there; the extra frames let a late level-up come in before its
    // absence is checked.
    Frames(10);
    EXPECT_EQ(chars.GetRelationLvByTypeID(ECharType::ECT_Man, 3), 1);
    EXPECT_EQ(levelWindows, 0);

    Run("UISendGift(3, 801, 5)");  // 90 + 50: level 2
    // Waits for the level window and not for the value, because the level-up is the later effect
    // to be proved; value, level and level-up data are read after it.
    ASSERT_TRUE(Until([&] { return levelWindows == 1; })) << "no level-up";
    EXPECT_EQ(chars.GetRelationValueByTypeID(ECharType::ECT_Man, 3), 140);
    EXPECT_EQ(chars.GetRelationLvByTypeID(ECharType::ECT_Man, 3), 2);
    const FavorLevelUpData& up = chars.FavorLevelUp();
    EXPECT_EQ(up.m_MainActorID, 3);
    EXPECT_EQ(up.m_OriLevel, 1);
    EXPECT_EQ(up.m_NowLevel, 2);
    // One entry per gift, 2 x 30 and 5 x 10 points. The level-up neither replaces the second gain
    // nor adds a third.
    EXPECT_EQ(gains, (std::vector<std::pair<int32_t, int32_t>>{{3, 60}, {3, 50}}));
    // Measured against level 1, which ends at 100, the 140 points would give more than 1, so this
    // also checks that the level moved with the value.
    EXPECT_LE(chars.GetRelationExpPerByTypeID(ECharType::ECT_Man, 3), 1.0f);
}

// Adds the mission sheet to the base tables, which the tests below need to look up rows, points
// and required counts.
class MissionSampleWorldTest : public PlayerSampleWorldTest {
protected:
    std::map<std::string, std::string> Sheets() override {
        std::map<std::string, std::string> sheets = PlayerSampleWorldTest::Sheets();
        sheets["MissionQueryTable"] = playertest::SampleSheet("C_Mission");
        return sheets;
    }
    std::string Account() const override { return "missions-e2e"; }
};

// Points come with a claim: today's points after the login are those of the daily missions
// the calendar lists as taken, and no more.
TEST_F(MissionSampleWorldTest, TodaysPointsAreThoseOfTheDailyMissionsAlreadyTaken) {
    const MissionDB& missions = *DB::Mission();
    ASSERT_NE(QueryDB::Mission(), nullptr);
    // The sum is rebuilt from the daily rows and the claimed flags, independently of the total the
    // store reports.
    const auto* rows = QueryDB::Mission()->GetTypeListByType(EMissionType::EMT_Daily);
    ASSERT_NE(rows, nullptr);
    int32_t taken = 0, takenCount = 0;
    for (const MissionQueryRow* r : *rows)
        if (r && missions.IsDailyMissionReward(r->m_ID)) {
            taken += r->m_finishActivity;
            ++takenCount;
        }
    // Without a claimed mission both sides of the next check would be 0 and it would prove
    // nothing.
    EXPECT_GT(takenCount, 0) << "the sample world claims no daily mission";
    // Points of missions that are done but not yet claimed would make the store's total larger
    // than this sum.
    EXPECT_EQ(missions.DailyActivityPoint(), taken);
}

// Daily mission 5 gives friends three keys (20 points, 300 gold): each key counts one, and it
// is done at the third; mission 6 (one show: 30 points, 800 gold) is done and not claimed.
TEST_F(MissionSampleWorldTest, AClaimPaysItsGoldAndPointsAndShowsOneNoticePerReward) {
    const CharData& player = *DB::Char()->GetCharData();
    const MissionDB& missions = *DB::Mission();
    // Gold and points are copied as starting values, since both objects above change while the
    // test runs.
    const int32_t gold = player.Gold();
    const int32_t points = missions.DailyActivityPoint();
    // The later waits use the total number of toasts, 2 and then 4, so the queue has to start
    // empty.
    ASSERT_TRUE(playertest::QueuedToasts().empty());
    const MissionQueryRow* gifts = QueryDB::Mission()->GetDataByID(5);
    ASSERT_TRUE(gifts);
    // The three rounds below rest on this count from the table; another value stops the test here
    // instead of letting it fail in the loop.
    ASSERT_EQ(gifts->m_time, 3);
    EXPECT_EQ(missions.GetDailyMissionProcess(5), 0);

    // One key is one of three: a claim now is refused, and the next key counts on from it.
    const int32_t friends[] = {20001, 20002, 20004};
    for (int32_t n = 1; n <= 3; ++n) {
        // The claim goes out before the key, so it is tried at 0, 1 and 2 of 3 and has to be
        // refused each time. The key sent after it must still raise the count by one.
        Run("UIGetMissionReward(5)");
        Run("UISendKey(" + std::to_string(friends[n - 1]) + ")");
        ASSERT_TRUE(Until([&] { return missions.GetDailyMissionProcess(5) == n; })) << "no count " << n;
        // In the last round the mission is done, yet it does not count as taken until it is
        // claimed.
        EXPECT_FALSE(missions.IsDailyMissionReward(5)) << n;
    }
    EXPECT_TRUE(playertest::QueuedToasts().empty());
    // The three refused claims have paid nothing.
    EXPECT_EQ(player.Gold(), gold);

    Run("UIGetMissionReward(5)");
    // One claim brings two notices, first the points and then the gold, so the wait is for both.
    ASSERT_TRUE(Until([&] { return playertest::QueuedToasts().size() == 2; })) << "no reward notices";
    EXPECT_EQ(playertest::QueuedToasts(), (std::vector<std::string>{"獲得活躍度 20", "獲得金幣 300"}));
    EXPECT_TRUE(missions.IsDailyMissionReward(5));
    EXPECT_EQ(player.Gold(), gold + 300);
    EXPECT_EQ(missions.DailyActivityPoint(), points + 20);

    Run("UIGetMissionReward(5)");  // taken already: nothing comes back
    // Sent right after the repeated claim: if mission 5 were paid a second time, its 20 points and
    // 300 gold would show up among the next toasts.
    Run("UIGetAllDailyMissionReward()");  // only mission 6 is left to claim
    ASSERT_TRUE(Until([&] { return playertest::QueuedToasts().size() == 4; })) << "no notices for the rest";
    const std::vector<std::string> toasts = playertest::QueuedToasts();
    // The first two toasts belong to mission 5; what follows must be mission 6's pair and nothing
    // else.
    EXPECT_EQ(std::vector<std::string>(toasts.begin() + 2, toasts.end()),
              (std::vector<std::string>{"獲得活躍度 30", "獲得金幣 800"}));
    EXPECT_TRUE(missions.IsDailyMissionReward(6));
    EXPECT_FALSE(missions.IsDailyMissionReward(7));  // the locked star road: not begun
    EXPECT_FALSE(missions.IsDailyMissionReward(1));  // 1 of 3 stages: not done
    // 300 from mission 5 and 800 from mission 6, counted from the copied start; the points
    // likewise grow by 20 + 30 = 50.
    EXPECT_EQ(player.Gold(), gold + 1100);
    EXPECT_EQ(missions.DailyActivityPoint(), points + 50);
}

}  // namespace
