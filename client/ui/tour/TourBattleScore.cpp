/*
 * Computes both sides' contest scores, the bar fractions drawn from them and the HP that cards
 * lose in a round. CaculateScore sums each side's HP from the performance record, runs it with the
 * base attributes through CaculateSide, and writes the two totals back into that record.
 * ApplyDamage works on the HP records it is handed and lowers them in place through Hurt, so
 * totals taken after it reflect the losses. Integer steps wrap on overflow and float results are
 * cut toward zero at fixed points, so the order of operations is part of the result.
 */
#include "client/ui/tour/TourBattleScore.h"

#include <cmath>
#include <limits>

#include "client/store/player/CardData.h"
#include "client/store/social/TourConcertDB.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"

namespace TourBattle {
namespace {

int32_t Param(EParamIndex id) { return ParameterQueryTable::LoadedInt(id); }

// Goes through uint32_t because signed overflow is undefined in C++; here it wraps, so 2147483647
// + 1 gives -2147483648.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
// A zero divisor gives 0. Division by -1 negates in unsigned arithmetic, since the lowest int32_t
// has no positive counterpart and a plain division would be undefined.
int32_t Div(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
    return a / b;
}

// k counts attributes from 1 while the list counts from 0. An empty slot or a k outside the list
// reads 0 and so adds nothing to a side's sum.
int32_t NowHp(const TourConcertHPData* hp, int32_t k) {
    if (!hp || k < 1 || static_cast<size_t>(k) > hp->m_NowHp.size()) return 0;
    return hp->m_NowHp[static_cast<size_t>(k - 1)];
}

}  // namespace

// The range tests must precede the cast, which is undefined for NaN and for values an int32_t
// can't hold. The upper test uses 2^31 because the largest int32_t has no exact float. 12.9 gives
// 12 and -12.9 gives -12.
int32_t TruncToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// A guard that matches a target earns targetPercent instead of plainPercent, not both. With guards
// {11, 12, 13}, targets 11 and 15, plain 5 and target 20, the result is 20 + 5 + 5 = 30.
int32_t GetProtectPercent(const std::vector<int32_t>& guards, int32_t target1, int32_t target2, int32_t plainPercent,
                          int32_t targetPercent) {
    int32_t percent = 0;
    for (int32_t id : guards) {
        if (id == target1 || id == target2)
            percent = Add(percent, targetPercent);
        else if (id != 0)
            percent = Add(percent, plainPercent);
    }
    return percent;
}

int32_t GetProtectPercent(const std::vector<int32_t>& guards, const DispatchQueryRow* guardRow) {
    // Without a guard row no card is a target (-1 is never a card id).
    const int32_t t1 = guardRow ? guardRow->m_TargetCard1 : -1;
    const int32_t t2 = guardRow ? guardRow->m_TargetCard2 : -1;
    return GetProtectPercent(guards, t1, t2,
                             Param(EParamIndex::e1004_ConcerNotTargetdPercent),
                             Param(EParamIndex::e1005_ConcertTargetPercent));
}

int32_t SideScore::Total() const {
    int32_t total = m_Protect;
    for (int32_t r : m_Round) total = Add(total, r);
    return total;
}

// Each attribute is truncated by itself before anything is summed. With weight 50, HP 300 and base
// 101 the round is 50 x 401 / 100 = 200.5, kept as 200, and the guard part gains 50 x 101 / 100 =
// 50.5, kept as 50. The guard part uses the base alone, so lost HP doesn't lower it.
SideScore CaculateSide(const std::array<float, 4>& weights, const std::array<int32_t, 4>& hp,
                       const std::array<int32_t, 4>& base, int32_t protectPercent) {
    SideScore s;
    for (size_t k = 0; k < 4; ++k) {
        const float sum = static_cast<float>(Add(hp[k], base[k]));
        const float round = weights[k] * sum;
        s.m_Round[k] = TruncToInt(round / 100.0f);
        const float guard = weights[k] * static_cast<float>(base[k]);
        s.m_Protect = Add(s.m_Protect, TruncToInt(guard / 100.0f));
    }
    // Multiplies before dividing: 25 percent of 50 is 1250 / 100 = 12, while 25 / 100 first would
    // be 0 in integers.
    s.m_Protect = Div(Mul(protectPercent, s.m_Protect), 100);
    return s;
}

ContestScore CaculateScore(TourConcertDB& db, const ConcertKey& key, const ZyMainMapQueryRow* stage,
                           const std::vector<int32_t>& team,
                           const BaseAttrMap& playerBase,
                           const DispatchQueryRow* guardRow) {
    ContestScore score;
    // Without a stage the scores are all 0 and the totals in the performance record keep their old
    // values.
    if (!stage) return score;
    const std::array<float, 4> w = {static_cast<float>(stage->m_Attr1Value), static_cast<float>(stage->m_Attr2Value),
                                    static_cast<float>(stage->m_Attr3Value), static_cast<float>(stage->m_Attr4Value)};
    TourConcertPerformanceData& now = db.m_TourConcertNowData;
    // Attribute enum values run from 1 to 4 and the arrays from 0, hence k + 1. An attribute
    // missing from the map counts as 0.
    auto baseOf = [](const BaseAttrMap& m, size_t k) {
        const int32_t* v = m.Find(static_cast<EBaseAttrDataType>(k + 1));
        return v ? *v : 0;
    };
    std::array<int32_t, 4> hp{}, base{};
    for (size_t k = 0; k < 4; ++k) {
        const auto attr = static_cast<EBaseAttrDataType>(k + 1);
        // Only the first three team entries count; a shorter team simply adds less.
        for (size_t i = 0; i < 3 && i < team.size(); ++i) hp[k] = Add(hp[k], now.GetPlayerCardHp(team[i], attr));
        base[k] = baseOf(playerBase, k);
    }
    score.m_Player = CaculateSide(w, hp, base, GetProtectPercent(db.GetProtectMember(key), guardRow));
    // The rival is looked up by the stage number less one, so stage 1 asks for rival 0.
    if (const TourConcertEnemyData* rival = db.GetTourConcertEnemyData(key, stage->m_Stage - 1)) {
        std::array<int32_t, 4> rhp{}, rbase{};
        for (size_t k = 0; k < 4; ++k) {
            const auto attr = static_cast<EBaseAttrDataType>(k + 1);
            // The rival's cards supply only their IDs; the HP comes from the performance record,
            // as for the player.
            if (rival->m_CardDatas)
                for (const auto& card : *rival->m_CardDatas)
                    if (card) rhp[k] = Add(rhp[k], now.GetEnemyCardHp(card->ID, attr));
            const int32_t* base = rival->m_BaseAttr.Find(attr);
            rbase[k] = base ? *base : 0;
        }
        // Stands in for a missing guard list and yields 0 percent. Both sides are measured against
        // the same guardRow.
        const std::vector<int32_t> noGuard;
        score.m_Enemy = CaculateSide(w, rhp, rbase,
                                     GetProtectPercent(rival->m_ProtectCard ? *rival->m_ProtectCard : noGuard, guardRow));
    }
    const int32_t own = score.m_Player.Total(), enemy = score.m_Enemy.Total();
    score.m_WinnerScore = WinnerScore(own, enemy);
    now.m_PlayerScore = own;
    now.m_EnemyScore = enemy;
    return score;
}

int32_t WinnerScore(int32_t own, int32_t rival) { return own < rival ? rival : own; }

// A bar starts where it stood before the round's points: now 300, round 100 and winner score 400
// give 200 / 400 = 0.5.
float StartFraction(int32_t now, int32_t round, int32_t winnerScore) {
    if (winnerScore == 0) return 0.0f;
    return static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(round))) /
           static_cast<float>(winnerScore);
}

float BarFraction(int32_t value, int32_t winnerScore) {
    if (winnerScore == 0) return 0.0f;
    return static_cast<float>(value) / static_cast<float>(winnerScore);
}

// 30 damage on 100 HP leaves 70 and passes on 0; 120 damage leaves 0 and passes on 20. An empty
// slot or a k outside the list passes the damage on whole.
int32_t Hurt(TourConcertHPData* hp, int32_t k, int32_t damage) {
    if (!hp || k < 1 || static_cast<size_t>(k) > hp->m_NowHp.size()) return damage;
    int32_t& now = hp->m_NowHp[static_cast<size_t>(k - 1)];
    if (damage < now) {
        now -= damage;
        return 0;
    }
    const int32_t before = now;
    now = 0;
    return static_cast<int32_t>(static_cast<uint32_t>(damage) - static_cast<uint32_t>(before));
}

// Both attack values are fixed before the first hit, so neither side's losses weaken its own blow
// in this round. HP of 100, 50 and 0 with weight 40 attacks with 150 x 40 / 100 x 0.5 = 30.
void ApplyDamage(const std::array<TourConcertHPData*, 3>& own, const std::array<TourConcertHPData*, 3>& rival,
                 int32_t k, float weight) {
    float ownSum = 0.0f, rivalSum = 0.0f;
    int32_t o = 0, r = 0;
    for (size_t i = 0; i < 3; ++i) {
        o = Add(o, NowHp(own[i], k));
        r = Add(r, NowHp(rival[i], k));
    }
    ownSum = static_cast<float>(o);
    rivalSum = static_cast<float>(r);
    const float ownScaled = ownSum * weight;
    const float rivalScaled = rivalSum * weight;
    const float ownDiv = ownScaled / 100.0f;
    const float rivalDiv = rivalScaled / 100.0f;
    float ownAttack = ownDiv * 0.5f;
    float rivalAttack = rivalDiv * 0.5f;
    // The two carries cross: the rival's attack runs down the own slots and the own attack down
    // the rival's. The fraction is lost at the first hit, since the carry is an integer from then
    // on, and whatever is left after the third slot is dropped.
    for (size_t i = 0; i < 3; ++i) {
        const int32_t c = Hurt(own[i], k, TruncToInt(rivalAttack));
        const int32_t d = Hurt(rival[i], k, TruncToInt(ownAttack));
        rivalAttack = static_cast<float>(c);
        ownAttack = static_cast<float>(d);
    }
}

}  // namespace TourBattle
