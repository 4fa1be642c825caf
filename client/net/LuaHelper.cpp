#include "client/net/LuaHelper.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <link.h>
#endif

#include "client/net/NativeBridge.h"
#include "engine/core/Log.h"
#include "engine/render/TextMetrics.h"
#include "engine/text/Format.h"

namespace {

// The field names of the reads under an open KeyScope: each name, by the address it is
// read with, and a registry reference to the state's text of it. A few probes per name;
// a name whose probes are all taken replaces the first.
struct KeyCache {
    struct Entry {
        const char* name = nullptr;
        int ref = LUA_NOREF;
        bool fixed = false;  // the name's text cannot change (a literal): no compare on a hit
    };
    static constexpr size_t kBits = 9, kProbes = 8;
    lua_State* L = nullptr;  // the state of the open scope; none outside a scope
    uint64_t epoch = 0;      // counts the states forgotten
    std::array<Entry, size_t{1} << kBits> entries{};

    static size_t Slot(const char* name) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(name) * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
    }
    void Clear() {
        for (Entry& e : entries) {
            if (e.name && L) luaL_unref(L, LUA_REGISTRYINDEX, e.ref);
            e = Entry{};
        }
    }
};
thread_local KeyCache t_Keys;
// The thread's cache, set when a scope opens: read by every field read, and in the
// initial-exec model (a load, not a call) since it is only a pointer.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local KeyCache* t_OpenKeys = nullptr;

// Whether `p` lies in a segment of a loaded object that is not writable: a name there (a
// literal) keeps its text while the object is loaded, longer than any scope. The segments
// are read again whenever an object was loaded or unloaded since.
#if defined(__GLIBC__)
bool InReadOnlyImage(const void* p) {
    struct Range {
        uintptr_t from, to;
    };
    struct Images {
        unsigned long long adds = 0, subs = 0;
        bool read = false;
        std::vector<Range> ranges;
    };
    static thread_local Images images;
    struct Walk {
        Images* images;
        bool stale = false;
    } walk{&images};
    // The first object's visit tells whether anything was loaded or unloaded since the last read.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* w = static_cast<Walk*>(data);
            w->stale = !w->images->read || info->dlpi_adds != w->images->adds || info->dlpi_subs != w->images->subs;
            if (w->stale) {
                w->images->adds = info->dlpi_adds;
                w->images->subs = info->dlpi_subs;
            }
            return 1;
        },
        &walk);
    if (walk.stale) {
        images.ranges.clear();
        images.read = true;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* data) -> int {
                auto* ranges = static_cast<std::vector<Range>*>(data);
                for (int k = 0; k < info->dlpi_phnum; ++k) {
                    const ElfW(Phdr)& ph = info->dlpi_phdr[k];
                    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
                    const uintptr_t from = info->dlpi_addr + ph.p_vaddr;
                    ranges->push_back({from, from + ph.p_memsz});
                }
                return 0;
            },
            &images.ranges);
    }
    const auto at = reinterpret_cast<uintptr_t>(p);
    for (const Range& r : images.ranges)
        if (at >= r.from && at < r.to) return true;
    return false;
}
#else
bool InReadOnlyImage(const void*) { return false; }
#endif

// Pushes the state's text of `name` as a key, from the cache; false outside a scope on L.
bool PushKey(lua_State* L, const char* name) {
    KeyCache* open = t_OpenKeys;
    if (!open || open->L != L) return false;
    KeyCache& keys = *open;
    const size_t mask = keys.entries.size() - 1, home = KeyCache::Slot(name);
    KeyCache::Entry* free = nullptr;
    for (size_t i = 0; i < KeyCache::kProbes; ++i) {
        KeyCache::Entry& e = keys.entries[(home + i) & mask];
        if (e.name == name) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, e.ref);
            if (e.fixed) return true;
            // The same address may hold another name by now (one built for the read).
            const char* held = lua_tostring(L, -1);
            if (held && std::strcmp(held, name) == 0) return true;
            lua_pop(L, 1);
            free = &e;
            break;
        }
        if (!e.name) {
            free = &e;
            break;
        }
    }
    if (!lua_checkstack(L, 2)) return false;
    KeyCache::Entry& e = free ? *free : keys.entries[home];
    if (e.name) luaL_unref(L, LUA_REGISTRYINDEX, e.ref);
    lua_pushstring(L, name);
    lua_pushvalue(L, -1);
    e.ref = luaL_ref(L, LUA_REGISTRYINDEX);
    e.name = e.ref == LUA_REFNIL || e.ref == LUA_NOREF ? nullptr : name;
    e.fixed = e.name && InReadOnlyImage(name);
    return true;
}

// Runs in protected mode: value at 1, key at 2.
int GetFieldProtected(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

// Pushes t[name] for the value t at `index`. A plain table reads directly; anything
// else (a metatable may run script code, a nil cannot be indexed) reads in protected
// mode, and a script error becomes a LuaException.
void SafeGetField(lua_State* L, int index, const char* name) {
    if (lua_type(L, index) == LUA_TTABLE) {
        if (!lua_getmetatable(L, index)) {
            // No metatable: the raw read is the read.
            if (PushKey(L, name))
                lua_rawget(L, index < 0 && index > LUA_REGISTRYINDEX ? index - 1 : index);
            else
                lua_getfield(L, index, name);
            return;
        }
        lua_pop(L, 1);
    }
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    if (!lua_checkstack(L, 3)) throw LuaException("stack overflow");
    lua_pushcfunction(L, GetFieldProtected);
    lua_pushvalue(L, index);
    lua_pushstring(L, name);
    if (lua_pcall(L, 2, 1, 0) != 0) {
        const char* msg = lua_tostring(L, -1);
        std::string text = msg ? msg : "error reading a field";
        lua_pop(L, 1);
        throw LuaException(text);
    }
}

}  // namespace

LuaHelper::KeyScope::KeyScope(lua_State* L) {
    if (!L || t_Keys.L) return;
    t_Keys.L = L;
    t_OpenKeys = &t_Keys;
    m_Owner = true;
    m_Epoch = t_Keys.epoch;
}

LuaHelper::KeyScope::~KeyScope() {
    if (!m_Owner || m_Epoch != t_Keys.epoch) return;
    t_Keys.Clear();
    t_Keys.L = nullptr;
}

void LuaHelper::ForgetState() {
    // The state is closed: its references went with it.
    t_Keys.L = nullptr;
    t_Keys.Clear();
    ++t_Keys.epoch;
}

void LuaHelper::SetTable(lua_State* L, const char* tableName) { SafeGetField(L, LUA_GLOBALSINDEX, tableName); }

void LuaHelper::SetField(lua_State* L, const char* fieldName) {
    if (lua_gettop(L) == 0) throw LuaException("attempt to index a nil value");
    SafeGetField(L, -1, fieldName);
}

void LuaHelper::PopStack(lua_State* L) {
    // Someone may have emptied the stack already (a call into the scripts does).
    if (lua_gettop(L) > 0) lua_pop(L, 1);
}

void LuaHelper::ClearStack() {
    if (NativeBridge::luaState) lua_settop(NativeBridge::luaState, 0);
}

int32_t LuaHelper::GetTopVarInt() {
    lua_State* L = NativeBridge::luaState;
    if (!L || lua_gettop(L) == 0) return 0;
    return GetValue<int32_t>(L, -1);
}

std::optional<std::string> LuaHelper::GetTopVarStr() {
    lua_State* L = NativeBridge::luaState;
    if (!L || lua_gettop(L) == 0) return std::nullopt;
    return GetValue<std::optional<std::string>>(L, -1);
}

void LuaHelper::SetGlobalVarStr(const char* name, int32_t value) {
    lua_State* L = NativeBridge::luaState;
    if (!L) return;
    lua_pushstring(L, name);
    lua_pushinteger(L, value);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

std::optional<std::string> LuaHelper::GetGlobalVarStr(const char* name) {
    lua_State* L = NativeBridge::luaState;
    if (!L) return std::nullopt;
    SetTable(L, name);
    return GetValue<std::optional<std::string>>(L, -1);
}

int32_t LuaHelper::GetGlobalVarInt(const char* name) {
    lua_State* L = NativeBridge::luaState;
    if (!L) return 0;
    SetTable(L, name);
    return GetValue<int32_t>(L, -1);
}

int LuaHelper::Begin_KeepStack() { return NativeBridge::luaState ? lua_gettop(NativeBridge::luaState) : 0; }

void LuaHelper::End_KeepStack(int height) {
    if (NativeBridge::luaState && height >= 0) lua_settop(NativeBridge::luaState, height);
}

void LuaHelper::DumpStack(lua_State* L) {
    const int n = lua_gettop(L);
    std::string out = engine::Format("lua statck count = {0}\n", n);
    for (int i = n; i >= 1; --i) {
        const int t = lua_type(L, i);
        out += engine::Format("[{0}] {1}", i, lua_typename(L, t));
        if (t == LUA_TSTRING || t == LUA_TNUMBER) {
            // Reads a copy, so a number slot stays a number.
            lua_pushvalue(L, i);
            size_t len = 0;
            const char* s = lua_tolstring(L, -1, &len);
            out += ": " + std::string(s, len);
            lua_pop(L, 1);
        } else if (t == LUA_TBOOLEAN) {
            out += lua_toboolean(L, i) ? ": true" : ": false";
        }
        out += "\n";
    }
    engine::Debug::LogError(out);
}

void LuaHelper::Reserve(lua_State* L, int n) {
    if (!lua_checkstack(L, n)) throw LuaException("stack overflow");
}

void LuaHelper::StorePair(lua_State* L) {
    const int kt = lua_type(L, -2);
    if (kt == LUA_TNIL || (kt == LUA_TNUMBER && lua_tonumber(L, -2) != lua_tonumber(L, -2))) {
        lua_pop(L, 2);
        throw LuaException("table index is nil or NaN");
    }
    lua_rawset(L, -3);
}

bool LuaHelper::IsPlainTop(lua_State* L) {
    if (lua_gettop(L) == 0 || lua_type(L, -1) != LUA_TTABLE) return false;
    if (!lua_getmetatable(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

void LuaHelper::PushPlainField(lua_State* L, const char* name) {
    if (PushKey(L, name))
        lua_rawget(L, -2);
    else
        lua_getfield(L, -1, name);
}

std::string LuaHelper::Record::Name(const char* field) const {
    return engine::TextMetrics::PlainText(Get<std::string>(field));
}

std::string LuaHelper::GetName(lua_State* L, const char* field) {
    return engine::TextMetrics::PlainText(GetValue<std::string>(L, field));
}
