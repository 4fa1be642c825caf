#pragma once
// 3D colliders: the shapes of an object in the physics world. A collider
// joins the world while it is enabled on an active object. With an enabled
// Rigidbody on the same object its solid colliders move with the body;
// otherwise they are static and follow their transform (Physics.h says when).
// Shapes scale with the object's world scale; a changed setting rebuilds the
// object's shapes before the next step or query.
//
//   auto* box = go->AddComponent<engine::BoxCollider>();
//   box->SetSize({10, 1, 10});
//   box->SetIsTrigger(true);   // overlaps send trigger messages, nothing is pushed
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh;
class Rigidbody;

class Collider : public Behaviour {
public:
    enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh, Controller };
    Kind kind() const { return m_Kind; }

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool on);
    // The enabled rigidbody on the same object, or null.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the shape, from the transform as it is now.
    Bounds bounds() const;
    Vector3 ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

    // Engine internal: a number unique over the process, for pair bookkeeping.
    uint64_t physicsId() const { return m_PhysicsId; }

protected:
    explicit Collider(Kind kind);
    ~Collider() override;
    // A shape setting changed: the object's physics is rebuilt.
    void Changed();
    void OnEnable() override;
    void OnDisable() override;

private:
    Kind m_Kind;
    bool m_IsTrigger = false;
    uint64_t m_PhysicsId;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    Vector3 center() const { return m_Center; }
    void SetCenter(Vector3 c) { m_Center = c; Changed(); }
    Vector3 size() const { return m_Size; }
    void SetSize(Vector3 s) { m_Size = s; Changed(); }

private:
    Vector3 m_Center;
    Vector3 m_Size = Vector3::one();
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    Vector3 center() const { return m_Center; }
    void SetCenter(Vector3 c) { m_Center = c; Changed(); }
    float radius() const { return m_Radius; }
    void SetRadius(float r) { m_Radius = r; Changed(); }

private:
    Vector3 m_Center;
    float m_Radius = 0.5f;
};

// A capsule along one local axis (0 x, 1 y, 2 z); height includes both caps.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(Kind::Capsule) {}
    Vector3 center() const { return m_Center; }
    void SetCenter(Vector3 c) { m_Center = c; Changed(); }
    float radius() const { return m_Radius; }
    void SetRadius(float r) { m_Radius = r; Changed(); }
    float height() const { return m_Height; }
    void SetHeight(float h) { m_Height = h; Changed(); }
    int direction() const { return m_Direction; }
    void SetDirection(int axis) { m_Direction = axis < 0 || axis > 2 ? 1 : axis; Changed(); }

private:
    Vector3 m_Center;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

// The triangles of a mesh (all sub-meshes). Non-convex meshes are for static
// and kinematic objects; on a moving body the mesh's convex hull is used.
class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); Changed(); }
    bool convex() const { return m_Convex; }
    void SetConvex(bool on) { m_Convex = on; Changed(); }

private:
    std::shared_ptr<Mesh> m_Mesh;
    bool m_Convex = false;
};

}  // namespace engine
