#pragma once
// Flow 40, the favor of the four male leads (script table "FavorInfo"): 0 the
// levels and points of all four, 1 a favor level-up.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateFavorOP : int32_t { eUFOP_UpdateFavor = 0, eUFOP_FavorLevelUp = 1 };
}  // namespace ZyNetwork

class UpdateFavorData {
public:
    static void OnUpdateFavorData(lua_State* L);
    static void GetFavor(lua_State* L);
    static void GetFavorLevelUp(lua_State* L);
};
