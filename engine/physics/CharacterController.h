#pragma once
// A character controller: an upright capsule moved by Move, sliding along
// walls, climbing steps up to stepOffset and slopes up to slopeLimit, kept
// skinWidth away from what it touches. It is a collider of its own (other
// bodies hit it, triggers see it) but is moved only by Move and SimpleMove.
//
//   auto* cc = hero->AddComponent<engine::CharacterController>();
//   cc->Move(direction * speed * engine::Time::deltaTime());
//   if (cc->isGrounded()) ...
//
// Move: the capsule rises by stepOffset (when moving sideways and not
// upwards), slides along the horizontal part of the motion, then comes down
// by what it rose plus the downward part. A landing higher than stepOffset
// above the start, or on a slope steeper than slopeLimit above the start,
// is undone: the capsule then moves without rising. It does not push itself
// out of colliders it starts inside.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace CollisionFlags {
constexpr int32_t None = 0, Sides = 1, Above = 2, Below = 4;
}

class CharacterController final : public Collider {
public:
    CharacterController() : Collider(Kind::Controller) {}

    // Moves by `motion` (world units), returns what it touched (CollisionFlags bits).
    int32_t Move(Vector3 motion);
    // Moves with `speed` (units per second, its y ignored) for this frame,
    // falling under gravity while not grounded; returns isGrounded.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return (m_Flags & CollisionFlags::Below) != 0; }
    int32_t collisionFlags() const { return m_Flags; }
    // The last Move's displacement over the frame's delta time.
    Vector3 velocity() const { return m_Velocity; }

    Vector3 center() const { return m_Center; }
    void SetCenter(Vector3 c) { m_Center = c; Changed(); }
    float radius() const { return m_Radius; }
    void SetRadius(float r) { m_Radius = r; Changed(); }
    float height() const { return m_Height; }
    void SetHeight(float h) { m_Height = h; Changed(); }
    float slopeLimit() const { return m_SlopeLimit; }  // degrees
    void SetSlopeLimit(float degrees) { m_SlopeLimit = Mathf::Clamp(degrees, 0.0f, 180.0f); }
    float stepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset) { m_StepOffset = offset < 0 ? 0 : offset; }
    float skinWidth() const { return m_SkinWidth; }
    void SetSkinWidth(float w) { m_SkinWidth = w < 0.0001f ? 0.0001f : w; }
    float minMoveDistance() const { return m_MinMoveDistance; }
    void SetMinMoveDistance(float d) { m_MinMoveDistance = d < 0 ? 0 : d; }

    // The capsule in world space: radius and height after the object's scale.
    float worldRadius() const;
    float worldHeight() const;

private:
    Vector3 m_Center{0, 0, 0};
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_SkinWidth = 0.08f;
    float m_MinMoveDistance = 0.001f;
    int32_t m_Flags = CollisionFlags::None;
    Vector3 m_Velocity;
    float m_FallSpeed = 0;  // SimpleMove's vertical speed
};

}  // namespace engine
