/*
 * Answers 2D overlap queries by walking the world's list of colliders in order and testing each
 * one's shape directly. The public methods differ only in the query shape and in whether they stop
 * at the first match. Areas become boxes, and boxes and circles become Box2D shapes handed to
 * Query, or a plain point test when they are too small to have an area. The helpers append to a
 * list supplied by the caller, and the first-match mode relies on that list being empty at the
 * start.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/World2D.h"

namespace engine {

namespace {

using detail::World2D;

// The mask holds one bit per layer: layer 5 passes a mask of 1 << 5 (32) but not one of 1 << 2.
// The & 31 keeps the shift within the width of the integer.
bool Accepts(const Collider2D* c, int32_t mask, bool triggers) {
    if (!c->IsAlive() || !c->isActiveAndEnabled()) return false;
    if (c->isTrigger() && !triggers) return false;
    return (mask & (int32_t(1) << (c->gameObject()->layer() & 31))) != 0;
}

// Tests every enabled collider against a query shape; stops at the first when asked.
void Query(const b2Shape& shape, const b2Transform& xf, const Bounds& box, int32_t mask, bool firstOnly,
           std::vector<Collider2D*>& out) {
    World2D& w = World2D::Get();
    const std::vector<Collider2D*>& colliders = w.colliders();  // reading shapes never changes the list
    for (Collider2D* c : colliders) {
        if (!Accepts(c, mask, w.queriesHitTriggers)) continue;
        Bounds b = c->bounds();
        // The query boxes lie at z = 0 with no depth, so the collider's box is moved there as
        // well; otherwise an object placed at z = 5 could be missed although depth means nothing
        // in 2D.
        b.center.z = 0;
        if (!b.Intersects(box)) continue;
        const detail::Shape2D& s = c->shape();
        Vector2 pos;
        float angle;
        c->WorldPose(pos, angle);
        const b2Transform cx = detail::ToB2(pos, angle);
        // A collider may consist of several convex pieces. The break after the first overlapping
        // one keeps the collider from being listed twice.
        for (size_t i = 0; i < s.count(); ++i) {
            if (b2TestOverlap(&shape, 0, &s.at(i), 0, xf, cx)) {
                out.push_back(c);
                break;
            }
        }
        if (firstOnly && !out.empty()) return;
    }
}

// Asks the collider itself instead of building a shape, and needs no bounds test. Also serves
// circles and boxes too small for a shape.
void QueryPoint(Vector2 p, int32_t mask, bool firstOnly, std::vector<Collider2D*>& out) {
    World2D& w = World2D::Get();
    const std::vector<Collider2D*>& colliders = w.colliders();
    for (Collider2D* c : colliders) {
        if (!Accepts(c, mask, w.queriesHitTriggers)) continue;
        if (!c->OverlapPoint(p)) continue;
        out.push_back(c);
        if (firstOnly) return;
    }
}

void QueryCircle(Vector2 center, float radius, int32_t mask, bool firstOnly, std::vector<Collider2D*>& out) {
    // Zero, negative and NaN radii all end up as a point test at the centre.
    if (!(radius > 0)) return QueryPoint(center, mask, firstOnly, out);
    b2CircleShape circle;
    circle.m_radius = radius;
    // Bounds takes a full size, not half of it: a radius of 2 gives a box of 4 by 4.
    Query(circle, detail::ToB2(center, 0), Bounds({center.x, center.y, 0}, {radius * 2, radius * 2, 0}), mask,
          firstOnly, out);
}

void QueryBox(Vector2 center, Vector2 size, float angle, int32_t mask, bool firstOnly, std::vector<Collider2D*>& out) {
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // One thin side is enough: a box under 0.005 wide or high is tested as its centre point. The
    // fabs above lets negative sizes count as positive ones.
    if (hx < 0.0025f || hy < 0.0025f) return QueryPoint(center, mask, firstOnly, out);
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    const float rad = angle * Mathf::Deg2Rad;
    // Half extents of the upright box around the turned one. With hx = 2 and hy = 1, an angle of
    // 90 degrees gives ex = 1 and ey = 2, so the bounds become 2 by 4. The polygon keeps hx and
    // hy, as its rotation comes from the transform.
    const float ex = std::fabs(hx * std::cos(rad)) + std::fabs(hy * std::sin(rad));
    const float ey = std::fabs(hx * std::sin(rad)) + std::fabs(hy * std::cos(rad));
    Query(box, detail::ToB2(center, rad), Bounds({center.x, center.y, 0}, {ex * 2, ey * 2, 0}), mask, firstOnly,
          out);
}

void QueryArea(Vector2 a, Vector2 b, int32_t mask, bool firstOnly, std::vector<Collider2D*>& out) {
    // The corners may come in any order: (4, 1) and (0, 3) give centre (2, 2) and size (4, 2).
    const Vector2 c = (a + b) * 0.5f;
    QueryBox(c, {std::fabs(a.x - b.x), std::fabs(a.y - b.y)}, 0, mask, firstOnly, out);
}

Collider2D* First(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }

}  // namespace

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Vector2 Physics2D::gravity() { return World2D::Get().gravity(); }
void Physics2D::SetGravity(Vector2 g) { World2D::Get().SetGravity(g); }
bool Physics2D::queriesHitTriggers() { return World2D::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { World2D::Get().queriesHitTriggers = on; }

// The single-result queries stop the scan at the first match, so with overlapping colliders the
// list order decides, not distance or depth.
Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t mask) {
    std::vector<Collider2D*> out;
    QueryPoint(point, mask, true, out);
    return First(out);
}
Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int32_t mask) {
    std::vector<Collider2D*> out;
    QueryCircle(center, radius, mask, true, out);
    return First(out);
}
Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int32_t mask) {
    std::vector<Collider2D*> out;
    QueryBox(center, size, angle, mask, true, out);
    return First(out);
}
Collider2D* Physics2D::OverlapArea(Vector2 a, Vector2 b, int32_t mask) {
    std::vector<Collider2D*> out;
    QueryArea(a, b, mask, true, out);
    return First(out);
}
// The All variants pass false and scan the whole list, returning matches in list order.
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int32_t mask) {
    std::vector<Collider2D*> out;
    QueryPoint(point, mask, false, out);
    return out;
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int32_t mask) {
    std::vector<Collider2D*> out;
    QueryCircle(center, radius, mask, false, out);
    return out;
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int32_t mask) {
    std::vector<Collider2D*> out;
    QueryBox(center, size, angle, mask, false, out);
    return out;
}
std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 a, Vector2 b, int32_t mask) {
    std::vector<Collider2D*> out;
    QueryArea(a, b, mask, false, out);
    return out;
}

}  // namespace engine
