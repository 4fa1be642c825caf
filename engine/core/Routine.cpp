#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
void SetWait(Routine::Handle h, detail::WaitKind kind, double until = 0, std::function<bool()> pred = {}) {
    detail::RoutineState* st = h.promise().root;
    if (!st) return;  // never started by the engine: nothing would resume it
    Runtime& rt = Runtime::Current();
    st->leaf = h;
    auto& w = st->wait;
    w.kind = kind;
    w.frame = rt.clock().frameCount;
    w.until = until;
    w.pred = std::move(pred);
    if (kind == detail::WaitKind::EndOfFrame) rt.QueueEndOfFrame(st);
}
}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        Handle parent = p.parent;
        parent.promise().child = {};
        return parent;  // the awaiting routine goes on in this frame
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException("unknown exception in a routine");
    }
    // Ends the whole chain: the root is stopped once it is off the call stack.
    if (root) root->stopRequested = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) {
    auto& cp = child.promise();
    cp.parent = parent;
    cp.root = parent.promise().root;
    parent.promise().child = child;
    return child;  // run the nested routine at once, up to its first wait
}

bool RoutineHandle::IsRunning() const { return m_State && !m_State->finished && !m_State->stopRequested; }

void NextFrame::await_suspend(Routine::Handle h) { SetWait(h, detail::WaitKind::NextFrame); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) { SetWait(h, detail::WaitKind::EndOfFrame); }
void WaitForSeconds::await_suspend(Routine::Handle h) {
    SetWait(h, detail::WaitKind::Seconds, Runtime::Current().clock().time + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    SetWait(h, detail::WaitKind::Realtime, Runtime::Current().RealtimeSinceStartup() + seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) { SetWait(h, detail::WaitKind::Until, 0, std::move(pred)); }
void WaitWhile::await_suspend(Routine::Handle h) { SetWait(h, detail::WaitKind::While, 0, std::move(pred)); }

}  // namespace engine
