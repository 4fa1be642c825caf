#include "native/netcore/NetCore.h"

#include <lua.hpp>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "native/netcore/TcpLink.h"
#include "native/netcore/WireCodec.h"
#include "native/sandbox/Sandbox.h"

// The Lua-side API of the network core, the global table "netcore":
//
//   netcore.connect(type, host, port) -> true | nil, err   start connecting (type 1 login, 2 world);
//                                                          the result arrives as an event
//   netcore.send(type, cmd, value)    -> true | nil, err   one frame: command 0..65535 and any value
//                                                          of nil, booleans, numbers, strings, tables
//   netcore.close(type)                                    close at once; no event follows
//   netcore.status(type)              -> "idle" | "connecting" | "connected"
//   netcore.log(text)                                      a script log line (source kind 2)
//   netcore.time()                    -> the time handed to the current or last pump
//   netcore.datapath()                -> the client's data folder
//
// Inside each CsUpdateEventQueue, and only there, the core calls the global functions
//   OnNetEvent(type, "connected")
//   OnNetEvent(type, "failed", reason)      the connect did not succeed
//   OnNetEvent(type, "closed", reason)      the peer or the client closed the connection
//   OnNetEvent(type, "message", cmd, value)
// in the order the events happened, then OnNetTick(time) once. Errors in them are logged
// (source kind 1) and the pump goes on.

namespace zynative {

namespace {

constexpr int kTypes = 3;  // index 1 login, 2 world

struct QueuedEvent {
    enum Kind { Connected, Failed, Closed, Message };
    int type;
    uint32_t generation;
    Kind kind;
    uint16_t cmd;
    std::string data;  // reason or message body
};

struct Core {
    lua_State* L = nullptr;
    std::string dataPath;
    TcpLink links[kTypes];
    std::vector<QueuedEvent> queue;
    std::vector<QueuedEvent> delivering;
    std::vector<TcpLink::Frame> frames;
    std::string sendBuffer;
    float time = 0;
    int reported = 1;  // the client starts idle
    bool pumping = false;
    int tracebackRef = LUA_NOREF;
};

Core& C() {
    static Core* core = new Core();  // lives for the process, like the phone's library
    return *core;
}

cpp_log_callback g_Log = nullptr;
net_processing_callback g_Processing = nullptr;

bool ValidType(lua_Integer t) { return t >= 1 && t < kTypes; }

const char* StatusName(TcpLink::State s) {
    switch (s) {
        case TcpLink::State::Connecting: return "connecting";
        case TcpLink::State::Connected: return "connected";
        default: return "idle";
    }
}

// --- Lua functions. Argument errors are raised before any C++ object lives in the frame.

int DoConnect(lua_State* L, int type, const char* host, int port) {
    std::string error;
    if (!C().links[type].Connect(host, port, error)) {
        lua_pushnil(L);
        lua_pushstring(L, error.c_str());
        return 2;
    }
    lua_pushboolean(L, 1);
    return 1;
}

int LConnect(lua_State* L) {
    const lua_Integer type = luaL_checkinteger(L, 1);
    const char* host = luaL_checkstring(L, 2);
    const lua_Integer port = luaL_checkinteger(L, 3);
    if (!ValidType(type)) return luaL_argerror(L, 1, "server type 1 or 2 expected");
    return DoConnect(L, static_cast<int>(type), host, static_cast<int>(port));
}

int DoSend(lua_State* L, int type, uint16_t cmd) {
    Core& c = C();
    std::string error;
    c.sendBuffer.clear();
    if (!wire::EncodeFrame(L, cmd, 3, c.sendBuffer, error) ||
        !c.links[type].Send(c.sendBuffer.data(), c.sendBuffer.size(), error)) {
        lua_pushnil(L);
        lua_pushstring(L, error.c_str());
        return 2;
    }
    lua_pushboolean(L, 1);
    return 1;
}

int LSend(lua_State* L) {
    const lua_Integer type = luaL_checkinteger(L, 1);
    const lua_Integer cmd = luaL_checkinteger(L, 2);
    if (!ValidType(type)) return luaL_argerror(L, 1, "server type 1 or 2 expected");
    if (cmd < 0 || cmd > 65535) return luaL_argerror(L, 2, "command 0..65535 expected");
    lua_settop(L, 3);
    return DoSend(L, static_cast<int>(type), static_cast<uint16_t>(cmd));
}

int LClose(lua_State* L) {
    const lua_Integer type = luaL_checkinteger(L, 1);
    if (!ValidType(type)) return luaL_argerror(L, 1, "server type 1 or 2 expected");
    C().links[type].Close();
    return 0;
}

int LStatus(lua_State* L) {
    const lua_Integer type = luaL_checkinteger(L, 1);
    if (!ValidType(type)) return luaL_argerror(L, 1, "server type 1 or 2 expected");
    lua_pushstring(L, StatusName(C().links[type].state()));
    return 1;
}

int LLog(lua_State* L) {
    size_t len = 0;
    const char* text = luaL_checklstring(L, 1, &len);
    NativeLog(2, text, static_cast<int>(len));
    return 0;
}

int LTime(lua_State* L) {
    lua_pushnumber(L, C().time);
    return 1;
}

int LDataPath(lua_State* L) {
    lua_pushlstring(L, C().dataPath.data(), C().dataPath.size());
    return 1;
}

const luaL_Reg kApi[] = {
    {"connect", LConnect}, {"send", LSend},   {"close", LClose},       {"status", LStatus},
    {"log", LLog},         {"time", LTime},   {"datapath", LDataPath}, {nullptr, nullptr},
};

void ReportProcessing() {
    Core& c = C();
    int state = 1;
    for (int t = 1; t < kTypes; ++t)
        if (c.links[t].state() == TcpLink::State::Connecting) state = 0;
    if (state == c.reported) return;
    c.reported = state;
    if (g_Processing) g_Processing(state);
}

// Calls a global script function with `nargs` values already pushed above it; the
// stack is set back to `base` afterwards. The call has the budget of any call from
// the client into the scripts.
void CallScript(lua_State* L, int base, const char* name, int nargs) {
    Core& c = C();
    lua_rawgeti(L, LUA_REGISTRYINDEX, c.tracebackRef);
    lua_insert(L, base + 1);
    zysandbox::Budget budget(L, zysandbox::kScriptCallBudget, zysandbox::kScriptCallBudgetMessage);
    if (lua_pcall(L, nargs, 0, base + 1) != 0) {
        const char* msg = lua_tostring(L, -1);
        NativeLogf(1, "%s failed: %s", name, msg ? msg : "(no message)");
    }
    lua_settop(L, base);
}

void Deliver(lua_State* L, const QueuedEvent& e) {
    static const char* const kNames[] = {"connected", "failed", "closed", "message"};
    const int base = lua_gettop(L);
    if (!lua_checkstack(L, 2 * wire::kMaxDepth + 10)) return;
    if (!zysandbox::GetGlobal(L, "OnNetEvent")) NativeLogf(1, "OnNetEvent failed: %s", lua_tostring(L, -1));
    if (!lua_isfunction(L, -1)) {
        lua_settop(L, base);
        return;
    }
    lua_pushinteger(L, e.type);
    lua_pushstring(L, kNames[e.kind]);
    int nargs = 2;
    if (e.kind == QueuedEvent::Message) {
        lua_pushinteger(L, e.cmd);
        wire::Push(L, e.data);
        nargs = 4;
    } else if (e.kind != QueuedEvent::Connected) {
        lua_pushlstring(L, e.data.data(), e.data.size());
        nargs = 3;
    }
    CallScript(L, base, "OnNetEvent", nargs);
}

// Runs when the state is closed (lua_close collects this guard): the core forgets
// the state, so a pump after the client closed it touches nothing.
int OnStateClosed(lua_State* L) {
    Core& c = C();
    if (c.L != L) return 0;
    for (int t = 1; t < kTypes; ++t) c.links[t].Close();
    c.queue.clear();
    c.tracebackRef = LUA_NOREF;
    c.L = nullptr;
    return 0;
}

void PollLinks() {
    Core& c = C();
    for (int t = 1; t < kTypes; ++t) {
        TcpLink& link = c.links[t];
        c.frames.clear();
        std::string reason;
        const uint32_t gen = link.generation();
        const TcpLink::PollResult r = link.Poll(c.frames, reason);
        if (r == TcpLink::PollResult::Connected)
            c.queue.push_back({t, gen, QueuedEvent::Connected, 0, {}});
        for (auto& f : c.frames) c.queue.push_back({t, gen, QueuedEvent::Message, f.cmd, std::move(f.body)});
        if (r == TcpLink::PollResult::Failed) c.queue.push_back({t, gen, QueuedEvent::Failed, 0, reason});
        if (r == TcpLink::PollResult::Closed) c.queue.push_back({t, gen, QueuedEvent::Closed, 0, reason});
    }
}

}  // namespace

// A C-style frame: it may raise, so nothing with a destructor lives here.
int Traceback(lua_State* L) {
    if (!lua_isstring(L, 1)) return 1;
    lua_getfield(L, LUA_GLOBALSINDEX, "debug");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return 1;
    }
    lua_getfield(L, -1, "traceback");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 2);
        return 1;
    }
    lua_pushvalue(L, 1);
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

void NativeLog(int kind, const char* text, int length) {
    if (g_Log && text) g_Log(text, length, kind);
}

void NativeLogf(int kind, const char* format, ...) {
    if (!g_Log) return;
    char buf[2048];
    va_list ap;
    va_start(ap, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n < 0) return;
    g_Log(buf, n < static_cast<int>(sizeof buf) ? n : static_cast<int>(sizeof buf) - 1, kind);
}

}  // namespace zynative

using zynative::C;

extern "C" {

void set_cpp_log_callback(cpp_log_callback callback) { zynative::g_Log = callback; }

void set_native_netprocessing(net_processing_callback callback) { zynative::g_Processing = callback; }

void CsInitNetworkCore(lua_State* L, const char* dataPath) {
    auto& c = C();
    if (!L) return;
    for (int t = 1; t < zynative::kTypes; ++t) c.links[t].Close();
    c.queue.clear();
    c.L = L;
    c.dataPath = dataPath ? dataPath : "";
    lua_pushcfunction(L, zynative::Traceback);
    c.tracebackRef = luaL_ref(L, LUA_REGISTRYINDEX);
    luaL_register(L, "netcore", zynative::kApi);
    lua_pop(L, 1);
    lua_newuserdata(L, 1);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, zynative::OnStateClosed);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_setfield(L, LUA_REGISTRYINDEX, "zy.netcore.guard");
    zynative::NativeLogf(1, "network core started, data folder %s", c.dataPath.c_str());
}

void CsUpdateEventQueue(float time) {
    auto& c = C();
    if (!c.L || c.pumping) return;  // a pump from inside a pump would reorder events
    c.pumping = true;
    c.time = time;
    zynative::ReportProcessing();
    zynative::PollLinks();
    zynative::ReportProcessing();
    c.delivering.swap(c.queue);
    for (const auto& e : c.delivering) {
        if (!c.L) break;  // a script released the core
        // A connection the scripts closed or reopened meanwhile gets none of its old events.
        if (e.generation != c.links[e.type].generation()) continue;
        zynative::Deliver(c.L, e);
    }
    c.delivering.clear();
    if (c.L) {
        lua_State* L = c.L;
        const int base = lua_gettop(L);
        if (!zysandbox::GetGlobal(L, "OnNetTick")) zynative::NativeLogf(1, "OnNetTick failed: %s", lua_tostring(L, -1));
        if (lua_isfunction(L, -1)) {
            lua_pushnumber(L, time);
            zynative::CallScript(L, base, "OnNetTick", 1);
        } else {
            lua_settop(L, base);
        }
    }
    zynative::ReportProcessing();
    c.pumping = false;
}

void CsCloseServerConnection(int serverType) {
    auto& c = C();
    if (serverType < 1 || serverType >= zynative::kTypes) return;
    zynative::TcpLink& link = c.links[serverType];
    const bool wasOpen = link.state() != zynative::TcpLink::State::Idle;
    link.Close();
    // The scripts learn of it in the next pump, like of any other close.
    if (wasOpen)
        c.queue.push_back({serverType, link.generation(), zynative::QueuedEvent::Closed, 0, "closed by the client"});
    zynative::ReportProcessing();
}

void CsReleaseNetworkCore(lua_State* L) {
    auto& c = C();
    if (!c.L || (L && L != c.L)) return;
    for (int t = 1; t < zynative::kTypes; ++t) c.links[t].Close();
    c.queue.clear();
    luaL_unref(c.L, LUA_REGISTRYINDEX, c.tracebackRef);
    c.tracebackRef = LUA_NOREF;
    c.L = nullptr;
    zynative::ReportProcessing();
}

void CsSendCommandRequest(int serverType, int id) {
    auto& c = C();
    if (serverType < 1 || serverType >= zynative::kTypes || id < 0 || id > 65535) return;
    // A bare command: the command number and a nil body.
    std::string frame;
    zynative::wire::PutU32(frame, 3);
    zynative::wire::PutU16(frame, static_cast<uint16_t>(id));
    frame.push_back(0);
    std::string error;
    if (!c.links[serverType].Send(frame.data(), frame.size(), error))
        zynative::NativeLogf(1, "CsSendCommandRequest(%d, %d): %s", serverType, id, error.c_str());
}

}  // extern "C"
