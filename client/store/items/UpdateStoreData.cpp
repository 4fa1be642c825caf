/*
 * Applies two kinds of script message to the item mall store: shop goods with the player's
 * purchase and reset records, and recharge rewards with the player's progress. Each entry method
 * reads the operation number, opens the message table through a guard, and lets per-element
 * methods read the list entries and file them. Neither refreshes the UI inside its switch: the
 * case only notes what is needed, then the stack is emptied, and the refresh is sent last if the
 * UI manager exists. A missing store loses the data of that message but does not stop the reading
 * or the refresh.
 */
#include "client/store/items/UpdateStoreData.h"

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateRechargeRewardOP;
using ZyNetwork::EUpdateStore;

namespace {

// Joins the validity check and the store access, so callers can test and use the pointer in one if
// statement. It must be asked for again on each use here, as null means the stores are not valid
// at that moment.
ItemmallDB* Mall() { return DB::IsValid() ? DB::Itemmall() : nullptr; }

// The field is read as unsigned and then turned into a signed number before it becomes an
// enumerator, so a sent 4294967295 ends up as -1.
ECurrencyType PriceUnit(lua_State* L, const char* field) {
    return static_cast<ECurrencyType>(static_cast<int32_t>(LuaHelper::GetValue<uint32_t>(L, field)));
}

}  // namespace

// --- flow 36 ---

void UpdateStoreData::OnUpdateStoreData(lua_State* L) {
    ZY_HOTFIX_S("UpdateStoreData.OnUpdateStoreData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    // The guard pops the table once and empties the stack on every path.
    LuaTableGuard guard(L, "StoreInfo");
    // Holds the refresh until the stack is empty. It stays at eER_None for the time version and
    // for unknown operations, which therefore refresh nothing.
    ERefresh refresh = ERefresh::eER_None;
    switch (static_cast<EUpdateStore>(op)) {
        case EUpdateStore::eUSOP_ClearStore:
            if (ItemmallDB* mall = Mall()) mall->ClearShopData();
            refresh = ERefresh::eER_Shop;
            break;
        case EUpdateStore::eUSOP_UpdateStore:
            // Goods are added without a clear, so a full reload is a clear message followed by one
            // or more of these. Each message causes a single refresh, however many goods it lists.
            LuaHelper::GetListFields(L, &UpdateStoreData::GetShopData);
            refresh = ERefresh::eER_Shop;
            break;
        case EUpdateStore::eUSOP_UpdateStoreSoldOutData:
            LuaHelper::GetListFields(L, &UpdateStoreData::GetShopSoldOutData);
            refresh = ERefresh::eER_Shop;
            break;
        case EUpdateStore::eUSOP_RemoveStoreSoldOutData:
            LuaHelper::GetListFields(L, &UpdateStoreData::GetRemoveShopSoldOut);
            refresh = ERefresh::eER_Shop;
            break;
        case EUpdateStore::eUSOP_UpdatePlayerStoreData: {
            // The same table carries two things: list entries with a reset count per goods class,
            // and one named field, ResetTime, that applies to the player as a whole. Both must be
            // read before the guard clears the stack below.
            LuaHelper::GetListFields(L, &UpdateStoreData::GetResetTimes);
            const int32_t resetTime = LuaHelper::GetValue<int32_t>(L, "ResetTime");
            if (ItemmallDB* mall = Mall()) mall->PlayerStoreData.UpdateResetTime(resetTime);
            // A different refresh from the other cases, because only reset data has changed and
            // not the goods.
            refresh = ERefresh::eER_Shop_Refresh;
            break;
        }
        case EUpdateStore::eUSOP_UpdateTimeVersion:
            break;  // the shop time version stays as it is
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", OperatorName(op)));
            break;
    }
    // Done by hand before the refresh so that UI code does not run on top of the message table;
    // the guard does not pop it a second time when it leaves scope.
    guard.ClearLuaState();
    // Without a UI manager the stored data stays and only the refresh is skipped.
    if (refresh != ERefresh::eER_None && UIManager::main) UIManager::OnRefresh(refresh, nullptr);
}

// Turns the goods table at the stack top into a new record without touching the store. Most fields
// are plain copies; the numbered fields are gathered into arrays.
std::shared_ptr<ShopInfoData> UpdateStoreData::ReadShopData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateStoreData.ReadShopData", L);
    // The position in each name table is the array slot it fills, so the order matters. The loops
    // below use the fixed bounds 4 and 5, which must change together with these tables and the
    // target arrays.
    static const char* const kSellRecords[] = {"SellRecord1", "SellRecord2", "SellRecord3", "SellRecord4"};
    static const char* const kIcons[] = {"GoodsIcon1", "GoodsIcon2", "GoodsIcon3", "GoodsIcon4", "GoodsIcon5"};
    auto d = std::make_shared<ShopInfoData>();
    d->m_nGoods_id = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    // Script names count from 1 and slots from 0: i = 2 reads SellRecord3 into slot 2.
    for (size_t i = 0; i < 4; ++i) d->m_nConsumptionRecord[i] = LuaHelper::GetValue<uint32_t>(L, kSellRecords[i]);
    d->m_kGoodsName = LuaHelper::GetValue<std::string>(L, "GoodsName");
    d->m_kGoodsText = LuaHelper::GetValue<std::string>(L, "GoodsMsg");
    for (size_t i = 0; i < 5; ++i) d->m_kImage[i] = LuaHelper::GetValue<std::string>(L, kIcons[i]);
    d->m_nGoods_Class = static_cast<EShopGoodsClass>(LuaHelper::GetValue<int32_t>(L, "GoodsClass"));
    d->m_nGoods_Class_Value = LuaHelper::GetValue<uint32_t>(L, "GoodsDetailType");
    d->m_nGoods_index = LuaHelper::GetValue<uint32_t>(L, "ShowOrder");
    d->m_nGoods_itemid = LuaHelper::GetValue<uint32_t>(L, "GoodsItemID");
    d->m_nGoods_Num = LuaHelper::GetValue<uint32_t>(L, "GoodsAmount");
    // Two currency fields share the single Price and OnSalePrice read below.
    d->m_nGoods_PriceUnit[0] = PriceUnit(L, "CurrencyType1");
    d->m_nGoods_PriceUnit[1] = PriceUnit(L, "CurrencyType2");
    d->m_nPrice = LuaHelper::GetValue<uint32_t>(L, "Price");
    d->m_nOnSale_Price = LuaHelper::GetValue<uint32_t>(L, "OnSalePrice");
    d->m_nSell = LuaHelper::GetValue<int16_t>(L, "OnShelve");
    d->m_nSellTimeBegin = LuaHelper::GetValue<uint32_t>(L, "SellBeginTime");
    d->m_nSellTimeEnd = LuaHelper::GetValue<uint32_t>(L, "SellEndTime");
    d->m_nLimitedType = static_cast<EShelvesLimitedType>(LuaHelper::GetValue<int32_t>(L, "ShopLimitType"));
    // Held in 16 bits, unlike the other amounts here, so the largest limit it can hold is 65535.
    d->m_nLimitedVariable = LuaHelper::GetValue<uint16_t>(L, "LimitAmount");
    d->m_nTipTextType = static_cast<EShopTipType>(LuaHelper::GetValue<int32_t>(L, "TipType"));
    return d;
}

void UpdateStoreData::GetShopData(lua_State* L) {
    ZY_HOTFIX_S("UpdateStoreData.GetShopData", L);
    auto goods = ReadShopData(L);
    // The store takes over the record; when there is no store, it is freed as the method returns.
    if (ItemmallDB* mall = Mall()) mall->AddShopData(std::move(goods));
}

// Files how often the player has bought one goods entry, together with the limit type and the time
// the count resets. The record is a local value, so nothing has to be released when there is no
// store.
void UpdateStoreData::GetShopSoldOutData(lua_State* L) {
    ZY_HOTFIX_S("UpdateStoreData.GetShopSoldOutData", L);
    SShopSoldOutData d;
    d.m_nGoodsID = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    d.m_nSoldItemCount = LuaHelper::GetValue<int32_t>(L, "PurchaseTimes");
    d.m_nShopGoodsClass = static_cast<EShopGoodsClass>(LuaHelper::GetValue<int32_t>(L, "GoodsClass"));
    d.m_nLimitType = static_cast<EShelvesLimitedType>(LuaHelper::GetValue<int32_t>(L, "LimitType"));
    d.m_nSoldOutResetTime = LuaHelper::GetValue<uint32_t>(L, "PurchaseResetTime");
    if (ItemmallDB* mall = Mall()) mall->AddShopSoldOutData(d);
}

// The goods ID alone picks the record to remove; the class and limit type sent with the purchase
// record are not needed.
void UpdateStoreData::GetRemoveShopSoldOut(lua_State* L) {
    ZY_HOTFIX_S("UpdateStoreData.GetRemoveShopSoldOut", L);
    const uint32_t goodsID = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    if (ItemmallDB* mall = Mall()) mall->RemoveShopSoldOutData(goodsID);
}

// Reads ResetTimes, the count for one goods class. The similarly named ResetTime is a single field
// on the outer table and is read by the entry method.
void UpdateStoreData::GetResetTimes(lua_State* L) {
    ZY_HOTFIX_S("UpdateStoreData.GetResetTimes", L);
    const auto shopClass = static_cast<EShopGoodsClass>(LuaHelper::GetValue<int32_t>(L, "GoodsClass"));
    const int32_t times = LuaHelper::GetValue<int32_t>(L, "ResetTimes");
    if (ItemmallDB* mall = Mall()) mall->PlayerStoreData.UpdateResetTimes(shopClass, times);
}

// Gives the log a readable operation. The entry method calls it only from its default case, and
// since that switch handles all six enumerators, what gets logged there is the bare number.
std::string UpdateStoreData::OperatorName(int32_t op) {
    ZY_HOTFIX_SR("UpdateStoreData.OperatorName", op);
    switch (static_cast<EUpdateStore>(op)) {
        case EUpdateStore::eUSOP_ClearStore: return "eUSOP_ClearStore";
        case EUpdateStore::eUSOP_UpdateStore: return "eUSOP_UpdateStore";
        case EUpdateStore::eUSOP_UpdateStoreSoldOutData: return "eUSOP_UpdateStoreSoldOutData";
        case EUpdateStore::eUSOP_RemoveStoreSoldOutData: return "eUSOP_RemoveStoreSoldOutData";
        case EUpdateStore::eUSOP_UpdatePlayerStoreData: return "eUSOP_UpdatePlayerStoreData";
        case EUpdateStore::eUSOP_UpdateTimeVersion: return "eUSOP_UpdateTimeVersion";
    }
    // Reached for a number outside the enumeration: 9 gives "9". The switch has no default, which
    // lets a compiler warn when a new enumerator is not named above.
    return std::to_string(op);
}

// --- flow 37 ---

void UpdateRechargeRewardData::OnUpdateRechargeRewardData(lua_State* L) {
    ZY_HOTFIX_S("UpdateRechargeRewardData.OnUpdateRechargeRewardData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "RechargeRewardInfo");
    // Set by the cases that change the player's own progress. Clearing or filling the reward rows
    // leaves it false, so those two operations refresh nothing.
    bool hints = false;
    switch (static_cast<EUpdateRechargeRewardOP>(op)) {
        case EUpdateRechargeRewardOP::eURROP_ClearRechargeReward:
            if (ItemmallDB* mall = Mall()) mall->RechargeDataClear();
            break;
        case EUpdateRechargeRewardOP::eURROP_UpdateRechargeReward:
            LuaHelper::GetListFields(L, &UpdateRechargeRewardData::GetRechargeData);
            break;
        case EUpdateRechargeRewardOP::eURROP_UpdateRechargeGetReward:
            LuaHelper::GetListFields(L, &UpdateRechargeRewardData::GetRechargeResultData);
            hints = true;
            break;
        case EUpdateRechargeRewardOP::eURROP_UpdatePlayerRechargeRewardData: {
            const uint32_t exp = LuaHelper::GetValue<uint32_t>(L, "RechargeExp");
            // The sent value replaces the old one and is not added to it: 300 after 200 leaves
            // 300, so a repeated message does no harm.
            if (ItemmallDB* mall = Mall()) mall->RechargeExp = exp;
            hints = true;
            break;
        }
        case EUpdateRechargeRewardOP::eURROP_ClearRechargeGetReward:
            // Drops the taken states only; the reward rows have their own clear operation.
            if (ItemmallDB* mall = Mall()) mall->ClearRechargeResult();
            hints = true;
            break;
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", OperatorName(op)));
            break;
    }
    guard.ClearLuaState();
    // Leaves early after the stack is already empty, so both ways out end in the same Lua state.
    if (!hints || !UIManager::main) return;
    // The two hints and the reward page all depend on progress, so they are refreshed together,
    // after exp or taken states have been stored.
    UIManager::OnRefresh(ERefresh::eER_Menu_Hint, nullptr);
    UIManager::OnRefresh(ERefresh::eER_CalendarHint, nullptr);
    UIManager::OnRefresh(ERefresh::eER_RechargeReward, nullptr);
}

// Reads one reward row into a local value and files it. A row carries both a card ID and an item
// ID; the reward type is stored beside them and nothing is chosen between them here.
void UpdateRechargeRewardData::GetRechargeData(lua_State* L) {
    ZY_HOTFIX_S("UpdateRechargeRewardData.GetRechargeData", L);
    RechargeInfoData d;
    d.m_nGoods_id = LuaHelper::GetValue<uint32_t>(L, "GoodsID");
    d.m_nReward_group = LuaHelper::GetValue<uint32_t>(L, "RewardGroup");
    d.m_nOrder = LuaHelper::GetValue<uint32_t>(L, "ShowOrder");
    d.m_nExp = LuaHelper::GetValue<uint32_t>(L, "Exp");
    d.m_nReward_type = static_cast<ERechargeRewardType>(LuaHelper::GetValue<int32_t>(L, "RewardType"));
    d.m_nCard_id = LuaHelper::GetValue<uint32_t>(L, "CardID");
    d.m_nItem_id = LuaHelper::GetValue<uint32_t>(L, "ItemID");
    d.m_nItem_amount = LuaHelper::GetValue<uint32_t>(L, "ItemAmount");
    d.m_nLimit = LuaHelper::GetValue<uint32_t>(L, "LimitTag");
    d.m_nShop_id = LuaHelper::GetValue<uint32_t>(L, "ShopID");
    if (ItemmallDB* mall = Mall()) mall->AddRechargeData(d);
}

// Files whether one reward has been taken. The ID comes from the field GoodsID, the same field
// name that identifies a row in GetRechargeData.
void UpdateRechargeRewardData::GetRechargeResultData(lua_State* L) {
    ZY_HOTFIX_S("UpdateRechargeRewardData.GetRechargeResultData", L);
    RechargeResultData d;
    d.m_RechargeID = LuaHelper::GetValue<int32_t>(L, "GoodsID");
    (void)LuaHelper::GetValue<int32_t>(L, "GroupID");  // read, not used
    d.m_IsGet = LuaHelper::GetValue<bool>(L, "HasGot");
    if (ItemmallDB* mall = Mall()) mall->AddRechargeResultData(d);
}

// Works like its namesake for the shop: all five enumerators are handled by the entry method, so
// its default case receives the number as text.
std::string UpdateRechargeRewardData::OperatorName(int32_t op) {
    ZY_HOTFIX_SR("UpdateRechargeRewardData.OperatorName", op);
    switch (static_cast<EUpdateRechargeRewardOP>(op)) {
        case EUpdateRechargeRewardOP::eURROP_ClearRechargeReward: return "eURROP_ClearRechargeReward";
        case EUpdateRechargeRewardOP::eURROP_UpdateRechargeReward: return "eURROP_UpdateRechargeReward";
        case EUpdateRechargeRewardOP::eURROP_UpdateRechargeGetReward: return "eURROP_UpdateRechargeGetReward";
        case EUpdateRechargeRewardOP::eURROP_UpdatePlayerRechargeRewardData:
            return "eURROP_UpdatePlayerRechargeRewardData";
        case EUpdateRechargeRewardOP::eURROP_ClearRechargeGetReward: return "eURROP_ClearRechargeGetReward";
    }
    return std::to_string(op);
}
