/*
 * Applies a batch of outing records from a script table to the outing store, then tells the
 * screens once. OnUpdateOutDoorData takes the operation number from the call and picks a reader,
 * which the list walk runs on one record at a time; entering is the exception, as its id sits in
 * the table itself. The readers keep nothing between calls: they take their fields from the Lua
 * stack and hand them to the store if it is valid.
 */
#include "client/store/social/UpdateOutDoorData.h"

#include "client/common/EnumText.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateOutDoorOP;

// Gives null for a value outside the enum, so a caller that prints the result has to allow for
// that.
const char* ZyNetwork::ToString(EUpdateOutDoorOP op) {
    switch (op) {
        case EUpdateOutDoorOP::eUODOP_NoNotifyUpdate: return "eUODOP_NoNotifyUpdate";
        case EUpdateOutDoorOP::eUODOP_EnterOutDoor: return "eUODOP_EnterOutDoor";
        case EUpdateOutDoorOP::eUODOP_AddOutDoor: return "eUODOP_AddOutDoor";
        case EUpdateOutDoorOP::eUODOP_UnlockOutDoor: return "eUODOP_UnlockOutDoor";
        case EUpdateOutDoorOP::eUODOP_UpdateOutDoor: return "eUODOP_UpdateOutDoor";
        case EUpdateOutDoorOP::eUODOP_RemoveOutDoor: return "eUODOP_RemoveOutDoor";
    }
    return nullptr;
}

void UpdateOutDoorData::OnUpdateOutDoorData(lua_State* L) {
    ZY_HOTFIX_S("UpdateOutDoorData.OnUpdateOutDoorData", L);
    const auto op = static_cast<EUpdateOutDoorOP>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaTableGuard guard(L, "OutDoorInfo");
    // Holds for every operation but entering, which swaps in its own code. The first load
    // therefore refreshes the outing screens too; what sets it apart is the isInit flag its reader
    // passes on.
    ERefresh refresh = ERefresh::eER_OutDoor;
    switch (op) {
        case EUpdateOutDoorOP::eUODOP_NoNotifyUpdate:
            LuaHelper::GetListFields(L, &UpdateOutDoorData::InitGetOutDoor);
            break;
        case EUpdateOutDoorOP::eUODOP_EnterOutDoor:
            EnterOutDoor(L);
            refresh = ERefresh::eER_EnterOutDoor;
            break;
        case EUpdateOutDoorOP::eUODOP_AddOutDoor:
        case EUpdateOutDoorOP::eUODOP_UnlockOutDoor:
        case EUpdateOutDoorOP::eUODOP_UpdateOutDoor:
            LuaHelper::GetListFields(L, &UpdateOutDoorData::GetOutDoor);
            break;
        case EUpdateOutDoorOP::eUODOP_RemoveOutDoor:
            LuaHelper::GetListFields(L, &UpdateOutDoorData::RemoveOutDoor);
            break;
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            // Leaves before the refresh, since an unknown operation has written nothing to the
            // store.
            return;
    }
    guard.ClearLuaState();
    UIManager::OnRefresh(refresh, nullptr);
}

void UpdateOutDoorData::InitGetOutDoor(lua_State* L) {
    ZY_HOTFIX_S("UpdateOutDoorData.InitGetOutDoor", L);
    ReadOutDoor(L, true);
}

void UpdateOutDoorData::GetOutDoor(lua_State* L) {
    ZY_HOTFIX_S("UpdateOutDoorData.GetOutDoor", L);
    ReadOutDoor(L, false);
}

void UpdateOutDoorData::EnterOutDoor(lua_State* L) {
    ZY_HOTFIX_S("UpdateOutDoorData.EnterOutDoor", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (!DB::IsValid()) return;
    DB::OutDoor()->SetEnterOutDoorID(id);
}

void UpdateOutDoorData::RemoveOutDoor(lua_State* L) {
    ZY_HOTFIX_S("UpdateOutDoorData.RemoveOutDoor", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (!DB::IsValid()) return;
    DB::OutDoor()->RemoveOutDoorData(id);
}

// Both list readers end here and differ only in isInit. With no valid store the record is dropped,
// yet the refresh in OnUpdateOutDoorData still goes out.
void UpdateOutDoorData::ReadOutDoor(lua_State* L, bool isInit) {
    ZY_HOTFIX_S("UpdateOutDoorData.ReadOutDoor", L, isInit);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const bool isLock = LuaHelper::GetValue<bool>(L, "IsLock");
    const bool hasSeen = LuaHelper::GetValue<bool>(L, "HasSeen");
    if (!DB::IsValid()) return;
    DB::OutDoor()->AddOutDoorData(isInit, id, isLock, hasSeen);
}
