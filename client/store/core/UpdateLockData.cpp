/*
 * Applies a message of feature-lock records to the player store, one record at a time, and then
 * refreshes the screens once. The operation picks one of two record readers, which differ only in
 * the isInit flag they give ReadLockData.
 */
#include "client/store/core/UpdateLockData.h"

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/player/CharDB.h"
#include "client/store/core/DB.h"
#include "client/store/core/StoreScreens.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {
constexpr int32_t kRefreshUpdateLock = 127;  // eER_UpdateLock
}

void UpdateLockData::OnUpdateLockData(lua_State* L) {
    ZY_HOTFIX_S("UpdateLockData.OnUpdateLockData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "LockInfo");
    switch (static_cast<ZyNetwork::EUpdateLockOP>(op)) {
        case ZyNetwork::EUpdateLockOP::eULOP_Notify:
            LuaHelper::GetListFields(L, &UpdateLockData::InitGetLockData);
            break;
        case ZyNetwork::EUpdateLockOP::eULOP_Unlock:
        case ZyNetwork::EUpdateLockOP::eULOP_UpdateLock:
            LuaHelper::GetListFields(L, &UpdateLockData::GetLockData);
            break;
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", op));
            // Leaves before the refresh, so an unknown operation changes no lock and redraws
            // nothing.
            return;
    }
    // Called here instead of waiting for the end of the scope, so the guard has finished with the
    // Lua state before the refresh runs screen code.
    guard.ClearLuaState();
    StoreScreens::Refresh(kRefreshUpdateLock);
}

void UpdateLockData::InitGetLockData(lua_State* L) {
    ZY_HOTFIX_S("UpdateLockData.InitGetLockData", L);
    ReadLockData(L, true);
}

void UpdateLockData::GetLockData(lua_State* L) {
    ZY_HOTFIX_S("UpdateLockData.GetLockData", L);
    ReadLockData(L, false);
}

void UpdateLockData::ReadLockData(lua_State* L, bool isInit) {
    // The whole record is read before anything is written.
    const int32_t lockID = LuaHelper::GetValue<int32_t>(L, "LockID");
    const bool isLock = LuaHelper::GetValue<bool>(L, "IsLock");
    const bool hasExeNoviceTeach = LuaHelper::GetValue<bool>(L, "HasExeNoviceTeach");
    // Checked for each record. Without valid stores the record is dropped, but the caller still
    // sends its refresh.
    if (!DB::IsValid()) return;
    DB::Char()->UpdateSystemLockData(isInit, lockID, isLock, hasExeNoviceTeach);
}
