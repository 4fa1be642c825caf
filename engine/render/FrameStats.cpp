/*
 * Collects per-frame times in seconds until cleared, and works out the frame rate and millisecond
 * figures from those samples each time one is asked for.
 */
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Works on a copy because nth_element reorders its input, and avoids a full sort. An even count
// gives the upper middle: {4, 1, 3, 2} has mid 2 and yields 3.
double Median(const std::vector<double>& v, std::vector<double>& scratch) {
    if (v.empty()) return 0;
    scratch.assign(v.begin(), v.end());
    const size_t mid = scratch.size() / 2;
    std::nth_element(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(mid), scratch.end());
    return scratch[mid];
}

}  // namespace

void FrameStats::Add(double frameSeconds, double drawSeconds, double intervalSeconds) {
    m_Frame.push_back(frameSeconds);
    m_Draw.push_back(drawSeconds);
    m_Wall += intervalSeconds;
}

void FrameStats::Clear() {
    m_Frame.clear();
    m_Draw.clear();
    m_Wall = 0;
}

// Divides by the summed intervals, not the work time, so waiting counts: 30 frames over 0.5 s give
// 60.
double FrameStats::fps() const { return m_Wall > 0 ? static_cast<double>(m_Frame.size()) / m_Wall : 0; }
double FrameStats::medianFrameMs() const { return Median(m_Frame, m_Sorted) * 1000.0; }
double FrameStats::worstFrameMs() const {
    return m_Frame.empty() ? 0 : *std::max_element(m_Frame.begin(), m_Frame.end()) * 1000.0;
}
double FrameStats::medianDrawMs() const { return Median(m_Draw, m_Sorted) * 1000.0; }

std::string FrameStats::Line() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "stats: %.1f fps, frame %.1f ms median, %.1f ms worst, draw %.1f ms", fps(),
                  medianFrameMs(), worstFrameMs(), medianDrawMs());
    return buf;
}

}  // namespace engine
