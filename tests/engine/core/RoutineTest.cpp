/*
 * Checks coroutines and delayed calls owned by a behaviour, driven by stepping frames of a chosen
 * length. StartRoutine runs a routine up to its first wait at once; each frame then resumes those
 * whose wait is over. Results are recorded in logs and counters together with the frame number, so
 * the tests pin down the exact frame of each step. The later tests cover what ends a routine
 * early: deactivation, destruction, an explicit stop or an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Adds nothing of its own: a concrete component is needed to call StartRoutine and Invoke on.
class Host : public Behaviour {};

class RoutineTest : public zytest::EngineTest {
protected:
    Host* MakeHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
    std::vector<std::string> log;
};

// Takes the log by reference, so the list must live as long as the routine may still run; here it
// is a fixture member.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("a@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    log.push_back("b@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.1f);
    log.push_back("c@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, RunsToFirstWaitInsideStartThenFrameByFrame) {
    Host* h = MakeHost();
    auto handle = h->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    EXPECT_TRUE(handle.IsRunning());
    Frames(1, 0.04f);  // frame 1: next frame is over
    EXPECT_EQ(log.back(), "b@1");
    Frames(2, 0.04f);  // time 0.12 at frame 3, wait began at 0.04
    // The second wait is due at 0.04 + 0.1 = 0.14, so 0.12 is still too early.
    EXPECT_EQ(log.size(), 2u);
    Frames(1, 0.04f);  // frame 4: 0.16 >= 0.14
    EXPECT_EQ(log.back(), "c@4");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ScaledAndRealTimeWaits) {
    Host* h = MakeHost();
    bool scaled = false, real = false;
    // State comes in as parameters, not captures. Parameters are kept in the coroutine's own
    // frame, but captures would sit in the lambda object, a temporary that is gone before the
    // routine resumes.
    h->StartRoutine([](bool& done) -> Routine {
        co_await WaitForSeconds(1.0f);
        done = true;
    }(scaled));
    h->StartRoutine([](bool& done) -> Routine {
        co_await WaitForSecondsRealtime(1.0f);
        done = true;
    }(real));
    Time::SetTimeScale(0);
    Frames(40, 0.05f);  // 2 s real, no game time
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(2);
    // At double speed, 9 frames of 0.05 s make 0.9 s of game time, just short of 1 s; two more
    // reach 1.1 s.
    Frames(9, 0.05f);  // 0.9 s of game time
    EXPECT_FALSE(scaled);
    Frames(2, 0.05f);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, WaitUntilAndWhileAreCheckedFromTheNextFrame) {
    Host* h = MakeHost();
    bool flag = true;
    int until = 0, whileDone = 0;
    h->StartRoutine([](bool& f, int& n) -> Routine {
        co_await WaitUntil([&f] { return f; });
        n = static_cast<int>(Time::frameCount());
    }(flag, until));
    h->StartRoutine([](bool& f, int& n) -> Routine {
        co_await WaitWhile([&f] { return f; });
        n = static_cast<int>(Time::frameCount());
    }(flag, whileDone));
    EXPECT_EQ(until, 0);  // true already, yet not in the starting frame
    Frames(1);
    EXPECT_EQ(until, 1);
    Frames(3);
    EXPECT_EQ(whileDone, 0);
    flag = false;
    Frames(1);
    // One frame, then three with the flag still true, make 4; the first check after the flag falls
    // is in frame 5.
    EXPECT_EQ(whileDone, 5);
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await NextFrame{};
    log.push_back("inner end");
}

// Awaiting another routine runs it straight away up to its own first wait, and the outer one goes
// on in the frame in which the inner one ends.
Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    co_await Inner(log);
    log.push_back("outer after inner@" + std::to_string(Time::frameCount()));
    co_await Inner(log);
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndParentContinuesSameFrame) {
    Host* h = MakeHost();
    auto handle = h->StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner@1",
                                             "inner start"}));
    Frames(1);
    EXPECT_EQ(log.back(), "inner end");
    // The second inner routine was the last step, so the outer one finishes in that same frame
    // too.
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StopsOnDeactivateDestroyAndStopAll) {
    Host* h = MakeHost();
    int ticks = 0;
    // Never ends by itself, so a count that stands still means it was stopped from outside. The
    // first tick falls inside StartRoutine.
    auto counter = [](int& n) -> Routine {
        while (true) {
            ++n;
            co_await NextFrame{};
        }
    };
    auto handle = h->StartRoutine(counter(ticks));
    Frames(2);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    h->gameObject()->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(ticks, 3);
    // Disabling the behaviour alone does not stop its routines.
    h->gameObject()->SetActive(true);
    handle = h->StartRoutine(counter(ticks));
    h->SetEnabled(false);
    Frames(1);
    // Reactivating did not revive the old routine: the new one ticked once at its start and once
    // in the frame, taking 3 to 5. Had the old one resumed, there would be more.
    EXPECT_EQ(ticks, 5);
    h->StopRoutine(handle);
    Frames(1);
    EXPECT_EQ(ticks, 5);
    auto h2 = h->StartRoutine(counter(ticks));
    Destroy(h->gameObject());
    EXPECT_FALSE(h2.IsRunning());
    Frames(2);
    EXPECT_EQ(ticks, 6);
    // A routine cannot start on an inactive object.
    Host* sleeping = MakeHost("sleeping");
    sleeping->gameObject()->SetActive(false);
    // Not even the part before the first wait runs, so the count stays at 6.
    EXPECT_FALSE(sleeping->StartRoutine(counter(ticks)).IsRunning());
    EXPECT_EQ(ticks, 6);
}

TEST_F(RoutineTest, RoutineMayStopOrDestroyItsOwnerWhileRunning) {
    Host* h = MakeHost();
    int after = 0;
    h->StartRoutine([](Host* self, int& n) -> Routine {
        co_await NextFrame{};
        // A running coroutine cannot be cut off in the middle of a step, so the line after the
        // stop still counts, while the one after the next wait does not.
        self->StopAllRoutines();  // stops itself: ends once it suspends
        ++n;
        co_await NextFrame{};
        ++n;
    }(h, after));
    Frames(3);
    EXPECT_EQ(after, 1);

    Host* h2 = MakeHost("h2");
    h2->StartRoutine([](Host* self, int& n) -> Routine {
        co_await NextFrame{};
        // The same rule when the owner goes: the step runs on to its next wait. It uses just n
        // after this, not self.
        Destroy(self->gameObject());
        ++n;
        co_await NextFrame{};
        ++n;
    }(h2, after));
    Frames(3);
    EXPECT_EQ(after, 2);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    Host* h = MakeHost();
    auto handle = h->StartRoutine([]() -> Routine {
        co_await NextFrame{};
        // Thrown while a frame resumes the routine, not inside StartRoutine. The exception must
        // not escape into Frames; it goes to the log and the routine is over.
        throw std::runtime_error("boom");
    }());
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(m_Log->Contains(LogType::Exception, "boom"));
}

TEST_F(RoutineTest, EndOfFrameWaitEndsInTheSameFrame) {
    Host* h = MakeHost();
    uint64_t at = 0;
    Frames(1);
    h->StartRoutine([](uint64_t& f) -> Routine {
        co_await WaitForEndOfFrame{};
        f = Time::frameCount();
    }(at));
    EXPECT_EQ(at, 0u);
    Frames(1);
    // Started after frame 1, so the first frame end it can meet is that of frame 2, and the number
    // is read before frame 3 begins.
    EXPECT_EQ(at, 2u);
}

TEST_F(RoutineTest, DelayedCallsByName) {
    Host* h = MakeHost();
    std::vector<std::string> fired;
    // Added out of order on purpose: the due time decides which call fires first, not the order of
    // the Invoke calls.
    h->Invoke("b", 0.2f, [&] { fired.push_back("b"); });
    h->Invoke("a", 0.1f, [&] { fired.push_back("a"); });
    h->Invoke("c", 0.3f, [&] { fired.push_back("c"); });
    EXPECT_TRUE(h->IsInvoking("a"));
    h->CancelInvoke("c");
    EXPECT_FALSE(h->IsInvoking("c"));
    Frames(1, 0.15f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
    // Inactive objects keep their delayed calls.
    h->gameObject()->SetActive(false);
    // Time is now 0.3, past the 0.2 of b. The cancelled c would also have been due about now and
    // must stay out.
    Frames(1, 0.15f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(h->IsInvoking());
    // A call added with no delay from a delayed call waits for the next frame.
    h->Invoke("x", 0, [&] {
        fired.push_back("x");
        // If y ran in the same pass, a call that keeps adding itself with no delay would never let
        // the frame finish.
        h->Invoke("y", 0, [&] { fired.push_back("y"); });
    });
    Frames(1);
    EXPECT_EQ(fired.back(), "x");
    Frames(1);
    EXPECT_EQ(fired.back(), "y");
    h->Invoke("z", 0.1f, [&] { fired.push_back("z"); });
    // Destroying the object drops its pending calls, whereas deactivating it above did not.
    Destroy(h->gameObject());
    Frames(10);
    EXPECT_EQ(fired.back(), "y");
}

}  // namespace
