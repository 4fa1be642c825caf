#pragma once
// Flow 22, stage progress (script table "StageInfo", held by a table guard): the
// stage entered, completion records, open positions and the route, resets,
// automatic clears, the end of a stage with its first-clear rewards, route
// scores, chapter stars and the two reward sets. Operations outside 0 to 13 are
// ignored without a log line.
#include <cstdint>

struct lua_State;
class ZyMainMapQueryRow;

enum class EUpdateStageOP : int32_t {
    eUSOP_EnterStage = 0,
    eUSOP_UpdateDialogStage = 1,
    eUSOP_UpdatePerfomanceStage = 2,
    eUSOP_UpdateCompleteStages = 3,
    eUSOP_SelectMainActor = 4,
    eUSOP_UpdateStageData = 5,
    eUSOP_ResetStage = 6,
    eUSOP_AutoStageComplete = 7,
    eUSOP_FinishStage = 8,
    eUSOP_UpdateWayScore = 9,
    eUSOP_SelectActorWay = 10,
    eUSOP_UpdateChapterStar = 11,
    eUSOP_UpdateRewardChapterStar = 12,
    eUSOP_UpdateFirstTime3Star = 13,
};
const char* ToString(EUpdateStageOP op);

class UpdateStageData {
public:
    static void OnUpdateStageData(lua_State* L);

    // Readers: from the table itself (entered stage, stage state, finished stage)
    // or of one record at the stack top.
    static void GetEnterStage(lua_State* L);
    static void GetCompleteStage(lua_State* L);
    static void GetStageState(lua_State* L);
    static void GetResetStage(lua_State* L);
    static void GetFinishStage(lua_State* L);
    static void GetWayScore(lua_State* L);
    static void GetChapterStar(lua_State* L);
    static void GetRewardStar(lua_State* L);
    static void GetFirstTime3Star(lua_State* L);

    // A first-clear reward: a toast on a story stage, a head drop on a performance stage.
    static void ShowFirstItem(const ZyMainMapQueryRow* row, int32_t itemID, int32_t amount);
    // The result screen of a finished performance stage, else the dialogue scene leaves.
    static void FinishStageScreen();
    // The male-lead states from the completed stages (CharData.UpdateCharState).
    static void UpdateCharState();
};
