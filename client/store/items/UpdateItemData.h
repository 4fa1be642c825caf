#pragma once
// Flow 21, the inventory (script table "ItemInfo"): held entries changed or
// removed (both then refresh 22), the drop notices of a run (pending in the
// store, and shown at once for mail and tour rewards), and obtained-item
// notices shown as toasts. Other operations are ignored without a message.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/items/ItemDB.h"

struct lua_State;

namespace ZyNetwork {
enum class EUpdateItemOP : int32_t {
    eUIOP_UpdateItem = 0,
    eUIOP_RemoveItem = 1,
    eUIOP_MultiDropItem = 2,
    eUIOP_NotifyAddItem = 3,
};
// Which system a drop notice comes from.
enum class EDropSystemType : int32_t {
    eDST_None = 0,
    eDST_Stage = 1,
    eDST_Entertainment = 2,
    eDST_StarTraining = 3,
    eDST_ConcertTour = 4,
    eDST_NewVoice = 5,
    eDST_Mail = 6,
};
}  // namespace ZyNetwork

class UpdateItemData {
public:
    static void OnUpdateItemData(lua_State* L);

    // One record at the stack top.
    static void GetItemData(lua_State* L);
    static void GetRemoveItemData(lua_State* L);
    // One drop notice: its drop dictionary and the source that drops it.
    struct DropNotice {
        ZyNetwork::EDropSystemType m_DropSystem = ZyNetwork::EDropSystemType::eDST_None;
        ItemDB::DropDict m_Drops;
    };
    static DropNotice GetMultiDropItemData(lua_State* L);
    // "AddItems" of the record at the stack top, as entries with UID 0.
    static ItemDB::ItemList GetNotifyAddItemData(lua_State* L);
    // The toast of one obtained entry ("" for an entry without a row).
    static std::string NotifyText(const ZyItemData& item);

private:
    static ItemDB::ItemList GetDropItems(lua_State* L);
    static void ShowNotifyAddItem(const ItemDB::ItemList& items);
};
