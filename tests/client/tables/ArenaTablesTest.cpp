// Star arena, tour concert, new voice and training tables.
#include <gtest/gtest.h>

#include <limits>

#include "client/tables/ChatIconQueryTable.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/PVPQueryTable.h"
#include "client/tables/RankingRewardQueryTable.h"
#include "client/tables/TrainingQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::IdOf;
using tabletest::Ids;

// Checks the ranking, dispatch, chat sticker and training lookups on the filled sample tables, and
// the ranking and sticker tables again on small sheets with extreme or repeated values. The
// attribute-weight test needs no table: it fills a row by hand. The order of results matters
// throughout, since reward bands are sorted by bound and ties keep table order. After a repeated
// id the reward bands are still indexed, while the sticker list is empty.
class ArenaTablesTest : public tabletest::FilledTablesTest {};
class ArenaSheetsTest : public zytest::EngineTest {};

TEST(ArenaRows, TheTwoLargestAttributeWeights) {
    struct Case {
        int32_t w1, w2, w3, w4;
        int32_t first, second;
    };
    // Answers are attribute numbers from 1 to 4. With 5, 40, 20, 30 the largest is attribute 2 and
    // the next is 4. With 50, 0, 0, 0 no other weight is above zero and both answers are 1, so the
    // two can be equal. Four zeros count as ties, which move the lead on to 4 and leave 3 second.
    const Case cases[] = {
        {10, 30, 30, 5, 3, 2},  // an equal later weight takes the lead
        {50, 0, 0, 0, 1, 1},    {5, 40, 20, 30, 2, 4},  {0, 0, 0, 0, 4, 3},
        {30, 30, 20, 20, 2, 1}, {40, 10, 20, 20, 1, 3},  // an equal later second does not take its place
    };
    for (const Case& c : cases) {
        PVPQueryRow row;
        row.m_Attr1Value = c.w1;
        row.m_Attr2Value = c.w2;
        row.m_Attr3Value = c.w3;
        row.m_Attr4Value = c.w4;
        // -1 is no attribute number, so an output that the method leaves unwritten fails the
        // check.
        int32_t first = -1, second = -1;
        row.GetMax2Attr(first, second);
        EXPECT_EQ(first, c.first) << c.w1 << "," << c.w2 << "," << c.w3 << "," << c.w4;
        EXPECT_EQ(second, c.second) << c.w1 << "," << c.w2 << "," << c.w3 << "," << c.w4;
    }
}

TEST_F(ArenaTablesTest, RankingBandsBestFirst) {
    const RankingRewardQueryTable* t = QueryDB::RankingReward();
    const auto* star = t->GetRankingRewards(ERankingRewardGroup::eRRG_Star);
    ASSERT_NE(star, nullptr);
    std::vector<int32_t> bounds;
    // The bounds are compared rather than the ids because they show the sorting directly.
    for (const RankingRewardQueryRow* band : *star) bounds.push_back(band->m_Bound);
    EXPECT_EQ(bounds, (std::vector<int32_t>{1, 2, 3, 4, 11, 51, 101, 201}));  // listed as 11, 1, 3, 2, 4, 51, 101, 201
    EXPECT_EQ(Ids(t->GetRankingRewards(ERankingRewardGroup::eRRG_NewVoice)), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(t->GetRankingRewards(ERankingRewardGroup::eRRG_None), nullptr);
}

TEST_F(ArenaSheetsTest, BandOrderHoldsForFarApartAndEqualBounds) {
    // id, group, bound, type, value
    tabletest::Sheet<RankingRewardQueryTable> t(
        "1\t1\t2147483647\t1\t0\n2\t1\t-2147483648\t1\t0\n3\t1\t5\t1\t0\n4\t1\t5\t2\t0\n5\t1\t0\t1\t0\n6\t1\t5\t1\t0\n");
    EXPECT_TRUE(t.built);
    // Bounds in this order are the lowest int32, 0, then 5 three times, then the highest int32.
    // Rows 3, 4 and 6 share bound 5 and stay in table order.
    EXPECT_EQ(Ids(t.table.GetRankingRewards(ERankingRewardGroup::eRRG_Star)), (std::vector<int32_t>{2, 5, 3, 4, 6, 1}));
    const RankingRewardQueryRow* lowest = t.table.GetDataByID(2);
    const RankingRewardQueryRow* highest = t.table.GetDataByID(1);
    // The lowest minus the highest is -4294967295, which wraps to 1 in 32 bits and would put the
    // two the wrong way round.
    EXPECT_LT(RankingRewardQueryTable::Compare(lowest, highest), 0);  // a subtraction would wrap to above 0
    EXPECT_GT(RankingRewardQueryTable::Compare(highest, lowest), 0);
    // Rows 3 and 4 differ in type but compare as equal: only the bound counts.
    EXPECT_EQ(RankingRewardQueryTable::Compare(t.table.GetDataByID(3), t.table.GetDataByID(4)), 0);

    tabletest::Sheet<RankingRewardQueryTable> repeated("1\t2\t9\t1\t0\n1\t2\t3\t1\t0\n");
    EXPECT_FALSE(repeated.built);  // the bands are indexed all the same
    EXPECT_EQ(Ids(repeated.table.GetRankingRewards(ERankingRewardGroup::eRRG_NewVoice)), (std::vector<int32_t>{1, 1}));
}

TEST_F(ArenaTablesTest, TourConcertGuardsAndDispatches) {
    const DispatchQueryTable* t = QueryDB::Dispatch();
    // Group 1 holds rows 1, 2, 3 and 5. The guard is row 1, and GetDispatch returns the other
    // three.
    EXPECT_EQ(IdOf(t->GetProtectCard(1)), 1);
    EXPECT_EQ(t->GetProtectCard(2), nullptr);  // only a mission
    EXPECT_EQ(t->GetProtectCard(9), nullptr);
    EXPECT_EQ(Ids(t->GetDispatch(1)), (std::vector<int32_t>{2, 3, 5}));
    EXPECT_EQ(Ids(t->GetDispatch(2)), std::vector<int32_t>{4});
    // An absent group gives an empty list here, while GetProtectCard gives null for the same
    // group.
    EXPECT_TRUE(t->GetDispatch(9).empty());
    ASSERT_NE(t->m_TourConcertGroups.Find(1), nullptr);
    // The raw group keeps the guard together with the missions; the two lookups above split it.
    EXPECT_EQ(Ids(*t->m_TourConcertGroups.Find(1)), (std::vector<int32_t>{1, 2, 3, 5}));

    const DispatchQueryRow* guard = t->GetDataByID(1);
    struct Case {
        int32_t index, card;
    };
    // Indexes count from 0. This guard has cards at 0 and 1; every other index tried, -1 and 4
    // included, gives 0 for no card.
    for (const Case& c : {Case{0, 1001}, Case{1, 1002}, Case{2, 0}, Case{3, 0}, Case{4, 0}, Case{-1, 0}})
        EXPECT_EQ(guard->GetDispachTargetCard(c.index), c.card) << c.index;
    EXPECT_EQ(t->GetDataByID(3)->GetDispachTargetCard(1), 1003);
}

TEST_F(ArenaTablesTest, ChatStickersAndTrainingCosts) {
    const auto& stickers = QueryDB::ChatIcon()->AllChatIcon();
    ASSERT_EQ(stickers.size(), 3u);
    EXPECT_EQ(stickers.At(0).first, 1);
    // Find returns a pointer to the stored text, or null for an id without a sticker, as for 4 on
    // the next line.
    EXPECT_EQ(*stickers.Find(3), "sticker_heart");
    EXPECT_EQ(stickers.Find(4), nullptr);
    // Row 1 serves every card without its own row.
    ASSERT_NE(QueryDB::Training()->GetDataByID(1), nullptr);
    EXPECT_GT(QueryDB::Training()->GetDataByID(1)->m_Training1Cost, 0);
}

TEST_F(ArenaSheetsTest, StickersNeedAGoodIdIndex) {
    tabletest::Sheet<ChatIconQueryTable> t("1\ta\n1\tb\n2\tc\n");
    EXPECT_FALSE(t.built);
    // Even sticker 2, whose id is not repeated, is left out: the list is filled completely or not
    // at all.
    EXPECT_TRUE(t.table.AllChatIcon().empty());
}

}  // namespace
