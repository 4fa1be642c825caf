#pragma once
// 2D physics of the current runtime (Box2D): queries, settings and the
// contact and trigger messages of the 2D world, which lies in the x-y plane.
//
// The world steps once per fixed step, after FixedUpdate and the 3D world,
// as the 3D one does (Physics.h). Queries test the colliders' shapes where
// their transforms are now, so they need no step:
//
//   if (auto* hit = engine::Physics2D::OverlapPoint(tap, 1 << 5)) Use(hit);
//
// Messages: a component deriving from ITrigger2DHandler or ICollision2DHandler
// gets Enter, Stay (once per step) and Exit for its object's colliders, as in
// 3D. Contacts need a dynamic body on one side.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // from the other collider towards this one
    float separation = 0;
    Collider2D* collider = nullptr;       // this one
    Collider2D* otherCollider = nullptr;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other one
    Rigidbody2D* rigidbody = nullptr;     // the other one's, if any
    Vector2 relativeVelocity;             // the other's velocity minus this one's
    std::vector<ContactPoint2D> contacts;
    GameObject* gameObject() const;
};

class ICollision2DHandler {
public:
    virtual ~ICollision2DHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

class ITrigger2DHandler {
public:
    virtual ~ITrigger2DHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

class Physics2D {
public:
    static constexpr int32_t DefaultRaycastLayers = ~(1 << 2);
    static constexpr int32_t AllLayers = -1;

    static Vector2 gravity();  // (0, -9.81) unless set
    static void SetGravity(Vector2 g);
    // Whether queries see trigger colliders (true unless set).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // The first enabled collider (in the order they were enabled) whose shape
    // holds the point / overlaps the circle, the box turned by `angle` degrees,
    // or the rectangle between two corners; null when none.
    static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapArea(Vector2 cornerA, Vector2 cornerB, int32_t layerMask = DefaultRaycastLayers);
    // Every such collider.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapAreaAll(Vector2 cornerA, Vector2 cornerB,
                                                   int32_t layerMask = DefaultRaycastLayers);
};

}  // namespace engine
