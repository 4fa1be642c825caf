// The currency shops and the recharge milestones of the item mall store.
#include <algorithm>

#include "client/store/items/ItemmallDB.h"
#include "engine/core/HotPatch.h"

namespace {

// Inserts after every goods of a lower or equal index (unsigned): ascending,
// equal indexes in their filing order.
void InsertByIndexAscending(ItemmallDB::ShopList& list, const ItemmallDB::ShopPtr& goods) {
    const uint32_t index = goods->m_nGoods_index;
    // The binary search needs a list that is already ascending, so goods must enter a page only
    // through this function. With indexes 1, 3, 3, 5 a new 3 lands just before the 5.
    auto at = std::upper_bound(list.begin(), list.end(), index,
                               [](uint32_t v, const ItemmallDB::ShopPtr& g) { return v < g->m_nGoods_index; });
    list.insert(at, goods);
}

// Removes the first match and stops, which is enough because a page holds an id at most once. An
// id that is not in the list changes nothing.
void EraseById(ItemmallDB::ShopList& list, uint32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const ItemmallDB::ShopPtr& g) { return g->m_nGoods_id == id; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

// Files a new goods or replaces the one with the same id, in the id map and in the sorted pages.
// Null goods are ignored.
void ItemmallDB::AddShopData(ShopPtr goods) {
    ZY_HOTFIX("ItemmallDB.AddShopData", goods.get());
    if (!goods) return;
    // Holds its own reference to the former record. Set replaces the one in the map, yet FileShop
    // still has to read the old class and value afterwards.
    ShopPtr old;
    if (ShopPtr* known = AllShopInfo.Find(goods->m_nGoods_id)) old = *known;
    AllShopInfo.Set(goods->m_nGoods_id, goods);
    FileShop(goods, old.get());
}

// Puts goods on its page and takes the former record off the page it was on. A null old means the
// id is new, so there is nothing to take off.
void ItemmallDB::FileShop(const ShopPtr& goods, const ShopInfoData* old) {
    ZY_HOTFIX("ItemmallDB.FileShop", goods.get(), old);
    const uint32_t id = goods->m_nGoods_id;
    ShopList& list = ShopInfoList[goods->m_nGoods_Class][goods->m_nGoods_Class_Value];
    // Covers goods that stay on the same page: without it the id would be listed twice, and a
    // changed index could not move it. If the goods came from another page, this finds nothing.
    if (old) EraseById(list, id);
    InsertByIndexAscending(list, goods);
    // A goods moved to another page leaves the old one.
    if (!old || (old->m_nGoods_Class == goods->m_nGoods_Class && old->m_nGoods_Class_Value == goods->m_nGoods_Class_Value))
        return;
    // Reached only when the class or its value changed. For a move from value 2 to value 3, the
    // goods is already on page 3 and now leaves page 2.
    auto* pages = ShopInfoList.Find(old->m_nGoods_Class);
    if (!pages) return;
    if (ShopList* oldList = pages->Find(old->m_nGoods_Class_Value)) {
        EraseById(*oldList, id);
        // Emptied pages are dropped, and then an emptied class, so that GetShopItems and
        // GetTypeShopItems return false for them and not an empty list.
        if (oldList->empty()) pages->Remove(old->m_nGoods_Class_Value);
    }
    if (pages->empty()) ShopInfoList.Remove(old->m_nGoods_Class);
}

void ItemmallDB::ReloadShop() {
    ZY_HOTFIX("ItemmallDB.ReloadShop");
    // The pages are derived from AllShopInfo and must start empty, because the insert does not
    // look for an id that is already there. Goods of equal index end up in the map's order.
    ShopInfoList.Clear();
    for (const auto& [id, goods] : AllShopInfo)
        if (goods) InsertByIndexAscending(ShopInfoList[goods->m_nGoods_Class][goods->m_nGoods_Class_Value], goods);
}

// Both containers hold references to the goods, so clearing only the map would leave them listed
// on their pages.
void ItemmallDB::ClearShopData() {
    ZY_HOTFIX("ItemmallDB.ClearShopData");
    AllShopInfo.Clear();
    ShopInfoList.Clear();
}

// A miss sets goods to null, so the caller's earlier value does not remain.
bool ItemmallDB::GetShopItem(uint32_t goodsID, ShopPtr& goods) const {
    ZY_HOTFIX_R("ItemmallDB.GetShopItem", goodsID);
    const ShopPtr* found = AllShopInfo.Find(goodsID);
    goods = found ? *found : nullptr;
    return found != nullptr;
}

// The list returned is the store's own page and not a copy. It must not be kept across ReloadShop,
// ClearShopData or an update that empties the page.
bool ItemmallDB::GetShopItems(EShopGoodsClass shopClass, uint32_t value, const ShopList*& list) const {
    ZY_HOTFIX_R("ItemmallDB.GetShopItems", shopClass, value);
    const auto* pages = ShopInfoList.Find(shopClass);
    list = pages ? pages->Find(value) : nullptr;
    return list != nullptr;
}

bool ItemmallDB::GetTypeShopItems(EShopGoodsClass shopClass, ShopList& list) const {
    ZY_HOTFIX_R("ItemmallDB.GetTypeShopItems", shopClass);
    const auto* pages = ShopInfoList.Find(shopClass);
    if (!pages) return false;
    // Cleared only once the class is known, so a miss leaves the caller's list as it was. Pages
    // are joined one after another: each is ascending by index, but the whole is not sorted again.
    list.clear();
    for (const auto& [value, page] : *pages) list.insert(list.end(), page.begin(), page.end());
    return true;
}

bool ItemmallDB::GetShopItemSoldInfoFromID(uint32_t goodsID, SShopSoldOutData& record) const {
    ZY_HOTFIX_R("ItemmallDB.GetShopItemSoldInfoFromID", goodsID);
    const SShopSoldOutData* found = AllShopSoldoutInfo.Find(goodsID);
    // A miss yields a default record with a count of 0 and eELT_None, which reads as not sold out.
    record = found ? *found : SShopSoldOutData{};
    return found != nullptr;
}

void ItemmallDB::AddShopSoldOutData(const SShopSoldOutData& record) {
    ZY_HOTFIX("ItemmallDB.AddShopSoldOutData", record.m_nGoodsID);
    AllShopSoldoutInfo.Set(record.m_nGoodsID, record);
}

void ItemmallDB::RemoveShopSoldOutData(uint32_t goodsID) {
    ZY_HOTFIX("ItemmallDB.RemoveShopSoldOutData", goodsID);
    AllShopSoldoutInfo.Remove(goodsID);
}

// --- recharge milestones ---

void ItemmallDB::AddRechargeData(const RechargeInfoData& row) {
    ZY_HOTFIX("ItemmallDB.AddRechargeData", row.m_nGoods_id);
    // Rows are grouped by reward group and then by milestone, and each milestone collects its rows
    // in arrival order.
    AllRechargeInfo[row.m_nReward_group][row.m_nGoods_id].push_back(row);
}

void ItemmallDB::RechargeDataClear() {
    ZY_HOTFIX("ItemmallDB.RechargeDataClear");
    AllRechargeInfo.Clear();
}

// Fills milestones with one pointer per milestone of the group. They point into AllRechargeInfo
// and are not to be used after RechargeDataClear. An unknown group leaves the vector untouched.
bool ItemmallDB::GetRechargeGroup(uint32_t group, std::vector<const RechargeList*>& milestones) const {
    ZY_HOTFIX_R("ItemmallDB.GetRechargeGroup", group);
    const auto* byMilestone = AllRechargeInfo.Find(group);
    if (!byMilestone) return false;
    milestones.clear();
    for (const auto& [id, rows] : *byMilestone) milestones.push_back(&rows);
    return true;
}

void ItemmallDB::AddRechargeResultData(const RechargeResultData& state) {
    ZY_HOTFIX("ItemmallDB.AddRechargeResultData", state.m_RechargeID);
    RechargeResultDict.Set(state.m_RechargeID, state);
}

void ItemmallDB::ClearRechargeResult() {
    ZY_HOTFIX("ItemmallDB.ClearRechargeResult");
    RechargeResultDict.Clear();
}

const RechargeResultData* ItemmallDB::GetRchargeResultData(uint32_t rechargeID) const {
    ZY_HOTFIX_R("ItemmallDB.GetRchargeResultData", rechargeID);
    // The states are keyed by the signed m_RechargeID, hence the cast. Null means that no state
    // was delivered for this milestone.
    return RechargeResultDict.Find(static_cast<int32_t>(rechargeID));
}
