// Flows 32, 36, 37, 54, 57 and 70 through real Lua tables and the real
// dispatcher, with the refresh codes a stacked screen gets.
#include <functional>
#include <stdexcept>

#include "client/store/core/CountdownManager.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ExchangeActivityDB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/PuzzleGachaDB.h"
#include "client/store/items/WelfareDB.h"
#include "engine/core/HotPatch.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/store/items/ItemsTest.h"

namespace {

using itemstest::ItemsTest;

// One message for Flow: the flow number picks the handler, op the branch inside it, and chunk is
// Lua source that assigns the global table the handler reads, such as "ItemmallInfo = {}".
struct Step {
    int32_t flow, op;
    std::string chunk;
};
// One row of a table test. codes is the ordered sum of the refreshes from the whole step list, not
// from a single step, so an empty list claims that no step refreshed anything. check looks at the
// store after the last step.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int32_t> codes;
    std::function<void(ItemmallDB&)> check;
};

// A goods record as the scripts send it; `extra` adds or replaces fields.
std::string GoodsLua(int id, int cls, int value, int index, const std::string& extra = "") {
    // Lua accepts a separator before the closing brace, so the text stays valid when extra is
    // empty. GoodsLua(2, 3, 2, 9, "Price = 77") gives goods 2 of class 3, detail type 2, order 9,
    // with the price appended last.
    return "{ GoodsID = " + std::to_string(id) + ", GoodsClass = " + std::to_string(cls) + ", GoodsDetailType = " +
           std::to_string(value) + ", ShowOrder = " + std::to_string(index) + ", OnShelve = 1, CurrencyType1 = 2, " +
           "CurrencyType2 = -1, " + extra + " }";
}
// Gives the assignment as source text: Table("StoreInfo", {a, b}) becomes "StoreInfo = {a,b,}".
// The records land at the Lua indexes 1, 2 and so on, in vector order, and the trailing comma is
// legal.
std::string Table(const char* name, const std::vector<std::string>& records) {
    std::string s = std::string(name) + " = {";
    for (auto& r : records) s += r + ",";
    return s + "}";
}
// ItemmallInfo is the global that the flow 32 messages fill, whatever kind of record the operation
// carries.
std::string Mall(const std::vector<std::string>& records) { return Table("ItemmallInfo", records); }

// Keeps the order in which the store returns the goods, so comparing the result with a vector
// tests the display order as well as the membership.
std::vector<uint32_t> ShelfIds(const ItemmallDB& mall, EShelvesGoodsClass cls, uint32_t value) {
    ItemmallDB::GoodsList list;
    mall.GetShelvesItems(cls, value, list);
    std::vector<uint32_t> ids;
    for (auto& g : list) ids.push_back(g->m_nGoods_id);
    return ids;
}

class ItemmallFlowTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        CountdownManager::ClearAll();
        // A fatal failure inside Push would only leave Push. The macro makes SetUp return as well,
        // so nothing goes on without the screen that receives the refresh codes.
        ASSERT_NO_FATAL_FAILURE(Push(UIName::EUI::ui_menu));
        // Drops whatever was recorded while the screen was being pushed, so the first TakeCodes of
        // a test sees only the codes of its own flows.
        m_Refreshes.clear();
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT does not reach its own Clear call. Without this one
        // its patches would still replace store methods in the next test.
        engine::hotpatch::Registry::Clear();
        CountdownManager::ClearAll();
        ItemsTest::TearDown();
    }
    // Plays the cases in order on one fixture. The trace adds the case name to a failure message.
    // An ASSERT failing inside a check leaves that lambda only, so the following cases still run.
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The stores are emptied between cases, so a case has to send the goods its later
            // steps depend on. Within one case the steps build on each other.
            DB::instance()->ReSet();
            m_Refreshes.clear();
            for (const Step& s : c.steps) Flow(s.flow, s.op, s.chunk);
            // TakeCodes also empties the record. The comparison covers order and repeats: 79, 20,
            // 79 differs from 79, 79, 20.
            EXPECT_EQ(TakeCodes(), c.codes);
            // A case may leave check empty, and calling an empty std::function throws
            // std::bad_function_call.
            if (c.check) c.check(*DB::Itemmall());
        }
    }
};

// Covers flow 32. Op 4 adds goods and op 3 clears them; 11 stores purchase records and 15 removes
// them; 13 and 14 set draw results; 1 and 0 fill and clear products; 7 and 6 do the same for
// pools; 12 adds subscriptions. Of these, only 11, 13 and 15 are expected to refresh a screen.
TEST_F(ItemmallFlowTest, TheItemMallFlow) {
    DB::System()->SetSyncServerTime(5000);
    Run({
        {"a clear then two goods leave exactly those; a goods read whole",
         {{32, 4, Mall({GoodsLua(9, 3, 1, 1)})},
          {32, 3, "ItemmallInfo = {}"},
          {32, 4, Mall({GoodsLua(1, 3, 2, 5,
                                 "SellRecord2 = 7, GoodsName = '金幣', GoodsMsg = '說明', GoodsIcon1 = 'a', GoodsIcon5 = 'e', "
                                 "CountryGroup = 4, Country = 'MY', GoodsDetailType2 = 3, Platform = 1, GoodsGroup = 6, "
                                 "GoodsType = 3, Index1 = 9102, Index4 = 9, GoodsAmount = 2, Price = 30, OnSalePrice5 = 15, "
                                 "OnSaleBeginTime = 10, OnSaleEndTime = 20, GachaCount1 = 1, GachaPrice1_1 = 150, "
                                 "GachaPrice1_2 = 1, GachaCount2 = 10, GachaPrice2_1 = 1500, GachaPrice2_2 = 9, "
                                 "FreeGachaCD = 86400, ShelveBeginTime = 1, ShelveEndTime = 2, ShelveLimitType = 2, "
                                 "LimitAmount = 65535, VIP = -1, ExistTime = 3600, TagType = 4, EndMail = 8, "
                                 "MainMenuIcon = 'menu', PackageCondition = 5, PackageParam = 11"),
                        GoodsLua(2, 3, 2, 1)})}},
         {},
         [](ItemmallDB& mall) {
             // Goods 9 was added before the clear, so a size of 2 shows that op 3 really emptied
             // the shelves and that op 4 does not bring the old goods back.
             EXPECT_EQ(mall.AllShelvesInfo.size(), 2u);
             // The shelf runs from the highest ShowOrder down: goods 1 has 5 and goods 2 has 1,
             // although both were sent in id order here. The next case gives goods 2 the order 9
             // and expects the reverse.
             EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 2), (std::vector<uint32_t>{1, 2}));
             // The detail type is part of the key. Both goods have type 2, so type 1 of the same
             // class gives an empty list.
             EXPECT_TRUE(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 1).empty());
             ItemmallDB::GoodsPtr g;
             // Has to be an ASSERT, since the checks below dereference g.
             ASSERT_TRUE(mall.GetShelvesItemFromID(1, g));
             // Numbered script fields count from 1 and the arrays from 0, so SellRecord2 lands in
             // slot 1. GoodsIcon5 and OnSalePrice5 land in slot 4 the same way.
             EXPECT_EQ(g->m_nConsumptionRecord[1], 7u);
             EXPECT_EQ(g->m_kGoodsName, "金幣");
             EXPECT_EQ(g->m_kGoodsText, "說明");
             EXPECT_EQ(g->m_kImage[4], "e");
             EXPECT_EQ(g->m_nCountry_group, 4u);
             EXPECT_EQ(g->m_kCountry, "MY");
             EXPECT_EQ(g->m_nGoods_Class_Value2, 3u);
             EXPECT_EQ(g->m_nPlatform_id, EPlatform::ePT_Google);
             EXPECT_EQ(g->m_nGoods_group, 6u);
             EXPECT_EQ(g->m_nGoods_Type, EShelvesGoodsType::eEGT_NormalGiftPackage);
             // Index2 and Index3 were not sent. Their slots stay 0 and the later values do not
             // move up to fill them.
             EXPECT_EQ(g->m_kGoods_Type_Value, (std::array<uint32_t, 4>{9102, 0, 0, 9}));
             EXPECT_EQ(g->m_nGoods_PriceUnit[0], ECurrencyType::eCI_PayGem);
             EXPECT_EQ(g->m_nGoods_PriceUnit[1], ECurrencyType::eCI_None);  // -1 as sent
             EXPECT_EQ(g->m_nOnSale_Price[4], 15u);
             // GachaPrice2_1 and GachaPrice2_2 form the pair for the second draw option. The pair
             // for the first option, 150 and 1, must not end up here.
             EXPECT_EQ(g->m_nPoint2, (std::array<uint32_t, 2>{1500, 9}));
             EXPECT_EQ(g->m_nFreeGachaTime, 86400u);
             EXPECT_EQ(g->m_nLimitedType, EShelvesLimitedType::eELT_Daily);
             // The largest unsigned 16-bit value has to come back unchanged; a signed 16-bit field
             // would turn it into -1.
             EXPECT_EQ(g->m_nLimitedVariable, 65535);
             // A negative value must survive the read, so this field has to stay signed.
             EXPECT_EQ(g->m_nVIP, -1);
             EXPECT_EQ(g->m_nExistTime, 3600);
             EXPECT_EQ(g->m_nTipTextType, EShelvesGoodsTipType::eGTT_TimeLimit);
             EXPECT_EQ(g->m_kMainMenuIcon, "menu");
             EXPECT_EQ(g->m_nPackageCondition, EWelfarePackageType::eWPT_OutOfAP);
             EXPECT_EQ(g->m_nPackageParam, 11);
         }},
        {"a goods list alone replaces a known goods",
         {{32, 4, Mall({GoodsLua(1, 3, 2, 5), GoodsLua(2, 3, 2, 1)})}, {32, 4, Mall({GoodsLua(2, 3, 2, 9, "Price = 77")})}},
         {},
         [](ItemmallDB& mall) {
             // Goods 2 moves from order 1 to 9 and so passes goods 1 at 5. Its id appears once,
             // which shows that the old entry was replaced and not joined by a second one.
             EXPECT_EQ(ShelfIds(mall, EShelvesGoodsClass::eSHC_Pay, 2), (std::vector<uint32_t>{2, 1}));
             EXPECT_EQ(mall.AllShelvesInfo.Find(2)->get()->m_nPrice, 77u);
         }},
        {"purchase records update the pay counter; the screens hear once, after the list",
         {{32, 4, Mall({GoodsLua(1, 3, 2, 5), GoodsLua(2, 3, 2, 1), GoodsLua(3, 3, 1, 1)})},
          {32, 11, Mall({"{ GoodsID = 1, PurchaseTimes = 2, PurchaseResetTime = 99, FreePurchaseCD = 7 }",
                         "{ GoodsID = 2, PurchaseTimes = 3 }", "{ GoodsID = 3, PurchaseTimes = 1 }"})}},
         {79, 20},
         [](ItemmallDB& mall) {
             // Purchases are summed by the detail type of the goods: goods 1 and 2 have type 2, so
             // 2 + 3 = 5, while goods 3 has type 1 and counts 1 on its own. The goods must
             // therefore be on the shelf before their purchase records arrive.
             EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_Gold), 5);
             EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_HP), 1);
             EXPECT_EQ(mall.GetPurchaseResetTime(1), 99);
             EXPECT_EQ(mall.GetFreePurchaseCoolDown(1), 7);
         }},
        {"removals, then the mall hears",
         {{32, 4, Mall({GoodsLua(1, 3, 2, 5)})}, {32, 11, Mall({"{ GoodsID = 1, PurchaseTimes = 2 }"})},
          {32, 15, Mall({"{ GoodsID = 1 }", "{ GoodsID = 44 }"})}},
         {79, 20, 79},
         [](ItemmallDB& mall) { EXPECT_EQ(mall.GetPurchaseTimes(1), 0); }},
        {"draw results: op 13 announces, op 14 replaces silently",
         {{32, 13, Mall({"{ ItemID = 301, Amount = 2 }", "{ ItemID = 1101, Amount = 1 }"})},
          {32, 14, "ItemmallInfo = { GoodsType = 7, { ItemID = 501, Amount = 3 } }"}},
         {76},
         [](ItemmallDB& mall) {
             auto results = mall.GetGachaResultItems();
             ASSERT_NE(results, nullptr);
             // Op 13 left two results and op 14 brings one, so the new list replaces the old. The
             // plain GoodsType number beside the record is not taken for a result.
             ASSERT_EQ(results->size(), 1u);
             EXPECT_EQ((*results)[0].m_ItemId, 501);
             EXPECT_EQ((*results)[0].m_Amount, 3);
         }},
        {"an empty draw result still empties the results and is announced",
         {{32, 13, Mall({"{ ItemID = 301, Amount = 2 }"})}, {32, 13, "ItemmallInfo = {}"}},
         {76, 76},
         [](ItemmallDB& mall) { EXPECT_EQ(mall.GetGachaResultItems(), nullptr); }},
        {"products and pools are cleared and filled; subscriptions kept",
         {{32, 1, Mall({"{ GoodsID = 50001, Platform = 1, GoodsGroup = 65537, GoodsAmount = 60, GiftsAmount = 6, "
                        "Currency = 'TWD', Price = 4.5, GachaID = 9104, RechargeExp = 30 }",
                        "{ GoodsID = 50009, Platform = 2 }"})},
          {32, 7, Mall({"{ GachaID = 40, Index = 1, GroupID = 2, GoodsID = 301, DropProb = 5, DropAmount = 3, "
                        "AccumulateTimes = 1, CertainID = 2, AccumulateTimes2 = 50, CertainID2 = 4, ResetTarget = 6, ExclusiveID = 7 }",
                        "{ GachaID = 40, GroupID = 1, GoodsID = 302, AccumulateTimes2 = 90 }"})},
          {32, 12, Mall({"{ GoodsID = 902, GoodsType = 4, GachaID = 3, DailyGet = true, DailyResetTime = 8, ExpireTime = 9 }"})},
          {32, 6, "ItemmallInfo = {}"},
          {32, 0, "ItemmallInfo = {}"}},
         {},
         [](ItemmallDB& mall) {
             // The pools from op 7 are gone after op 6, and the products from op 1 after op 0.
             // Neither clear touches the subscription added between them.
             EXPECT_EQ(mall.AllGachaInfo.size(), 0u);
             // This value outlives the clear of the pools. Pool 40 was sent with 50 in its first
             // record and 90 in its second, and 50 is the one that is reported.
             EXPECT_EQ(mall.GetAccumulateTimes(40), 50u);
             EXPECT_EQ(mall.AllIapPlatFormInfo.size(), 0u);
             // Guards the two dereferences that follow. The subscription was stored before both
             // clears, so finding it here shows that they left it alone.
             ASSERT_NE(mall.GetSubscription(902), nullptr);
             EXPECT_TRUE(mall.GetSubscription(902)->m_DailyGet);
             EXPECT_EQ(mall.GetSubscription(902)->m_ExpireTime, 9);
             EXPECT_TRUE(mall.HasPrivilege());
         }},
        {"products and pools read whole",
         {{32, 1, Mall({"{ GoodsID = 50001, Platform = 1, GoodsGroup = 65537, GoodsAmount = 60, GiftsAmount = 6, "
                        "Currency = 'TWD', Price = 4.5, GachaID = 9104, RechargeExp = 30 }"})},
          {32, 7, Mall({"{ GachaID = 40, Index = 1, GroupID = 2, GoodsID = 301, DropProb = 5, DropAmount = 3, "
                        "AccumulateTimes = 1, CertainID = 2, AccumulateTimes2 = 50, CertainID2 = 4, ResetTarget = 6, ExclusiveID = 7 }"})}},
         {},
         [](ItemmallDB& mall) {
             std::shared_ptr<SIAPItemInfo> p;
             ASSERT_TRUE(mall.GetIapDataFromIapID(50001, p));
             // 65537 is 0x10001, so keeping the low 16 bits leaves 1.
             EXPECT_EQ(p->m_nGoods_group, 1);  // the low 16 bits
             EXPECT_EQ(p->m_nFreeGoods_num, 6u);
             EXPECT_EQ(p->m_nCurrency, "TWD");
             EXPECT_FLOAT_EQ(p->m_nPrice, 4.5f);
             EXPECT_EQ(p->m_nGachaID, 9104u);
             const ItemmallDB::GachaList* list = nullptr;
             // Pools are looked up by pool and group together: 40 is the GachaID and 2 the GroupID
             // of the record.
             ASSERT_TRUE(mall.GetGachaGroupDataList(40, 2, list));
             const GachaInfoData& e = list->front();
             EXPECT_EQ(e.m_DropProb, 5u);
             EXPECT_EQ(e.m_CertainID2, 4u);
             EXPECT_EQ(e.m_ResetTarget, 6u);
             EXPECT_EQ(e.m_ExclusiveID, 7u);
         }},
        {"time versions, a subscribed content notice and unknown operations change nothing",
         {{32, 2, "ItemmallInfo = {}"}, {32, 5, "ItemmallInfo = {}"}, {32, 8, "ItemmallInfo = {}"},
          {32, 18, "ItemmallInfo = { GoodsID = 902 }"}, {32, 9, "ItemmallInfo = {}"}},
         {},
         [](ItemmallDB& mall) {
             // Run has just reset the stores, so both versions start at 0 and none of the five
             // messages may move them. The empty code list also covers op 18, which names a goods
             // id but refreshes nothing.
             EXPECT_EQ(mall.IAPTimeVersion(), 0u);
             EXPECT_EQ(mall.StoreTimeVersion(), 0u);
         }},
    });
}

// Three separate checks on flow 32: op 16 stores a buy right and starts a poll that ends itself
// once no right is running, op 17 reports spent gems to the analytics, and operations without a
// handler leave an error in the log.
TEST_F(ItemmallFlowTest, BuyRightsRestartTheLimitedPackagePollAndUnknownOperationsAreLogged) {
    // Fixes the server clock the end times are measured against: 4999 has just passed and 6000 is
    // still ahead.
    DB::System()->SetSyncServerTime(5000);
    Flow(32, 16, Mall({"{ GoodsID = 4001, EndTime = 4999 }"}));
    EXPECT_EQ(TakeCodes(), std::vector<int32_t>{20});
    // An expired right is stored as it was sent. Only HasLimitPackage weighs its end time against
    // the clock.
    EXPECT_EQ(DB::Itemmall()->GetBuyRightEndTime(4001), 4999);
    EXPECT_FALSE(DB::Itemmall()->HasLimitPackage());
    // The timer starts even though the right has already ended; op 16 leaves it to the tick to
    // find that out.
    ASSERT_NE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_LimitPackage), nullptr);
    CountdownManager::CountDown(1);  // its tick refreshes and stops the poll: no buy right runs
    EXPECT_EQ(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_LimitPackage), nullptr);
    // The earlier TakeCodes consumed the 20 from op 16, so this code comes from the tick alone.
    EXPECT_EQ(TakeCodes(), std::vector<int32_t>{static_cast<int32_t>(ERefresh::eER_LimitPackage)});

    Flow(32, 16, Mall({"{ GoodsID = 4001, EndTime = 6000 }"}));
    CountdownManager::CountDown(1);
    // The first right had stopped the poll, so the timer seen here was started again by the second
    // message. It outlives the tick because 6000 is later than 5000.
    EXPECT_NE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_LimitPackage), nullptr);

    // The spent gems go to the analytics with the goods id as text.
    Flow(32, 17, "ItemmallInfo = { CostGem = 150, GoodsID = 3001 }");
    // The loop asserts only on events whose name matches. Without this flag the test would also
    // pass if no such event had been sent.
    bool reported = false;
    for (auto& e : qmsdk::StandIn::AnalyticsEvents())
        if (e.name.find("SpentCredits") != std::string::npos) {
            reported = true;
            // Both numbers arrive as text: the gem cost of 150 comes first and the goods id 3001
            // last.
            EXPECT_EQ(e.args, (std::vector<std::string>{"150", "", "3001"}));
        }
    EXPECT_TRUE(reported);

    // The comparison below needs the exact error list, so errors logged by earlier steps must be
    // gone.
    m_Log->Clear();
    Flow(32, 20, "ItemmallInfo = {}");
    Flow(32, 10, "ItemmallInfo = {}");
    Flow(32, 14, "ItemmallInfo = {}");  // known: nothing logged
    // One line per unknown operation, in the order sent. Op 14 ran last with an empty table and
    // added nothing, so an empty list does not count as an error.
    EXPECT_EQ(m_Log->errors(), (std::vector<std::string>{"Unmaintained operator: 20", "Unmaintained operator: 10"}));
}

// Covers flow 36, where ops 0 and 1 clear and add shop goods, 2 and 3 add and remove purchase
// records and 4 stores resets, and flow 37, where op 1 adds milestone rows, 2 and 4 set and clear
// the taken states and 3 sets the recharge exp. The shop operations refresh with 80 or 81, the
// last three with 11, 68 and 82.
TEST_F(ItemmallFlowTest, TheShopAndMilestoneFlows) {
    // The ShowOrder values 3, 1, 2 differ from the sending order, so a list that was not sorted
    // would fail. Goods 21 sits in another class to show that the classes are kept apart.
    const std::string shops = Table(
        "StoreInfo",
        {"{ GoodsID = 11, GoodsClass = 1, GoodsDetailType = 1, ShowOrder = 3, GoodsItemID = 501, GoodsAmount = 2, "
         "CurrencyType1 = 8, CurrencyType2 = -1, Price = 200, OnSalePrice = 150, OnShelve = 1, SellBeginTime = 5, "
         "SellEndTime = 6, ShopLimitType = 2, LimitAmount = 5, TipType = 1, SellRecord4 = 4, GoodsIcon2 = 'b', GoodsName = '券' }",
         "{ GoodsID = 12, GoodsClass = 1, GoodsDetailType = 1, ShowOrder = 1 }",
         "{ GoodsID = 13, GoodsClass = 1, GoodsDetailType = 1, ShowOrder = 2 }",
         "{ GoodsID = 21, GoodsClass = 2, GoodsDetailType = 1, ShowOrder = 1 }"});
    Run({
        {"a clear then goods of two shop classes, one refresh per operation",
         {{36, 0, "StoreInfo = {}"}, {36, 1, shops}},
         {80, 80},
         [](ItemmallDB& mall) {
             const ItemmallDB::ShopList* list = nullptr;
             ASSERT_TRUE(mall.GetShopItems(EShopGoodsClass::eSGC_Star, 1, list));
             std::vector<uint32_t> ids;
             for (auto& g : *list) ids.push_back(g->m_nGoods_id);
             // Shop goods run from the lowest ShowOrder up: 12 has 1, 13 has 2 and 11 has 3. This
             // is the opposite of the item mall shelves, so the two sort rules must not be merged.
             EXPECT_EQ(ids, (std::vector<uint32_t>{12, 13, 11}));
             EXPECT_TRUE(mall.GetShopItems(EShopGoodsClass::eSGC_Recharge, 1, list));
             ItemmallDB::ShopPtr g;
             ASSERT_TRUE(mall.GetShopItem(11, g));
             EXPECT_EQ(g->m_nGoods_itemid, 501u);
             // The same currency codes as in the item mall apply here: 8 reads as stars, and -1 in
             // the second slot means that there is no second currency.
             EXPECT_EQ(g->m_nGoods_PriceUnit[0], ECurrencyType::eCI_Star);
             EXPECT_EQ(g->m_nGoods_PriceUnit[1], ECurrencyType::eCI_None);
             EXPECT_EQ(g->m_nOnSale_Price, 150u);
             EXPECT_EQ(g->m_nLimitedVariable, 5);
             EXPECT_EQ(g->m_nTipTextType, EShopTipType::eSTT_LimitTime);
             EXPECT_EQ(g->m_nConsumptionRecord[3], 4u);
             EXPECT_EQ(g->m_kImage[1], "b");
         }},
        {"purchase records and their removal",
         {{36, 2, "StoreInfo = { { GoodsID = 11, PurchaseTimes = 2, GoodsClass = 1, LimitType = 2, PurchaseResetTime = 9 } }"},
          {36, 2, "StoreInfo = { { GoodsID = 12, PurchaseTimes = 1 } }"},
          {36, 3, "StoreInfo = { { GoodsID = 12 } }"}},
         {80, 80, 80},
         [](ItemmallDB& mall) {
             SShopSoldOutData r;
             ASSERT_TRUE(mall.GetShopItemSoldInfoFromID(11, r));
             EXPECT_EQ(r.m_nSoldItemCount, 2);
             EXPECT_EQ(r.m_nLimitType, EShelvesLimitedType::eELT_Daily);
             EXPECT_EQ(r.m_nSoldOutResetTime, 9u);
             // Goods 12 got a record from the second message and lost it through op 3, while the
             // record of goods 11 stayed. The removal works by goods id.
             EXPECT_FALSE(mall.GetShopItemSoldInfoFromID(12, r));
         }},
        {"resets with an empty list still store the reset time; op 5 and unknown ops stay silent",
         {{36, 4, "StoreInfo = { ResetTime = 77 }"},
          {36, 4, "StoreInfo = { { GoodsClass = 5, ResetTimes = 3 }, ResetTime = 78 }"},
          {36, 5, "StoreInfo = {}"},
          {36, 6, "StoreInfo = {}"}},
         {81, 81},
         [](ItemmallDB& mall) {
             // ResetTime stands beside the records and not inside one, so it is read even when the
             // list is empty. The second message replaces 77 with 78.
             EXPECT_EQ(mall.PlayerStoreData.m_ResetTime, 78);
             // The count is stored per shop class: class 5 was sent with 3. A class without a
             // record, as on the next line, answers 0.
             EXPECT_EQ(mall.PlayerStoreData.GetResetsTimes(EShopGoodsClass::eSGC_TourConcert), 3);
             EXPECT_EQ(mall.PlayerStoreData.GetResetsTimes(EShopGoodsClass::eSGC_Star), 0);
         }},
        {"milestone rows, one entry per milestone; op 1 refreshes nothing",
         {{37, 0, "RechargeRewardInfo = {}"},
          {37, 1, "RechargeRewardInfo = { { GoodsID = 1, RewardGroup = 1, Exp = 300, ItemID = 501, ItemAmount = 2, "
                  "RewardType = 2, ShowOrder = 1, LimitTag = 1, ShopID = 7101 }, { GoodsID = 1, RewardGroup = 1 }, "
                  "{ GoodsID = 2, RewardGroup = 1, RewardType = 1, CardID = 1001 }, { GoodsID = 1, RewardGroup = 1 }, "
                  "{ GoodsID = 2, RewardGroup = 1 } }"}},
         {},
         [](ItemmallDB& mall) {
             std::vector<const ItemmallDB::RechargeList*> m;
             ASSERT_TRUE(mall.GetRechargeGroup(1, m));
             // The five rows alternate between two goods ids and are gathered by id: three rows
             // for 1 and two for 2. The milestones are the groups, not the rows.
             ASSERT_EQ(m.size(), 2u);
             EXPECT_EQ(m[0]->size(), 3u);
             EXPECT_EQ(m[1]->size(), 2u);
             // The first row sent for an id stays at the front of its group. Only that row carried
             // the exp, shop id and reward type checked here.
             EXPECT_EQ(m[0]->front().m_nExp, 300u);
             EXPECT_EQ(m[0]->front().m_nShop_id, 7101u);
             EXPECT_EQ(m[1]->front().m_nReward_type, ERechargeRewardType::eRRT_Card);
         }},
        {"taken states, recharge exp and their clear refresh the three hints",
         {{37, 2, "RechargeRewardInfo = { { GoodsID = 1, GroupID = 1, HasGot = true } }"},
          {37, 2, "RechargeRewardInfo = { { GoodsID = 1, GroupID = 1, HasGot = false }, { GoodsID = 2, HasGot = true } }"},
          {37, 3, "RechargeRewardInfo = { RechargeExp = 500 }"}},
         {11, 68, 82, 11, 68, 82, 11, 68, 82},
         [](ItemmallDB& mall) {
             // The first message said true and the second false for the same id; the later one
             // wins. A state can therefore go back to not taken.
             EXPECT_FALSE(mall.GetRchargeResultData(1)->m_IsGet);
             EXPECT_TRUE(mall.GetRchargeResultData(2)->m_IsGet);
             EXPECT_EQ(mall.RechargeExp, 500u);
         }},
        {"the clear of taken states",
         {{37, 2, "RechargeRewardInfo = { { GoodsID = 1, HasGot = true } }"}, {37, 4, "RechargeRewardInfo = {}"},
          {37, 5, "RechargeRewardInfo = {}"}},
         {11, 68, 82, 11, 68, 82},
         [](ItemmallDB& mall) { EXPECT_EQ(mall.GetRchargeResultData(1), nullptr); }},
    });
}

// Runs flows 54, 57 and 70 one after the other on a single reset. Unlike the table tests, later
// checks rely on rows sent earlier, so moving a message changes what follows. In flows 54 and 57
// the configuration rows go to the welfare store, while the player's own records go to the fund
// and exchange stores.
TEST_F(ItemmallFlowTest, TheWelfareOfferFlows) {
    // The error list is compared as a whole at the end of the test, so it has to start empty.
    m_Log->Clear();
    DB::instance()->ReSet();
    Flow(54, 6, "FundInfo = { { ID = 6101, Group = 11, Type = 1, Unlock = 10, Rewards = { { ItemID = 2, Amount = 100 }, "
                "{ ItemID = 301, Amount = 1 } }, ShelveID = 5001 }, { ID = 6201, Group = 21, Type = 2, Unlock = 100, ShelveID = 0 } }");
    Flow(54, 8, "FundInfo = { { ID = 71, FreeFundGroup = 21, PaidFundGroup = { { Group = 22 }, { Group = 23 } }, "
                "BookmarkGroup = 7, GoodsClass = 1 } }");
    Flow(54, 1, "FundInfo = { { RecommendID = 5, Group = 11, IsBought = true, RewardList = { { ID = 6101 } } } }");
    Flow(54, 1, "FundInfo = {}");
    Flow(54, 3, "FundInfo = { { RecommendID = 5, PassID = 71, Exp = 150 } }");
    Flow(54, 2, "FundInfo = {}");
    Flow(54, 4, "FundInfo = {}");
    Flow(54, 0, "FundInfo = {}");
    // Op 1 announces 129 even with an empty list, hence twice, and op 3 announces 130. The
    // configuration rows of ops 6 and 8 and the messages 2, 4 and 0 refresh nothing.
    EXPECT_EQ(TakeCodes(), (std::vector<int32_t>{129, 129, 130}));
    WelfareDB& w = *DB::Welfare();
    ASSERT_NE(w.GetFundData(6101), nullptr);
    EXPECT_EQ(w.GetFundData(6101)->m_RewardItems.size(), 2u);
    EXPECT_EQ(w.GetFundData(6101)->m_RewardItems[1].ItemId, 301);
    EXPECT_EQ(w.GetFundData(6201)->m_FundType, EFundType::eFT_Pass);
    ASSERT_NE(w.GetPassData(71), nullptr);
    // The script sends a list of small tables, each with a Group field, and the store keeps the
    // bare numbers in the same order.
    EXPECT_EQ(w.GetPassData(71)->m_PaidFundGroup, (std::vector<int32_t>{22, 23}));
    // The reverse lookup also has to know the paid groups beyond the first: 23 is the second one
    // of pass 71.
    EXPECT_EQ(w.GetPassIdByFundGroup(23), 71);
    EXPECT_TRUE(DB::Fund()->IsBought(5, 11));
    EXPECT_EQ(DB::Fund()->GetFundData(5, 11)->m_RewardList, std::set<int32_t>{6101});
    // No purchase record was sent for group 21. It is the free group of pass 71, and its only row
    // has ShelveID 0.
    EXPECT_TRUE(DB::Fund()->IsBought(5, 21));  // free
    EXPECT_EQ(DB::Fund()->GetPassData(5, 71)->m_Exp, 150);
    // Together these two clears remove the fund and pass configuration rows loaded by ops 6 and 8.
    Flow(54, 5, "FundInfo = {}");
    Flow(54, 7, "FundInfo = {}");
    EXPECT_EQ(w.GetFundData(6101), nullptr);
    EXPECT_EQ(w.GetPassData(71), nullptr);

    Flow(57, 4, "ExchangeActivityInfo = { { ID = 6301, Group = 9, ResetType = 1, Title = '兌換', Content = '每日', "
                "Requires = { { ItemID = 7, Amount = 10 } }, ItemID = 501, Amount = 1, LimitTimes = 5 }, "
                "{ ID = 6302, Group = 9, Requires = {}, ItemID = 301, Amount = 3 } }");
    Flow(57, 1, "ExchangeActivityInfo = { { RecommendID = 5, ExchangeActivityID = 6301, ExchangeTimes = 2, ResetTime = 9 } }");
    Flow(57, 1, "ExchangeActivityInfo = {}");
    Flow(57, 2, "ExchangeActivityInfo = {}");
    Flow(57, 0, "ExchangeActivityInfo = {}");
    // One 137 for each op 1 message, including the one with an empty list. The rows from op 4 and
    // the messages 2 and 0 add none.
    EXPECT_EQ(TakeCodes(), (std::vector<int32_t>{137, 137}));
    const auto* rows = w.GetExchangeDataByGroup(9);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]->m_ResetType, EExchangeResetType::eERT_Daily);
    EXPECT_EQ((*rows)[0]->m_RequireItems.size(), 1u);
    EXPECT_EQ((*rows)[0]->m_ExchangeItem.ItemId, 501);
    EXPECT_EQ((*rows)[0]->m_LimitTimes, 5);
    // An empty Requires list still yields a row, only one that asks for nothing in return.
    EXPECT_TRUE((*rows)[1]->m_RequireItems.empty());
    EXPECT_EQ(DB::ExchangeActivity()->GetExchangeActivityData(5, 6301)->m_ExchangeTimes, 2);
    Flow(57, 3, "ExchangeActivityInfo = {}");
    // Asks the store again instead of using rows, which was fetched before the clear.
    EXPECT_EQ(w.GetExchangeDataByGroup(9), nullptr);

    PuzzleGachaDB& p = *DB::PuzzleGacha();
    Flow(70, 3, "PuzzleGachaInfo = { { ID = 81, CharType = 1, WayType = 2, Title = '拼圖', Info = 'i', Icon = 'ic', "
                "ShelveID = 6001, ShopID = 7201 } }");
    Flow(70, 0, "PuzzleGachaInfo = { { PuzzleGachaID = 81, GachaIndex = 3, GachaTimes = 1 } }");
    // Two records with the same puzzle and index in one message, to tell an update per record from
    // an update per message.
    Flow(70, 0, "PuzzleGachaInfo = { { PuzzleGachaID = 81, GachaIndex = 3, GachaTimes = 2 }, "
                "{ PuzzleGachaID = 81, GachaIndex = 3, GachaTimes = 3 } }");
    EXPECT_EQ(p.GetPuzzleGacha(81, 3)->m_Amount, 3);
    // The current amount is the last one sent, 3, while the temporary one is the 1 from before
    // this message. Had it been renewed at each record it would now read 2.
    EXPECT_EQ(p.GetTempPuzzleGacha(81, 3)->m_Amount, 1);
    ASSERT_NE(p.GetPuzzleGachaQuery(1), nullptr);
    // The rows are looked up by CharType, so the 1 passed here is not the row id, which is 81.
    EXPECT_EQ(p.GetPuzzleGachaQuery(1)->front()->m_WayType, 2);
    EXPECT_EQ(p.GetPuzzleGachaQuery(1)->front()->m_ShopID, 7201);
    Flow(70, 1, "PuzzleGachaInfo = {}");  // an empty list clears nothing
    EXPECT_NE(p.GetPuzzleGacha(81, 3), nullptr);
    // The two records hold no fields at all; it is enough that the list is not empty for the clear
    // to happen.
    Flow(70, 1, "PuzzleGachaInfo = { {}, {} }");
    EXPECT_EQ(p.GetPuzzleGacha(81, 3), nullptr);
    Flow(70, 2, "PuzzleGachaInfo = {}");
    EXPECT_EQ(p.GetPuzzleGachaQuery(1), nullptr);
    Flow(70, 5, "PuzzleGachaInfo = {}");
    // The operation is rejected before the missing table matters: the log names operator -1 and
    // shows no read failure.
    Flow(70, -1, "PuzzleGachaInfo = nil");
    // Nothing was taken since the exchange check, so this covers the whole of flow 70: neither its
    // stores nor its clears refresh a screen.
    EXPECT_TRUE(TakeCodes().empty());
    // The order follows the flows: op 0 of 54, op 0 of 57, then 5 and -1 of 70. Ops 2 and 4 of
    // flow 54 and op 2 of flow 57 do nothing and are not logged.
    EXPECT_EQ(m_Log->errors(), (std::vector<std::string>{"Unmaintained operator: eUFOP_None", "Unmaintained operator: eUEAOP_None",
                                                          "Unmaintained operator: 5", "Unmaintained operator: -1"}));
}

// Storing must not depend on a screen manager being there to receive the refresh. One message each
// of flows 36, 37, 54 and 32 that normally refreshes is sent without one.
TEST_F(ItemmallFlowTest, WithoutAScreenManagerTheShopFlowsStoreAndRefreshNothing) {
    engine::DestroyImmediate(m_Manager->gameObject());
    // The object is gone at once, so the fixture must not keep a pointer to it.
    m_Manager = nullptr;
    ASSERT_FALSE(UIManager::main);
    Flow(36, 1, Table("StoreInfo", {"{ GoodsID = 11, GoodsClass = 1, GoodsDetailType = 1, ShowOrder = 3 }"}));
    Flow(37, 3, "RechargeRewardInfo = { RechargeExp = 500 }");
    Flow(54, 3, "FundInfo = { { RecommendID = 5, PassID = 71, Exp = 150 } }");
    Flow(32, 11, Mall({"{ GoodsID = 1, PurchaseTimes = 2 }"}));
    EXPECT_TRUE(TakeCodes().empty());
    ItemmallDB::ShopPtr g;
    EXPECT_TRUE(DB::Itemmall()->GetShopItem(11, g));
    EXPECT_EQ(DB::Itemmall()->RechargeExp, 500u);
    EXPECT_EQ(DB::Fund()->GetPassData(5, 71)->m_Exp, 150);
    // Goods 1 was never put on the shelf, so its detail type, which chooses the pay counter,
    // cannot be found. The flow logs this and carries on.
    EXPECT_TRUE(m_Log->Contains("PayBuyTimesUpdate Shelve data(1) does not exist"));
}

// Sends messages from seven flows while no store object exists. A handler has to read its records
// to the end, skip the storing and still refresh, so its read path may not rely on a store being
// there.
TEST_F(ItemmallFlowTest, WhileTheStoresAreReCreatedEveryRecordIsReadAndDroppedAndTheCodesStillGoOut) {
    engine::DestroyImmediate(DB::instance());
    // The rest proves nothing if a store is still alive, hence the ASSERT.
    ASSERT_FALSE(DB::IsValid());
    m_Log->Clear();
    const std::vector<Step> steps = {
        {32, 0, "ItemmallInfo = {}"},
        {32, 1, Mall({"{ GoodsID = 50001, Platform = 1, Price = 4.5 }"})},
        {32, 3, "ItemmallInfo = {}"},
        {32, 4, Mall({GoodsLua(1, 3, 2, 5)})},
        {32, 6, "ItemmallInfo = {}"},
        {32, 7, Mall({"{ GachaID = 40, GroupID = 1, GoodsID = 302 }"})},
        {32, 11, Mall({"{ GoodsID = 1, PurchaseTimes = 2 }"})},
        {32, 12, Mall({"{ GoodsID = 902, GoodsType = 4 }"})},
        {32, 13, Mall({"{ ItemID = 301, Amount = 2 }"})},
        {32, 14, "ItemmallInfo = { GoodsType = 7, { ItemID = 301, Amount = 2 } }"},
        {32, 15, Mall({"{ GoodsID = 1 }"})},
        {32, 16, Mall({"{ GoodsID = 4001, EndTime = 6000 }"})},
        {36, 0, "StoreInfo = {}"},
        {36, 1, Table("StoreInfo", {"{ GoodsID = 11, GoodsClass = 1, GoodsDetailType = 1, ShowOrder = 3 }"})},
        {36, 2, "StoreInfo = { { GoodsID = 11, PurchaseTimes = 2 } }"},
        {36, 3, "StoreInfo = { { GoodsID = 11 } }"},
        {36, 4, "StoreInfo = { { GoodsClass = 5, ResetTimes = 3 }, ResetTime = 78 }"},
        {37, 0, "RechargeRewardInfo = {}"},
        {37, 1, "RechargeRewardInfo = { { GoodsID = 1, RewardGroup = 1 } }"},
        {37, 2, "RechargeRewardInfo = { { GoodsID = 1, HasGot = true } }"},
        {37, 3, "RechargeRewardInfo = { RechargeExp = 500 }"},
        {37, 4, "RechargeRewardInfo = {}"},
        {52, 1, "GachaCounterInfo = { { GachaID = 7, Counter2 = 5 } }"},
        {52, 2, "GachaCounterInfo = { { GachaID = 7, BuyTimes = 2 } }"},
        {54, 1, "FundInfo = { { RecommendID = 5, Group = 11, IsBought = true, RewardList = { { ID = 6101 } } } }"},
        {54, 3, "FundInfo = { { RecommendID = 5, PassID = 71, Exp = 150 } }"},
        {54, 5, "FundInfo = {}"},
        {54, 6, "FundInfo = { { ID = 6101, Group = 11, Type = 1, Rewards = { { ItemID = 2, Amount = 1 } } } }"},
        {54, 7, "FundInfo = {}"},
        {54, 8, "FundInfo = { { ID = 71, PaidFundGroup = { { Group = 22 } } } }"},
        {57, 1, "ExchangeActivityInfo = { { RecommendID = 5, ExchangeActivityID = 6301, ExchangeTimes = 2 } }"},
        {57, 3, "ExchangeActivityInfo = {}"},
        {57, 4, "ExchangeActivityInfo = { { ID = 6301, Group = 9, Requires = { { ItemID = 7, Amount = 1 } } } }"},
        {70, 0, "PuzzleGachaInfo = { { PuzzleGachaID = 81, GachaIndex = 3, GachaTimes = 1 } }"},
        {70, 1, "PuzzleGachaInfo = { {} }"},
        {70, 2, "PuzzleGachaInfo = {}"},
        {70, 3, "PuzzleGachaInfo = { { ID = 81, CharType = 1 } }"},
    };
    for (const Step& s : steps) Flow(s.flow, s.op, s.chunk);
    // In step order: ops 11, 13, 15 and 16 of flow 32 give 79 20, 76, 79 and 20. Flow 36 gives 80
    // four times and then 81, flow 37 gives 11 68 82 for ops 2, 3 and 4, flow 52 gives 78 twice,
    // and 129, 130 and 137 come from flows 54 and 57. Flow 70 gives none.
    EXPECT_EQ(TakeCodes(), (std::vector<int32_t>{79, 20, 76, 79, 20, 80, 80, 80, 80, 81, 11, 68, 82, 11, 68, 82, 11,
                                                 68, 82, 78, 78, 129, 130, 137}));
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "UpdateData Error"));
    // In the test without a screen manager the same purchase message did log this line. Its
    // absence here shows that the record was dropped before the counter was touched.
    EXPECT_FALSE(m_Log->Contains("PayBuyTimesUpdate"));  // no purchase record reached a store
    // No buy right was stored, so no poll was started for it.
    EXPECT_EQ(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_LimitPackage), nullptr);
    // No handler may bring the stores back by itself, for instance by asking for the instance
    // instead of testing whether one is valid.
    EXPECT_FALSE(DB::IsValid());
}

// Records are applied one by one as they are read, with no rollback, and the refresh comes after
// the list. A bad record in the middle therefore leaves a partly stored message that no screen
// hears about.
TEST_F(ItemmallFlowTest, ARecordThatCannotBeReadEndsItsFlowKeepingTheRecordsBeforeItAndRefreshingNothing) {
    // The third record is no table: the dispatcher logs the failure and the rest is not read.
    Flow(32, 4, Mall({GoodsLua(1, 3, 2, 5), GoodsLua(2, 3, 2, 1)}));
    // The plain number 12 stands where a table is expected. Its neighbours are well formed, so the
    // first must be stored and the third must not.
    Flow(32, 11, Mall({"{ GoodsID = 1, PurchaseTimes = 2 }", "12", "{ GoodsID = 2, PurchaseTimes = 3 }"}));
    Flow(36, 1, Table("StoreInfo", {"{ GoodsID = 11, GoodsClass = 1, GoodsDetailType = 1, ShowOrder = 3 }", "12",
                                    "{ GoodsID = 12, GoodsClass = 1, GoodsDetailType = 1, ShowOrder = 1 }"}));
    Flow(37, 2, "RechargeRewardInfo = { { GoodsID = 1, HasGot = true }, 12, { GoodsID = 2, HasGot = true } }");
    Flow(54, 1, "FundInfo = { { RecommendID = 5, Group = 11, IsBought = true }, 12, { RecommendID = 5, Group = 12 } }");
    Flow(54, 3, "FundInfo = { { RecommendID = 5, PassID = 71, Exp = 150 }, 12, { RecommendID = 5, PassID = 72 } }");
    Flow(57, 1, "ExchangeActivityInfo = { { RecommendID = 5, ExchangeActivityID = 1, ExchangeTimes = 2 }, 12, "
                "{ RecommendID = 5, ExchangeActivityID = 2 } }");
    Flow(70, 0, "PuzzleGachaInfo = { { PuzzleGachaID = 81, GachaIndex = 3, GachaTimes = 1 }, 12, "
                "{ PuzzleGachaID = 81, GachaIndex = 4, GachaTimes = 1 } }");
    EXPECT_TRUE(TakeCodes().empty());
    // One failure for each of the seven messages that contain the bad record. The goods message at
    // the top is well formed and adds none.
    EXPECT_EQ(m_Log->Count("UpdateData Error"), 7u);

    ItemmallDB& mall = *DB::Itemmall();
    EXPECT_EQ(mall.GetPurchaseTimes(1), 2);
    // Goods 2 is on the shelf, so its count of 0 can only mean that its record was not reached.
    EXPECT_EQ(mall.GetPurchaseTimes(2), 0);
    // Had the third record been applied, the counter would read 2 + 3 = 5.
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_Gold), 2);  // counted for the record applied
    ItemmallDB::ShopPtr shop;
    EXPECT_TRUE(mall.GetShopItem(11, shop));
    EXPECT_FALSE(mall.GetShopItem(12, shop));
    ASSERT_NE(mall.GetRchargeResultData(1), nullptr);
    EXPECT_EQ(mall.GetRchargeResultData(2), nullptr);
    EXPECT_NE(DB::Fund()->GetFundData(5, 11), nullptr);
    EXPECT_EQ(DB::Fund()->GetFundData(5, 12), nullptr);
    EXPECT_NE(DB::Fund()->GetPassData(5, 71), nullptr);
    EXPECT_EQ(DB::Fund()->GetPassData(5, 72), nullptr);
    EXPECT_NE(DB::ExchangeActivity()->GetExchangeActivityData(5, 1), nullptr);
    EXPECT_EQ(DB::ExchangeActivity()->GetExchangeActivityData(5, 2), nullptr);
    EXPECT_NE(DB::PuzzleGacha()->GetPuzzleGacha(81, 3), nullptr);
    EXPECT_EQ(DB::PuzzleGacha()->GetPuzzleGacha(81, 4), nullptr);

    // The script stack is empty again: the next flow reads its own table.
    Flow(36, 1, Table("StoreInfo", {"{ GoodsID = 12, GoodsClass = 1, GoodsDetailType = 1, ShowOrder = 1 }"}));
    EXPECT_TRUE(mall.GetShopItem(12, shop));
    // The single 80 belongs to this last message. The broken shop message did not leave a refresh
    // behind to be sent later.
    EXPECT_EQ(TakeCodes(), std::vector<int32_t>{80});
}

// A patched store method that refuses every row it is given.
class Refusing : public engine::hotpatch::Patch {
public:
    // Raised before the throw, so it counts the refused rows.
    int calls = 0;
    // Ignores its arguments and throws in place of the store method. The exception travels up into
    // the flow that offered the row, which decides what happens next.
    engine::hotpatch::PatchValue Call(const void*, std::initializer_list<engine::hotpatch::PatchValue>) override {
        ++calls;
        throw std::runtime_error("row refused");
    }
};

// The two configuration messages of flow 54 treat a refusal differently: op 6 catches it row by
// row and goes on, while op 8 lets it out to the dispatcher, which ends the message.
TEST_F(ItemmallFlowTest, AFundRowTheStoreRefusesCostsThatRowOnlyAndAPassRowEndsItsFlow) {
    // One patch object serves both methods, so calls is a running total over the two messages. The
    // test keeps its own pointer to read it.
    auto refusing = std::make_shared<Refusing>();
    engine::hotpatch::Registry::Install("WelfareDB.AddFundQueryData", refusing);
    engine::hotpatch::Registry::Install("WelfareDB.AddPassQueryData", refusing);
    m_Log->Clear();
    Flow(54, 6, "FundInfo = { { ID = 6101, Group = 11 }, { ID = 6102, Group = 11 } }");
    EXPECT_EQ(refusing->calls, 2);  // the second row was still read and offered
    // The text of the exception is part of the log line, once per refused row.
    EXPECT_EQ(m_Log->Count("fund row not added: row refused"), 2u);
    // A refused fund row is logged below error level, unlike the refused pass row further down.
    EXPECT_TRUE(m_Log->errors().empty());
    Flow(54, 8, "FundInfo = { { ID = 71, FreeFundGroup = 21 }, { ID = 72, FreeFundGroup = 22 } }");
    EXPECT_EQ(refusing->calls, 3);  // the first refusal ended the flow
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "UpdateData Error"));
    // Puts the real store methods back before the next message.
    engine::hotpatch::Registry::Clear();
    Flow(54, 1, "FundInfo = { { RecommendID = 5, Group = 11, IsBought = true } }");
    EXPECT_NE(DB::Fund()->GetFundData(5, 11), nullptr);  // the stack was left empty for the next flow
    // Covers the three messages of the test: only op 1 refreshes, and neither the skipped rows nor
    // the aborted message left a code.
    EXPECT_EQ(TakeCodes(), std::vector<int32_t>{129});
}

}  // namespace
