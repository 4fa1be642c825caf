// The item mall store against the real sample tables: goods indexes, group
// queries, buy rights on a fixed server clock, purchase counters, pools and
// contents, shops and milestones; and the puzzle, fund and exchange stores.
#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include "client/store/core/SystemDB.h"
#include "client/store/items/ExchangeActivityDB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/PuzzleGachaDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "tests/client/store/items/ItemsTest.h"

namespace {

using itemstest::ItemsTest;
using GoodsPtr = ItemmallDB::GoodsPtr;

// Defaults describe a goods on pay shelf 1 with no group, country or platform, so a test names
// only what matters to it. Designated initialisers must follow the order of declaration: a field
// moved here breaks calls that name it together with its neighbours.
struct G {
    uint32_t id = 0;
    EShelvesGoodsClass cls = EShelvesGoodsClass::eSHC_Pay;
    uint32_t value = 1;
    uint32_t index = 0;
    uint32_t group = 0;
    uint32_t countryGroup = 0;
    std::string country{};
    EPlatform platform = EPlatform::ePT_NULL;
};

GoodsPtr Goods(const G& g) {
    auto d = std::make_shared<SShelvesInfoData>();
    d->m_nGoods_id = g.id;
    d->m_nGoods_Class = g.cls;
    d->m_nGoods_Class_Value = g.value;
    d->m_nGoods_index = g.index;
    d->m_nGoods_group = g.group;
    d->m_nCountry_group = g.countryGroup;
    d->m_kCountry = g.country;
    d->m_nPlatform_id = g.platform;
    // On sale by default, so a buy check that fails does so for the reason the test sets up.
    d->m_nSell = 1;
    return d;
}

// Makes a purchase record: the count, the free purchase cooldown and the reset time. It is linked
// to a goods by id alone, so the goods should be filed first where the shelf matters.
ItemmallDB::SoldOutPtr Sold(uint32_t id, uint32_t times, uint32_t cd = 0, uint32_t reset = 0) {
    auto r = std::make_shared<SShelvesSoldOutData>();
    r->m_nId = id;
    r->m_nPurchasesTimes = times;
    r->m_nFreePurchasesCoolDown = cd;
    r->m_nPurchasesResetTime = reset;
    return r;
}

std::vector<uint32_t> Ids(const ItemmallDB::GoodsList& list) {
    std::vector<uint32_t> ids;
    for (auto& g : list) ids.push_back(g->m_nGoods_id);
    return ids;
}
// The result of GetShelvesItems can be ignored, because a shelf that does not exist leaves an
// empty list behind.
std::vector<uint32_t> ShelfIds(const ItemmallDB& mall, EShelvesGoodsClass cls, uint32_t value) {
    ItemmallDB::GoodsList list;
    mall.GetShelvesItems(cls, value, list);
    return Ids(list);
}

// The pool and group are also passed to AddGachaData as arguments, so callers repeat the same two
// numbers in both places.
GachaInfoData Entry(uint32_t gacha, uint32_t group, uint32_t item, uint32_t amount, uint32_t accumulate2 = 0) {
    GachaInfoData e;
    e.m_GachaID = gacha;
    e.m_GroupID = group;
    e.m_GoodsID = item;
    e.m_DropAmount = amount;
    e.m_AccumulateTimes2 = accumulate2;
    return e;
}

class ItemmallDBTest : public ItemsTest {
protected:
    // Asks DB on each call, as ReSet puts a new store in place; a reference kept from before a
    // reset must not be used after it.
    static ItemmallDB& Mall() { return *DB::Itemmall(); }
    // The server clock stands still: the test clock advances only with frames.
    static void Clock(int32_t t) { DB::System()->SetSyncServerTime(t); }
};

TEST_F(ItemmallDBTest, ShelvesAreSortedByIndexDescendingAndAGoodsIsFiledOnceWhereItIsNow) {
    ItemmallDB& mall = Mall();
    for (auto [id, index] : {std::pair{1u, 5u}, {2u, 1u}, {3u, 3u}, {4u, 0x80000000u}}) mall.AddShelveData(Goods({.id = id, .index = index}));
    // A null record is ignored and leaves no gap in the lists checked next.
    mall.AddShelveData(nullptr);
    // Unsigned: the index with the top bit set is the highest.
    EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 1), (std::vector<uint32_t>{4, 1, 3, 2}));

    // The same id again replaces its record, moves with its new index and is listed once.
    mall.AddShelveData(Goods({.id = 2, .index = 9}));
    // Goods 2 goes from index 1 to 9, past 5 and 3 but still below 0x80000000, hence 4, 2, 1, 3.
    EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 1), (std::vector<uint32_t>{4, 2, 1, 3}));
    // A goods moved to another shelf leaves the old one; an emptied shelf has no list.
    mall.AddShelveData(Goods({.id = 4, .value = 2, .index = 1}));
    EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 1), (std::vector<uint32_t>{2, 1, 3}));
    EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 2), std::vector<uint32_t>{4});
    mall.AddShelveData(Goods({.id = 4, .cls = EShelvesGoodsClass::eSHC_Diamond, .value = 1}));
    // Holds a stray goods beforehand, to show that a failed lookup replaces the caller's list
    // instead of leaving old content in it.
    ItemmallDB::GoodsList list{Goods({.id = 99})};
    EXPECT_FALSE(mall.GetShelvesItems(EShelvesGoodsClass::eSHC_Pay, 2, list));
    EXPECT_TRUE(list.empty());  // a new, empty list
    // Ids 1 to 4 were filed seven times in all, yet the map holds one record for each.
    EXPECT_EQ(mall.AllShelvesInfo.size(), 4u);

    // A class lists its shelves in the order their values were first filed.
    mall.AddShelveData(Goods({.id = 10, .cls = EShelvesGoodsClass::eSHC_CardGacha, .value = 7, .index = 1}));
    mall.AddShelveData(Goods({.id = 11, .cls = EShelvesGoodsClass::eSHC_CardGacha, .value = 3, .index = 9}));
    mall.AddShelveData(Goods({.id = 12, .cls = EShelvesGoodsClass::eSHC_CardGacha, .value = 7, .index = 2}));
    ItemmallDB::GoodsList all;
    EXPECT_TRUE(mall.GetTypeShelvesItems(EShelvesGoodsClass::eSHC_CardGacha, all));
    // Shelf 7 was filed first and comes first, with its goods by falling index: 12, then 10. Goods
    // 11 has the highest index of all but stays behind them, because indexes are compared only
    // within a shelf.
    EXPECT_EQ(Ids(all), (std::vector<uint32_t>{12, 10, 11}));
    // Unlike the lookup of a single shelf, this one leaves the caller's list as it was when the
    // class has no goods.
    ItemmallDB::GoodsList untouched{Goods({.id = 99})};
    EXPECT_FALSE(mall.GetTypeShelvesItems(EShelvesGoodsClass::eSHC_Exchange, untouched));
    EXPECT_EQ(untouched.size(), 1u);

    // A rebuild from the goods map gives the same lists.
    const auto before = ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 1);
    mall.ReloadShelve();
    EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 1), before);
    mall.ClearShelvesData();
    // Clearing has to reach the shelf lists and the lookup by id alike, so both are asked.
    EXPECT_FALSE(mall.GetShelvesItems(EShelvesGoodsClass::eSHC_Pay, 1, list));
    GoodsPtr none;
    EXPECT_FALSE(mall.GetShelvesItemFromID(1, none));
}

TEST_F(ItemmallDBTest, TheOfferFilterAndTheCountryGroups) {
    ItemmallDB& mall = Mall();
    // The lists expected below hold only for this platform and country, so a changed fixture stops
    // the test here with a clear cause.
    ASSERT_EQ(mall.PlatformID, EPlatform::ePT_Google);
    ASSERT_EQ(mall.Country, "MY");
    mall.AddShelveData(Goods({.id = 1, .index = 1}));
    mall.AddShelveData(Goods({.id = 2, .index = 2, .platform = EPlatform::ePT_Apple}));
    mall.AddShelveData(Goods({.id = 3, .index = 3, .country = "MY", .platform = EPlatform::ePT_Google}));
    mall.AddShelveData(Goods({.id = 4, .index = 4, .country = "my"}));  // exact comparison
    mall.AddShelveData(Goods({.id = 5, .index = 5, .country = "TW"}));
    // Goods 1 names neither platform nor country and is offered everywhere; 3 matches both. Goods
    // 2 fails by platform, 4 and 5 by country.
    EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 1), (std::vector<uint32_t>{3, 1}));
    // The filter is applied when a list is asked for, not when goods are filed: changing these two
    // fields is enough, with no reload.
    mall.PlatformID = EPlatform::ePT_Apple;
    mall.Country = "TW";
    EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 1), (std::vector<uint32_t>{5, 2, 1}));

    // (group, Country), else (group, "DEFAULT"); an empty country is filed under "DEFAULT".
    mall.Country = "MY";
    mall.AddShelveData(Goods({.id = 20, .group = 0, .countryGroup = 7}));
    GoodsPtr found;
    ASSERT_TRUE(mall.GetShelveDataByGroupAndCountry(7, found));
    EXPECT_EQ(found->m_nGoods_id, 20u);
    mall.AddShelveData(Goods({.id = 21, .countryGroup = 7, .country = "MY"}));
    // Goods 21 is filed for "MY" beside the default entry 20 and wins for that country, while "JP"
    // below still falls back to 20.
    ASSERT_TRUE(mall.GetShelveDataByGroupAndCountry(7, found));
    EXPECT_EQ(found->m_nGoods_id, 21u);
    mall.Country = "JP";
    ASSERT_TRUE(mall.GetShelveDataByGroupAndCountry(7, found));
    EXPECT_EQ(found->m_nGoods_id, 20u);
    // A goods that leaves its country group takes its entry with it.
    mall.AddShelveData(Goods({.id = 20, .countryGroup = 8}));
    // Only the "MY" entry is left in group 7, and it must not serve as the fallback for "JP".
    EXPECT_FALSE(mall.GetShelveDataByGroupAndCountry(7, found));
    EXPECT_FALSE(mall.GetShelveDataByGroupAndCountry(3, found));
    // A failed lookup sets the result to null, so a caller cannot go on with the goods of an
    // earlier call.
    EXPECT_EQ(found, nullptr);
}

TEST_F(ItemmallDBTest, GroupQueriesSumCountsAndTakeTheLargestTimes) {
    ItemmallDB& mall = Mall();
    mall.AddShelveData(Goods({.id = 1, .group = 5}));
    mall.AddShelveData(Goods({.id = 2, .group = 5}));
    mall.AddShelveData(Goods({.id = 3, .group = 5}));  // no record: not counted
    mall.AddShelveData(Goods({.id = 4}));
    mall.AddShelveData(Goods({.id = 5}));
    // Filing goods 1 twice would double its share if the group kept both entries: 2 + 2 + 3 = 7
    // instead of 5.
    mall.AddShelveData(Goods({.id = 1, .group = 5}));  // again: counted once
    mall.SetShelvesSoldData(Sold(1, 2, 700, 100));
    mall.SetShelvesSoldData(Sold(2, 3, 300, 900));
    mall.SetShelvesSoldData(Sold(4, 4, 40, 400));
    mall.SetShelvesSoldData(nullptr);
    SubscribeData s;
    s.m_GoodsID = 1;
    s.m_ExpireTime = 50;
    mall.SetSubscription(s);
    s.m_GoodsID = 2;
    s.m_ExpireTime = 80;
    mall.SetSubscription(s);

    struct Case {
        uint32_t id;
        int32_t times, cd, reset, expiry;
    };
    // Group 5 gives 2 + 3 = 5 purchases and the largest times: 700 of 700 and 300, 900 of 100 and
    // 900, 80 of 50 and 80. Goods 3 has no record but reads the same. Group 0 means no group, so
    // goods 5 reads 0 and not the 4 of goods 4. An unknown id gives -1, which keeps it apart from
    // "never bought".
    for (const Case& c : {Case{1, 5, 700, 900, 80}, Case{3, 5, 700, 900, 80}, Case{4, 4, 40, 400, 0}, Case{5, 0, 0, 0, 0},
                          Case{77, -1, -1, -1, -1}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(mall.GetPurchaseTimes(c.id), c.times);
        EXPECT_EQ(mall.GetFreePurchaseCoolDown(c.id), c.cd);
        EXPECT_EQ(mall.GetPurchaseResetTime(c.id), c.reset);
        EXPECT_EQ(mall.GetSubscriptionExpireTime(static_cast<int32_t>(c.id)), c.expiry);
    }

    // Sold out looks at the goods' own record only, never its group's sum.
    GoodsPtr g1, g2;
    mall.GetShelvesItemFromID(1, g1);
    mall.GetShelvesItemFromID(2, g2);
    g1->m_nLimitedType = g2->m_nLimitedType = EShelvesLimitedType::eELT_Daily;
    // With a limit of 3, goods 1 (bought 2 times) is still open and goods 2 (3 times) is sold out.
    // The group's sum of 5 would have closed both.
    g1->m_nLimitedVariable = g2->m_nLimitedVariable = 3;
    EXPECT_FALSE(mall.IsSoldOut(g1.get()));
    EXPECT_TRUE(mall.IsSoldOut(g2.get()));
    // Without a limit type the number 3 no longer counts, although the record still says 3.
    g2->m_nLimitedType = EShelvesLimitedType::eELT_None;
    EXPECT_FALSE(mall.IsSoldOut(g2.get()));
    EXPECT_FALSE(mall.IsSoldOut(nullptr));
    EXPECT_FALSE(mall.HasPrivilege());
    // Only the type differs from the subscription sent before, so it is the type that makes the
    // privilege.
    s.m_GoodsType = EShelvesGoodsType::eEGT_Privilege;
    mall.SetSubscription(s);
    EXPECT_TRUE(mall.HasPrivilege());
}

TEST_F(ItemmallDBTest, BuyRightsAgainstTheServerClock) {
    ItemmallDB& mall = Mall();
    Clock(1000);
    auto plain = Goods({.id = 1});
    auto conditional = Goods({.id = 2});
    // A package condition asks for a buy right to exist at all, whatever its end time.
    conditional->m_nPackageCondition = EWelfarePackageType::eWPT_OutOfAP;
    auto limited = Goods({.id = 3});
    // An existence time asks for more: a buy right that has not ended yet.
    limited->m_nExistTime = 3600;
    EXPECT_TRUE(mall.CheckBuyRight(plain.get()));
    EXPECT_FALSE(mall.CheckBuyRight(conditional.get()));
    EXPECT_FALSE(mall.CheckBuyRight(limited.get()));
    EXPECT_FALSE(mall.CheckBuyRight(nullptr));
    EXPECT_FALSE(mall.HasLimitPackage());

    mall.AddBuyRight(2, 10);  // long ended: any buy right will do
    mall.AddBuyRight(3, 999);
    EXPECT_TRUE(mall.CheckBuyRight(conditional.get()));
    EXPECT_FALSE(mall.CheckBuyRight(limited.get()));  // ended one second ago
    // Both rights stored so far, ending at 10 and 999, lie before the clock's 1000.
    EXPECT_FALSE(mall.HasLimitPackage());
    mall.AddBuyRight(3, 1000);
    // The end time itself still counts: a right ending at 1000 holds at 1000 and is gone at 1001.
    EXPECT_TRUE(mall.CheckBuyRight(limited.get()));
    EXPECT_TRUE(mall.HasLimitPackage());
    EXPECT_EQ(mall.GetBuyRightEndTime(3), 1000);
    // Goods without a right give 0, which is also long past for the clock.
    EXPECT_EQ(mall.GetBuyRightEndTime(4), 0);
    Clock(1001);
    EXPECT_FALSE(mall.CheckBuyRight(limited.get()));
    // Signed: an end time past 2^31 reads as long ended.
    mall.AddBuyRight(3, static_cast<int32_t>(0x80000000u));
    EXPECT_FALSE(mall.CheckBuyRight(limited.get()));

    // Buyable: on the shelf, not sold out, with its buy right.
    EXPECT_TRUE(mall.CheckCanBuy(plain.get()));
    plain->m_nSell = 0;
    EXPECT_FALSE(mall.CheckCanBuy(plain.get()));
    // This goods is on sale and has no purchase limit, so its ended buy right alone makes it
    // unbuyable.
    EXPECT_FALSE(mall.CheckCanBuy(limited.get()));
    EXPECT_FALSE(mall.CheckCanBuy(nullptr));
}

TEST_F(ItemmallDBTest, PayCountersSumTheirShelfAndUnmaintainedShelvesAreLogged) {
    ItemmallDB& mall = Mall();
    // Among the pay shelves, class value 1 feeds the HP counter and 2 the gold counter; 6 and 8
    // have no counter here.
    for (auto [id, value, index] : {std::tuple{1u, 2u, 1u}, {2u, 2u, 2u}, {3u, 6u, 1u}, {4u, 8u, 1u}, {5u, 1u, 1u}})
        mall.AddShelveData(Goods({.id = id, .value = value, .index = index}));
    // Has the gold shelf's class value but another class, so a check of the value alone would
    // count it.
    mall.AddShelveData(Goods({.id = 6, .cls = EShelvesGoodsClass::eSHC_Diamond, .value = 2}));
    mall.SetShelvesSoldData(Sold(1, 2));
    mall.PayBuyTimesUpdate(1);
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_Gold), 2);
    mall.SetShelvesSoldData(Sold(2, 3));
    mall.PayBuyTimesUpdate(2);
    // The sum covers the whole shelf of the goods named, 2 + 3, not just that goods' own record.
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_Gold), 5);
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_HP), 0);

    // A removed record leaves both indexes: the next count no longer holds it.
    mall.RemoveShelvesSoldOutData(1);
    ItemmallDB::SoldOutPtr record;
    EXPECT_FALSE(mall.GetShelvesItemSoldInfoFromID(1, record));
    // Removing a record does not touch the counter. It is summed afresh from the records left when
    // a goods of that shelf is updated.
    mall.PayBuyTimesUpdate(2);
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_Gold), 3);
    const ItemmallDB::SoldOutByIndex* byIndex = nullptr;
    ASSERT_TRUE(mall.GetShelvesSoldOutItems(EShelvesGoodsClass::eSHC_Pay, 2, byIndex));
    EXPECT_EQ(byIndex->size(), 1u);
    mall.RemoveShelvesSoldOutData(2);
    // With its last record gone the shelf has no entry at all, so the lookup fails instead of
    // giving an empty index.
    EXPECT_FALSE(mall.GetShelvesSoldOutItems(EShelvesGoodsClass::eSHC_Pay, 2, byIndex));
    mall.PayBuyTimesUpdate(2);  // no records: the counter stays
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_Gold), 3);

    m_Log->Clear();
    mall.PayBuyTimesUpdate(3);  // class value 6
    mall.PayBuyTimesUpdate(4);  // class value 8: silently none
    mall.PayBuyTimesUpdate(6);  // not a pay shelf
    mall.PayBuyTimesUpdate(42);
    // Four calls give two lines: an unmaintained shelf and an unknown goods are logged, value 8
    // and the diamond goods are not.
    EXPECT_EQ(m_Log->errors(), (std::vector<std::string>{"PayBuyTimesUpdate Unmaintained goodsID(3) classValue(6)",
                                                          "PayBuyTimesUpdate Shelve data(42) does not exist"}));
}

TEST_F(ItemmallDBTest, TheGoodsTypeValueOfThePlatformAndTheIndexComparison) {
    ItemmallDB& mall = Mall();
    auto g = Goods({.id = 1});
    // One value per platform, with Google's first. The 0 in second place stands for "no value of
    // its own".
    g->m_kGoods_Type_Value = {11, 0, 33, 44};
    EXPECT_EQ(g->GetGoodsTypeValue(), 11u);
    mall.PlatformID = EPlatform::ePT_Apple;  // its entry is 0: the first
    EXPECT_EQ(g->GetGoodsTypeValue(), 11u);
    mall.PlatformID = EPlatform::ePT_FS;
    // FS has its own entry, the fourth, so the fallback to the first is not taken.
    EXPECT_EQ(g->GetGoodsTypeValue(), 44u);
    m_Log->Clear();
    // None of these may be used as a position in the four values: the lookup has to check the
    // range at both ends before it reads.
    for (EPlatform p : {EPlatform::ePT_NULL, EPlatform::ePT_Max, static_cast<EPlatform>(-3)}) {
        mall.PlatformID = p;
        EXPECT_EQ(g->GetGoodsTypeValue(), 11u);
    }
    // Three platforms without an entry were asked for, but the log gets a single line.
    EXPECT_EQ(m_Log->Count("has no entry, the first is read"), 1u);

    auto a = Goods({.index = 1});
    auto b = Goods({.index = 0x80000000u});  // negative as a signed number
    // Descending order: the goods with the higher unsigned index compares as coming first.
    EXPECT_EQ(SShelvesInfoData::Compare_Goods_index(*b, *a), -1);
    EXPECT_EQ(SShelvesInfoData::Compare_Goods_index(*a, *b), 1);
    EXPECT_EQ(SShelvesInfoData::Compare_Goods_index(*a, *a), 1);  // never equal
    EXPECT_TRUE(SShelvesInfoData::LessByIndex(*b, *a));
    EXPECT_FALSE(SShelvesInfoData::LessByIndex(*a, *a));  // strict: usable in a sort
}

TEST_F(ItemmallDBTest, PoolsKeepTheirFirstAccumulateCountAndDrawResultsAreHandedOutOnce) {
    ItemmallDB& mall = Mall();
    mall.AddGachaData(7, 2, Entry(7, 2, 301, 1, 50));
    mall.AddGachaData(7, 1, Entry(7, 1, 302, 1, 90));
    mall.AddGachaData(7, 2, Entry(7, 2, 303, 1));
    // The first entry set 50; neither the later 90 nor the 0 changes it.
    EXPECT_EQ(mall.GetAccumulateTimes(7), 50u);
    EXPECT_EQ(mall.GetGachaGroupSize(7, 2), 2);
    EXPECT_EQ(mall.GetGachaGroupSize(7, 3), 0);
    // The stray entry shows that this lookup appends to the caller's list, so callers who want one
    // pool alone must pass an empty list.
    ItemmallDB::GachaList all{Entry(0, 0, 999, 0)};
    ASSERT_TRUE(mall.GetGachaItemTypeDataList(7, all));
    std::vector<uint32_t> items;
    for (auto& e : all) items.push_back(e.m_GoodsID);
    EXPECT_EQ(items, (std::vector<uint32_t>{999, 301, 303, 302}));  // appended, groups in filing order
    EXPECT_FALSE(mall.GetGachaItemTypeDataList(8, all));
    // An unknown pool leaves the list as it was, with the four entries of the call before.
    EXPECT_EQ(all.size(), 4u);

    mall.GachaDataClear();
    mall.AddGachaData(7, 1, Entry(7, 1, 302, 1, 90));
    EXPECT_EQ(mall.GetAccumulateTimes(7), 50u);  // kept across the clear
    DB::instance()->ReSet();
    EXPECT_EQ(DB::Itemmall()->GetAccumulateTimes(7), 0u);  // until the store is made again

    // The store was made anew by the reset, so the earlier reference is given up here.
    ItemmallDB& fresh = *DB::Itemmall();
    EXPECT_EQ(fresh.GetGachaResultItems(), nullptr);
    fresh.AddGachaResultItem(GachaResultData(301, 2));
    fresh.AddGachaResultItem(GachaResultData(1101, 1));
    // Taking the results also empties them in the store, so they must be kept by the caller; the
    // second call gives null, as before the first result was added.
    auto results = fresh.GetGachaResultItems();
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->size(), 2u);
    EXPECT_EQ((*results)[1].m_ItemId, 1101);
    EXPECT_EQ(fresh.GetGachaResultItems(), nullptr);
}

TEST_F(ItemmallDBTest, ContentsByDrawKindThroughTheInventory) {
    ItemmallDB& mall = Mall();
    // Pool 40 holds items 301 x2 in group 1, and 501 x3 and 301 x1 in group 2. The lucky bag and
    // the id without a row must add nothing in any case below.
    mall.AddGachaData(40, 1, Entry(40, 1, 301, 2));
    mall.AddGachaData(40, 2, Entry(40, 2, 501, 3));
    mall.AddGachaData(40, 1, Entry(40, 1, 903, 1));   // a lucky bag adds nothing itself
    mall.AddGachaData(40, 1, Entry(40, 1, 88888, 1));  // no item row
    mall.AddGachaData(40, 2, Entry(40, 2, 301, 1));

    struct Case {
        int32_t kind;
        std::vector<std::pair<int32_t, int32_t>> items;
    };
    // For 3 draws, the whole pool gives 301 x (2 + 1) * 3 = 9 and 501 x 3 * 3 = 9. Group 1 alone
    // gives 301 x 2 * 3 = 6.
    const std::vector<std::pair<int32_t, int32_t>> every{{301, 9}, {501, 9}}, group1{{301, 6}}, none{};
    const std::vector<Case> cases = {{1, every},  {2, every},  {3, every}, {8, every}, {11, every}, {12, every},
                                     {4, group1}, {5, group1}, {6, group1}, {7, none}, {9, none},   {10, none},
                                     {0, none},   {99, none}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new dictionary for each kind, since amounts carried over from the case before would
        // hide a wrong one.
        ItemmallDB::ItemAmountDict dict;
        mall.GachaItemExtract(40, static_cast<EGachaType>(c.kind), 3, dict);
        std::vector<std::pair<int32_t, int32_t>> got(dict.begin(), dict.end());
        EXPECT_EQ(got, c.items);
    }

    // A privilege goods reaches its pool through its product on the current platform.
    auto product = std::make_shared<SIAPItemInfo>();
    product->m_nId = 6001;
    product->m_nPlatform_id = EPlatform::ePT_Google;
    // Links product 6001 to pool 40, whose contents were filed above.
    product->m_nGachaID = 40;
    mall.SetIapData(product);
    auto privilege = Goods({.id = 9});
    privilege->m_nGoods_Type = EShelvesGoodsType::eEGT_Privilege;
    privilege->m_kGoods_Type_Value = {6001, 0, 0, 0};
    EXPECT_EQ(mall.GetGachaID(privilege.get()), 40u);
    EXPECT_EQ(ItemmallDB::GetGachaType(privilege.get()), EGachaType::eGT_Privilege);
    ItemmallDB::ItemAmountDict dict;
    // The draw kind comes from the goods' type and the pool from its product. Privilege reads
    // group 1 only, so two draws give 301 x 2 * 2 = 4.
    mall.ShelvesItemExtract(privilege.get(), 2, dict);
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>(dict.begin(), dict.end())),
              (std::vector<std::pair<int32_t, int32_t>>{{301, 4}}));
    // Another platform has no such product: the value itself is the pool.
    mall.PlatformID = EPlatform::ePT_Apple;
    EXPECT_EQ(mall.GetGachaID(privilege.get()), 6001u);
    privilege->m_nGoods_Type = EShelvesGoodsType::eEGT_MAX;
    // A type outside the known ones gives no draw kind.
    EXPECT_EQ(ItemmallDB::GetGachaType(privilege.get()), EGachaType::eGT_None);
    std::shared_ptr<SIAPItemInfo> found;
    // The product is still stored but belongs to Google, so Apple does not find it until the
    // platform is set back.
    EXPECT_FALSE(mall.GetIapDataFromIapID(6001, found));
    mall.PlatformID = EPlatform::ePT_Google;
    EXPECT_TRUE(mall.GetIapDataFromIapID(6001, found));
    mall.ClearIapData();
    EXPECT_FALSE(mall.GetIapDataFromIapID(6001, found));
}

TEST_F(ItemmallDBTest, TheFilteredPoolViewNeedsACardThatPassesBothToggleLists) {
    ItemmallDB& mall = Mall();
    const ZyCardQueryRow* card = QueryDB::Card()->GetDataByID(1001);  // the card of item 1101
    ASSERT_NE(card, nullptr);
    // A card, an item that is no card, and an id without a row: only the first can ever pass the
    // filter.
    const ItemmallDB::GachaList entries{Entry(1, 1, 1101, 1), Entry(1, 1, 301, 1), Entry(1, 1, 77777, 1)};
    ItemmallDB::ToggleList attrs(4, false), chars(5, false);
    // Toggles count from 0 and the attribute numbers from 1, hence the subtraction.
    attrs[static_cast<size_t>(card->m_MaxType) - 1] = true;
    const bool man = card->m_CardType == ECharType::ECT_Man;
    // Men have a toggle each, by their number less 1; every other card shares the fifth toggle, at
    // position 4.
    chars[man ? static_cast<size_t>(card->m_CharTypeNum) - 1 : 4] = true;
    // Key 1 holds the attribute toggles and key 2 the character toggles; a card has to pass both.
    std::unordered_map<int32_t, ItemmallDB::ToggleList> filters{{1, attrs}, {2, chars}};
    const auto passing = mall.GetDataAfterSort(filters, entries);
    ASSERT_EQ(passing.size(), 1u);
    EXPECT_EQ(passing[0].m_GoodsID, 1101u);

    // All toggles off lets nothing through. It does not mean "no filter".
    filters[2] = ItemmallDB::ToggleList(5, false);  // every character toggle off
    EXPECT_TRUE(mall.GetDataAfterSort(filters, entries).empty());
    // A list that is missing counts the same way as one with every toggle off.
    filters.erase(2);
    EXPECT_TRUE(mall.GetDataAfterSort(filters, entries).empty());
}

TEST_F(ItemmallDBTest, TheFilteredPoolViewListsTheRarestCardsFirst) {
    ItemmallDB& mall = Mall();
    const auto* cardItems = QueryDB::Item()->GetItemsByType(EZyItemType::eIT_Card);
    ASSERT_NE(cardItems, nullptr);
    ItemmallDB::GachaList entries;
    std::set<int32_t> rarities;
    // Goes from the pool entry to its item row, from there by m_Value1 to the card row and its
    // rarity. Both rows must exist, as neither pointer is checked; the loop below takes in only
    // items whose card is found.
    auto rarityOf = [](const GachaInfoData& e) {
        const ZyItemQueryRow* item = QueryDB::Item()->GetDataByID(static_cast<int32_t>(e.m_GoodsID));
        return static_cast<int32_t>(QueryDB::Card()->GetDataByID(item->m_Value1)->m_RareType);
    };
    // The pool lists its cards from the commonest up, so the view has to turn it round.
    for (const ZyItemQueryRow* item : *cardItems)
        if (QueryDB::Card()->GetDataByID(item->m_Value1))
            entries.push_back(Entry(1, 1, static_cast<uint32_t>(item->m_Id), 1));
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const GachaInfoData& a, const GachaInfoData& b) { return rarityOf(a) < rarityOf(b); });
    for (const GachaInfoData& e : entries) rarities.insert(rarityOf(e));
    // With a single rarity any order would pass the comparison at the end, so the test insists on
    // two.
    ASSERT_GE(rarities.size(), 2u);  // the sample cards hold more than one rarity
    // Every toggle is on, so that the result depends on the order and not on the filter.
    std::unordered_map<int32_t, ItemmallDB::ToggleList> filters{{1, ItemmallDB::ToggleList(4, true)},
                                                                 {2, ItemmallDB::ToggleList(5, true)}};
    const auto sorted = mall.GetDataAfterSort(filters, entries);
    ASSERT_FALSE(sorted.empty());
    EXPECT_EQ(rarityOf(sorted.front()), *rarities.rbegin());
    // Neighbours may be equal: the order among cards of one rarity is left open.
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(rarityOf(sorted[i - 1]), rarityOf(sorted[i])) << i;
}

TEST_F(ItemmallDBTest, ShopsListByIndexAscendingAndMilestonesKeepTheirRows) {
    ItemmallDB& mall = Mall();
    auto shop = [](uint32_t id, EShopGoodsClass cls, uint32_t value, uint32_t index) {
        auto d = std::make_shared<ShopInfoData>();
        d->m_nGoods_id = id;
        d->m_nGoods_Class = cls;
        d->m_nGoods_Class_Value = value;
        d->m_nGoods_index = index;
        return d;
    };
    // Takes a null list too and gives no ids for it.
    auto ids = [](const ItemmallDB::ShopList* list) {
        std::vector<uint32_t> v;
        if (list)
            for (auto& g : *list) v.push_back(g->m_nGoods_id);
        return v;
    };
    for (auto [id, index] : {std::pair{1u, 3u}, {2u, 1u}, {3u, 2u}}) mall.AddShopData(shop(id, EShopGoodsClass::eSGC_Star, 1, index));
    mall.AddShopData(nullptr);
    const ItemmallDB::ShopList* list = nullptr;
    ASSERT_TRUE(mall.GetShopItems(EShopGoodsClass::eSGC_Star, 1, list));
    // Shops sort upwards by index, opposite to the shelves: indexes 1, 2, 3 belong to shops 2, 3,
    // 1.
    EXPECT_EQ(ids(list), (std::vector<uint32_t>{2, 3, 1}));
    mall.AddShopData(shop(2, EShopGoodsClass::eSGC_Star, 1, 9));  // once, moved by its new index
    // The pointer was not fetched again, so the page's list has to stay in place while shops are
    // filed on it.
    EXPECT_EQ(ids(list), (std::vector<uint32_t>{3, 1, 2}));
    mall.AddShopData(shop(5, EShopGoodsClass::eSGC_Star, 4, 1));
    mall.AddShopData(shop(3, EShopGoodsClass::eSGC_Star, 4, 2));  // moved to another page
    ItemmallDB::ShopList joined;
    ASSERT_TRUE(mall.GetTypeShopItems(EShopGoodsClass::eSGC_Star, joined));
    // Pages are joined in filing order, each sorted by itself: 1 and 2 of page 1, then 5 and 3 of
    // page 4. Shop 3 no longer shows on its old page.
    EXPECT_EQ(ids(&joined), (std::vector<uint32_t>{1, 2, 5, 3}));
    EXPECT_FALSE(mall.GetTypeShopItems(EShopGoodsClass::eSGC_Cat, joined));
    EXPECT_FALSE(mall.GetShopItems(EShopGoodsClass::eSGC_Star, 2, list));
    mall.ReloadShop();
    ASSERT_TRUE(mall.GetShopItems(EShopGoodsClass::eSGC_Star, 1, list));
    // Rebuilding from the shop map keeps shop 3 off page 1, where it was first filed.
    EXPECT_EQ(ids(list), (std::vector<uint32_t>{1, 2}));

    SShopSoldOutData sold;
    sold.m_nGoodsID = 1;
    sold.m_nSoldItemCount = 2;
    mall.AddShopSoldOutData(sold);
    sold.m_nSoldItemCount = 4;
    mall.AddShopSoldOutData(sold);
    SShopSoldOutData read;
    ASSERT_TRUE(mall.GetShopItemSoldInfoFromID(1, read));
    // The second record replaces the first: 4, not 2 + 4.
    EXPECT_EQ(read.m_nSoldItemCount, 4);
    mall.RemoveShopSoldOutData(1);
    // Removing a record twice must do no harm.
    mall.RemoveShopSoldOutData(1);
    EXPECT_FALSE(mall.GetShopItemSoldInfoFromID(1, read));
    EXPECT_EQ(mall.PlayerStoreData.GetResetsTimes(EShopGoodsClass::eSGC_Star), 0);

    // Milestones: one entry per milestone in filing order, rows appended.
    auto row = [](uint32_t milestone, uint32_t item) {
        RechargeInfoData r;
        r.m_nGoods_id = milestone;
        r.m_nReward_group = 1;
        r.m_nItem_id = item;
        return r;
    };
    for (auto [m, item] : {std::pair{20u, 1u}, {10u, 2u}, {20u, 3u}, {20u, 4u}, {10u, 5u}}) mall.AddRechargeData(row(m, item));
    mall.AddRechargeData(row(20, 6));
    std::vector<const ItemmallDB::RechargeList*> milestones;
    ASSERT_TRUE(mall.GetRechargeGroup(1, milestones));
    // Six rows make two milestones. 20 was filed first and leads, with items 1, 3, 4 and 6; 10 has
    // items 2 and 5. A sort by milestone would turn them round.
    ASSERT_EQ(milestones.size(), 2u);
    EXPECT_EQ(milestones[0]->size(), 4u);
    EXPECT_EQ(milestones[0]->back().m_nItem_id, 6u);
    EXPECT_EQ(milestones[1]->size(), 2u);
    EXPECT_FALSE(mall.GetRechargeGroup(2, milestones));
    // The failed query for group 2 leaves the stored group number at 1.
    EXPECT_EQ(mall.RechargeGroupID, 1u);
    EXPECT_EQ(mall.GetRchargeResultData(20), nullptr);
    mall.AddRechargeResultData({20, true});
    mall.AddRechargeResultData({20, false});
    ASSERT_NE(mall.GetRchargeResultData(20), nullptr);
    // A later result for the same milestone replaces the earlier one, even from true to false.
    EXPECT_FALSE(mall.GetRchargeResultData(20)->m_IsGet);
    mall.ClearRechargeResult();
    EXPECT_EQ(mall.GetRchargeResultData(20), nullptr);
}

TEST_F(ItemmallDBTest, PuzzlePiecesKeepTheirFirstCountBeforeTheDraw) {
    PuzzleGachaDB& p = *DB::PuzzleGacha();
    EXPECT_EQ(p.GetPuzzleGacha(10, 3), nullptr);
    EXPECT_EQ(p.GetTempPuzzleGacha(10, 3), nullptr);
    p.UpdatePuzzleGachagGetData(10, {3, 1});
    ASSERT_NE(p.GetPuzzleGacha(10, 3), nullptr);
    EXPECT_EQ(p.GetPuzzleGacha(10, 3)->m_Amount, 1);
    // A piece seen for the first time has no earlier count to remember, so the temporary record
    // stays absent.
    EXPECT_EQ(p.GetTempPuzzleGacha(10, 3), nullptr);
    p.UpdatePuzzleGachagGetData(10, {4, 1});  // a new piece: nothing before it
    EXPECT_EQ(p.GetTempPuzzleGacha(10, 4), nullptr);
    const PuzzleGachaGetData* owned = p.GetPuzzleGacha(10, 3);
    // Marks the start of a draw: counts remembered after this call are those held before it.
    p.ClearTempPuzzleGacha();
    p.UpdatePuzzleGachagGetData(10, {3, 2});
    p.UpdatePuzzleGachagGetData(10, {3, 3});
    EXPECT_EQ(p.GetPuzzleGacha(10, 3), owned);  // the record stays in place
    EXPECT_EQ(owned->m_Amount, 3);
    // Two updates took the amount from 1 to 3, but the temporary record keeps the 1 from before
    // the first of them.
    EXPECT_EQ(p.GetTempPuzzleGacha(10, 3)->m_Amount, 1);
    p.ClearTempPuzzleGacha();
    p.UpdatePuzzleGachagGetData(10, {3, 4});
    // After another clear the next update remembers 3, the count reached by then.
    EXPECT_EQ(p.GetTempPuzzleGacha(10, 3)->m_Amount, 3);
    EXPECT_EQ(p.GetPuzzleGachaQuery(1), nullptr);
    auto row = std::make_shared<PuzzleGachaQueryData>();
    row->m_ID = 81;
    row->m_CharType = 1;
    DB::Welfare()->AddPuzzleGachaQueryData(row);
    // The rows live in the welfare store and are found by character type 1, not by their own id
    // 81.
    ASSERT_NE(p.GetPuzzleGachaQuery(1), nullptr);
    EXPECT_EQ(p.GetPuzzleGachaQuery(1)->front(), row);
}

TEST_F(ItemmallDBTest, FundStatesAndTheBoughtTestAndExchangeCounts) {
    FundDB& fund = *DB::Fund();
    WelfareDB& w = *DB::Welfare();
    auto row = [&](int32_t id, int32_t group, int32_t shelve) {
        auto r = std::make_shared<FundQueryData>();
        r->m_Id = id;
        r->m_GroupId = group;
        r->m_ShelveId = shelve;
        w.AddFundQueryData(r);
    };
    row(1, 11, 0);  // a free group
    row(2, 12, 500);
    row(3, 12, 0);  // the first row of the group decides
    // A group whose first row has no shelf goods counts as bought without any state stored for it.
    EXPECT_TRUE(fund.IsBought(7, 11));
    // Group 12 starts with goods 500, so it must be bought; the free row after it changes nothing.
    EXPECT_FALSE(fund.IsBought(7, 12));
    EXPECT_FALSE(fund.IsBought(7, 13));  // no rows

    fund.UpdateFund(7, 12, true, {1, 2});
    EXPECT_TRUE(fund.IsBought(7, 12));
    fund.UpdateFund(7, 12, false, {3});
    const FundData* state = fund.GetFundData(7, 12);
    ASSERT_NE(state, nullptr);
    // Rewards gather over the updates, {1, 2} and then {3}, whereas the bought flag below is
    // simply overwritten.
    EXPECT_EQ(state->m_RewardList, (std::set<int32_t>{1, 2, 3}));
    EXPECT_FALSE(state->m_IsBought);
    EXPECT_FALSE(fund.IsBought(7, 12));
    // State is kept by both numbers: the same group under 8 has none.
    EXPECT_EQ(fund.GetFundData(8, 12), nullptr);
    fund.UpdatePass(7, 71, 100);
    fund.UpdatePass(7, 71, 150);
    // Experience is replaced and not added up: 150, not 250.
    EXPECT_EQ(fund.GetPassData(7, 71)->m_Exp, 150);
    EXPECT_EQ(fund.GetPassData(7, 72), nullptr);

    // Unlocks: a growth row by the player's level, a pass row by its pass's experience.
    auto unlockRow = [&](int32_t id, int32_t group, EFundType type, int32_t unlock) {
        auto r = std::make_shared<FundQueryData>();
        r->m_Id = id;
        r->m_GroupId = group;
        r->m_FundType = type;
        r->m_Unlock = unlock;
        w.AddFundQueryData(r);
    };
    // This row's threshold of 20 is met by equality: level 19 is too low and 20 is enough.
    unlockRow(20, 30, EFundType::eFT_Grow, 20);
    unlockRow(21, 31, EFundType::eFT_Pass, 100);
    unlockRow(22, 32, EFundType::eFT_Pass, 100);  // its group belongs to no pass
    unlockRow(23, 33, EFundType::eFT_None, 0);
    auto pass = std::make_shared<PassQueryData>();
    pass->m_ID = 71;
    // Ties fund group 31 to pass 71, which is how row 21 finds the experience to compare. Group 32
    // gets no such tie.
    pass->m_FreeFundGroup = 31;
    w.AddPassQueryData(pass);
    CharData& player = *DB::Char()->GetCharData();
    player.SetLV(19);
    EXPECT_FALSE(fund.IsUnlock(8, 20));
    player.SetLV(20);
    EXPECT_TRUE(fund.IsUnlock(8, 20));
    EXPECT_FALSE(fund.IsUnlock(8, 21));  // no experience stored
    // One short of the 100 asked for, so that the next update tests the exact limit.
    fund.UpdatePass(8, 71, 99);
    EXPECT_FALSE(fund.IsUnlock(8, 21));
    fund.UpdatePass(8, 71, 100);
    EXPECT_TRUE(fund.IsUnlock(8, 21));
    EXPECT_FALSE(fund.IsUnlock(8, 22));
    fund.UpdatePass(8, 0, 500);  // pass 0 is what a group without a pass looks up
    EXPECT_TRUE(fund.IsUnlock(8, 22));
    // A row of type none stays locked although its threshold is 0.
    EXPECT_FALSE(fund.IsUnlock(8, 23));
    EXPECT_FALSE(fund.IsUnlock(8, 99));

    ExchangeActivityDB& ex = *DB::ExchangeActivity();
    EXPECT_EQ(ex.GetExchangeActivityData(5, 6301), nullptr);
    ex.UpdateExchangeActivity(5, 6301, 2, 100);
    ex.UpdateExchangeActivity(5, 6301, 3, 200);
    ASSERT_NE(ex.GetExchangeActivityData(5, 6301), nullptr);
    // Both the count and the reset time are those of the last update, 3 and 200; nothing is added
    // up.
    EXPECT_EQ(ex.GetExchangeActivityData(5, 6301)->m_ExchangeTimes, 3);
    EXPECT_EQ(ex.GetExchangeActivityData(5, 6301)->m_ResetTime, 200);
}

}  // namespace

namespace {

TEST_F(ItemmallDBTest, EqualIndexesKeepTheirFilingOrderAndARefiledGoodsGoesAfterThem) {
    ItemmallDB& mall = Mall();
    for (uint32_t id : {1u, 2u, 3u}) mall.AddShelveData(Goods({.id = id, .index = 5}));
    mall.AddShelveData(Goods({.id = 4, .index = 6}));
    // Goods 4 leads by its index; 1, 2 and 3 share index 5 and keep the order in which they came.
    EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 1), (std::vector<uint32_t>{4, 1, 2, 3}));
    mall.AddShelveData(Goods({.id = 1, .index = 5}));  // filed again: last of its index
    EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 1), (std::vector<uint32_t>{4, 2, 3, 1}));
    // A goods group holds each goods once, in its first place, with its newest record.
    for (uint32_t id : {5u, 6u, 7u}) mall.AddShelveData(Goods({.id = id, .group = 8}));
    mall.AddShelveData(Goods({.id = 6, .index = 1, .group = 8}));
    ASSERT_EQ(mall.ShelvesInfoGroupGoodsDict.at(8).size(), 3u);
    // A group keeps filing order and takes no notice of the index: goods 6 now has the highest one
    // and still stands second.
    EXPECT_EQ(Ids(mall.ShelvesInfoGroupGoodsDict.at(8)), (std::vector<uint32_t>{5, 6, 7}));
    EXPECT_EQ(mall.ShelvesInfoGroupGoodsDict.at(8)[1]->m_nGoods_index, 1u);
    // Moved to another group, it leaves the first; the rest keep their places.
    mall.AddShelveData(Goods({.id = 5, .group = 9}));
    // Goods 7 moved up from third to second place when 5 left, so its new record has to go to its
    // present place and not to the one it was first given.
    mall.AddShelveData(Goods({.id = 7, .index = 2, .group = 8}));
    EXPECT_EQ(Ids(mall.ShelvesInfoGroupGoodsDict.at(8)), (std::vector<uint32_t>{6, 7}));
    EXPECT_EQ(mall.ShelvesInfoGroupGoodsDict.at(8)[1]->m_nGoods_index, 2u);
    EXPECT_EQ(Ids(mall.ShelvesInfoGroupGoodsDict.at(9)), std::vector<uint32_t>{5});
}

TEST_F(ItemmallDBTest, ARemovedRecordLeavesEveryPlaceItWasFiledButOneAnotherGoodsTook) {
    ItemmallDB& mall = Mall();
    const ItemmallDB::SoldOutByIndex* byIndex = nullptr;
    mall.AddShelveData(Goods({.id = 1, .value = 2, .index = 1}));
    // Files the record under pay shelf 2 at index 1, where the goods stands at this moment.
    mall.SetShelvesSoldData(Sold(1, 4));
    // Moved to another shelf and counted again: filed at both places.
    mall.AddShelveData(Goods({.id = 1, .value = 3, .index = 7}));
    // The new record goes to shelf 3 at index 7, while the entry at the first place is still
    // there.
    mall.SetShelvesSoldData(Sold(1, 5));
    ASSERT_TRUE(mall.GetShelvesSoldOutItems(EShelvesGoodsClass::eSHC_Pay, 2, byIndex));
    ASSERT_TRUE(mall.GetShelvesSoldOutItems(EShelvesGoodsClass::eSHC_Pay, 3, byIndex));
    // Another goods at the same shelf and index takes the first place over.
    mall.AddShelveData(Goods({.id = 2, .value = 2, .index = 1}));
    mall.SetShelvesSoldData(Sold(2, 6));
    // Removal has to visit both places but may take only what belongs to goods 1: the place at
    // shelf 2, index 1 now holds the record of goods 2.
    mall.RemoveShelvesSoldOutData(1);
    ASSERT_TRUE(mall.GetShelvesSoldOutItems(EShelvesGoodsClass::eSHC_Pay, 2, byIndex));
    ASSERT_EQ(byIndex->size(), 1u);
    EXPECT_EQ((*byIndex->Find(1))->m_nId, 2u);
    // Goods 1 was the only one counted on shelf 3, so the shelf's entry goes with it.
    EXPECT_FALSE(mall.GetShelvesSoldOutItems(EShelvesGoodsClass::eSHC_Pay, 3, byIndex));
    mall.RemoveShelvesSoldOutData(1);  // again, and an id never filed: nothing
    mall.RemoveShelvesSoldOutData(77);
    // The pay counter holds what the shelf holds: goods 2's count alone.
    mall.PayBuyTimesUpdate(2);
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_Gold), 6);
}

TEST_F(ItemmallDBTest, PayCountersFollowReplacedRecordsAndWrapIn32Bits) {
    ItemmallDB& mall = Mall();
    mall.AddShelveData(Goods({.id = 1, .value = 1, .index = 1}));
    mall.AddShelveData(Goods({.id = 2, .value = 1, .index = 2}));
    // The largest 32-bit count, so that adding the 3 of goods 2 passes the end of the range.
    mall.SetShelvesSoldData(Sold(1, 0xFFFFFFFFu));
    mall.SetShelvesSoldData(Sold(2, 3));
    mall.PayBuyTimesUpdate(1);
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_HP), 2);  // 0xFFFFFFFF + 3, wrapped
    mall.SetShelvesSoldData(Sold(2, 10));                        // the record replaced
    mall.PayBuyTimesUpdate(2);
    // Summed afresh with the replaced record: 0xFFFFFFFF + 10 wraps to 9. Adding 10 to the old
    // total of 2 would have given 12.
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_HP), 9);
    mall.RemoveShelvesSoldOutData(1);
    mall.PayBuyTimesUpdate(2);
    // Once the huge count is removed, the record of goods 2 is all that remains.
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_HP), 10);
}

}  // namespace
