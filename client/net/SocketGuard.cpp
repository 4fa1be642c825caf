#include "client/net/SocketGuard.h"

#include <lua.hpp>

#include <cstring>

#include "engine/web/LocalOnly.h"

extern "C" int luaopen_socket_core(lua_State* L);

namespace {

// Upvalues: 1 LuaSocket's own function, 2 the index of its address argument.
// [-0, +n] the original's results, or nil and the unreachable error of LuaSocket.
int GuardedCall(lua_State* L) {
    const int at = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
    if (engine::LocalOnly::Enabled() && at <= lua_gettop(L) && lua_isstring(L, at)) {
        lua_pushvalue(L, at);  // a number argument stays a number for LuaSocket
        size_t len = 0;
        const char* address = lua_tolstring(L, -1, &len);
        // "*" takes a udp socket's peer away; it reaches nothing.
        const bool allowed = (len == 1 && address[0] == '*') ||
                             engine::LocalOnly::HostAllowed(std::string_view(address, len));
        lua_pop(L, 1);
        if (!allowed) {
            lua_pushnil(L);
            lua_pushliteral(L, "network is unreachable");
            return 2;
        }
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// [-0, +0] Wraps t[name] (t at index) when it is a function.
void Wrap(lua_State* L, int index, const char* name, int addressArg) {
    lua_getfield(L, index, name);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushinteger(L, addressArg);
    lua_pushcclosure(L, &GuardedCall, 2);
    lua_setfield(L, index < 0 ? index - 1 : index, name);
}

// [-0, +0] The methods of one of LuaSocket's classes (their metatable's __index).
void WrapClass(lua_State* L, const char* cls) {
    luaL_getmetatable(L, cls);
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "__index");
        if (lua_istable(L, -1)) {
            const int methods = lua_gettop(L);
            Wrap(L, methods, "connect", 2);
            Wrap(L, methods, "setpeername", 2);
            Wrap(L, methods, "sendto", 3);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

}  // namespace

int OpenGuardedSocketCore(lua_State* L) {
    const int base = lua_gettop(L);
    const int n = luaopen_socket_core(L);
    if (n < 1 || !lua_istable(L, base + 1)) return n;
    const int module = base + 1;
    Wrap(L, module, "connect", 1);
    lua_getfield(L, module, "dns");
    if (lua_istable(L, -1)) {
        const int dns = lua_gettop(L);
        for (const char* f : {"toip", "tohostname", "getaddrinfo", "getnameinfo"}) Wrap(L, dns, f, 1);
    }
    lua_pop(L, 1);
    for (const char* cls : {"tcp{master}", "tcp{client}", "tcp{server}", "udp{unconnected}", "udp{connected}"})
        WrapClass(L, cls);
    return n;
}
