// The world-server list: the input is a wire body, set as the scripts' global
// "WorldServerList". The read keeps no record of id 0, leaves the stack empty, and
// its records written back as a list read the same.
#include <lua.hpp>

#include <algorithm>
#include <string_view>
#include <tuple>
#include <vector>

#include "client/net/NativeBridge.h"
#include "client/net/ServerManager.h"
#include "fuzz/FuzzTarget.h"
#include "native/netcore/WireCodec.h"

namespace {

// Leaves one new table on top of the stack, keyed by the member names of the record. PushRecord,
// Same and Less name the same ten fields, so a field added to one has to go into the other two.
void PushRecord(lua_State* L, const SWorldServerList& r) {
    lua_newtable(L);
    auto number = [L](const char* key, double v) {
        lua_pushnumber(L, v);
        lua_setfield(L, -2, key);
    };
    // An absent text sets no key and reads as nil in Lua, while a present empty text is stored as
    // an empty string. The two stay distinct, as Same needs.
    auto text = [L](const char* key, const std::optional<std::string>& v) {
        if (!v) return;
        lua_pushlstring(L, v->data(), v->size());
        lua_setfield(L, -2, key);
    };
    number("WorldServerID", r.WorldServerID);
    text("WorldServerName", r.WorldServerName);
    text("WorldServerIPStr", r.WorldServerIPStr);
    number("WorldServerPort", r.WorldServerPort);
    number("WorldServerOnlineUser", r.WorldServerOnlineUser);
    number("WorldServerPopulation", r.WorldServerPopulation);
    number("WorldServerState", r.WorldServerState);
    number("WorldServerMatch", r.WorldServerMatch);
    number("WorldServerCharacter", r.WorldServerCharacter);
    number("WorldServerOrder", r.WorldServerOrder);
}

// The stack must be empty on entry, since the depth is checked against 0 after the read. The
// result is a copy because the list lives in a static member of ServerManager that the second read
// uses too.
std::vector<SWorldServerList> ReadList(lua_State* L) {
    ServerManager::GetServerListFormLua();
    ZY_FUZZ_CHECK(lua_gettop(L) == 0);
    std::vector<SWorldServerList>* list = nullptr;
    ServerManager::GetServerList(list);
    ZY_FUZZ_CHECK(list == &ServerManager::m_WorldServerList);
    return *list;
}

bool Same(const SWorldServerList& a, const SWorldServerList& b) {
    return a.WorldServerID == b.WorldServerID && a.WorldServerName == b.WorldServerName &&
           a.WorldServerIPStr == b.WorldServerIPStr && a.WorldServerPort == b.WorldServerPort &&
           a.WorldServerOnlineUser == b.WorldServerOnlineUser && a.WorldServerPopulation == b.WorldServerPopulation &&
           a.WorldServerState == b.WorldServerState && a.WorldServerMatch == b.WorldServerMatch &&
           a.WorldServerCharacter == b.WorldServerCharacter && a.WorldServerOrder == b.WorldServerOrder;
}

// Starts with the sort key of the list and then breaks ties by the remaining fields, so records
// that differ anywhere get a fixed place. With order 3 and ids 8 and 5, one read may give 8, 5 and
// the other 5, 8; both sort to 5, 8.
bool Less(const SWorldServerList& a, const SWorldServerList& b) {
    return std::tie(a.WorldServerOrder, a.WorldServerID, a.WorldServerName, a.WorldServerIPStr, a.WorldServerPort,
                    a.WorldServerOnlineUser, a.WorldServerPopulation, a.WorldServerState, a.WorldServerMatch,
                    a.WorldServerCharacter) < std::tie(b.WorldServerOrder, b.WorldServerID, b.WorldServerName,
                                                       b.WorldServerIPStr, b.WorldServerPort, b.WorldServerOnlineUser,
                                                       b.WorldServerPopulation, b.WorldServerState, b.WorldServerMatch,
                                                       b.WorldServerCharacter);
}

}  // namespace

ZY_FUZZ_TARGET(world_server_list) {
    // Made on the first input and kept for later ones. GetServerListFormLua takes no state, so
    // this one is published through NativeBridge.
    static lua_State* L = [] {
        lua_State* s = luaL_newstate();
        luaL_openlibs(s);
        NativeBridge::luaState = s;
        return s;
    }();
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (!zynative::wire::Validate(body) || !zynative::wire::Push(L, body)) return 0;
    lua_setglobal(L, "WorldServerList");
    const std::vector<SWorldServerList> first = ReadList(L);
    for (const SWorldServerList& r : first) ZY_FUZZ_CHECK(r.WorldServerID != 0);
    // Equal neighbours pass: orders 1, 1, 4 are fine, while 1, 4, 2 fails at i = 2. Lists of no or
    // one record skip the loop.
    for (size_t i = 1; i < first.size(); ++i) ZY_FUZZ_CHECK(first[i - 1].WorldServerOrder <= first[i].WorldServerOrder);

    lua_newtable(L);
    for (size_t i = 0; i < first.size(); ++i) {
        PushRecord(L, first[i]);
        // Lua arrays start at 1, so first[0] goes to index 1. The call pops the record and leaves
        // the list on top for the next one.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    lua_setglobal(L, "WorldServerList");
    const std::vector<SWorldServerList> again = ReadList(L);
    // Has to come before the comparison loop, which indexes both lists by the size of the first.
    ZY_FUZZ_CHECK(again.size() == first.size());
    // Records of one order may come in either order: compare them sorted whole.
    auto a = first, b = again;
    std::sort(a.begin(), a.end(), Less);
    std::sort(b.begin(), b.end(), Less);
    for (size_t i = 0; i < a.size(); ++i) ZY_FUZZ_CHECK(Same(a[i], b[i]));
    // Drops this input's list so the collector can reclaim it, as the state outlives the run.
    lua_pushnil(L);
    lua_setglobal(L, "WorldServerList");
    lua_gc(L, LUA_GCSTEP, 0);
    return 0;
}
