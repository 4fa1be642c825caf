#pragma once
// Flow 67, the home furniture (script table "FurnitureInfo"). Operation 1 walks
// owned items ("ID", "Amount"); 2 reads the layout from the table itself, a
// missing place reading as 0. No screen is told.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {

enum class EUpdateFurnitureOP : int32_t {
    eUFOP_None = 0,
    eUFOP_UpdateFurnitureData = 1,
    eUFOP_UpdateFurnitureLayoutData = 2,
};
const char* ToString(EUpdateFurnitureOP op);

}  // namespace ZyNetwork

class UpdateFurnitureData {
public:
    static void OnUpdateFurnitureData(lua_State* L);

    // Record readers (one record at the stack top).
    static void UpdateFurniture(lua_State* L);
    static void UpdateFurnitureLayout(lua_State* L);
};
