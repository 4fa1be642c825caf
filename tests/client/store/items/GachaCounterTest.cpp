/*
 * Checks the per-gacha counters and discounts that flow 52 brings, the test for a newly gained
 * card, and the cache format of pool entries. Operation 1 carries counters and operation 2
 * discounts, both as records in the Lua table GachaCounterInfo, and a flow read to its end sends
 * one screen refresh. The card test needs no flow: it asks a service slot for the number of owned
 * copies, which the test fills itself.
 */
#include "tests/client/store/items/ItemsTest.h"

#include "client/store/items/GachaCounterDB.h"
#include "client/store/items/GachaRecords.h"
#include "client/store/items/ItemServices.h"

namespace {

using itemstest::ItemsTest;

class GachaCounterTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // Pushing the menu can itself cause refreshes, so the record is cleared afterwards and
        // TakeCodes reports only those of the test.
        ASSERT_NO_FATAL_FAILURE(Push(UIName::EUI::ui_menu));
        m_Refreshes.clear();
    }
    void TearDown() override {
        // One test fills this slot with a lambda that refers to a local variable, so it must not
        // stay filled after the test.
        CardDBService::GetCardNum.Clear();
        ItemsTest::TearDown();
    }
    static GachaCounterDB& Counters() { return *DB::GachaCounter(); }
};

TEST_F(GachaCounterTest, CountersAndDiscountsAreOverwrittenPerGacha) {
    EXPECT_EQ(Counters().GetGachaCounterTimes(7), 0);
    // An unknown gacha reads as 0 draws but has no discount object, so callers must check for
    // null.
    EXPECT_EQ(Counters().GetGachaDiscountData(7), nullptr);
    Flow(52, 1, "GachaCounterInfo = { { GachaID = 7, Counter1 = 3, Counter2 = 5 } }");
    // The times come from Counter2; Counter1 is stored beside it but is not what this call
    // returns.
    EXPECT_EQ(Counters().GetGachaCounterTimes(7), 5);
    Flow(52, 1, "GachaCounterInfo = { { GachaID = 7, Counter1 = 4, Counter2 = 6 }, { GachaID = 8, Counter2 = 1 } }");
    // Overwritten and not summed: 6, not 5 + 6.
    EXPECT_EQ(Counters().GetGachaCounterTimes(7), 6);
    EXPECT_EQ(Counters().m_GachaCounterMap.Find(7)->Counter1, 4);
    EXPECT_EQ(Counters().GetGachaCounterTimes(8), 1);

    Flow(52, 2, R"(GachaCounterInfo = { { GachaID = 7, OnsaleBeginTime = 0, OnsaleEndTime = 0, BuyTimes = 2 },
                                        { GachaID = 9, OnsaleBeginTime = 100, OnsaleEndTime = 200, BuyTimes = 1 } })");
    const GachaDiscountData* open = Counters().GetGachaDiscountData(7);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->OnsaleBeginTime, 0);  // an unbounded window
    EXPECT_EQ(open->OnsaleEndTime, 0);
    EXPECT_EQ(open->BuyTimes, 2);
    Flow(52, 2, "GachaCounterInfo = { { GachaID = 7, OnsaleBeginTime = 5, OnsaleEndTime = 6, BuyTimes = 3 } }");
    // A pointer taken earlier stays good across an update of the same gacha and shows the new
    // values.
    EXPECT_EQ(open, Counters().GetGachaDiscountData(7));  // overwritten in place
    EXPECT_EQ(open->BuyTimes, 3);
    // The last flow did not mention gacha 9, and its discount is kept.
    EXPECT_EQ(Counters().GetGachaDiscountData(9)->OnsaleEndTime, 200);
    Flow(52, 1, "GachaCounterInfo = {}");
    // Five flows, five refreshes: one per flow whatever its number of records, and one even for
    // the empty table.
    EXPECT_EQ(TakeCodes(), (std::vector<int32_t>{78, 78, 78, 78, 78}));
}

TEST_F(GachaCounterTest, OtherOperationsAreLoggedByName) {
    Flow(52, 0, "GachaCounterInfo = { { GachaID = 7, Counter2 = 5 } }");
    Flow(52, 5, "GachaCounterInfo = { { GachaID = 7, Counter2 = 5 } }");
    // An operation with an enumerator is logged by its name, and one without, like 5 below, by its
    // number.
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: eUGCOP_None"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 5"));
    EXPECT_TRUE(TakeCodes().empty());
    EXPECT_EQ(Counters().GetGachaCounterTimes(7), 0);
}

TEST_F(GachaCounterTest, ARecordThatCannotBeReadEndsTheFlowWithoutARefresh) {
    // The second element is a number, not a table, so reading stops there.
    Flow(52, 1, "GachaCounterInfo = { { GachaID = 7, Counter2 = 5 }, 12, { GachaID = 8, Counter2 = 1 } }");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "UpdateData Error"));
    EXPECT_EQ(Counters().GetGachaCounterTimes(7), 5);  // what was read before stays
    // The valid record after the bad one is never reached.
    EXPECT_EQ(Counters().GetGachaCounterTimes(8), 0);
    EXPECT_TRUE(TakeCodes().empty());
}

TEST_F(GachaCounterTest, ADrawIsNewWhenEveryOwnedCopyCameFromIt) {
    // Without the card store every card counts as not owned.
    EXPECT_FALSE(GachaResultData(1101, 1).IsNew());
    // Goods 1101 stand for card 1001, which is the id the service is asked for.
    std::map<int32_t, int32_t> owned{{1001, 2}};
    // The map is captured by reference, so clearing it later changes the answers without filling
    // the slot again.
    CardDBService::GetCardNum.Fill([&owned](int32_t card) -> std::optional<int32_t> {
        auto it = owned.find(card);
        if (it == owned.end()) return std::nullopt;
        return it->second;
    });
    // A draw is new when the copies owned equal the copies drawn. With two owned, a draw of two
    // means none was held before, while a draw of one leaves an older copy.
    EXPECT_TRUE(GachaResultData(1101, 2).IsNew());   // card 1001 drawn twice, owned twice
    EXPECT_FALSE(GachaResultData(1101, 1).IsNew());  // one copy was owned before
    EXPECT_FALSE(GachaResultData(301, 2).IsNew());   // not a card
    EXPECT_FALSE(GachaResultData(99999, 2).IsNew());
    owned.clear();
    // No owned count at all is not new either, even though a card was drawn.
    EXPECT_FALSE(GachaResultData(1101, 2).IsNew());
}

TEST_F(GachaCounterTest, PoolEntriesSurviveTheCacheFormat) {
    engine::OrderedMap<uint32_t, std::vector<GachaInfoData>> pools;
    GachaInfoData e;
    // Above 2147483647, the largest signed 32-bit value, so a signed step in writing or reading
    // would not bring it back.
    e.m_GachaID = 4000000000u;
    e.m_Index = 3;
    e.m_GoodsID = 301;
    e.m_ExclusiveID = 2;
    // The second entry keeps its defaults, which shows that an entry without set values is not
    // lost from the list.
    pools.Set(1, {e, GachaInfoData{}});
    ASSERT_TRUE(LocalCache::Save("GachaProbe", pools));
    engine::OrderedMap<uint32_t, std::vector<GachaInfoData>> back;
    ASSERT_EQ(LocalCache::Read("GachaProbe", back), LocalCache::EReadResult::eRR_Loaded);
    ASSERT_EQ(back.Find(1)->size(), 2u);
    EXPECT_EQ((*back.Find(1))[0].m_GachaID, 4000000000u);
    EXPECT_EQ((*back.Find(1))[0].m_GoodsID, 301u);
    EXPECT_EQ((*back.Find(1))[0].m_ExclusiveID, 2u);
}

}  // namespace
