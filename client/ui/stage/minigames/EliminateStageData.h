#pragma once
// The numbers of one message-elimination game: the group's comment counts, the
// stage's attribute weights, the team's score and the base score of an
// eliminated comment of each attribute; and the penalty of a white comment.
// 32-bit integers that wrap (64-bit products narrowed), divisions truncating.
#include <array>
#include <cstddef>
#include <cstdint>

class ParameterQueryTable;

class EliminateStageData {
public:
    int32_t StageID() const { return m_StageID; }
    void StageID(int32_t v) { m_StageID = v; }
    int32_t EliminateGroup() const { return m_EliminateGroup; }
    void EliminateGroup(int32_t v) { m_EliminateGroup = v; }
    int32_t TeamTotalScore() const { return m_TeamTotalScore; }
    void TeamTotalScore(int32_t v) { m_TeamTotalScore = v; }

    // Entry 0: comments not to eliminate; entries 1 to 4: comments of attributes 1 to 4.
    void SetEliminateNum(const std::array<int32_t, 5>& counts);
    void SetTeamTotalScore(int32_t score) { m_TeamTotalScore = score; }
    // The four weights and each as a whole percentage of their sum (all 0 for a sum of 0).
    void SetWeight(int32_t w1, int32_t w2, int32_t w3, int32_t w4);
    // Base score k = ((team × share k / 100) / count k, or undivided for no comments) × 12 / 10.
    void Calculate();

    int32_t GetNoEliminateNum() const { return m_NoEliminateNum; }
    int32_t GetAllEliminateAttrNum() const;
    // Attribute index 0 to 3; 0 outside.
    int32_t GetEliminateAttrNum(int32_t k) const { return GetIntArrayValue(m_EliminateAttrNum, k); }
    int32_t GetWeight(int32_t k) const { return GetIntArrayValue(m_Weight, k); }
    int32_t GetNormalizedWeight(int32_t k) const { return GetIntArrayValue(m_NormailizedWeight, k); }
    int32_t GetBaseScore(int32_t k) const { return GetIntArrayValue(m_BaseScore, k); }

    // (star1 × percentage / 100) / whites; 0 without white comments.
    static int32_t Penalty(int32_t scoreStar1, int32_t percentage, int32_t whites);
    // Parameter 113 as an integer; 1000 when the row is missing or does not parse.
    static int32_t PenaltyPercentage(const ParameterQueryTable* parameters);
    // Truncating division without the one overflowing case (INT_MIN / -1 wraps to INT_MIN); 0 for b = 0.
    static int32_t Div(int32_t a, int32_t b);

    int32_t m_StageID = 0;
    int32_t m_EliminateGroup = 0;
    int32_t m_TeamTotalScore = 0;
    int32_t m_NoEliminateNum = 0;
    std::array<int32_t, 4> m_EliminateAttrNum{};
    std::array<int32_t, 4> m_BaseScore{};
    std::array<int32_t, 4> m_Weight{};
    std::array<int32_t, 4> m_NormailizedWeight{};

private:
    static int32_t GetIntArrayValue(const std::array<int32_t, 4>& a, int32_t k) {
        return k >= 0 && k < 4 ? a[static_cast<size_t>(k)] : 0;
    }
};
