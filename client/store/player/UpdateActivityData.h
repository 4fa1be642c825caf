#pragma once
// Flow 35, event progress (script table "ActivityInfo"): goal progress of the
// nine-grid, mission, score and complex events, the leaderboards and the
// player's own rank, the complex events' outing lists, and story-event
// progress with its recommended partners. Ops 5, 7, 8, 11, 15 and 16 read the
// table itself as their one record; the others walk it as a list. The table
// is popped and the stack emptied on every path; the refresh codes of the op
// follow only while the screen manager exists. An op outside 0 to 16 is
// logged and raises nothing.
#include <cstdint>
#include <memory>

#include "client/store/player/PlotActivityDB.h"

struct lua_State;

enum class EUpdateActivityOP : int32_t {
    eUAOP_UpdateSquareup = 0,
    eUAOP_RemoveRecommendRecord = 1,
    eUAOP_UpdateMission = 2,
    eUAOP_UpdateScore = 3,
    eUAOP_UpdateScoreRank = 4,
    eUAOP_ClearScoreRank = 5,
    eUAOP_UpdateSelfScoreRank = 6,
    eUAOP_ClearSelfScoreRank = 7,
    eUAOP_UpdateTotalRank = 8,
    eUAOP_UpdateComplex = 9,
    eUAOP_UpdateComplexEvent = 10,
    eUAOP_WatchComplexEvent = 11,
    eUAOP_RemoveComplexEvent = 12,
    eUAOP_UpdatePlotActivity = 13,
    eUAOP_UpdatePlotActivityStage = 14,
    eUAOP_UpdatePlotRecommend = 15,
    eUAOP_UpdatePlotRecommendCD = 16,
};
const char* ToString(EUpdateActivityOP op);

class UpdateActivityData {
public:
    static void OnUpdateActivityData(lua_State* L);

    // Readers of one record at the stack top.
    static void GetSquareup(lua_State* L);
    static void GetRemoveRecommendRecord(lua_State* L);
    static void GetMission(lua_State* L);
    static void GetScore(lua_State* L);
    static void GetScoreRank(lua_State* L);
    static void ClearScoreRank(lua_State* L);
    static void GetSelfScoreRank(lua_State* L);
    static void ClearSelfScoreRank(lua_State* L);
    static void GetTotalRank(lua_State* L);
    static void GetComplex(lua_State* L);
    static void GetComplexEvent(lua_State* L);
    static void GetWatchComplexEvent(lua_State* L);
    static void GetRemoveComplexEvent(lua_State* L);
    static void UpdatePlotActivity(lua_State* L);
    static void UpdatePlotActivityStage(lua_State* L);
    static void UpdatePlotRecommend(lua_State* L);
    static void UpdatePlotRecommendCD(lua_State* L);

    // The list field "Partners" of the record at the top as a new map. A player
    // named twice keeps the later record, with a warning.
    static std::shared_ptr<PlotActivityPartnerMap> GetPartners(lua_State* L);
};
