#pragma once
// Frame-rate figures over a window of frames: frames a second, the frame
// time's median and worst, and the draw's median. The desktop host prints them
// once a second (--stats); the drawing benchmark reports the same.
//
//   engine::FrameStats stats;
//   stats.Add(frameSeconds, drawSeconds);
//   if (stats.seconds() >= 1) { Log(stats.Line()); stats.Clear(); }
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    // One frame: its work (without the wait for the next frame), the part of it
    // spent drawing and showing, and the wall time since the frame before.
    void Add(double frameSeconds, double drawSeconds, double intervalSeconds);
    void Clear();
    int frames() const { return static_cast<int>(m_Frame.size()); }
    // Wall time the frames covered.
    double seconds() const { return m_Wall; }
    double fps() const;
    double medianFrameMs() const;
    double worstFrameMs() const;
    double medianDrawMs() const;
    // "stats: 60.0 fps, frame 9.8 ms median, 14.1 ms worst, draw 6.2 ms"
    std::string Line() const;

private:
    std::vector<double> m_Frame, m_Draw;
    mutable std::vector<double> m_Sorted;
    double m_Wall = 0;
};

}  // namespace engine
