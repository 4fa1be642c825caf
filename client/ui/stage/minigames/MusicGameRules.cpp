/*
 * Turns the timing of a tap into points. Judge grades the distance from the hit time, and Points
 * scales the per-beat score from BaseScoreOf by that grade and by ComboFactor. The functions hold
 * no state, so the combo and the clock come in as arguments.
 */
#include "client/ui/stage/minigames/MusicGameRules.h"

#include <cmath>

#include "client/ui/stage/minigames/BeatNodes.h"

namespace MusicGameRules {

EMusicScoreType Judge(float now, float hit) {
    return Judge(now, hit, NICE_RANGE_SECOND, NORMAL_RANGE_SECOND, EARLY_FAIL_RANGE_SECOND);
}

EMusicScoreType Judge(float now, float hit, float nice, float normal, float fail) {
    // Early and late taps count alike. The bounds must rise from nice to fail, since the first
    // match wins.
    const float d = std::fabs(now - hit);
    if (d < nice) return EMusicScoreType::eMS_Nice;
    if (d < normal) return EMusicScoreType::eMS_Normal;
    if (d < fail) return EMusicScoreType::eMS_Fail;
    return EMusicScoreType::eMS_None;
}

float ComboFactor(int32_t combo) {
    if (combo < 10) return 1.0f;
    if (combo < 20) return 1.1f;
    if (combo < 30) return 1.2f;
    if (combo < 40) return 1.3f;
    if (combo < 50) return 1.4f;
    return 1.5f;
}

int32_t Points(EMusicScoreType kind, float baseScore, int32_t comboAfter) {
    float points = 0;
    if (kind == EMusicScoreType::eMS_Nice) points = baseScore;
    else if (kind == EMusicScoreType::eMS_Normal) points = baseScore * 0.75f;
    else return 0;
    // A Normal hit with base 100 at combo 20 gives 75 × 1.2 = 90.
    const float scaled = points * ComboFactor(comboAfter);
    return SaturatingTrunc(scaled);
}

float BaseScoreOf(float baseScore, int32_t nodeCount) {
    // No counted node would divide by zero: no points per beat then.
    if (nodeCount == 0) return 0.0f;
    return static_cast<float>(SaturatingTrunc(baseScore / static_cast<float>(nodeCount)));
}

float StepClock(float clock, float dt, float musicTime) {
    const float advanced = clock + dt;
    // With the music at 5.0, a clock advanced to 5.3 snaps back to 5.0, while 5.05 stands.
    if (advanced - musicTime > CLOCK_SNAP_SECOND || musicTime - advanced > CLOCK_SNAP_SECOND) return musicTime;
    return advanced;
}

}  // namespace MusicGameRules
