#pragma once
// A curve of keyframes with tangents, evaluated as cubic Hermite segments.
// Before the first key it holds the first value, after the last the last;
// an infinite tangent makes a step. The default curve is linear from (0, 0) to (1, 1).
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() : m_Keys{{0, 0, 1, 1}, {1, 1, 1, 1}} {}
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return m_Keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(m_Keys.size()); }

private:
    std::vector<Keyframe> m_Keys;
};

}  // namespace engine
