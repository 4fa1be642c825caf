/*
 * Keeps the mall's goods by id and, derived from that table, by shelf, by country group and by
 * goods group. AddShelveData updates these indexes one goods at a time, while ReloadShelve
 * rebuilds them from the table. Purchase records are kept by id and also filed under the shelf
 * place of their goods, with a running sum per pay shelf. Questions about limits and cooldowns go
 * through GroupQuery, which treats goods of one group as sharing their records. Buy rights,
 * subscriptions and store products are separate tables that clearing the goods leaves alone.
 */
#include "client/store/items/ItemmallDB.h"

#include <algorithm>
#include <optional>

#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

constexpr const char* kDefaultCountry = "DEFAULT";

// Falls back to 0 without a store; buy rights with any end time from 0 up then count as still
// running.
int32_t ServerTime() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }

// Returns a reference, so the fallback has to be static to outlive the call. Goods without a
// country share the default entry of their group, which GetShelveDataByGroupAndCountry tries last.
const std::string& CountryKey(const SShelvesInfoData& goods) {
    static const std::string fallback = kDefaultCountry;
    return goods.m_kCountry.empty() ? fallback : goods.m_kCountry;
}

// Maps the class value of a pay shelf to its purchase counter. Other values give nothing, and
// PayBuyTimesUpdate decides whether that deserves an error.
std::optional<EItemmallBuyType> PayBuyType(uint32_t classValue) {
    switch (classValue) {
        case 1: return EItemmallBuyType::eIB_HP;
        case 2: return EItemmallBuyType::eIB_Gold;
        case 3: return EItemmallBuyType::eIB_StarTimes;
        case 4: return EItemmallBuyType::eIB_CatTreasure;
        case 5: return EItemmallBuyType::eIB_DateKey;
        default: return std::nullopt;
    }
}

}  // namespace

// The filing number keeps goods with equal index apart: with the counter at 8, two goods of index
// 5 get the keys {5, 8} and {5, 9}. Inserting a known id replaces it.
void ShelfGoods::Insert(GoodsPtr goods) {
    if (!goods) return;
    const uint32_t id = goods->m_nGoods_id;
    // The old entry is found through its id, because the new goods may carry another index and so
    // another key.
    Erase(id);
    const Key key{goods->m_nGoods_index, m_Filed++};
    m_ById[id] = key;
    m_Goods.emplace(key, std::move(goods));
}

bool ShelfGoods::Erase(uint32_t goodsID) {
    auto it = m_ById.find(goodsID);
    if (it == m_ById.end()) return false;
    // The key is read from the id entry, so that entry has to be erased second.
    m_Goods.erase(it->second);
    m_ById.erase(it);
    return true;
}

// --- goods ---

void ItemmallDB::AddShelveData(GoodsPtr goods) {
    ZY_HOTFIX("ItemmallDB.AddShelveData", goods.get());
    if (!goods) return;
    GoodsPtr old;
    // Holds the replaced goods alive past the Set below, since FileShelve needs its old class,
    // country and group. Pass a new object for changed goods: if the stored one were altered in
    // place, old and new would look equal and the old places would stay filled.
    if (GoodsPtr* known = AllShelvesInfo.Find(goods->m_nGoods_id)) old = *known;
    AllShelvesInfo.Set(goods->m_nGoods_id, goods);
    FileShelve(goods, old.get());
}

// Brings the three indexes in line with one new or replaced goods. The by-id table must already
// hold it, and old is the goods it replaced, or null for a new id.
void ItemmallDB::FileShelve(const GoodsPtr& goods, const SShelvesInfoData* old) {
    ZY_HOTFIX("ItemmallDB.FileShelve", goods.get(), old);
    const uint32_t id = goods->m_nGoods_id;
    // Shelf list: a replaced goods leaves its old place, also on another shelf.
    ShelvesInfoList[goods->m_nGoods_Class][goods->m_nGoods_Class_Value].Insert(goods);
    // On an unchanged shelf Insert has already replaced the old entry; only a move to another
    // shelf leaves something to remove.
    if (old && (old->m_nGoods_Class != goods->m_nGoods_Class || old->m_nGoods_Class_Value != goods->m_nGoods_Class_Value)) {
        if (auto* oldShelves = ShelvesInfoList.Find(old->m_nGoods_Class)) {
            if (ShelfGoods* oldList = oldShelves->Find(old->m_nGoods_Class_Value)) {
                oldList->Erase(id);
                // Emptied shelves and classes are removed, so that GetShelvesItems and
                // GetTypeShelvesItems report them as absent.
                if (oldList->empty()) oldShelves->Remove(old->m_nGoods_Class_Value);
            }
            if (oldShelves->empty()) ShelvesInfoList.Remove(old->m_nGoods_Class);
        }
    }
    // Country group: the replaced goods' entry goes, unless another goods took it since.
    if (old && old->m_nCountry_group != 0) {
        // Example: goods 10 and then goods 11 were filed for the same group and country, so the
        // entry is 11's. When 10 moves to another group, that entry must stay.
        const GoodsPtr* there = ShelvesInfoGroupCountryDict.TryGetValue(old->m_nCountry_group, CountryKey(*old));
        if (there && (*there)->m_nGoods_id == id) ShelvesInfoGroupCountryDict.RemoveValue(old->m_nCountry_group, CountryKey(*old));
    }
    // There is one goods per group and country, and the last one filed wins. Group 0 means no
    // country group.
    if (goods->m_nCountry_group != 0)
        ShelvesInfoGroupCountryDict.UpdateOrNewValue(goods->m_nCountry_group, CountryKey(*goods), goods);
    // Goods group: once per goods, in the place it was first filed.
    if (old && old->m_nGoods_group != goods->m_nGoods_group) {
        auto it = ShelvesInfoGroupGoodsDict.find(old->m_nGoods_group);
        if (it != ShelvesInfoGroupGoodsDict.end()) {
            GoodsList& list = it->second;
            auto at = std::find_if(list.begin(), list.end(), [id](const GoodsPtr& g) { return g->m_nGoods_id == id; });
            if (at != list.end()) {
                // Everything behind the gap moves up one, so the remembered places must follow:
                // removing 10 from [10, 20, 30] gives 20 place 0 and 30 place 1.
                for (auto later = list.erase(at); later != list.end(); ++later)
                    m_GroupPlace[(*later)->m_nGoods_id] = static_cast<size_t>(later - list.begin());
            }
            // Without this the old place could be mistaken for one in the new group's list.
            m_GroupPlace.erase(id);
            if (list.empty()) ShelvesInfoGroupGoodsDict.erase(it);
        }
    }
    // Goods of group 0 get a list as well, although GroupQuery answers for them singly and does
    // not read it.
    GoodsList& group = ShelvesInfoGroupGoodsDict[goods->m_nGoods_group];
    // A new id is in no list yet: only a replaced goods is looked for, at its place.
    if (old) {
        auto place = m_GroupPlace.find(id);
        // The remembered place is trusted only if the list really has this id there; otherwise the
        // goods is appended as new.
        if (place != m_GroupPlace.end() && place->second < group.size() && group[place->second]->m_nGoods_id == id) {
            group[place->second] = goods;
            return;
        }
    }
    m_GroupPlace[id] = group.size();
    group.push_back(goods);
}

// Needed after the by-id table was filled directly, without AddShelveData. The indexes are emptied
// first, as goods would otherwise stand twice in their group lists. Purchase records and their
// sums are not rebuilt.
void ItemmallDB::ReloadShelve() {
    ZY_HOTFIX("ItemmallDB.ReloadShelve");
    ShelvesInfoList.Clear();
    ShelvesInfoGroupCountryDict.Clear();
    ShelvesInfoGroupGoodsDict.clear();
    m_GroupPlace.clear();
    for (const auto& [id, goods] : AllShelvesInfo) {
        if (!goods) continue;
        ShelvesInfoList[goods->m_nGoods_Class][goods->m_nGoods_Class_Value].Insert(goods);
        if (goods->m_nCountry_group != 0)
            ShelvesInfoGroupCountryDict.UpdateOrNewValue(goods->m_nCountry_group, CountryKey(*goods), goods);
        GoodsList& group = ShelvesInfoGroupGoodsDict[goods->m_nGoods_group];
        m_GroupPlace[goods->m_nGoods_id] = group.size();
        group.push_back(goods);
    }
}

// Drops the goods together with their indexes, so none of them keeps a goods the table no longer
// has. Purchase records stay, but GroupQuery returns -1 for an id until its goods is back.
void ItemmallDB::ClearShelvesData() {
    ZY_HOTFIX("ItemmallDB.ClearShelvesData");
    AllShelvesInfo.Clear();
    ShelvesInfoList.Clear();
    ShelvesInfoGroupCountryDict.Clear();
    ShelvesInfoGroupGoodsDict.clear();
    m_GroupPlace.clear();
}

// On a miss the output is set to null as well, so a caller's earlier goods does not linger.
bool ItemmallDB::GetShelvesItemFromID(uint32_t id, GoodsPtr& goods) const {
    ZY_HOTFIX_R("ItemmallDB.GetShelvesItemFromID", id);
    const GoodsPtr* found = AllShelvesInfo.Find(id);
    goods = found ? *found : nullptr;
    return found != nullptr;
}

// Goods for the player's own country win over the default entry. The platform is not compared
// here, unlike in PassesOfferFilter.
bool ItemmallDB::GetShelveDataByGroupAndCountry(uint32_t group, GoodsPtr& goods) const {
    ZY_HOTFIX_R("ItemmallDB.GetShelveDataByGroupAndCountry", group);
    const GoodsPtr* found = ShelvesInfoGroupCountryDict.TryGetValue(group, Country);
    if (!found) found = ShelvesInfoGroupCountryDict.TryGetValue(group, kDefaultCountry);
    goods = found ? *found : nullptr;
    return found != nullptr;
}

// A goods without a platform or country fits everywhere; one that names either must match the
// player's. Both conditions have to hold.
bool ItemmallDB::PassesOfferFilter(const SShelvesInfoData& goods) const {
    ZY_HOTFIX_R("ItemmallDB.PassesOfferFilter", goods.m_nGoods_id);
    const bool platform = goods.m_nPlatform_id == EPlatform::ePT_NULL || goods.m_nPlatform_id == PlatformID;
    return platform && (goods.m_kCountry.empty() || goods.m_kCountry == Country);
}

// The result tells whether the shelf exists, not whether something is on offer: if the filter
// rejects all its goods, it is true with an empty list.
bool ItemmallDB::GetShelvesItems(EShelvesGoodsClass goodsClass, uint32_t value, GoodsList& list) const {
    ZY_HOTFIX_R("ItemmallDB.GetShelvesItems", goodsClass, value);
    list.clear();
    const auto* shelves = ShelvesInfoList.Find(goodsClass);
    const ShelfGoods* shelf = shelves ? shelves->Find(value) : nullptr;
    if (!shelf) return false;
    list.reserve(shelf->size());
    shelf->ForEach([&](const GoodsPtr& g) {
        if (PassesOfferFilter(*g)) list.push_back(g);
    });
    return true;
}

// Joins the shelves of a class one after another. For an unknown class the list is left as the
// caller passed it, whereas GetShelvesItems empties it first.
bool ItemmallDB::GetTypeShelvesItems(EShelvesGoodsClass goodsClass, GoodsList& list) const {
    ZY_HOTFIX_R("ItemmallDB.GetTypeShelvesItems", goodsClass);
    const auto* shelves = ShelvesInfoList.Find(goodsClass);
    if (!shelves) return false;
    list.clear();
    for (const auto& [value, shelf] : *shelves)
        shelf.ForEach([&](const GoodsPtr& g) {
            if (PassesOfferFilter(*g)) list.push_back(g);
        });
    return true;
}

// --- purchase records ---

void ItemmallDB::SetShelvesSoldData(SoldOutPtr record) {
    ZY_HOTFIX("ItemmallDB.SetShelvesSoldData", record.get());
    if (!record) return;
    AllShelvesSoldoutInfo.Set(record->m_nId, record);
    const GoodsPtr* goods = AllShelvesInfo.Find(record->m_nId);
    if (!goods) return;
    // The place is written down because the goods may later move; RemoveShelvesSoldOutData then
    // still finds where each record was filed.
    const SoldSlot slot{(*goods)->m_nGoods_Class, (*goods)->m_nGoods_Class_Value, (*goods)->m_nGoods_index};
    SoldOutByIndex& byIndex = ShelvesSoldOutDict.GetOrNewValue(slot.goodsClass, slot.value);
    const bool pay = slot.goodsClass == EShelvesGoodsClass::eSHC_Pay;
    // The sum must lose the record about to be replaced before it gains the new one: a sum of 10
    // with 4 replaced by 6 becomes 12.
    if (const SoldOutPtr* held = byIndex.Find(slot.index); held && *held && pay)
        m_PaySoldSums[slot.value] -= (*held)->m_nPurchasesTimes;
    if (pay) m_PaySoldSums[slot.value] += record->m_nPurchasesTimes;
    std::vector<SoldSlot>& slots = m_SoldSlots[record->m_nId];
    // Repeated updates at the same place are noted once, so the list grows only when the goods has
    // moved.
    if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
    // Comes last because it moves the record away, and the lines above still read its id and
    // count.
    byIndex.Set(slot.index, std::move(record));
}

// Takes a record's purchases back out of the sum; shelves outside the pay class have none.
void ItemmallDB::UnfileSold(const SoldSlot& slot, const SShelvesSoldOutData& record) {
    if (slot.goodsClass == EShelvesGoodsClass::eSHC_Pay) m_PaySoldSums[slot.value] -= record.m_nPurchasesTimes;
}

void ItemmallDB::RemoveShelvesSoldOutData(uint32_t goodsID) {
    ZY_HOTFIX("ItemmallDB.RemoveShelvesSoldOutData", goodsID);
    AllShelvesSoldoutInfo.Remove(goodsID);
    // The shelf indexes let go of it too, wherever it was filed (a place another
    // goods' record took since keeps that one).
    auto filed = m_SoldSlots.find(goodsID);
    if (filed == m_SoldSlots.end()) return;
    for (const SoldSlot& slot : filed->second) {
        SoldOutByIndex* byIndex = ShelvesSoldOutDict.TryGetValue(slot.goodsClass, slot.value);
        if (!byIndex) continue;
        const SoldOutPtr* held = byIndex->Find(slot.index);
        // The place may since hold another goods' record, which must stay filed and counted.
        if (!held || !*held || (*held)->m_nId != goodsID) continue;
        // The sum is corrected while the record is still filed, since Remove may release the last
        // pointer to it.
        UnfileSold(slot, **held);
        byIndex->Remove(slot.index);
        // An emptied index is removed, so GetShelvesSoldOutItems reports false for that shelf.
        if (byIndex->empty()) ShelvesSoldOutDict.RemoveValue(slot.goodsClass, slot.value);
    }
    m_SoldSlots.erase(filed);
}

bool ItemmallDB::GetShelvesItemSoldInfoFromID(uint32_t id, SoldOutPtr& record) const {
    ZY_HOTFIX_R("ItemmallDB.GetShelvesItemSoldInfoFromID", id);
    const SoldOutPtr* found = AllShelvesSoldoutInfo.Find(id);
    record = found ? *found : nullptr;
    return found != nullptr;
}

// Hands out the store's own index, not a copy; it is null when nothing is filed for the shelf.
bool ItemmallDB::GetShelvesSoldOutItems(EShelvesGoodsClass goodsClass, uint32_t value, const SoldOutByIndex*& map) const {
    ZY_HOTFIX_R("ItemmallDB.GetShelvesSoldOutItems", goodsClass, value);
    map = ShelvesSoldOutDict.TryGetValue(goodsClass, value);
    return map != nullptr;
}

// Answers for a goods and its whole group, either as a sum or as the largest value. Unknown goods
// give -1, while known goods without records give 0. With values 2, none and 5 in a group, the sum
// is 7 and the largest is 5.
template <class T, class F>
int32_t ItemmallDB::GroupQuery(uint32_t goodsID, bool sum, F&& field) const {
    const GoodsPtr* goods = AllShelvesInfo.Find(goodsID);
    if (!goods) return -1;
    // Group 0 means no shared group, so only the goods' own value counts.
    if ((*goods)->m_nGoods_group == 0) {
        const std::optional<T> own = field(**goods);
        return own ? static_cast<int32_t>(*own) : 0;
    }
    auto it = ShelvesInfoGroupGoodsDict.find((*goods)->m_nGoods_group);
    if (it == ShelvesInfoGroupGoodsDict.end()) return 0;
    // Starting from 0 means that a group's largest value is never below 0, even if the stored ones
    // are negative.
    T acc = 0;
    for (const GoodsPtr& g : it->second) {
        const std::optional<T> v = field(*g);
        if (!v) continue;
        acc = sum ? static_cast<T>(acc + *v) : std::max(acc, *v);
    }
    return static_cast<int32_t>(acc);
}

namespace {
// Builds the field reader for GroupQuery. It refers to the records without copying them, so use it
// at once. A goods without a record gives nothing, which GroupQuery skips.
template <class M>
auto SoldField(const engine::OrderedMap<uint32_t, ItemmallDB::SoldOutPtr>& records, M member) {
    return [&records, member](const SShelvesInfoData& g) -> std::optional<uint32_t> {
        const ItemmallDB::SoldOutPtr* r = records.Find(g.m_nGoods_id);
        if (!r || !*r) return std::nullopt;
        return (**r).*member;
    };
}
}  // namespace

int32_t ItemmallDB::GetPurchaseTimes(uint32_t goodsID) const {
    ZY_HOTFIX_R("ItemmallDB.GetPurchaseTimes", goodsID);
    // Summed in 32 bits, wrapping like the server's counters.
    return GroupQuery<uint32_t>(goodsID, true, SoldField(AllShelvesSoldoutInfo, &SShelvesSoldOutData::m_nPurchasesTimes));
}

// Goods of one group share their cooldown, so the largest value among them applies; a goods with
// none of its own still reports the group's.
int32_t ItemmallDB::GetFreePurchaseCoolDown(uint32_t goodsID) const {
    ZY_HOTFIX_R("ItemmallDB.GetFreePurchaseCoolDown", goodsID);
    return GroupQuery<uint32_t>(goodsID, false,
                                SoldField(AllShelvesSoldoutInfo, &SShelvesSoldOutData::m_nFreePurchasesCoolDown));
}

int32_t ItemmallDB::GetPurchaseResetTime(uint32_t goodsID) const {
    ZY_HOTFIX_R("ItemmallDB.GetPurchaseResetTime", goodsID);
    return GroupQuery<uint32_t>(goodsID, false,
                                SoldField(AllShelvesSoldoutInfo, &SShelvesSoldOutData::m_nPurchasesResetTime));
}

// Looks at the goods' own record, not at its group. With a limit of 3 the third purchase makes it
// sold out; goods without a limit type or a record never are.
bool ItemmallDB::IsSoldOut(const SShelvesInfoData* goods) const {
    ZY_HOTFIX_R("ItemmallDB.IsSoldOut", goods);
    if (!goods) return false;
    const SoldOutPtr* record = AllShelvesSoldoutInfo.Find(goods->m_nGoods_id);
    if (!record || !*record || goods->m_nLimitedType == EShelvesLimitedType::eELT_None) return false;
    return (*record)->m_nPurchasesTimes >= goods->m_nLimitedVariable;
}

// The null check has to stand first, because the next condition reads the goods. A valid buy right
// is required as well as remaining stock.
bool ItemmallDB::CheckCanBuy(const SShelvesInfoData* goods) const {
    ZY_HOTFIX_R("ItemmallDB.CheckCanBuy", goods);
    return goods && goods->m_nSell == 1 && !IsSoldOut(goods) && CheckBuyRight(goods);
}

// Copies the running sum of the goods' pay shelf into the counter that GetPayBuyTimes reads. The
// counter does not follow the records by itself, so call this after SetShelvesSoldData.
void ItemmallDB::PayBuyTimesUpdate(uint32_t goodsID) {
    ZY_HOTFIX("ItemmallDB.PayBuyTimesUpdate", goodsID);
    const GoodsPtr* goods = AllShelvesInfo.Find(goodsID);
    if (!goods) {
        engine::Debug::LogError(engine::Format("PayBuyTimesUpdate Shelve data({0}) does not exist", goodsID));
        return;
    }
    const SShelvesInfoData& g = **goods;
    if (g.m_nGoods_Class != EShelvesGoodsClass::eSHC_Pay) return;
    const std::optional<EItemmallBuyType> type = PayBuyType(g.m_nGoods_Class_Value);
    if (!type) {
        // Values 7 to 10 are known to have no counter and pass silently; others outside 1 to 5,
        // such as 6 or 11, are logged.
        if (g.m_nGoods_Class_Value < 7 || g.m_nGoods_Class_Value > 10)
            engine::Debug::LogError(engine::Format("PayBuyTimesUpdate Unmaintained goodsID({0}) classValue({1})", goodsID,
                                                   g.m_nGoods_Class_Value));
        return;
    }
    // With no record filed for the shelf the counter keeps its former value.
    if (!ShelvesSoldOutDict.TryGetValue(EShelvesGoodsClass::eSHC_Pay, g.m_nGoods_Class_Value)) return;
    PayBuyTimes.insert_or_assign(*type, static_cast<int32_t>(m_PaySoldSums[g.m_nGoods_Class_Value]));
}

int32_t ItemmallDB::GetPayBuyTimes(EItemmallBuyType type) const {
    ZY_HOTFIX_R("ItemmallDB.GetPayBuyTimes", type);
    auto it = PayBuyTimes.find(type);
    return it == PayBuyTimes.end() ? 0 : it->second;
}

// --- buy rights ---

void ItemmallDB::AddBuyRight(uint32_t goodsID, int32_t endTime) {
    ZY_HOTFIX("ItemmallDB.AddBuyRight", goodsID, endTime);
    m_BuyRightDict.Set(goodsID, endTime);
}

bool ItemmallDB::CheckBuyRight(const SShelvesInfoData* goods) const {
    ZY_HOTFIX_R("ItemmallDB.CheckBuyRight", goods);
    if (!goods) return false;
    const int32_t* end = m_BuyRightDict.Find(goods->m_nGoods_id);
    // Goods without an exist time do not expire: they need no right if they have no package
    // condition, and otherwise any recorded right will do, whatever its end time.
    if (goods->m_nExistTime == 0) return goods->m_nPackageCondition == EWelfarePackageType::eWPT_None || end != nullptr;
    // Timed goods need a right, and it still holds in the very second it ends.
    return end && *end >= ServerTime();
}

int32_t ItemmallDB::GetBuyRightEndTime(uint32_t goodsID) const {
    ZY_HOTFIX_R("ItemmallDB.GetBuyRightEndTime", goodsID);
    const int32_t* end = m_BuyRightDict.Find(goodsID);
    return end ? *end : 0;
}

// Looks through the rights alone; whether their goods are known or sold out plays no part.
bool ItemmallDB::HasLimitPackage() const {
    ZY_HOTFIX_R("ItemmallDB.HasLimitPackage");
    const int32_t now = ServerTime();
    for (const auto& [id, end] : m_BuyRightDict)
        if (end >= now) return true;
    return false;
}

// --- subscriptions ---

void ItemmallDB::SetSubscription(const SubscribeData& record) {
    ZY_HOTFIX("ItemmallDB.SetSubscription", record.m_GoodsID);
    AllSubscriiption.Set(record.m_GoodsID, record);
}

const SubscribeData* ItemmallDB::GetSubscription(int32_t goodsID) const {
    ZY_HOTFIX_R("ItemmallDB.GetSubscription", goodsID);
    return AllSubscriiption.Find(goodsID);
}

// A stored privilege record is enough; its expire time is not looked at.
bool ItemmallDB::HasPrivilege() const {
    ZY_HOTFIX_R("ItemmallDB.HasPrivilege");
    for (const auto& [id, s] : AllSubscriiption)
        if (s.m_GoodsType == EShelvesGoodsType::eEGT_Privilege) return true;
    return false;
}

// The latest expiry among the goods of the group, so a subscription to one of them counts for all.
// Unknown goods give -1, and no subscription gives 0.
int32_t ItemmallDB::GetSubscriptionExpireTime(int32_t goodsID) const {
    ZY_HOTFIX_R("ItemmallDB.GetSubscriptionExpireTime", goodsID);
    return GroupQuery<int32_t>(static_cast<uint32_t>(goodsID), false,
                               [this](const SShelvesInfoData& g) -> std::optional<int32_t> {
                                   const SubscribeData* s = AllSubscriiption.Find(static_cast<int32_t>(g.m_nGoods_id));
                                   if (!s) return std::nullopt;
                                   return s->m_ExpireTime;
                               });
}

// --- products ---

void ItemmallDB::SetIapData(std::shared_ptr<SIAPItemInfo> product) {
    ZY_HOTFIX("ItemmallDB.SetIapData", product.get());
    if (!product) return;
    // Read first, since the product is moved away in the same call that needs its id as key.
    const uint32_t id = product->m_nId;
    AllIapPlatFormInfo[product->m_nPlatform_id].IapGoodsInfoList.Set(id, std::move(product));
}

// Searches only the catalogue of the running platform, so a product stored for another one is not
// found. The output is cleared first and stays null on each failing path.
bool ItemmallDB::GetIapDataFromIapID(uint32_t productID, std::shared_ptr<SIAPItemInfo>& product) const {
    ZY_HOTFIX_R("ItemmallDB.GetIapDataFromIapID", productID);
    product = nullptr;
    const SIAPInfo* catalogue = AllIapPlatFormInfo.Find(PlatformID);
    if (!catalogue) return false;
    const auto* found = catalogue->IapGoodsInfoList.Find(productID);
    if (!found || !*found) return false;
    product = *found;
    return true;
}

void ItemmallDB::ClearIapData() {
    ZY_HOTFIX("ItemmallDB.ClearIapData");
    AllIapPlatFormInfo.Clear();
}
