#pragma once
// 2D colliders in the x-y plane of their transform. Like the 3D ones they take
// part while enabled on an active object: with an enabled Rigidbody2D on the
// same object they move with it, otherwise they are static and follow their
// transform. Shapes scale with the object's world scale (x and y) and turn
// with its rotation about z.
//
// bounds() and OverlapPoint() read the transform as it is now, so UI objects
// that carry colliders can be tested against each other every frame:
//
//   if (note->bounds().Intersects(target->bounds())) Score();
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;
namespace detail {
struct Shape2D;
}

class Collider2D : public Behaviour {
public:
    enum class Kind : uint8_t { Box, Circle, Polygon };
    Kind kind() const { return m_Kind; }

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool on);
    Vector2 offset() const { return m_Offset; }
    void SetOffset(Vector2 o);
    // The enabled 2D body on the same object, or null.
    Rigidbody2D* attachedRigidbody() const;
    // The world box around the shape now (z: the transform's, no depth).
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // Whether the two shapes overlap where their transforms are now.
    bool Overlaps(const Collider2D& other) const;

    // --- engine internal ---
    uint64_t physicsId() const { return m_PhysicsId; }
    // The shape in the object's frame (offset and scale applied), rebuilt
    // when a setting or the scale changed.
    const detail::Shape2D& shape() const;
    // Position (x, y) and angle (radians about z) of the object now.
    void WorldPose(Vector2& position, float& angle) const;

protected:
    explicit Collider2D(Kind kind);
    ~Collider2D() override;
    void Changed();
    void OnEnable() override;
    void OnDisable() override;

private:
    Kind m_Kind;
    bool m_IsTrigger = false;
    Vector2 m_Offset;
    uint64_t m_PhysicsId;
    mutable std::unique_ptr<detail::Shape2D> m_Shape;
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Kind::Box) {}
    Vector2 size() const { return m_Size; }
    void SetSize(Vector2 s) { m_Size = s; Changed(); }

private:
    Vector2 m_Size = Vector2::one();
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Kind::Circle) {}
    float radius() const { return m_Radius; }
    void SetRadius(float r) { m_Radius = r; Changed(); }

private:
    float m_Radius = 0.5f;
};

// A simple polygon (convex or not) of at least three points, in order.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() : Collider2D(Kind::Polygon) {}
    const std::vector<Vector2>& points() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points) { m_Points = std::move(points); Changed(); }

private:
    std::vector<Vector2> m_Points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
