/*
 * Handles script messages about gifts to actors. Exclusive gift lists go record by record into the
 * item store, while the result of giving a gift bypasses the stores and goes straight to the UI as
 * a refresh payload. In both paths the values are copied out of the script table first, then the
 * table is released, then the refreshes run.
 */
#include "client/store/items/UpdateGiftData.h"

#include <vector>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateGiftOP;

void UpdateGiftData::OnUpdateGiftData(lua_State* L) {
    ZY_HOTFIX_S("UpdateGiftData.OnUpdateGiftData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "GiftInfo");
    switch (static_cast<EUpdateGiftOP>(op)) {
        case EUpdateGiftOP::eUGOP_NotifyExclusiveGift:
        case EUpdateGiftOP::eUGOP_UpdateExclusiveGift: {
            // Counts the records that reached the store. Three records with a valid DB give three
            // refreshes; with DB not valid the count stays 0 and none is sent.
            int32_t written = 0;
            LuaHelper::GetListFields(L, [&written](lua_State* s) { written += GetExclusiveGift(s) ? 1 : 0; });
            guard.ClearLuaState();
            for (int32_t i = 0; i < written; ++i) UIManager::OnRefresh(ERefresh::eER_FavorGiftRecord, nullptr);
            break;
        }
        case EUpdateGiftOP::eUGOP_SendGiftReult: {
            // The payload is a local whose address is passed on, so that pointer must not be used
            // once this case has ended.
            GiftDataResult result;
            result.SelectChar = LuaHelper::GetValue<int32_t>(L, "SelectChar");
            result.ItemID = LuaHelper::GetValue<int32_t>(L, "ItemID");
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_FavorGift, &result);
            break;
        }
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", OperatorName(op)));
            break;
    }
}

bool UpdateGiftData::GetExclusiveGift(lua_State* L) {
    ZY_HOTFIX_SR("UpdateGiftData.GetExclusiveGift", L);
    const int32_t actor = LuaHelper::GetValue<int32_t>(L, "MainActorType");
    std::vector<int32_t> ids = LuaHelper::GetContainer<std::vector<int32_t>>(
        L, "ExclusiveGift", [](lua_State* s, std::vector<int32_t>& list) {
            list.push_back(LuaHelper::GetValue<int32_t>(s, "ItemID"));
        });
    // False keeps this record out of the caller's count, so no refresh goes out for it.
    if (!DB::IsValid()) return false;
    DB::Item()->UpdateExclusiveGiftData(actor, std::move(ids));
    return true;
}

std::string UpdateGiftData::OperatorName(int32_t op) {
    ZY_HOTFIX_SR("UpdateGiftData.OperatorName", op);
    switch (static_cast<EUpdateGiftOP>(op)) {
        case EUpdateGiftOP::eUGOP_NotifyExclusiveGift:
            return "eUGOP_NotifyExclusiveGift";
        case EUpdateGiftOP::eUGOP_UpdateExclusiveGift:
            return "eUGOP_UpdateExclusiveGift";
        case EUpdateGiftOP::eUGOP_SendGiftReult:
            return "eUGOP_SendGiftReult";
    }
    // The handler has a case for each named operation, so from there this is reached with other
    // numbers: 5 gives "5".
    return std::to_string(op);
}
