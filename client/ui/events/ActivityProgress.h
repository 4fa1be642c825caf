#pragma once
// Bars and shares of the complex, score and mission events: a ratio over a zero
// denominator is 0 (an event without milestones, a goal of 0, a board nobody is
// ranked on), never a division by zero.
#include <cstdint>
#include <string>
#include <vector>

class ComplexActivityQueryRow;
class ComplexActivityQueryTable;

namespace ActivityProgress {

// num ÷ den as a single-precision real; 0 when den is 0.
float Ratio(int32_t num, int32_t den);
// "{0:P1}" of rank ÷ ranked players ("3.7%"); the unranked text when the player
// has no rank or nobody is counted as ranked.
std::string ShareText(int32_t rank, int32_t rankedPlayers);
// The milestones of a complex event: its group's target-0 rows of the score
// condition, in table order.
std::vector<const ComplexActivityQueryRow*> ComplexMilestones(const ComplexActivityQueryTable* table, int32_t group);
// The bar over the milestones: count ÷ the last milestone's count (0 without any).
float MilestoneBar(const std::vector<const ComplexActivityQueryRow*>& milestones, int32_t count);

}  // namespace ActivityProgress
