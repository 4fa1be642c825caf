#pragma once
// Flow 8, the player record (script table "PlayerInfoData", one record, no
// operation), and flow 11, the end of the world login (account, character id,
// world server id and name at stack positions 2 to 5).
#include <cstdint>
#include <string>

struct lua_State;

class UpdatePlayerData {
public:
    static void OnUpdatePlayerData(lua_State* L);
    static void OnMirgationEnd(lua_State* L);
    // Keeps the player id as the device setting "char_id", saved at once; 0 keeps the old one.
    static void SavePlayerID(int32_t playerID);
    static void SDKGameStart(const std::string& account, int32_t charID, int32_t serverID, const std::string& serverName);
};
