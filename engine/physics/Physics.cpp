/*
 * Answers the 3D queries and settings of Physics by passing them to the current World3D. A query
 * first turns away input it cannot cast, then builds a finite segment and a filter from the layer
 * mask and trigger choice, and lets the world search. Casts get back fractions of their segment,
 * which ToHit turns into distances, so the length that set the end point must also be the one that
 * scales the result. Nothing is kept here between calls: gravity, the trigger flag and ignored
 * pairs all live in the world.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World3D.h"

namespace engine {

namespace {

using detail::World3D;

// The end point is computed as origin + dir * length, so the length has to be finite: with
// infinity, a zero component of the direction would give 0 * infinity, which is NaN.
constexpr float kFar = 1e6f;  // an infinite query ends here

// Ignore and Collide override the world's flag; UseGlobal reads it at the time of the call, so a
// change through SetQueriesHitTriggers counts from the next query on.
detail::Filter3D FilterOf(int32_t mask, QueryTriggerInteraction q, const World3D& w) {
    detail::Filter3D f;
    f.layerMask = mask;
    f.triggers = q == QueryTriggerInteraction::Collide ||
                 (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
    return f;
}

// Caps finite lengths too: 100 stays 100, while 5e6 and infinity both become 1e6. Callers have
// already refused zero, negative and NaN distances.
float Reach(float maxDistance) { return std::isfinite(maxDistance) ? std::min(maxDistance, kFar) : kFar; }

// The fraction runs from 0 at the start of the segment to 1 at its end, so a fraction of 0.25 on a
// cast of length 100 gives a distance of 25.
RaycastHit ToHit(const detail::Hit3D& h, float length) {
    RaycastHit r;
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.fraction * length;
    r.collider = h.collider;
    return r;
}

}  // namespace

// These accessors look things up through the collider when called, not when the hit was made, so
// the collider must still exist by then. A hit or collision without a collider gives null.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

Vector3 Physics::gravity() { return World3D::Get().gravity(); }
void Physics::SetGravity(Vector3 g) { World3D::Get().SetGravity(g); }
bool Physics::queriesHitTriggers() { return World3D::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { World3D::Get().queriesHitTriggers = on; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction q) {
    const Vector3 dir = direction.normalized();
    // Written as !(x > 0) so that NaN is refused along with zero and negative distances. On every
    // false return the caller's hit keeps its old contents.
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    World3D& w = World3D::Get();
    const float len = Reach(maxDistance);
    detail::Hit3D h;
    // Since dir has unit length, only maxDistance sets the reach. From (0, 10, 0) along (0, -2, 0)
    // with 100, the segment ends at (0, -90, 0), and a floor at y = 0 is hit at fraction 0.1,
    // distance 10.
    if (!w.RayClosest(origin, origin + dir * len, FilterOf(layerMask, q, w), h)) return false;
    hit = ToHit(h, len);
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    if (ray.direction.sqrMagnitude() == 0 || !(maxDistance > 0)) return out;
    World3D& w = World3D::Get();
    const float len = Reach(maxDistance);
    std::vector<detail::Hit3D> hits;
    w.RayAll(ray.origin, ray.origin + ray.direction * len, FilterOf(layerMask, q, w), hits);
    out.reserve(hits.size());
    // There is no sorting here: hits keep the order RayAll gave them, so the nearest-first order
    // promised in the header has to come from there.
    for (const auto& h : hits) out.push_back(ToHit(h, len));
    return out;
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int32_t layerMask, QueryTriggerInteraction q) {
    // The segment's own length scales the fraction and is not capped by Reach: a hit halfway
    // between points 8 apart has distance 4. Coinciding points give no hit, even inside a
    // collider.
    const float len = (end - start).magnitude();
    if (len <= 0) return false;
    World3D& w = World3D::Get();
    detail::Hit3D h;
    if (!w.RayClosest(start, end, FilterOf(layerMask, q, w), h)) return false;
    hit = ToHit(h, len);
    return true;
}

bool Physics::Linecast(Vector3 start, Vector3 end, int32_t layerMask, QueryTriggerInteraction q) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, q);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int32_t layerMask, QueryTriggerInteraction q) {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0) || !(radius > 0)) return false;
    World3D& w = World3D::Get();
    const float len = Reach(maxDistance);
    // The shape lives on the stack, so the world may use it only during the sweep. Origin and end
    // are positions of the sphere's centre, which is why the distance is the way travelled and not
    // the distance to the contact point.
    btSphereShape sphere(radius);
    detail::Hit3D h;
    if (!w.SweepClosest(sphere, origin, origin + dir * len, FilterOf(layerMask, q, w), h)) return false;
    hit = ToHit(h, len);
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int32_t layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0) || !(radius > 0)) return out;
    World3D& w = World3D::Get();
    const float len = Reach(maxDistance);
    btSphereShape sphere(radius);
    std::vector<detail::Hit3D> hits;
    w.SweepAll(sphere, origin, origin + dir * len, FilterOf(layerMask, q, w), hits);
    for (const auto& h : hits) out.push_back(ToHit(h, len));
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask,
                                              QueryTriggerInteraction q) {
    World3D& w = World3D::Get();
    std::vector<Collider*> out;
    w.OverlapSphere(position, radius, FilterOf(layerMask, q, w), out, false);
    return out;
}

bool Physics::CheckSphere(Vector3 position, float radius, int32_t layerMask, QueryTriggerInteraction q) {
    World3D& w = World3D::Get();
    std::vector<Collider*> out;
    // Passes true where OverlapSphere passes false; only whether the list is empty matters here,
    // not what it holds.
    w.OverlapSphere(position, radius, FilterOf(layerMask, q, w), out, true);
    return !out.empty();
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    // Invalid arguments are logged and change nothing, while a collider paired with itself is
    // skipped silently below.
    if (!IsValid(a) || !IsValid(b)) {
        Debug::LogError("IgnoreCollision needs two colliders");
        return;
    }
    if (a == b) return;
    World3D::Get().SetIgnorePair(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    // Find may give null, unlike the use made of Get elsewhere; without a world no pair can be
    // ignored, so the answer is false.
    auto* w = World3D::Find();
    return w && w->IgnoresPair(a, b);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World3D::Get().SetIgnoreLayers(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    auto* w = World3D::Find();
    return w && w->IgnoresLayers(layer1, layer2);
}

void Physics::SyncTransforms() {
    if (auto* w = World3D::Find()) w->SyncTransforms();
}

}  // namespace engine
