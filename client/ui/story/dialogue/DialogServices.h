#pragma once
// Registration points of what the dialogue scene reaches in subsystems built
// later, and of what it offers to them. Each slot names the service and who fills
// it; until it is filled a call logs one warning and gives the failure value noted.
#include <cstdint>
#include <string>

#include "client/net/ServiceSlot.h"

class ZyMainMapQueryRow;
class RecommendActivityQueryData;

// The stage store's values the scene reads and writes (StageDB, fetched at each use;
// nothing without a store root).
namespace DialogStage {
const ZyMainMapQueryRow* NowSelecetMainMapStage();
void SetNowSelecetMainMapStage(const ZyMainMapQueryRow* row);
void ClearStageData();
void SetStageDataMainMapID(int32_t id);
bool HasCompleteStageData(int32_t stageID);
int32_t GetCurrentStageDialogSelect(int32_t groupID);
int32_t CurrentStageID();
const RecommendActivityQueryData* CurrentRecommendActivity();
}  // namespace DialogStage

// The scene's film and prologue video (the dialogue scene's film and video
// operations, built with the opening film). Filled by them; until then the script
// steps that play them do nothing.
struct DialogFilmService {
    static inline ServiceSlot<void(const std::string& filmName)> OpenAnime{"DialogSystemUI.OpenAnime"};
    static inline ServiceSlot<void()> PrologueStart{"DialogSystemUI.PrologueStart"};
};
