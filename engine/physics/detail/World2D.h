#pragma once
// The 2D world of one runtime, on Box2D. Internal to engine/physics.
// One Box2D body per game object with enabled 2D colliders or an enabled
// Rigidbody2D (a static body for colliders alone), its fixtures the object's
// colliders; a changed object is rebuilt before the next step.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/WorldCommon.h"

namespace engine {
class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;
class Runtime;
}  // namespace engine

namespace engine::detail {

// A collider's shape in its object's frame: one circle, or convex pieces.
struct Shape2D {
    bool circle = false;
    b2CircleShape circleShape;
    std::vector<b2PolygonShape> pieces;
    Vector2 scale{1, 1};  // the object's world scale it was made for
    bool built = false;
    bool empty() const { return !circle && pieces.empty(); }
    size_t count() const { return circle ? 1 : pieces.size(); }
    const b2Shape& at(size_t i) const {
        if (circle) return circleShape;
        return pieces[i];
    }
};

// Fills `shape` from the collider's settings at the given scale.
void BuildShape2D(const Collider2D& c, Vector2 scale, Shape2D& shape);
b2Transform ToB2(Vector2 position, float angle);

class World2D {
public:
    explicit World2D(Runtime& rt);
    ~World2D();
    World2D(const World2D&) = delete;
    World2D& operator=(const World2D&) = delete;
    bool Alive() const { return m_StepHook.Connected(); }

    static World2D& Get();
    static World2D* Find();

    void MarkDirty(GameObject* go);
    void Forget(GameObject* go);
    void ApplyBodySettings(Rigidbody2D* rb);
    b2Body* BodyOf(const Rigidbody2D* rb);

    // Enabled colliders in the order they were enabled (for queries).
    void Enabled(Collider2D* c);
    void Disabled(Collider2D* c);
    const std::vector<Collider2D*>& colliders() const { return m_Colliders; }

    void Step(float dt);
    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    bool queriesHitTriggers = true;

private:
    struct Record {
        Ref<GameObject> ref;
        b2Body* body = nullptr;
        Rigidbody2D* rigidbody = nullptr;
        std::vector<Collider2D*> colliders;
        Vector2 lastPosition;
        float lastAngle = 0;
        Vector2 scale{1, 1};
    };
    struct Pair {
        uint64_t idA, idB;
        Ref<Collider2D> a, b;
        bool trigger;
        b2Contact* contact;
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    };
    using Phase = ContactPhase;

    void Prepare();
    void Build(GameObject* go);
    void Remove(Record& rec);
    void Sync(Record& rec);
    void ReadBack(Record& rec);
    void CollectPairs();
    void SendMessages();
    void Send(const Pair& pair, Phase phase);
    void FillCollision(const Pair& p, bool sideA, Collision2D& out) const;

    Runtime* m_Runtime;
    Connection m_StepHook;
    std::unique_ptr<b2World> m_World;
    std::unordered_map<GameObject*, Record> m_Objects;
    std::vector<Ref<GameObject>> m_Dirty;
    std::vector<Collider2D*> m_Colliders;
    // After a step: m_Pairs touching now, m_NewPairs those of the step before;
    // the step's messages index them (enter, stay: m_Pairs; exit: m_NewPairs).
    std::vector<Pair> m_Pairs, m_NewPairs;
    std::vector<uint32_t> m_Enter, m_Stay, m_Exit;
    std::vector<Ref<Component>> m_Targets;
    bool m_ContactsValid = false;
    Collision2D m_Scratch;
};

}  // namespace engine::detail
