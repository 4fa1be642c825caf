/*
 * Adds up frame time across yields and finishes on the first frame where the sum exceeds the
 * requested seconds.
 */
#include "client/ui/stage/StoppableWait.h"

#include "engine/core/Time.h"

engine::Routine StoppableWaitForSeconds(float seconds, const bool* paused) {
    float elapsed = 0.0f;
    for (;;) {
        const bool wasPaused = paused && *paused;
        co_await engine::NextFrame{};
        if (!wasPaused) elapsed += engine::Time::deltaTime();
        if (elapsed > seconds) co_return;
    }
}
