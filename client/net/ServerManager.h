#pragma once
// The world-server list: the scripts fill the global "WorldServerList" and raise
// flow 6; the login screen (and the world-login handler after flow 11) turn it
// into records here.
//
//   ServerManager::GetServerListFormLua();
//   std::vector<SWorldServerList>* servers = nullptr;
//   ServerManager::GetServerList(servers);   // the shared list, by WorldServerOrder
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct lua_State;

// One world server; the script fields are named after the members.
struct SWorldServerList {
    int16_t WorldServerID = 0;  // records with id 0 are not kept
    std::optional<std::string> WorldServerName;
    std::optional<std::string> WorldServerIPStr;
    int16_t WorldServerPort = 0;  // 16-bit signed, as sent
    int32_t WorldServerOnlineUser = 0;
    int16_t WorldServerPopulation = 0;
    int16_t WorldServerState = 0;  // 0: not open
    int16_t WorldServerMatch = 0;
    int16_t WorldServerCharacter = 0;
    int16_t WorldServerOrder = 0;  // display order, ascending
};

class ServerManager {
public:
    // How deep the walk goes into nested tables; a table that holds itself stops here.
    static constexpr int MAX_TABLE_DEPTH = 8;

    // The one shared list, cleared and refilled in place by every read.
    static inline std::vector<SWorldServerList> m_WorldServerList;
    // The object the last read ran on.
    static inline std::unique_ptr<ServerManager> m_kServerlistMgr;

    // Reads "WorldServerList" of the bridge's state into the shared list and empties
    // the stack. A missing global, or one that is no table, leaves the list empty.
    static void GetServerListFormLua();
    // Sorts the shared list by WorldServerOrder and points `list` at it.
    static void GetServerList(std::vector<SWorldServerList>*& list);

private:
    // Walks the table at the top: its string-keyed numbers and texts make one record,
    // each nested table is walked the same way (one that is already being walked
    // further up, a table that holds itself, is not walked again). The stack is
    // left as it was.
    void OnGetWorldServerList(lua_State* L, int depth);
    std::vector<const void*> m_Walking;  // the tables being walked, outermost first
    bool m_DepthLogged = false;
    bool m_CycleLogged = false;
};
