#pragma once
// Flow 52, the gacha counters (script table "GachaCounterInfo"): counters
// (operation 1) and discount windows (operation 2), each then refresh 78.
#include <cstdint>
#include <string>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateGachaCounterOP : int32_t {
    eUGCOP_None = 0,
    eUGCOP_UpdateCounter = 1,
    eUGCOP_UpdateDiscount = 2,
};
}  // namespace ZyNetwork

class UpdateGachaCounterData {
public:
    static void OnUpdateGachaCounterData(lua_State* L);
    static void GetGachaCounter(lua_State* L);
    static void GetGachaDiscount(lua_State* L);
    static std::string OperatorName(int32_t op);
};
