#pragma once
// Flow 39, the outing events (script table "OutDoorInfo": "ID", "IsLock",
// "HasSeen"). Operation 0 is the first load, silent; 2, 3 and 4 add or update
// events, a new one announced by the outing notice; 5 removes; 1 names the
// outing the server lets the player enter (the table itself is its record).
#include <cstdint>

struct lua_State;

namespace ZyNetwork {

enum class EUpdateOutDoorOP : int32_t {
    eUODOP_NoNotifyUpdate = 0,
    eUODOP_EnterOutDoor = 1,
    eUODOP_AddOutDoor = 2,
    eUODOP_UnlockOutDoor = 3,
    eUODOP_UpdateOutDoor = 4,
    eUODOP_RemoveOutDoor = 5,
};
const char* ToString(EUpdateOutDoorOP op);

}  // namespace ZyNetwork

class UpdateOutDoorData {
public:
    static void OnUpdateOutDoorData(lua_State* L);

    // Record readers (one record at the stack top).
    static void InitGetOutDoor(lua_State* L);
    static void GetOutDoor(lua_State* L);
    static void EnterOutDoor(lua_State* L);
    static void RemoveOutDoor(lua_State* L);

private:
    static void ReadOutDoor(lua_State* L, bool isInit);
};
