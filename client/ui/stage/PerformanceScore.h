#pragma once
// The staged performance's score parts, its bar and stars, the phases of the show
// and what its end sends. Plain values in, plain values out, so the screen and its
// tests share one set of rules. Sums and products are 32-bit values that wrap as
// the server's do; every division truncates and is applied per product.
#include <array>
#include <cstdint>
#include <vector>

enum class EPerformanceState : int32_t {
    ePS_None = 0,
    ePS_Begin = 1,
    ePS_CharacterStart = 2,
    ePS_CharacterEnd = 3,
    ePS_SpecialEventStart = 4,
    ePS_SpecialEventEnd = 5,
    ePS_PreCardStart = 6,
    ePS_PreCardEnd = 7,
    ePS_CardStart = 8,
    ePS_CardEnd = 9,
    ePS_FansStart = 10,
    ePS_FansEnd = 11,
    ePS_End = 12,
};

enum class ESkipState : int32_t { eSS_None = 0, eSS_Character = 1, eSS_Special = 2, eSS_Card = 3, eSS_Fan = 4 };

// Which completion request the end of a stage of a class sends.
enum class EPerformanceRequest { None, PerformanceStage, ActivityPerformanceStage };

namespace PerformanceScore {

using Attrs = std::array<int32_t, 4>;

// A chosen expert's abilities and personality traits (0 for an empty column).
struct ExpertCover {
    std::array<int32_t, 3> abilities{};
    std::array<int32_t, 6> personalities{};
};

struct TeamCard {
    Attrs base{};
    Attrs buff{};
};

struct Input {
    int32_t event = 0;
    Attrs weights{};    // the stage's attribute weights, percent
    Attrs character{};  // the player's displayed attributes
    std::vector<TeamCard> team;  // the team cards found in the card store, slot order
    Attrs partner{};             // the partner card's base attributes
    Attrs cooperation{};         // the partner card's bonus
    std::vector<int32_t> abilityList;
    std::vector<int32_t> personalityList;
    int32_t perfectScore = 0;
    int32_t normalScore = 0;
    std::vector<ExpertCover> experts;
};

struct Result {
    int32_t character = 0;               // C
    std::array<int32_t, 4> cardScores{};  // S1, S2, S3, P
    int32_t card = 0;                    // K
    int32_t fans = 0;                    // F
    std::vector<int32_t> abilityType;    // the stage's abilities the experts cover
    std::vector<int32_t> personalityType;
};

// Product of two 32-bit values wrapped to 32 bits (two's complement, no overflow).
int32_t WrapMul(int32_t a, int32_t b);

int32_t CharacterScore(const Attrs& weights, const Attrs& character);
// Weights Bk + Wk + Qk, each clamped at 0.
int32_t TeamCardScore(const TeamCard& card, const Attrs& weights, const Attrs& cooperation);
// H with weights Wk + Qk (no lower bound), then (H × 40) / 100.
int32_t PartnerShare(const Attrs& partner, const Attrs& weights, const Attrs& cooperation);
Result Compute(const Input& in);

// The rhythm (5) and message (6) games' score is the whole total.
bool UsesSpecialRule(int32_t event);
int32_t Total(int32_t event, int32_t c, int32_t e, int32_t k, int32_t f);
// What the rhythm game starts from (C + K + F) and the message game's team total (C + K).
int32_t MusicBaseScore(const Result& r);
int32_t TeamTotalScore(const Result& r);

// The score bar's value for a running total, 0..1; the thresholds sit at 0.8, 0.9 and 1.
// A total of 0 or less is an empty bar and lights no star, whatever the thresholds.
float BarValue(float x, int32_t s1, int32_t s2, int32_t s3);
bool StarShown(float x, int32_t threshold);
// The bar glow's anchored position for a bar value.
std::array<float, 2> GlowPosition(float v);

ESkipState SkipStateOf(EPerformanceState state);
EPerformanceRequest RequestOf(int32_t stageClass);

}  // namespace PerformanceScore
