// Flow 31 through the client's dispatcher and real Lua tables: the codes of every
// operation, the progress kinds from the table, the weekly records' dedup, the
// reward toasts, and the unlock list from the cleared stages.
#include "client/tables/CharQueryTable.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/MissionQueryTable.h"
#include "client/tables/NewsQueryTable.h"
#include "tests/client/store/player/StageTestSupport.h"

namespace {

// Feeds mission messages, written as Lua table text, to the client and checks what they leave
// behind. F31 sends one operation, and the results are then read from the mission store, the
// refresh codes, the toast queue and the log. Within a test the messages share one store, so later
// expectations build on earlier operations and their order matters. Codes and Toasts hand out what
// has gathered since their last call, which is why some tests call Codes once and drop the result
// before the part they measure.
class MissionFlowTest : public stagetest::StageTest {
protected:
    // A fatal failure while the stage world is built ends SetUp, and GoogleTest then skips the
    // test body, so no case runs on half-built stores.
    void SetUp() override {
        StageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StageWorld());
    }
    void F31(int32_t op, const std::string& table) { Flow(31, op, "MissionInfo = " + table); }
    // Empties the queue after copying it, so a second call in the same test sees just the toasts
    // queued in between.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> t = playertest::QueuedToasts();
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            h->m_SystemMessageQueue.clear();
        return t;
    }
    // Gives type and time in store order. Var is left out although the store compares it, so two
    // records that differ just in Var appear as two pairs of the same type.
    std::vector<std::pair<int32_t, int32_t>> Records() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& r : Missions().m_WeeklyRewardRecordList)
            out.emplace_back(static_cast<int32_t>(r->RewardType()), r->RecordTime());
        return out;
    }
};

// Runs operations 0 to 15 in order on one store and then checks the end state, so moving or adding
// a case can change the values expected after the loop.
TEST_F(MissionFlowTest, EveryOperationRaisesItsCodesInOrder) {
    // Operations that change a reward list raise 11 and 68 around the plain 65; those for points,
    // progress and weekly records raise 65 alone.
    const std::vector<int32_t> plain{65}, hints{11, 65, 68};
    struct Case {
        int32_t op;
        const char* table;
        std::vector<int32_t> codes;
    };
    // Operation 14 with an empty reward list and the unknown operation 15 raise no code.
    const Case cases[] = {
        {0, "{DailyActivity = 30, WeeklyActivity = 90}", plain},
        {1, "{{ID = 1, Count = 2}, {ID = 3, Count = 4}, {ID = 99, Count = 1}}", plain},
        {2, "{{ID = 1, MissionType = 1}, {ID = 3, MissionType = 2}, {ID = 2, MissionType = 7}}", hints},
        {3, "{{ID = 1, MissionType = 1}, {ID = 3, MissionType = 2}}", hints},
        {4, "{{RewardType = 6, Var = 1, RecordTime = 100}}", plain},
        {5, "{{ID = 3}}", plain},
        {6, "{{ID = 1}}", hints},
        {7, "{{ID = 3}}", hints},
        {8, "{}", plain},
        {9, "{DailyActivity = 40}", plain},
        {10, "{{ID = 2, Count = 1}}", plain},
        {11, "{{ID = 2, MissionType = 1}}", hints},
        {12, "{{ID = 2, MissionType = 2}}", hints},
        {13, "{{RewardType = 7, Var = 1, RecordTime = 200}}", plain},
        {14, "{}", {}},
        {15, "{}", {}},
    };
    // Drops whatever the setup raised, so that operation 0 is compared with its own codes.
    Codes();
    for (const Case& c : cases) {
        F31(c.op, c.table);
        EXPECT_EQ(Codes(), c.codes) << "op " << c.op;
    }
    const MissionDB& m = Missions();
    // Operation 9 replaced the 30 from operation 0; the points are set, not added up.
    EXPECT_EQ(m.DailyActivityPoint(), 40);
    EXPECT_EQ(m.WeeklyActivityPoint(), 0);  // op 9 sent none
    // Operation 6 took mission 1 off the reward list but left its progress, the Count 2 from
    // operation 1.
    EXPECT_EQ(m.GetDailyMissionProcess(1), 2);
    EXPECT_EQ(m.GetDailyMissionProcess(2), 1);
    EXPECT_EQ(m.GetWeeklyMissionProcess(3), 0);  // removed by op 5
    // Mission 99 has no table row, so its entry was logged and not stored, and asking for an id
    // without progress gives 0.
    EXPECT_EQ(m.GetDailyMissionProcess(99), 0);
    EXPECT_FALSE(m.IsDailyMissionReward(1));      // removed by op 6
    // Operation 2 put mission 3 here. Operation 5 removed its progress, which is kept apart from
    // the reward list.
    EXPECT_TRUE(m.IsWeeklyMissionReward(3));
    // Operation 11 sent mission 2 as type 1, and no later operation takes it off.
    EXPECT_TRUE(m.IsDailyMissionReward(2));
    EXPECT_TRUE(m.CheckDailyActivityReward(1));
    EXPECT_FALSE(m.CheckWeeklyActivityReward(3));  // removed by op 7
    EXPECT_TRUE(m.CheckWeeklyActivityReward(2));
    EXPECT_EQ(Records(), (std::vector<std::pair<int32_t, int32_t>>{{7, 200}}));  // op 8 cleared the first
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "GetMissionInfo mission(99) query row is null"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 15"));
}

TEST_F(MissionFlowTest, TheKindOfProgressComesFromTheTable) {
    // Mission 3 is weekly in the table, whatever the message says.
    F31(1, "{{ID = 3, Count = 5, MissionType = 1}}");
    // Count 5 lands in the weekly progress although the message says MissionType 1.
    EXPECT_EQ(Missions().GetWeeklyMissionProcess(3), 5);
    EXPECT_EQ(Missions().GetDailyMissionProcess(3), 0);
    F31(1, "{{ID = 3, Count = 6}}");
    EXPECT_EQ(Missions().GetWeeklyMissionProcess(3), 6);
    // One id in both dictionaries goes from both with one removal.
    Missions().UpdateDailyMission(3, 1);
    F31(5, "{{ID = 3}}");
    EXPECT_EQ(Missions().GetWeeklyMissionProcess(3), 0);
    EXPECT_EQ(Missions().GetDailyMissionProcess(3), 0);
    // For reward lists the message's MissionType decides, unlike for progress. The repeated id is
    // kept once.
    F31(2, "{{ID = 4, MissionType = 2}, {ID = 4, MissionType = 2}}");
    EXPECT_EQ(Missions().m_WeeklyMissionRewardList, std::vector<int32_t>{4});
    F31(6, "{{ID = 77}}");  // absent from both: nothing
    EXPECT_EQ(Missions().m_WeeklyMissionRewardList, std::vector<int32_t>{4});
}

TEST_F(MissionFlowTest, AMissionNeitherDailyNorWeeklyIsLoggedAndTheOthersAreStillRead) {
    // The added rows carry mission types 0 and 7 in their third column, neither of which is daily
    // or weekly.
    ASSERT_NO_FATAL_FAILURE(World({}, {{"MissionQueryTable", playertest::SampleSheet("C_Mission") +
                                                                  "\n60\tnone\t0\t0\t3\t0\t0\t1\t0\t0\t0\t0\t0\t0"
                                                                  "\n61\todd\t7\t0\t3\t0\t0\t1\t0\t0\t0\t0\t0\t0\n"}}));
    // The odd missions stand before and between the good ones, so a reader that stopped at the
    // first would lose missions 1 and 3.
    F31(1, "{{ID = 60, Count = 4}, {ID = 1, Count = 2}, {ID = 61, Count = 5}, {ID = 3, Count = 6}}");
    EXPECT_EQ(Missions().GetDailyMissionProcess(60), 0);
    EXPECT_EQ(Missions().GetWeeklyMissionProcess(60), 0);
    EXPECT_EQ(Missions().GetDailyMissionProcess(61), 0);
    EXPECT_EQ(Missions().GetWeeklyMissionProcess(61), 0);
    EXPECT_EQ(Missions().GetDailyMissionProcess(1), 2);
    EXPECT_EQ(Missions().GetWeeklyMissionProcess(3), 6);
    EXPECT_EQ(m_Log->Count("Unmaintained mission type: "), 2u);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained mission type: 7"));
    // One code for the whole message, not one for each mission stored.
    EXPECT_EQ(Codes(), std::vector<int32_t>{65});
}

// RecordTime takes no part in the comparison: the record already held wins and keeps its own time.
TEST_F(MissionFlowTest, AWeeklyRecordEqualInTypeAndVarIsDroppedUntilTheListIsCleared) {
    F31(4, "{{RewardType = 6, Var = 1, RecordTime = 100}, {RewardType = 6, Var = 2, RecordTime = 110}}");
    // (6, 1) is held with time 100, so 999 is dropped; (8, 1) shares just the Var and is appended.
    // Operations 4 and 13 fill the same list.
    F31(13, "{{RewardType = 6, Var = 1, RecordTime = 999}, {RewardType = 8, Var = 1, RecordTime = 120}}");
    EXPECT_EQ(Records(), (std::vector<std::pair<int32_t, int32_t>>{{6, 100}, {6, 110}, {8, 120}}));
    F31(8, "{}");
    EXPECT_TRUE(Records().empty());
    // The pair refused before is taken now, with its time 999, since the clearing also forgot
    // which pairs had been seen.
    F31(4, "{{RewardType = 6, Var = 1, RecordTime = 999}}");
    EXPECT_EQ(Records(), (std::vector<std::pair<int32_t, int32_t>>{{6, 999}}));
}

TEST_F(MissionFlowTest, RewardNoticesShowOneToastPerRewardAndNoRefresh) {
    const LineQueryRow* line = QueryDB::Line()->GetDataByID(1);
    const ZyFBQueryRow* post = QueryDB::FB()->GetDataByID(1);
    const ZyNewsQueryRow* news = QueryDB::News()->GetDataByID(1);
    // The expected texts below are built from these rows, so a missing one must stop the test
    // before it is dereferenced.
    ASSERT_TRUE(line && post && news);
    auto charName = [](ECharType type, int32_t id) { return QueryDB::Char()->GetDataByGroupID(type, id)->m_Name; };
    Codes();
    F31(14, R"({{Type = 1, Map = {{ID = 0, Amount = 30}}}, {Type = 2, Map = {{ID = 0, Amount = 50}}},
                {Type = 3, Map = {{ID = 0, Amount = 500}}}, {Type = 4, Map = {{ID = 0, Amount = 60}}},
                {Type = 5, Map = {{ID = 301, Amount = 2}, {ID = 424242, Amount = 1}, {ID = 302, Amount = 1}}},
                {Type = 6, Map = {{ID = 1, Amount = 1}}}, {Type = 7, Map = {{ID = 1, Amount = 1}}},
                {Type = 8, Map = {{ID = 1, Amount = 1}}}, {Type = 0, Map = {{ID = 1, Amount = 1}}},
                {Type = 5, Map = {}}})");
    // Ten rewards give eight toasts: type 2, type 0 and the empty type 5 show nothing, and the
    // unknown item 424242 is passed over, while the type 5 with two known items gives two.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{
                            std::string("獲得活躍度 30"), "獲得金幣 500", "獲得經驗 60",
                            "獲得" + QueryDB::Item()->GetDataByID(301)->m_Name + " x2",
                            "獲得" + QueryDB::Item()->GetDataByID(302)->m_Name + " x1",
                            charName(line->m_CharType, line->m_TypeID) + "傳來了訊息「" + line->m_Name + "」",
                            charName(post->m_Type, post->m_TypeID) + "發布了動態「" + post->m_FBTitle + "」",
                            "新聞：" + news->m_ShortTitle}));
    // Notices go to the toast queue alone; no refresh code is raised for them.
    EXPECT_TRUE(Codes().empty());
    // A repeated id keeps its place and its last amount; the following rewards still show.
    F31(14, "{{Type = 5, Map = {{ID = 301, Amount = 2}, {ID = 302, Amount = 1}, {ID = 301, Amount = 7}}}, "
            "{Type = 1, Map = {{ID = 0, Amount = 5}}}}");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"獲得" + QueryDB::Item()->GetDataByID(301)->m_Name + " x7",
                                                  "獲得" + QueryDB::Item()->GetDataByID(302)->m_Name + " x1",
                                                  "獲得活躍度 5"}));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "id 301 sent twice"));
}

TEST_F(MissionFlowTest, UnlocksFromClearedStages) {
    // Sample missions: 1 [0], 2 [1002], 3 [1001; 1002], 4 to 7 with no unlock stages.
    ASSERT_TRUE(QueryDB::Mission()->GetDataByID(4)->m_UnlockStages.empty());
    // Guards the sample sheet: stage 0 in mission 1 is what tells it apart from mission 4, whose
    // stage list is empty.
    ASSERT_EQ(QueryDB::Mission()->GetDataByID(1)->m_UnlockStages, std::vector<int32_t>{0});
    // Stage 1002 was completed before the list is built.
    Stages().AddCompleteStageData(1002, 0, 0, true, false, 0, 0, nullptr);
    EXPECT_TRUE(Missions().IsMissonUnlock(4));   // no stage needed: at once
    EXPECT_TRUE(Missions().IsMissonUnlock(2));   // its stage was done before
    // Mission 3 lists 1001 and 1002, and this test completes just 1002.
    EXPECT_TRUE(Missions().IsMissonUnlock(3));
    EXPECT_FALSE(Missions().IsMissonUnlock(1));  // [0]: locked when the list is built
    Missions().UpdateMissonLocks();              // the next completed stage
    EXPECT_TRUE(Missions().IsMissonUnlock(1));
    // Missions open at the build stand in id order, and mission 1 is appended when the later
    // update unlocks it.
    EXPECT_EQ(*Missions().MissionUnlocks(), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 1}));
}

}  // namespace

namespace {

TEST_F(MissionFlowTest, RewardListsKeepEachIdOnceInOrderThroughRemovalsAndChangesOutsideTheStore) {
    using List = std::vector<int32_t>;
    F31(2, "{{ID = 5, MissionType = 2}, {ID = 1, MissionType = 2}, {ID = 5, MissionType = 2}, {ID = 3, MissionType = 2},"
           " {ID = 2, MissionType = 1}, {ID = 9, MissionType = 2}}");
    // From 5, 1, 5, 3, 9 the second 5 is dropped and the first keeps its place; mission 2 went to
    // the daily list by its type.
    EXPECT_EQ(Missions().m_WeeklyMissionRewardList, (List{5, 1, 3, 9}));
    EXPECT_EQ(Missions().m_DailyMissionRewardList, List{2});
    // One removal message: every id it names, from both lists, the rest in order.
    F31(6, "{{ID = 1}, {ID = 9}, {ID = 2}, {ID = 77}, {ID = 1}}");
    // The repeated 1 and the absent 77 do no harm to the ids that stay, 5 and 3.
    EXPECT_EQ(Missions().m_WeeklyMissionRewardList, (List{5, 3}));
    EXPECT_TRUE(Missions().m_DailyMissionRewardList.empty());
    EXPECT_TRUE(Missions().IsWeeklyMissionReward(3));
    EXPECT_FALSE(Missions().IsWeeklyMissionReward(1));
    EXPECT_FALSE(Missions().IsDailyMissionReward(2));
    // A removed id may come back, at the end.
    F31(2, "{{ID = 1, MissionType = 2}}");
    EXPECT_EQ(Missions().m_WeeklyMissionRewardList, (List{5, 3, 1}));
    // A list emptied outside the store takes ids again.
    Missions().m_WeeklyMissionRewardList.clear();
    EXPECT_FALSE(Missions().IsWeeklyMissionReward(5));
    F31(2, "{{ID = 5, MissionType = 2}}");
    EXPECT_EQ(Missions().m_WeeklyMissionRewardList, List{5});
    // The activity rewards alike.
    F31(3, "{{ID = 4, MissionType = 1}, {ID = 4, MissionType = 1}, {ID = 6, MissionType = 2}}");
    // Operations 3 and 7 do for the activity lists what 2 and 6 do for the mission lists.
    EXPECT_EQ(Missions().m_DailyActivityRewardList, List{4});
    EXPECT_TRUE(Missions().CheckWeeklyActivityReward(6));
    F31(7, "{{ID = 4}, {ID = 6}}");
    EXPECT_TRUE(Missions().m_DailyActivityRewardList.empty());
    EXPECT_FALSE(Missions().CheckWeeklyActivityReward(6));
}

}  // namespace
