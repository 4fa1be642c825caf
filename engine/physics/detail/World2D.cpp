/*
 * Mirrors game objects that have active 2D colliders or a Rigidbody2D as bodies in a Box2D world,
 * one body to an object, and reports their contacts as messages. Changed objects are queued by
 * MarkDirty and rebuilt by Prepare at the start of a fixed step. Step then pushes transforms and
 * queued forces in (Sync), advances Box2D, writes poses back (ReadBack), compares touching pairs
 * with those of the last step (CollectPairs) and sends enter, stay and exit messages. The records
 * in m_Objects own the link between object and body, and m_ContactsValid tells whether the contact
 * pointers kept in pairs may still be used.
 */
#include "engine/physics/detail/World2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {

namespace {

constexpr float kFriction = 0.4f;
constexpr float kMinMass = 1e-7f;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 Ev(const b2Vec2& v) { return {v.x, v.y}; }

// The z part of the 3D cross product: positive when b turns left from a, as (1, 0) and (0, 1) give
// 1.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise points. The unit square from the origin sums 0 + 1
// + 1 + 0 = 2, which halves to an area of 1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

bool IsConvex(const std::vector<Vector2>& p) {
    // Counter-clockwise input: every turn to the left.
    const size_t n = p.size();
    // A zero turn is accepted, so points in a straight line do not make the outline concave.
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < 0) return false;
    return true;
}

// Needs a counter-clockwise triangle; points on an edge count as inside.
bool InTriangle(Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, q - a) >= 0 && Cross(c - b, q - b) >= 0 && Cross(a - c, q - c) >= 0;
}

// Big enough for Box2D to keep as a polygon (it welds points closer than its slop).
bool UsablePiece(const std::vector<Vector2>& p) {
    if (p.size() < 3) return false;
    // Neighbouring points must be at least 0.005 apart, compared as squares to save the root. The
    // area test after it drops pieces whose points are far enough apart but nearly in one line.
    for (size_t i = 0; i < p.size(); ++i)
        if ((p[i] - p[(i + 1) % p.size()]).sqrMagnitude() < 0.005f * 0.005f) return false;
    return std::fabs(SignedArea(p)) > 1e-6f;
}

// The fixed array needs p to have at most b2_maxPolygonVertices points. Callers keep to that:
// boxes pass four, triangles three, and larger polygons go through Triangulate. A piece that is
// too small is left out, so a box with zero width adds none.
void AddPiece(const std::vector<Vector2>& p, Shape2D& shape) {
    if (!UsablePiece(p)) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < p.size(); ++i) v[i] = B2(p[i]);
    b2PolygonShape poly;
    poly.Set(v, static_cast<int32>(p.size()));
    shape.pieces.push_back(poly);
}

// Ear clipping of a simple counter-clockwise polygon into triangles.
void Triangulate(std::vector<Vector2> p, Shape2D& shape) {
    // A round either removes one vertex or leaves the loop, so n - 3 rounds do; the guard is just
    // an upper bound, 108 for ten points.
    int guard = static_cast<int>(p.size() * p.size()) + 8;
    while (p.size() > 3 && guard-- > 0) {
        const size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            const Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex or flat
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                // A vertex on the border of the candidate also blocks it, as InTriangle includes
                // the edges.
                if (InTriangle(p[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            AddPiece({a, b, c}, shape);
            // Cutting off the tip b leaves a simple polygon with one vertex less. The indices have
            // shifted, so the search starts over on the smaller outline.
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: what is left is dropped
    }
    if (p.size() == 3) AddPiece(p, shape);
}

// Reads back the collider pointer that Build put into the fixture's user data.
Collider2D* ColliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

}  // namespace

b2Transform ToB2(Vector2 position, float angle) { return b2Transform(B2(position), b2Rot(angle)); }

void BuildShape2D(const Collider2D& c, Vector2 scale, Shape2D& shape) {
    shape = Shape2D{};
    shape.scale = scale;
    // Set before the early returns, so a collider that yields no geometry still counts as built.
    shape.built = true;
    const Vector2 off = Vector2::Scale(c.offset(), scale);
    switch (c.kind()) {
        case Collider2D::Kind::Circle: {
            auto& circle = static_cast<const CircleCollider2D&>(c);
            // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 at
            // scale (2, -3) gives 1.5. The negated test below turns away NaN along with zero.
            const float r = std::fabs(circle.radius()) * std::max(std::fabs(scale.x), std::fabs(scale.y));
            if (!(r > 0)) return;
            shape.circle = true;
            shape.circleShape.m_p = B2(off);
            shape.circleShape.m_radius = r;
            return;
        }
        case Collider2D::Kind::Box: {
            auto& box = static_cast<const BoxCollider2D&>(c);
            // Taking absolute values keeps the corners counter-clockwise under a mirroring scale.
            // Size (2, 1) at scale (-3, 1) gives half extents (3, 0.5).
            const Vector2 h{std::fabs(box.size().x * scale.x) * 0.5f, std::fabs(box.size().y * scale.y) * 0.5f};
            AddPiece({off + Vector2{-h.x, -h.y}, off + Vector2{h.x, -h.y}, off + Vector2{h.x, h.y}, off + Vector2{-h.x, h.y}},
                     shape);
            return;
        }
        case Collider2D::Kind::Polygon: {
            auto& poly = static_cast<const PolygonCollider2D&>(c);
            std::vector<Vector2> p;
            p.reserve(poly.points().size());
            for (Vector2 q : poly.points()) p.push_back(Vector2::Scale(q, scale) + off);
            if (p.size() < 3) return;
            // IsConvex and Triangulate both expect counter-clockwise points. Scaling by a negative
            // factor on one axis flips the order, so the test comes after the scale is applied.
            if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
            if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(p))
                AddPiece(p, shape);
            else
                Triangulate(std::move(p), shape);
            return;
        }
    }
}

// --- lifetime ------------------------------------------------------------------

World2D::World2D(Runtime& rt) : m_Runtime(&rt) {
    m_World = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    // The step length is read from the clock each time the hook fires, so a changed fixedDeltaTime
    // takes effect at the next step.
    m_StepHook = rt.AddFrameHook(FramePhase::FixedStep, [this] { Step(m_Runtime->clock().fixedDeltaTime); });
}

World2D::~World2D() {
    // Bodies are destroyed through m_World, so this has to happen while it still exists.
    for (auto& [go, rec] : m_Objects) Remove(rec);
}

World2D& World2D::Get() { return RuntimeSystem<World2D>::Get(); }
World2D* World2D::Find() { return RuntimeSystem<World2D>::Find(); }

Vector2 World2D::gravity() const { return Ev(m_World->GetGravity()); }
void World2D::SetGravity(Vector2 g) {
    m_World->SetGravity(B2(g));
    // Box2D does not move sleeping bodies, so without waking them resting objects would ignore the
    // new gravity.
    for (b2Body* b = m_World->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void World2D::Enabled(Collider2D* c) {
    // Enabling a collider twice leaves one entry.
    if (std::find(m_Colliders.begin(), m_Colliders.end(), c) == m_Colliders.end()) m_Colliders.push_back(c);
}
void World2D::Disabled(Collider2D* c) { std::erase(m_Colliders, c); }

// Queues the object for a rebuild at the next Prepare. Repeated calls within a step cost one
// rebuild, however many components changed.
void World2D::MarkDirty(GameObject* go) {
    if (!go) return;
    for (auto& r : m_Dirty)
        if (r.get() == go) return;
    m_Dirty.emplace_back(go);
}

// Destroys the body at once instead of at the next step. The object comes back only if it is
// marked dirty as well.
void World2D::Forget(GameObject* go) {
    auto it = m_Objects.find(go);
    if (it == m_Objects.end()) return;
    Remove(it->second);
    m_Objects.erase(it);
}

void World2D::Remove(Record& rec) {
    if (rec.body) {
        m_World->DestroyBody(rec.body);  // its contacts go with it
        rec.body = nullptr;
        // Destroying a body frees its contacts, which pairs may still point to. A message handler
        // can cause this halfway through sending, and FillCollision then leaves the contact points
        // out.
        m_ContactsValid = false;
    }
}

b2Body* World2D::BodyOf(const Rigidbody2D* rb) {
    if (!rb) return nullptr;
    auto it = m_Objects.find(rb->gameObject());
    // A component that is not the one the body was built for gets null, even if its object has a
    // body.
    return it != m_Objects.end() && it->second.rigidbody == rb ? it->second.body : nullptr;
}

void World2D::Prepare() {
    for (auto it = m_Objects.begin(); it != m_Objects.end();) {
        Record& rec = it->second;
        if (!rec.ref) {
            // The object is gone but its body is still in the Box2D world and has to be destroyed
            // before the record is erased.
            Remove(rec);
            it = m_Objects.erase(it);
            continue;
        }
        const Vector3 s = rec.ref->transform()->lossyScale();
        // Scale is baked into the shapes, so a change needs a rebuild; position and rotation are
        // handled by Sync.
        if (!(Vector2{s.x, s.y} == rec.scale)) MarkDirty(rec.ref.get());
        ++it;
    }
    if (m_Dirty.empty()) return;
    std::vector<Ref<GameObject>> dirty;
    // Swapped out first, so that an object marked dirty during a build lands in the fresh list and
    // does not disturb this loop.
    dirty.swap(m_Dirty);
    for (auto& r : dirty)
        if (GameObject* go = r.get()) Build(go);
}

// Replaces the object's body with one made from its current active components, or leaves it
// without one if it is inactive or has neither colliders nor a rigidbody. The old velocity is
// carried over, so that adding a collider to a moving object does not stop it.
void World2D::Build(GameObject* go) {
    Vector2 keepV;
    float keepW = 0;
    bool had = false;
    if (auto it = m_Objects.find(go); it != m_Objects.end()) {
        // Must be read before Remove destroys the body. keepW stays in radians, unlike the stored
        // angular velocity below, which is in degrees.
        if (it->second.body && it->second.rigidbody) {
            keepV = Ev(it->second.body->GetLinearVelocity());
            keepW = it->second.body->GetAngularVelocity();
            had = true;
        }
        Remove(it->second);
        m_Objects.erase(it);
    }
    if (!go->IsAlive() || !go->activeInHierarchy()) return;
    const std::vector<Collider2D*> colliders = ActiveComponents<Collider2D>(go);
    Rigidbody2D* rb = FirstActive<Rigidbody2D>(go);
    if (colliders.empty() && !rb) return;

    Record rec;
    rec.ref = go;
    rec.rigidbody = rb;
    rec.colliders = colliders;
    Transform* t = go->transform();
    const Vector3 s = t->lossyScale();
    rec.scale = {s.x, s.y};
    float angle = 0;
    Vector2 pos;
    if (!colliders.empty())
        colliders[0]->WorldPose(pos, angle);
    else {
        const Vector3 p = t->position();
        const Vector3 right = t->rotation() * Vector3{1, 0, 0};
        pos = {p.x, p.y};
        angle = std::atan2(right.y, right.x);
    }
    // Recording the starting pose keeps the first Sync from taking it for a move.
    rec.lastPosition = pos;
    rec.lastAngle = angle;

    b2BodyDef def;
    def.position = B2(pos);
    def.angle = angle;
    // Colliders without a rigidbody become static scenery.
    def.type = !rb ? b2_staticBody
                   : rb->bodyType() == RigidbodyType2D::Dynamic
                         ? b2_dynamicBody
                         : rb->bodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
    if (rb && def.type != b2_staticBody) {
        def.linearVelocity = B2(had ? keepV : rb->storedVelocity());
        def.angularVelocity = had ? keepW : rb->storedAngularVelocity() * Mathf::Deg2Rad;
    }
    rec.body = m_World->CreateBody(&def);
    for (Collider2D* c : colliders) {
        const Shape2D& shape = c->shape();
        // A collider can consist of several convex pieces, and each piece becomes a fixture that
        // points back to the same collider. CollectPairs later joins their contacts into one pair.
        for (size_t i = 0; i < shape.count(); ++i) {
            b2FixtureDef fd;
            fd.shape = &shape.at(i);
            // Equal density makes mass follow area; ApplyBodySettings then scales the total to the
            // mass that was set.
            fd.density = 1.0f;
            fd.friction = kFriction;
            fd.isSensor = c->isTrigger();
            fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
            rec.body->CreateFixture(&fd);
        }
    }
    // The record has to be in the map before ApplyBodySettings, which finds the body through it.
    m_Objects[go] = std::move(rec);
    if (rb) ApplyBodySettings(rb);
}

void World2D::ApplyBodySettings(Rigidbody2D* rb) {
    auto it = m_Objects.find(rb->gameObject());
    // Without a body built for this component there is nothing to change yet; Build calls this
    // again once there is one.
    if (it == m_Objects.end() || it->second.rigidbody != rb || !it->second.body) return;
    b2Body* body = it->second.body;
    const b2BodyType want = rb->bodyType() == RigidbodyType2D::Dynamic
                                ? b2_dynamicBody
                                : rb->bodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
    if (body->GetType() != want) body->SetType(want);
    body->SetGravityScale(rb->gravityScale());
    body->SetLinearDamping(rb->drag());
    body->SetAngularDamping(rb->angularDrag());
    // Box2D recomputes the mass from the fixtures when this or the type changes, so the mass
    // override has to come after both.
    body->SetFixedRotation(rb->freezeRotation());
    if (want == b2_dynamicBody) {
        // Fixtures weigh by area; the body weighs what it was told.
        body->ResetMassData();
        b2MassData md;
        body->GetMassData(&md);
        const float mass = std::max(rb->mass(), kMinMass);
        // Inertia is scaled by the same factor as mass and the centre stays where the shapes put
        // it. A 2 by 1 box weighs 2 at density 1; told to weigh 10, k is 5 and the inertia grows
        // fivefold. With no mass from fixtures, the inertia is set to the mass value.
        const float k = md.mass > 0 ? mass / md.mass : 0;
        md.I = md.mass > 0 ? md.I * k : mass;
        md.mass = mass;
        // Zero inertia means to Box2D that the body cannot be turned.
        if (rb->freezeRotation()) md.I = 0;
        body->SetMassData(&md);
    }
    body->SetAwake(true);
}

// --- stepping ------------------------------------------------------------------

void World2D::Sync(Record& rec) {
    // Brings a body up to date before the step: queued moves go into the transform, a changed
    // transform goes into the body, and queued forces go in last.
    GameObject* go = rec.ref.get();
    if (!go || !rec.body) return;
    Transform* t = go->transform();
    Rigidbody2D* rb = rec.rigidbody && rec.rigidbody->IsAlive() ? rec.rigidbody : nullptr;
    if (rb) {
        Rigidbody2D::Pending& p = rb->pending();
        if (p.hasMovePosition) {
            const Vector3 cur = t->position();
            // The move is written to the transform, so the pose comparison below picks it up like
            // any other move. Depth z is kept.
            t->SetPosition({p.movePosition.x, p.movePosition.y, cur.z});
        }
        if (p.hasMoveRotation) t->SetRotation(Quaternion::Euler(0, 0, p.moveRotation));
    }
    Vector2 pos;
    float angle;
    if (!rec.colliders.empty()) {
        rec.colliders[0]->WorldPose(pos, angle);
    } else {
        const Vector3 p = t->position();
        const Vector3 right = t->rotation() * Vector3{1, 0, 0};
        pos = {p.x, p.y};
        angle = std::atan2(right.y, right.x);
    }
    // Compared with the pose last exchanged with Box2D; the body is teleported only for a shift
    // above 1e-5 units (the square is tested) or a turn above 1e-6 radians.
    if ((pos - rec.lastPosition).sqrMagnitude() > 1e-10f || std::fabs(angle - rec.lastAngle) > 1e-6f) {
        rec.body->SetTransform(B2(pos), angle);
        rec.body->SetAwake(true);
        rec.lastPosition = pos;
        rec.lastAngle = angle;
    }
    if (!rb) return;
    Rigidbody2D::Pending& p = rb->pending();
    if (rec.body->GetType() == b2_dynamicBody) {
        // Sleep is handled before forces, and applying them wakes the body. A force queued in the
        // same interval as Sleep therefore still acts.
        if (p.sleep) {
            rec.body->SetLinearVelocity(b2Vec2(0, 0));
            rec.body->SetAngularVelocity(0);
            rec.body->SetAwake(false);
        }
        if (p.any) {
            // The force acts over the coming step, while an impulse changes velocity at once: 4 on
            // a mass of 2 adds 2 units per second.
            rec.body->ApplyForceToCenter(B2(p.force), true);
            rec.body->ApplyTorque(p.torque, true);
            rec.body->ApplyLinearImpulseToCenter(B2(p.impulse), true);
            rec.body->ApplyAngularImpulse(p.angularImpulse, true);
        }
        if (p.wake) rec.body->SetAwake(true);
    }
    // Cleared for kinematic and static bodies too, so a request does not carry over to a later
    // step.
    p = {};
}

void World2D::ReadBack(Record& rec) {
    // Kinematic bodies are not written back, and sleeping ones have not moved.
    if (!rec.body || rec.body->GetType() != b2_dynamicBody || !rec.body->IsAwake()) return;
    GameObject* go = rec.ref.get();
    if (!go) return;
    Transform* t = go->transform();
    const b2Vec2 p = rec.body->GetPosition();
    const float a = rec.body->GetAngle();
    const Vector3 cur = t->position();
    t->SetPosition({p.x, p.y, cur.z});
    // The simulation turns the object about z alone; tilt about x and y and the depth are taken
    // over from the transform.
    const Vector3 e = t->eulerAngles();
    t->SetRotation(Quaternion::Euler(e.x, e.y, a * Mathf::Rad2Deg));
    rec.lastPosition = {p.x, p.y};
    rec.lastAngle = a;
}

void World2D::Step(float dt) {
    if (dt <= 0) return;
    Prepare();
    // With no objects left, pairs from the last step may still need their exits worked out, so the
    // step goes on until m_Pairs is empty too.
    if (m_Objects.empty() && m_Pairs.empty()) return;
    for (auto& [go, rec] : m_Objects) Sync(rec);
    // Eight velocity and three position iterations per step.
    m_World->Step(dt, 8, 3);
    // Poses are written back before messages go out, so handlers see the transforms as they are
    // after the step.
    for (auto& [go, rec] : m_Objects) ReadBack(rec);
    CollectPairs();
    SendMessages();
}

// Lists the collider pairs touching now and merges them with last step's list to find which began,
// continued or ended.
void World2D::CollectPairs() {
    m_NewPairs.clear();
    for (b2Contact* c = m_World->GetContactList(); c; c = c->GetNext()) {
        // Box2D also lists contacts whose bounding boxes overlap without the shapes touching.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        Collider2D* ca = ColliderOf(c->GetFixtureA());
        Collider2D* cb = ColliderOf(c->GetFixtureB());
        if (!ca || !cb || ca == cb || !ca->IsAlive() || !cb->IsAlive()) continue;
        Pair p;
        // Ordering by id gives a pair the same key whichever fixture Box2D names first: ids 7 and
        // 3 are stored as 3 and 7.
        const bool swap = ca->physicsId() > cb->physicsId();
        p.idA = swap ? cb->physicsId() : ca->physicsId();
        p.idB = swap ? ca->physicsId() : cb->physicsId();
        p.a = swap ? cb : ca;
        p.b = swap ? ca : cb;
        p.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        p.contact = c;
        m_NewPairs.push_back(std::move(p));
    }
    m_ContactsValid = true;
    // Sorting puts contacts of the same two colliders next to each other for unique, which keeps
    // one of them, and the merge below needs both lists in order.
    std::sort(m_NewPairs.begin(), m_NewPairs.end());
    m_NewPairs.erase(std::unique(m_NewPairs.begin(), m_NewPairs.end(),
                                 [](const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; }),
                     m_NewPairs.end());
    m_Enter.clear();
    m_Stay.clear();
    m_Exit.clear();
    size_t i = 0, j = 0;
    // Walks both sorted lists at once. With 1-2 and 1-4 before and 1-4 and 2-3 now, 1-2 goes to
    // exit, 1-4 to stay and 2-3 to enter.
    while (i < m_Pairs.size() || j < m_NewPairs.size()) {
        if (j == m_NewPairs.size() || (i < m_Pairs.size() && m_Pairs[i] < m_NewPairs[j])) {
            Pair& old = m_Pairs[i];
            old.contact = nullptr;
            // A pair with a destroyed collider is dropped without an exit message.
            if (old.a && old.b) m_Exit.push_back(static_cast<uint32_t>(i));
            ++i;
        } else if (i == m_Pairs.size() || m_NewPairs[j] < m_Pairs[i]) {
            m_Enter.push_back(static_cast<uint32_t>(j++));
        } else {
            m_Stay.push_back(static_cast<uint32_t>(j++));
            ++i;
        }
    }
    // After the swap, enter and stay indices refer to m_Pairs and exit indices to m_NewPairs,
    // which now holds the old list.
    m_Pairs.swap(m_NewPairs);
}

// Describes the collision as seen from one side, so it is filled separately for a and b.
void World2D::FillCollision(const Pair& p, bool sideA, Collision2D& out) const {
    Collider2D* self = sideA ? p.a.get() : p.b.get();
    Collider2D* other = sideA ? p.b.get() : p.a.get();
    out.collider = other;
    out.rigidbody = other ? other->attachedRigidbody() : nullptr;
    Rigidbody2D* mine = self ? self->attachedRigidbody() : nullptr;
    // Other minus self, with a missing rigidbody counted as at rest: moving at (3, 0) into scenery
    // gives (-3, 0).
    out.relativeVelocity = (out.rigidbody ? out.rigidbody->velocity() : Vector2{}) - (mine ? mine->velocity() : Vector2{});
    out.contacts.clear();
    // Ended pairs have no contact, and after a body was removed the pointer may dangle; the
    // collision then goes out without contact points.
    if (!m_ContactsValid || !p.contact) return;
    b2WorldManifold wm;
    p.contact->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B.
    const bool selfIsA = ColliderOf(p.contact->GetFixtureA()) == self;
    const Vector2 n = Ev(wm.normal);
    for (int32 k = 0; k < p.contact->GetManifold()->pointCount; ++k) {
        ContactPoint2D cp;
        cp.point = Ev(wm.points[k]);
        // The normal is turned to point from the other collider towards the one being told.
        // Separation is negative where the shapes overlap.
        cp.normal = selfIsA ? -n : n;
        cp.separation = wm.separations[k];
        cp.collider = self;
        cp.otherCollider = other;
        out.contacts.push_back(cp);
    }
}

void World2D::SendMessages() {
    // Both pair lists are passed because exits index the old one; neither may be changed until
    // sending is done.
    SendAll(m_Enter, m_Stay, m_Exit, m_Pairs, m_NewPairs, [this](const Pair& pair, Phase phase) { Send(pair, phase); });
}

void World2D::Send(const Pair& pair, Phase phase) {
    // Lists the handler methods in enter, stay, exit order, once for triggers and once for
    // collisions.
    static const ContactKind<ITrigger2DHandler, ICollision2DHandler, Collider2D, Collision2D> kind{
        {&ITrigger2DHandler::OnTriggerEnter2D, &ITrigger2DHandler::OnTriggerStay2D, &ITrigger2DHandler::OnTriggerExit2D},
        {&ICollision2DHandler::OnCollisionEnter2D, &ICollision2DHandler::OnCollisionStay2D, &ICollision2DHandler::OnCollisionExit2D}};
    // Both sides share m_Scratch, so what a handler receives is overwritten by the next fill.
    SendPair(kind, pair.a, pair.b, pair.trigger, phase, m_Targets, m_Scratch,
             [this, &pair](bool sideA) { FillCollision(pair, sideA, m_Scratch); });
}

}  // namespace engine::detail
