/*
 * Records unlocked memories sent by the script side. Both operations walk the same list, and each
 * record is checked against the memory store before it is added, so a message can be repeated
 * without adding anything twice.
 */
#include "client/store/player/UpdateMemoryData.h"

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/player/MemoryDB.h"
#include "client/store/player/PlayerFlows.h"
#include "engine/core/HotPatch.h"

using ZyNetwork::EUpdateMemoryOP;

void UpdateMemoryData::OnUpdateMemoryData(lua_State* L) {
    ZY_HOTFIX_S("UpdateMemoryData.OnUpdateMemoryData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "MemoryInfo");
    switch (static_cast<EUpdateMemoryOP>(op)) {
        case EUpdateMemoryOP::eUMOP_Notify:
        case EUpdateMemoryOP::eUMOP_UpdateMemory: LuaHelper::GetListFields(L, &UpdateMemoryData::GetMemoryInfo); break;
        default: PlayerFlows::LogUnmaintained(op, {{0, "eUMOP_Notify"}, {1, "eUMOP_UpdateMemory"}}); break;
    }
}

void UpdateMemoryData::GetMemoryInfo(lua_State* L) {
    ZY_HOTFIX_S("UpdateMemoryData.GetMemoryInfo", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (!DB::IsValid()) return;
    MemoryDB* memory = DB::Memory();
    // With 3 already unlocked, a list of 3 and 8 adds only 8.
    if (!memory->IsUnlock(id)) memory->AddUnlock(id);
}
