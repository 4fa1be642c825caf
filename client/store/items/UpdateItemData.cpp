/*
 * Turns script messages about the inventory into item store changes, UI refreshes and toasts. Held
 * entries are updated or removed one record at a time, with a single refresh after the list. Drop
 * notices are filed as pending in the store, and those from certain sources are also flattened
 * into a payload for display. Obtained-item notices touch no store and end as system messages.
 * Whatever the UI needs is copied into C++ objects before the script table is released, because
 * refreshes and toasts come after that.
 */
#include "client/store/items/UpdateItemData.h"

#include <string>
#include <utility>

#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EDropSystemType;
using ZyNetwork::EUpdateItemOP;

namespace {

// The refresh code a drop notice is shown with at once, or none.
ERefresh DropRefresh(EDropSystemType system) {
    // Sources without their own case, unknown numbers included, give eER_None. The caller then
    // shows nothing at once, and the drops are just filed in the store.
    switch (system) {
        case EDropSystemType::eDST_Mail:
            return ERefresh::eER_MailGetAll;
        case EDropSystemType::eDST_ConcertTour:
            return ERefresh::eER_TourConcertReward;
        default:
            return ERefresh::eER_None;
    }
}

// Builds an entry with UID 0, as these records describe items to show and not held ones. The item
// ID is not checked against the item table here, so users of the entry must expect ItemQueryRow()
// to be null.
std::shared_ptr<ZyItemData> ReadEntry(lua_State* L) {
    const int32_t itemID = LuaHelper::GetValue<int32_t>(L, "ItemID");
    const int32_t amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    auto item = std::make_shared<ZyItemData>(0, itemID);
    item->Amount = amount;
    return item;
}

}  // namespace

void UpdateItemData::OnUpdateItemData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemData.OnUpdateItemData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "ItemInfo");
    switch (static_cast<EUpdateItemOP>(op)) {
        case EUpdateItemOP::eUIOP_UpdateItem:
            LuaHelper::GetListFields(L, &UpdateItemData::GetItemData);
            guard.ClearLuaState();
            // One refresh serves the whole list, after its last record has been handled.
            UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
            break;
        case EUpdateItemOP::eUIOP_RemoveItem:
            LuaHelper::GetListFields(L, &UpdateItemData::GetRemoveItemData);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
            break;
        case EUpdateItemOP::eUIOP_MultiDropItem: {
            // Cleared once per message, before the list is read. Clearing inside the loop would
            // lose the earlier notices of the same message.
            if (DB::IsValid()) DB::Item()->ClearMultiDropItem();
            // The notices shown at once go out after the table is released, in order.
            std::vector<std::pair<ERefresh, std::unique_ptr<ItemUpdateData>>> shown;
            LuaHelper::GetListFields(L, [&shown](lua_State* s) {
                DropNotice notice = GetMultiDropItemData(s);
                auto payload = std::make_unique<ItemUpdateData>();
                // The payload must be filled before m_Drops is moved into the store below, as the
                // dictionary can't be relied on after the move. Kinds are flattened: two kinds
                // with 2 and 3 entries give one payload of 5.
                for (const auto& [kind, entries] : notice.m_Drops)
                    for (const auto& e : entries) payload->AddItem(e);
                if (DB::IsValid()) DB::Item()->AddItemToMultiDropItemList(std::move(notice.m_Drops));
                const ERefresh code = DropRefresh(notice.m_DropSystem);
                // A payload without a refresh code is freed here, at the end of this record. The
                // others stay owned by the list until all refreshes are out.
                if (code != ERefresh::eER_None) shown.emplace_back(code, std::move(payload));
            });
            guard.ClearLuaState();
            for (auto& [code, payload] : shown) UIManager::OnRefresh(code, payload.get());
            break;
        }
        case EUpdateItemOP::eUIOP_NotifyAddItem: {
            ItemDB::ItemList items = GetNotifyAddItemData(L);
            // The entries no longer depend on the script table, so it can be released before the
            // toasts are built.
            guard.ClearLuaState();
            ShowNotifyAddItem(items);
            break;
        }
        default:
            break;
    }
}

void UpdateItemData::GetItemData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemData.GetItemData", L);
    const int32_t uid = LuaHelper::GetValue<int32_t>(L, "ItemUID");
    const int32_t itemID = LuaHelper::GetValue<int32_t>(L, "ItemID");
    const int32_t amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* row = items ? items->GetDataByID(itemID) : nullptr;
    // The row supplies the item type that the store files the entry under, so an item without a
    // row can't be stored and is skipped.
    if (!row) return;  // the lookup has said why
    auto item = std::make_shared<ZyItemData>(uid, itemID);
    item->Amount = amount;
    if (!DB::IsValid()) return;
    DB::Item()->UpdateItem(row->m_Type, std::move(item));
}

void UpdateItemData::GetRemoveItemData(lua_State* L) {
    ZY_HOTFIX_S("UpdateItemData.GetRemoveItemData", L);
    const int32_t uid = LuaHelper::GetValue<int32_t>(L, "RemoveUID");
    if (!DB::IsValid()) return;
    ItemDB* db = DB::Item();
    // The record carries just a UID, so the store is first asked for the type that goes with it,
    // and both are passed to the removal.
    db->RemoveItem(db->GetItemTypeByUID(uid), uid);
}

// Reads the "Items" list nested in one drop kind's record. The entries get UID 0 from ReadEntry,
// whatever UID was sent.
ItemDB::ItemList UpdateItemData::GetDropItems(lua_State* L) {
    return LuaHelper::GetContainer<ItemDB::ItemList>(L, "Items", [](lua_State* s, ItemDB::ItemList& list) {
        LuaHelper::GetValue<int32_t>(s, "ItemUID");  // read, as sent, and not used
        list.push_back(ReadEntry(s));
    });
}

// Reads a notice from the outside in: the source, then the records of "DropMap", then the item
// list inside each of them. It changes no store, so the caller can build its payload before filing
// the drops.
UpdateItemData::DropNotice UpdateItemData::GetMultiDropItemData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateItemData.GetMultiDropItemData", L);
    DropNotice notice;
    notice.m_DropSystem = static_cast<EDropSystemType>(LuaHelper::GetValue<int32_t>(L, "DropSystem"));
    notice.m_Drops = LuaHelper::GetContainer<ItemDB::DropDict>(L, "DropMap", [](lua_State* s, ItemDB::DropDict& drops) {
        const auto kind = static_cast<EDropItemType>(LuaHelper::GetValue<int32_t>(s, "Type"));
        ItemDB::ItemList entries = GetDropItems(s);
        if (ItemDB::ItemList* held = drops.Find(kind)) {
            // A kind given twice keeps both lists: every dropped entry is still shown.
            engine::Debug::LogWarning(engine::Format("UpdateItemData: drop kind {0} given twice in one notice",
                                                     static_cast<int32_t>(kind)));
            // Later entries go behind the held ones: a kind sent with 2 entries and again with 1
            // ends as one list of 3. The return keeps the Set below from running for a kind that
            // already has a list.
            held->insert(held->end(), entries.begin(), entries.end());
            return;
        }
        drops.Set(kind, std::move(entries));
    });
    return notice;
}

ItemDB::ItemList UpdateItemData::GetNotifyAddItemData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateItemData.GetNotifyAddItemData", L);
    return LuaHelper::GetContainer<ItemDB::ItemList>(
        L, "AddItems", [](lua_State* s, ItemDB::ItemList& list) { list.push_back(ReadEntry(s)); });
}

std::string UpdateItemData::NotifyText(const ZyItemData& item) {
    ZY_HOTFIX_SR("UpdateItemData.NotifyText", &item);
    const ZyItemQueryRow* row = item.ItemQueryRow();
    // The row gives both the type test and the name below, so without it there is no text to
    // build.
    if (!row) return std::string();
    // Card-exchange points of 100 and more show as the exchange-max currency, in hundreds.
    if (row->m_Type == EZyItemType::eIT_Currency &&
        row->m_Value1 == static_cast<int32_t>(ECurrencyType::eCI_CardExchange) && item.Amount >= 100) {
        // Integer division shows whole hundreds: an amount of 250 becomes 2 of the exchange-max
        // currency, while 99 does not get here and keeps its own name and amount. If the currency
        // table or its row is missing, the code falls through to the plain text with the full
        // amount.
        const CurrencyQueryTable* currencies = QueryDB::Currency();
        if (const CurrencyQueryRow* max =
                currencies ? currencies->GetDataByID(static_cast<int32_t>(ECurrencyType::eCI_CardExchangeMax)) : nullptr)
            return Util::GetTextIndexFormat(ETextIndex::eTI_5518_GetItemNum, max->m_CurrencyTextID, item.Amount / 100);
    }
    return Util::GetTextIndexFormat(ETextIndex::eTI_5518_GetItemNum, row->m_Name, item.Amount);
}

void UpdateItemData::ShowNotifyAddItem(const ItemDB::ItemList& items) {
    ZY_HOTFIX_S("UpdateItemData.ShowNotifyAddItem");
    UIManager* manager = UIManager::main.get();
    // Without a manager or an open UI, or during a stage performance, the whole batch is dropped.
    // It is not kept for later.
    if (!manager || manager->IsNoExistUI() || manager->IsInStagePerformanceUI()) return;
    for (const auto& item : items) {
        // NotifyText returns "" for such an entry, which would put up an empty message.
        if (!item->ItemQueryRow()) continue;
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, NotifyText(*item));
    }
}
