/*
 * Turns a Lua chunk into replacements for client methods and runs them when they are called. Load
 * gives the chunk a fresh state, runs it under an instruction budget and checks the whole returned
 * table before the first method goes into the registry. Each entry becomes a LuaPatch that shares
 * ownership of the state, so the state closes when its last owner goes. LuaPatch::Call carries
 * arguments in through Push and the first result out through Read. A static list of weak pointers
 * records what was installed, and UnloadAll walks it.
 */
#include "native/hotpatch/PatchRuntime.h"

#include <lua.hpp>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "native/sandbox/Sandbox.h"

namespace zyhotpatch {
namespace {

using engine::hotpatch::PatchValue;

PatchRuntime::InfoHook& Hook() {
    static PatchRuntime::InfoHook h;
    return h;
}

void Info(const std::string& text) {
    if (Hook()) Hook()(text);
}

// Lua-facing frames: they may raise Lua errors, so nothing with a destructor lives here.
const char kTracebackKey = 0;

// Message handler for lua_pcall, which runs it before the stack unwinds, so the failing frames can
// still be listed. An error value that is neither text nor number passes through unchanged, as
// does the message when no traceback function is stored.
int Traceback(lua_State* L) {
    if (!lua_isstring(L, 1)) return 1;
    lua_pushlightuserdata(L, const_cast<char*>(&kTracebackKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return 1;
    }
    lua_pushvalue(L, 1);
    // Level 2 skips this handler, so the trace starts at the function that raised.
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

// Every run of patch code (its chunk, each replacement call) gets this many Lua
// instructions (pattern matching steps count as instructions); a patch that runs
// past them fails like one that raises.
constexpr int64_t kInstructionBudget = 20'000'000;
constexpr const char* kBudgetMessage = "the patch ran longer than its instruction budget";

// Swallows every exception because the caller is a Lua C function, and a C++ exception must not
// travel through Lua's frames. The string lives here rather than in Print, where a Lua error could
// jump past its destructor.
void EmitInfo(const char* s, size_t len) noexcept {
    try {
        Info(std::string(s ? s : "", len));
    } catch (...) {
    }
}

int Print(lua_State* L) {
    const int n = lua_gettop(L);
    lua_getglobal(L, "tostring");
    int parts = 0;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) {
            lua_pushliteral(L, "\t");
            ++parts;
        }
        // Index n + 1 holds tostring, just above the arguments. For print(1, "a") the loop leaves
        // "1", a tab and "a", so parts is 3; with no arguments lua_concat pushes an empty string.
        lua_pushvalue(L, n + 1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1)) return luaL_error(L, "'tostring' must return a string to 'print'");
        ++parts;
    }
    lua_concat(L, parts);
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    EmitInfo(s, len);
    return 0;
}

// Runs under lua_pcall in Load, so an error such as running out of memory while the libraries open
// comes back as a status instead of ending the process.
int OpenLibs(lua_State* L) {
    const lua_CFunction libs[] = {luaopen_base, luaopen_table, luaopen_string, luaopen_math, luaopen_debug};
    for (lua_CFunction open : libs) {
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    // The tracebacks of errors keep debug.traceback, out of the patch's reach.
    lua_pushlightuserdata(L, const_cast<char*>(&kTracebackKey));
    // Must run before the loop below clears the debug global. The key is the address of
    // kTracebackKey, which no other registry entry shares; its value is not used.
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    // Load checks the first byte of the patch itself only, so the functions that compile further
    // chunks go as well; otherwise a running patch could hand compiled code to loadstring.
    for (const char* name : {"debug", "dofile", "loadfile", "load", "loadstring", "module", "require", "getfenv",
                             "setfenv", "newproxy"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_pushcfunction(L, Print);
    lua_setglobal(L, "print");
    zysandbox::Install(L);
    return 0;
}

// Sole owner of the Lua state. Copying is deleted because two owners would close it twice.
struct State {
    lua_State* L = nullptr;
    explicit State(lua_State* l) : L(l) {}
    ~State() {
        if (L) lua_close(L);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

void Push(lua_State* L, const PatchValue& v) {
    std::visit(
        [L](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) lua_pushnil(L);
            else if constexpr (std::is_same_v<T, bool>) lua_pushboolean(L, x);
            else if constexpr (std::is_same_v<T, int64_t>) lua_pushnumber(L, static_cast<lua_Number>(x));
            else if constexpr (std::is_same_v<T, double>) lua_pushnumber(L, x);
            else if constexpr (std::is_same_v<T, std::string>) lua_pushlstring(L, x.data(), x.size());
            else lua_pushlightuserdata(L, const_cast<void*>(x.ptr));
        },
        v.value());
}

// Goes by the actual Lua type, so the text "12" stays text. Whole numbers become int64_t and
// others stay double: 3.0 gives 3, while 2.5, 1e300 and infinity stay as they are. The bound
// 9.2e18 lies just below 2^63, so the cast cannot overflow. Nil, tables and functions give an
// empty value.
PatchValue Read(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TBOOLEAN:
            return PatchValue(lua_toboolean(L, idx) != 0);
        case LUA_TNUMBER: {
            const double d = lua_tonumber(L, idx);
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) return PatchValue(static_cast<int64_t>(d));
            return PatchValue(d);
        }
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, idx, &len);
            return PatchValue(std::string(s, len));
        }
        case LUA_TLIGHTUSERDATA: {
            PatchValue v;
            v.value() = engine::hotpatch::Opaque{lua_touserdata(L, idx)};
            return v;
        }
        default:
            return PatchValue();
    }
}

class LuaPatch final : public engine::hotpatch::Patch {
public:
    LuaPatch(std::shared_ptr<State> state, int ref, std::string name)
        : m_State(std::move(state)), m_Ref(ref), m_Name(std::move(name)) {}

    PatchValue Call(const void* self, std::initializer_list<PatchValue> args) override {
        lua_State* L = m_State->L;
        const int top = lua_gettop(L);
        // Two arguments push five slots (handler, function, self, both arguments) and reserve six,
        // leaving one spare.
        if (!lua_checkstack(L, static_cast<int>(args.size()) + 4)) {
            engine::Debug::LogError("hot patch " + m_Name + ": too many arguments");
            return {};
        }
        lua_pushcfunction(L, Traceback);
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_Ref);
        if (self) lua_pushlightuserdata(L, const_cast<void*>(self));
        else lua_pushnil(L);
        for (const PatchValue& a : args) Push(L, a);
        PatchValue result;
        int status;
        {
            zysandbox::Budget budget(L, kInstructionBudget, kBudgetMessage);
            // The count includes self, and top + 1 is the handler's absolute index, which holds
            // even when the call begins with values already on the stack.
            status = lua_pcall(L, static_cast<int>(args.size()) + 1, 1, top + 1);
        }
        if (status == 0) {
            result = Read(L, -1);
        } else {
            const char* msg = lua_tostring(L, -1);
            engine::Debug::LogError("hot patch " + m_Name + " failed: " + (msg ? msg : "?"));
        }
        // Drops the handler and the result or message, so each call leaves the stack as it found
        // it. Read and the log line have already copied what they need.
        lua_settop(L, top);
        return result;
    }

private:
    std::shared_ptr<State> m_State;
    // Registry reference to the function, meaningful only in m_State's own state, which is why the
    // patch holds that state.
    int m_Ref;
    std::string m_Name;
};

struct Installed {
    uint32_t id;
    std::weak_ptr<engine::hotpatch::Patch> patch;
};
std::vector<Installed>& InstalledList() {
    static std::vector<Installed> v;
    return v;
}

// Returns a copy, so the text outlives the state that is closed when Load throws.
std::string TopText(lua_State* L) {
    const char* s = lua_tostring(L, -1);
    return s ? s : "(error object is not a string)";
}

}  // namespace

void PatchRuntime::SetInfoHook(InfoHook hook) { Hook() = std::move(hook); }

int PatchRuntime::Load(std::span<const uint8_t> bytes, std::string_view chunkName) {
    const std::string name(chunkName);
    lua_State* raw = luaL_newstate();
    if (!raw) throw PatchLoadError("patch " + name + ": no memory for its state");
    auto state = std::make_shared<State>(raw);
    lua_State* L = raw;
    lua_pushcfunction(L, OpenLibs);
    if (lua_pcall(L, 0, 0, 0) != 0) throw PatchLoadError("patch " + name + ": " + TopText(L));

    // Patches are source text. Lua does not check compiled chunks, so a damaged or
    // hostile one could hang the process or step out of the state: refused.
    if (!bytes.empty() && bytes[0] == static_cast<uint8_t>(LUA_SIGNATURE[0]))
        throw PatchLoadError("patch " + name + " is precompiled; only source text is loaded");
    // The leading "=" makes Lua show the name as it stands in messages instead of as a quoted
    // piece of source.
    const std::string chunk = "=" + name;
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(bytes.data()), bytes.size(), chunk.c_str()) != 0)
        throw PatchLoadError("patch " + name + " does not compile: " + TopText(L));
    lua_pushcfunction(L, Traceback);
    lua_insert(L, -2);
    int status;
    {
        zysandbox::Budget budget(L, kInstructionBudget, kBudgetMessage);
        status = lua_pcall(L, 0, 1, -2);
    }
    if (status != 0) throw PatchLoadError("patch " + name + " failed while loading: " + TopText(L));
    // A chunk that returns nothing, an empty one included, leaves nil here because one result was
    // asked for, and is refused.
    if (!lua_istable(L, -1)) throw PatchLoadError("patch " + name + " returned no table of methods");

    std::vector<std::pair<uint32_t, std::string>> methods;  // id, key text
    std::vector<int> refs;
    const int table = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        uint32_t id = 0;
        std::string key;
        // The type is tested first because lua_tolstring would turn a number key into text in
        // place and confuse the next lua_next.
        if (lua_type(L, -2) == LUA_TNUMBER) {
            const double d = lua_tonumber(L, -2);
            // Written as a negated range so that NaN would fail too. 0 and 4294967295 pass; -1 and
            // 1.5 do not.
            if (!(d >= 0 && d <= 4294967295.0 && d == std::floor(d)))
                throw PatchLoadError("patch " + name + ": method number " + std::to_string(d) + " is not a 32-bit number");
            id = static_cast<uint32_t>(d);
            key = std::to_string(id);
        } else if (lua_type(L, -2) == LUA_TSTRING) {
            size_t len = 0;
            const char* s = lua_tolstring(L, -2, &len);
            key.assign(s, len);
            id = engine::hotpatch::MethodId(key);
        } else {
            throw PatchLoadError("patch " + name + ": a key is neither a method number nor a name");
        }
        if (!lua_isfunction(L, -1)) throw PatchLoadError("patch " + name + ": method " + key + " is not a function");
        refs.push_back(luaL_ref(L, LUA_REGISTRYINDEX));  // pops the value, keeps the key
        methods.emplace_back(id, key);
    }
    // The functions stay alive through their registry references. Every entry has passed by now,
    // so a bad one has thrown before anything was installed.
    lua_settop(L, 0);

    auto& installed = InstalledList();
    for (size_t i = 0; i < methods.size(); ++i) {
        auto patch = std::make_shared<LuaPatch>(state, refs[i], name + ":" + methods[i].second);
        // Recorded before the pointer is moved into the registry. The list holds it weakly, so it
        // does not keep a replaced patch or its state alive.
        installed.push_back({methods[i].first, patch});
        engine::hotpatch::Registry::Install(methods[i].first, std::move(patch));
    }
    Info("patch " + name + ": " + std::to_string(methods.size()) + " methods");
    return static_cast<int>(methods.size());
}

int PatchRuntime::LoadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!engine::Files::ReadAllBytes(path, bytes)) throw PatchLoadError("patch file " + path + " cannot be read");
    return Load(bytes, engine::Files::FileName(path));
}

void PatchRuntime::UnloadAll() {
    for (const Installed& i : InstalledList()) {
        auto p = i.patch.lock();
        // Removes a method only while the registry still holds this very patch. If a later patch
        // took over the number, the older entry is passed over and the later one's own entry
        // removes it.
        if (p && engine::hotpatch::Registry::Find(i.id) == p.get()) engine::hotpatch::Registry::Remove(i.id);
    }
    InstalledList().clear();
}

}  // namespace zyhotpatch
