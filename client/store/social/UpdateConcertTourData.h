#pragma once
// Flow 49, the tour concerts (script table "ConcertTourInfo"): stage states, the
// open stage, rivals and their wear, own wear, guard cards, dispatches, and the
// answers to entering a tour or stage, finishing it, clearing a tour.
#include <cstdint>

struct lua_State;

enum class EUpdateConcertTourOP : int32_t {
    eUCTOP_UpdatePlayerConcertTour = 0,
    eUCTOP_UpdateDispatch = 1,
    eUCTOP_UpdateGuardCard = 2,
    eUCTOP_RefreshRivals = 3,
    eUCTOP_SelfCardWearout = 4,
    eUCTOP_RivalCardWearout = 5,
    eUCTOP_UpdateConcertStage = 6,
    eUCTOP_UpdateConcertOpenStage = 7,
    eUCTOP_FinishReward = 8,
    eUCTOP_EnterConcertTour = 9,
    eUCTOP_EnterConcertTourStage = 10,
    eUCTOP_FinishConcertTourStage = 11,
    eUCTOP_ErrorInterrupt = 12,
    eUCTOP_FinishRewardAll = 13,
    eUCTOP_ClearConcertTour = 14,
};
const char* ToString(EUpdateConcertTourOP op);

class UpdateConcertTourData {
public:
    static void OnUpdateConcertTourData(lua_State* L);

    // Record readers (one record at the stack top).
    static void GetDispatch(lua_State* L);
    static void GetGuardCards(lua_State* L);
    static void GetRivals(lua_State* L);
    static void GetSelfWear(lua_State* L);
    static void GetRivalWear(lua_State* L);
    static void GetStages(lua_State* L);
    static void GetOpenStage(lua_State* L);
};
