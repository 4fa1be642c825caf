#pragma once
// Routines: C++20 coroutines resumed by the engine frame by frame.
//
//   engine::Routine Blink(Ref<Image> img) {
//       while (img) {
//           img->SetEnabled(!img->enabled());
//           co_await engine::WaitForSeconds(0.5f);
//       }
//   }
//   behaviour->StartRoutine(Blink(img));
//
// A routine is lazy until started; StartRoutine runs it to its first wait.
// A wait never ends in the frame it began (except WaitForEndOfFrame, which ends
// at the end of that frame). `co_await Other()` runs the nested routine at once
// and continues, in the same frame, when it ends. An exception that escapes a
// routine is logged and ends that routine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class Runtime;

namespace detail {
enum class WaitKind : uint8_t { Start, NextFrame, Seconds, Realtime, Until, While, EndOfFrame };
struct Wait {
    WaitKind kind = WaitKind::Start;
    uint64_t frame = 0;  // frame in which the wait began
    double until = 0;
    std::function<bool()> pred;
};
struct RoutineState;
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Handle child;   // the nested routine this one awaits
        Handle parent;  // the routine awaiting this one
        detail::RoutineState* root = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() {}
    };

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    bool valid() const { return static_cast<bool>(m_Handle); }
    NestedAwaiter operator co_await() && { return NestedAwaiter{m_Handle}; }
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    Handle m_Handle;
};

// Handle to a started routine; stays valid (reading as not running) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : m_State(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<detail::RoutineState>& state() const { return m_State; }

private:
    std::shared_ptr<detail::RoutineState> m_State;
};

// --- waits -----------------------------------------------------------------

struct NextFrame {
    bool await_ready() { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() {}
};

struct WaitForEndOfFrame {
    bool await_ready() { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() {}
};

// Scaled game time.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() {}
};

// Unscaled real time.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() {}
};

// Ends in the first later frame in which the predicate is true. A predicate that
// captures by value goes into a named wait, not into the co_await expression:
// GCC 12 destroys a capturing lambda there twice (tests/engine/core/AwaitCaptureTest).
//   engine::WaitUntil open([name] { return Find(name); });
//   co_await open;
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() {}
};

// Ends in the first later frame in which the predicate is false.
struct WaitWhile {
    std::function<bool()> pred;
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() {}
};

namespace detail {
// What the frame reads of a started routine, kept in one place so that checking
// a wait touches neither the coroutine frames nor the owner.
struct RoutineState {
    Routine::Handle handle;  // the outermost routine
    Routine::Handle leaf;    // the innermost one, which holds the wait
    Wait wait;
    uint64_t seq = 0;        // start order
    Behaviour* owner = nullptr;
    RoutineState* ownerPrev = nullptr;  // the owner's routines, in start order
    RoutineState* ownerNext = nullptr;
    bool running = false;        // on the call stack right now
    bool stopRequested = false;  // stop once it is off the call stack
    bool finished = false;
};
}  // namespace detail

}  // namespace engine
