#pragma once
// Stock actions on random values (the engine's one seedable source) and clocks.
#include "client/script/stock/StockActions.h"

namespace StateMachine::Action {

class Range : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> min, max, store;

protected:
    void DoAction() override;
};
class UnitValue : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> store;

protected:
    void DoAction() override;
};
// A random point in the unit disc x radius.
class InsideUnitCircle : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> radius;
    std::shared_ptr<Vector2Parameter> store;

protected:
    void DoAction() override;
};

enum class TimeInfo {
    deltaTime = 0, fixedDeltaTime = 1, fixedTime = 2, realtimeSinceStartup = 3, smoothDeltaTime = 4,
    timeScale = 5, timeSinceLevelLoaded = 6, unscaledDeltaTime = 7, time = 8, unscaledTime = 9
};
class GetTimeInfo : public EveryFrameAction {
public:
    TimeInfo timeInfo = TimeInfo::deltaTime;
    std::shared_ptr<FloatParameter> store;

protected:
    void DoAction() override;
};
// value x the frame's delta time.
class PerSecond : public EveryFrameAction {
public:
    std::shared_ptr<FloatParameter> value, store;

protected:
    void DoAction() override;
};
class SetTimeScale : public OnceAction {
public:
    std::shared_ptr<FloatParameter> timeScale;

protected:
    void DoAction() override;
};
class SetCaptureFramerate : public OnceAction {
public:
    std::shared_ptr<IntParameter> framerate;

protected:
    void DoAction() override;
};

}  // namespace StateMachine::Action
