#pragma once
// Contact and trigger messages of the 3D world. A component receives them by
// deriving from a handler interface and overriding what it needs:
//
//   class Pickup : public engine::Behaviour, public engine::ITriggerHandler {
//       void OnTriggerEnter(engine::Collider& other) override { ... }
//   };
//
// After each physics step, for every pair of colliders that began, went on or
// stopped touching, the active and enabled handlers on both objects get
// Enter, Stay (once per step) or Exit, in that order of kinds. A pair where
// either collider is a trigger sends trigger messages, else collision
// messages. Triggers need a rigidbody or a character controller on at least
// one side; collisions need a non-kinematic rigidbody on one side. A collider
// that is disabled or destroyed leaves its pairs without an Exit. Handlers may
// destroy objects; the messages still to come for a destroyed collider are
// dropped.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
    float separation = 0;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One side's view of a collision: the other collider and the contacts.
struct Collision {
    Collider* collider = nullptr;       // the other one
    Rigidbody* rigidbody = nullptr;     // the other one's, if any
    Vector3 relativeVelocity;           // the other's velocity minus this one's
    Vector3 impulse;                    // total impulse of the step's contacts
    std::vector<ContactPoint> contacts;
    GameObject* gameObject() const;
    Transform* transform() const;
};

class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
