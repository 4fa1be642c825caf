// The module loader that luaActiveCustomLoadModule switches on: a searcher in
// package.loaders, right after the preload searcher, that hands `require` to the
// client's module runner (the function behind "lua_LoadModule").
//
// These are C-style frames on purpose: they raise Lua errors, so nothing with a
// destructor may live in them.
#include <lua.hpp>

#include "native/netcore/NetCore.h"

namespace {

lua_module_runner g_Runner = nullptr;

int ReturnUpvalue(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    return 1;
}

int Searcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    if (!g_Runner) {
        lua_pushliteral(L, "\n\tno module runner installed");
        return 1;
    }
    const int top = lua_gettop(L);
    const int n = g_Runner(L, name);
    if (n == -3) {
        lua_settop(L, top);
        lua_pushfstring(L, "\n\tno script '%s' in the script bundle", name);
        return 1;
    }
    if (n < 0) {
        lua_settop(L, top);
        return luaL_error(L, "module '%s' failed to run", name);
    }
    // The module ran now; require gets its first value (or true) from the loader.
    if (lua_gettop(L) == top) lua_pushboolean(L, 1);
    lua_settop(L, top + 1);
    lua_pushcclosure(L, ReturnUpvalue, 1);
    return 1;
}

}  // namespace

extern "C" {

void set_lua_module_runner(lua_module_runner runner) { g_Runner = runner; }

void luaActiveCustomLoadModule(lua_State* L) {
    if (!L) return;
    const int top = lua_gettop(L);
    lua_getfield(L, LUA_GLOBALSINDEX, "package");
    if (!lua_istable(L, -1)) {
        lua_settop(L, top);
        return;
    }
    lua_getfield(L, -1, "loaders");
    if (!lua_istable(L, -1)) {
        lua_settop(L, top);
        return;
    }
    const int loaders = lua_gettop(L);
    const int n = static_cast<int>(lua_objlen(L, loaders));
    for (int i = n; i >= 2; --i) {  // shift every searcher after the preload one up by one
        lua_rawgeti(L, loaders, i);
        lua_rawseti(L, loaders, i + 1);
    }
    lua_pushcfunction(L, Searcher);
    lua_rawseti(L, loaders, n >= 1 ? 2 : 1);
    lua_settop(L, top);
}

}  // extern "C"
