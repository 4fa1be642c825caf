/*
 * Feeds random numbers and clock readings into script parameters, and lets scripts set the time
 * scale and capture frame rate. The reading actions are registered on EveryFrameAction and end in
 * a Write to store; the two that change engine-wide time settings are registered on OnceAction.
 */
#include "client/script/stock/StockTime.h"

#include <cmath>
#include <string>

#include "client/script/NodeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace StateMachine::Action {

void Range::DoAction() { Write(store, engine::Random::Range(Read(min), Read(max))); }
void UnitValue::DoAction() { Write(store, engine::Random::value()); }

// A quarter of a disc's area lies within half its radius, so a random 0.25 must give r = 0.5.
// Using the random number directly would crowd points towards the centre.
void InsideUnitCircle::DoAction() {
    // Uniform over the disc: the square root of a uniform radius.
    const float r = std::sqrt(engine::Random::value());
    // A second, independent random number picks an angle over the full turn; the radius parameter
    // scales the finished point.
    const float a = engine::Random::value() * 2.0f * engine::Mathf::PI;
    Write(store, engine::Vector2(std::cos(a) * r, std::sin(a) * r) * Read(radius));
}

void GetTimeInfo::DoAction() {
    using engine::Time;
    // Stays 0, and is stored as such, if timeInfo holds a number outside the enum.
    float v = 0;
    switch (timeInfo) {
        case TimeInfo::deltaTime: v = Time::deltaTime(); break;
        case TimeInfo::fixedDeltaTime: v = Time::fixedDeltaTime(); break;
        case TimeInfo::fixedTime: v = Time::fixedTime(); break;
        case TimeInfo::realtimeSinceStartup: v = Time::realtimeSinceStartup(); break;
        case TimeInfo::smoothDeltaTime: v = Time::smoothDeltaTime(); break;
        case TimeInfo::timeScale: v = Time::timeScale(); break;
        case TimeInfo::timeSinceLevelLoaded: v = Time::timeSinceLevelLoad(); break;
        case TimeInfo::unscaledDeltaTime: v = Time::unscaledDeltaTime(); break;
        case TimeInfo::time: v = Time::time(); break;
        case TimeInfo::unscaledTime: v = Time::unscaledTime(); break;
    }
    Write(store, v);
}

// A value of 10 with a delta time of 0.02 stores 0.2. It is this frame's share, not a running
// total.
void PerSecond::DoAction() { Write(store, Read(value) * engine::Time::deltaTime()); }
void SetTimeScale::DoAction() {
    // Read once, so the logged scale is the one applied.
    const float scale = Read(timeScale);
    engine::Debug::Log("Script: SetTimeScale " + std::to_string(scale));
    engine::Time::SetTimeScale(scale);
}
void SetCaptureFramerate::DoAction() { engine::Time::SetCaptureFramerate(Read(framerate)); }

// The field lists must name real members, and the base given here must agree with the class
// declaration.
void RegisterStockTimeActions() {
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Range, "Range", min, max, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, UnitValue, "UnitValue", store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, InsideUnitCircle, "InsideUnitCircle", radius, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetTimeInfo, "GetTimeInfo", timeInfo, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, PerSecond, "PerSecond", value, store);
    ZY_SCRIPT_ACTION_OF(OnceAction, SetTimeScale, "SetTimeScale", timeScale);
    ZY_SCRIPT_ACTION_OF(OnceAction, SetCaptureFramerate, "SetCaptureFramerate", framerate);
}

}  // namespace StateMachine::Action
