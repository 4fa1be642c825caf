/*
 * Keeps story event scores and road positions in two maps keyed by the same pair of ids. Updates
 * find or create the pair's record and overwrite it in place, so anyone already holding its shared
 * pointer sees the new values. Readers get the stored record itself, or a fresh one for an unknown
 * pair.
 */
#include "client/store/player/PlotActivityDB.h"

#include "engine/core/HotPatch.h"

int32_t PlotActivityData::GetPartnerScore() const {
    ZY_HOTFIX_R("PlotActivityData.GetPartnerScore");
    // 32-bit wrapping sums and products, as the server computes them.
    uint32_t total = static_cast<uint32_t>(m_Score);
    // A default-constructed record has no partner map, and its total is then the own score alone.
    if (m_Partners)
        for (const auto& [id, partner] : *m_Partners) {
            const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(partner->m_Score) * 10u);
            // Each partner is truncated alone: with an own score of 100 and partners of 57 and 38,
            // 570 / 100 gives 5 and 380 / 100 gives 3, so the total is 108, not 109. Dividing as
            // signed rounds negative scores toward zero: -57 gives -5.
            total += static_cast<uint32_t>(product / 100);
        }
    return static_cast<int32_t>(total);
}

std::shared_ptr<PlotActivityData> PlotActivityDB::GetPlotActivityData(int32_t recommendID, int32_t groupID) const {
    ZY_HOTFIX_R("PlotActivityDB.GetPlotActivityData", recommendID, groupID);
    if (const auto* held = m_PlotActivityMap.TryGetValue(recommendID, groupID)) return *held;
    // Two calls for the same unknown pair give two separate objects, and changes made to either
    // never reach the map.
    return std::make_shared<PlotActivityData>(recommendID, groupID);
}

std::shared_ptr<PlotActivityStageData> PlotActivityDB::GetPlotActivityStageData(int32_t recommendID, int32_t groupID) const {
    ZY_HOTFIX_R("PlotActivityDB.GetPlotActivityStageData", recommendID, groupID);
    if (const auto* held = m_PlotActivityStageMap.TryGetValue(recommendID, groupID)) return *held;
    return std::make_shared<PlotActivityStageData>(recommendID, groupID);
}

void PlotActivityDB::UpdatePlotActivity(int32_t recommendID, int32_t groupID, int32_t score, int32_t checkTimes,
                                        int32_t resetTimes, bool hasGet, std::shared_ptr<PlotActivityPartnerMap> partners) {
    ZY_HOTFIX("PlotActivityDB.UpdatePlotActivity", recommendID, groupID, score, checkTimes, resetTimes, hasGet);
    // This must stay a reference, since the record created on the next line is stored through it
    // into the map.
    auto& record = m_PlotActivityMap.GetOrNewValue(recommendID, groupID);
    if (!record) record = std::make_shared<PlotActivityData>(recommendID, groupID);
    record->m_RecommendID = recommendID;
    record->m_GroupID = groupID;
    record->m_Score = score;
    record->m_CheckTimes = checkTimes;
    record->m_ResetTimes = resetTimes;
    record->m_HasGet = hasGet;
    // A null argument becomes an empty map, so an updated record has a map to walk.
    record->m_Partners = partners ? std::move(partners) : std::make_shared<PlotActivityPartnerMap>();
}

void PlotActivityDB::UpdatePlotActivityStage(int32_t recommendID, int32_t groupID, int32_t currentChapter,
                                             int32_t currentStage, int32_t stageWayType, int32_t stageWayEndType,
                                             int32_t stageEndJudgeType) {
    ZY_HOTFIX("PlotActivityDB.UpdatePlotActivityStage", recommendID, groupID, currentChapter, currentStage, stageWayType,
              stageWayEndType, stageEndJudgeType);
    // The position has its own map, so this call neither creates nor alters the pair's score
    // record.
    auto& record = m_PlotActivityStageMap.GetOrNewValue(recommendID, groupID);
    if (!record) record = std::make_shared<PlotActivityStageData>(recommendID, groupID);
    record->m_RecommendID = recommendID;
    record->m_GroupID = groupID;
    record->m_CurrentChapter = currentChapter;
    record->m_CurrentStage = currentStage;
    record->m_StageWayType = stageWayType;
    record->m_StageWayEndType = static_cast<EStageWayEndType>(stageWayEndType);
    record->m_StageEndJudgeType = static_cast<EStageEndJudgeType>(stageEndJudgeType);
}
