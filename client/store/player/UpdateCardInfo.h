#pragma once
// Flows 9 (card updates and removals) and 10 (team names and members), both in
// the script table "CardInfo". Flow 9: operation 1 updates, 2 removes, anything
// else is ignored without a log line; flow 10 reads no operation.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateCardOP : int32_t { eUCOP_None = 0, eUCOP_UpdateCard = 1, eUCOP_RemoveCard = 2 };

class UpdateCardInfo {
public:
    static void OnUpdateCardInfo(lua_State* L);
    static void OnUpdateTeamInfo(lua_State* L);
    // Experts by the card table (nothing sends it: experts come with flow 23).
    static void OnUpdateExpertInfo(lua_State* L);

    static void GetCardInfo(lua_State* L);
    static void GetRemoveCardInfo(lua_State* L);
    static void GetTeamInfo(lua_State* L);
    static void GetExpertInfo(lua_State* L);
};
}  // namespace ZyNetwork
