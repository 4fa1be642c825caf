#pragma once
// LuaSocket's core module as the scripts get it: opened as LuaSocket ships it, with its
// outgoing calls (tcp connect, udp peer and sendto, the global connect, the name
// look-ups) behind the local-only check of engine/web/LocalOnly.h. Outside the mode
// every call goes straight to LuaSocket.
struct lua_State;

// A lua_CFunction: [-0, +n] the module's results, as luaopen_socket_core leaves them.
int OpenGuardedSocketCore(lua_State* L);
