/*
 * Checks that the welfare definitions survive a round trip through the device's cache files. Rows
 * are added to the store in memory, UpdateDataVersion writes a kind's table to its file, and DB's
 * ReSet replaces the stores with fresh ones that read the files back. The order matters: a version
 * update saves the rows held at that moment, so they must be added first, and a kind without an
 * update leaves no file. The tests cover a full round trip, a table replaced by a shorter one, and
 * two passes claiming the same fund group.
 */
#include "tests/client/store/items/ItemsTest.h"

#include "client/store/core/SystemDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"

namespace {

using itemstest::ItemsTest;
using ZyType::EDataSyncType;

// Every kind with a file of its own, by the name it is written under.
const std::vector<std::pair<EDataSyncType, const char*>> kKinds = {
    {EDataSyncType::eDST_LuckyTree, "LuckyTree"},     {EDataSyncType::eDST_Bookmark, "Bookmark"},
    {EDataSyncType::eDST_Step, "Step"},               {EDataSyncType::eDST_RewardBuff, "RewardBuff"},
    {EDataSyncType::eDST_Fund, "Fund"},               {EDataSyncType::eDST_Pass, "Pass"},
    {EDataSyncType::eDST_Exchange, "Exchange"},       {EDataSyncType::eDST_RecommendActivity, "RecommendActivity"},
    {EDataSyncType::eDST_OnlineReward, "OnlineReward"}, {EDataSyncType::eDST_PuzzleGacha, "PuzzleGacha"},
    {EDataSyncType::eDST_DailyDraw, "DailyDraw"},
};

// Adds to ItemsTest a filler whose rows get values derived from their ids, so that a later check
// can tell which row it was given.
class WelfareCacheTest : public ItemsTest {
protected:
    // Two rows of every kind, in an order that is not the id order.
    void FillEveryKind() {
        WelfareDB& w = *DB::Welfare();
        // 20 goes in before 10, so a table that came back sorted by id would show.
        for (int32_t id : {20, 10}) {
            auto lt = std::make_shared<LuckyTreeQueryData>();
            lt->m_Id = id;
            lt->m_GroupId = 1;
            lt->m_Name = "樹" + std::to_string(id);
            lt->m_Price = {id, id + 1};
            w.AddLuckyTreeQueryData(lt);
            auto bm = std::make_shared<BookmarkQueryData>();
            bm->m_ID = id;
            bm->m_Group = 2;
            // Gives 2 for row 20 and 1 for row 10, so the group holds two days with one task each.
            bm->m_Numbering = id / 10;
            bm->m_SpecialFlag = {EBookmarkSpecialFlag::eBSF_EndReward};
            bm->m_Reward = {{1, 301, id}};
            w.AddBookmarkQueryData(bm);
            auto st = std::make_shared<StepQueryData>();
            st->m_ID = id;
            st->m_Group = 3;
            st->m_Step = 1;  // both step 1: the first in by-id order wins
            st->m_Condition = EStepActivityCondition::eSAC_BindAccount;
            w.AddStepQueryData(st);
            auto rb = std::make_shared<RewardBuffQueryData>();
            rb->m_ID = id;
            rb->m_Group = 4;
            rb->m_BuffProject = EBuffProject::eBP_CardExp;
            w.AddRewardBuffQueryData(rb);
            auto fd = std::make_shared<FundQueryData>();
            fd->m_Id = id;
            fd->m_GroupId = 5;
            fd->m_RewardItems = {{301, 1}, {101, 2}};
            w.AddFundQueryData(fd);
            auto ps = std::make_shared<PassQueryData>();
            ps->m_ID = id;
            // Pass 20 claims fund groups 21 and 22, pass 10 claims 11 and 12. No group is shared,
            // so each leads back to one pass.
            ps->m_FreeFundGroup = id + 1;
            ps->m_PaidFundGroup = {id + 2};
            w.AddPassQueryData(ps);
            auto ex = std::make_shared<ExchangeQueryData>();
            ex->m_ID = id;
            ex->m_Group = 6;
            ex->m_RequireItems = {{301, 3}};
            ex->m_ExchangeItem = {101, 1};
            w.AddExchangeQueryData(ex);
            auto ev = std::make_shared<RecommendActivityQueryData>();
            ev->m_ID = id;
            ev->m_Type = ERecommendActivityType::eRAT_Bookmark;
            // Both events share type and value, so a lookup by them has two candidates and must
            // settle on the first added.
            ev->m_TypeValue = 2;
            ev->m_Title = "活動" + std::to_string(id);
            ev->m_SpecialFlag = {ESpecialFlag::eSF_DailyOnlineShow};
            w.AddRecommendActivityQueryData(ev);
            auto on = std::make_shared<OnlineRewardQueryData>();
            on->m_ID = id;
            on->m_Group = 8;
            on->m_OnlineTime = id;
            w.AddOnlineRewardQueryData(on);
            auto pz = std::make_shared<PuzzleGachaQueryData>();
            pz->m_ID = id;
            pz->m_CharType = 9;
            pz->m_Info = "拼圖";
            w.AddPuzzleGachaQueryData(pz);
            auto dd = std::make_shared<DailyDrawQueryData>();
            dd->m_ID = id;
            dd->m_Group = 10;
            dd->m_Day = id / 10;
            w.AddDailyDrawQueryData(dd);
        }
    }
};

TEST_F(WelfareCacheTest, EveryKindIsWrittenUnderItsNameAndReadBackIntoAFreshStore) {
    FillEveryKind();
    for (auto& [kind, name] : kKinds) {
        // The version update is what writes the file. Adding the kind's own number to 1000 gives
        // each kind a different version, so two mixed up on reading would be noticed.
        DB::System()->UpdateDataVersion(kind, 1000 + static_cast<int32_t>(kind));
        EXPECT_TRUE(engine::Files::Exists(LocalCache::FilePath(name))) << name;
    }
    // Kept only to compare addresses. If ReSet left the old store in place, the checks below would
    // pass on rows that never went through a file.
    WelfareDB* before = DB::Welfare();
    DB::instance()->ReSet();
    WelfareDB& w = *DB::Welfare();
    ASSERT_NE(&w, before);
    EXPECT_TRUE(m_Log->errors().empty());
    for (auto& [kind, name] : kKinds) EXPECT_EQ(DB::System()->GetDataVersion(kind), 1000 + static_cast<int32_t>(kind)) << name;

    // The rows in their saved order, and every group index rebuilt from it.
    std::vector<int32_t> order;
    for (auto& [id, row] : w.AllLuckyTreeQueryInfo) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int32_t>{20, 10}));
    EXPECT_EQ((*w.GetLuckyTreeDataByGroup(1))[0]->m_Name, "樹20");
    EXPECT_EQ((*w.GetLuckyTreeDataByGroup(1))[1]->m_Price, (std::vector<int32_t>{10, 11}));
    // Day 1 belongs to row 10, whose reward amount is its id.
    EXPECT_EQ((*w.GetBookmarkDataByGroup(2)->Find(1))[0]->m_Reward[0].m_Amount, 10);
    EXPECT_EQ((*w.GetBookmarkDataByGroup(2)->Find(2))[0]->m_SpecialFlag[0], EBookmarkSpecialFlag::eBSF_EndReward);
    // Both rows are step 1, and 20 comes first in the saved order, so the rebuilt index must give
    // 20 again.
    EXPECT_EQ((*w.GetStepDataByGroup(3)->Find(1))->m_ID, 20);
    EXPECT_EQ((*w.GetStepDataByGroup(3)->Find(1))->m_Condition, EStepActivityCondition::eSAC_BindAccount);
    EXPECT_EQ(w.GetRewardBuffDataByGroup(4)->size(), 2u);
    EXPECT_EQ(w.GetRewardBuffData(10)->m_BuffProject, EBuffProject::eBP_CardExp);
    EXPECT_EQ(w.GetFundDataByGroup(5)->front()->m_RewardItems[1].Amount, 2);
    // 21 is pass 20's free group, and 12 on the next line is pass 10's paid one, so both kinds of
    // claim are looked up.
    EXPECT_EQ(w.GetPassIdByFundGroup(21), 20);
    EXPECT_EQ(w.GetPassIdByFundGroup(12), 10);
    EXPECT_EQ(w.GetExchangeDataByGroup(6)->front()->m_ExchangeItem.ItemId, 101);
    EXPECT_EQ(w.GetRecommendDataByTypeID(ERecommendActivityType::eRAT_Bookmark, 2)->m_Title, "活動20");
    EXPECT_EQ(w.GetRecommendActivityData(10)->m_SpecialFlag[0], ESpecialFlag::eSF_DailyOnlineShow);
    EXPECT_EQ(w.GetOnlineRewardQueryDataByGroup(8)->back()->m_OnlineTime, 10);
    EXPECT_EQ(w.GetPuzzleGachaDataByGroup(9)->front()->m_Info, "拼圖");
    EXPECT_EQ(w.GetDailyDrawQueryDataByGroup(10)->back()->m_Day, 1);
    // Progress is never cached.
    EXPECT_TRUE(w.m_WelfareDataDict.empty());

    // The open list can take the restored definitions.
    DB::Activity()->AddCurrentActivity(10, false);
    EXPECT_EQ(DB::Activity()->CurrentActivities().size(), 1u);
}

TEST_F(WelfareCacheTest, AShorterTableReplacesTheLongerAndTheClearEmptiesMemoryOnly) {
    FillEveryKind();
    DB::System()->UpdateDataVersion(EDataSyncType::eDST_Step, 1);
    // Without this, rows 20 and 10 would still be in memory and be saved along with the new one.
    DB::Welfare()->ClearStepQueryData();
    auto only = std::make_shared<StepQueryData>();
    only->m_ID = 7;
    only->m_Group = 3;
    DB::Welfare()->AddStepQueryData(only);
    // The first update wrote two rows, this one writes one. A single row after ReSet shows that
    // the file was replaced; appending would give three.
    DB::System()->UpdateDataVersion(EDataSyncType::eDST_Step, 2);
    DB::instance()->ReSet();
    EXPECT_EQ(DB::Welfare()->AllStepQueryInfo.size(), 1u);
    EXPECT_NE(DB::Welfare()->AllStepQueryInfo.Find(7), nullptr);
    // Kinds never saved stay empty.
    EXPECT_TRUE(DB::Welfare()->AllFundQueryInfo.empty());

    LocalCache::Clear();
    EXPECT_TRUE(DB::Welfare()->AllStepQueryInfo.empty());
    // The group index is emptied with the rows, and an unknown group gives null, not an empty
    // list.
    EXPECT_EQ(DB::Welfare()->GetStepDataByGroup(3), nullptr);
    EXPECT_TRUE(engine::Files::Exists(LocalCache::FilePath("Step")));
}

TEST_F(WelfareCacheTest, AFundGroupClaimedTwiceInTheFileKeepsEveryOtherTable) {
    WelfareDB& w = *DB::Welfare();
    for (int32_t id : {1, 2}) {
        auto ps = std::make_shared<PassQueryData>();
        ps->m_ID = id;
        ps->m_FreeFundGroup = 50;  // both claim group 50
        // The paid groups are 51 and 52, so only the free group 50 is contested.
        ps->m_PaidFundGroup = {50 + id};
        w.AddPassQueryData(ps);
    }
    // A row of another kind, to show that the clash among the passes does not stop other tables
    // from loading.
    auto ev = std::make_shared<RecommendActivityQueryData>();
    ev->m_ID = 3;
    w.AddRecommendActivityQueryData(ev);
    DB::System()->UpdateDataVersion(EDataSyncType::eDST_Pass, 1);
    DB::System()->UpdateDataVersion(EDataSyncType::eDST_RecommendActivity, 1);
    // Only what is logged while reading the files back should count.
    m_Log->Clear();
    DB::instance()->ReSet();
    EXPECT_FALSE(m_Log->Contains("Local cache failed"));
    // The first pass in the saved order keeps the contested group. The second loses only that
    // claim and is still found by its own group 52.
    EXPECT_EQ(DB::Welfare()->GetPassIdByFundGroup(50), 1);
    EXPECT_EQ(DB::Welfare()->GetPassIdByFundGroup(52), 2);
    EXPECT_NE(DB::Welfare()->GetRecommendActivityData(3), nullptr);
    EXPECT_EQ(DB::System()->GetDataVersion(EDataSyncType::eDST_Pass), 1);
}

}  // namespace
