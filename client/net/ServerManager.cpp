/*
 * Flattens the script's nested server table into one shared list of records and hands that list
 * out sorted. A read clears the list and walks the tables depth first on the Lua stack; a table
 * adds at most one record, after those of the tables nested in it. Sorting waits until the list is
 * asked for, so before that the records stand in walk order. A pointer handed out earlier sees the
 * next read too, since the same vector is refilled.
 */
#include "client/net/ServerManager.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>

#include "client/net/LuaHelper.h"
#include "client/net/NativeBridge.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

// Keeps the low 16 bits, going through unsigned types: 40000 becomes -25536 and 65536 becomes 0.
int16_t Low16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }

// Reads the value at the top into the member the key names; false for other keys.
bool ReadMember(SWorldServerList& r, const char* key) {
    auto number = [&](int16_t& member) {
        member = Low16(LuaHelper::GetTopVarInt());
        return true;
    };
    if (std::strcmp(key, "WorldServerID") == 0) return number(r.WorldServerID);
    if (std::strcmp(key, "WorldServerName") == 0) {
        r.WorldServerName = LuaHelper::GetTopVarStr();
        return true;
    }
    if (std::strcmp(key, "WorldServerIPStr") == 0) {
        r.WorldServerIPStr = LuaHelper::GetTopVarStr();
        return true;
    }
    if (std::strcmp(key, "WorldServerPort") == 0) return number(r.WorldServerPort);
    if (std::strcmp(key, "WorldServerOnlineUser") == 0) {
        r.WorldServerOnlineUser = LuaHelper::GetTopVarInt();
        return true;
    }
    if (std::strcmp(key, "WorldServerPopulation") == 0) return number(r.WorldServerPopulation);
    if (std::strcmp(key, "WorldServerState") == 0) return number(r.WorldServerState);
    if (std::strcmp(key, "WorldServerMatch") == 0) return number(r.WorldServerMatch);
    if (std::strcmp(key, "WorldServerCharacter") == 0) return number(r.WorldServerCharacter);
    if (std::strcmp(key, "WorldServerOrder") == 0) return number(r.WorldServerOrder);
    return false;
}

}  // namespace

void ServerManager::GetServerListFormLua() {
    ZY_HOTFIX_S("ServerManager.GetServerListFormLua");
    // A fresh object for each read starts with an empty walking path and unset log flags, so a
    // faulty table is reported once per read.
    m_kServerlistMgr = std::make_unique<ServerManager>();
    // Cleared before the state is checked, so a failed read leaves an empty list and no stale
    // servers.
    m_WorldServerList.clear();
    lua_State* L = NativeBridge::luaState;
    if (!L) {
        engine::Debug::LogWarning("GetServerListFormLua: no script state");
        return;
    }
    LuaHelper::SetTable(L, "WorldServerList");
    if (lua_istable(L, -1))
        m_kServerlistMgr->OnGetWorldServerList(L, 1);
    else
        engine::Debug::LogWarning("GetServerListFormLua: WorldServerList is no table");
    LuaHelper::ClearStack();
}

void ServerManager::GetServerList(std::vector<SWorldServerList>*& list) {
    ZY_HOTFIX_S("ServerManager.GetServerList", list);
    // Reorders the shared records in place, so an index or reference taken earlier may now mean
    // another server. std::sort is not stable: servers with equal order may stand either way
    // round.
    std::sort(m_WorldServerList.begin(), m_WorldServerList.end(),
              [](const SWorldServerList& a, const SWorldServerList& b) { return a.WorldServerOrder < b.WorldServerOrder; });
    list = &m_WorldServerList;
}

void ServerManager::OnGetWorldServerList(lua_State* L, int depth) {
    ZY_HOTFIX("ServerManager.OnGetWorldServerList", L, depth);
    // The outermost table has depth 1, so eight levels are read and a ninth is skipped.
    if (depth > MAX_TABLE_DEPTH) {
        if (!m_DepthLogged) {
            m_DepthLogged = true;
            engine::Debug::LogError(engine::Format("WorldServerList nests tables deeper than {0}; the rest is skipped",
                                                   MAX_TABLE_DEPTH));
        }
        return;
    }
    // Compared by identity and only against the tables on the current path: a table reachable by
    // two separate paths is walked twice.
    const void* table = lua_topointer(L, -1);
    if (std::find(m_Walking.begin(), m_Walking.end(), table) != m_Walking.end()) {
        if (!m_CycleLogged) {
            m_CycleLogged = true;
            engine::Debug::LogError("WorldServerList holds a table inside itself; it is read once");
        }
        return;
    }
    // Must come before the push below, so that an early return leaves the path balanced.
    if (!lua_checkstack(L, 3)) return;
    m_Walking.push_back(table);
    SWorldServerList record;
    // The nil key starts the traversal. Inside the loop the value is at -1, its key at -2 and the
    // table at -3.
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        const int type = lua_type(L, -1);
        if (type == LUA_TSTRING || type == LUA_TNUMBER) {
            // Only a string key can name a member. A number key is never read as text:
            // that would turn it into a string in place and break the traversal.
            if (lua_type(L, -2) == LUA_TSTRING) {
                ReadMember(record, lua_tostring(L, -2));
            }
        } else if (type == LUA_TTABLE) {
            // The nested table is at the top, as the walk expects; the key it is stored under
            // plays no part.
            OnGetWorldServerList(L, depth + 1);
        }
        // Removes the value only; lua_next needs the key to find the next entry, and pops it
        // itself at the end.
        lua_pop(L, 1);
    }
    m_Walking.pop_back();
    // A table that merely holds others keeps id 0 and adds nothing: {{WorldServerID=3},
    // {WorldServerID=5}} gives two records, not three.
    if (record.WorldServerID != 0) m_WorldServerList.push_back(std::move(record));
}
