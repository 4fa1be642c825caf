#pragma once
// Flow 23, the experts (script table "ExpertInfo"): 1 experts and their levels,
// 2 the expert team. Any other operation is ignored without a log line.
#include <cstdint>
#include <utility>
#include <vector>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateExpertDataOP : int32_t { eUEOP_None = 0, eUEOP_UpdateExpert = 1, eUEOP_UpdateExpertTeam = 2 };
}  // namespace ZyNetwork

class UpdateExpertData {
public:
    static void OnUpdateExpertData(lua_State* L);
    using Experts = std::vector<std::pair<int32_t, int32_t>>;  // (id, level) in record order
    static void GetExpert(lua_State* L, Experts& experts);
    static void UpdateExpertTeam(lua_State* L);
    // One {"ID"} record of "ExpertTeam"; id 0 is skipped.
    static void GetExpertTeam(lua_State* L, std::vector<int32_t>& team);
};
