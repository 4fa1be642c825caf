/*
 * Moves favor messages from the script side into the character store and shows a level-up. One
 * operation reads a level and a point count for each lead and writes them together; the other
 * stores the old and new level first and then picks one of three ways to present them. The script
 * table is read in full before the store is touched.
 */
#include "client/store/player/UpdateFavorData.h"

#include <string>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlayerFlows.h"
#include "client/store/player/PlayerServices.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"

using ZyNetwork::EUpdateFavorOP;

namespace {
constexpr int32_t kLeads = 4;
}

void UpdateFavorData::OnUpdateFavorData(lua_State* L) {
    ZY_HOTFIX_S("UpdateFavorData.OnUpdateFavorData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "FavorInfo");
    switch (static_cast<EUpdateFavorOP>(op)) {
        case EUpdateFavorOP::eUFOP_UpdateFavor: GetFavor(L); break;
        case EUpdateFavorOP::eUFOP_FavorLevelUp: GetFavorLevelUp(L); break;
        default: PlayerFlows::LogUnmaintained(op, {{0, "eUFOP_UpdateFavor"}, {1, "eUFOP_FavorLevelUp"}}); break;
    }
}

void UpdateFavorData::GetFavor(lua_State* L) {
    ZY_HOTFIX_S("UpdateFavorData.GetFavor", L);
    int32_t level[kLeads];
    int32_t favor[kLeads];
    for (int32_t i = 0; i < kLeads; ++i) {
        // Field names count from 1: i = 0 reads Char1Level and Char1Favor, i = 3 reads Char4Level
        // and Char4Favor.
        const std::string n = std::to_string(i + 1);
        level[i] = LuaHelper::GetValue<int32_t>(L, ("Char" + n + "Level").c_str());
        favor[i] = LuaHelper::GetValue<int32_t>(L, ("Char" + n + "Favor").c_str());
    }
    if (!DB::IsValid()) return;
    for (int32_t i = 0; i < kLeads; ++i) DB::Char()->UpdateRelation(ECharType::ECT_Man, i + 1, level[i], favor[i]);
}

void UpdateFavorData::GetFavorLevelUp(lua_State* L) {
    ZY_HOTFIX_S("UpdateFavorData.GetFavorLevelUp", L);
    const int32_t actor = LuaHelper::GetValue<int32_t>(L, "MainActorType");
    const int32_t oriLevel = LuaHelper::GetValue<int32_t>(L, "OriLevel");
    const int32_t nowLevel = LuaHelper::GetValue<int32_t>(L, "NowLevel");
    if (DB::IsValid()) DB::Char()->FavorLevelUp().UpdateFavorLevelUpData(actor, oriLevel, nowLevel);
    // The first match wins: a running line system gets the signal, otherwise a missing window is
    // opened, otherwise the open one is refreshed. The store is written before this, so whichever
    // shows can read the new levels.
    if (LineSystemService::IsRunning.Call(false)) {
        LineSystemService::SetFavorLevelUp.Call();
        return;
    }
    if (!UIManager::GetWindowUI(UIName::EUI::window_favor_lv)) {
        FavorWindowService::OpenFavorLevel.Call();
        return;
    }
    PlayerFlows::Refresh(ERefresh::eER_FavorLevelUp);
}
