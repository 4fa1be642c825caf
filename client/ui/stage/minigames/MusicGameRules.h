#pragma once
// The rhythm game's plain rules, shared by the screen, its beats and the
// stand-alone component: the judgement of a tap by its distance from the hit
// time, the combo factor, the points of a hit, the per-beat base score and the
// song clock that follows the music.
#include <cstdint>

enum class EMusicScoreType : int32_t { eMS_None = 0, eMS_Fail = 1, eMS_Normal = 2, eMS_Nice = 3 };

namespace MusicGameRules {

constexpr float NICE_RANGE_SECOND = 0.05f;
constexpr float NORMAL_RANGE_SECOND = 0.1f;
constexpr float EARLY_FAIL_RANGE_SECOND = 0.125f;
// A beat is missed once it is more than this late.
constexpr float MISS_SECOND = 0.1f;
// The clock is set to the music's time when the two differ by more than this.
constexpr float CLOCK_SNAP_SECOND = 0.1f;

// d = |now − hit|: below 0.05 Nice, below 0.1 Normal, below 0.125 Fail, else None.
EMusicScoreType Judge(float now, float hit);
// Judgement with the given bounds (the stand-alone component's selection uses wider ones).
EMusicScoreType Judge(float now, float hit, float nice, float normal, float fail);
// 1.0 below 10, then 1.1 .. 1.5 from 10, 20, 30, 40, 50 on.
float ComboFactor(int32_t combo);
// What a hit adds: trunc(points × factor), Normal points base × 0.75; 0 for Fail and None.
int32_t Points(EMusicScoreType kind, float baseScore, int32_t comboAfter);
// trunc(baseScore / counted nodes) as a float; 0 when nothing is counted.
float BaseScoreOf(float baseScore, int32_t nodeCount);
// The clock advanced by dt, or the music's time when they then differ by more than 0.1 s.
float StepClock(float clock, float dt, float musicTime);

}  // namespace MusicGameRules
