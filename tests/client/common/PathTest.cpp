#include <gtest/gtest.h>

#include "client/common/HashTableQuery.h"
#include "client/common/Points.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Vector3;

// The step path itself (Points cannot be added on its own).
struct StepPath : Points {};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class PathTest : public zytest::EngineTest {
protected:
    template <class T>
    T* Make(std::vector<Vector3> positions) {
        T* p = engine::GameObject::Create("Path")->AddComponent<T>();
        for (Vector3 v : positions) p->m_points.push_back(PointData{v, {}});
        return p;
    }
};

TEST_F(PathTest, StepPathTakesTheControlPointAtTheProgress) {
    auto* p = Make<StepPath>({{0, 0, 0}, {1, 0, 0}, {1, 0, 2}});
    struct Case {
        float t;
        Vector3 pos;
    };
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{0.49f, {0, 0, 0}}, Case{0.5f, {1, 0, 0}}, Case{0.99f, {1, 0, 0}},
                          Case{1, {1, 0, 2}}, Case{7, {1, 0, 2}}, Case{-1, {0, 0, 0}}}) {
        ExpectNear(p->GetPointPos(c.t), c.pos);
    }
    float t = 3;
    EXPECT_EQ(p->GetCurrentPointIndex(t), 2);
    EXPECT_EQ(t, 1.0f);
    ExpectNear(p->GetDirection(0.2f), {1, 0, 0});
    ExpectNear(p->GetDirection(1), {0, 0, 0});  // no point after the last
    EXPECT_EQ(p->GetProgressByPointIndex(0), 0.0f);
    EXPECT_EQ(p->GetProgressByPointIndex(1), 0.5f);
    EXPECT_EQ(p->GetProgressByPointIndex(2), 1.0f);
    EXPECT_EQ(p->GetProgressByPointIndex(9), 1.0f);
    EXPECT_EQ(p->GetPoint2DPos(1).y, 2.0f);

    p->AddPoints(2);
    ASSERT_EQ(p->ControlPointCount(), 5);
    ExpectNear(p->GetControlPoint(3), {2, 0, 2});
    ExpectNear(p->GetControlPoint(4), {3, 0, 2});
    ExpectNear(p->GetControlPoint(9), {0, 0, 0});  // out of range: nothing, no fault
    p->Reset();
    ASSERT_EQ(p->ControlPointCount(), 1);
    ExpectNear(p->GetPointPos(0.5f), {1, 0, 0});
}

TEST_F(PathTest, LineBlendsAlongItsSegments) {
    auto* l = Make<Line>({{0, 0, 0}, {2, 0, 0}, {2, 0, 4}});
    l->SetControlPointLook(0, {0, 0, 0});
    l->SetControlPointLook(1, {0, 90, 0});
    l->SetControlPointLook(2, {0, 180, 0});
    EXPECT_EQ(l->LineCount(), 2);
    ExpectNear(l->GetPointPos(0), {0, 0, 0});
    ExpectNear(l->GetPointPos(-2), {0, 0, 0});
    ExpectNear(l->GetPointPos(0.25f), {1, 0, 0});
    ExpectNear(l->GetPointPos(0.75f), {2, 0, 2});
    ExpectNear(l->GetPointPos(1), {2, 0, 4});
    ExpectNear(l->GetPointPos(5), {2, 0, 4});
    float t = 0.75f;
    EXPECT_EQ(l->GetCurrentPointIndex(t), 1);
    EXPECT_FLOAT_EQ(t, 0.5f);
    ExpectNear(l->GetDirection(1), {0, 0, 1});  // the last segment's direction
    // The look at the end is the last point's; halfway along the first segment, 45 degrees.
    EXPECT_NEAR(l->GetPointLook(1).eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(l->GetPointLook(0.25f).eulerAngles().y, 45.0f, 1e-3f);

    auto* single = Make<Line>({{5, 0, 0}});
    ExpectNear(single->GetPointPos(0.5f), {5, 0, 0});  // too few points: no fault
    ExpectNear(single->GetDirection(0.5f), {0, 0, 0});
    single->Reset();
    EXPECT_EQ(single->ControlPointCount(), 2);
}

TEST_F(PathTest, HermiteSplineWithTwoPointsIsTheStraightSegmentAtEvenSpeed) {
    auto* h = Make<HermiteSpline>({{0, 0, 0}, {4, 0, 2}});
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) ExpectNear(h->GetPointPos(t), Vector3{4, 0, 2} * t);
    const Vector3 v = h->GetVelocity(0.3f);
    ExpectNear(v, {4, 0, 2});
    ExpectNear(h->GetDirection(0.3f), Vector3{4, 0, 2}.normalized());

    // Velocity and direction are in world orientation.
    h->transform()->SetLocalEulerAngles({0, 90, 0});
    h->transform()->SetLocalPosition({10, 0, 0});
    const Vector3 w = h->GetVelocity(0.3f);
    EXPECT_NEAR(w.magnitude(), v.magnitude(), 1e-4f);
    ExpectNear(w, h->transform()->rotation() * v);

    h->Reset();
    EXPECT_EQ(h->SplineCount(), 2);
    h->AddCurve();
    EXPECT_EQ(h->ControlPointCount(), 4);
}

TEST_F(PathTest, HermiteSplinePassesThroughItsPointsWithCatmullRomTangents) {
    auto* h = Make<HermiteSpline>({{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}});
    ExpectNear(h->GetPointPos(0), {0, 0, 0});
    ExpectNear(h->GetPointPos(1.0f / 3.0f), {1, 0, 1});
    ExpectNear(h->GetPointPos(2.0f / 3.0f), {2, 0, 0});
    ExpectNear(h->GetPointPos(1), {3, 0, 1});
    // Inner tangents are half the chord of the neighbours; the ends are one-sided.
    ExpectNear(h->GetVelocity(1.0f / 3.0f), {1, 0, 0});
    ExpectNear(h->GetVelocity(0.5f), Hermite::GetFirstDerivative({1, 0, 1}, {2, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0.5f));
    ExpectNear(h->GetVelocity(0), {1, 0, 1});
    ExpectNear(h->GetVelocity(1), {1, 0, 1});
    ExpectNear(Hermite::GetPoint({0, 0, 0}, {1, 0, 0}, {}, {}, 2), {1, 0, 0});  // t clamped
}

TEST_F(PathTest, NearestPointOnTheGroundPlane) {
    auto* l = Make<Line>({{0, 0, 0}, {10, 0, 0}});
    // Zero refinements: the mean of the best coarse sample and the one best before it.
    EXPECT_NEAR(l->GetNearestPoint({3.4f, 50, 1}, 0), 0.25f, 1e-5f);  // samples 0.3 and 0.2
    EXPECT_NEAR(l->m_lastNearestPercentage, 0.25f, 1e-5f);
    // Refined, it closes in on the foot of the perpendicular (height ignored).
    EXPECT_NEAR(l->GetNearestPoint({3.43f, -9, 2}, 3), 0.343f, 1e-3f);
    EXPECT_NEAR(l->GetNearestPoint({-5, 0, 0}, 2), 0.0f, 1e-4f);  // the first sample is best: second is itself
    // Many refinements end at the float resolution instead of scanning forever.
    const float deep = l->GetNearestPoint({7.123456f, 0, 0}, 40);
    EXPECT_NEAR(deep, 0.7123456f, 1e-5f);

    EXPECT_FLOAT_EQ(Vector3Extension::DistanceXZ({0, 5, 0}, {3, -7, 4}), 5.0f);
    ExpectNear(Vector3Extension::ChangeY({1, 2, 3}, 9), {1, 9, 3});
    ExpectNear(Vector3Extension::ChangeX({1, 2, 3}, 9), {9, 2, 3});
    ExpectNear(Vector3Extension::ChangeZ({1, 2, 3}, 9), {1, 2, 9});
}

TEST_F(PathTest, HashTableQueryUnderFivePartKeys) {
    EXPECT_EQ(HashTableQuery::CombineToUniKey(1, 2, 3, 4, 5), 102030405);
    // Parts are 16-bit unsigned and the sum wraps at 32 bits.
    EXPECT_EQ(HashTableQuery::CombineToUniKey(-1, 0, 0, 0, 0),
              static_cast<int32_t>(static_cast<uint32_t>(65535) * 100000000u));
    HashTableQuery a, b;
    a.SetData(5, 1, 2, 3, 4, 5);
    a.SetData(7, 0, 0, 0, 0, 9);
    EXPECT_EQ(a.GetData(1, 2, 3, 4, 5), 5);
    EXPECT_EQ(a.GetDataByUniKey(9), 7);
    EXPECT_EQ(a.GetData(9, 9, 9, 9, 9), 0);
    EXPECT_TRUE(a.ContinsKey(0, 0, 0, 0, 9));
    b.SetData(3, 1, 2, 3, 4, 5);
    b.SetData(0, 0, 0, 0, 0, 9);  // zero values are skipped
    b.SetData(2, 0, 0, 0, 0, 1);
    a.SetTableValue(b, false);
    EXPECT_EQ(a.GetData(1, 2, 3, 4, 5), 2);
    EXPECT_EQ(a.GetData(0, 0, 0, 0, 9), 7);
    EXPECT_EQ(a.GetData(0, 0, 0, 0, 1), -2);
    a.SetTableValue(a, true);  // with itself
    EXPECT_EQ(a.GetData(1, 2, 3, 4, 5), 4);
    EXPECT_EQ(a.GetKeys(), (std::vector<int32_t>{102030405, 9, 1}));
    a.RemoveData(0, 0, 0, 0, 9);
    EXPECT_FALSE(a.ContinsKey(0, 0, 0, 0, 9));
    a.Clear();
    EXPECT_TRUE(a.GetKeys().empty());

    EXPECT_FALSE(HashTableQuery::ValueIsInVaild(99));
    EXPECT_FALSE(m_Log->Contains("Hash Query Value Need < 100"));
    EXPECT_TRUE(HashTableQuery::ValueIsInVaild(100));
    EXPECT_TRUE(HashTableQuery::ValueIsInVaild(-1));  // 65535
    EXPECT_EQ(m_Log->Count("Hash Query Value Need < 100"), 2u);
}

}  // namespace
