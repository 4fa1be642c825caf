// The item mall's four cached tables through real files: written when their
// versions change, read back into fresh stores with the indexes rebuilt, both
// after a return to login and after a restart.
#include <tuple>

#include "client/store/core/CacheRecord.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "tests/client/store/items/ItemsTest.h"

namespace {

using itemstest::ItemsTest;
using ZyType::EDataSyncType;

// A container's bytes in the cache's record format: equal bytes, equal content.
template <class T>
std::vector<uint8_t> Bytes(const T& member) {
    // Uses the cache's own writer, so one comparison covers everything the format stores and no
    // type needs an equality operator.
    CacheWriter w;
    CacheWrite(w, member);
    return w.bytes();
}

// Fill builds a store whose contents depend on order, sign and platform, SaveAll makes the cache
// write it, and ExpectRestored checks a later store against bytes taken from the first. A change
// to the data in Fill has to be carried into the literal values of ExpectRestored.
class ItemmallCacheTest : public ItemsTest {
protected:
    // Goods of two shelves, a country group and a goods group, every field set on one;
    // two platforms' products; a pool of two groups; shops of two pages.
    static void Fill(ItemmallDB& mall) {
        // Ids are filed out of order and get indexes 3, 1 and 2, so a sorted shelf cannot come
        // from the filing order by chance.
        for (uint32_t id : {30u, 10u, 20u}) {
            auto g = std::make_shared<SShelvesInfoData>();
            g->m_nGoods_id = id;
            g->m_nGoods_Class = id == 30 ? EShelvesGoodsClass::eSHC_CardGacha : EShelvesGoodsClass::eSHC_Pay;
            g->m_nGoods_Class_Value = 2;
            g->m_nGoods_index = id / 10;
            g->m_nGoods_group = 4;
            // Goods 10 has no country and goods 40 below has "MY" in the same group 6, so the
            // lookup after a restore has to choose between them.
            g->m_nCountry_group = id == 10 ? 6 : 0;
            g->m_nSell = 1;
            mall.AddShelveData(g);
        }
        // Gives the fields differing values, so that two fields swapped between writing and
        // reading would change the result.
        auto full = std::make_shared<SShelvesInfoData>();
        full->m_nGoods_id = 40;
        full->m_nConsumptionRecord = {1, 2, 3, 4};
        full->m_kGoodsName = "全部";
        full->m_kGoodsText = "說明";
        full->m_kImage = {"a", "b", "c", "d", "e"};
        full->m_nCountry_group = 6;
        full->m_kCountry = "MY";
        full->m_nGoods_Class = EShelvesGoodsClass::eSHC_Pay;
        full->m_nGoods_Class_Value = 2;
        full->m_nGoods_Class_Value2 = 5;
        // Index 9 puts goods 40 ahead of 20 (index 2) and 10 (index 1), which makes the pay shelf
        // read 40, 20, 10.
        full->m_nGoods_index = 9;
        full->m_nPlatform_id = EPlatform::ePT_Google;
        full->m_nGoods_group = 4;
        full->m_nGoods_Type = EShelvesGoodsType::eEGT_Gacha;
        full->m_kGoods_Type_Value = {7, 8, 9, 10};
        full->m_nGoods_Num = 11;
        full->m_nGoods_PriceUnit = {ECurrencyType::eCI_PayGem, ECurrencyType::eCI_None};
        full->m_nPrice = 12;
        full->m_nOnSale_Price = {13, 14, 15, 16, 17};
        full->m_nOnSaleTimeBegin = 18;
        // Negative numbers and the ends of the 16-bit and 32-bit ranges are used from here on,
        // since a read with the wrong width or sign would alter them.
        full->m_nOnSaleTimeEnd = 0xFFFFFFFFu;
        full->m_nRoll_count1 = 1;
        full->m_nPoint1 = {150, 1};
        full->m_nRoll_count2 = 10;
        full->m_nPoint2 = {1500, 10};
        full->m_nFreeGachaTime = 86400;
        full->m_nSell = -1;
        full->m_nSellTimeBegin = 19;
        full->m_nSellTimeEnd = 20;
        full->m_nLimitedType = EShelvesLimitedType::eELT_Weelky;
        full->m_nLimitedVariable = 65535;
        full->m_nVIP = -32768;
        full->m_nExistTime = -5;
        full->m_nTipTextType = EShelvesGoodsTipType::eGTT_GachaDiscount;
        full->m_nEndMail = 21;
        full->m_kMainMenuIcon = "menu";
        full->m_nPackageCondition = EWelfarePackageType::eWPT_NoCond;
        full->m_nPackageParam = 22;
        mall.AddShelveData(full);

        // Both products share id 50001 and differ in pool, 9105 for Apple and 9104 for Google, so
        // a lookup that ignored the platform would be noticed.
        for (EPlatform p : {EPlatform::ePT_Apple, EPlatform::ePT_Google}) {
            auto product = std::make_shared<SIAPItemInfo>();
            product->m_nId = 50001;
            product->m_nPlatform_id = p;
            product->m_nGoods_group = 65535;
            product->m_nCurrency = "TWD";
            product->m_nPrice = 4.9f;
            product->m_nGachaID = p == EPlatform::ePT_Google ? 9104 : 9105;
            mall.SetIapData(product);
        }
        // Group 2 is filed before group 1 and then once more. The saved order is therefore 2, 1,
        // and the pool lists 301, 303, 302.
        for (auto [group, item] : {std::pair{2u, 301u}, {1u, 302u}, {2u, 303u}}) {
            GachaInfoData e;
            e.m_GachaID = 9104;
            e.m_GroupID = group;
            e.m_GoodsID = item;
            e.m_DropAmount = 5;
            // A count other than 0, so that the 0 read after a restore shows the count was not
            // cached.
            e.m_AccumulateTimes2 = 50;
            mall.AddGachaData(9104, group, e);
        }
        // Page 1 gets shop 3 before shop 1, against their indexes; shop 2 goes alone to page 2.
        for (auto [id, value, index] : {std::tuple{3u, 1u, 3u}, {1u, 1u, 1u}, {2u, 2u, 2u}}) {
            auto s = std::make_shared<ShopInfoData>();
            s->m_nGoods_id = id;
            s->m_nGoods_Class = EShopGoodsClass::eSGC_Star;
            s->m_nGoods_Class_Value = value;
            s->m_nGoods_index = index;
            s->m_kImage[4] = "shop";
            s->m_nGoods_PriceUnit = {ECurrencyType::eCI_Star, ECurrencyType::eCI_None};
            s->m_nLimitedVariable = 65535;
            s->m_nSell = -2;
            mall.AddShopData(s);
        }
    }
    static void SaveAll() {
        // Changing a version is what makes the cache write that table. Adding the kind to 2000
        // gives each table its own number, so versions mixed up between kinds would show.
        for (EDataSyncType kind : {EDataSyncType::eDST_IAP, EDataSyncType::eDST_Shelves, EDataSyncType::eDST_Gacha,
                                   EDataSyncType::eDST_Store})
            DB::System()->UpdateDataVersion(kind, 2000 + static_cast<int32_t>(kind));
    }
    static std::vector<uint32_t> Shelf(const ItemmallDB& mall, EShelvesGoodsClass cls, uint32_t value) {
        ItemmallDB::GoodsList list;
        mall.GetShelvesItems(cls, value, list);
        std::vector<uint32_t> ids;
        for (auto& g : list) ids.push_back(g->m_nGoods_id);
        return ids;
    }
    // What a restored store must hold, against the bytes of the store it came from.
    void ExpectRestored(const ItemmallDB& mall, const std::vector<uint8_t>& goods, const std::vector<uint8_t>& products,
                        const std::vector<uint8_t>& pools, const std::vector<uint8_t>& shops) {
        // The containers are compared first, as a whole. The lookups after them go through
        // indexes, which could be wrong even when these bytes agree.
        EXPECT_EQ(Bytes(mall.AllShelvesInfo), goods);
        EXPECT_EQ(Bytes(mall.AllIapPlatFormInfo), products);
        EXPECT_EQ(Bytes(mall.AllGachaInfo), pools);
        EXPECT_EQ(Bytes(mall.AllShopInfo), shops);
        // The indexes are rebuilt from what was read.
        EXPECT_EQ(Shelf(mall, EShelvesGoodsClass::eSHC_Pay, 2), (std::vector<uint32_t>{40, 20, 10}));
        EXPECT_EQ(Shelf(mall, EShelvesGoodsClass::eSHC_CardGacha, 2), std::vector<uint32_t>{30});
        ItemmallDB::GoodsPtr g;
        // Country "MY" picks goods 40, the entry filed for that country, over goods 10, which has
        // none.
        ASSERT_TRUE(mall.GetShelveDataByGroupAndCountry(6, g));
        EXPECT_EQ(g->m_nGoods_id, 40u);
        // Goods 10, 20, 30 and 40 all carry group 4.
        EXPECT_EQ(mall.ShelvesInfoGroupGoodsDict.at(4).size(), 4u);
        const ItemmallDB::ShopList* page = nullptr;
        ASSERT_TRUE(mall.GetShopItems(EShopGoodsClass::eSGC_Star, 1, page));
        ASSERT_EQ(page->size(), 2u);
        EXPECT_EQ(page->front()->m_nGoods_id, 1u);
        std::shared_ptr<SIAPItemInfo> product;
        ASSERT_TRUE(mall.GetIapDataFromIapID(50001, product));
        // 9104 is the Google product's pool; the Apple product with the same id would give 9105.
        EXPECT_EQ(product->m_nGachaID, 9104u);
        ItemmallDB::GachaList all;
        ASSERT_TRUE(mall.GetGachaItemTypeDataList(9104, all));
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[2].m_GoodsID, 302u);  // groups in their saved order
        // Accumulate counts are not cached: none until the server sends the pools again.
        EXPECT_EQ(mall.GetAccumulateTimes(9104), 0u);
        for (EDataSyncType kind : {EDataSyncType::eDST_IAP, EDataSyncType::eDST_Shelves, EDataSyncType::eDST_Gacha,
                                   EDataSyncType::eDST_Store})
            EXPECT_EQ(DB::System()->GetDataVersion(kind), 2000 + static_cast<int32_t>(kind));
    }
};

TEST_F(ItemmallCacheTest, TheFourTablesComeBackWholeAfterAReturnToLoginAndARestart) {
    ItemmallDB& mall = *DB::Itemmall();
    Fill(mall);
    // Taken before the reset, because the store behind mall is replaced and can no longer serve as
    // the reference.
    const auto goods = Bytes(mall.AllShelvesInfo), products = Bytes(mall.AllIapPlatFormInfo),
               pools = Bytes(mall.AllGachaInfo), shops = Bytes(mall.AllShopInfo);
    SaveAll();
    for (const char* name : {"IAP", "Shelve", "Gacha", "Store"})
        EXPECT_TRUE(engine::Files::Exists(LocalCache::FilePath(name))) << name;
    // Kinds 3 and 5 have no file.
    DB::System()->UpdateDataVersion(EDataSyncType::eDST_SellRecord, 1);
    DB::System()->UpdateDataVersion(EDataSyncType::eDST_RechargeReward, 1);
    // Four tables and the version file make five; the two versions just set add no file of their
    // own.
    EXPECT_EQ(engine::Files::ListFiles(LocalCache::FolderPath()).size(), 5u);  // with "DataVer"

    DB::instance()->ReSet();
    // Only the old store's address is compared. Its contents must not be read through mall from
    // here on.
    ASSERT_NE(DB::Itemmall(), &mall);
    EXPECT_TRUE(m_Log->errors().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectRestored(*DB::Itemmall(), goods, products, pools, shops));

    // A restart: a new store root, and the cache component of the boot object loads at its start.
    engine::DestroyImmediate(m_QueryDB.get());
    m_QueryDB = engine::GameObject::Create("QueryDB");
    engine::DontDestroyOnLoad(m_QueryDB.get());
    ASSERT_TRUE(m_QueryDB->AddComponent<QueryDB>()->InitDB(ResourceLoader::Adapter()));
    m_QueryDB->AddComponent<DB>();
    DB::instance()->ReInitInstance();
    m_QueryDB->SetActive(false);
    // Shows that the new store starts empty, so whatever is found later can only have come from
    // the files.
    EXPECT_TRUE(DB::Itemmall()->AllShelvesInfo.empty());
    m_Host->gameObject()->AddComponent<LocalCache>();
    // Gives the added component frames in which to start, since its start is what loads the cache.
    Frames(2);
    ASSERT_NO_FATAL_FAILURE(ExpectRestored(*DB::Itemmall(), goods, products, pools, shops));

    // Dropping the cache in memory empties goods and shops; products and pools stay.
    LocalCache::Clear();
    ItemmallDB& after = *DB::Itemmall();
    EXPECT_TRUE(after.AllShelvesInfo.empty());
    // The shelf index has to be emptied together with the goods map, or it would go on listing
    // goods the map no longer holds.
    EXPECT_TRUE(Shelf(after, EShelvesGoodsClass::eSHC_Pay, 2).empty());
    EXPECT_TRUE(after.AllShopInfo.empty());
    EXPECT_FALSE(after.AllIapPlatFormInfo.empty());
    EXPECT_FALSE(after.AllGachaInfo.empty());
}

TEST_F(ItemmallCacheTest, AnUnreadableShelfFileIsDroppedAndTheOtherTablesStillLoad) {
    Fill(*DB::Itemmall());
    SaveAll();
    // Cut the goods file short.
    const std::string path = LocalCache::FilePath("Shelve");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::ReadAllBytes(path, bytes));
    // With half of the bytes gone, reading runs out before the end of the table.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, bytes.data(), bytes.size()));
    // Leaves only the messages of the coming reload in the log for the check below.
    m_Log->Clear();
    DB::instance()->ReSet();
    ItemmallDB& mall = *DB::Itemmall();
    // No part of the table is kept, not even goods that stood before the cut.
    EXPECT_TRUE(mall.AllShelvesInfo.empty());
    // The damaged file is deleted, so a later start does not meet it again.
    EXPECT_FALSE(engine::Files::Exists(path));
    EXPECT_EQ(mall.AllShopInfo.size(), 3u);
    // One bad table is dealt with on its own and must not end the load as a whole.
    EXPECT_FALSE(m_Log->Contains("Local cache failed"));
    // Its version is left out, so the next login asks for the goods again.
    EXPECT_FALSE(DB::System()->DataVersionDict.Contains(EDataSyncType::eDST_Shelves));
    EXPECT_TRUE(DB::System()->DataVersionDict.Contains(EDataSyncType::eDST_Store));
}

}  // namespace
