/*
 * Ties 3D colliders to the physics world and computes their world boxes. Enabling, disabling,
 * destroying or changing a collider marks its object dirty in the world, which holds the shapes.
 * The boxes come straight from the settings and the transform, so they do not depend on that
 * rebuild.
 */
#include "engine/physics/Collider.h"

#include <atomic>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World3D.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

uint64_t NextPhysicsId() {
    // Starts at 1, so 0 is not handed out first; the atomic counter keeps numbers distinct across
    // threads.
    static std::atomic<uint64_t> next{1};
    return next++;
}

// The box around points given in the object's frame.
Bounds AroundPoints(const Matrix4x4& m, const Vector3* pts, size_t n) {
    // Needs at least one point, since the first one seeds the box.
    Bounds b(m.MultiplyPoint(pts[0]), {});
    for (size_t i = 1; i < n; ++i) b.Encapsulate(m.MultiplyPoint(pts[i]));
    return b;
}

Bounds AroundBox(const Matrix4x4& m, Vector3 center, Vector3 size) {
    const Vector3 h = size * 0.5f;
    Vector3 c[8];
    // The bits of i pick the sign on each axis: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        c[i] = center + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
    return AroundPoints(m, c, 8);
}

float MaxScale(Vector3 s) { return std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z))); }

}  // namespace

Collider::Collider(Kind kind) : m_Kind(kind), m_PhysicsId(NextPhysicsId()) {}

Collider::~Collider() {
    // A collider can outlive its runtime, and then there is no world to tell.
    if (!Runtime::HasCurrent()) return;
    if (auto* w = detail::World3D::Find()) {
        GameObject* go = gameObject();
        // The world must drop its record of this collider before the memory goes; a living object
        // is then marked for rebuilding from what remains.
        w->Forget(go, this);
        if (go && go->IsAlive()) w->MarkDirty(go);
    }
}

void Collider::SetIsTrigger(bool on) {
    if (m_IsTrigger == on) return;
    m_IsTrigger = on;
    Changed();
}

void Collider::Changed() {
    // A disabled collider needs no mark here, because OnEnable makes one.
    if (!isActiveAndEnabled()) return;
    if (auto* w = detail::World3D::Find()) w->MarkDirty(gameObject());
}

void Collider::OnEnable() { detail::World3D::Get().MarkDirty(gameObject()); }

void Collider::OnDisable() {
    if (auto* w = detail::World3D::Find()) {
        w->Forget(gameObject(), this);
        if (gameObject()->IsAlive()) w->MarkDirty(gameObject());
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    GameObject* go = gameObject();
    if (!go) return nullptr;
    std::vector<Rigidbody*> bodies;
    go->GetComponents<Rigidbody>(bodies);
    // Looks past dead or disabled bodies, as an earlier one may still be listed beside a usable
    // one.
    for (Rigidbody* b : bodies)
        if (b->IsAlive() && b->isActiveAndEnabled()) return b;
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform* t = transform();
    if (!t) return {};
    const Matrix4x4 m = t->localToWorldMatrix();
    const Vector3 scale = t->lossyScale();
    switch (m_Kind) {
        case Kind::Box: {
            auto* b = static_cast<const BoxCollider*>(this);
            return AroundBox(m, b->center(), b->size());
        }
        case Kind::Sphere: {
            auto* s = static_cast<const SphereCollider*>(this);
            // The largest axis keeps it a sphere under uneven scale: radius 0.5 with scale (1, 2,
            // 3) gives 1.5.
            const float r = std::fabs(s->radius()) * MaxScale(scale);
            return Bounds(m.MultiplyPoint(s->center()), Vector3{r, r, r} * 2.0f);
        }
        case Kind::Capsule: {
            auto* c = static_cast<const CapsuleCollider*>(this);
            Vector3 size{c->radius() * 2, c->radius() * 2, c->radius() * 2};
            // A height below the diameter counts as a plain sphere. Radius 0.5, height 2 and
            // direction 0 give a local box of (2, 1, 1).
            const float h = std::max(c->height(), c->radius() * 2);
            (c->direction() == 0 ? size.x : c->direction() == 1 ? size.y : size.z) = h;
            return AroundBox(m, c->center(), size);
        }
        case Kind::Controller: {
            auto* c = static_cast<const CharacterController*>(this);
            // These sizes are already in world units and the capsule stays upright, so only the
            // center goes through the matrix.
            const float r = c->worldRadius(), h = std::max(c->worldHeight(), r * 2);
            return Bounds(m.MultiplyPoint(c->center()), {r * 2, h, r * 2});
        }
        case Kind::Mesh: {
            auto* mc = static_cast<const MeshCollider*>(this);
            const auto& mesh = mc->sharedMesh();
            // AroundPoints reads the first vertex, so a missing or empty mesh gives an empty box
            // at the object's position.
            if (!mesh || mesh->vertexCount() == 0) return Bounds(t->position(), {});
            return AroundPoints(m, mesh->vertices().data(), mesh->vertices().size());
        }
    }
    return {};
}

}  // namespace engine
