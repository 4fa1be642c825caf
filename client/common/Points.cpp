/*
 * Evaluates the path kinds by one scheme: GetCurrentPointIndex turns the progress into an index,
 * and position, look or direction is then computed from the control points around it. That call is
 * virtual and, for Line and HermiteSpline, overwrites t with the fraction inside the segment, so
 * it has to run before t is used for blending. GetNearestPoint searches through the virtual
 * GetPointPos and so works on whichever kind it is called on. P does no bounds check, so an index
 * must be known to exist before P reads it.
 */
#include "client/common/Points.h"

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// Leaves out the square root because GetNearestPoint only compares distances, and squares keep the
// same order.
float SqrDistanceXZ(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Componentwise blend, normalised; b is taken in a's hemisphere (q and −q are
// the same rotation, and blending across them would pass through nothing).
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Guards the division below. Unit inputs blended within 0..1 do not get here: after the flip
    // their blend keeps a length of at least about 0.7.
    if (len < 1e-12f) return Quaternion::identity();
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// The segment and the fraction along it for the segment paths.
int32_t SegmentIndex(int32_t count, float& t) {
    // With no segment to index, callers find no point i + 1 and fall back to the single point or
    // to a neutral value.
    if (count < 2) {
        t = 0.0f;
        return 0;
    }
    // Without this case t = 1 would select the last point with fraction 0, which has no next
    // point. The last segment at fraction 1 is the same place and still has a direction.
    if (t >= 1.0f) {
        t = 1.0f;
        return count - 2;
    }
    // With 5 points and t = 0.6, r is 2.4, so the result is segment 2 and t becomes 0.4. A
    // negative t lands on the start of segment 0.
    const float r = Mathf::Clamp01(t) * static_cast<float>(count - 1);
    const int32_t index = static_cast<int32_t>(r);
    t = r - static_cast<float>(index);
    return index;
}

}  // namespace

// --- Points: the step path --------------------------------------------------

Vector3 Points::GetControlPoint(int32_t index) const { return HasPoint(index) ? P(index) : Vector3{}; }

void Points::SetControlPoint(int32_t index, Vector3 position) {
    if (HasPoint(index)) m_points[static_cast<size_t>(index)].m_pointPos = position;
}

Vector3 Points::GetControlPointLook(int32_t index) const {
    return HasPoint(index) ? m_points[static_cast<size_t>(index)].m_pointLook : Vector3{};
}

void Points::SetControlPointLook(int32_t index, Vector3 eulerAngles) {
    if (HasPoint(index)) m_points[static_cast<size_t>(index)].m_pointLook = eulerAngles;
}

int32_t Points::GetCurrentPointIndex(float& t) const {
    if (t >= 1.0f) t = 1.0f;
    const int32_t n = ControlPointCount();
    if (n < 1) return 0;
    // Truncation holds each point until the next one's progress is reached: with 5 points t = 0.74
    // gives 2.96 and so point 2, and the last point needs t = 1.
    return static_cast<int32_t>(Mathf::Clamp01(t) * static_cast<float>(n - 1));
}

Vector3 Points::GetPointPos(float t) const {
    const int32_t i = GetCurrentPointIndex(t);
    return GetControlPoint(i);
}

Quaternion Points::GetPointLook(float t) const {
    const int32_t i = GetCurrentPointIndex(t);
    return HasPoint(i) ? Quaternion::Euler(GetControlPointLook(i)) : Quaternion::identity();
}

float Points::GetProgressByPointIndex(int32_t index) const {
    if (index < 1) return 0.0f;
    const int32_t n = ControlPointCount();
    if (index > n - 1) return 1.0f;
    // index lies between 1 and n − 1 here, so n is at least 2 and the divisor is not zero. With 5
    // points index 3 gives 0.75.
    return static_cast<float>(index) / static_cast<float>(n - 1);
}

void Points::Reset() { m_points = {PointData{{1, 0, 0}, {}}}; }

Vector3 Points::GetDirection(float t) const {
    const int32_t i = GetCurrentPointIndex(t);
    // At t = 1 the step path is on its last point and gives zero, while Line, which inherits this
    // method, still gets the direction of its final segment.
    if (!HasPoint(i) || !HasPoint(i + 1)) return Vector3{};
    return (P(i + 1) - P(i)).normalized();
}

Vector2 Points::GetPoint2DPos(float t) const {
    const Vector3 p = GetPointPos(t);
    return {p.x, p.z};
}

void Points::AddPoints(int32_t count) {
    // Taken by value because push_back may move the storage. Offsets count from this one position:
    // a last x of 3 and a count of 2 give 4 and 5, and an empty path counts from the origin.
    const Vector3 last = m_points.empty() ? Vector3{} : m_points.back().m_pointPos;
    for (int32_t j = 1; j <= count; ++j) m_points.push_back(PointData{last + Vector3{static_cast<float>(j), 0, 0}, {}});
}

// Samples the whole path coarsely, then rescans a shrinking window around the best progress.
// Comparisons are strict, so the earliest of equally near samples stays.
float Points::GetNearestPoint(Vector3 position, int32_t refinements) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    float best = 0.0f, second = 0.0f;
    float bestDist = kInfinity, secondDist = kInfinity;

    // Coarse pass: 0, 0.1, ..., 1 in single-precision steps.
    float t = 0.0f;
    do {
        // Rounding takes the summed steps slightly above 1, so the final sample is clamped to
        // exactly 1; the next t is then 1.1f and ends the loop.
        const float u = t > 1.0f ? 1.0f : t;
        const float d = SqrDistanceXZ(GetPointPos(u), position);
        if (d < bestDist) {
            second = best;
            secondDist = bestDist;
            best = u;
            bestDist = d;
        }
        t = u + 0.1f;
    } while (t < 1.1f);
    // Still infinite when no later sample beat the first one; the runner-up then starts as the
    // best itself.
    if (secondDist == kInfinity) {
        second = best;
        secondDist = bestDist;
    }

    float step = 0.1f;
    for (int32_t pass = 0; pass < refinements; ++pass) {
        const float fine = step / 10.0f;
        if (fine < Mathf::Epsilon) break;
        const float center = best;
        // The window reaches a little over half a step to each side, so it overlaps the midpoints
        // to the neighbouring samples: a step of 0.1 scans about 0.056 each way in steps of 0.01.
        const float end = center + step / 1.8f;
        bool moved = true;
        for (float u = center - step / 1.8f; u < end; u += fine) {
            const float d = SqrDistanceXZ(GetPointPos(u), position);
            // u can leave 0..1 near the path's ends. GetPointPos clamps it for the position, so
            // the stored progress is clamped to match.
            const float c = Mathf::Clamp01(u);
            if (d < bestDist) {
                best = second = c;
                bestDist = secondDist = d;
            } else if (d < secondDist) {
                second = c;
                secondDist = d;
            }
            // Past the float resolution around u the scan would never end.
            if (u + fine == u) {
                moved = false;
                break;
            }
        }
        if (!moved) break;
        step = fine;
    }

    // Once a refinement has found a nearer position, both values are equal and the average is that
    // progress.
    m_lastNearestPercentage = (best + second) / 2.0f;
    return m_lastNearestPercentage;
}

Quaternion Points::BlendLook(int32_t i, float t) const {
    if (!HasPoint(i)) return Quaternion::identity();
    const Quaternion a = Quaternion::Euler(GetControlPointLook(i));
    if (!HasPoint(i + 1)) return a;
    return Nlerp(a, Quaternion::Euler(GetControlPointLook(i + 1)), t);
}

// --- Line ---------------------------------------------------------------------

int32_t Line::GetCurrentPointIndex(float& t) const { return SegmentIndex(ControlPointCount(), t); }

Vector3 Line::GetPointPos(float t) const {
    const int32_t i = GetCurrentPointIndex(t);
    if (!HasPoint(i + 1)) return GetControlPoint(i);
    return P(i) + (P(i + 1) - P(i)) * t;
}

Quaternion Line::GetPointLook(float t) const {
    const int32_t i = GetCurrentPointIndex(t);
    return BlendLook(i, t);
}

void Line::Reset() { m_points = {PointData{{1, 0, 0}, {}}, PointData{{2, 0, 0}, {}}}; }

// --- HermiteSpline --------------------------------------------------------------

int32_t HermiteSpline::GetCurrentPointIndex(float& t) const { return SegmentIndex(ControlPointCount(), t); }

// Needs points i and i + 1, which the callers check. M1(i) equals M0(i + 1), so neighbouring
// segments meet with the same tangent: x values 0, 1, 4 give tangents 1, 2 and 3.
Vector3 HermiteSpline::M0(int32_t i) const {
    if (i < 1) return P(i + 1) - P(i);
    return (P(i + 1) - P(i - 1)) / 2.0f;
}

Vector3 HermiteSpline::M1(int32_t i) const {
    if (i < ControlPointCount() - 2) return (P(i + 2) - P(i)) / 2.0f;
    return P(i + 1) - P(i);
}

Vector3 HermiteSpline::GetPointPos(float t) const {
    const int32_t i = GetCurrentPointIndex(t);
    if (!HasPoint(i + 1)) return GetControlPoint(i);
    return Hermite::GetPoint(P(i), P(i + 1), M0(i), M1(i), t);
}

Quaternion HermiteSpline::GetPointLook(float t) const {
    const int32_t i = GetCurrentPointIndex(t);
    return BlendLook(i, t);
}

void HermiteSpline::Reset() {
    m_points = {PointData{{1, 0, 0}, {}}, PointData{{2, 0, 0}, {}}, PointData{{3, 0, 0}, {}}};
}

Vector3 HermiteSpline::GetVelocity(float t) const {
    const int32_t i = GetCurrentPointIndex(t);
    if (!HasPoint(i + 1)) return Vector3{};
    // The rate is per unit of the segment's fraction, not of the progress over the whole path.
    const Vector3 d = Hermite::GetFirstDerivative(P(i), P(i + 1), M0(i), M1(i), t);
    const engine::Transform* tr = transform();
    if (!tr) return d;
    // TransformPoint also adds the object's position; subtracting it leaves the derivative with
    // only the object's rotation and scale applied.
    return tr->TransformPoint(d) - tr->position();
}

Vector3 HermiteSpline::GetDirection(float t) const { return GetVelocity(t).normalized(); }

// --- Hermite ----------------------------------------------------------------------

Vector3 Hermite::GetPoint(Vector3 p0, Vector3 p1, Vector3 m0, Vector3 m1, float t) {
    t = Mathf::Clamp01(t);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0.5 the weights are 0.5, 0.5, 0.125 and −0.125. The two point weights sum to 1 at
    // each t, so shifting both points shifts the curve equally.
    return p0 * (2.0f * t3 - 3.0f * t2 + 1.0f) + p1 * (3.0f * t2 - 2.0f * t3) + m0 * (t3 - 2.0f * t2 + t) +
           m1 * (t3 - t2);
}

Vector3 Hermite::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 m0, Vector3 m1, float t) {
    t = Mathf::Clamp01(t);
    const float t2 = t * t;
    // At t = 0 only m0 keeps a weight and at t = 1 only m1, so the tangents are exactly the
    // velocities at the segment's ends.
    return p0 * (6.0f * t2 - 6.0f * t) + p1 * (6.0f * t - 6.0f * t2) + m0 * (3.0f * t2 - 4.0f * t + 1.0f) +
           m1 * (3.0f * t2 - 2.0f * t);
}

// --- Vector3Extension ----------------------------------------------------------------

float Vector3Extension::DistanceXZ(Vector3 a, Vector3 b) { return std::sqrt(SqrDistanceXZ(a, b)); }
