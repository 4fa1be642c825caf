#pragma once
// Flow 27, the show activity (script table "EntertainmentInfo"): 0 and 1 the
// state, tallies and offers, 2 entering a stage with its bubbles, 3 the result
// of a finished stage, 4 stages completed.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateEntertainmentOP : int32_t {
    eUEOP_UpdateEntertainmentData = 0,
    eUEOP_SearchFinish = 1,
    eUEOP_EnterStage = 2,
    eUEOP_FinishStage = 3,
    eUEOP_UpdateEntertainmentStage = 4,
};
}  // namespace ZyNetwork

class UpdateEntertainmentData {
public:
    static void OnUpdateEntertainmentData(lua_State* L);
    // The show fields and offers of the table on top; gives the cool-down and
    // refresh time read, which the countdowns take.
    static void UpdateData(lua_State* L, int32_t& cdTime, int32_t& refreshTime);
    static void GetBubbles(lua_State* L);
    static void GetFinishData(lua_State* L);
    static void UpdateEntertainmentStage(lua_State* L);
};
