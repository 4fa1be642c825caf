#pragma once
// The client copy of the item mall (DB::Itemmall()): goods on the shelves with
// their indexes, the player's purchase records, the cash products by
// platform, subscriptions, buy rights, the draw pools and the last draw's
// results; beside them the currency shops, their sold counts and resets, and
// the recharge milestones. The local cache hands back goods, products, pools
// and shop goods at creation and asks for ReloadShelve and ReloadShop; flow 32,
// 36 and 37 keep everything else up to date. Nothing here talks to the server.
//
//   std::vector<ItemmallDB::GoodsPtr> goods;
//   if (DB::Itemmall()->GetShelvesItems(EShelvesGoodsClass::eSHC_Pay, 2, goods)) ...   // a new list
//
// Indexes live beside the goods map and are kept sorted as goods are filed, so
// no query sorts or scans all goods. Records are shared: a screen may hold a
// goods past a clear. A list or map handed out by pointer is the store's own;
// it stays valid until the next change of its kind. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/common/ISubject.h"
#include "client/store/core/PairDictionary.h"
#include "client/store/items/GachaRecords.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/items/ShopData.h"
#include "engine/core/OrderedMap.h"

class ZyCardQueryRow;

// One shelf's goods by index descending (unsigned), equal indexes in the order
// they were filed; a goods filed again leaves its old place. Filing and removal
// by goods id are logarithmic, so a long goods list files in n log n.
class ShelfGoods {
public:
    using GoodsPtr = std::shared_ptr<SShelvesInfoData>;
    void Insert(GoodsPtr goods);
    bool Erase(uint32_t goodsID);
    bool empty() const { return m_Goods.empty(); }
    size_t size() const { return m_Goods.size(); }
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& entry : m_Goods) f(entry.second);
    }

private:
    struct Key {
        uint32_t index = 0;
        uint64_t filed = 0;
        bool operator<(const Key& o) const { return index != o.index ? index > o.index : filed < o.filed; }
    };
    std::map<Key, GoodsPtr> m_Goods;
    std::unordered_map<uint32_t, Key> m_ById;
    uint64_t m_Filed = 0;
};

class ItemmallDB : public ISubject {
public:
    using GoodsPtr = std::shared_ptr<SShelvesInfoData>;
    using GoodsList = std::vector<GoodsPtr>;
    using SoldOutPtr = std::shared_ptr<SShelvesSoldOutData>;
    using SoldOutByIndex = engine::OrderedMap<uint32_t, SoldOutPtr>;  // goods index -> record
    using ShopPtr = std::shared_ptr<ShopInfoData>;
    using ShopList = std::vector<ShopPtr>;
    using GachaList = std::vector<GachaInfoData>;
    using RechargeList = std::vector<RechargeInfoData>;
    // Two keys whose inner keys keep the order they were first filed in.
    template <class K1, class K2, class V>
    using OrderedPairMap = engine::OrderedMap<K1, engine::OrderedMap<K2, V>>;
    using ToggleList = std::vector<bool>;
    using ItemAmountDict = ItemDB::ItemAmountDict;

    ItemmallDB() = default;

    // --- goods ---
    // Adds or replaces by goods id; a replaced goods whose shelf or group
    // changed leaves the old one. Null is ignored.
    void AddShelveData(GoodsPtr goods);
    // Rebuilds the shelf lists, the country groups and the goods groups from AllShelvesInfo.
    void ReloadShelve();
    void ClearShelvesData();
    bool GetShelvesItemFromID(uint32_t id, GoodsPtr& goods) const;
    // The goods under (group, Country), else under (group, "DEFAULT").
    bool GetShelveDataByGroupAndCountry(uint32_t group, GoodsPtr& goods) const;
    // Always a new list: the shelf's goods that pass the offer filter, by index
    // descending; false (list empty) when the shelf has no list.
    bool GetShelvesItems(EShelvesGoodsClass goodsClass, uint32_t value, GoodsList& list) const;
    // Every shelf of the class in the order its class value was first filed;
    // false (list untouched) when the class has none.
    bool GetTypeShelvesItems(EShelvesGoodsClass goodsClass, GoodsList& list) const;
    // Platform ePT_NULL or PlatformID, country empty or Country (exact).
    bool PassesOfferFilter(const SShelvesInfoData& goods) const;

    // --- purchase records ---
    void SetShelvesSoldData(SoldOutPtr record);
    // Leaves both indexes.
    void RemoveShelvesSoldOutData(uint32_t goodsID);
    bool GetShelvesItemSoldInfoFromID(uint32_t id, SoldOutPtr& record) const;
    bool GetShelvesSoldOutItems(EShelvesGoodsClass goodsClass, uint32_t value, const SoldOutByIndex*& map) const;
    // Group queries: -1 for unknown goods; group 0 reads the goods' own record.
    int32_t GetPurchaseTimes(uint32_t goodsID) const;
    int32_t GetFreePurchaseCoolDown(uint32_t goodsID) const;
    int32_t GetPurchaseResetTime(uint32_t goodsID) const;
    // The goods' own record only, never its group.
    bool IsSoldOut(const SShelvesInfoData* goods) const;
    bool CheckCanBuy(const SShelvesInfoData* goods) const;
    void PayBuyTimesUpdate(uint32_t goodsID);
    int32_t GetPayBuyTimes(EItemmallBuyType type) const;

    // --- buy rights ---
    void AddBuyRight(uint32_t goodsID, int32_t endTime);
    bool CheckBuyRight(const SShelvesInfoData* goods) const;
    int32_t GetBuyRightEndTime(uint32_t goodsID) const;
    bool HasLimitPackage() const;

    // --- subscriptions ---
    void SetSubscription(const SubscribeData& record);
    const SubscribeData* GetSubscription(int32_t goodsID) const;
    bool HasPrivilege() const;
    int32_t GetSubscriptionExpireTime(int32_t goodsID) const;

    // --- products ---
    void SetIapData(std::shared_ptr<SIAPItemInfo> product);
    // Only the current PlatformID's catalogue.
    bool GetIapDataFromIapID(uint32_t productID, std::shared_ptr<SIAPItemInfo>& product) const;
    void ClearIapData();

    // --- time versions (nothing writes them: they stay 0) ---
    uint32_t IAPTimeVersion() const { return m_TimeVersion.m_Iap; }
    void IAPTimeVersion(uint32_t v) { m_TimeVersion.m_Iap = v; }
    uint32_t ShelveTimeVersion() const { return m_TimeVersion.m_Shelve; }
    void ShelveTimeVersion(uint32_t v) { m_TimeVersion.m_Shelve = v; }
    uint32_t GachaTimeVersion() const { return m_TimeVersion.m_Gacha; }
    void GachaTimeVersion(uint32_t v) { m_TimeVersion.m_Gacha = v; }
    uint32_t StoreTimeVersion() const { return m_TimeVersion.m_Store; }
    void StoreTimeVersion(uint32_t v) { m_TimeVersion.m_Store = v; }

    // --- shops (ItemmallShop.cpp) ---
    void AddShopData(ShopPtr goods);
    void ReloadShop();
    void ClearShopData();
    bool GetShopItem(uint32_t goodsID, ShopPtr& goods) const;
    // The shop list itself, by index ascending.
    bool GetShopItems(EShopGoodsClass shopClass, uint32_t value, const ShopList*& list) const;
    bool GetTypeShopItems(EShopGoodsClass shopClass, ShopList& list) const;
    bool GetShopItemSoldInfoFromID(uint32_t goodsID, SShopSoldOutData& record) const;
    void AddShopSoldOutData(const SShopSoldOutData& record);
    void RemoveShopSoldOutData(uint32_t goodsID);

    // --- recharge milestones (ItemmallShop.cpp) ---
    void AddRechargeData(const RechargeInfoData& row);
    void RechargeDataClear();
    // Each milestone's rows, milestones in the order first filed.
    bool GetRechargeGroup(uint32_t group, std::vector<const RechargeList*>& milestones) const;
    void AddRechargeResultData(const RechargeResultData& state);
    void ClearRechargeResult();
    const RechargeResultData* GetRchargeResultData(uint32_t rechargeID) const;

    // --- pools, draw results and contents (ItemmallGacha.cpp) ---
    // The pool's accumulate count is the first entry's ever filed, until the store is re-created.
    void AddGachaData(uint32_t gachaID, uint32_t groupID, const GachaInfoData& entry);
    // Accumulate counts stay.
    void GachaDataClear();
    bool GetGachaGroupDataList(uint32_t gachaID, uint32_t groupID, const GachaList*& list) const;
    int32_t GetGachaGroupSize(uint32_t gachaID, uint32_t groupID) const;
    // Appends every group's entries, groups in the order first filed; false
    // (list untouched) for an unknown pool.
    bool GetGachaItemTypeDataList(uint32_t gachaID, GachaList& list) const;
    uint32_t GetAccumulateTimes(uint32_t gachaID) const;
    // filters: 1 the attribute toggles, 2 the character toggles. The entries whose
    // card passes both, by rarity descending.
    GachaList GetDataAfterSort(const std::unordered_map<int32_t, ToggleList>& filters, const GachaList& entries) const;
    static bool CheckFilter2(const ToggleList& toggles, const ZyCardQueryRow& card);
    static bool CheckFilter3(const ToggleList& toggles, const ZyCardQueryRow& card);

    void AddGachaResultItem(const GachaResultData& result);
    void ClearGachaResultItems();
    // A copy once, then null until the next delivery.
    std::unique_ptr<std::vector<GachaResultData>> GetGachaResultItems();

    void ShelvesItemExtract(const SShelvesInfoData* goods, int32_t amount, ItemAmountDict& items) const;
    uint32_t GetGachaID(const SShelvesInfoData* goods) const;
    static EGachaType GetGachaType(const SShelvesInfoData* goods);
    void GachaItemExtract(uint32_t gachaID, EGachaType kind, int32_t amount, ItemAmountDict& items) const;

    // --- fields, in the order of the store ---
    engine::OrderedMap<uint32_t, GoodsPtr> AllShelvesInfo;
    OrderedPairMap<EShelvesGoodsClass, uint32_t, ShelfGoods> ShelvesInfoList;
    PairDictionary<uint32_t, std::string, GoodsPtr> ShelvesInfoGroupCountryDict;
    std::unordered_map<uint32_t, GoodsList> ShelvesInfoGroupGoodsDict;  // group 0 included
    engine::OrderedMap<uint32_t, SoldOutPtr> AllShelvesSoldoutInfo;
    PairDictionary<EShelvesGoodsClass, uint32_t, SoldOutByIndex> ShelvesSoldOutDict;
    OrderedPairMap<uint32_t, uint32_t, GachaList> AllGachaInfo;
    std::unordered_map<uint32_t, uint32_t> GachaAccumulateTimes;
    std::unordered_map<EItemmallBuyType, int32_t> PayBuyTimes;
    engine::OrderedMap<int32_t, SubscribeData> AllSubscriiption;
    engine::OrderedMap<uint32_t, ShopPtr> AllShopInfo;
    OrderedPairMap<EShopGoodsClass, uint32_t, ShopList> ShopInfoList;  // by index ascending
    engine::OrderedMap<uint32_t, SShopSoldOutData> AllShopSoldoutInfo;
    OrderedPairMap<uint32_t, uint32_t, RechargeList> AllRechargeInfo;  // (reward group, milestone)
    engine::OrderedMap<int32_t, RechargeResultData> RechargeResultDict;
    uint32_t RechargeGroupID = 1;  // never changed
    uint32_t RechargeExp = 0;
    CPlayerStoreData PlayerStoreData;
    engine::OrderedMap<EPlatform, SIAPInfo> AllIapPlatFormInfo;
    std::vector<GachaResultData> m_GachaResultItems;
    engine::OrderedMap<uint32_t, int32_t> m_BuyRightDict;  // goods id -> end time
    ItemmallTimeVersion m_TimeVersion;
    EPlatform PlatformID = EPlatform::ePT_Google;
    std::string Country = "MY";
    // Written by the countdowns of the free draw and the draw sale; read by nothing.
    double GachaCoolDownTime = 0, RemainSellTime = 0;
    // A platform outside the goods' entries has been reported.
    bool m_PlatformWarned = false;

private:
    // Where a goods' purchase records were filed in ShelvesSoldOutDict, so its
    // removal goes straight there.
    struct SoldSlot {
        EShelvesGoodsClass goodsClass;
        uint32_t value;
        uint32_t index;
        bool operator==(const SoldSlot&) const = default;
    };
    std::unordered_map<uint32_t, std::vector<SoldSlot>> m_SoldSlots;
    // The purchase counts of each pay shelf's records, summed as they are filed
    // (32-bit wrapping, as the server's counters).
    std::unordered_map<uint32_t, uint32_t> m_PaySoldSums;
    // Goods id -> its place in its goods group's list (checked on use).
    std::unordered_map<uint32_t, size_t> m_GroupPlace;
    void UnfileSold(const SoldSlot& slot, const SShelvesSoldOutData& record);

    // Files a goods in its shelf list, country group and goods group; `old` is
    // the record it replaces (null for a new id).
    void FileShelve(const GoodsPtr& goods, const SShelvesInfoData* old);
    void FileShop(const ShopPtr& goods, const ShopInfoData* old);
    // The goods group's sum (purchase count) or largest value of a record field.
    template <class T, class F>
    int32_t GroupQuery(uint32_t goodsID, bool sum, F&& field) const;
};
