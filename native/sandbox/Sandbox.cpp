#include "native/sandbox/Sandbox.h"

#include <lua.hpp>

#include <string>

#include "engine/core/Log.h"

// Lua-facing frames: they may raise Lua errors, so nothing with a destructor lives
// in them; what needs one (a log line) runs in a frame of its own first.

namespace zysandbox {

namespace detail {
// Patterns.cpp: the bounded string.find, match, gmatch and gsub.
void OpenPatterns(lua_State* L);
}  // namespace detail

namespace {

constexpr int kHookStep = 10'000;

// Runs every kHookStep instructions (every instruction once the budget is spent).
void CountHook(lua_State* L, lua_Debug*) {
    Budget* r = detail::g_Running;
    const int step = lua_gethookcount(L);
    if (r) r->remaining -= step;
    if (!r || r->remaining > 0) {  // none: no call into a state is limited now
        // A coroutine left raising by an earlier call counts normally again.
        if (step != kHookStep) lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookStep);
        return;
    }
    // From now on every instruction raises, so a pcall inside the scripts cannot
    // catch the error and go on: the next instruction outside it raises again.
    if (step != 1) lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "%s", r->message ? r->message : "the call ran longer than its instruction budget");
}

// lua_load's reader over a Lua reader function at stack index 1 (as `load` takes
// it). It looks at the first piece, from which Lua tells text from compiled code,
// and ends the chunk there when it is compiled.
struct Pieces {
    bool first = true;
    bool precompiled = false;
};

const char* ReadPiece(lua_State* L, void* data, size_t* size) {
    Pieces* p = static_cast<Pieces*>(data);
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    lua_replace(L, 3);  // kept at the reserved slot while Lua reads it
    const char* s = lua_tolstring(L, 3, size);
    if (p->first) {
        p->first = false;
        if (IsPrecompiled(s, *size)) {
            p->precompiled = true;
            *size = 0;
            return nullptr;
        }
    }
    return s;
}

int Refuse(lua_State* L, const char* chunkName) {
    LogPrecompiled(chunkName);
    lua_pushnil(L);
    lua_pushfstring(L, "%s: precompiled chunk refused", chunkName ? chunkName : "?");
    return 2;
}

}  // namespace

void LogPrecompiled(const char* chunkName) noexcept {
    try {
        engine::Debug::LogError(std::string("Lua chunk ") + (chunkName ? chunkName : "?") +
                                " is precompiled; only source text is loaded");
    } catch (...) {
    }
}

namespace {
int GetGlobalField(lua_State* L) {
    lua_getfield(L, LUA_GLOBALSINDEX, static_cast<const char*>(lua_touserdata(L, 1)));
    return 1;
}
}  // namespace

bool GetGlobal(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_isnil(L, -1) || !lua_getmetatable(L, LUA_GLOBALSINDEX)) [[likely]]
        return true;
    lua_pop(L, 2);
    const Budget budget(L, kScriptCallBudget, kScriptCallBudgetMessage);
    lua_pushcfunction(L, GetGlobalField);
    lua_pushlightuserdata(L, const_cast<char*>(name));
    if (lua_pcall(L, 1, 1, 0) == 0) return true;
    if (!lua_isstring(L, -1)) {
        lua_pop(L, 1);
        lua_pushliteral(L, "(error object is not a string)");
    }
    return false;
}

void detail::Spent(lua_State* L) { lua_sethook(L, CountHook, LUA_MASKCOUNT, 1); }

void Install(lua_State* L) {
    lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookStep);
    detail::OpenPatterns(L);
}

int LoadText(lua_State* L) {
    const char* name = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, 3);  // slot 3: the piece being read
    Pieces pieces;
    const int status = lua_load(L, ReadPiece, &pieces, name);
    if (pieces.precompiled) return Refuse(L, name);
    if (status == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);  // nil, then the message
    return 2;
}

int LoadStringText(lua_State* L) {
    size_t len = 0;
    const char* s = luaL_checklstring(L, 1, &len);
    const char* name = luaL_optstring(L, 2, s);
    if (IsPrecompiled(s, len)) return Refuse(L, lua_gettop(L) >= 2 ? name : "(loadstring)");
    if (luaL_loadbuffer(L, s, len, name) == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

}  // namespace zysandbox
