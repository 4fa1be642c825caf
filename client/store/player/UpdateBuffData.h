#pragma once
// Flow 42, card buffs (script table "BuffInfo", pushed and popped by hand): op 0
// adds amounts to the held ones, op 1 removes buffs, others are logged. No
// refresh follows; the stack is empty afterwards on every path.
struct lua_State;

class UpdateBuffData {
public:
    static void OnUpdateBuffData(lua_State* L);
    static void UpdateBuff(lua_State* L);
    static void RemoveBuff(lua_State* L);
};
