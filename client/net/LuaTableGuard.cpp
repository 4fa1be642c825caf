#include "client/net/LuaTableGuard.h"

#include "client/net/LuaHelper.h"

LuaTableGuard::LuaTableGuard(lua_State* L, const char* tableName) : m_LuaState(L) {
    try {
        LuaHelper::SetTable(L, tableName);
    } catch (...) {
        // The guard owns nothing yet; the handler sees no table and the stack is emptied.
        m_IsClear = true;
        LuaHelper::ClearStack();
        throw;
    }
}

void LuaTableGuard::ClearLuaState() {
    if (m_IsClear) return;
    m_IsClear = true;
    if (m_LuaState) LuaHelper::PopStack(m_LuaState);
    LuaHelper::ClearStack();
}
