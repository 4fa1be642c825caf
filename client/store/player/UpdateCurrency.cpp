/*
 * Replaces the player's currency balances with those in a script table: the entry collects them
 * into a zeroed array, empties the stack, stores the array whole and refreshes the player bar and
 * the currency display.
 */
#include "client/store/player/UpdateCurrency.h"

#include <lua.hpp>

#include "client/net/LuaHelper.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlayerFlows.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

void UpdateCurrency::OnUpdateCurrency(lua_State* L) {
    ZY_HOTFIX_S("UpdateCurrency.OnUpdateCurrency", L);
    LuaHelper::SetTable(L, "PlayerInfoData");
    std::array<int32_t, CharData::kCurrencyCount> currency{};
    ReadCurrencyList(L, currency);
    LuaHelper::PopStack(L);
    LuaHelper::ClearStack();  // every reader of the script stack leaves it empty
    if (DB::IsValid()) DB::Char()->GetCharData()->Currency = currency;
    PlayerFlows::RefreshPlayerBar();
    PlayerFlows::RefreshIfManager(ERefresh::eER_UpdateCurrency);
}

void UpdateCurrency::ReadCurrencyList(lua_State* L, std::array<int32_t, 15>& currency) {
    ZY_HOTFIX_S("UpdateCurrency.ReadCurrencyList", L);
    LuaHelper::SetField(L, "CurrencyList");
    // Without a list the array stays as the caller passed it, which is all zeros for the entry
    // above.
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    if (!lua_checkstack(L, 3)) throw LuaException("stack overflow");
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        const int32_t value = LuaHelper::GetValue<int32_t>(L, -1);
        const int32_t key = LuaHelper::GetValue<int32_t>(L, -2);  // an integer read: the key stays as it is
        if (key < 0 || key >= static_cast<int32_t>(currency.size()))
            engine::Debug::LogWarning(engine::Format("UpdateCurrency: currency slot {0} outside 0 to 14 skipped", key));
        else
            currency[static_cast<size_t>(key)] = value;
        // Drops the value and keeps the key, which lua_next needs to find the following pair.
        lua_pop(L, 1);
    }
    // Removes the list itself, leaving the caller's table on top again.
    lua_pop(L, 1);
}
