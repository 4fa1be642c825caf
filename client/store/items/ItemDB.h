#pragma once
// The player's inventory (DB::Item()): every held entry sorted into one
// container per item type (1 to 32) keyed by UID, the drops of the last run
// that wait to be shown, the company's timed training slots and, per main
// actor, the ids of the items that count as that actor's exclusive gifts.
// Only server data writes it (the item, gift, stage and company flows).
//
// Lookups that give "the first" entry scan the containers from type 1 to 32,
// each in the order its UIDs were first stored; an entry replaced under the
// same UID keeps its place. Entries are shared: a list handed out holds the
// store's own objects.
//
//   if (auto item = DB::Item()->GetItem(301)) held = item->Amount;
//   for (auto& e : DB::Item()->GetComposeMultiDropItem()) ...   // once: the pending drops are gone
//
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/core/UniqueIdList.h"
#include "client/store/items/ZyItemData.h"
#include "engine/core/OrderedMap.h"

class ItemDB {
public:
    using ItemPtr = std::shared_ptr<ZyItemData>;
    using ItemList = std::vector<ItemPtr>;
    using ItemContainer = engine::OrderedMap<int32_t, ItemPtr>;  // UID -> entry
    // One drop notice: its entries by drop kind, in the order the kinds came.
    using DropDict = engine::OrderedMap<EDropItemType, ItemList>;
    // Item id -> amount, in the order the ids were first added.
    using ItemAmountDict = engine::OrderedMap<int32_t, int32_t>;

    static constexpr int32_t kContainerCount = 33;  // slot 0 holds nothing

    ItemDB() = default;

    // --- held entries ---
    // Stores the entry under its UID in the type's container, replacing one held
    // there; types outside 1 to 32 are ignored.
    void UpdateItem(EZyItemType type, ItemPtr item);
    void RemoveItem(EZyItemType type, int32_t uid);
    // Into the container of the entry's row type: a new UID is stored as given; for a
    // held UID the amount is added to the held entry and the given one dropped.
    void AddItem(ItemPtr item);
    // A new list of the type's entries (in container order); empty for a type outside 1 to 32.
    ItemList GetItems(EZyItemType type) const;
    ItemPtr GetItemsByID(EZyItemType type, int32_t itemID) const;
    // The first entry of that item over all containers; screens take its amount as held (0 for none).
    ItemPtr GetItem(int32_t itemID) const;
    EZyItemType GetItemTypeByUID(int32_t uid) const;

    // --- pending drops ---
    void AddItemToMultiDropItemList(DropDict drops);
    // A first-clear reward, shown before the merged drops.
    void AddItemToMultiDropItemListHead(ItemPtr item);
    void ClearMultiDropItem();
    // The head entries themselves, then the extra and the normal drops each merged
    // by item id into new entries with UID 0; the pending drops are then empty.
    ItemList GetComposeMultiDropItem();

    // --- training slots ---
    std::vector<std::unique_ptr<PartItemData>>& PartItems() { return m_PartItems; }
    void AddPartItem(std::unique_ptr<PartItemData> part);
    void ClearPartItem();
    // The running slot moves to the next one, which starts counting; -1 after the last.
    void UseNextLocPartItem();
    // Position of the slot counting down; -1 for none. Read and written by the
    // company flow and the countdown manager.
    int32_t PartUsingLoc = -1;

    // --- exclusive gifts ---
    // Ids the actor's list lacks are appended in the given order; nothing is removed.
    void UpdateExclusiveGiftData(int32_t mainActorType, std::vector<int32_t> itemIDs);
    // The actor's list holds the row's id and the row names the actor in m_Value1.
    bool IsExclusiveGiftData(int32_t mainActorType, const ZyItemQueryRow* row) const;
    const std::vector<int32_t>* GetExclusiveGiftData(int32_t mainActorType) const;

    // --- item dictionaries (what a delivery brings) ---
    // Adds what the item delivers; an unknown id adds nothing, a lucky bag adds
    // nothing itself (its contents are a gacha's, which the item mall expands).
    void ItemExtract(int32_t itemID, int32_t amount, ItemAmountDict& dict) const;
    static void AddItem(int32_t itemID, int32_t amount, ItemAmountDict& dict);

private:
    static bool IsContainerType(EZyItemType type);
    ItemContainer* Container(EZyItemType type);
    const ItemContainer* Container(EZyItemType type) const;
    template <class Pred>
    ItemPtr FindFirst(Pred&& pred) const;
    static void AddToDropList(const ItemPtr& item, ItemList& list);

    std::array<ItemContainer, kContainerCount> m_Items;
    ItemList m_HeadDropItems;
    std::vector<DropDict> m_MultiDropItems;
    std::vector<std::unique_ptr<PartItemData>> m_PartItems;
    engine::OrderedMap<int32_t, UniqueIdList> m_ExclusiveGiftData;  // a long list is not scanned per gift
};
