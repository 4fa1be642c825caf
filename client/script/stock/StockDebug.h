#pragma once
// Stock actions for debugging and on the application.
#include "client/script/stock/StockActions.h"

namespace StateMachine::Action {

// Writes nothing.
class Log : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> message;

protected:
    void DoAction() override {}
};
class Beep : public OnceAction {
protected:
    void DoAction() override {}
};
// A debugging pause in debug builds; nothing in release builds.
class Break : public OnceAction {
protected:
    void DoAction() override;
};
class ClearDeveloperConsole : public OnceAction {
protected:
    void DoAction() override;
};
class DrawLine : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> start, end;
    std::shared_ptr<ColorParameter> color;

protected:
    void DoAction() override;
};
class DrawRay : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> start, direction;
    std::shared_ptr<ColorParameter> color;
    std::shared_ptr<FloatParameter> duration;
    std::shared_ptr<BoolParameter> depthTest;

protected:
    void DoAction() override;
};

// Opens an http or https address in the system browser (logged); other schemes
// are refused with a warning; an empty address switches the action off.
class OpenURL : public OnceAction {
public:
    std::shared_ptr<StringParameter> url;

protected:
    bool Begin() override { return !Read(url).empty(); }
    void DoAction() override;
};
class Quit : public OnceAction {
protected:
    void DoAction() override;
};
class RunInBackground : public OnceAction {
public:
    std::shared_ptr<BoolParameter> state;

protected:
    void DoAction() override;
};
// Whether the scene `level` is registered (a scene that can be loaded now).
class CanStreamedLevelBeLoaded : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> level;
    std::shared_ptr<BoolParameter> store;

protected:
    bool Begin() override { return !Read(level).empty(); }
    void DoAction() override;
};
// Scenes are built in memory: 1 for a registered scene, 0 otherwise.
class GetStreamProgressForLevel : public EveryFrameAction {
public:
    std::shared_ptr<StringParameter> level;
    std::shared_ptr<FloatParameter> store;

protected:
    bool Begin() override { return !Read(level).empty(); }
    void DoAction() override;
};

// True for an address with the scheme http or https (any case) and a host.
bool IsWebAddress(const std::string& url);

}  // namespace StateMachine::Action
