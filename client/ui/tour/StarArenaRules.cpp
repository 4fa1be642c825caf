/*
 * Holds the star arena's calculations as functions without shared state: each takes plain values
 * or table rows and returns a text, a score or a small record. Card scoring is layered: GetScore
 * weighs the attributes one by one, GetCharScore weighs their total, and CardScore adds the second
 * only for a matching card.
 */
#include "client/ui/tour/StarArenaRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client/tables/CardQueryTable.h"
#include "client/tables/PVPQueryTable.h"

namespace StarArenaRules {

namespace {

// 32-bit products and sums wrap, as the server's do, without signed overflow.
int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

std::string ChallengeText(int32_t challengeTimes, int32_t maxTimes) {
    return std::to_string(challengeTimes) + "/" + std::to_string(maxTimes);
}

std::string CoolDownText(double coolDown) {
    // Written as a negated comparison so that NaN also gives the empty text.
    if (!(coolDown > 0.0)) return "";
    // The cool-down never reaches an hour; whole hours are dropped, as shown.
    const double below = std::fmod(coolDown, 3600.0);
    // Fractions are cut: 125.9 shows 02:05, and 3725 drops its hour to 125 and shows the same.
    const int32_t r = static_cast<int32_t>(below);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", r / 60, r % 60);
    return text;
}

PurchaseOffer GetPurchaseOffer(bool checkFull, int32_t challengeTimes, int32_t maxTimes, size_t goodsCount,
                               int32_t daily, int32_t bought) {
    PurchaseOffer offer;
    if (checkFull && challengeTimes >= maxTimes) {
        offer.m_Kind = PurchaseOffer::EKind::ToastFull;
        return offer;
    }
    // With no goods the offer goes back with its default kind, and neither toast is chosen.
    if (goodsCount == 0) return offer;
    // Compared in 64 bits: the limits come from a table and must not wrap the test.
    const int64_t b = bought, t = challengeTimes, d = daily, m = maxTimes;
    // With daily 10 and maximum 5, 4 bought and 3 challenges pass both tests (7 < 10, 4 < 5); with
    // 5 bought the second fails and the daily toast follows.
    if (b + t < d && b < d - m) {
        offer.m_Kind = PurchaseOffer::EKind::Offer;
        const size_t n = bought > 0 ? static_cast<size_t>(bought) : 0;
        // The number already bought picks the next good and stays on the last one: of 3 goods, 0
        // bought gives index 0 and 5 bought gives index 2.
        offer.m_Good = std::min(n, goodsCount - 1);
        return offer;
    }
    offer.m_Kind = PurchaseOffer::EKind::ToastDailyMax;
    return offer;
}

int32_t GetScore(const PVPQueryRow& row, const Attrs& attrs) {
    const Attrs w{row.m_Attr1Value, row.m_Attr2Value, row.m_Attr3Value, row.m_Attr4Value};
    int32_t sum = 0;
    // Divides each term before adding, so the remainders are lost term by term.
    for (size_t k = 0; k < 4; ++k) sum = WrapAdd(sum, WrapMul(attrs[k], w[k]) / 100);
    return sum;
}

int32_t GetCharScore(const PVPQueryRow& row, const Attrs& attrs) {
    int32_t sum = 0;
    for (int32_t a : attrs) sum = WrapAdd(sum, a);
    // Here the attributes are summed first and divided once: 10, 20, 30 and 40 with a value of 50
    // give 5000 / 100 = 50.
    return WrapMul(sum, row.m_CharAttrValue) / 100;
}

int32_t CardScore(const PVPQueryRow& row, const ZyCardQueryRow* card, const Attrs& attrs) {
    int32_t score = GetScore(row, attrs);
    // A null card, another card type or another character keeps the plain attribute score.
    if (card && card->m_CardType == ECharType::ECT_Man && card->m_CharTypeNum == row.m_CharID)
        score = WrapAdd(score, GetCharScore(row, attrs));
    return score;
}

Attrs ToAttrs(const std::map<EBaseAttrDataType, int32_t>& attrs) {
    Attrs out{};
    for (size_t k = 0; k < 4; ++k) {
        // Keys 1 to 4 fill slots 0 to 3; a missing key leaves its slot at 0.
        const auto it = attrs.find(static_cast<EBaseAttrDataType>(k + 1));
        if (it != attrs.end()) out[k] = it->second;
    }
    return out;
}

// A tie is a loss for the player.
bool IsPlayerWin(int32_t own, int32_t rival) { return rival < own; }

float BarFraction(float score, float higher) { return higher == 0.0f ? 0.0f : score / higher; }

Closing GetClosing(bool playerWin, int32_t ownRank, int32_t rivalRank) {
    if (!playerWin) return {"starperformance_lose", 2.0f};
    // A smaller number is the better rank: winning from rank 8 against rank 5 gives the first
    // closing, against rank 12 the one below.
    if (rivalRank < ownRank) return {"starperformance_win", 5.0f};
    return {"starperformance_win_no_rank", 3.0f};
}

RankBadge GetRankBadge(int32_t rank) {
    if (rank < 4) return {"img_RankStar" + std::to_string(rank), false};
    return {"img_RankStar4", true};
}

namespace {

BandEnd BandPart(int32_t bound, bool isEnd) {
    BandEnd part;
    part.m_Shown = true;
    // Bounds 1 to 3 have their own picture and those above 49 have none, except an end bound of
    // 51, which is displayed as 50.
    if (bound >= 1 && bound <= 3) {
        part.m_Picture = "img_RankStar" + std::to_string(bound);
    } else if (bound > 49 && !(bound == 51 && isEnd)) {
        part.m_Picture.clear();
    } else {
        part.m_Picture = "img_RankStar4";
    }
    part.m_ShowText = bound > 3;
    // An end bound is the start of the next band, so the last rank inside is one less.
    part.m_Text = isEnd ? bound - 1 : bound;
    return part;
}

}  // namespace

std::vector<RewardBand> GetRewardBands(const std::vector<int32_t>& bounds) {
    std::vector<RewardBand> bands;
    // Each band needs a following bound, so bounds 1, 2, 3, 4, 11 give four bands: 1, 2, 3 and 4
    // to 10. Writing i + 1 on the left keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < bounds.size(); ++i) {
        RewardBand band;
        band.m_Row = i;
        band.m_Start = BandPart(bounds[i], false);
        if (bounds[i] > 3) {
            band.m_Separator = true;
            band.m_End = BandPart(bounds[i + 1], true);
        }
        bands.push_back(band);
    }
    return bands;
}

std::vector<ZyDB::PvPReviewDataPtr> HistoryNewestFirst(const std::vector<ZyDB::PvPReviewDataPtr>& list) {
    std::vector<ZyDB::PvPReviewDataPtr> sorted;
    sorted.reserve(list.size());
    for (const auto& record : list)
        if (record) sorted.push_back(record);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->m_FightTime > b->m_FightTime; });
    return sorted;
}

// A gap of 0 or less shows a dash instead of a number.
std::string RankChangeText(int32_t rankGap) { return rankGap < 1 ? "-" : std::to_string(rankGap); }

}  // namespace StarArenaRules
