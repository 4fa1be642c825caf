/*
 * Turns event counts and ranks into bar fractions and share texts, and picks the score milestones
 * that set a bar's full length.
 */
#include "client/ui/events/ActivityProgress.h"

#include "client/common/Util.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "engine/text/Format.h"

namespace ActivityProgress {

// The casts come before the division, as 3 / 4 in integers would be 0, not 0.75. Nothing is
// clamped: 12 over 10 gives 1.2.
float Ratio(int32_t num, int32_t den) {
    if (den == 0) return 0.0f;
    return static_cast<float>(num) / static_cast<float>(den);
}

std::string ShareText(int32_t rank, int32_t rankedPlayers) {
    if (rank == 0 || rankedPlayers == 0) return Util::GetTextIndex(ETextIndex::eTI_10701_UnRank);
    return engine::Format("{0:P1}", static_cast<double>(rank) / static_cast<double>(rankedPlayers));
}

std::vector<const ComplexActivityQueryRow*> ComplexMilestones(const ComplexActivityQueryTable* table, int32_t group) {
    std::vector<const ComplexActivityQueryRow*> out;
    const auto* rows = table ? table->GetDataByGroupTargetType(group, static_cast<int32_t>(EComplexTargetType::eCTT_None)) : nullptr;
    if (!rows) return out;
    for (const ComplexActivityQueryRow* row : *rows)
        if (row->m_Condition == EComplexConditionType::eCCT_Score) out.push_back(row);
    return out;
}

float MilestoneBar(const std::vector<const ComplexActivityQueryRow*>& milestones, int32_t count) {
    // The last milestone in table order is the full bar: with 500 there, a count of 125 gives
    // 0.25.
    return milestones.empty() ? 0.0f : Ratio(count, milestones.back()->m_Value1);
}

}  // namespace ActivityProgress
