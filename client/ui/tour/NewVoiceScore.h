#pragma once
// The new voice playback's scores, from a stage row's four attribute weights:
// whole-number division term by term.
#include <array>
#include <cstdint>

namespace NewVoiceScore {

using Values = std::array<int32_t, 4>;

// Decision, Create, Affinity, Action (or a card's base attributes 1 to 4) x A_k / 100, summed.
int32_t Score(const Values& weights, const Values& attrs);
// The same four terms of the member's first team card, each divided by 1000.
int32_t Support(const Values& weights, const Values& firstCard);
// score / max as a ratio; 0 when the maximum is 0.
float Bar(int32_t score, int32_t max);

}  // namespace NewVoiceScore
