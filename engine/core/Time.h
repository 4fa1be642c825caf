#pragma once
// Frame clocks of the current runtime. Game time is scaled by timeScale;
// unscaled and real time are not. In tests, real time is the test clock.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();            // scaled; fixedDeltaTime inside FixedUpdate
    static float unscaledDeltaTime();
    static float time();                 // scaled time since start
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();  // real time, read at the call
    static double realtimeSinceStartupAsDouble();
    static float timeSinceLevelLoad();
    static uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float maximumDeltaTime();     // 0: no clamp (the default)
    static void SetMaximumDeltaTime(float dt);
    static float fixedTime();            // game time at the last fixed step
    static float smoothDeltaTime();      // deltaTime smoothed over the last frames
    // > 0: every frame advances game time by 1/rate, whatever the real time; 0: off.
    static int captureFramerate();
    static void SetCaptureFramerate(int rate);
};

}  // namespace engine
