#pragma once
// The scores and HP losses of a tour concert contest. The client computes them
// before the playback starts; the result screen reads the two totals.
#include <array>
#include <cstdint>
#include <vector>

#include "client/tables/TableEnums.h"
#include "client/store/player/CardData.h"
#include "engine/core/OrderedMap.h"

class DispatchQueryRow;
class TourConcertDB;
class TourConcertHPData;
class ZyMainMapQueryRow;
struct ConcertKey;

namespace TourBattle {

// Float to int as the contest counts: toward zero; NaN and out-of-range values saturate.
int32_t TruncToInt(float v);

// Parameter 1005 per guard that is one of the row's two target cards, 1004 per other non-zero guard.
int32_t GetProtectPercent(const std::vector<int32_t>& guards, const DispatchQueryRow* guardRow);
int32_t GetProtectPercent(const std::vector<int32_t>& guards, int32_t target1, int32_t target2, int32_t plainPercent,
                          int32_t targetPercent);

struct SideScore {
    std::array<int32_t, 4> m_Round{};  // attributes 1 to 4
    int32_t m_Protect = 0;
    int32_t Total() const;
};

// weights W1..W4, the team's current HP sums and the side's base attributes per attribute.
SideScore CaculateSide(const std::array<float, 4>& weights, const std::array<int32_t, 4>& hp,
                       const std::array<int32_t, 4>& base, int32_t protectPercent);

struct ContestScore {
    SideScore m_Player, m_Enemy;
    int32_t m_WinnerScore = 0;
};
// Both sides of a stage from the performance record's HP copies, the player's base
// attributes and the rival's; writes the two totals into the performance record.
// Without a rival record the rival scores stay 0.
ContestScore CaculateScore(TourConcertDB& db, const ConcertKey& key, const ZyMainMapQueryRow* stage,
                           const std::vector<int32_t>& team,
                           const BaseAttrMap& playerBase,
                           const DispatchQueryRow* guardRow);

// The bars' full scale: the larger total.
int32_t WinnerScore(int32_t own, int32_t rival);
// Where a bar starts in a round; 0 when the winner score is 0 (nothing to divide by).
float StartFraction(int32_t now, int32_t round, int32_t winnerScore);
float BarFraction(int32_t value, int32_t winnerScore);

// One hit on attribute k (1 to 4); returns what passes on to the next slot.
int32_t Hurt(TourConcertHPData* hp, int32_t k, int32_t damage);

// The damage after round k: each side attacks with its HP sum x W_k / 100 x 0.5,
// dealt slot by slot with the carry. Empty slots are null.
void ApplyDamage(const std::array<TourConcertHPData*, 3>& own, const std::array<TourConcertHPData*, 3>& rival,
                 int32_t k, float weight);

}  // namespace TourBattle
