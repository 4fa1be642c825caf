// The draw pools of the item mall store, the last draw's results, and the
// expansion of goods and pools into the fixed items they deliver.
#include <algorithm>

#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

// --- pools ---

void ItemmallDB::AddGachaData(uint32_t gachaID, uint32_t groupID, const GachaInfoData& entry) {
    // The entry is filed under its pool and then its group, in arrival order. Nothing is merged,
    // so delivering the same entry twice lists it twice.
    ZY_HOTFIX("ItemmallDB.AddGachaData", gachaID, groupID);
    AllGachaInfo[gachaID][groupID].push_back(entry);
    // try_emplace keeps the value already stored for the pool. When entries of one pool arrive
    // with m_AccumulateTimes2 of 10 and then 20, GetAccumulateTimes returns 10.
    GachaAccumulateTimes.try_emplace(gachaID, entry.m_AccumulateTimes2);
}

void ItemmallDB::GachaDataClear() {
    ZY_HOTFIX("ItemmallDB.GachaDataClear");
    AllGachaInfo.Clear();
}

// On success list points into AllGachaInfo itself, so a caller must not keep it across
// GachaDataClear. On a miss it is set to null, which means no earlier pointer of the caller
// survives.
bool ItemmallDB::GetGachaGroupDataList(uint32_t gachaID, uint32_t groupID, const GachaList*& list) const {
    ZY_HOTFIX_R("ItemmallDB.GetGachaGroupDataList", gachaID, groupID);
    const auto* groups = AllGachaInfo.Find(gachaID);
    list = groups ? groups->Find(groupID) : nullptr;
    return list != nullptr;
}

// An unknown pool and an unknown group both count as 0.
int32_t ItemmallDB::GetGachaGroupSize(uint32_t gachaID, uint32_t groupID) const {
    ZY_HOTFIX_R("ItemmallDB.GetGachaGroupSize", gachaID, groupID);
    const GachaList* list = nullptr;
    return GetGachaGroupDataList(gachaID, groupID, list) ? static_cast<int32_t>(list->size()) : 0;
}

bool ItemmallDB::GetGachaItemTypeDataList(uint32_t gachaID, GachaList& list) const {
    ZY_HOTFIX_R("ItemmallDB.GetGachaItemTypeDataList", gachaID);
    const auto* groups = AllGachaInfo.Find(gachaID);
    if (!groups) return false;
    // The entries of each group are appended behind whatever list already holds, so a caller that
    // wants only this pool passes an empty list. An unknown pool leaves list as it was.
    for (const auto& [group, entries] : *groups) list.insert(list.end(), entries.begin(), entries.end());
    return true;
}

// Returns 0 for a pool without entries so far, which a caller cannot tell from a stored 0.
uint32_t ItemmallDB::GetAccumulateTimes(uint32_t gachaID) const {
    ZY_HOTFIX_R("ItemmallDB.GetAccumulateTimes", gachaID);
    auto it = GachaAccumulateTimes.find(gachaID);
    return it == GachaAccumulateTimes.end() ? 0 : it->second;
}

bool ItemmallDB::CheckFilter2(const ToggleList& toggles, const ZyCardQueryRow& card) {
    ZY_HOTFIX_SR("ItemmallDB.CheckFilter2", card.m_Id);
    // Toggle i stands for the m_MaxType value i + 1, so with only toggles[1] set a card passes
    // when its m_MaxType is 2. An empty list, or one with nothing set, lets no card through.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i] && static_cast<int32_t>(card.m_MaxType) == static_cast<int32_t>(i) + 1) return true;
    return false;
}

bool ItemmallDB::CheckFilter3(const ToggleList& toggles, const ZyCardQueryRow& card) {
    ZY_HOTFIX_SR("ItemmallDB.CheckFilter3", card.m_Id);
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (!toggles[i]) continue;
        // Indexes 0 to 3 select ECT_Man cards whose m_CharTypeNum is 1 to 4, while index 4 takes
        // ECT_Other cards whatever their number. Toggles from index 5 on match nothing.
        if (i < 4 && card.m_CardType == ECharType::ECT_Man && card.m_CharTypeNum == static_cast<int32_t>(i) + 1) return true;
        if (i == 4 && card.m_CardType == ECharType::ECT_Other) return true;
    }
    return false;
}

// Keeps the entries whose card passes both filters and returns copies of them, highest rarity
// first. Key 1 of filters holds the toggles for CheckFilter2 and key 2 those for CheckFilter3. A
// missing key counts as an empty list, so the result is then empty.
ItemmallDB::GachaList ItemmallDB::GetDataAfterSort(const std::unordered_map<int32_t, ToggleList>& filters,
                                                   const GachaList& entries) const {
    ZY_HOTFIX_R("ItemmallDB.GetDataAfterSort", entries.size());
    // Static so that the two references below can bind to an empty list without copying the
    // caller's toggles.
    static const ToggleList none;
    auto first = filters.find(1);
    auto second = filters.find(2);
    const ToggleList& attrs = first == filters.end() ? none : first->second;
    const ToggleList& chars = second == filters.end() ? none : second->second;
    const ItemQueryTable* items = QueryDB::Item();
    const CardQueryTable* cards = QueryDB::Card();
    std::vector<std::pair<int32_t, const GachaInfoData*>> passing;  // (rarity, entry)
    for (const GachaInfoData& e : entries) {
        // The chain runs from m_GoodsID to the item row, and from its m_Value1 to the card row. An
        // entry that breaks off at either step is left out, as is everything when a table is not
        // there.
        const ZyItemQueryRow* item = items ? items->GetDataByID(static_cast<int32_t>(e.m_GoodsID)) : nullptr;
        const ZyCardQueryRow* card = item && cards ? cards->GetDataByID(item->m_Value1) : nullptr;
        if (card && CheckFilter2(attrs, *card) && CheckFilter3(chars, *card))
            passing.emplace_back(static_cast<int32_t>(card->m_RareType), &e);
    }
    // The stable sort keeps entries of equal rarity in the order they came. Rarities 3, 5, 3
    // become 5, then the first 3, then the second 3.
    std::stable_sort(passing.begin(), passing.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    GachaList sorted;
    sorted.reserve(passing.size());
    for (const auto& [rarity, e] : passing) sorted.push_back(*e);
    return sorted;
}

// --- draw results ---

void ItemmallDB::AddGachaResultItem(const GachaResultData& result) {
    ZY_HOTFIX("ItemmallDB.AddGachaResultItem", result.m_ItemId, result.m_Amount);
    m_GachaResultItems.push_back(result);
}

void ItemmallDB::ClearGachaResultItems() {
    ZY_HOTFIX("ItemmallDB.ClearGachaResultItems");
    m_GachaResultItems.clear();
}

// Hands the collected results over to the caller and leaves the store empty. A second call returns
// null until AddGachaResultItem has run again, so the results can be taken only once.
std::unique_ptr<std::vector<GachaResultData>> ItemmallDB::GetGachaResultItems() {
    ZY_HOTFIX_R("ItemmallDB.GetGachaResultItems");
    if (m_GachaResultItems.empty()) return nullptr;
    auto results = std::make_unique<std::vector<GachaResultData>>(std::move(m_GachaResultItems));
    // The emptiness test above relies on this list being empty after the move, so that is made
    // explicit here.
    m_GachaResultItems.clear();
    return results;
}

// --- contents ---

void ItemmallDB::ShelvesItemExtract(const SShelvesInfoData* goods, int32_t amount, ItemAmountDict& items) const {
    // Resolves the goods to a pool and a kind, then leaves the expansion to GachaItemExtract. Null
    // goods leave items unchanged.
    ZY_HOTFIX("ItemmallDB.ShelvesItemExtract", goods, amount);
    if (!goods) return;
    GachaItemExtract(GetGachaID(goods), GetGachaType(goods), amount, items);
}

uint32_t ItemmallDB::GetGachaID(const SShelvesInfoData* goods) const {
    ZY_HOTFIX_R("ItemmallDB.GetGachaID", goods);
    if (!goods) return 0;
    const uint32_t value = goods->GetGoodsTypeValue();
    switch (goods->m_nGoods_Type) {
        case EShelvesGoodsType::eEGT_Recharge:
        case EShelvesGoodsType::eEGT_GiftPackage:
        case EShelvesGoodsType::eEGT_Privilege:
        // For these four types the value is the id of a product, and the pool is the one that
        // product names. If the product is not found, the value itself is returned as the pool.
        case EShelvesGoodsType::eEGT_RechargeEvent: {
            std::shared_ptr<SIAPItemInfo> product;
            if (GetIapDataFromIapID(value, product)) return product->m_nGachaID;
            return value;
        }
        default:
            return value;
    }
}

EGachaType ItemmallDB::GetGachaType(const SShelvesInfoData* goods) {
    ZY_HOTFIX_SR("ItemmallDB.GetGachaType", goods);
    if (!goods) return EGachaType::eGT_None;
    const int32_t type = static_cast<int32_t>(goods->m_nGoods_Type);
    // The goods types 1 to 7 carry over to the pool kind of the same number. The range check turns
    // every other type into eGT_None, for which GachaItemExtract adds nothing.
    return type >= 1 && type <= 7 ? static_cast<EGachaType>(type) : EGachaType::eGT_None;
}

void ItemmallDB::GachaItemExtract(uint32_t gachaID, EGachaType kind, int32_t amount, ItemAmountDict& items) const {
    ZY_HOTFIX("ItemmallDB.GachaItemExtract", gachaID, kind, amount);
    // Tells the kinds that deliver all groups of a pool from those that deliver group 1 alone. For
    // a pool with groups 1 and 2, eGT_LuckyBag yields both and eGT_Privilege only the first.
    bool everyEntry = false;
    switch (kind) {
        case EGachaType::eGT_Recharge:
        case EGachaType::eGT_RechargeGiftPackage:
        case EGachaType::eGT_NormalGiftPackage:
        case EGachaType::eGT_LuckyBag:
        case EGachaType::eGT_DailyDialogGift:
        case EGachaType::eGT_DailyDraw:
            everyEntry = true;
            break;
        case EGachaType::eGT_Privilege:
        case EGachaType::eGT_RechargeEvent:
        case EGachaType::eGT_NormalEvent:
            break;
        default:
            return;  // drawn at random: no fixed contents
    }
    if (!DB::IsValid() || !DB::Item()) return;
    const ItemDB& inventory = *DB::Item();
    GachaList entries;
    // The result can be ignored, since an unknown pool leaves entries empty and the loop does
    // nothing.
    GetGachaItemTypeDataList(gachaID, entries);
    for (const GachaInfoData& e : entries) {
        if (!everyEntry && e.m_GroupID != 1) continue;
        // amount times the entry's amount, in 32 bits as the server counts.
        const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(amount) * e.m_DropAmount);
        // For an amount of 2 and an m_DropAmount of 5, n is 10. All entries are passed the same
        // items, so one call gathers the whole pool there.
        inventory.ItemExtract(static_cast<int32_t>(e.m_GoodsID), n, items);
    }
}
