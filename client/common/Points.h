#pragma once
// Paths through space by control points, queried at a progress t from 0 (the
// first point) to 1 (the last).
//
//   Points         the step path: the control point at the progress, no blend
//   Line           straight segments between the points
//   HermiteSpline  cubic Hermite curves with Catmull-Rom tangents
//
// Positions are in the object's local space; HermiteSpline's velocity and
// direction are in world orientation. A query on a path with too few points
// for it gives the zero vector (or the one point there is) instead of failing.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct PointData {
    engine::Vector3 m_pointPos;   // position in the object's local space
    engine::Vector3 m_pointLook;  // look rotation, Euler angles in degrees
};

class Points : public engine::Behaviour {
public:
    static constexpr int32_t DEFAULT_WEIGHT = 10;

    std::vector<PointData> m_points;
    int32_t m_pathNo = 0;
    float m_FOV = 60.0f;
    float m_trailGap = 0.0f;
    bool m_lookTarget = false;
    float m_pathAttachDistance = 0.0f;
    int32_t m_pathAttachWeight = DEFAULT_WEIGHT;
    float m_lastNearestPercentage = 0.0f;  // the last result of GetNearestPoint

    const std::vector<PointData>& PointList() const { return m_points; }
    void SetPointList(std::vector<PointData> points) { m_points = std::move(points); }
    int32_t ControlPointCount() const { return static_cast<int32_t>(m_points.size()); }

    virtual engine::Vector3 GetControlPoint(int32_t index) const;
    virtual void SetControlPoint(int32_t index, engine::Vector3 position);
    virtual engine::Vector3 GetControlPointLook(int32_t index) const;
    virtual void SetControlPointLook(int32_t index, engine::Vector3 eulerAngles);
    // The point (step path) or segment (Line, HermiteSpline) at the progress;
    // the segment kinds turn t into the fraction along that segment.
    virtual int32_t GetCurrentPointIndex(float& t) const;
    virtual engine::Vector3 GetPointPos(float t) const;
    virtual engine::Quaternion GetPointLook(float t) const;
    // 0 below 1, 1 past the last point, else index / (n − 1).
    virtual float GetProgressByPointIndex(int32_t index) const;
    // The authoring default content.
    virtual void Reset();
    // Unit vector from the point (or segment start) at t to the next one; zero without a next one.
    virtual engine::Vector3 GetDirection(float t) const;

    // x and z of GetPointPos.
    engine::Vector2 GetPoint2DPos(float t) const;
    // Appends k points, the j-th at the last point's position plus j on x.
    void AddPoints(int32_t count);
    // The progress whose position is nearest to the given one in the ground
    // plane (x and z), refined `refinements` times; kept in m_lastNearestPercentage.
    float GetNearestPoint(engine::Vector3 position, int32_t refinements);

protected:
    Points() = default;
    bool HasPoint(int32_t index) const { return index >= 0 && index < ControlPointCount(); }
    const engine::Vector3& P(int32_t index) const { return m_points[static_cast<size_t>(index)].m_pointPos; }
    engine::Quaternion BlendLook(int32_t index, float t) const;
};

class Line : public Points {
public:
    int32_t LineCount() const { return ControlPointCount() - 1; }
    int32_t GetCurrentPointIndex(float& t) const override;
    engine::Vector3 GetPointPos(float t) const override;
    engine::Quaternion GetPointLook(float t) const override;
    void Reset() override;
};

class HermiteSpline : public Points {
public:
    int32_t SplineCount() const { return ControlPointCount() - 1; }
    int32_t GetCurrentPointIndex(float& t) const override;
    engine::Vector3 GetPointPos(float t) const override;
    engine::Quaternion GetPointLook(float t) const override;
    void Reset() override;
    engine::Vector3 GetDirection(float t) const override;

    // The curve's derivative at t, as a world direction.
    engine::Vector3 GetVelocity(float t) const;
    void AddCurve() { AddPoints(1); }

private:
    engine::Vector3 M0(int32_t i) const;
    engine::Vector3 M1(int32_t i) const;
};

// The cubic Hermite basis; t is clamped to 0..1 first.
class Hermite {
public:
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 m0, engine::Vector3 m1,
                                    float t);
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 m0,
                                              engine::Vector3 m1, float t);
};

class Vector3Extension {
public:
    static engine::Vector3 ChangeX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 ChangeY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 ChangeZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    // The distance in the ground plane.
    static float DistanceXZ(engine::Vector3 a, engine::Vector3 b);
};
