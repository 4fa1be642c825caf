/*
 * Files entries by type and UID, and answers lookups by scanning those containers through each
 * entry's table row. Entries are shared pointers, so an amount added here also shows in lists
 * handed out earlier. Drop notices pile up until GetComposeMultiDropItem merges and clears them in
 * one go. The training slots form a sequence with one running position, which UseNextLocPartItem
 * advances and ClearPartItem resets.
 */
#include "client/store/items/ItemDB.h"

#include <algorithm>

#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

namespace {

// Amounts add as the server's 32-bit counters do: wrapping.
int32_t WrapAdd(int32_t a, int32_t b) {
    // Signed overflow is undefined in C++, so the sum is made unsigned: 2147483647 + 1 becomes
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// Guards the array index in both Container overloads: 0 and anything from 33 up have no container.
bool ItemDB::IsContainerType(EZyItemType type) {
    const int32_t t = static_cast<int32_t>(type);
    return t >= 1 && t < kContainerCount;
}

ItemDB::ItemContainer* ItemDB::Container(EZyItemType type) {
    return IsContainerType(type) ? &m_Items[static_cast<size_t>(type)] : nullptr;
}

const ItemDB::ItemContainer* ItemDB::Container(EZyItemType type) const {
    return IsContainerType(type) ? &m_Items[static_cast<size_t>(type)] : nullptr;
}

// Stops at the first match, so the scan order decides between several entries of one item.
template <class Pred>
ItemDB::ItemPtr ItemDB::FindFirst(Pred&& pred) const {
    for (size_t t = 1; t < m_Items.size(); ++t)
        for (const auto& [uid, item] : m_Items[t])
            if (item && pred(*item)) return item;
    return nullptr;
}

// Files under the type given, which need not be the type in the entry's row. GetItems compares the
// row's type as well and leaves out an entry filed elsewhere.
void ItemDB::UpdateItem(EZyItemType type, ItemPtr item) {
    ZY_HOTFIX("ItemDB.UpdateItem", type, item.get());
    ItemContainer* container = Container(type);
    if (!container || !item) return;
    const int32_t uid = item->UID;  // read before the entry moves
    container->Set(uid, std::move(item));
}

void ItemDB::RemoveItem(EZyItemType type, int32_t uid) {
    ZY_HOTFIX("ItemDB.RemoveItem", type, uid);
    if (ItemContainer* container = Container(type)) container->Remove(uid);
}

void ItemDB::AddItem(ItemPtr item) {
    ZY_HOTFIX("ItemDB.AddItem", item.get());
    // The row decides the container, so an entry whose row is not found cannot be filed and is
    // dropped.
    if (!item || !item->ItemQueryRow()) return;
    ItemContainer* container = Container(item->ItemQueryRow()->m_Type);
    if (!container) return;
    const int32_t uid = item->UID;
    // Only the amount is taken over; other fields of the held entry stay. Holding 5 and adding 3
    // under the same UID leaves one entry with 8.
    if (ItemPtr* held = container->Find(uid)) {
        (*held)->Amount = WrapAdd((*held)->Amount, item->Amount);
        return;
    }
    container->Set(uid, std::move(item));
}

ItemDB::ItemList ItemDB::GetItems(EZyItemType type) const {
    ZY_HOTFIX_R("ItemDB.GetItems", type);
    ItemList list;
    const ItemContainer* container = Container(type);
    if (!container) return list;
    list.reserve(container->size());
    for (const auto& [uid, item] : *container)
        if (item && item->ItemQueryRow() && item->ItemQueryRow()->m_Type == type) list.push_back(item);
    return list;
}

// Compares the row's item id, not the UID, and looks only in the given type's container. Several
// entries may share an item id; the first one is returned.
ItemDB::ItemPtr ItemDB::GetItemsByID(EZyItemType type, int32_t itemID) const {
    ZY_HOTFIX_R("ItemDB.GetItemsByID", type, itemID);
    const ItemContainer* container = Container(type);
    if (!container) return nullptr;
    for (const auto& [uid, item] : *container)
        if (item && item->ItemQueryRow() && item->ItemQueryRow()->m_Id == itemID) return item;
    return nullptr;
}

ItemDB::ItemPtr ItemDB::GetItem(int32_t itemID) const {
    ZY_HOTFIX_R("ItemDB.GetItem", itemID);
    return FindFirst([itemID](const ZyItemData& e) { return e.ItemQueryRow() && e.ItemQueryRow()->m_Id == itemID; });
}

EZyItemType ItemDB::GetItemTypeByUID(int32_t uid) const {
    ZY_HOTFIX_R("ItemDB.GetItemTypeByUID", uid);
    // Every container is keyed by its entries' UIDs (set once, when made), so
    // the first container holding the uid has the first such entry.
    for (size_t t = 1; t < m_Items.size(); ++t) {
        const ItemPtr* held = m_Items[t].Find(uid);
        // A null entry does not end the search; the next container may still hold the uid.
        if (!held || !*held || (*held)->UID != uid) continue;
        const ZyItemQueryRow* row = (*held)->ItemQueryRow();
        // The answer is the type in the row, not the container's number. A held entry without a
        // row ends the search with eIT_None.
        return row ? row->m_Type : EZyItemType::eIT_None;
    }
    return EZyItemType::eIT_None;
}

void ItemDB::AddItemToMultiDropItemList(DropDict drops) {
    ZY_HOTFIX("ItemDB.AddItemToMultiDropItemList");
    m_MultiDropItems.push_back(std::move(drops));
}

void ItemDB::AddItemToMultiDropItemListHead(ItemPtr item) {
    ZY_HOTFIX("ItemDB.AddItemToMultiDropItemListHead", item.get());
    if (item) m_HeadDropItems.push_back(std::move(item));
}

void ItemDB::ClearMultiDropItem() {
    ZY_HOTFIX("ItemDB.ClearMultiDropItem");
    m_HeadDropItems.clear();
    m_MultiDropItems.clear();
}

// Merging goes into a fresh entry, so the pending entries keep their own amounts. The list must
// hold only entries made here: their rows are read without a null check. Amounts 5 and 3 of one
// item end as a single entry of 8.
void ItemDB::AddToDropList(const ItemPtr& item, ItemList& list) {
    if (!item || !item->ItemQueryRow()) return;
    const int32_t id = item->ItemQueryRow()->m_Id;
    for (const ItemPtr& e : list)
        if (e->ItemQueryRow()->m_Id == id) {
            e->Amount = WrapAdd(e->Amount, item->Amount);
            return;
        }
    auto merged = std::make_shared<ZyItemData>(0, id);
    merged->Amount = item->Amount;
    list.push_back(std::move(merged));
}

ItemDB::ItemList ItemDB::GetComposeMultiDropItem() {
    ZY_HOTFIX_R("ItemDB.GetComposeMultiDropItem");
    ItemList extra;
    ItemList normal;
    for (const DropDict& drops : m_MultiDropItems)
        for (const auto& [kind, entries] : drops) {
            ItemList* target = kind == EDropItemType::eDIT_Normal  ? &normal
                               : kind == EDropItemType::eDIT_Extra ? &extra
                                                                   : nullptr;
            // Kinds other than normal and extra are not shown, and the clearing below discards
            // them too.
            if (!target) continue;
            for (const ItemPtr& e : entries) AddToDropList(e, *target);
        }
    // A copy of the pointers, taken before ClearMultiDropItem empties the member list. Head
    // entries are not merged, so an item may appear there and again among the drops.
    ItemList result = m_HeadDropItems;
    result.reserve(result.size() + extra.size() + normal.size());
    result.insert(result.end(), extra.begin(), extra.end());
    result.insert(result.end(), normal.begin(), normal.end());
    ClearMultiDropItem();
    return result;
}

void ItemDB::AddPartItem(std::unique_ptr<PartItemData> part) {
    ZY_HOTFIX("ItemDB.AddPartItem", part.get());
    if (part) m_PartItems.push_back(std::move(part));
}

// The position is reset with the list, since it would otherwise point at a slot that is gone.
void ItemDB::ClearPartItem() {
    ZY_HOTFIX("ItemDB.ClearPartItem");
    m_PartItems.clear();
    PartUsingLoc = -1;
}

// Does nothing while no slot runs, so the first slot has to be started by setting PartUsingLoc.
// With three slots the position goes 0, 1, 2 and then -1. The state of the slot left behind is not
// changed here.
void ItemDB::UseNextLocPartItem() {
    ZY_HOTFIX("ItemDB.UseNextLocPartItem");
    if (PartUsingLoc == -1) return;
    const int32_t next = PartUsingLoc + 1;
    if (next >= 0 && next < static_cast<int32_t>(m_PartItems.size())) {
        PartUsingLoc = next;
        m_PartItems[static_cast<size_t>(next)]->m_ItemState = EPartType::ePT_Using;
    } else {
        PartUsingLoc = -1;
    }
}

void ItemDB::UpdateExclusiveGiftData(int32_t mainActorType, std::vector<int32_t> itemIDs) {
    ZY_HOTFIX("ItemDB.UpdateExclusiveGiftData", mainActorType);
    UniqueIdList* held = m_ExclusiveGiftData.Find(mainActorType);
    if (!held) {
        m_ExclusiveGiftData[mainActorType].Assign(std::move(itemIDs));  // the first list as it stands
        return;
    }
    for (int32_t id : itemIDs) held->Add(id);
}

bool ItemDB::IsExclusiveGiftData(int32_t mainActorType, const ZyItemQueryRow* row) const {
    ZY_HOTFIX_R("ItemDB.IsExclusiveGiftData", mainActorType, row);
    const UniqueIdList* held = m_ExclusiveGiftData.Find(mainActorType);
    if (!held || !row) return false;
    return held->Contains(row->m_Id) && row->m_Value1 == mainActorType;
}

// Points at the store's own list, or is null for an actor without one; a later update may change
// what it shows.
const std::vector<int32_t>* ItemDB::GetExclusiveGiftData(int32_t mainActorType) const {
    ZY_HOTFIX_R("ItemDB.GetExclusiveGiftData", mainActorType);
    const UniqueIdList* held = m_ExclusiveGiftData.Find(mainActorType);
    return held ? &held->Ids() : nullptr;
}

// The row is looked up only to reject unknown ids and lucky bags; the amount passes through
// unchanged.
void ItemDB::ItemExtract(int32_t itemID, int32_t amount, ItemAmountDict& dict) const {
    ZY_HOTFIX("ItemDB.ItemExtract", itemID, amount);
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* row = items ? items->GetDataByID(itemID) : nullptr;
    if (!row || row->m_Type == EZyItemType::eIT_LuckyBag) return;
    AddItem(itemID, amount, dict);
}

// A repeated id keeps its place in the dictionary and only its amount grows.
void ItemDB::AddItem(int32_t itemID, int32_t amount, ItemAmountDict& dict) {
    ZY_HOTFIX_S("ItemDB.AddItem(dict)", itemID, amount);
    if (int32_t* held = dict.Find(itemID)) {
        *held = WrapAdd(*held, amount);
        return;
    }
    dict.Set(itemID, amount);
}
