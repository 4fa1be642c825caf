#pragma once
// The 3D world of one runtime, on Bullet. Internal to engine/physics: the
// components tell it what changed, the static Physics API queries it.
//
// Each game object with enabled colliders or an enabled rigidbody has entries,
// one Bullet collision object each:
//   Static      a collider without a rigidbody on its object (follows its transform)
//   Body        the rigidbody, its shape the object's solid colliders
//   Attached    a trigger collider on a rigidbody's object (follows the body)
//   Controller  a character controller's capsule (kinematic, follows its transform)
// A changed object is rebuilt as a whole before the next step or query.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/WorldCommon.h"

namespace engine {
class CharacterController;
class Component;
class Collider;
class GameObject;
class Rigidbody;
class Runtime;
}  // namespace engine

namespace engine::detail {

struct Entry3D {
    enum class Kind : uint8_t { Static, Body, Attached, Controller };
    Kind kind = Kind::Static;
    GameObject* go = nullptr;
    Rigidbody* rigidbody = nullptr;      // Body: its own; Attached: the body it follows
    std::vector<Collider*> colliders;    // Body: compound children in order; others: one
    bool trigger = false;
    int layer = 0;
    Vector3 scale;                       // the object's world scale the shapes were made for
    btTransform offset;                  // the collision object's frame in the object's
    std::unique_ptr<btCollisionObject> object;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the last is the object's shape
    std::unique_ptr<btTriangleMesh> triangles;
    Vector3 lastPosition;                // the object's pose last put in or read out
    Quaternion lastRotation;
    float lastDrag = -1, lastAngularDrag = -1, lastDt = 0;

    Collider* ColliderAt(int childIndex) const;
    bool dynamic() const;
};

class World3D;

// What a query accepts.
struct Filter3D {
    int32_t layerMask = -1;
    bool triggers = true;
    const GameObject* exclude = nullptr;  // a controller's own object
    bool solidOnly = false;               // controller sweeps: only what blocks
    const World3D* world = nullptr;       // with self: pairs ignored with it are skipped
    const Collider* self = nullptr;
    bool Accepts(const Entry3D& e) const;
};

struct Hit3D {
    Vector3 point, normal;
    float fraction = 1;
    Collider* collider = nullptr;
};

class World3D {
public:
    explicit World3D(Runtime& rt);
    ~World3D();
    World3D(const World3D&) = delete;
    World3D& operator=(const World3D&) = delete;
    bool Alive() const { return m_StepHook.Connected(); }

    static World3D& Get();
    static World3D* Find();

    // --- what the components report ---
    // The object's colliders or rigidbody changed: rebuild it before the next step or query.
    void MarkDirty(GameObject* go);
    // A component of the object goes away: drop its Bullet objects now (the
    // rest is rebuilt later). Also drops the collider's ignored pairs.
    void Forget(GameObject* go, const Collider* leaving = nullptr);
    // Mass, drag, gravity, constraints of a body in the world changed.
    void ApplyBodySettings(Rigidbody* rb);
    btRigidBody* BodyOf(const Rigidbody* rb);

    // --- stepping ---
    void Step(float dt);
    void Prepare();              // pending rebuilds
    void CheckChanges();         // layer, scale and lifetime changes, then Prepare
    void SyncTransforms();       // transforms of everything that follows one, now

    // --- queries (Physics.h) ---
    bool RayClosest(Vector3 from, Vector3 to, const Filter3D& f, Hit3D& out);
    void RayAll(Vector3 from, Vector3 to, const Filter3D& f, std::vector<Hit3D>& out);
    // A convex shape swept from `from` to `to` (no rotation); hits where it
    // already touches at the start and moves away are skipped.
    bool SweepClosest(btConvexShape& shape, Vector3 from, Vector3 to, const Filter3D& f, Hit3D& out);
    void SweepAll(btConvexShape& shape, Vector3 from, Vector3 to, const Filter3D& f, std::vector<Hit3D>& out);
    void OverlapSphere(Vector3 center, float radius, const Filter3D& f, std::vector<Collider*>& out,
                       bool firstOnly);

    // --- settings ---
    Vector3 gravity() const { return m_Gravity; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = true;
    void SetIgnoreLayers(int a, int b, bool ignore);
    bool IgnoresLayers(int a, int b) const;
    void SetIgnorePair(Collider* a, Collider* b, bool ignore);
    bool IgnoresPair(const Collider* a, const Collider* b) const;

    // Engine internal, for the broadphase filter.
    bool WantsPair(const Entry3D& a, const Entry3D& b) const;

private:
    struct ObjectRecord {
        Ref<GameObject> ref;
        std::vector<std::unique_ptr<Entry3D>> entries;
    };
    struct Pair {
        uint64_t idA, idB;  // idA < idB
        Ref<Collider> a, b;
        bool trigger;
        int manifold;  // one manifold of the pair in this step's list, -1 when gone
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    };
    using Phase = ContactPhase;
    class Filter;

    void Build(GameObject* go);
    void RemoveEntries(ObjectRecord& rec);
    void AddToWorld(Entry3D& e);
    std::unique_ptr<Entry3D> MakeEntry(Entry3D::Kind kind, GameObject* go, const std::vector<Collider*>& colliders,
                                       Rigidbody* rb, const Vector3& scale);
    void SyncEntry(Entry3D& e, bool stepping, float dt);
    void ReadBack();
    void CollectPairs();
    void SendMessages();
    void Send(const Pair& pair, Phase phase);
    void FillCollision(const Pair& pair, bool sideA, Collision& out);

    Runtime* m_Runtime;
    Connection m_StepHook;
    std::unique_ptr<btDefaultCollisionConfiguration> m_Config;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<Filter> m_Filter;

    std::unordered_map<GameObject*, ObjectRecord> m_Objects;
    std::vector<Ref<GameObject>> m_Dirty;
    std::vector<Entry3D*> m_Entries;  // every live entry, rebuilt with the objects
    bool m_EntriesDirty = false;

    Vector3 m_Gravity{0, -9.81f, 0};
    uint32_t m_IgnoreLayers[32] = {};
    std::vector<std::pair<uint64_t, uint64_t>> m_IgnoredPairs;  // sorted (lower id, higher id)

    // After a step: m_Pairs touching now, m_NewPairs those of the step before.
    std::vector<Pair> m_Pairs, m_NewPairs;
    // The step's messages: indices into m_Pairs (enter, stay) and m_NewPairs (exit).
    std::vector<uint32_t> m_Enter, m_Stay, m_Exit;
    std::vector<const btPersistentManifold*> m_StepManifolds;
    bool m_ManifoldsValid = false;
    Collision m_Scratch;
    std::vector<Ref<Component>> m_Targets;
    btSphereShape m_QuerySphere{0.5f};
    btCollisionObject m_QueryObject;
};

}  // namespace engine::detail
