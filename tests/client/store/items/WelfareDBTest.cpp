/*
 * Exercises the in-memory welfare store directly, with neither messages nor UI involved. Small
 * builders make rows with just the fields the store indexes by; the tests add them, then read them
 * back by id, by group or by a second key such as a step number. The main concern is what happens
 * when two rows claim the same key, and whether the secondary indexes still agree with the by-id
 * dictionaries after a reload or clear. GoogleTest builds a new fixture for each test, so no rows
 * carry over between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "client/store/items/WelfareDB.h"
#include "tests/support/TestSupport.h"

namespace {

// Fits row types whose key fields are spelled m_ID and m_Group. FundQueryData spells them m_Id and
// m_GroupId, which is why it has a builder of its own.
template <class Row>
std::shared_ptr<Row> Row2(int32_t id, int32_t group) {
    auto r = std::make_shared<Row>();
    r->m_ID = id;
    r->m_Group = group;
    return r;
}
std::shared_ptr<FundQueryData> Fund(int32_t id, int32_t group, int32_t shelve = 0) {
    auto r = std::make_shared<FundQueryData>();
    r->m_Id = id;
    r->m_GroupId = group;
    r->m_ShelveId = shelve;
    return r;
}
std::shared_ptr<StepQueryData> Step(int32_t id, int32_t group, int32_t step) {
    auto r = Row2<StepQueryData>(id, group);
    r->m_Step = step;
    return r;
}
std::shared_ptr<RecommendActivityQueryData> Event(int32_t id, ERecommendActivityType type, int32_t value) {
    auto r = std::make_shared<RecommendActivityQueryData>();
    r->m_ID = id;
    r->m_Type = type;
    r->m_TypeValue = value;
    return r;
}
std::shared_ptr<PassQueryData> Pass(int32_t id, int32_t freeGroup, std::vector<int32_t> paid) {
    auto r = std::make_shared<PassQueryData>();
    r->m_ID = id;
    r->m_FreeFundGroup = freeGroup;
    r->m_PaidFundGroup = std::move(paid);
    return r;
}
// Keeps the list's order, so comparisons check order as well as content. A null list gives an
// empty vector, the same as an empty list would, so a test that cares about the difference has to
// compare the pointer with nullptr itself.
template <class List>
std::vector<int32_t> Ids(const List* list) {
    std::vector<int32_t> ids;
    if (list)
        for (auto& r : *list) ids.push_back(r->ID());
    return ids;
}

class WelfareDBTest : public zytest::EngineTest {
protected:
    WelfareDB db;
};

TEST_F(WelfareDBTest, AKnownIdKeepsTheFirstRowAlsoInItsGroup) {
    // Held in a variable so that the lookup below is compared by address: an equal copy, or the
    // second row with id 1, would fail.
    auto first = Fund(1, 10);
    db.AddFundQueryData(first);
    // The duplicate names another group on purpose. If it were refused by id but still filed by
    // group, group 20 would exist and the nullptr check below would fail.
    db.AddFundQueryData(Fund(1, 20));
    db.AddFundQueryData(nullptr);
    db.AddFundQueryData(Fund(2, 10));
    EXPECT_EQ(db.GetFundData(1), first);
    EXPECT_EQ(Ids(db.GetFundDataByGroup(10)), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(db.GetFundDataByGroup(20), nullptr);
    EXPECT_EQ(db.GetFundData(3), nullptr);

    // The group list is the store's own.
    auto* list = db.GetFundDataByGroup(10);
    std::reverse(list->begin(), list->end());
    EXPECT_EQ(Ids(db.GetFundDataByGroup(10)), (std::vector<int32_t>{2, 1}));

    // A reload follows the by-id dictionary: a row only in the old index goes.
    db.AllFundQueryInfo.Clear();
    // Writing to the dictionary directly bypasses the group index, which still lists 2 and 1 under
    // group 10. ReloadFund has to drop those and file 5 under 10 and 4 under 11.
    db.AllFundQueryInfo.Set(5, Fund(5, 10));
    db.AllFundQueryInfo.Set(4, Fund(4, 11));
    db.ReloadFund();
    EXPECT_EQ(Ids(db.GetFundDataByGroup(10)), std::vector<int32_t>{5});
    EXPECT_EQ(Ids(db.GetFundDataByGroup(11)), std::vector<int32_t>{4});
    db.ClearFundQueryData();
    EXPECT_EQ(db.GetFundData(5), nullptr);
    EXPECT_EQ(db.GetFundDataByGroup(10), nullptr);
}

TEST_F(WelfareDBTest, OneRowPerStepNumberAndPerTypeValueTheFirstWins) {
    db.AddStepQueryData(Step(1, 7, 1));
    db.AddStepQueryData(Step(2, 7, 2));
    db.AddStepQueryData(Step(3, 7, 2));  // step 2 again
    ASSERT_NE(db.GetStepDataByGroup(7), nullptr);
    EXPECT_EQ(db.GetStepDataByGroup(7)->size(), 2u);
    // Find gives a pointer to the stored shared pointer, hence the double dereference. Id 2
    // arrived first for step 2, so id 3 must not have displaced it.
    EXPECT_EQ((*db.GetStepDataByGroup(7)->Find(2))->m_ID, 2);
    EXPECT_NE(db.AllStepQueryInfo.Find(3), nullptr);  // found by id all the same

    db.AddRecommendActivityQueryData(Event(11, ERecommendActivityType::eRAT_Live, 2));
    // Same type and value as 11, so it stays out of the per-type list, which ends with 11 and 13.
    // The by-id lookup at the end still finds 12.
    db.AddRecommendActivityQueryData(Event(12, ERecommendActivityType::eRAT_Live, 2));
    db.AddRecommendActivityQueryData(Event(13, ERecommendActivityType::eRAT_Live, 3));
    EXPECT_EQ(db.GetRecommendDataByTypeID(ERecommendActivityType::eRAT_Live, 2)->m_ID, 11);
    EXPECT_EQ(db.GetRecommendDataByType(ERecommendActivityType::eRAT_Live)->size(), 2u);
    EXPECT_EQ(db.GetRecommendDataByType(ERecommendActivityType::eRAT_Fund), nullptr);
    EXPECT_EQ(db.GetRecommendDataByTypeID(ERecommendActivityType::eRAT_Live, 9), nullptr);
    EXPECT_EQ(db.GetRecommendActivityData(12)->m_TypeValue, 2);
}

TEST_F(WelfareDBTest, TheCurrentStepIsTheFirstNotCompletedAndTaken) {
    // Makes ids 101 to 103 with step numbers 1 to 3, all in group 7.
    for (int32_t s = 1; s <= 3; ++s) db.AddStepQueryData(Step(100 + s, 7, s));
    EXPECT_EQ(db.GetCurrentStepQueryRow(5, 7)->m_ID, 101);  // no record for the first
    // The two flags are completed and taken. Both must be true before the search moves past a
    // step.
    db.AddStepData(5, 101, WelfareData(1, true, true, 0, 0));
    db.AddStepData(5, 102, WelfareData(1, true, false, 0, 0));  // done, not taken
    EXPECT_EQ(db.GetCurrentStepQueryRow(5, 7)->m_ID, 102);
    // Adding progress for a known event and step replaces the old record. Were the untaken one
    // kept, the next lookup would stop at 102 again.
    db.AddStepData(5, 102, WelfareData(1, true, true, 0, 0));
    db.AddStepData(5, 103, WelfareData(1, true, true, 0, 0));
    EXPECT_EQ(db.GetCurrentStepQueryRow(5, 7)->m_ID, 103);  // all done: the last
    EXPECT_EQ(db.GetCurrentStepQueryRow(6, 7)->m_ID, 101);  // another event's progress
    EXPECT_EQ(db.GetCurrentStepQueryRow(5, 8), nullptr);
}

TEST_F(WelfareDBTest, AFundGroupClaimedTwiceKeepsItsFirstPassAndTheRestIsFiled) {
    db.AddPassQueryData(Pass(1, 10, {11, 12}));
    // Only the contested group is refused: 20 and 21 still lead to pass 2, and the pass row itself
    // is stored.
    db.AddPassQueryData(Pass(2, 20, {12, 21}));  // 12 belongs to pass 1
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "fund group 12 of pass 2 already belongs to pass 1"));
    EXPECT_EQ(db.GetPassIdByFundGroup(12), 1);
    EXPECT_EQ(db.GetPassIdByFundGroup(21), 2);
    EXPECT_EQ(db.GetPassIdByFundGroup(20), 2);
    // 0 stands for no pass, so a real pass cannot use it as an id.
    EXPECT_EQ(db.GetPassIdByFundGroup(99), 0);
    EXPECT_NE(db.GetPassData(2), nullptr);
    // Empties the group index but leaves the pass rows. The rebuild must settle the claim on 12
    // the same way, in favour of pass 1.
    db.AllPassQueryGroupInfo.clear();
    db.ReloadPass();
    EXPECT_EQ(db.GetPassIdByFundGroup(12), 1);
    EXPECT_EQ(db.GetPassIdByFundGroup(21), 2);
}

TEST_F(WelfareDBTest, BookmarksFileByGroupThenNumbering) {
    auto a = Row2<BookmarkQueryData>(1, 5);
    a->m_Numbering = 2;
    auto b = Row2<BookmarkQueryData>(2, 5);
    b->m_Numbering = 1;
    auto c = Row2<BookmarkQueryData>(3, 5);
    c->m_Numbering = 2;
    db.AddBookmarkQueryData(a);
    db.AddBookmarkQueryData(b);
    db.AddBookmarkQueryData(c);
    auto* tabs = db.GetBookmarkDataByGroup(5);
    ASSERT_NE(tabs, nullptr);
    // Unlike steps, bookmarks may share a number: 1 and 3 both have numbering 2 and are listed in
    // the order they were added.
    EXPECT_EQ(Ids(tabs->Find(2)), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Ids(tabs->Find(1)), std::vector<int32_t>{2});
    EXPECT_EQ(db.GetBookmarkDataByGroup(6), nullptr);
}

TEST_F(WelfareDBTest, ProgressDefaultsAndLuckyTreeLists) {
    // A group without a recorded state reads as 1, not 0.
    EXPECT_EQ(db.GetLuckyTreeState(1, 2), 1);
    db.UpdateLuckyTreeState(1, 2, 3);
    EXPECT_EQ(db.GetLuckyTreeState(1, 2), 3);
    EXPECT_EQ(db.GetLuckyTreeGetRewardCount(1, 9), 0);
    db.AddLuckyTreeGetReward(1, 9, 4);
    // The taken list is not a set: index 4 added twice counts as 2.
    db.AddLuckyTreeGetReward(1, 9, 4);
    EXPECT_EQ(db.GetLuckyTreeGetRewardCount(1, 9), 2);
    EXPECT_TRUE(db.IsLuckyTreeGetRewards(1, 9, 4));
    EXPECT_FALSE(db.IsLuckyTreeGetRewards(1, 9, 5));
    db.UpdateLuckyTreeGetReward(1, 9, {});
    ASSERT_NE(db.GetLuckyTreeGetRewards(1, 9), nullptr);  // an empty list, not none
    EXPECT_EQ(db.GetLuckyTreeGetRewardCount(1, 9), 0);
    // Removal erases the entry, so the lookup gives null, where the empty update above left a list
    // of size 0.
    db.RemoveLuckyTree(1, 9);
    EXPECT_EQ(db.GetLuckyTreeGetRewards(1, 9), nullptr);
    EXPECT_EQ(db.GetLuckyTreeState(1, 2), 3);

    EXPECT_TRUE(db.SetLuckyTreeResult(1, 9, 2));
    EXPECT_EQ(db.LuckyTreeResult().m_Index, 2);
    // Each tuple zeroes one of the three arguments. A valid result is set first in each round, so
    // the zeros read afterwards prove that a refused call wipes the old result.
    for (auto [e, t, i] : {std::tuple{0, 9, 2}, std::tuple{1, 0, 2}, std::tuple{1, 9, 0}}) {
        db.SetLuckyTreeResult(1, 9, 2);
        EXPECT_FALSE(db.SetLuckyTreeResult(e, t, i));
        EXPECT_EQ(db.LuckyTreeResult().m_RecommendID, 0);
        EXPECT_EQ(db.LuckyTreeResult().m_Index, 0);
    }

    EXPECT_EQ(db.GetPassIdByFundGroup(3), 0);
    // Even this read creates the record for event 42, as the next two lines check.
    EXPECT_EQ(db.GetWelfareCurrency(42, EWelfareCurrencyType::eWCT_Get, 1), 0);
    EXPECT_EQ(db.m_WelfareDataDict.count(42), 1u);  // an empty record was made
    EXPECT_EQ(db.m_WelfareDataDict.at(42).m_RecommendID, 42);
    RecommendWelfareData& w = db.GetOrNewWelfareData(42);
    // Different amounts for the same currency type, 30 daily and 70 in total, show that the enum
    // value selects the dictionary.
    w.m_DailyUseCurrencyDict.Set(1, 30);
    w.m_UseCurrencyDict.Set(1, 70);
    EXPECT_EQ(db.GetWelfareCurrency(42, EWelfareCurrencyType::eWCT_DailyUse, 1), 30);
    EXPECT_EQ(db.GetWelfareCurrency(42, EWelfareCurrencyType::eWCT_Use, 1), 70);
    EXPECT_EQ(db.GetWelfareCurrency(42, EWelfareCurrencyType::eWCT_None, 1), 0);
    EXPECT_EQ(db.GetWelfareCurrency(42, EWelfareCurrencyType::eWCT_DailyGet, 1), 0);
}

}  // namespace
