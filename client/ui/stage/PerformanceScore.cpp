/*
 * Works out the score of a staged performance and how it is displayed. Compute fills a Result with
 * the character, card and fans parts, and Total, MusicBaseScore and TeamTotalScore add such parts
 * up as the event requires. BarValue, StarShown and GlowPosition turn a running total into bar,
 * stars and glow. The functions share no state, so they can be called in any order once their
 * inputs exist.
 */
#include "client/ui/stage/PerformanceScore.h"

#include <algorithm>

#include "client/common/WrapInt.h"

namespace PerformanceScore {

using WrapInt::Add;

int32_t WrapMul(int32_t a, int32_t b) {
    // The 64-bit product is exact; its low 32 bits are the wrapped 32-bit product.
    const int64_t p = static_cast<int64_t>(a) * static_cast<int64_t>(b);
    // For example 65536 × 32768 is 2147483648, one above the largest int32_t, and comes out as
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(p)));
}

int32_t CharacterScore(const Attrs& weights, const Attrs& character) {
    int32_t c = 0;
    // Dividing inside the loop matters: two products of 4950 give 49 + 49 = 98, while dividing
    // their sum would give 99.
    for (size_t k = 0; k < 4; ++k) c = Add(c, WrapMul(character[k], weights[k]) / 100);
    return c;
}

int32_t TeamCardScore(const TeamCard& card, const Attrs& weights, const Attrs& cooperation) {
    int32_t s = 0;
    for (size_t k = 0; k < 4; ++k) {
        // A buff of -80 on weight 50 with cooperation 10 sums to -20 and is raised to 0, so a
        // penalty can cancel an attribute but not subtract from the score.
        const int32_t w = std::max(Add(Add(card.buff[k], weights[k]), cooperation[k]), 0);
        s = Add(s, WrapMul(card.base[k], w) / 100);
    }
    return s;
}

int32_t PartnerShare(const Attrs& partner, const Attrs& weights, const Attrs& cooperation) {
    int32_t h = 0;
    for (size_t k = 0; k < 4; ++k) h = Add(h, WrapMul(partner[k], Add(weights[k], cooperation[k])) / 100);
    // Truncates a second time: an h of 99 gives 3960 / 100 = 39.
    return WrapMul(h, 40) / 100;
}

Result Compute(const Input& in) {
    Result r;
    r.character = CharacterScore(in.weights, in.character);
    // At most three team cards count, because slot 3 belongs to the partner. A shorter team leaves
    // its slots at 0.
    for (size_t i = 0; i < 3 && i < in.team.size(); ++i) r.cardScores[i] = TeamCardScore(in.team[i], in.weights, in.cooperation);
    r.cardScores[3] = PartnerShare(in.partner, in.weights, in.cooperation);
    for (int32_t s : r.cardScores) r.card = Add(r.card, s);

    size_t matched = 0;
    for (int32_t a : in.abilityList) {
        // Zero marks an empty column in ExpertCover as well, so without this skip a zero entry
        // would match any expert with a gap.
        if (a == 0) continue;
        const bool has = std::any_of(in.experts.begin(), in.experts.end(), [a](const ExpertCover& e) {
            return std::find(e.abilities.begin(), e.abilities.end(), a) != e.abilities.end();
        });
        if (!has) continue;
        r.abilityType.push_back(a);
        ++matched;
    }
    for (int32_t p : in.personalityList) {
        if (p == 0) continue;
        const bool has = std::any_of(in.experts.begin(), in.experts.end(), [p](const ExpertCover& e) {
            return std::find(e.personalities.begin(), e.personalities.end(), p) != e.personalities.end();
        });
        if (!has) continue;
        r.personalityType.push_back(p);
        ++matched;
    }
    const size_t n = in.abilityList.size() + in.personalityList.size();
    // Both list sizes go into n, so with three entries, two covered give normalScore and three
    // give perfectScore. Two empty lists also give perfectScore, as 0 equals 0.
    if (matched == n) r.fans = in.perfectScore;
    else if (matched > 0) r.fans = in.normalScore;
    return r;
}

bool UsesSpecialRule(int32_t event) { return event == 5 || event == 6; }

int32_t Total(int32_t event, int32_t c, int32_t e, int32_t k, int32_t f) {
    // The game's score e is already the whole total here, so adding the other parts would count
    // them twice.
    if (UsesSpecialRule(event)) return e;
    return Add(Add(Add(c, e), k), f);
}

int32_t MusicBaseScore(const Result& r) { return Add(Add(r.character, r.card), r.fans); }
int32_t TeamTotalScore(const Result& r) { return Add(r.character, r.card); }

namespace {
// Share of a segment reached; a segment of no width counts as reached once x is at its end.
float Segment(float x, float from, float to) {
    const float width = to - from;
    if (width == 0.0f) return x >= to ? 1.0f : 0.0f;
    return (x - from) / width;
}
}  // namespace

float BarValue(float x, int32_t s1, int32_t s2, int32_t s3) {
    // Nothing scored fills nothing, even against thresholds of 0.
    if (!(x > 0.0f)) return 0.0f;
    const float f1 = static_cast<float>(s1), f2 = static_cast<float>(s2), f3 = static_cast<float>(s3);
    float v;
    // With thresholds 100, 200 and 300, a total of 50 gives 0.4, 150 gives 0.85 and 250 gives
    // 0.95. A total of 400 works out at 1.1 and is cut to 1 below.
    if (x <= f1) v = Segment(x, 0.0f, f1) * 0.8f;
    else if (x <= f2) v = Segment(x, f1, f2) * 0.1f + 0.8f;
    else v = Segment(x, f2, f3) * 0.1f + 0.9f;
    if (!(v >= 0.0f)) return 0.0f;  // also NaN
    return std::min(v, 1.0f);
}

bool StarShown(float x, int32_t threshold) { return x > 0.0f && x >= static_cast<float>(threshold); }

// Straight line between two end points: 0 gives (5, 5), 0.5 gives (355, 31) and 1 gives (705, 57).
std::array<float, 2> GlowPosition(float v) { return {5.0f + (705.0f - 5.0f) * v, 5.0f + (57.0f - 5.0f) * v}; }

// Each start and end pair shares one skip group, and the pre-card phases join the card group.
// None, Begin and End fall to the default.
ESkipState SkipStateOf(EPerformanceState state) {
    switch (state) {
    case EPerformanceState::ePS_CharacterStart:
    case EPerformanceState::ePS_CharacterEnd: return ESkipState::eSS_Character;
    case EPerformanceState::ePS_SpecialEventStart:
    case EPerformanceState::ePS_SpecialEventEnd: return ESkipState::eSS_Special;
    case EPerformanceState::ePS_PreCardStart:
    case EPerformanceState::ePS_PreCardEnd:
    case EPerformanceState::ePS_CardStart:
    case EPerformanceState::ePS_CardEnd: return ESkipState::eSS_Card;
    case EPerformanceState::ePS_FansStart:
    case EPerformanceState::ePS_FansEnd: return ESkipState::eSS_Fan;
    default: return ESkipState::eSS_None;
    }
}

EPerformanceRequest RequestOf(int32_t stageClass) {
    if (stageClass == 8) return EPerformanceRequest::ActivityPerformanceStage;
    if ((stageClass >= 1 && stageClass <= 7) || stageClass == 9) return EPerformanceRequest::PerformanceStage;
    return EPerformanceRequest::None;
}

}  // namespace PerformanceScore
