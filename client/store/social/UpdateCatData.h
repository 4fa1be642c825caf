#pragma once
// Flow 38, the pet (script table "CatInfo"). Each operation writes the pet store
// from its records, then tells the pet screens and the home screen; operation 2
// also moves the outing countdown (a server time: the next outing event's end)
// and 9 arms the treasure countdown. Operations 1, 6, 8 and 11 read one record,
// the table itself; the others walk its elements. The stack is left empty on
// every path.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {

enum class EUpdateCatOP : int32_t {
    eUCOP_None = 0,
    eUCOP_UpdatePlayerPetData = 1,
    eUCOP_UpdatePet = 2,
    eUCOP_UpdatePetEventRecord = 3,
    eUCOP_RemovePetEventRecord = 4,
    eUCOP_UpdatePetOutdoorReward = 5,
    eUCOP_RemovePetOutdoorReward = 6,
    eUCOP_UpdatePetInnerReward = 7,
    eUCOP_RemovePetInnerReward = 8,
    eUCOP_UpdatePetTreasure = 9,
    eUCOP_CatDialogEvent = 10,
    eUCOP_WatchCatDialogEvent = 11,
    eUCOP_UpdatePetExterior = 12,
};
// The member's name, or nothing for a value no member has.
const char* ToString(EUpdateCatOP op);

class UpdateCatData {
public:
    static void OnUpdateCatData(lua_State* L);

    // Record readers: one record at the stack top; they write only while the store root exists.
    static void UpdatePlayerPetData(lua_State* L);
    static void UpdatePet(lua_State* L);
    static void UpdatePetEventRecord(lua_State* L);
    static void RemovePetEventRecord(lua_State* L);
    static void UpdatePetOutdoorReward(lua_State* L);
    static void RemovePetOutdoorReward(lua_State* L);
    static void UpdatePetInnerReward(lua_State* L);
    static void RemovePetInnerReward(lua_State* L);
    static void UpdatePetTreasure(lua_State* L);
    static void AddCatDialogEvent(lua_State* L);
    static void WatchCatDialogEvent(lua_State* L);
    static void UpdatePetExterior(lua_State* L);
};

}  // namespace ZyNetwork
