#pragma once
// Flow 28, the star arena (script table "PVPInfo"): the player's rank and
// cool-down, the offered opponents, the leaderboard, the fight history and the
// start of a fight, which opens the arena performance screen on its opponent.
#include <cstdint>
#include <memory>

struct lua_State;

namespace ZyDB {
class PvPRankingData;
}

enum class EUpdatePVPOP : int32_t {
    eUPVPOP_EnterPVP = 0,
    eUPVPOP_FinishPVP = 1,
    eUPVPOP_UpdatePlayerData = 2,
    eUPVPOP_UpdateChallenger = 3,
    eUPVPOP_ClearLeaderboard = 4,
    eUPVPOP_UpdateLeaderboard = 5,
    eUPVPOP_UpdateRecords = 6,
    eUPVPOP_RemoveRecords = 7,
    eUPVPOP_UpdateChallengerRank = 8,
    eUPVPOP_PVPStage = 9,
};
const char* ToString(EUpdatePVPOP op);

namespace ZyNetwork {

class UpdatePVPData {
public:
    static void OnUpdatePVPData(lua_State* L);

    // Record readers (one record at the stack top).
    static void GetChallenger(lua_State* L);
    static void GetLeaderboard(lua_State* L);
    static void GetRecord(lua_State* L);
    static void RemoveRecord(lua_State* L);

private:
    static void GetRankingEntry(lua_State* L, bool leaderboard);
    static void GetTeamCard(lua_State* L, bool leaderboard);
    static void OpenPerformance();
};

}  // namespace ZyNetwork
