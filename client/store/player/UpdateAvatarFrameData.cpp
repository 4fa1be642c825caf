/*
 * Takes the avatar frames named in a script table into the player's store: the entry reads the
 * operation from stack slot 2, then has the list walker call the reader, which adds one frame id
 * per record.
 */
#include "client/store/player/UpdateAvatarFrameData.h"

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/player/AvatarFrameDB.h"
#include "client/store/player/PlayerFlows.h"
#include "engine/core/HotPatch.h"

using ZyNetwork::EUpdateAvatarFrameOP;

void UpdateAvatarFrameData::OnUpdateAvatarFrameData(lua_State* L) {
    ZY_HOTFIX_S("UpdateAvatarFrameData.OnUpdateAvatarFrameData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    {
        LuaTableGuard guard(L, "AvatarFrameInfo");
        if (static_cast<EUpdateAvatarFrameOP>(op) == EUpdateAvatarFrameOP::eUAFOP_UpdateAvatarFrame)
            LuaHelper::GetListFields(L, &UpdateAvatarFrameData::GetAvatarFrame);
        else
            PlayerFlows::LogUnmaintained(op, {{0, "eUAFOP_None"}, {1, "eUAFOP_UpdateAvatarFrame"}});
    }
    // The guard lives in the inner scope, so it is already gone when the refresh runs; a logged
    // unknown operation arrives here too.
    PlayerFlows::RefreshIfManager(ERefresh::eER_None);
}

void UpdateAvatarFrameData::GetAvatarFrame(lua_State* L) {
    ZY_HOTFIX_S("UpdateAvatarFrameData.GetAvatarFrame", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (!DB::IsValid()) return;
    DB::AvatarFrame()->AddAvatarFrame(id);
}
