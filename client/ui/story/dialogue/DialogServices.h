#pragma once
// Registration points of what the dialogue scene reaches in subsystems built
// later, and of what it offers to them. Each slot names the service and who fills
// it; until it is filled a call logs one warning and gives the failure value noted.
#include <cstdint>
#include <string>

#include "client/net/ServiceSlot.h"

class ZyMainMapQueryRow;
class RecommendActivityQueryData;

// The stage store (StageDB, player and progress data). Filled by the stage store.
struct DialogStageService {
    // StageDB.m_NowSelecetMainMapStage. Empty: none.
    static inline ServiceSlot<const ZyMainMapQueryRow*()> NowSelecetMainMapStage{"StageDB.m_NowSelecetMainMapStage"};
    // Sets it (the dialogue scene's default, map row 1). Empty: nothing.
    static inline ServiceSlot<void(const ZyMainMapQueryRow*)> SetNowSelecetMainMapStage{
        "StageDB.m_NowSelecetMainMapStage"};
    // StageDB.m_StageData.Clear(). Empty: nothing.
    static inline ServiceSlot<void()> ClearStageData{"StageDB.m_StageData.Clear"};
    // StageDB.m_StageData.m_MainMapID = id. Empty: nothing.
    static inline ServiceSlot<void(int32_t)> SetStageDataMainMapID{"StageDB.m_StageData.m_MainMapID"};
    // StageDB.GetCompleteStageData(stage id) is not none. Empty: false.
    static inline ServiceSlot<bool(int32_t)> HasCompleteStageData{"StageDB.GetCompleteStageData"};
    // StageDB.GetCurrentStageDialogSelect(group): the option recorded, 0 for none. Empty: 0.
    static inline ServiceSlot<int32_t(int32_t)> GetCurrentStageDialogSelect{"StageDB.GetCurrentStageDialogSelect"};
    // StageDB.CurrentStageID. Empty: 0.
    static inline ServiceSlot<int32_t()> CurrentStageID{"StageDB.CurrentStageID"};
    // StageDB.m_CurrentRecommendActivity. Empty: none.
    static inline ServiceSlot<const RecommendActivityQueryData*()> CurrentRecommendActivity{
        "StageDB.m_CurrentRecommendActivity"};
};

// The scene's film and prologue video (the dialogue scene's film and video
// operations, built with the opening film). Filled by them; until then the script
// steps that play them do nothing.
struct DialogFilmService {
    static inline ServiceSlot<void(const std::string& filmName)> OpenAnime{"DialogSystemUI.OpenAnime"};
    static inline ServiceSlot<void()> PrologueStart{"DialogSystemUI.PrologueStart"};
};

// What the dialogue scene offers: DialogSystemUI.Leave on the open scene, for the
// stage flow's finish-stage operation (flow 22, operation 8). Filled by the scene's
// types; does nothing while no dialogue scene is open.
struct DialogSceneService {
    static inline ServiceSlot<void()> Leave{"DialogSystemUI.Leave"};
};
