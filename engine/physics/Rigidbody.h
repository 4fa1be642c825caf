#pragma once
// A rigid body: the object moves under gravity, forces and contacts, with the
// solid colliders of its own object as its shape. Kinematic bodies follow
// their transform and push dynamic ones without being pushed. Forces added
// between steps act in the next step; setting the transform of a dynamic body
// moves (teleports) it there at the next step, keeping its velocity.
//
//   auto* rb = ball->AddComponent<engine::Rigidbody>();
//   rb->SetMass(2);
//   rb->AddForce({0, 0, 10}, engine::ForceMode::Impulse);
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The values game data stores for them.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

namespace RigidbodyConstraints {
constexpr int32_t None = 0;
constexpr int32_t FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8;
constexpr int32_t FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64;
constexpr int32_t FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126;
}  // namespace RigidbodyConstraints

class Rigidbody : public Behaviour {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return m_Mass; }
    void SetMass(float mass);
    // Linear and angular drag: the share of velocity lost per second, as
    // v' = v / (1 + drag * dt) at each step.
    float drag() const { return m_Drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool on);
    int32_t constraints() const { return m_Constraints; }  // RigidbodyConstraints bits
    void SetConstraints(int32_t bits);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);
    // The body's pose in the world (its transform's after each step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic bodies: where the next step moves the body, sweeping what is between.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly to nothing at
    // `radius` (0: no fall-off); the explosion centre is taken `upwardsModifier`
    // below the position, which lifts what it throws.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // The nearest point of the bounds of its colliders.
    Vector3 ClosestPointOnBounds(Vector3 position) const;
    // Velocity of the body at a world point (linear plus angular part).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // --- engine internal: the world reads and clears what was added ---
    struct Pending {
        Vector3 force, torque, impulse, angularImpulse;
        bool any = false;
        bool hasMovePosition = false, hasMoveRotation = false;
        Vector3 movePosition;
        Quaternion moveRotation;
        bool sleep = false, wake = false;
    };
    Pending& pending() { return m_Pending; }
    // The state when no body exists (disabled, before the first step).
    Vector3 storedVelocity() const { return m_Velocity; }
    Vector3 storedAngularVelocity() const { return m_AngularVelocity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Settings();
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int32_t m_Constraints = RigidbodyConstraints::None;
    Vector3 m_Velocity, m_AngularVelocity;
    Pending m_Pending;
};

}  // namespace engine
