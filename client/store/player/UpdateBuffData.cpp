/*
 * Applies card buff changes from the script to the buff store: the entry picks a reader by
 * operation, and the reader handles one record at a time, adding an amount or dropping the buff by
 * its id.
 */
#include "client/store/player/UpdateBuffData.h"

#include "client/common/EnumText.h"
#include "client/net/LuaHelper.h"
#include "client/store/core/DB.h"
#include "client/store/player/BuffDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

// Pops the table and empties the stack when the entry ends, also when a reader fails.
struct PopOnExit {
    lua_State* L;
    ~PopOnExit() {
        LuaHelper::PopStack(L);
        LuaHelper::ClearStack();
    }
};

}  // namespace

void UpdateBuffData::OnUpdateBuffData(lua_State* L) {
    ZY_HOTFIX_S("UpdateBuffData.OnUpdateBuffData", L);
    const auto op = static_cast<EUpdateBuffOP>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaHelper::SetTable(L, "BuffInfo");
    // Constructed only after SetTable has returned, so a push that throws is not answered with a
    // pop.
    PopOnExit pop{L};
    switch (op) {
        case EUpdateBuffOP::eUBOP_UpdateBuff: LuaHelper::GetListFields(L, &UpdateBuffData::UpdateBuff); break;
        case EUpdateBuffOP::eUBOP_RemoveBuff: LuaHelper::GetListFields(L, &UpdateBuffData::RemoveBuff); break;
        default: engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op))); break;
    }
}

void UpdateBuffData::UpdateBuff(lua_State* L) {
    ZY_HOTFIX_S("UpdateBuffData.UpdateBuff", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    // Both fields are read first; without a store root the record is dropped without a log line.
    if (DB::IsValid()) DB::Buff()->AddBuff(id, amount);
}

void UpdateBuffData::RemoveBuff(lua_State* L) {
    ZY_HOTFIX_S("UpdateBuffData.RemoveBuff", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Buff()->RemoveBuff(id);
}
