#pragma once
// An operation that finishes in a later frame (scene loads, bundle loads, ...).
// The runtime steps every pending operation once per frame, in the async phase;
// `completed` fires once, in the frame the operation finishes.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return m_Done; }
    float progress() const { return m_Progress; }
    int priority = 0;
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

    // Puts the operation on the runtime's list; Step() runs from the next frame on.
    void Schedule();

    // co_await op;  waits until the operation is done (at least one frame).
    WaitUntil operator co_await() {
        auto self = shared_from_this();
        return WaitUntil([self] { return self->isDone(); });
    }

protected:
    // One frame of work; call Finish() when done.
    virtual void Step() {}
    void SetProgress(float p) { m_Progress = p; }
    void Finish();

private:
    friend class Runtime;
    bool m_Done = false;
    bool m_Scheduled = false;
    float m_Progress = 0.0f;
};

// An operation that is finished by its owner's code (Complete()) rather than by steps.
class ManualOperation : public AsyncOperation {
public:
    void Complete() { Finish(); }
    void Progress(float p) { SetProgress(p); }
};

}  // namespace engine
