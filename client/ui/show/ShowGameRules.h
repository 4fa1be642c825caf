#pragma once
// The show game's and the show result's arithmetic, apart from their drawing: the
// shown score, the lit progress points, the extra mode's talk and closer states,
// the talk lines of a character type, and the result's perfect mark and rewards.
#include <cstdint>
#include <memory>
#include <vector>

class ZyItemData;

namespace ShowGameRules {

constexpr int32_t kProgressPoints = 23;
constexpr float kRabbitRatio = 0.75f;

// (tapped x reputation) / 10 + min(limit, extra taps) x extra score: the product
// in 32 bits (wrapping), the division and the sum in single precision.
float Score(int32_t tapped, int32_t reputation, int32_t extraCounted, int32_t extraScore);
// score / target, 0 for a target of 0 or less.
float Ratio(float score, float target);
// min(ceil(23 x ratio), 23), never below 0.
int32_t LitPoints(float score, float target);
bool RabbitsShown(float score, float target);

// The talk state (0 to 4) of an extra tap count against the tap limit.
int32_t TalkState(int32_t clickTime, int32_t totalClickTime);
// The closer state (0 to 4) of an extra tap count; -1 below the first step (the
// character is left as it is).
int32_t CloserState(int32_t clickTime, int32_t totalClickTime);

// The first text id of a character type's talk state k: 5151 + 50c + 10k (10 ids
// from there); 0 outside types 1 to 4.
int32_t TalkTextBase(int32_t charType, int32_t state);
// The character template id of a type: 401, 421, 441, 461; 0 otherwise.
int32_t CharacterID(int32_t charType);

// The result screen's score and perfect mark, from the finish record.
float ResultScore(int32_t clickCount, int32_t reputation, int32_t extraClickCount, int32_t extraScore);
bool IsPerfect(float score, int32_t target);

struct Rewards {
    int32_t m_Exp = 0, m_ExpHalf = 0, m_Coin = 0, m_CoinHalf = 0;
};
// buff x exp / 100 and buff x (exp / 2) / 100; buff x coins / 100 and half that; 32-bit, wrapping.
Rewards GetRewards(int32_t buff, int32_t expReward, int32_t showReward);

// Entries merged by item id: the first of an id keeps its place, unique id and
// item id, later ones add their amounts. The entries given are not changed.
std::vector<std::shared_ptr<ZyItemData>> MergeByItem(const std::vector<std::shared_ptr<ZyItemData>>& items);

}  // namespace ShowGameRules
