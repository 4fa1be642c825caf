#pragma once
// The native network core's C entry points, as the client binds them.
//
// One Lua state, one connection per server type (1 login, 2 world), non-blocking
// TCP. Connection events and received messages are queued while the core polls and
// are handed to the scripts only inside CsUpdateEventQueue. The Lua-side API the
// scripts use is documented where it is registered (NetCore.cpp).
#include <cstdint>

struct lua_State;

extern "C" {

// (text, length in bytes, source kind: 0 client, 1 network core, 2 scripts)
typedef void (*cpp_log_callback)(const char* text, int length, int kind);
// (0 busy: a connection is being opened, 1 idle)
typedef void (*net_processing_callback)(int state);
// The client's module runner: finds the named module script and runs it on the state.
// Returns the number of values it left on the stack (0 for a script), -1 when the
// module failed, -3 when no module of that name exists.
typedef int (*lua_module_runner)(lua_State* L, const char* name);

void CsInitNetworkCore(lua_State* L, const char* dataPath);
void CsUpdateEventQueue(float time);
void CsCloseServerConnection(int serverType);
void CsReleaseNetworkCore(lua_State* L);
void CsSendCommandRequest(int serverType, int id);
void luaActiveCustomLoadModule(lua_State* L);
void set_cpp_log_callback(cpp_log_callback callback);
void set_native_netprocessing(net_processing_callback callback);
void set_lua_module_runner(lua_module_runner runner);

}  // extern "C"

namespace zynative {
// Native log lines go through the installed callback; nothing without one.
void NativeLog(int kind, const char* text, int length);
void NativeLogf(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Message handler of calls into the scripts (lua_pcall's errfunc): the error text with
// debug.traceback below it; a non-text error, or a state without debug.traceback, is
// passed on as it stands.
int Traceback(lua_State* L);
}  // namespace zynative
