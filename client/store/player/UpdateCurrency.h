#pragma once
// Flow 7, the currency balances (script table "PlayerInfoData", field
// "CurrencyList": slot index -> balance, no operation). The balances are
// replaced whole: a slot the list does not name is 0.
#include <array>
#include <cstdint>

struct lua_State;

class UpdateCurrency {
public:
    static void OnUpdateCurrency(lua_State* L);
    // The pairs of the field at the table on top into the slots; a key outside
    // them is logged and skipped.
    static void ReadCurrencyList(lua_State* L, std::array<int32_t, 15>& currency);
};
