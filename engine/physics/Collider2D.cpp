/*
 * Ties 2D colliders to their physics world and answers box, point and overlap queries from the
 * current transform. Setting changes invalidate a cached shape and, on an enabled collider, mark
 * the object dirty in the world. The point and overlap tests take the cached shape, which carries
 * offset and scale, and place it with the position and angle from WorldPose; bounds works from the
 * settings and the full matrix instead.
 */
#include "engine/physics/Collider2D.h"

#include <atomic>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/World2D.h"

namespace engine {

namespace {

uint64_t NextPhysicsId() {
    // Above the 3D colliders' numbers is not needed: the two worlds never mix pairs.
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Collider2D::Collider2D(Kind kind) : m_Kind(kind), m_PhysicsId(NextPhysicsId()) {}

Collider2D::~Collider2D() {
    // Without a current runtime there is no world left to tell.
    if (!Runtime::HasCurrent()) return;
    if (auto* w = detail::World2D::Find()) {
        w->Disabled(this);
        GameObject* go = gameObject();
        // Forget takes the object here, not the single collider, so marking a living object dirty
        // lets its remaining colliders be built again.
        w->Forget(go);
        if (go && go->IsAlive()) w->MarkDirty(go);
    }
}

void Collider2D::SetIsTrigger(bool on) {
    if (m_IsTrigger == on) return;
    m_IsTrigger = on;
    Changed();
}

void Collider2D::SetOffset(Vector2 o) {
    m_Offset = o;
    Changed();
}

void Collider2D::Changed() {
    // Comes before the enabled check because shape() also serves disabled colliders, which would
    // otherwise keep using the old geometry.
    if (m_Shape) m_Shape->built = false;
    if (!isActiveAndEnabled()) return;
    if (auto* w = detail::World2D::Find()) w->MarkDirty(gameObject());
}

void Collider2D::OnEnable() {
    auto& w = detail::World2D::Get();
    w.Enabled(this);
    w.MarkDirty(gameObject());
}

void Collider2D::OnDisable() {
    if (auto* w = detail::World2D::Find()) {
        w->Disabled(this);
        w->Forget(gameObject());
        if (gameObject()->IsAlive()) w->MarkDirty(gameObject());
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    GameObject* go = gameObject();
    if (!go) return nullptr;
    std::vector<Rigidbody2D*> bodies;
    go->GetComponents<Rigidbody2D>(bodies);
    // Skips dead and disabled bodies, so a usable one later in the list is still found.
    for (Rigidbody2D* b : bodies)
        if (b->IsAlive() && b->isActiveAndEnabled()) return b;
    return nullptr;
}

const detail::Shape2D& Collider2D::shape() const {
    const Vector3 s = transform()->lossyScale();
    const Vector2 scale{s.x, s.y};
    if (!m_Shape) m_Shape = std::make_unique<detail::Shape2D>();
    // The scale is compared here because a transform change does not pass through Changed. The
    // same Shape2D object is refilled, so a reference returned earlier sees the new contents.
    if (!m_Shape->built || !(m_Shape->scale == scale)) detail::BuildShape2D(*this, scale, *m_Shape);
    return *m_Shape;
}

void Collider2D::WorldPose(Vector2& position, float& angle) const {
    const Transform* t = transform();
    const Vector3 p = t->position();
    const Vector3 right = t->rotation() * Vector3{1, 0, 0};
    position = {p.x, p.y};
    // The angle is that of the turned x axis as seen in the x-y plane: an axis pointing to (0, 1,
    // 0) gives a quarter turn, about 1.571 radians.
    angle = std::atan2(right.y, right.x);
}

Bounds Collider2D::bounds() const {
    const Transform* t = transform();
    const Matrix4x4 m = t->localToWorldMatrix();
    const float z = t->position().z;
    auto around = [&](const Vector2* pts, size_t n) {
        Bounds b;
        for (size_t i = 0; i < n; ++i) {
            Vector3 w = m.MultiplyPoint({pts[i].x, pts[i].y, 0});
            // A tilted object would move the points in depth; putting them all at the transform's
            // z keeps the box flat.
            w.z = z;
            // The first point starts the box, so the default one does not stretch it.
            if (i == 0)
                b = Bounds(w, {});
            else
                b.Encapsulate(w);
        }
        return b;
    };
    switch (m_Kind) {
        case Kind::Box: {
            const Vector2 h = static_cast<const BoxCollider2D*>(this)->size() * 0.5f;
            const Vector2 c[4] = {m_Offset + Vector2{-h.x, -h.y}, m_Offset + Vector2{h.x, -h.y},
                                  m_Offset + Vector2{h.x, h.y}, m_Offset + Vector2{-h.x, h.y}};
            return around(c, 4);
        }
        case Kind::Circle: {
            const Vector3 s = t->lossyScale();
            // The larger of the x and y scales keeps it a circle: radius 0.5 with scale (2, -3)
            // gives 1.5, a box 3 wide.
            const float r = std::fabs(static_cast<const CircleCollider2D*>(this)->radius()) *
                            std::max(std::fabs(s.x), std::fabs(s.y));
            Vector3 c = m.MultiplyPoint({m_Offset.x, m_Offset.y, 0});
            c.z = z;
            return Bounds(c, {r * 2, r * 2, 0});
        }
        case Kind::Polygon: {
            const auto& pts = static_cast<const PolygonCollider2D*>(this)->points();
            // No points means no extent, only the object's position.
            if (pts.empty()) return Bounds(t->position(), {});
            std::vector<Vector2> shifted;
            shifted.reserve(pts.size());
            // The offset is added in local space, so the matrix scales and turns it along with the
            // points.
            for (Vector2 p : pts) shifted.push_back(p + m_Offset);
            return around(shifted.data(), shifted.size());
        }
    }
    return {};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    const detail::Shape2D& s = shape();
    Vector2 pos;
    float angle;
    WorldPose(pos, angle);
    const b2Transform xf = detail::ToB2(pos, angle);
    // A shape may consist of several parts, and one containing the point is enough. With no parts
    // the answer is false.
    for (size_t i = 0; i < s.count(); ++i)
        if (s.at(i).TestPoint(xf, b2Vec2(point.x, point.y))) return true;
    return false;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    const detail::Shape2D& a = shape();
    const detail::Shape2D& b = other.shape();
    Vector2 pa, pb;
    float aa, ab;
    WorldPose(pa, aa);
    other.WorldPose(pb, ab);
    // These transforms carry only position and angle; the scale is already in the shapes, so
    // applying it here would count it twice.
    const b2Transform xa = detail::ToB2(pa, aa), xb = detail::ToB2(pb, ab);
    // Tests each part of one shape against each part of the other and stops at the first
    // overlapping pair. Neither collider has to be enabled.
    for (size_t i = 0; i < a.count(); ++i)
        for (size_t k = 0; k < b.count(); ++k)
            if (b2TestOverlap(&a.at(i), 0, &b.at(k), 0, xa, xb)) return true;
    return false;
}

}  // namespace engine
