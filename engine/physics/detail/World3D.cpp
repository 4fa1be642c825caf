/*
 * Keeps a Bullet world in line with the game objects that have 3D colliders or a Rigidbody, and
 * answers ray, sweep and overlap queries on it. A changed object is marked dirty and its entries
 * are rebuilt later by Prepare, so the flat entry list can be walked only after that call. A step
 * rebuilds, copies transforms and pending forces into Bullet, simulates once, writes the poses
 * back, then compares the touching pairs with those of the step before and sends enter, stay and
 * exit messages. The Bullet objects in the world point back to their entries, which is how
 * filters, contacts and query hits find their colliders.
 */
#include "engine/physics/detail/World3D.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace engine::detail {

namespace {

// Given to bodies and plain collision objects alike. Bullet multiplies the two frictions of a
// contact, so any two of them meet with 0.6 * 0.6 = 0.36.
constexpr float kFriction = 0.6f;
// Bullet reads mass 0 as "cannot be moved", so a dynamic body's mass is held at or above this.
constexpr float kMinMass = 1e-7f;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Ev(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Eq(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(Vector3 p, Quaternion q) { return btTransform(Bt(q), Bt(p)); }

// Relies on the user pointer that MakeEntry sets. The result is null for an object without an
// entry, such as the query sphere, so callers must check it.
Entry3D* EntryOf(const btCollisionObject* o) { return o ? static_cast<Entry3D*>(o->getUserPointer()) : nullptr; }

bool SamePose(Vector3 a, Quaternion qa, Vector3 b, Quaternion qb) {
    // q and -q are the same rotation, hence the absolute value of the dot product. The limits
    // below allow about 1e-5 units of distance and roughly 0.05 degrees of turn, so rounding noise
    // does not count as a move.
    const float dq = std::fabs(qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w);
    return (a - b).sqrMagnitude() <= 1e-10f && dq >= 1.0f - 1e-7f;
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Unity-style drag (v' = v / (1 + drag dt)) as Bullet's damping ((1 - d)^dt).
float Damping(float drag, float dt) {
    // Solving (1 - d)^dt = 1 / (1 + drag dt) for d gives the formula below. With drag 1 and dt
    // 0.02, d = 1 - 1.02^-50, about 0.628, and 0.372^0.02 is about 0.980, which is 1 / 1.02. The
    // result depends on dt, so SyncEntry works it out again when dt changes.
    if (drag <= 0 || dt <= 0) return 0;
    return Mathf::Clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// --- entries -------------------------------------------------------------------

Collider* Entry3D::ColliderAt(int childIndex) const {
    // The index counts the children of a compound, which MakeEntry keeps in the same order as the
    // colliders. A lone collider has no compound around it, so the index Bullet gives may be a
    // triangle number and is ignored; -1 or an index past the end also falls back to the first
    // collider.
    if (colliders.empty()) return nullptr;
    if (colliders.size() == 1 || childIndex < 0 || static_cast<size_t>(childIndex) >= colliders.size())
        return colliders.front();
    return colliders[static_cast<size_t>(childIndex)];
}

// True only for a body that forces can move. Kinematic bodies, lone colliders, attached triggers
// and controllers are all false, so ReadBack never overwrites their transforms.
bool Entry3D::dynamic() const { return kind == Kind::Body && rigidbody && !rigidbody->isKinematic(); }

bool Filter3D::Accepts(const Entry3D& e) const {
    // Decides for a whole entry whether a query may hit it. The tests run from cheap to costly,
    // and the collider loop comes last.
    if (!e.go || !e.go->IsAlive() || e.go == exclude) return false;
    // Layer 3 tests bit 8 of the mask. The & 31 keeps the shift within the 32 bits whatever the
    // layer number is.
    if (!(layerMask & (int32_t(1) << (e.layer & 31)))) return false;
    if (e.trigger && (!triggers || solidOnly)) return false;
    // One living collider that is not ignored against `self` is enough to accept the entry. A body
    // without colliders therefore never shows up in a query.
    bool any = false;
    for (Collider* c : e.colliders) {
        if (!c->IsAlive()) continue;
        if (world && self && world->IgnoresPair(self, c)) continue;
        any = true;
    }
    return any;
}

// The broadphase filter: which pairs Bullet tests at all.
class World3D::Filter : public btOverlapFilterCallback {
public:
    // Holds a reference to the world and asks it about each pair. Bullet calls this when two
    // bounding boxes begin to overlap, not on every step, so a changed rule reaches pairs that
    // already exist only when their objects are rebuilt.
    explicit Filter(const World3D& w) : m_World(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Entry3D* a = EntryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Entry3D* b = EntryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;  // the query object never pairs
        return m_World.WantsPair(*a, *b);
    }

private:
    const World3D& m_World;
};

bool World3D::WantsPair(const Entry3D& a, const Entry3D& b) const {
    // Entries of one object never meet: its attached triggers and its controller overlap its own
    // body all the time.
    if (a.go == b.go) return false;
    if (IgnoresLayers(a.layer, b.layer)) return false;
    for (Collider* ca : a.colliders)
        for (Collider* cb : b.colliders)
            if (IgnoresPair(ca, cb)) return false;
    // Controllers, attached triggers and kinematic bodies count as bodies here, only lone
    // colliders do not. Two lone colliders never pair, not even when one is a trigger.
    const bool bodyA = a.kind != Entry3D::Kind::Static, bodyB = b.kind != Entry3D::Kind::Static;
    if (!bodyA && !bodyB) return false;
    if (a.trigger || b.trigger) return true;
    // Between solid entries at least one must be dynamic. A kinematic body against a wall, or a
    // controller against a wall, makes no contacts and so no collision messages.
    return a.dynamic() || b.dynamic();
}

// --- lifetime ------------------------------------------------------------------

World3D::World3D(Runtime& rt) : m_Runtime(&rt) {
    // The order matters: the Bullet world keeps plain pointers to the four parts made before it
    // and does not own them.
    m_Config = std::make_unique<btDefaultCollisionConfiguration>();
    m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Config.get());
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_World = std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                        m_Config.get());
    m_World->setGravity(Bt(m_Gravity));
    m_Filter = std::make_unique<Filter>(*this);
    // Must be in place before the first object is added, because pairs are filtered as they form.
    // Bullet keeps only the pointer, so m_Filter has to live as long as the world uses it.
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    m_QueryObject.setCollisionShape(&m_QuerySphere);
    // The hook captures `this` and runs once per fixed step. The step length is read from the
    // clock at each call, so a changed fixed step is picked up.
    m_StepHook = rt.AddFrameHook(FramePhase::FixedStep, [this] { Step(m_Runtime->clock().fixedDeltaTime); });
}

World3D::~World3D() {
    // The entries leave the Bullet world while it still exists. It holds plain pointers to their
    // objects, so freeing them first would leave it with dead ones.
    for (auto& [go, rec] : m_Objects) RemoveEntries(rec);
    m_Objects.clear();
}

World3D& World3D::Get() { return RuntimeSystem<World3D>::Get(); }
World3D* World3D::Find() { return RuntimeSystem<World3D>::Find(); }

// --- building ------------------------------------------------------------------

void World3D::MarkDirty(GameObject* go) {
    // Only notes the object; nothing is rebuilt until Prepare. The search keeps an object from
    // being listed, and later built, twice.
    if (!go) return;
    for (auto& r : m_Dirty)
        if (r.get() == go) return;
    m_Dirty.emplace_back(go);
}

// Takes an object's entries out of Bullet at once instead of waiting for Prepare. When a collider
// is leaving for good, its ignored pairs go too. Removing them keeps the rest of the list in
// order, which the binary searches need.
void World3D::Forget(GameObject* go, const Collider* leaving) {
    if (leaving) {
        const uint64_t id = leaving->physicsId();
        std::erase_if(m_IgnoredPairs, [id](const auto& p) { return p.first == id || p.second == id; });
    }
    auto it = m_Objects.find(go);
    if (it == m_Objects.end()) return;
    RemoveEntries(it->second);
    m_Objects.erase(it);
}

// Every removal of entries goes through here. Objects leave the Bullet world before clear() frees
// them, and m_Entries holds stale pointers from then on until Prepare fills it again.
void World3D::RemoveEntries(ObjectRecord& rec) {
    for (auto& e : rec.entries) {
        if (!e->object) continue;
        // Rigid bodies sit in a second list inside the dynamics world, so they need their own
        // removal call.
        if (auto* body = btRigidBody::upcast(e->object.get()))
            m_World->removeRigidBody(body);
        else
            m_World->removeCollisionObject(e->object.get());
    }
    rec.entries.clear();
    m_EntriesDirty = true;
    m_ManifoldsValid = false;  // Bullet freed the manifolds of what was removed
}

// Brings the Bullet world up to date with what was marked. Must run before anything walks
// m_Entries. It applies rebuilds only: a transform that has merely moved reaches Bullet through
// SyncEntry.
void World3D::Prepare() {
    if (!m_Dirty.empty()) {
        std::vector<Ref<GameObject>> dirty;
        // Swapped out first, so an object marked while building lands in a fresh list and does not
        // disturb this loop. The Ref yields null for an object that died in the meantime, and that
        // one is skipped.
        dirty.swap(m_Dirty);
        for (auto& r : dirty) {
            if (GameObject* go = r.get()) Build(go);
        }
    }
    // The flat list borrows pointers owned by the records. Entries are heap objects, so moving a
    // record around in the map does not move them.
    if (m_EntriesDirty) {
        m_Entries.clear();
        for (auto& [go, rec] : m_Objects)
            for (auto& e : rec.entries) m_Entries.push_back(e.get());
        m_EntriesDirty = false;
    }
}

// The first Prepare makes m_Entries usable for the scan, the last one builds what the scan marked
// and drops the entries removed below. Marking only adds to m_Dirty, so it is fine inside the loop
// over the entries.
void World3D::CheckChanges() {
    Prepare();
    // Scale and layer changes show only on the transform and the object: look each step.
    for (Entry3D* e : m_Entries) {
        if (!e->go->IsAlive()) continue;
        // Shapes have the scale built in and the layer decides which pairs form, so a change of
        // either needs new entries, not just a new pose.
        if (e->go->layer() != e->layer || !(e->go->transform()->lossyScale() == e->scale)) MarkDirty(e->go);
    }
    // Objects that died without a component telling.
    for (auto it = m_Objects.begin(); it != m_Objects.end();) {
        if (!it->second.ref) {
            RemoveEntries(it->second);
            it = m_Objects.erase(it);
        } else {
            ++it;
        }
    }
    Prepare();
}

// Throws away the object's entries and makes new ones from its current components. Leaving early
// after the removal is the normal way for an inactive object, or one without colliders and
// Rigidbody, to disappear from the world.
void World3D::Build(GameObject* go) {
    Vector3 keepVelocity, keepAngular;
    bool hadBody = false;
    if (auto it = m_Objects.find(go); it != m_Objects.end()) {
        for (auto& e : it->second.entries)
            if (auto* body = e->kind == Entry3D::Kind::Body ? btRigidBody::upcast(e->object.get()) : nullptr) {
                // A rebuild in flight must not stop the body: adding a collider to something
                // falling at 5 units a second leaves it falling at 5. The velocities stored on the
                // Rigidbody are used only when there was no body before.
                keepVelocity = Ev(body->getLinearVelocity());
                keepAngular = Ev(body->getAngularVelocity());
                hadBody = true;
            }
        RemoveEntries(it->second);
        m_Objects.erase(it);
    }
    if (!go->IsAlive() || !go->activeInHierarchy()) return;

    const std::vector<Collider*> all = ActiveComponents<Collider>(go);
    Rigidbody* rb = FirstActive<Rigidbody>(go);
    if (all.empty() && !rb) return;

    ObjectRecord rec;
    rec.ref = go;
    const Vector3 scale = go->transform()->lossyScale();
    // With a Rigidbody, the solid colliders share one body, while each trigger becomes an entry of
    // its own that follows it. Triggers have to stay apart because "no contact response" is a flag
    // of a whole Bullet object, not of one child shape.
    std::vector<Collider*> solid;
    for (Collider* c : all) {
        if (c->kind() == Collider::Kind::Controller) {
            if (auto e = MakeEntry(Entry3D::Kind::Controller, go, {c}, nullptr, scale)) rec.entries.push_back(std::move(e));
        } else if (!rb) {
            if (auto e = MakeEntry(Entry3D::Kind::Static, go, {c}, nullptr, scale)) rec.entries.push_back(std::move(e));
        } else if (c->isTrigger()) {
            if (auto e = MakeEntry(Entry3D::Kind::Attached, go, {c}, rb, scale)) rec.entries.push_back(std::move(e));
        } else {
            solid.push_back(c);
        }
    }
    // Runs even when `solid` is empty: a Rigidbody without solid colliders still gets a body that
    // can fall and be pushed.
    if (rb) {
        if (auto e = MakeEntry(Entry3D::Kind::Body, go, solid, rb, scale)) {
            auto* body = btRigidBody::upcast(e->object.get());
            const Vector3 v = hadBody ? keepVelocity : rb->storedVelocity();
            const Vector3 w = hadBody ? keepAngular : rb->storedAngularVelocity();
            if (body && !rb->isKinematic()) {
                body->setLinearVelocity(Bt(v));
                body->setAngularVelocity(Bt(w));
            }
            rec.entries.push_back(std::move(e));
        }
    }
    for (auto& e : rec.entries) AddToWorld(*e);
    m_Objects[go] = std::move(rec);
    m_EntriesDirty = true;
    // Comes after the record is stored, because BodyOf finds the body through m_Objects. It adds
    // what MakeEntry leaves out, such as the frozen axes.
    if (rb) ApplyBodySettings(rb);
}

namespace {

// One collider's shape in the object's frame (scale applied), and where it sits.
std::unique_ptr<btCollisionShape> ShapeOf(Collider* c, Vector3 scale, bool needConvex, btTransform& local,
                                          std::unique_ptr<btTriangleMesh>& triangles) {
    // `local` receives the collider's centre in the object's frame. Centres use the signed scale
    // and sizes the absolute one: centre (1, 0, 0) under scale (-2, 1, 1) lands at (-2, 0, 0),
    // while a box stays a box of positive size. A null result means there is nothing to collide
    // with.
    local.setIdentity();
    const Vector3 s = Abs(scale);
    switch (c->kind()) {
        case Collider::Kind::Box: {
            auto* b = static_cast<BoxCollider*>(c);
            local.setOrigin(Bt(Vector3::Scale(b->center(), scale)));
            const Vector3 half = Vector3::Scale(Abs(b->size()), s) * 0.5f;
            return std::make_unique<btBoxShape>(Bt(half));
        }
        case Collider::Kind::Sphere: {
            auto* sp = static_cast<SphereCollider*>(c);
            local.setOrigin(Bt(Vector3::Scale(sp->center(), scale)));
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1,
            // 2, 3) becomes 1.5. The lower limit keeps a zero radius from making an empty shape.
            const float r = std::fabs(sp->radius()) * std::max(s.x, std::max(s.y, s.z));
            return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
        }
        case Collider::Kind::Capsule: {
            auto* cp = static_cast<CapsuleCollider*>(c);
            local.setOrigin(Bt(Vector3::Scale(cp->center(), scale)));
            const int axis = cp->direction();
            const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
            // The radius grows with the larger of the two axes across the capsule, the height with
            // the axis along it. Direction 0 is x, 2 is z, and anything else is treated as y.
            const float across = axis == 0 ? MaxAbs(s.y, s.z) : axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
            const float r = std::max(std::fabs(cp->radius()) * across, 1e-4f);
            const float h = std::fabs(cp->height()) * along;
            // Bullet's capsule height runs between the centres of the two caps, hence h - 2r.
            // Along y, with radius 0.5, height 2 and scale (1, 3, 2), r is 1 and h is 6, leaving
            // 4. When the caps already fill the height the length would be zero or negative, so a
            // sphere stands in.
            if (h <= 2 * r) return std::make_unique<btSphereShape>(r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h - 2 * r);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h - 2 * r);
            return std::make_unique<btCapsuleShape>(r, h - 2 * r);
        }
        case Collider::Kind::Controller: {
            auto* cc = static_cast<CharacterController*>(c);
            local.setOrigin(Bt(Vector3::Scale(cc->center(), scale)));
            // Radius and height are used as the controller gives them, without applying the scale
            // here; only the centre is scaled.
            const float r = std::max(cc->worldRadius(), 1e-4f);
            const float h = cc->worldHeight();
            if (h <= 2 * r) return std::make_unique<btSphereShape>(r);
            return std::make_unique<btCapsuleShape>(r, h - 2 * r);
        }
        case Collider::Kind::Mesh: {
            auto* mc = static_cast<MeshCollider*>(c);
            const auto& mesh = mc->sharedMesh();
            if (!mesh || mesh->vertexCount() == 0) return nullptr;
            const auto& v = mesh->vertices();
            // Bullet's triangle mesh shape is meant for objects that are not simulated, so a
            // dynamic body gets the hull of the vertices instead. Static and kinematic objects
            // keep their triangles.
            if (mc->convex() || needConvex) {
                if (!mc->convex())
                    Debug::LogWarning("Non-convex MeshCollider on moving rigidbody '" + c->gameObject()->name() +
                                      "': its convex hull is used");
                auto hull = std::make_unique<btConvexHullShape>();
                // `false` puts off the bounds update, which would otherwise run for every point;
                // the single call after the loop makes up for it.
                for (const Vector3& p : v) hull->addPoint(Bt(Vector3::Scale(p, scale)), false);
                hull->recalcLocalAabb();
                return hull;
            }
            const std::vector<int32_t> tri = mesh->triangles();
            if (tri.size() < 3) return nullptr;
            // The shape made below only points to this triangle data, so it is handed out through
            // `triangles` for the entry to keep alive.
            triangles = std::make_unique<btTriangleMesh>();
            // Indices left over after the last full triple are dropped: 7 indices give 2
            // triangles.
            for (size_t i = 0; i + 2 < tri.size(); i += 3)
                triangles->addTriangle(Bt(Vector3::Scale(v[static_cast<size_t>(tri[i])], scale)),
                                       Bt(Vector3::Scale(v[static_cast<size_t>(tri[i + 1])], scale)),
                                       Bt(Vector3::Scale(v[static_cast<size_t>(tri[i + 2])], scale)), false);
            return std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        }
    }
    return nullptr;
}

}  // namespace

// Makes the shapes and the Bullet object of one entry but does not add it to the world; Build does
// that afterwards. Returns null when a lone collider has no shape, or when an entry other than a
// body would end up without colliders.
std::unique_ptr<Entry3D> World3D::MakeEntry(Entry3D::Kind kind, GameObject* go, const std::vector<Collider*>& colliders,
                                            Rigidbody* rb, const Vector3& scale) {
    auto e = std::make_unique<Entry3D>();
    e->kind = kind;
    e->go = go;
    e->rigidbody = rb;
    e->layer = go->layer();
    e->scale = scale;
    e->offset.setIdentity();
    // True only for a dynamic body, the one case in which ShapeOf must turn triangle meshes into
    // hulls. Switching a body to or from kinematic may therefore need other shapes.
    const bool moving = kind == Entry3D::Kind::Body && rb && !rb->isKinematic();
    // A lone collider is used without a compound, and its centre goes into `offset`, so the Bullet
    // object sits at the collider's centre. ReadBack has to take the offset out again. With
    // several colliders the offset stays identity and each child carries its own.
    if (colliders.size() == 1) {
        btTransform local;
        auto shape = ShapeOf(colliders[0], scale, moving, local, e->triangles);
        if (!shape) return nullptr;
        e->offset = local;
        e->shapes.push_back(std::move(shape));
        e->colliders = colliders;
    } else if (!colliders.empty()) {
        auto compound = std::make_unique<btCompoundShape>(false);
        for (Collider* c : colliders) {
            btTransform local;
            std::unique_ptr<btTriangleMesh> tris;
            auto shape = ShapeOf(c, scale, moving, local, tris);
            if (!shape) continue;
            // A non-convex mesh in a compound keeps its triangles with the entry.
            if (tris) e->triangles = std::move(tris);
            compound->addChildShape(local, shape.get());
            // Added together with the child shape and only when there is one, so index i of the
            // compound is always colliders[i]. ColliderAt depends on that.
            e->colliders.push_back(c);
            e->shapes.push_back(std::move(shape));
        }
        // The compound goes in last because the shape for the Bullet object is taken from the back
        // of the list. The list also owns the children, which the compound only points to.
        e->shapes.push_back(std::move(compound));
    } else {
        // A body without colliders still moves: an empty compound, unit inertia.
        e->shapes.push_back(std::make_unique<btCompoundShape>(false));
    }
    if (kind != Entry3D::Kind::Body && e->colliders.empty()) return nullptr;
    btCollisionShape* shape = e->shapes.back().get();
    // Entries other than bodies hold exactly one collider, so the first one decides. Bodies get
    // solid colliders only and are never triggers.
    e->trigger = kind != Entry3D::Kind::Body && !e->colliders.empty() && e->colliders[0]->isTrigger();

    Transform* t = go->transform();
    e->lastPosition = t->position();
    e->lastRotation = t->rotation();
    btTransform world = Pose(e->lastPosition, e->lastRotation) * e->offset;
    if (kind == Entry3D::Kind::Controller) {
        // Controllers stay upright whatever their object's rotation.
        world.setRotation(btQuaternion::getIdentity());
        // The offset still turns with the object, only the capsule itself stays upright. SyncEntry
        // repeats the same rule when the controller moves.
        world.setOrigin(Bt(e->lastPosition) + quatRotate(Bt(e->lastRotation), e->offset.getOrigin()));
    }

    if (kind == Entry3D::Kind::Body) {
        const bool kinematic = rb->isKinematic();
        // A kinematic body must have mass 0, or Bullet would count it among the dynamic ones.
        const float mass = kinematic ? 0.0f : std::max(rb->mass(), kMinMass);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            // An empty compound has no extent to work an inertia out from, so the mass stands in
            // on each axis: mass 2 gives (2, 2, 2). Without it the body could not be turned by a
            // torque.
            if (e->colliders.empty())
                inertia = btVector3(mass, mass, mass);
            else
                shape->calculateLocalInertia(mass, inertia);
        }
        // The null motion state means that poses pass only through the body's world transform,
        // written by SyncEntry and read by ReadBack.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = world;
        info.m_friction = kFriction;
        auto body = std::make_unique<btRigidBody>(info);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A sleeping kinematic body would be passed over when Bullet works out its velocity
            // from its movement, so it is kept awake for good.
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        // There is nothing to touch here, and ApplyBodySettings reads this flag later to tell a
        // body without colliders from one with them.
        if (e->colliders.empty())
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        e->object = std::move(body);
    } else {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape);
        obj->setWorldTransform(world);
        obj->setFriction(kFriction);
        int flags = kind == Entry3D::Kind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                  : btCollisionObject::CF_KINEMATIC_OBJECT;
        if (e->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        if (kind != Entry3D::Kind::Static) obj->setActivationState(DISABLE_DEACTIVATION);
        e->object = std::move(obj);
    }
    // The way back from Bullet to the engine, read by EntryOf. It stays correct while the entry is
    // moved between owners, because only the unique_ptr moves.
    e->object->setUserPointer(e.get());
    return e;
}

void World3D::AddToWorld(Entry3D& e) {
    // One group for all: the filter above decides.
    if (auto* body = btRigidBody::upcast(e.object.get())) {
        m_World->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // Must follow addRigidBody, which gives a dynamic body the world's gravity and would undo
        // an earlier zero.
        if (!e.rigidbody->useGravity()) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
    } else {
        m_World->addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
}

// Does not call Prepare, so it returns null for a Rigidbody not built yet, and the old body for
// one still waiting to be rebuilt.
btRigidBody* World3D::BodyOf(const Rigidbody* rb) {
    if (!rb) return nullptr;
    auto it = m_Objects.find(rb->gameObject());
    if (it == m_Objects.end()) return nullptr;
    for (auto& e : it->second.entries)
        if (e->kind == Entry3D::Kind::Body && e->rigidbody == rb) return btRigidBody::upcast(e->object.get());
    return nullptr;
}

void World3D::ApplyBodySettings(Rigidbody* rb) {
    btRigidBody* body = BodyOf(rb);
    if (!body) return;
    // Kinematic and dynamic bodies differ in mass, flags and possibly mesh shapes, so the switch
    // is left to a full rebuild. Build calls this method again once the new body exists.
    if (rb->isKinematic() != body->isKinematicObject()) {
        MarkDirty(rb->gameObject());
        return;
    }
    if (!rb->isKinematic()) {
        const float mass = std::max(rb->mass(), kMinMass);
        btVector3 inertia(mass, mass, mass);
        // The flag marks a body without colliders, whose inertia stays equal to its mass, just as
        // MakeEntry sets it up.
        if (body->getCollisionShape() && !(body->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
    }
    if (rb->useGravity()) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(Bt(m_Gravity));
    } else {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    const int32_t c = rb->constraints();
    using namespace RigidbodyConstraints;
    // A factor of 0 on an axis cancels the effect of forces and impulses there, and 1 leaves it
    // free.
    body->setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body->setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    // Step never passes a dt of 0, so the comparison in SyncEntry is bound to see a difference.
    if (auto* e = EntryOf(body)) e->lastDt = 0;  // damping again at the next step
    // A sleeping body would not react to its new settings, for example to gravity being switched
    // on.
    body->activate(true);
}

// --- stepping ------------------------------------------------------------------

void World3D::SyncEntry(Entry3D& e, bool stepping, float dt) {
    GameObject* go = e.go;
    if (!go->IsAlive()) return;
    Transform* t = go->transform();
    if (e.kind == Entry3D::Kind::Body) {
        auto* body = btRigidBody::upcast(e.object.get());
        Rigidbody* rb = e.rigidbody;
        if (!body || !rb->IsAlive()) return;
        Rigidbody::Pending& p = rb->pending();
        if (rb->isKinematic()) {
            // Requested moves go to the transform first, and the body then follows it, so a move
            // request and a direct change of the transform take the same path.
            if (p.hasMovePosition) t->SetPosition(p.movePosition);
            if (p.hasMoveRotation) t->SetRotation(p.moveRotation);
            p.hasMovePosition = p.hasMoveRotation = false;
            e.lastPosition = t->position();
            e.lastRotation = t->rotation();
            body->setWorldTransform(Pose(e.lastPosition, e.lastRotation) * e.offset);
            // During a step the interpolation transform keeps the old pose, and Bullet takes the
            // body's velocity from the difference: moving 0.1 in 0.02 seconds counts as 5 units a
            // second and can push others. Outside a step both poses are set and the bounds
            // refreshed at once, for the queries.
            if (!stepping) {
                body->setInterpolationWorldTransform(body->getWorldTransform());
                m_World->updateSingleAabb(body);
            }
            p = {};
            return;
        }
        const Vector3 pos = t->position();
        const Quaternion rot = t->rotation();
        // The last pose is what ReadBack or an earlier sync left on the transform, so a difference
        // means that something other than the simulation moved it.
        if (!SamePose(pos, rot, e.lastPosition, e.lastRotation)) {
            // Moved by game code: the body goes there, keeping its velocity.
            body->setWorldTransform(Pose(pos, rot) * e.offset);
            body->setInterpolationWorldTransform(body->getWorldTransform());
            body->activate(true);
            m_World->updateSingleAabb(body);
            e.lastPosition = pos;
            e.lastRotation = rot;
        }
        if (!stepping) return;
        // Working out the damping takes two pow calls, so it is done only when one of its three
        // inputs has changed.
        if (dt != e.lastDt || rb->drag() != e.lastDrag || rb->angularDrag() != e.lastAngularDrag) {
            body->setDamping(Damping(rb->drag(), dt), Damping(rb->angularDrag(), dt));
            e.lastDt = dt;
            e.lastDrag = rb->drag();
            e.lastAngularDrag = rb->angularDrag();
        }
        // Sleep is handled before wake and forces, so when both were asked for in one step the
        // body ends up awake and the new push acts from rest.
        if (p.sleep) {
            body->setActivationState(ISLAND_SLEEPING);
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
        if (p.wake || p.any) body->activate(true);
        if (p.any) {
            // Forces act over the whole of dt, impulses change the velocity at once. Bullet clears
            // the forces after the step, and `p` is reset below so that nothing is applied twice.
            body->applyCentralForce(Bt(p.force));
            body->applyTorque(Bt(p.torque));
            body->applyCentralImpulse(Bt(p.impulse));
            body->applyTorqueImpulse(Bt(p.angularImpulse));
        }
        p = {};
        return;
    }
    // An attached trigger follows its body through the pose the last step wrote.
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation();
    if (SamePose(pos, rot, e.lastPosition, e.lastRotation) && e.kind == Entry3D::Kind::Static) return;
    e.lastPosition = pos;
    e.lastRotation = rot;
    btTransform world = Pose(pos, rot) * e.offset;
    if (e.kind == Entry3D::Kind::Controller) {
        world.setRotation(btQuaternion::getIdentity());
        world.setOrigin(Bt(pos) + quatRotate(Bt(rot), e.offset.getOrigin()));
    }
    e.object->setWorldTransform(world);
    e.object->setInterpolationWorldTransform(world);
    // A step refreshes the bounds itself. Between steps they would be out of date, and a query
    // would miss the object at its new place.
    if (!stepping) m_World->updateSingleAabb(e.object.get());
}

void World3D::SyncTransforms() {
    Prepare();
    for (Entry3D* e : m_Entries) SyncEntry(*e, false, 0);
}

void World3D::Step(float dt) {
    // Beyond this point dt is positive, which the damping and the simulation rely on.
    if (dt <= 0) return;
    CheckChanges();
    // Old pairs keep the step going even when no entries are left, so that colliders which were
    // switched off but still exist get their exit messages.
    if (m_Entries.empty() && m_Pairs.empty()) return;
    for (Entry3D* e : m_Entries) SyncEntry(*e, true, dt);
    // With 0 substeps Bullet runs exactly one step of length dt. The fixed-step hook has already
    // split up the time, so Bullet must not do it again.
    m_World->stepSimulation(dt, 0, dt);
    // The order of these three matters: handlers should see the new poses, and they may change the
    // world, so the pairs are gathered before the first message goes out.
    ReadBack();
    CollectPairs();
    SendMessages();
}

void World3D::ReadBack() {
    for (Entry3D* e : m_Entries) {
        if (!e->dynamic() || !e->go->IsAlive()) continue;
        auto* body = btRigidBody::upcast(e->object.get());
        // A sleeping body has not moved, so its transform is left alone.
        if (!body || !body->isActive()) continue;
        // The body sits at Pose * offset, so the inverse leads back to the object: with offset (0,
        // 1, 0) and no rotation, a body at height 5 puts the object at 4.
        const btTransform pose = body->getWorldTransform() * e->offset.inverse();
        const Vector3 pos = Ev(pose.getOrigin());
        const Quaternion rot = Eq(pose.getRotation());
        Transform* t = e->go->transform();
        t->SetPosition(pos);
        t->SetRotation(rot);
        // Read back from the transform instead of taken from `pos`, since a transform may return a
        // slightly different value than it was given. Otherwise the next sync could mistake that
        // for a move by game code.
        e->lastPosition = t->position();
        e->lastRotation = t->rotation();
    }
}

// --- contacts and messages -------------------------------------------------------

void World3D::CollectPairs() {
    m_StepManifolds.clear();
    m_NewPairs.clear();
    const int n = m_Dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = m_Dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const Entry3D* ea = EntryOf(m->getBody0());
        const Entry3D* eb = EntryOf(m->getBody1());
        if (!ea || !eb) continue;
        const bool trigger = ea->trigger || eb->trigger;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet keeps points that are close but not yet touching. A trigger needs real
            // overlap, while a solid pair counts with any point.
            if (trigger && pt.getDistance() > 0) continue;
            Collider* ca = ea->ColliderAt(pt.m_index0);
            Collider* cb = eb->ColliderAt(pt.m_index1);
            if (!ca || !cb || !ca->IsAlive() || !cb->IsAlive()) continue;
            Pair p;
            // The smaller id goes first, so a pair looks the same whichever body Bullet lists
            // first. Matching against the previous step depends on this.
            const bool swap = ca->physicsId() > cb->physicsId();
            p.idA = swap ? cb->physicsId() : ca->physicsId();
            p.idB = swap ? ca->physicsId() : cb->physicsId();
            p.a = swap ? cb : ca;
            p.b = swap ? ca : cb;
            p.trigger = trigger || ca->isTrigger() || cb->isTrigger();
            // The index this manifold gets when it is pushed after the loop. It is pushed even if
            // no point gave a pair, so the numbers stay right.
            p.manifold = static_cast<int>(m_StepManifolds.size());
            m_NewPairs.push_back(std::move(p));
            if (ea->colliders.size() <= 1 && eb->colliders.size() <= 1) break;  // one pair per manifold
        }
        m_StepManifolds.push_back(m);
    }
    m_ManifoldsValid = true;
    std::sort(m_NewPairs.begin(), m_NewPairs.end());
    // Compounds give one pair per contact point, and several points can name the same two
    // colliders. Sorting has put them side by side, so one of each is kept.
    m_NewPairs.erase(std::unique(m_NewPairs.begin(), m_NewPairs.end(),
                                 [](const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; }),
                     m_NewPairs.end());

    // Both lists sorted: one walk gives enters, stays and exits.
    m_Enter.clear();
    m_Stay.clear();
    m_Exit.clear();
    size_t i = 0, j = 0;
    while (i < m_Pairs.size() || j < m_NewPairs.size()) {
        // With old pairs (1,2), (3,4) and new pairs (1,2), (1,5), the walk finds (1,2) in both and
        // marks a stay, then (1,5) as an enter, then (3,4) as an exit. Enter and stay hold indices
        // into the new list, exit into the old one.
        if (j == m_NewPairs.size() || (i < m_Pairs.size() && m_Pairs[i] < m_NewPairs[j])) {
            Pair& old = m_Pairs[i];
            // The number belonged to the previous step's manifolds. Clearing it makes
            // FillCollision report an exit without contacts instead of someone else's.
            old.manifold = -1;
            if (old.a && old.b) m_Exit.push_back(static_cast<uint32_t>(i));  // a collider gone leaves no exit
            ++i;
        } else if (i == m_Pairs.size() || m_NewPairs[j] < m_Pairs[i]) {
            m_Enter.push_back(static_cast<uint32_t>(j++));
        } else {
            m_Stay.push_back(static_cast<uint32_t>(j++));
            ++i;
        }
    }
    // After the swap the enter and stay indices fit m_Pairs and the exit indices fit m_NewPairs,
    // so neither list may change until the messages are sent.
    m_Pairs.swap(m_NewPairs);
}

void World3D::FillCollision(const Pair& pair, bool sideA, Collision& out) {
    Collider* self = sideA ? pair.a.get() : pair.b.get();
    Collider* other = sideA ? pair.b.get() : pair.a.get();
    out.collider = other;
    out.rigidbody = other ? other->attachedRigidbody() : nullptr;
    out.contacts.clear();
    out.impulse = {};
    const Vector3 vSelf = self && self->attachedRigidbody() ? self->attachedRigidbody()->velocity() : Vector3{};
    const Vector3 vOther = out.rigidbody ? out.rigidbody->velocity() : Vector3{};
    out.relativeVelocity = vOther - vSelf;
    // A handler earlier in the same round may have removed an object, and Bullet then frees its
    // manifolds. The pointers must not be followed after that, so the message goes out without
    // contacts.
    if (!m_ManifoldsValid || pair.manifold < 0 || static_cast<size_t>(pair.manifold) >= m_StepManifolds.size())
        return;
    const btPersistentManifold* man = m_StepManifolds[static_cast<size_t>(pair.manifold)];
    const Entry3D* e0 = EntryOf(man->getBody0());
    // Bullet's normal points from body 1 to body 0.
    const bool selfIsBody0 = e0 && std::find(e0->colliders.begin(), e0->colliders.end(), self) != e0->colliders.end();
    for (int k = 0; k < man->getNumContacts(); ++k) {
        const btManifoldPoint& pt = man->getContactPoint(k);
        ContactPoint c;
        c.point = Ev(selfIsBody0 ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
        const Vector3 n = Ev(pt.m_normalWorldOnB);
        // Either way the normal ends up pointing from the other collider towards `self`, and the
        // summed impulse is the push that `self` received.
        c.normal = selfIsBody0 ? n : -n;
        c.separation = pt.getDistance();
        c.thisCollider = self;
        c.otherCollider = other;
        out.impulse += c.normal * pt.getAppliedImpulse();
        out.contacts.push_back(c);
    }
}

void World3D::SendMessages() {
    SendAll(m_Enter, m_Stay, m_Exit, m_Pairs, m_NewPairs, [this](const Pair& pair, Phase phase) { Send(pair, phase); });
}

void World3D::Send(const Pair& pair, Phase phase) {
    static const ContactKind<ITriggerHandler, ICollisionHandler, Collider, Collision> kind{
        {&ITriggerHandler::OnTriggerEnter, &ITriggerHandler::OnTriggerStay, &ITriggerHandler::OnTriggerExit},
        {&ICollisionHandler::OnCollisionEnter, &ICollisionHandler::OnCollisionStay, &ICollisionHandler::OnCollisionExit}};
    // Both sides of a pair share m_Scratch, refilled from the point of view of whichever side is
    // asked for.
    SendPair(kind, pair.a, pair.b, pair.trigger, phase, m_Targets, m_Scratch,
             [this, &pair](bool sideA) { FillCollision(pair, sideA, m_Scratch); });
}

// --- settings --------------------------------------------------------------------

void World3D::SetGravity(Vector3 g) {
    // Makes m_Entries usable for the loop below. Bodies built later take the new value from the
    // world when they are added.
    Prepare();
    m_Gravity = g;
    m_World->setGravity(Bt(g));
    // Sleeping bodies too: Bullet only updates the awake ones.
    for (Entry3D* e : m_Entries)
        if (e->kind == Entry3D::Kind::Body && e->rigidbody && e->rigidbody->useGravity())
            if (auto* body = btRigidBody::upcast(e->object.get())) body->setGravity(Bt(g));
}

void World3D::SetIgnoreLayers(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("IgnoreLayerCollision: layers must be between 0 and 31");
        return;
    }
    // Nothing to do when the rule already holds, which spares rebuilding every object on both
    // layers.
    if (IgnoresLayers(a, b) == ignore) return;
    Prepare();
    if (ignore) {
        // Kept symmetric, so IgnoresLayers can look from either side: ignoring 3 and 5 sets bit 5
        // in row 3 and bit 3 in row 5.
        m_IgnoreLayers[a] |= 1u << b;
        m_IgnoreLayers[b] |= 1u << a;
    } else {
        m_IgnoreLayers[a] &= ~(1u << b);
        m_IgnoreLayers[b] &= ~(1u << a);
    }
    // Pairs are filtered when they form: rebuild the objects of both layers.
    for (Entry3D* e : m_Entries)
        if (e->layer == a || e->layer == b) MarkDirty(e->go);
}

bool World3D::IgnoresLayers(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (m_IgnoreLayers[a] >> b) & 1u;
}

void World3D::SetIgnorePair(Collider* a, Collider* b, bool ignore) {
    // Stored with the smaller id first and the list kept sorted, so the order of the arguments
    // does not matter and one search gives both the answer and the place to insert.
    const std::pair<uint64_t, uint64_t> key{std::min(a->physicsId(), b->physicsId()),
                                            std::max(a->physicsId(), b->physicsId())};
    auto it = std::lower_bound(m_IgnoredPairs.begin(), m_IgnoredPairs.end(), key);
    const bool present = it != m_IgnoredPairs.end() && *it == key;
    if (present == ignore) return;
    if (ignore)
        m_IgnoredPairs.insert(it, key);
    else
        m_IgnoredPairs.erase(it);
    // Bullet filters a pair only when it forms, so both objects are rebuilt for the new rule to
    // reach colliders that already overlap.
    MarkDirty(a->gameObject());
    MarkDirty(b->gameObject());
}

bool World3D::IgnoresPair(const Collider* a, const Collider* b) const {
    // Called for each pair of colliders in the filters, so the usual case of an empty list gets
    // out first.
    if (m_IgnoredPairs.empty() || !a || !b) return false;
    const std::pair<uint64_t, uint64_t> key{std::min(a->physicsId(), b->physicsId()),
                                            std::max(a->physicsId(), b->physicsId())};
    return std::binary_search(m_IgnoredPairs.begin(), m_IgnoredPairs.end(), key);
}

// --- queries ---------------------------------------------------------------------

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
    const Filter3D& filter;
    btVector3 from, to;
    bool all;
    std::vector<Hit3D>* hits;
    Hit3D closest;
    // Without an output list only the nearest hit is kept; with one, every hit is collected.
    // `filter` is a reference and must outlive the ray test.
    RayCallback(const Filter3D& f, btVector3 a, btVector3 b, std::vector<Hit3D>* out)
        : filter(f), from(a), to(b), all(out != nullptr), hits(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Entry3D* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return e && filter.Accepts(*e);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Entry3D* e = EntryOf(r.m_collisionObject);
        // For a compound Bullet reports part -1 with the child's index in the triangle field. Any
        // other part means a real triangle number, which must not be used to pick a collider.
        const int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex
                                                                                      : -1;
        Hit3D h;
        h.collider = e ? e->ColliderAt(child) : nullptr;
        h.fraction = r.m_hitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = Ev(n.normalized());
        h.point = Ev(from.lerp(to, r.m_hitFraction));
        m_collisionObject = r.m_collisionObject;
        // Returning the unchanged fraction keeps the ray at full length, so farther objects are
        // still reported. In the other mode the hit's own fraction shortens the ray, and only
        // nearer hits can follow.
        if (all) {
            hits->push_back(h);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        closest = h;
        return r.m_hitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const Filter3D& filter;
    btVector3 motion;
    std::vector<Hit3D>* hits;
    Hit3D closest;
    // Set only for a hit that was accepted, so a sweep whose touches were all passed over below
    // counts as clear.
    bool any = false;
    SweepCallback(const Filter3D& f, btVector3 m, std::vector<Hit3D>* out) : filter(f), motion(m), hits(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Entry3D* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return e && filter.Accepts(*e);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Touching at the start and moving away (or along): not in the way.
        if (n.dot(motion) >= 0) return m_closestHitFraction;
        const Entry3D* e = EntryOf(r.m_hitCollisionObject);
        const int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex
                                                                                      : -1;
        Hit3D h;
        h.collider = e ? e->ColliderAt(child) : nullptr;
        h.fraction = r.m_hitFraction;
        h.normal = Ev(n.normalized());
        h.point = Ev(r.m_hitPointLocal);
        if (hits) {
            hits->push_back(h);
            return m_closestHitFraction;
        }
        any = true;
        closest = h;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const Filter3D& filter;
    const btCollisionObject* query;
    std::vector<Collider*>& out;
    bool firstOnly;
    OverlapCallback(const Filter3D& f, const btCollisionObject* q, std::vector<Collider*>& o, bool first)
        : filter(f), query(q), out(o), firstOnly(first) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once something is found, all further objects are turned away. The object being tested at
        // that moment can still add more than one collider, so `out` may hold several even with
        // firstOnly.
        if (firstOnly && !out.empty()) return false;
        const Entry3D* e = EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return e && filter.Accepts(*e);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int part0, int index0,
                             const btCollisionObjectWrapper* w1, int part1, int index1) override {
        // Bullet may pass the query sphere on either side, so the other side is picked by
        // comparing objects, along with its part and index.
        const bool first = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* w = first ? w1 : w0;
        const int part = first ? part1 : part0, index = first ? index1 : index0;
        const Entry3D* e = EntryOf(w->getCollisionObject());
        if (!e) return 0;
        Collider* c = e->ColliderAt(part == -1 ? index : -1);
        // A collider can touch the sphere at several points, but it is listed once.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
};

// Hits nearest first, one per collider: a mesh can report several triangles.
void NearestFirstPerCollider(std::vector<Hit3D>& out) {
    std::sort(out.begin(), out.end(), [](const Hit3D& a, const Hit3D& b) { return a.fraction < b.fraction; });
    std::vector<Hit3D> unique;
    for (const Hit3D& h : out)
        if (h.collider && std::none_of(unique.begin(), unique.end(), [&](const Hit3D& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    out.swap(unique);
}

}  // namespace

// Returns false and leaves `out` untouched when nothing is hit or the ray has no length.
// Transforms moved since the last sync are not seen here; SyncTransforms brings them in.
bool World3D::RayClosest(Vector3 from, Vector3 to, const Filter3D& f, Hit3D& out) {
    Prepare();
    if ((to - from).sqrMagnitude() <= 0) return false;
    RayCallback cb(f, Bt(from), Bt(to), nullptr);
    m_World->rayTest(cb.from, cb.to, cb);
    // `closest` has no collider if the hit entry could not name one, and that counts as no hit.
    if (!cb.hasHit() || !cb.closest.collider) return false;
    out = cb.closest;
    return true;
}

void World3D::RayAll(Vector3 from, Vector3 to, const Filter3D& f, std::vector<Hit3D>& out) {
    Prepare();
    out.clear();
    if ((to - from).sqrMagnitude() <= 0) return;
    RayCallback cb(f, Bt(from), Bt(to), &out);
    m_World->rayTest(cb.from, cb.to, cb);
    NearestFirstPerCollider(out);
}

bool World3D::SweepClosest(btConvexShape& shape, Vector3 from, Vector3 to, const Filter3D& f, Hit3D& out) {
    Prepare();
    if ((to - from).sqrMagnitude() <= 0) return false;
    // The whole path is passed as the motion, since the callback needs its direction to tell hits
    // ahead from touches behind.
    SweepCallback cb(f, Bt(to - from), nullptr);
    m_World->convexSweepTest(&shape, Pose(from, {}), Pose(to, {}), cb);
    if (!cb.any || !cb.closest.collider) return false;
    out = cb.closest;
    return true;
}

void World3D::SweepAll(btConvexShape& shape, Vector3 from, Vector3 to, const Filter3D& f, std::vector<Hit3D>& out) {
    Prepare();
    out.clear();
    if ((to - from).sqrMagnitude() <= 0) return;
    SweepCallback cb(f, Bt(to - from), &out);
    m_World->convexSweepTest(&shape, Pose(from, {}), Pose(to, {}), cb);
    NearestFirstPerCollider(out);
}

void World3D::OverlapSphere(Vector3 center, float radius, const Filter3D& f, std::vector<Collider*>& out,
                            bool firstOnly) {
    Prepare();
    out.clear();
    // Written this way round so that a NaN radius is turned down along with zero and negative
    // ones.
    if (!(radius > 0)) return;
    // The sphere and its object are members reused by each call and never join the world, so they
    // cannot take part in a step or be found by other queries.
    m_QuerySphere.setUnscaledRadius(radius);
    m_QueryObject.setWorldTransform(Pose(center, {}));
    OverlapCallback cb(f, &m_QueryObject, out, firstOnly);
    m_World->contactTest(&m_QueryObject, cb);
}

}  // namespace engine::detail
