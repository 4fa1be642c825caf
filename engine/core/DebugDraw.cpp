/*
 * Collects debug lines and counts console clears and break requests in one shared state, for other
 * code to read. Expired lines are dropped only when Lines is called, so without that call or
 * ClearLines the list keeps growing.
 */
#include "engine/core/DebugDraw.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct State {
    std::vector<DebugDraw::Line> lines;
    uint32_t consoleClears = 0;
    uint32_t breaks = 0;
};
State& S() {
    static State s;
    return s;
}
// Without a runtime both time and frame read 0.
double Now() { return Runtime::HasCurrent() ? Time::realtimeSinceStartupAsDouble() : 0.0; }
uint64_t Frame() { return Runtime::HasCurrent() ? Time::frameCount() : 0; }
}  // namespace

void DebugDraw::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    S().lines.push_back(Line{start, end, color, Now() + (duration > 0 ? duration : 0), Frame(), depthTest});
}

void DebugDraw::DrawRay(Vector3 start, Vector3 direction, Color color, float duration, bool depthTest) {
    DrawLine(start, start + direction, color, duration, depthTest);
}

const std::vector<DebugDraw::Line>& DebugDraw::Lines() {
    const double now = Now();
    const uint64_t frame = Frame();
    // A line lasts through the frame that drew it, even with duration 0, and after that until its
    // time has passed.
    std::erase_if(S().lines, [&](const Line& l) { return l.frame != frame && l.until < now; });
    return S().lines;
}

void DebugDraw::ClearLines() { S().lines.clear(); }

void DebugDraw::ClearDeveloperConsole() { ++S().consoleClears; }
uint32_t DebugDraw::developerConsoleClears() { return S().consoleClears; }

void DebugDraw::Break() {
#ifndef NDEBUG
    // Counted only in builds without NDEBUG.
    ++S().breaks;
#endif
}
uint32_t DebugDraw::breakRequests() { return S().breaks; }

}  // namespace engine
