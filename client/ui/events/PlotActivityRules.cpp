/*
 * Decides what the story event's dialogue button does and which branch ways are open, from the
 * records and tables passed in. NextEntry returns the first case that applies: a pending branch, a
 * failed CheckScore gate, a finished chapter, then the next stage, with RouteStages turning the
 * route into stage kinds. CheckBranch stands apart and reads its row through GateRow. Nothing is
 * kept between calls.
 */
#include "client/ui/events/PlotActivityRules.h"

#include <algorithm>

#include "client/store/player/PlotActivityDB.h"
#include "client/tables/ActivityScoreQueryTable.h"

namespace PlotActivityRules {

const ActivityScoreQueryRow* GateRow(const ActivityScoreQueryTable* table, int32_t count) {
    if (!table) return nullptr;
    // Counts past the table stay on its last row: with a highest id of 8, a count of 11 reads row
    // 8.
    const int32_t n = std::min(table->GetMaxID(), count);
    if (n < 1) return nullptr;
    return table->GetDataByID(n);
}

GateCheck CheckScore(const ActivityScoreQueryTable* table, const PlotActivityData& score) {
    GateCheck check;
    // Without a table the raw count is kept, so a count of 0 still passes below while a positive
    // one fails for want of a row.
    const int32_t n = table ? std::min(table->GetMaxID(), score.m_CheckTimes) : score.m_CheckTimes;
    if (n < 1) {
        check.pass = true;
        return check;
    }
    const ActivityScoreQueryRow* row = table ? table->GetDataByID(n) : nullptr;
    // Fails with message still false, as there are no limits to measure a gap against.
    if (!row) return check;
    const int32_t personal = score.m_Score;
    const int32_t partner = score.GetPartnerScore();
    if (personal >= row->m_PersonalScoreLimit && partner >= row->m_PartnerScoreLimit) {
        check.pass = true;
        return check;
    }
    check.message = true;
    // Limits and scores are the server's 32-bit values: the gaps in 64 bits, then clamped.
    check.missingPersonal = static_cast<int32_t>(std::clamp<int64_t>(int64_t{row->m_PersonalScoreLimit} - personal, 0, INT32_MAX));
    // A side that meets its limit shows 0: a limit of 500 against 620 gives -120, clamped to 0.
    check.missingPartner = static_cast<int32_t>(std::clamp<int64_t>(int64_t{row->m_PartnerScoreLimit} - partner, 0, INT32_MAX));
    return check;
}

bool RouteStages(int32_t route, EStageType& baseType, EStageClass& stageClass) {
    if (route < 1 || route > 5) return false;
    // Types step by three to leave room for the way (0 to 2) that NextEntry adds: route 3 gives 30
    // + 2 * 3 = 36 and class 4.
    baseType = static_cast<EStageType>(30 + (route - 1) * 3);
    stageClass = static_cast<EStageClass>(route + 1);
    return true;
}

Entry NextEntry(const PlotActivityStageData& route, const PlotActivityData& score, const ActivityScoreQueryTable* gates,
                const MainMapQueryTable* map) {
    Entry entry;
    // Tested before the score gate, so an unmade branch choice opens the window even when the
    // scores fall short.
    if (route.m_StageEndJudgeType == EStageEndJudgeType::eSEJ_PlotActivtyBranch &&
        route.m_StageWayEndType == EStageWayEndType::eSWT_None) {
        entry.kind = EEntry::Branch;
        return entry;
    }
    // The check is kept in the entry, so a ScoreFail carries the missing amounts. It also precedes
    // the chapter test, so a finished chapter with a failed gate gives ScoreFail, not Reset.
    entry.gate = CheckScore(gates, score);
    if (!entry.gate.pass) {
        entry.kind = EEntry::ScoreFail;
        return entry;
    }
    EStageType base{};
    EStageClass stageClass{};
    if (!RouteStages(route.m_StageWayType, base, stageClass) || !map) return entry;
    const int32_t way = static_cast<int32_t>(route.m_StageWayEndType);
    if (way < 0 || way > 2) return entry;
    // Route 2 with way 1 gives 33 + 1 = 34.
    const EStageType type = static_cast<EStageType>(static_cast<int32_t>(base) + way);
    const int32_t max = map->GetMaxStage(EStageClassType::eSC_PlotActivity, type, route.m_CurrentChapter);
    if (route.m_CurrentStage >= max) {
        entry.kind = EEntry::Reset;
        return entry;
    }
    // The list is fetched by class and chapter, so type and number are both matched here; if no
    // row has the next number, the entry stays Stop.
    if (const auto* stages = map->GetPlotActivityStages(stageClass, route.m_CurrentChapter))
        for (const ZyMainMapQueryRow* stage : *stages)
            if (stage->m_Type == type && stage->m_Stage == route.m_CurrentStage + 1) {
                entry.kind = EEntry::Enter;
                entry.stage = stage;
                return entry;
            }
    return entry;
}

BranchOpen CheckBranch(const ActivityScoreQueryTable* table, const PlotActivityData& score) {
    BranchOpen open;
    // The row follows the reset count, not the check count that CheckScore uses.
    const ActivityScoreQueryRow* row = GateRow(table, score.m_ResetTimes);
    if (!row) return open;
    open.drawn = true;
    const int32_t personal = score.m_Score;
    const int32_t partner = score.GetPartnerScore();
    // Each way needs both scores, limits included, and is tested on its own, so both, one or
    // neither may be open.
    open.wayA = personal >= row->m_PersonalStageBranchA && partner >= row->m_PartnerStageBranchA;
    open.wayB = personal >= row->m_PersonalStageBranchB && partner >= row->m_PartnerStageBranchB;
    return open;
}

}  // namespace PlotActivityRules
