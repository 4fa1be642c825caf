/*
 * Copies furniture messages from the script side into the furniture store. The handler takes the
 * operation number from Lua stack slot 2, opens the table under a guard, then either walks a list
 * with UpdateFurniture or lets UpdateFurnitureLayout read the table directly. Both readers take
 * their fields off the stack first and reach for the store last, so a message that comes while
 * DB::IsValid() is false is read and dropped.
 */
#include "client/store/social/UpdateFurnitureData.h"

#include "client/common/EnumText.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/social/FurnitureDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateFurnitureOP;

// A number outside the enum matches no case and gives nullptr, so the result must be checked
// before it is used as text.
const char* ZyNetwork::ToString(EUpdateFurnitureOP op) {
    switch (op) {
        case EUpdateFurnitureOP::eUFOP_None: return "eUFOP_None";
        case EUpdateFurnitureOP::eUFOP_UpdateFurnitureData: return "eUFOP_UpdateFurnitureData";
        case EUpdateFurnitureOP::eUFOP_UpdateFurnitureLayoutData: return "eUFOP_UpdateFurnitureLayoutData";
    }
    return nullptr;
}

void UpdateFurnitureData::OnUpdateFurnitureData(lua_State* L) {
    ZY_HOTFIX_S("UpdateFurnitureData.OnUpdateFurnitureData", L);
    // The cast checks no range; a number the enum does not know travels on to the default branch.
    const auto op = static_cast<EUpdateFurnitureOP>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaTableGuard guard(L, "FurnitureInfo");
    switch (op) {
        case EUpdateFurnitureOP::eUFOP_UpdateFurnitureData:
            LuaHelper::GetListFields(L, &UpdateFurnitureData::UpdateFurniture);
            break;
        case EUpdateFurnitureOP::eUFOP_UpdateFurnitureLayoutData:
            UpdateFurnitureLayout(L);
            break;
        // eUFOP_None has no case of its own, so operation 0 is logged here just like an unknown
        // number.
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            break;
    }
}

void UpdateFurnitureData::UpdateFurniture(lua_State* L) {
    ZY_HOTFIX_S("UpdateFurnitureData.UpdateFurniture", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t amount = LuaHelper::GetValue<int32_t>(L, "Amount");
    if (!DB::IsValid()) return;
    DB::Furniture()->UpdateFurnitureData(id, amount);
}

void UpdateFurnitureData::UpdateFurnitureLayout(lua_State* L) {
    ZY_HOTFIX_S("UpdateFurnitureData.UpdateFurnitureLayout", L);
    // Every place is read, so one the message lacks becomes 0, not its default.
    FurnitureLayoutData layout;
    layout.m_Wall = LuaHelper::GetValue<int32_t>(L, "Wall");
    layout.m_Floor = LuaHelper::GetValue<int32_t>(L, "Floor");
    layout.m_Window = LuaHelper::GetValue<int32_t>(L, "Window");
    layout.m_Carpet = LuaHelper::GetValue<int32_t>(L, "Carpet");
    layout.m_Sofa = LuaHelper::GetValue<int32_t>(L, "Sofa");
    layout.m_Showcase = LuaHelper::GetValue<int32_t>(L, "Showcase");
    layout.m_Wardrobe = LuaHelper::GetValue<int32_t>(L, "Wardrobe");
    layout.m_Bed = LuaHelper::GetValue<int32_t>(L, "Bed");
    layout.m_WallDecoration = LuaHelper::GetValue<int32_t>(L, "WallDecoration");
    layout.m_Desk = LuaHelper::GetValue<int32_t>(L, "Desk");
    layout.m_Bookcase = LuaHelper::GetValue<int32_t>(L, "Bookcase");
    layout.m_Decoration = LuaHelper::GetValue<int32_t>(L, "Decoration");
    if (!DB::IsValid()) return;
    // The twelve places are gathered in one local and handed over in a single call, so the store
    // is not touched while the layout is still partly read.
    DB::Furniture()->UpdateFurnitureLayoutData(layout);
}
