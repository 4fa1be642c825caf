/*
 * Turns a stage's comment counts, attribute weights and team score into the points a single tapped
 * comment is worth. Calculate reads what the setters left behind, so it has to run after them, and
 * again whenever one of those inputs changes. Penalty and PenaltyPercentage are static and read
 * none of that state.
 */
#include "client/ui/stage/minigames/EliminateStageData.h"

#include <limits>

#include "client/common/WrapInt.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/stage/PerformanceScore.h"

using PerformanceScore::WrapMul;

int32_t EliminateStageData::Div(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return WrapInt::Sub(0, a);
    return a / b;
}

void EliminateStageData::SetEliminateNum(const std::array<int32_t, 5>& counts) {
    m_NoEliminateNum = counts[0];
    for (size_t k = 0; k < 4; ++k) m_EliminateAttrNum[k] = counts[k + 1];
}

int32_t EliminateStageData::GetAllEliminateAttrNum() const {
    int32_t sum = 0;
    for (int32_t n : m_EliminateAttrNum) sum = WrapInt::Add(sum, n);
    return sum;
}

void EliminateStageData::SetWeight(int32_t w1, int32_t w2, int32_t w3, int32_t w4) {
    m_Weight = {w1, w2, w3, w4};
    int32_t sum = 0;
    for (int32_t w : m_Weight) sum = WrapInt::Add(sum, w);
    // Shares are truncated and may add up to less than 100: weights 1, 1, 1, 0 give 33, 33, 33, 0.
    for (size_t k = 0; k < 4; ++k) m_NormailizedWeight[k] = sum == 0 ? 0 : Div(WrapMul(m_Weight[k], 100), sum);
}

void EliminateStageData::Calculate() {
    for (size_t k = 0; k < 4; ++k) {
        const int32_t n = m_EliminateAttrNum[k];
        const int32_t a = Div(WrapMul(m_TeamTotalScore, m_NormailizedWeight[k]), 100);
        const int32_t base = n == 0 ? a : Div(a, n);
        // Adds a fifth after two truncating steps: team score 1000, share 33 and 4 comments give
        // 330, then 82, then 984 / 10 = 98.
        m_BaseScore[k] = Div(WrapMul(base, 12), 10);
    }
}

int32_t EliminateStageData::Penalty(int32_t scoreStar1, int32_t percentage, int32_t whites) {
    if (whites == 0) return 0;
    return Div(Div(WrapMul(scoreStar1, percentage), 100), whites);
}

int32_t EliminateStageData::PenaltyPercentage(const ParameterQueryTable* p) {
    int32_t value = 0;
    if (!p || !p->GetIntValue(EParamIndex::e113_BulletScreenPenaltyPercentage, value)) return 1000;
    return value;
}
