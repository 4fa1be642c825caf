/*
 * Pure calculations without state, so the game and the result screen can get the same numbers from
 * the same inputs. Score feeds Ratio, which in turn decides the lit points and the rabbits; tap
 * counts are turned into states by fifths of the limit. Integer products wrap instead of
 * overflowing.
 */
#include "client/ui/show/ShowGameRules.h"

#include <algorithm>
#include <cmath>

#include "client/store/items/ZyItemData.h"

namespace ShowGameRules {

namespace {
// Multiplies as unsigned because signed overflow is undefined in C++.
int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
}  // namespace

float Score(int32_t tapped, int32_t reputation, int32_t extraCounted, int32_t extraScore) {
    // 12 taps at reputation 25 give 300 / 10 = 30; 8 extra taps worth 5 add 40, so the score is
    // 70.
    const float bubbles = static_cast<float>(WrapMul(tapped, reputation)) / 10.0f;
    return bubbles + static_cast<float>(WrapMul(extraCounted, extraScore));
}

float Ratio(float score, float target) { return target > 0 ? score / target : 0.0f; }

int32_t LitPoints(float score, float target) {
    const float lit = std::ceil(static_cast<float>(kProgressPoints) * Ratio(score, target));
    // Written as a negation so that a NaN also ends up at 0.
    if (!(lit > 0)) return 0;
    // The cap is tested before the cast, since converting a float beyond the int range is
    // undefined. A score of 30 against 200 gives 3.45, so 4 points.
    return lit >= static_cast<float>(kProgressPoints) ? kProgressPoints : static_cast<int32_t>(lit);
}

bool RabbitsShown(float score, float target) { return Ratio(score, target) >= kRabbitRatio; }

int32_t TalkState(int32_t clickTime, int32_t totalClickTime) {
    // With a limit of 50 a fifth is 10: tap 10 is still state 0, tap 11 is state 1 and tap 41 is
    // state 4.
    const int64_t q = totalClickTime / 5;
    for (int32_t k = 4; k >= 1; --k)
        if (clickTime > k * q) return k;
    return 0;
}

int32_t CloserState(int32_t clickTime, int32_t totalClickTime) {
    if (clickTime == totalClickTime) return 4;
    const int64_t q = totalClickTime / 5;
    // Here the step itself counts: with a limit of 50, tap 9 gives -1, tap 10 gives 0, tap 49
    // gives 3 and tap 50 gives 4.
    for (int32_t k = 3; k >= 0; --k)
        if (clickTime >= (k + 1) * q) return k;
    return -1;
}

int32_t TalkTextBase(int32_t charType, int32_t state) {
    if (charType < 1 || charType > 4 || state < 0 || state > 4) return 0;
    return 5151 + 50 * charType + 10 * state;
}

int32_t CharacterID(int32_t charType) {
    if (charType < 1 || charType > 4) return 0;
    return 401 + 20 * (charType - 1);
}

float ResultScore(int32_t clickCount, int32_t reputation, int32_t extraClickCount, int32_t extraScore) {
    return Score(clickCount, reputation, extraClickCount, extraScore);
}

bool IsPerfect(float score, int32_t target) { return score >= static_cast<float>(target); }

Rewards GetRewards(int32_t buff, int32_t expReward, int32_t showReward) {
    Rewards r;
    r.m_Exp = WrapMul(buff, expReward) / 100;
    // Halving comes before the buff: buff 150 and exp 25 give 37, and the half is 150 x 12 / 100 =
    // 18.
    r.m_ExpHalf = WrapMul(buff, expReward / 2) / 100;
    r.m_Coin = WrapMul(buff, showReward) / 100;
    r.m_CoinHalf = r.m_Coin / 2;
    return r;
}

std::vector<std::shared_ptr<ZyItemData>> MergeByItem(const std::vector<std::shared_ptr<ZyItemData>>& items) {
    std::vector<std::shared_ptr<ZyItemData>> merged;
    for (const auto& e : items) {
        if (!e) continue;
        auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return m->ItemID() == e->ItemID(); });
        if (same != merged.end()) {
            (*same)->Amount = static_cast<int32_t>(static_cast<uint32_t>((*same)->Amount) + static_cast<uint32_t>(e->Amount));
            continue;
        }
        // A fresh entry is made because later amounts are added to it.
        auto copy = std::make_shared<ZyItemData>(e->UID, e->ItemID());
        copy->Amount = e->Amount;
        merged.push_back(std::move(copy));
    }
    return merged;
}

}  // namespace ShowGameRules
