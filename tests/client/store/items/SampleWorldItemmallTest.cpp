// The item mall against the sample world: the packed sample scripts on the real
// network core, the world's catalogue, shops, milestones and welfare offers after
// the login, the cache files their versions write, and the answers to the two
// purchase requests.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "client/net/Mainentry.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ExchangeActivityDB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/GachaCounterDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/PuzzleGachaDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CardMessageDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/QueryDB.h"
#include "tests/client/store/items/ItemsTest.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using itemstest::RefreshProbe;
using itemstest::RefreshRecord;

class SampleWorldItemmallTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(m_Server.ok()) << m_Server.error();
        RegisterFrameworkTypes();
        RefreshProbe::ms_Record = &m_Refreshes;
        m_OnFlow = [](int32_t flow, lua_State* L) { ReceiveData::UpdateData(flow, L); };
        ASSERT_TRUE(StartLoader());  // the build's packed sample content
        m_QueryDB = engine::GameObject::Create("QueryDB");
        ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
        m_QueryDB->AddComponent<DB>();
        m_QueryDB->SetActive(false);
        auto tpl = IResources::Load<engine::Template>("Prefab/UIManager");
        ASSERT_TRUE(tpl);
        m_Manager = tpl->Instantiate(nullptr, "UIManager")->GetComponent<UIManager>();
        UIManager::LoadUI<RefreshProbe>(UIName::EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(UIName::EUI::ui_menu); }));

        Mainentry::SetRedirectLoginServer([this] { NativeBridge::RedirectConnectLoginIP("127.0.0.1", m_Server.loginPort(), 1); });
        Mainentry::SetNetworkInitComplete([] { SendData::GetServerList(); });
        engine::GameObject::Create("Boot")->AddComponent<Mainentry>();
        ASSERT_TRUE(Until([this] { return Count(6) > 0; })) << "no world-server list";
        Run("UISetWorldID(1)");
        // The whole login: the world login's end sends the after-login request.
        Run("UserInfoQmSDK('mall-e2e', 'token', 'device', 'Android') UILogin('QmLogin')");
        ASSERT_TRUE(Until([this] { return Count(63) > 0; })) << "the after-login answers did not end";
    }
    void TearDown() override {
        RefreshProbe::ms_Record = nullptr;
        LoadingRoll::CloseWaitLoading();
        ConnectingRoll::CloseWaitLoading();
        if (m_Manager) engine::DestroyImmediate(m_Manager->gameObject());
        NetTest::TearDown();
        if (m_QueryDB) engine::DestroyImmediate(m_QueryDB.get());
        DB::RestoreStoreSlots();
        CountdownManager::ClearAll();
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_SelectServer = false;
    }
    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    size_t Count(int32_t flow, int32_t op = -1) const {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == flow && (op < 0 || f.op == op);
        return n;
    }
    std::vector<int32_t> TakeCodes() {
        std::vector<int32_t> codes;
        for (auto& r : m_Refreshes) codes.push_back(r.code);
        m_Refreshes.clear();
        return codes;
    }
    static std::vector<uint32_t> Shelf(EShelvesGoodsClass cls, uint32_t value) {
        ItemmallDB::GoodsList list;
        DB::Itemmall()->GetShelvesItems(cls, value, list);
        std::vector<uint32_t> ids;
        for (auto& g : list) ids.push_back(g->m_nGoods_id);
        return ids;
    }

    zytest::ZyServerProcess m_Server;
    engine::Ref<engine::GameObject> m_QueryDB;
    UIManager* m_Manager = nullptr;
    std::vector<RefreshRecord> m_Refreshes;
};

TEST_F(SampleWorldItemmallTest, TheCatalogueArrivesWithTheLoginIsCachedAndThePurchasesAreAnswered) {
    ASSERT_GT(Count(65), 0u) << "no versions";
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << f.flow;
    EXPECT_FALSE(m_Log->Contains("UpdateData Error"));
    EXPECT_FALSE(m_Log->Contains("no table for flow"));
    EXPECT_FALSE(m_Log->Contains("Unmaintained operator"));
    for (int32_t flow : {32, 36, 37, 54, 57, 70}) EXPECT_GT(Count(flow), 0u) << flow;
    // Every store flow came before the versions.
    size_t versionsAt = 0;
    for (size_t i = 0; i < m_Flows.size(); ++i)
        if (m_Flows[i].flow == 65) versionsAt = i;
    for (size_t i = versionsAt; i < m_Flows.size(); ++i) EXPECT_NE(m_Flows[i].flow, 32) << i;

    ItemmallDB& mall = *DB::Itemmall();
    EXPECT_EQ(mall.AllShelvesInfo.size(), 53u);  // with the season pass's tracks and coin shop, the puzzle gacha's goods, the pet exterior, the two date keys, a stage's extra challenge, the wish exchange's eight cards and clips, the mall pages' eight more goods and the three larger top-ups
    EXPECT_EQ(Shelf(EShelvesGoodsClass::eSHC_Pay, 1), (std::vector<uint32_t>{1003, 1002, 1001}));
    EXPECT_EQ(Shelf(EShelvesGoodsClass::eSHC_Pay, 2), (std::vector<uint32_t>{1011, 1013, 1012}));
    EXPECT_EQ(Shelf(EShelvesGoodsClass::eSHC_Pay, 5), (std::vector<uint32_t>{1022, 1021}));
    // The extra-challenge window prices its buttons from this shelf: without it they show no price.
    EXPECT_EQ(Shelf(EShelvesGoodsClass::eSHC_Pay, static_cast<uint32_t>(EItemmallBuyType::eIB_ActivityTimes)),
              (std::vector<uint32_t>{1031}));
    EXPECT_EQ(mall.GetPayBuyTimes(EItemmallBuyType::eIB_Gold), 1);
    ItemmallDB::GoodsPtr topUp;
    ASSERT_TRUE(mall.GetShelveDataByGroupAndCountry(1, topUp));
    EXPECT_EQ(mall.Country, "TW");  // the device's, since the after-login request
    EXPECT_EQ(topUp->m_nGoods_id, 2002u);
    ItemmallDB::GoodsPtr package;
    ASSERT_TRUE(mall.GetShelvesItemFromID(4001, package));
    EXPECT_TRUE(mall.CheckBuyRight(package.get()));
    EXPECT_TRUE(mall.HasLimitPackage());
    EXPECT_EQ(mall.GetAccumulateTimes(9001), 50u);
    ItemmallDB::ItemAmountDict contents;
    mall.ShelvesItemExtract(package.get(), 2, contents);  // a gift package: its product's whole pool
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>(contents.begin(), contents.end())),
              (std::vector<std::pair<int32_t, int32_t>>{{101, 10}, {301, 10}, {405, 2}}));
    const ItemmallDB::ShopList* shop = nullptr;
    ASSERT_TRUE(mall.GetShopItems(EShopGoodsClass::eSGC_Star, 0, shop));
    EXPECT_EQ(shop->front()->m_nGoods_id, 7002u);
    EXPECT_EQ(mall.PlayerStoreData.GetResetsTimes(EShopGoodsClass::eSGC_Star), 2);
    std::vector<const ItemmallDB::RechargeList*> milestones;
    ASSERT_TRUE(mall.GetRechargeGroup(mall.RechargeGroupID, milestones));
    EXPECT_EQ(milestones.size(), 3u);
    // A card tagged limited is of the top rarity, as its gold frame says, not one of the common ones.
    size_t limitedCards = 0;
    for (const ItemmallDB::RechargeList* rows : milestones)
        for (const RechargeInfoData& row : *rows)
            if (row.m_nReward_type == ERechargeRewardType::eRRT_Card && row.m_nLimit == 1) {
                const ZyCardQueryRow* card = QueryDB::Card()->GetDataByID(static_cast<int32_t>(row.m_nCard_id));
                ASSERT_NE(card, nullptr) << row.m_nCard_id;
                EXPECT_EQ(card->m_RareType, EZyRareType::eRT_SSR) << row.m_nCard_id;
                ++limitedCards;
            }
    EXPECT_EQ(limitedCards, 1u);
    EXPECT_TRUE(mall.GetRchargeResultData(8001)->m_IsGet);
    EXPECT_EQ(mall.RechargeExp, 500u);
    EXPECT_FALSE(DB::Fund()->IsBought(5003, 11));
    EXPECT_TRUE(DB::Fund()->IsBought(5003, 21));
    EXPECT_EQ(DB::Fund()->GetPassData(5003, 71)->m_Exp, 150);
    EXPECT_EQ(DB::ExchangeActivity()->GetExchangeActivityData(5004, 6301)->m_ExchangeTimes, 2);
    EXPECT_EQ(DB::PuzzleGacha()->GetPuzzleGacha(81, 3)->m_Amount, 2);
    EXPECT_EQ(DB::PuzzleGacha()->GetPuzzleGachaQuery(1)->front()->m_ShelveID, 6001);
    for (const char* name : {"IAP", "Shelve", "Gacha", "Store", "Fund", "Pass", "Exchange", "PuzzleGacha"})
        EXPECT_TRUE(engine::Files::Exists(LocalCache::FilePath(name))) << name;
    for (const char* name : {"SellRecord", "RechargeReward"})
        EXPECT_FALSE(engine::Files::Exists(LocalCache::FilePath(name))) << name;

    // What the device kept comes back into fresh stores; the player's records do not.
    DB::instance()->ReSet();
    EXPECT_EQ(DB::Itemmall()->AllShelvesInfo.size(), 53u);
    EXPECT_EQ(Shelf(EShelvesGoodsClass::eSHC_Pay, 2), (std::vector<uint32_t>{1011, 1013, 1012}));
    EXPECT_EQ(DB::Itemmall()->GetPayBuyTimes(EItemmallBuyType::eIB_Gold), 0);
    EXPECT_EQ(DB::Itemmall()->AllShopInfo.size(), 45u);  // the exchange-ticket shop's four cards, the star shop's six, the new voice shop's six, the four of the pet shop, the story shop's six, the tour shop's six, the show shop's four and the puzzle shop's nine
    EXPECT_NE(DB::Welfare()->GetPassData(71), nullptr);


    // A gold purchase: its record (the pay counter sums the shelf), balances, items.
    m_Refreshes.clear();
    const size_t items = Count(21, 3), balances = Count(7);
    SendData::ItemmallPurchase(1012, 1);
    ASSERT_TRUE(Until([&] { return Count(21, 3) > items; })) << "no obtained items";
    EXPECT_EQ(DB::Itemmall()->GetPayBuyTimes(EItemmallBuyType::eIB_Gold), 1);  // 1011's record is not cached
    EXPECT_EQ(DB::Itemmall()->GetPurchaseTimes(1012), 1);
    const std::vector<int32_t> codes = TakeCodes();
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[0], 79);
    EXPECT_EQ(codes[1], 20);
    EXPECT_GT(Count(7), balances);
    // The balances again: the record's 60 paid gems less the price (paid gems go first).
    EXPECT_EQ(DB::Char()->GetCharData()->Currency[3], 340);
    EXPECT_EQ(DB::Char()->GetCharData()->Currency[2], 50);

    const size_t shopRecords = Count(36, 2);
    SendData::ShopPurchase(7002, 2);
    ASSERT_TRUE(Until([&] { return Count(36, 2) > shopRecords; })) << "no shop record";
    SShopSoldOutData sold;
    ASSERT_TRUE(DB::Itemmall()->GetShopItemSoldInfoFromID(7002, sold));
    EXPECT_EQ(sold.m_nSoldItemCount, 2);
    EXPECT_EQ(TakeCodes(), std::vector<int32_t>{80});

    // Wish draws: the second offer's daily free draw, then a paid one-draw on the first;
    // each answer ends with its results (the record by pool id and the counter come first).
    const size_t draws = Count(32, 13);
    SendData::GachaOne(3002, 0);
    ASSERT_TRUE(Until([&] { return Count(32, 13) > draws; })) << "no draw results";
    auto results = DB::Itemmall()->GetGachaResultItems();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->size(), 1u);
    EXPECT_EQ(DB::Itemmall()->GetPurchaseTimes(3002), 1);
    EXPECT_GT(DB::Itemmall()->GetFreePurchaseCoolDown(3002), DB::System()->CurrentServerTime());
    EXPECT_EQ(DB::Char()->GetCharData()->Currency[5], 2) << "the free draw costs no ticket";
    SendData::GachaOne(3001, 0);
    ASSERT_TRUE(Until([&] { return Count(32, 13) > draws + 1; })) << "no second draw";
    EXPECT_EQ(DB::GachaCounter()->GetGachaCounterTimes(3001), 13);
    // 150 gems: the 50 paid ones left, then 100 of the 340 free ones.
    EXPECT_EQ(DB::Char()->GetCharData()->Currency[2], 0);
    EXPECT_EQ(DB::Char()->GetCharData()->Currency[3], 240);
    ASSERT_NE(DB::GachaCounter()->GetGachaDiscountData(3001), nullptr);
    EXPECT_EQ(DB::GachaCounter()->GetGachaDiscountData(3001)->BuyTimes, 0);
}

}  // namespace

namespace {

TEST_F(SampleWorldItemmallTest, TheStepEventsGemsSpentCoverTheWishesItsStepsCount) {
    // The step event shows its gems spent beside its wish steps' counts: at the pool's one-wish
    // price, the wishes counted cannot have cost more than was spent, today's part within it.
    WelfareDB& welfare = *DB::Welfare();
    const RecommendWelfareData& spent = welfare.GetOrNewWelfareData(5007);
    auto* steps = welfare.GetStepDataByGroup(3);
    ASSERT_NE(steps, nullptr);
    int32_t cost = 0, wishSteps = 0;
    for (const auto& [number, step] : *steps) {
        if (step->m_Condition != EStepActivityCondition::eSAC_Gacha) continue;
        ItemmallDB::GoodsPtr pool;
        ASSERT_TRUE(DB::Itemmall()->GetShelvesItemFromID(static_cast<uint32_t>(step->m_Variable1), pool)) << step->m_ID;
        const WelfareData* done = welfare.GetStepData(5007, step->m_ID);
        ASSERT_NE(done, nullptr) << step->m_ID;
        cost += done->m_Num * static_cast<int32_t>(pool->m_nPoint1[0]);
        ++wishSteps;
    }
    EXPECT_EQ(wishSteps, 2);
    EXPECT_GE(cost, 600);  // the second step's four wishes at 150
    EXPECT_GE(spent.m_Consume, cost);
    EXPECT_LE(spent.m_DailyConsume, spent.m_Consume);
}

TEST_F(SampleWorldItemmallTest, PuzzleDrawsThePuzzleShopCardBoardsAndExpItemsAreAnswered) {
    CharData& player = *DB::Char()->GetCharData();
    ASSERT_EQ(player.Currency[14], 250);
    // A ten-draw: the piece counts arrive before the results; pieces owned before
    // and the one drawn twice pay puzzle coins.
    DB::PuzzleGacha()->ClearTempPuzzleGacha();
    const size_t draws = Count(32, 13), compensations = Count(21, 3);
    SendData::BuyPuzzleGachaTen(81, 6001, 0);
    ASSERT_TRUE(Until([&] { return Count(32, 13) > draws; })) << "no draw results";
    size_t counts = 0, results = 0;
    for (size_t i = 0; i < m_Flows.size(); ++i) {
        if (m_Flows[i].flow == 70 && m_Flows[i].op == 0) counts = i;
        if (m_Flows[i].flow == 32 && m_Flows[i].op == 13) results = i;
    }
    EXPECT_LT(counts, results);
    auto drawn = DB::Itemmall()->GetGachaResultItems();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->size(), 10u);
    // 250 less the 200 paid, and the 30 coins the repeats bring go onto the balance.
    EXPECT_EQ(player.Currency[14], 80);
    EXPECT_GT(Count(21, 3), compensations);
    ASSERT_TRUE(DB::PuzzleGacha()->GetTempPuzzleGacha(81, 1));
    EXPECT_EQ(DB::PuzzleGacha()->GetTempPuzzleGacha(81, 1)->m_Amount, 1);
    EXPECT_EQ(DB::PuzzleGacha()->GetPuzzleGacha(81, 1)->m_Amount, 2);
    EXPECT_EQ(DB::PuzzleGacha()->GetPuzzleGacha(81, 12)->m_Amount, 2);
    EXPECT_EQ(DB::PuzzleGacha()->GetTempPuzzleGacha(81, 12), nullptr);  // not owned before

    // The puzzle shop: 2 of 3 exchanged at the login; the third is paid in puzzle coins.
    const size_t shopRecords = Count(36, 2);
    SendData::ShopPurchase(7801, 1);
    ASSERT_TRUE(Until([&] { return Count(36, 2) > shopRecords; })) << "no shop record";
    SShopSoldOutData sold;
    ASSERT_TRUE(DB::Itemmall()->GetShopItemSoldInfoFromID(7801, sold));
    EXPECT_EQ(sold.m_nSoldItemCount, 3);
    EXPECT_EQ(player.Currency[14], 50);

    // A card's board: its messages, then the player's own, then one too soon.
    const size_t boards = Count(64, 2), own = Count(64, 0);  // the login brought card 1001's board
    SendData::QueryMessage(1002, 0, 0);
    ASSERT_TRUE(Until([&] { return Count(64, 2) > boards; })) << "no board";
    std::vector<CardMessagePtr> shown = DB::CardMessage()->GetRandomCardMessages(1002);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0]->Likes, 12);
    EXPECT_TRUE(shown[0]->IsHot);
    EXPECT_EQ(DB::CardMessage()->GetSelfLatestMessage(1002), nullptr);
    SendData::LeaveMessage(1002, "第一則留言");
    ASSERT_TRUE(Until([&] { return Count(64, 0) > own; })) << "no own message";
    ASSERT_NE(DB::CardMessage()->GetSelfLatestMessage(1002), nullptr);
    EXPECT_EQ(DB::CardMessage()->GetSelfLatestMessage(1002)->Content, "第一則留言");
    SendData::LeaveMessage(1002, "第二則");
    ASSERT_TRUE(Until([&] { return Count(64, 3) > 0; })) << "no cool-down answer";

    // Two exp books of 100 on card 1002: the books left, then the card.
    const size_t cards = Count(9, 1);
    const int32_t exp = DB::Card()->GetCardByID(1002)->Exp;
    SendData::ItemCountMap books;
    books.Set(301, 2);
    SendData::UseExpItem(1002, books);
    ASSERT_TRUE(Until([&] { return Count(9, 1) > cards; })) << "no card update";
    EXPECT_EQ(DB::Item()->GetItem(301)->Amount, 10);
    EXPECT_EQ(DB::Card()->GetCardByID(1002)->Exp, exp + 200);
}

}  // namespace
