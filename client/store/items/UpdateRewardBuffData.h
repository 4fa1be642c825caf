#pragma once
// Flow 58, reward buffs (script table "RewardBuffInfo", held by a table guard):
// op 0 stores the buffs of event groups in the buff store and adds them to its
// lookup, op 1 removes groups and then rebuilds the lookup once, ops 2 and 3
// clear and add the buff definitions of the welfare store; others are logged
// with their number. No refresh follows.
#include <cstdint>

struct lua_State;

enum class EUpdateRewardBuffOP : int32_t {
    eURBOP_UpdateRewardBuff = 0,
    eURBOP_RemoveGroup = 1,
    eURBOP_ClearRewardBuffQueryData = 2,
    eURBOP_UpdateRewardBuffQueryData = 3,
};

class UpdateRewardBuffData {
public:
    static void OnUpdateRewardBuffData(lua_State* L);
    static void UpdateRewardBuff(lua_State* L);
    static void RemoveGroup(lua_State* L);
    static void UpdateRewardBuffQueryData(lua_State* L);
};
