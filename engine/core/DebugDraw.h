#pragma once
// Debugging aids that game code and scripts call: debug lines (kept for their
// duration, for a renderer or a test to read), the on-screen developer console's
// clear and the request for a debugging pause. Main thread only.
//
//   engine::DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, engine::Color::red(), 2.0f);
//   for (auto& l : engine::DebugDraw::Lines()) ...   // the lines still showing
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DebugDraw {
public:
    struct Line {
        Vector3 start, end;
        Color color;
        double until;    // real time the line shows until
        uint64_t frame;  // the frame it was drawn in: a zero duration shows that frame only
        bool depthTest;
    };
    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0,
                         bool depthTest = true);
    static void DrawRay(Vector3 start, Vector3 direction, Color color = Color::white(), float duration = 0,
                        bool depthTest = true);
    // The lines drawn this frame or still within their duration.
    static const std::vector<Line>& Lines();
    static void ClearLines();

    static void ClearDeveloperConsole();
    static uint32_t developerConsoleClears();
    // Asks for a debugging pause: counted in debug builds, nothing in release builds.
    static void Break();
    static uint32_t breakRequests();
};

}  // namespace engine
