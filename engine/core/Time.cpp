/*
 * Answers time queries from the clock of the current runtime, looked up again on every call, so
 * nothing is kept here between calls. Real time is the exception: it is asked of the runtime
 * itself. Setters write straight into the same clock, and some of them limit the value first.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
Runtime::Clock& C() { return Runtime::Current().clock(); }
}  // namespace

float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : static_cast<float>(C().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
double Time::timeAsDouble() { return C().time; }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(Runtime::Current().RealtimeSinceStartup()); }
double Time::realtimeSinceStartupAsDouble() { return Runtime::Current().RealtimeSinceStartup(); }
// Subtracts before narrowing to float, so the small difference keeps its precision even when both
// times are large.
float Time::timeSinceLevelLoad() { return static_cast<float>(C().time - C().levelLoadTime); }
uint64_t Time::frameCount() { return C().frameCount; }
float Time::timeScale() { return C().timeScale; }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) { C().fixedDeltaTime = dt; }
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }
// A negative limit becomes 0, which turns the clamp off.
void Time::SetMaximumDeltaTime(float dt) { C().maximumDeltaTime = dt < 0 ? 0 : dt; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::smoothDeltaTime() { return static_cast<float>(C().smoothDeltaTime); }
int Time::captureFramerate() { return C().captureFramerate; }
void Time::SetCaptureFramerate(int rate) { C().captureFramerate = rate < 0 ? 0 : rate; }

}  // namespace engine
