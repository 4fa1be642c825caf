/*
 * Works out what the show screen displays and what its taps may do, leaving drawing and sending to
 * the caller. Param reads the global query tables; the other functions work only on the arguments
 * and rows handed to them. No state is kept between calls, so the caller must pass current ranks,
 * times and limits each time.
 */
#include "client/ui/show/ShowRules.h"

#include <algorithm>

#include "client/tables/DropQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/text/Format.h"

namespace ShowRules {

int32_t Param(EParamIndex id) {
    int32_t v = 0;
    const ParameterQueryTable* p = QueryDB::Param();
    // A failed lookup may have written to v, so it is set back to 0.
    if (!p || !p->GetIntValue(id, v)) v = 0;
    return v;
}

std::string FormatTime(int32_t seconds) {
    const int32_t s = std::max(seconds, 0);
    return engine::Format("{0:d2}:{1:d2}:{2:d2}", s / 3600, s % 3600 / 60, s % 60);
}

int32_t CappedRank(int32_t rank, int32_t rankMax) { return std::min(rank, rankMax); }

// With rank 7, a cap of 5 and a first name id of 100, the result is 5 + 100 - 1 = 104.
int32_t RankNameTextID(int32_t rank, int32_t rankMax, int32_t rankName) {
    // The table's ids are small: wrap rather than overflow on nonsense values.
    return static_cast<int32_t>(static_cast<uint32_t>(CappedRank(rank, rankMax)) + static_cast<uint32_t>(rankName) - 1u);
}

std::string RankPicture(int32_t rank) { return engine::Format("entertainment0{0}", rank); }

namespace {
// Subtracts as unsigned because signed overflow would be undefined behaviour.
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
}  // namespace

ShowExp GetShowExp(const LevelQueryTable* levels, int32_t rank, int32_t rankExp) {
    ShowExp out;
    const ZyLevelQueryRow* row = levels ? levels->GetDataByID(rank) : nullptr;
    if (!row) return out;
    out.m_Found = true;
    const ZyLevelQueryRow* next = levels->GetDataByID(rank + 1);
    // A next row with 0 experience counts as no next rank. Otherwise, thresholds 100 and 300 with
    // 150 experience give 50 of 200, a progress of 0.25.
    if (next && next->m_ShowLvExp != 0) {
        out.m_Within = Sub(rankExp, row->m_ShowLvExp);
        out.m_Span = Sub(next->m_ShowLvExp, row->m_ShowLvExp);
    } else {
        // The top rank: the bar is the span from the rank below, and stays full past it.
        const ZyLevelQueryRow* prev = levels->GetDataByID(rank - 1);
        const int32_t below = prev ? prev->m_ShowLvExp : 0;
        out.m_Span = Sub(row->m_ShowLvExp, below);
        // With thresholds 300 below and 500 here, 650 experience gives min(350, 200) = 200, a full
        // bar.
        out.m_Within = std::min(Sub(rankExp, below), out.m_Span);
    }
    out.m_Progress = out.m_Span == 0 ? 0.0f : static_cast<float>(out.m_Within) / static_cast<float>(out.m_Span);
    return out;
}

std::string DifficultyPicture(int32_t stageRank, int32_t showRank) {
    if (stageRank < showRank) return "img_RankEasy";
    if (stageRank == showRank) return "img_RankNormal";
    return "img_RankHard";
}

std::array<DropCell, kDropCells> DropCells(const DropQueryRow& drop, int32_t goldReward) {
    std::array<DropCell, kDropCells> cells{};
    const size_t n = drop.m_Scrop1Drop.size();
    for (size_t i = 0; i < kDropCells; ++i) {
        if (i < n) {
            const DropData& d = drop.m_Scrop1Drop[i];
            cells[i] = d.m_ID != 0 ? DropCell{d.m_ID, d.m_Count} : DropCell{0, 0};
        } else if (i == n) {
            // A list of five or more entries leaves no cell for the gold, and entries past the
            // fifth are not shown.
            cells[i] = {kGoldItem, goldReward};
        }
    }
    return cells;
}

ESearch TapSearch(int32_t showCDTime) { return showCDTime > 0 ? ESearch::Refuse : ESearch::Send; }

// Widening before subtracting keeps the difference from overflowing.
int64_t RefreshLeft(int32_t refreshTime, int32_t now) { return int64_t{refreshTime} - int64_t{now}; }

bool CanRefresh(ZyType::EShowState state, int32_t refreshTime, int32_t now) {
    return state == ZyType::EShowState::ESS_ShowStage && RefreshLeft(refreshTime, now) < 1;
}

EEnter TapEnter(int32_t todayCoin, int32_t dailyLimit) { return todayCoin < dailyLimit ? EEnter::Enter : EEnter::AskLimit; }

EGo GoStage(int32_t reputation, int32_t needed) { return reputation < needed ? EGo::Refuse : EGo::Enter; }

}  // namespace ShowRules
