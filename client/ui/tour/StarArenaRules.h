#pragma once
// What the star arena screens decide, apart from drawing: the hub's challenge and
// cool-down texts and its challenge purchase offer, the playback's scores, winner,
// bars and closing animation, and the ranking page's badges, reward bands and
// history order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/store/social/PVPDB.h"

class PVPQueryRow;
class ZyCardQueryRow;

namespace StarArenaRules {

// The four attributes, 1 to 4 at positions 0 to 3.
using Attrs = std::array<int32_t, 4>;

// "{0}/{1}": the challenges left of the parameter's maximum.
std::string ChallengeText(int32_t challengeTimes, int32_t maxTimes);
// The opponent change cool-down: "" at or below 0 (the label shows instead), else
// "{0:D2}:{1:D2}" of the seconds below the hour (3725 s shows 02:05).
std::string CoolDownText(double coolDown);

// The purchase offer of extra challenges.
struct PurchaseOffer {
    enum class EKind { Nothing, ToastFull, ToastDailyMax, Offer };
    EKind m_Kind = EKind::Nothing;
    size_t m_Good = 0;  // with Offer: the good's position in index order
};
// checkFull: the hub's buy button (an opponent tap with no challenge left skips the
// full test). goodsCount: the pay shelf's star goods; bought: today's purchases.
PurchaseOffer GetPurchaseOffer(bool checkFull, int32_t challengeTimes, int32_t maxTimes, size_t goodsCount,
                               int32_t daily, int32_t bought);

// Sum of attribute_k x W_k / 100, each term divided on its own.
int32_t GetScore(const PVPQueryRow& row, const Attrs& attrs);
// (sum of the four) x m_CharAttrValue / 100.
int32_t GetCharScore(const PVPQueryRow& row, const Attrs& attrs);
// GetScore, plus GetCharScore for a male-lead card (m_CardType 2) of the row's m_CharID.
int32_t CardScore(const PVPQueryRow& row, const ZyCardQueryRow* card, const Attrs& attrs);
Attrs ToAttrs(const std::map<EBaseAttrDataType, int32_t>& attrs);

// The player wins only when rival < own; a tie loses.
bool IsPlayerWin(int32_t own, int32_t rival);
// score / higher, 0 when the higher total is 0.
float BarFraction(float score, float higher);

// The closing animation by the result and the two ranks, and the delay of the finish.
struct Closing {
    const char* m_State = "";
    float m_Delay = 0.0f;
};
Closing GetClosing(bool playerWin, int32_t ownRank, int32_t rivalRank);

// "img_RankStar{r}" below 4 (the number hidden), else "img_RankStar4" with the number.
struct RankBadge {
    std::string m_Picture;
    bool m_ShowNumber = false;
};
RankBadge GetRankBadge(int32_t rank);

// A reward band of the ranking page: from its row's bound to the next bound - 1.
struct BandEnd {
    bool m_Shown = false;
    std::string m_Picture;  // "" hides the picture
    bool m_ShowText = false;
    int32_t m_Text = 0;
};
struct RewardBand {
    size_t m_Row = 0;  // the row whose rewards the band gives
    BandEnd m_Start;
    bool m_Separator = false;
    BandEnd m_End;
};
// bounds: the reward group's rows in table order; the last row only closes a band.
std::vector<RewardBand> GetRewardBands(const std::vector<int32_t>& bounds);

// The fight history newest first, as a sorted copy: the store's list keeps its order.
std::vector<ZyDB::PvPReviewDataPtr> HistoryNewestFirst(const std::vector<ZyDB::PvPReviewDataPtr>& list);
// "-" below 1, else the number.
std::string RankChangeText(int32_t rankGap);

}  // namespace StarArenaRules
