#pragma once
// Holds a feature's global table on the stack for a flow handler and empties the
// stack when the handler is done, on every path:
//
//   LuaTableGuard guard(L, "CardInfo");      // pushes the global (nil when missing)
//   LuaHelper::GetListFields(L, ReadCard);
//   guard.ClearLuaState();                   // before telling the screens; later calls do nothing
struct lua_State;

class LuaTableGuard {
public:
    LuaTableGuard(lua_State* L, const char* tableName);
    ~LuaTableGuard() { Dispose(); }
    LuaTableGuard(const LuaTableGuard&) = delete;
    LuaTableGuard& operator=(const LuaTableGuard&) = delete;

    // The first time only: pops the table and empties the bridge's stack.
    void ClearLuaState();
    void Dispose() { ClearLuaState(); }

    lua_State* m_LuaState;
    bool m_IsClear = false;
};
