/*
 * Plays server messages, written as Lua text, through the client's dispatcher and checks what they
 * leave in the welfare and activity stores and which refresh codes they raise. Most tests hand a
 * table of cases to Run, which resets the stores, sends the case's messages in order, compares the
 * complete code sequence and then calls the case's own check. Message order matters, since an
 * event can be opened only after its definition has arrived. Refresh codes and flow numbers are
 * separate numberings that overlap: 69 and 71 occur as both.
 */
#include "tests/client/store/items/ItemsTest.h"

#include <functional>

#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"

namespace {

using itemstest::ItemsTest;

// One message: the flow and operation numbers choose the handler, and the chunk is Lua source that
// defines the global table the handler reads.
struct Step {
    int32_t flow, op;
    std::string chunk;
};
// The codes must match in number and order, so a message that should raise nothing is tested by
// its absence from the list. The check may be null when the codes are all that matters.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int32_t> codes;
    std::function<void(WelfareDB&, ActivityDB&)> check;
};

// Event definitions as flow 66 operation 1 sends them.
const char* kEvents = R"(RecommendActivityInfo = {
    { ID = 501, ShowSort = 3, RecommendType = 14, SystemContent = 7, Title = "書籤", Icon = "ic_501",
      ServerOrder = { { Order = 2 }, { Order = 1 } }, SpecialFlag = { { Flag = 2 }, { Flag = 6 } },
      BeginTime = 100, EndTime = 200, FuncEndTime = 150, LvLowBound = 1, LvUpBound = 60, PreviewCard = 1001 },
    { ID = 502, ShowSort = 1, RecommendType = 23, SystemContent = 8 },
    { ID = 503, ShowSort = 2, RecommendType = 9, SystemContent = 1 } })";

// Ids in the list's own order, so comparing them also checks the sorting.
std::vector<int32_t> OpenIds(const ActivityDB& a) {
    std::vector<int32_t> ids;
    for (auto& e : a.CurrentActivities()) ids.push_back(e->m_ID);
    return ids;
}

class WelfareFlowTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // A fatal failure inside Push would otherwise only leave Push; the macro makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(Push(UIName::EUI::ui_menu));
        // Drops codes raised while the menu was opened, so that the first TakeCodes sees just the
        // test's own.
        m_Refreshes.clear();
    }
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The cases of one test share a fixture, so each must start from emptied stores. The
            // log is not emptied here, which is why the log counts at the end of a test cover all
            // its cases together.
            DB::instance()->ReSet();
            m_Refreshes.clear();
            for (const Step& s : c.steps) Flow(s.flow, s.op, s.chunk);
            // A mismatch here does not stop the case: the check below still runs. An ASSERT
            // failing inside a check leaves that lambda alone, and the loop goes on to the next
            // case.
            EXPECT_EQ(TakeCodes(), c.codes);
            if (c.check) c.check(*DB::Welfare(), *DB::Activity());
        }
    }
};

// In the open-list case, operation 2 opens 502 and 501 and drops the undefined 999, raising 67.
// The first operation 3 adds 503, giving 38 and 67; repeating 503, or sending 999, gives 67 alone.
// Operation 4 closes 502 and raises 69, 70, 71 and 67. What remains is 503 with sort 2, then 501
// with sort 3. Operation 1 raises nothing.
TEST_F(WelfareFlowTest, RecommendedActivities) {
    Run({
        {"definitions are read whole; a known id keeps its first row",
         {{66, 1, kEvents}, {66, 1, "RecommendActivityInfo = { { ID = 501, ShowSort = 9, RecommendType = 15 } }"}},
         {},
         [](WelfareDB& w, ActivityDB&) {
             auto e = w.GetRecommendActivityData(501);
             ASSERT_NE(e, nullptr);
             // The second message offered sort 9 and type 15 for the same id; 3 here and the type
             // below come from the first one.
             EXPECT_EQ(e->m_Sort, 3);
             EXPECT_EQ(e->m_Type, ERecommendActivityType::eRAT_Bookmark);
             EXPECT_EQ(e->m_TypeValue, 7);
             EXPECT_EQ(e->m_Title, "書籤");
             EXPECT_EQ(e->m_Icon, "ic_501");
             // The order sent is kept, 2 before 1; the list is not sorted.
             EXPECT_EQ(e->m_ServerID, (std::vector<int32_t>{2, 1}));
             EXPECT_EQ(e->m_SpecialFlag, (std::vector<ESpecialFlag>{ESpecialFlag::eSF_AccumulateRechargeShow,
                                                                    ESpecialFlag::eSF_AccumulateOnlineShow}));
             EXPECT_EQ(e->m_BeginTime, 100);
             EXPECT_EQ(e->m_FunctionCloseTime, 150);
             EXPECT_EQ(e->m_levelUpperBound, 60);
             EXPECT_EQ(e->m_PreivewCard, 1001);
             // 502 was sent without these tables. A missing table must read as an empty list and
             // not stop the row from being stored.
             EXPECT_TRUE(w.GetRecommendActivityData(502)->m_SpecialFlag.empty());
             EXPECT_TRUE(w.GetRecommendActivityData(502)->m_ServerID.empty());
             // The type index is filled as well: RecommendType 23 with SystemContent 8 is the key
             // that leads to 502.
             EXPECT_EQ(w.GetRecommendDataByTypeID(ERecommendActivityType::eRAT_OnlineReward, 8)->m_ID, 502);
         }},
        {"the open list is replaced, kept in sort order, opened and closed one at a time",
         {{66, 1, kEvents},
          {66, 2, "RecommendActivityInfo = { { ID = 501 }, { ID = 502 }, { ID = 999 } }"},
          {66, 3, "RecommendActivityInfo = { { ID = 503 }, { ID = 501 } }"},
          {66, 3, "RecommendActivityInfo = { { ID = 503 } }"},
          {66, 3, "RecommendActivityInfo = { { ID = 999 } }"},  // no definition: nothing opens, the list hears
          {66, 4, "RecommendActivityInfo = { { ID = 502 }, { ID = 777 } }"}},
         {67, 38, 67, 67, 67, 69, 70, 71, 67},
         [](WelfareDB&, ActivityDB& a) { EXPECT_EQ(OpenIds(a), (std::vector<int32_t>{503, 501})); }},
        {"an empty replacement empties the list",
         {{66, 1, kEvents}, {66, 2, "RecommendActivityInfo = { { ID = 501 } }"}, {66, 2, "RecommendActivityInfo = {}"}},
         {67, 67},
         [](WelfareDB&, ActivityDB& a) { EXPECT_TRUE(a.CurrentActivities().empty()); }},
        {"an event opened before its definition is dropped",
         {{66, 2, "RecommendActivityInfo = { { ID = 501 } }"}, {66, 1, kEvents}},
         {67},
         [](WelfareDB& w, ActivityDB& a) {
             // The definition arriving later does not open the event retroactively. It would take
             // another open message.
             EXPECT_TRUE(a.CurrentActivities().empty());
             EXPECT_NE(w.GetRecommendActivityData(501), nullptr);
         }},
        {"closing an event that is not open still refreshes every page",
         {{66, 4, "RecommendActivityInfo = { { ID = 1 } }"}},
         {69, 70, 71, 67},
         nullptr},
    });
}

TEST_F(WelfareFlowTest, AClearedDefinitionStaysReadableInTheOpenListUntilItIsReplaced) {
    Flow(66, 1, kEvents);
    Flow(66, 2, "RecommendActivityInfo = { { ID = 501 } }");
    // Clears the definitions but not the open list, and raises no code.
    Flow(66, 0, "RecommendActivityInfo = {}");
    EXPECT_EQ(DB::Welfare()->GetRecommendActivityData(501), nullptr);
    // Must be fatal: the next statement indexes element 0, which an empty list does not have.
    ASSERT_EQ(DB::Activity()->CurrentActivities().size(), 1u);
    // The open entry is the old record, whole (an address sanitizer run reads it too).
    const RecommendActivityQueryData& stale = *DB::Activity()->CurrentActivities()[0];
    // The reference is good only while the open list holds the record. The replacement below
    // empties that list, so nothing may read it after that.
    EXPECT_EQ(stale.m_ID, 501);
    EXPECT_EQ(stale.m_Title, "書籤");
    EXPECT_EQ(stale.m_ServerID, (std::vector<int32_t>{2, 1}));
    // Opening looks the id up among the definitions again. 501 has none any more, so the new list
    // comes out empty and the stale record is not carried over.
    Flow(66, 2, "RecommendActivityInfo = { { ID = 501 } }");
    EXPECT_TRUE(DB::Activity()->CurrentActivities().empty());

    // An unknown operation is logged and raises no code.
    Flow(66, 7, "RecommendActivityInfo = {}");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 7"));
    // One 67 for each of the two operation 2 messages; the definitions, the clear and the unknown
    // operation add none.
    EXPECT_EQ(TakeCodes(), (std::vector<int32_t>{67, 67}));
}

TEST_F(WelfareFlowTest, CountersBookmarksAndSteps) {
    Run({
        {"counters replace the event's record whole",
         {{53, 0, R"(WelfareInfo = { { RecommendID = 501, Recharge = 10, DailyRecharge = 2, Consume = 3, DailyConsume = 1,
                        OnlineTime = 600, DailyOnlineTime = 60, ResetTime = 99,
                        Currency = { { Type = 1, Amount = 5 }, { Type = 3, Amount = 7 } },
                        UseCurrency = { { Type = 1, Amount = 4 } } } })"},
          {53, 0, "WelfareInfo = { { RecommendID = 501, Recharge = 11, UseCurrency = { { Type = 1, Amount = 6 } } } }"}},
         {140, 140},
         [](WelfareDB& w, ActivityDB&) {
             // The second message leaves out OnlineTime and Currency. Since the record is replaced
             // and not merged, the 600 seconds fall back to 0 and the currency amounts disappear,
             // while Recharge goes from 10 to 11.
             const RecommendWelfareData& d = w.GetOrNewWelfareData(501);
             EXPECT_EQ(d.m_Recharge, 11);
             EXPECT_EQ(d.m_OnlineTime, 0);
             EXPECT_TRUE(d.m_CurrencyDict.empty());  // not the old one
             // The use amount was 4 in the first message. 6 shows the new value replacing it;
             // adding the two would give 10.
             EXPECT_EQ(w.GetWelfareCurrency(501, EWelfareCurrencyType::eWCT_Use, 1), 6);
         }},
        {"a currency type given twice keeps the later amount and the rest of the message",
         {{53, 0, R"(WelfareInfo = { { RecommendID = 1, Currency = { { Type = 1, Amount = 5 }, { Type = 1, Amount = 8 } } },
                                     { RecommendID = 2, Recharge = 4 } })"}},
         {140},
         [](WelfareDB& w, ActivityDB&) {
             // Amounts 5 and 8 arrive for type 1 in one table and 8 stays. The repeat is reported
             // as a warning, which the end of the test looks for.
             EXPECT_EQ(w.GetWelfareCurrency(1, EWelfareCurrencyType::eWCT_Get, 1), 8);
             // This record follows the one with the repeated type, so finding it proves that the
             // repeat did not cut the message short.
             EXPECT_EQ(w.GetOrNewWelfareData(2).m_Recharge, 4);
         }},
        {"an empty counter list still refreshes; another operation is logged",
         {{53, 0, "WelfareInfo = {}"}, {53, 5, "WelfareInfo = {}"}},
         {140},
         nullptr},
        {"bookmark rows and progress; the later record of a key wins",
         {{55, 2, R"(BookmarkInfo = {
              { ID = 1, Group = 7, Numbering = 1, BookmarkName = "第一天", Title = "登入", Content = "登入一次",
                SpecialFlags = { { SpecialFlag = 2 } }, Condition = 32, Var1 = 1, Var2 = 0, Var3 = 0,
                Rewards = { { Type = 1, Var = 301, Amount = 2 }, { Type = 2, Var = 9, Amount = 1 } } },
              { ID = 2, Group = 7, Numbering = 2 } })"},
          {55, 0, R"(BookmarkInfo = { { RecommendID = 501, BookmarkID = 1, Times = 1, Complete = true },
                                      { RecommendID = 501, BookmarkID = 1, Times = 2, Complete = true, HasGet = true,
                                        SubTimes = 3, ResetTime = 44 } })"},
          {55, 5, "BookmarkInfo = { { ID = 3, Group = 7 } }"}},
         {131},
         [](WelfareDB& w, ActivityDB&) {
             const auto* tabs = w.GetBookmarkDataByGroup(7);
             ASSERT_NE(tabs, nullptr);
             // Find gives the list for numbering 1, and its first element is the row with ID 1.
             const BookmarkQueryData& row = *(*tabs->Find(1))[0];
             EXPECT_EQ(row.m_BookmarkName, "第一天");
             EXPECT_EQ(row.m_Contents, "登入一次");
             EXPECT_EQ(row.m_SpecialFlag, std::vector<EBookmarkSpecialFlag>{EBookmarkSpecialFlag::eBSF_DayOpen});
             EXPECT_EQ(row.m_Condition, EBookmarkCondition::eBC_AccumulateLogin);
             // Must be fatal, because the next lines read element 1.
             ASSERT_EQ(row.m_Reward.size(), 2u);
             EXPECT_EQ(row.m_Reward[1].m_RewardType, 2);
             EXPECT_EQ(row.m_Reward[1].m_Var, 9);
             EXPECT_TRUE((*tabs->Find(2))[0]->m_Reward.empty());
             // Operation 5 carried a row with ID 3. The size staying at 2 shows that it was
             // ignored.
             EXPECT_EQ(w.AllBookmarkQueryInfo.size(), 2u);
             const WelfareData* p = w.GetBookmarkData(501, 1);
             ASSERT_NE(p, nullptr);
             // Both records in the message have the key event 501 and bookmark 1. The later one
             // wins, so the count is 2 and not 1, and the fields below come from it too.
             EXPECT_EQ(p->m_Num, 2);
             EXPECT_TRUE(p->m_HasGet);
             EXPECT_EQ(p->m_SubNum, 3);
             EXPECT_EQ(p->m_ResetTime, 44);
         }},
        {"a bookmark clear empties the rows, not the progress",
         {{55, 2, "BookmarkInfo = { { ID = 1, Group = 7, Numbering = 1 } }"},
          {55, 0, "BookmarkInfo = { { RecommendID = 501, BookmarkID = 1, Times = 1 } }"},
          {55, 1, "BookmarkInfo = {}"},
          {55, 0, "BookmarkInfo = {}"}},
         {131, 131},
         [](WelfareDB& w, ActivityDB&) {
             EXPECT_EQ(w.GetBookmarkDataByGroup(7), nullptr);
             // Progress outlives both the clearing of the rows and the empty progress message
             // after it. That empty message still raises 131, hence two codes for the case.
             EXPECT_NE(w.GetBookmarkData(501, 1), nullptr);
         }},
        {"steps: a repeated step number is found by id only",
         {{56, 2, R"(StepInfo = { { ID = 11, Group = 3, Step = 1, Image = "bg_1", Title = "t", Content = "c", Condition = 37,
                                    Var1 = 10, Rewards = { { Type = 1, Var = 101, Amount = 1 } } },
                                  { ID = 12, Group = 3, Step = 1 }, { ID = 13, Group = 3, Step = 2 } })"},
          {56, 0, R"(StepInfo = { { RecommendID = 502, StepID = 11, Times = 10, Complete = true, HasGet = true } })"}},
         {132},
         [](WelfareDB& w, ActivityDB&) {
             const auto* steps = w.GetStepDataByGroup(3);
             ASSERT_NE(steps, nullptr);
             // 11 and 12 both claim step 1 of group 3. The first stays in the group, and the
             // second can be reached only through its id.
             EXPECT_EQ((*steps->Find(1))->m_ID, 11);
             EXPECT_EQ((*steps->Find(1))->m_StepImage, "bg_1");
             EXPECT_EQ((*steps->Find(1))->m_Condition, EStepActivityCondition::eSAC_Gacha);
             EXPECT_NE(w.AllStepQueryInfo.Find(12), nullptr);
             // 11 is completed and taken in event 502, so the search moves on to step 2. 12 has no
             // progress and would be the answer if it had entered the group.
             EXPECT_EQ(w.GetCurrentStepQueryRow(502, 3)->m_ID, 13);
             EXPECT_TRUE(w.GetStepData(502, 11)->m_Complete);
         }},
        {"steps: clear and unknown operations",
         {{56, 2, "StepInfo = { { ID = 11, Group = 3, Step = 1 } }"}, {56, 1, "StepInfo = {}"}, {56, 9, "StepInfo = {}"}},
         {},
         [](WelfareDB& w, ActivityDB&) { EXPECT_EQ(w.GetStepDataByGroup(3), nullptr); }},
    });
    // Counts over all the cases of this test. Flow 53 logs its operation 5, whereas flow 55
    // ignores its 5 and flow 56 its 9 without a message.
    EXPECT_EQ(m_Log->Count("Unmaintained operator"), 1u);  // flow 53's only
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "currency type 1 given twice"));
}

// The flows differ in how they treat operations they do not know, so each is given one or more.
// These cases also separate definition rows, which the clears empty, from progress kept per event.
TEST_F(WelfareFlowTest, LuckyTreeOnlineRewardAndDailyDraw) {
    Run({
        {"lucky tree rows, group states and taken lists",
         {{59, 5, R"(LuckyTreeInfo = { { ID = 1, GroupID = 4, State = 2, Name = "幸運樹", Icon = "tree", TreeType = 2,
                        CurrencyType = 3, Prices = { { Price = 10 }, { Price = 20 } }, RecordID = 7, RewardGachaID = 900,
                        Rule = "規則", GiftGold = 5 } })"},
          {59, 0, "LuckyTreeInfo = { { RecommendID = 8, Group = 4, State = 3 } }"},
          {59, 1, R"(LuckyTreeInfo = { { RecommendID = 8, TreeID = 1, AlreadyGet = { { Index = 2 }, { Index = 5 } } },
                                       { RecommendID = 8, TreeID = 2, AlreadyGet = {} } })"}},
         {},
         [](WelfareDB& w, ActivityDB&) {
             const auto* trees = w.GetLuckyTreeDataByGroup(4);
             ASSERT_NE(trees, nullptr);
             const LuckyTreeQueryData& t = *(*trees)[0];
             EXPECT_EQ(t.m_Type, ELuckyTreeType::eLT_Cycle);
             // Prices keep the order sent, which matters to code that picks one by position.
             EXPECT_EQ(t.m_Price, (std::vector<int32_t>{10, 20}));
             EXPECT_EQ(t.m_RewardGachaID, 900);
             EXPECT_EQ(t.m_Rule, "規則");
             // The key is event 8 and group 4. An unrecorded state reads as 1, so 3 can only come
             // from the message.
             EXPECT_EQ(w.GetLuckyTreeState(8, 4), 3);
             EXPECT_EQ(*w.GetLuckyTreeGetRewards(8, 1), (std::vector<int32_t>{2, 5}));
             // AlreadyGet was sent as an empty table. That is stored as an empty list, distinct
             // from a tree nothing was sent for, which gives null.
             ASSERT_NE(w.GetLuckyTreeGetRewards(8, 2), nullptr);
             EXPECT_EQ(w.GetLuckyTreeGetRewardCount(8, 2), 0);
         }},
        {"purchases: index 0 clears the result; the same index twice is taken twice",
         {{59, 2, "LuckyTreeInfo = { RecommendID = 8, TreeID = 1, Index = 3 }"},
          {59, 2, "LuckyTreeInfo = { RecommendID = 8, TreeID = 1, Index = 3 }"},
          {59, 2, "LuckyTreeInfo = { RecommendID = 8, TreeID = 1, Index = 0 }"}},
         {139, 139, 139},
         [](WelfareDB& w, ActivityDB&) {
             // Index 3 bought twice is appended twice. The last purchase has index 0, which wipes
             // the result and adds nothing to the list, so the count stays at 2.
             EXPECT_EQ(w.GetLuckyTreeGetRewardCount(8, 1), 2);
             EXPECT_EQ(w.LuckyTreeResult().m_Index, 0);
         }},
        {"removing trees takes their lists only; a clear empties the rows",
         {{59, 5, "LuckyTreeInfo = { { ID = 1, GroupID = 4 } }"},
          {59, 0, "LuckyTreeInfo = { { RecommendID = 8, Group = 4, State = 3 } }"},
          {59, 1, "LuckyTreeInfo = { { RecommendID = 8, TreeID = 1, AlreadyGet = { { Index = 2 } } } }"},
          {59, 3, "LuckyTreeInfo = { { RecommendID = 8, TreeIDs = { { TreeID = 1 }, { TreeID = 6 } } } }"},
          {59, 4, "LuckyTreeInfo = {}"},
          {59, 6, "LuckyTreeInfo = {}"}},
         {138},
         [](WelfareDB& w, ActivityDB&) {
             // The removal also names tree 6, which has no list; that does no harm. The group's
             // state remains 3 although both the tree's list and the rows are gone.
             EXPECT_EQ(w.GetLuckyTreeGetRewards(8, 1), nullptr);
             EXPECT_EQ(w.GetLuckyTreeState(8, 4), 3);
             EXPECT_EQ(w.GetLuckyTreeDataByGroup(4), nullptr);
         }},
        {"online rewards: rows, states, clear",
         {{69, 1, R"(OnlineRewardInfo = { { ID = 1, Group = 8, OnlineTime = 30, ItemID = 301, ItemAmount = 2 },
                                          { ID = 2, Group = 8, OnlineTime = 60, ItemID = 101, ItemAmount = 1 } })"},
          {69, 3, R"(OnlineRewardInfo = { { RecommendID = 502, OnlineRewardID = 1, IsUnlock = true, HasGet = false } })"},
          {69, 3, R"(OnlineRewardInfo = { { RecommendID = 502, OnlineRewardID = 1, IsUnlock = true, HasGet = true } })"},
          {69, 0, "OnlineRewardInfo = { { ID = 3, Group = 8 } }"},
          {69, 9, "OnlineRewardInfo = { { ID = 3, Group = 8 } }"}},
         {133, 133},
         [](WelfareDB& w, ActivityDB&) {
             const auto* rows = w.GetOnlineRewardQueryDataByGroup(8);
             ASSERT_NE(rows, nullptr);
             // The messages with operations 0 and 9 each carried a row with ID 3 for this group. A
             // size of 2 shows that neither was stored.
             ASSERT_EQ(rows->size(), 2u);
             EXPECT_EQ((*rows)[1]->m_OnlineTime, 60);
             // The first state had HasGet false; the second message for the same event and reward
             // replaces it.
             EXPECT_TRUE(w.GetOnlineRewardData(502, 1)->m_HasGet);
             // Reward 2 has a row but no state was sent, so the answer is null and not a default
             // record.
             EXPECT_EQ(w.GetOnlineRewardData(502, 2), nullptr);
         }},
        {"online rewards: the clear",
         {{69, 1, "OnlineRewardInfo = { { ID = 1, Group = 8 } }"}, {69, 2, "OnlineRewardInfo = {}"}},
         {},
         [](WelfareDB& w, ActivityDB&) { EXPECT_EQ(w.GetOnlineRewardQueryDataByGroup(8), nullptr); }},
        {"daily draw: rows, states, a draw made, clear",
         {{71, 1, R"(DailyDrawInfo = { { ID = 1, Group = 6, Day = 1, GachaID = 70, GachaAmount = 2, DrawTimes = 3,
                                         RewardMessageID = 5518 } })"},
          {71, 3, R"(DailyDrawInfo = { { RecommendID = 9, DailyDrawGroup = 6, DrawTimes = 1, ResetTime = 5, HasGet = true } })"},
          {71, 4, "DailyDrawInfo = nil"},
          {71, 0, "DailyDrawInfo = {}"}},
         {135, 136},
         [](WelfareDB& w, ActivityDB&) {
             EXPECT_EQ((*w.GetDailyDrawQueryDataByGroup(6))[0]->m_RewardMessageID, 5518);
             // State is kept by event 9 and draw group 6, not by the row's ID. The operation 4
             // message after it has nil for a table and leaves the count at 1.
             EXPECT_EQ(w.GetDailyDrawData(9, 6)->m_DrawTimes, 1);
         }},
        {"daily draw: the clear",
         {{71, 1, "DailyDrawInfo = { { ID = 1, Group = 6 } }"}, {71, 2, "DailyDrawInfo = {}"}, {71, 8, "DailyDrawInfo = {}"}},
         {},
         [](WelfareDB& w, ActivityDB&) { EXPECT_EQ(w.GetDailyDrawQueryDataByGroup(6), nullptr); }},
    });
    // Again counted over all the cases. Flow 69 ignores its operations 0 and 9, and flow 71 its 0
    // and 8, without logging.
    EXPECT_EQ(m_Log->Count("Unmaintained operator"), 1u);  // flow 59's 6
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 6"));
}

TEST_F(WelfareFlowTest, WhileTheStoresAreReCreatedNothingIsStoredButTheCodesGoOut) {
    // From here on there is no store object, so a handler that wrote without checking would have
    // nothing to write to.
    engine::DestroyImmediate(DB::instance());
    ASSERT_FALSE(DB::IsValid());
    Flow(66, 1, kEvents);
    Flow(66, 2, "RecommendActivityInfo = { { ID = 501 } }");
    Flow(53, 0, "WelfareInfo = { { RecommendID = 1 } }");
    Flow(59, 2, "LuckyTreeInfo = { RecommendID = 8, TreeID = 1, Index = 3 }");
    Flow(71, 3, "DailyDrawInfo = { { RecommendID = 9, DailyDrawGroup = 6 } }");
    // One code each for the open list, the counters, the purchase and the draw state, in the order
    // sent. The definitions message raises none, as it does when the stores exist.
    EXPECT_EQ(TakeCodes(), (std::vector<int32_t>{67, 140, 139, 135}));
    // Handling the messages must not have brought the store back into being as a side effect.
    EXPECT_FALSE(DB::IsValid());
}

}  // namespace
