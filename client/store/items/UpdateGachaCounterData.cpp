/*
 * Applies script messages about gacha counters and discounts to the gacha counter store. The
 * handler takes the operation from stack index 2, picks the matching record reader and runs it
 * over the listed records. A reader pulls its fields from the record and writes them through DB
 * while that is valid. Once the list is done the script table is released, and one refresh covers
 * the whole batch.
 */
#include "client/store/items/UpdateGachaCounterData.h"

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/items/GachaCounterDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateGachaCounterOP;

void UpdateGachaCounterData::OnUpdateGachaCounterData(lua_State* L) {
    ZY_HOTFIX_S("UpdateGachaCounterData.OnUpdateGachaCounterData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "GachaCounterInfo");
    switch (static_cast<EUpdateGachaCounterOP>(op)) {
        case EUpdateGachaCounterOP::eUGCOP_UpdateCounter:
            LuaHelper::GetListFields(L, &UpdateGachaCounterData::GetGachaCounter);
            break;
        case EUpdateGachaCounterOP::eUGCOP_UpdateDiscount:
            LuaHelper::GetListFields(L, &UpdateGachaCounterData::GetGachaDiscount);
            break;
        default:
            // eUGCOP_None lands here too and is logged by name. The return skips the refresh,
            // since nothing was stored.
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", OperatorName(op)));
            return;
    }
    guard.ClearLuaState();
    // Sent once per message, however many records it held, and also when the readers stored
    // nothing because DB was not valid.
    UIManager::OnRefresh(ERefresh::eER_UpdateGachaCounter, nullptr);
}

void UpdateGachaCounterData::GetGachaCounter(lua_State* L) {
    ZY_HOTFIX_S("UpdateGachaCounterData.GetGachaCounter", L);
    const int32_t gachaID = LuaHelper::GetValue<int32_t>(L, "GachaID");
    const int32_t counter1 = LuaHelper::GetValue<int32_t>(L, "Counter1");
    const int32_t counter2 = LuaHelper::GetValue<int32_t>(L, "Counter2");
    // The store is reached through DB, so validity is tested first; otherwise the record is
    // dropped without a message.
    if (!DB::IsValid()) return;
    DB::GachaCounter()->UpdateGachaCounter(gachaID, counter1, counter2);
}

void UpdateGachaCounterData::GetGachaDiscount(lua_State* L) {
    ZY_HOTFIX_S("UpdateGachaCounterData.GetGachaDiscount", L);
    const int32_t gachaID = LuaHelper::GetValue<int32_t>(L, "GachaID");
    const int32_t begin = LuaHelper::GetValue<int32_t>(L, "OnsaleBeginTime");
    const int32_t end = LuaHelper::GetValue<int32_t>(L, "OnsaleEndTime");
    const int32_t buyTimes = LuaHelper::GetValue<int32_t>(L, "BuyTimes");
    if (!DB::IsValid()) return;
    DB::GachaCounter()->UpdateGachaDiscount(gachaID, begin, end, buyTimes);
}

std::string UpdateGachaCounterData::OperatorName(int32_t op) {
    ZY_HOTFIX_SR("UpdateGachaCounterData.OperatorName", op);
    switch (static_cast<EUpdateGachaCounterOP>(op)) {
        case EUpdateGachaCounterOP::eUGCOP_None:
            return "eUGCOP_None";
        case EUpdateGachaCounterOP::eUGCOP_UpdateCounter:
            return "eUGCOP_UpdateCounter";
        case EUpdateGachaCounterOP::eUGCOP_UpdateDiscount:
            return "eUGCOP_UpdateDiscount";
    }
    // A number outside the enum comes back as digits, so 7 gives "7".
    return std::to_string(op);
}
