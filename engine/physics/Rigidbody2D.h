#pragma once
// A 2D rigid body in the x-y plane: dynamic (gravity, forces, contacts),
// kinematic (moved by its transform or MovePosition, pushes dynamic bodies)
// or static. Its shape is the 2D colliders of its own object. Forces added
// between steps act in the next step; moving the transform of a dynamic body
// teleports it there at the next step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_Type; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_Type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    float mass() const { return m_Mass; }
    void SetMass(float mass);
    float gravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    float drag() const { return m_Drag; }  // v' = v / (1 + drag * dt) per step
    void SetDrag(float drag);
    float angularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool on);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    float rotation() const;  // degrees about z
    // Kinematic bodies: where the next step puts the body.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // --- engine internal: the world reads and clears what was added ---
    struct Pending {
        Vector2 force, impulse;
        float torque = 0, angularImpulse = 0;
        bool any = false, sleep = false, wake = false;
        bool hasMovePosition = false, hasMoveRotation = false;
        Vector2 movePosition;
        float moveRotation = 0;
    };
    Pending& pending() { return m_Pending; }
    Vector2 storedVelocity() const { return m_Velocity; }
    float storedAngularVelocity() const { return m_AngularVelocity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Settings();
    RigidbodyType2D m_Type = RigidbodyType2D::Dynamic;
    float m_Mass = 1.0f;
    float m_GravityScale = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_FreezeRotation = false;
    Vector2 m_Velocity;
    float m_AngularVelocity = 0;
    Pending m_Pending;
};

}  // namespace engine
