// Items, their indexes and ways to get them; currencies.
#include <gtest/gtest.h>

#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "tests/support/TestSupport.h"

namespace {

// Every test gets its own table, filled and indexed in SetUp. Rows may stop early, as most do
// here.
class ItemTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // id, icon, name, type, quality, v1..v4, v5, v6, use time, ten get-way pairs, info
        m_Items.ImportSheet(
            "1\ti\t金幣\t7\t1\t1\t1\t0\t0\t\t\t0\n"
            "201\tc\t碎片甲\t5\t3\t1001\n"
            "202\tc\t碎片乙\t5\t3\t1002\n"
            "203\tc\t碎片甲二\t5\t3\t1001\n"
            "3\ti\t免費鑽石\t7\t4\t3\t1\n"
            "701\tf\t罐頭\t13\t2\t0\t30\t0\t0\t0;2\t1;x\t0\t0\t0\t3\t5\t0\t0\t0\t0\t6\t9\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t說明",
            "C_ZyItem.tsv");
        // Must follow the import, since the lookups by card and by type rely on the indexes built
        // here.
        m_Items.BuildOnce();
    }
    ItemQueryTable m_Items;
};

TEST_F(ItemTest, ClipAndKindIndexes) {
    // Rows 201 and 203 both carry card 1001; the one listed first is kept.
    EXPECT_EQ(m_Items.GetItemIDByCardID(1001)->m_Id, 201);
    EXPECT_EQ(m_Items.GetItemIDByCardID(1002)->m_Id, 202);
    EXPECT_EQ(m_Items.GetItemIDByCardID(9), nullptr);
    const auto* clips = m_Items.GetItemsByType(EZyItemType::eIT_CardClip);
    ASSERT_NE(clips, nullptr);
    ASSERT_EQ(clips->size(), 2u);  // the second clip of card 1001 is in no index
    EXPECT_EQ((*clips)[0]->m_Id, 201);
    EXPECT_EQ((*clips)[1]->m_Id, 202);
    // A type without items gives null, not an empty list, so callers have to test for it.
    EXPECT_EQ(m_Items.GetItemsByType(EZyItemType::eIT_Pet), nullptr);
    EXPECT_EQ(m_Items.GetItemsByTypeValue(EZyItemType::eIT_Currency, 3)->m_Id, 3);
    EXPECT_EQ(m_Items.GetItemsByTypeValue(EZyItemType::eIT_Currency, 2), nullptr);
    EXPECT_EQ(m_Items.GetDataByID(203)->m_Name, "碎片甲二");
}

TEST_F(ItemTest, ListColumnsAndWaysToGet) {
    const ZyItemQueryRow* food = m_Items.GetDataByID(701);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->m_Value5, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(food->m_Value6, std::vector<int32_t>{1});  // the bad piece is left out
    EXPECT_EQ(m_Log->Count("Parse String:x To Int Faild"), 1u);
    EXPECT_EQ(food->m_Info, "說明");
    // Row 701 has ten pairs of way and id after the use time: 0,0 then 3,5 then 0,0 twice, then
    // 6,9 and five more of 0,0. The zero pairs are left out and the order of the slots is kept.
    const std::vector<GetWayData> ways = food->GetGetWayData();
    ASSERT_EQ(ways.size(), 2u);  // slots 2 and 5, slot 2 first
    EXPECT_EQ(ways[0].m_GetWay, EZyItemGetWayType::eGW_Date);
    EXPECT_EQ(ways[0].m_GetWayID, 5);
    EXPECT_EQ(ways[1].m_GetWay, EZyItemGetWayType::eGW_Star);
    EXPECT_EQ(ways[1].m_GetWayID, 9);
    // Row 1 ends at the use time, so it has no pairs at all.
    EXPECT_TRUE(m_Items.GetDataByID(1)->GetGetWayData().empty());
}

TEST_F(ItemTest, Currencies) {
    CurrencyQueryTable c;
    c.ImportSheet("1\t金幣\ticon_gold\t99999999\n14\t拼圖幣\ticon_puzzle\t99999", "C_Currency.tsv");
    EXPECT_TRUE(c.BuildOnce());
    // The enumerator's number is the row id, here 1.
    EXPECT_EQ(c.GetDataByID(static_cast<int32_t>(ECurrencyType::eCI_Gold))->m_CurrencyTextID, "金幣");
    EXPECT_EQ(c.GetDataByID(14)->m_CurrencyLimit, 99999);
}

}  // namespace
