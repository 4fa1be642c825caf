/*
 * Checks 3D physics: falling and forces, ray and overlap queries, trigger and collision messages,
 * layer filters, kinematic bodies, mesh colliders and the character controller. Tests place boxes
 * without bodies and balls with them, advance the world in steps of 0.02 s, and compare positions,
 * velocities or a log of messages with values worked out by hand. Scene queries need no step after
 * a collider is created, but a moved or scaled one is seen after a sync or a step. The controller
 * tests reuse the same fixture and move the character before each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Records the physics messages of its object as "<object>.<message>:<other>".
class Recorder : public Behaviour, public ITriggerHandler, public ICollisionHandler {
public:
    // Owned by the test and often shared by two recorders, so that it shows the order of messages
    // between objects. Null drops them.
    std::vector<std::string>* log = nullptr;
    Vector3 lastNormal;
    // Makes the enter handler destroy the other object while the physics messages are being sent.
    bool destroyOtherOnEnter = false;
    void Rec(const char* what, const Collider& other) {
        if (log) log->push_back(gameObject()->name() + "." + what + ":" + other.gameObject()->name());
    }
    void OnTriggerEnter(Collider& o) override {
        Rec("TriggerEnter", o);
        // Comes after the record, which still reads the other object's name.
        if (destroyOtherOnEnter) Destroy(o.gameObject());
    }
    // Counted, not logged, because one arrives per step of contact and would bury the enter and
    // exit entries.
    void OnTriggerStay(Collider& o) override { ++stays; (void)o; }
    void OnTriggerExit(Collider& o) override { Rec("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        Rec("CollisionEnter", *c.collider);
        // The contact list is checked first, so an enter without contacts keeps the older normal.
        if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
    }
    void OnCollisionExit(const Collision& c) override { Rec("CollisionExit", *c.collider); }
    int stays = 0;
};

// Keeps the fixed step equal to the frame length, so that 50 steps are one second in the tests
// below.
class PhysicsTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        zytest::EngineTest::SetUp();
        Time::SetFixedDeltaTime(0.02f);
    }
    // Has no body, so it acts as fixed scenery unless a test adds one. The size is the full
    // extent: a height of 1 centred at -0.5 puts the top at 0.
    GameObject* Box(const char* name, Vector3 pos, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // Gets a dynamic body with default mass and gravity, so it falls from the first step unless
    // the test changes that.
    GameObject* Ball(const char* name, Vector3 pos, float radius = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        go->AddComponent<Rigidbody>();
        return go;
    }
    // Steps of 0.02 s: one frame each.
    void Steps(int n) { Frames(n, 0.02f); }
    // A fresh runtime, for one case of a table.
    void Restart() {
        // The old runtime is destroyed before the new one is built; assigning directly would have
        // both alive for a moment. Pointers to objects made before the call must not be used
        // afterwards.
        m_Rt.reset();
        m_Rt = std::make_unique<zytest::TestRuntime>(m_Dir / "persistent");
        Time::SetFixedDeltaTime(0.02f);
    }
};

// The ball of radius 0.5 falls 2.5 units and must settle with its centre at 0.5. The speed check
// tells resting from still bouncing or sinking slowly.
TEST_F(PhysicsTest, DroppedBallComesToRestOnTheBox) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});  // top at y = 0
    GameObject* ball = Ball("ball", {0, 3, 0});
    Steps(200);  // 4 s
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->transform()->position().x, 0.0f, 0.01f);
    EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
}

TEST_F(PhysicsTest, FallFollowsGravityAndDrag) {
    GameObject* free = Ball("free", {0, 100, 0});
    GameObject* dragged = Ball("dragged", {5, 100, 0});
    dragged->GetComponent<Rigidbody>()->SetDrag(2);
    Steps(50);  // 1 s
    // Free fall: about g t^2 / 2 (the integrator lands within a step of it).
    EXPECT_NEAR(100 - free->transform()->position().y, 4.9f, 0.15f);
    EXPECT_NEAR(free->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
    // With a drag of 2 the fall in one second is roughly 2.8 units against 4.9, so a margin of 1
    // separates them clearly.
    EXPECT_GT(dragged->transform()->position().y, free->transform()->position().y + 1.0f);
    // No gravity: the body stays.
    GameObject* floating = Ball("floating", {10, 100, 0});
    floating->GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(10);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 100.0f);
}

// The first two modes act over the step time and the last two at once; mass counts in Force and
// Impulse. A push of 10 on mass 2 gives speeds of 0.1, 0.2, 5 and 10.
TEST_F(PhysicsTest, ForcesAndModes) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step of 0.02 s, mass 2, push 10 along x
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        GameObject* go = Ball("b", {0, 50, 0});
        auto* rb = go->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(2);
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        // Read after one step with the push and no gravity, so the whole speed along x comes from
        // this mode.
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
        // The next case puts its ball at the same place, so this one has to be gone, with a step
        // run, before that.
        Destroy(go);
        Steps(1);
    }
}

// The boxes are 1 deep, so their front faces are at z 4.5, 9.5 and 14.5. A masked box does not
// block the ray: with bits 9 and 0 set it passes through the near box and stops at the far one.
TEST_F(PhysicsTest, RaycastMaskHitsOnlyTheLayerAsked) {
    Box("near", {0, 0, 5}, {2, 2, 1}, 8);
    Box("far", {0, 0, 10}, {2, 2, 1}, 9);
    Box("farther", {0, 0, 15}, {2, 2, 1}, 0);
    struct Case {
        int32_t mask;
        const char* expected;  // null: nothing
        float distance;
    } cases[] = {
        {Physics::DefaultRaycastLayers, "near", 4.5f},
        {1 << 8, "near", 4.5f},
        {1 << 9, "far", 9.5f},
        {1 << 0, "farther", 14.5f},
        {(1 << 9) | (1 << 0), "far", 9.5f},
        {1 << 3, nullptr, 0},
        {0, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask);
        ASSERT_EQ(got, c.expected != nullptr) << c.mask;
        // On a miss there is nothing to compare, so the fields of the hit are left unread.
        if (!got) continue;
        EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.mask;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    }
    // Not far enough, and every hit along the ray.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    // Hits have to come back ordered by distance, from the nearest to the farthest.
    auto all = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->name(), "near");
    EXPECT_EQ(all[2].gameObject()->name(), "farther");
    // A segment ends where asked.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}));
    RaycastHit seg;
    // Runs from z 20 back to 0, so the box at 15 is met first: the order follows the segment's
    // direction, not the axis.
    EXPECT_TRUE(Physics::Linecast({0, 0, 20}, {0, 0, 0}, seg));
    EXPECT_EQ(seg.gameObject()->name(), "farther");
}

// The zone covers z 4.5 to 5.5 and the wall 9.5 to 10.5, both across the ray along z, so which of
// them is hit shows whether triggers were counted.
TEST_F(PhysicsTest, QueriesAndTriggers) {
    GameObject* zone = Box("zone", {0, 0, 5}, {2, 2, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("wall", {0, 0, 10}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "zone");  // triggers are hit unless told
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
    // Changes the default for queries that do not state a choice themselves. It is set back below
    // because the later overlap checks count the trigger.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
    Physics::SetQueriesHitTriggers(true);

    // This sphere starts at z 5.4, just inside the zone. At 7.5 with the same radius it covers 6.9
    // to 8.1 and fits in the gap, while radius 3 reaches from 4.5 to 10.5 and finds both.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 6}, 0.6f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 7.5f}, 0.6f));
    auto overlaps = Physics::OverlapSphere({0, 0, 7.5f}, 3.0f);
    EXPECT_EQ(overlaps.size(), 2u);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
    // The distance is how far the centre travels: the sphere's front touches the wall at 9.5, when
    // the centre is 0.5 behind it, at 9.0.
    EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}).size(), 2u);

    // A moved static collider counts once synced (or after a step).
    zone->transform()->SetPosition({0, 50, 5});
    // Without this the query could still find the zone at its old place, since no step has run
    // since the move.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
    // A disabled collider is gone from queries at once.
    zone->transform()->SetPosition({0, 0, 5});
    Physics::SyncTransforms();
    // No sync follows, unlike after a move: being disabled has to count for the very next query.
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
}

// The ball moves 0.1 per step and touches the zone while its centre is between about z 4 and 6,
// some 20 steps. That leaves room for many stay messages but just one enter and one exit per side.
TEST_F(PhysicsTest, TriggerEnterAndExitOnceAsABodyPassesThrough) {
    std::vector<std::string> log;
    GameObject* zone = Box("zone", {0, 0, 5}, {4, 4, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    zoneRec->log = &log;
    GameObject* ball = Ball("ball", {0, 0, 0});
    ball->AddComponent<Recorder>()->log = &log;
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 5});
    Steps(100);  // 2 s: from z 0 to z 10
    EXPECT_GT(ball->transform()->position().z, 9.5f);
    // Both sides are told, the zone before the ball, on entering and on leaving alike.
    EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerEnter:ball", "ball.TriggerEnter:zone",
                                             "zone.TriggerExit:ball", "ball.TriggerExit:zone"}));
    EXPECT_GT(zoneRec->stays, 5);
    EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-3f);  // a trigger pushes nothing
}

TEST_F(PhysicsTest, CollisionMessagesAndIgnoredPairs) {
    std::vector<std::string> log;
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->AddComponent<Recorder>()->log = &log;
    GameObject* ball = Ball("ball", {0, 1, 0});
    auto* ballRec = ball->AddComponent<Recorder>();
    ballRec->log = &log;
    // The ball has 0.5 units to fall, which takes about a third of a second, so contact is well
    // inside this one second.
    Steps(50);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "floor.CollisionEnter:ball");
    EXPECT_EQ(log[1], "ball.CollisionEnter:floor");
    EXPECT_NEAR(ballRec->lastNormal.y, 1.0f, 1e-3f);  // from the floor towards the ball
    // Lifted away: exit once.
    log.clear();
    ball->transform()->SetPosition({0, 5, 0});
    // Clears the speed left from before the move, so that the ball starts from rest at its new
    // height.
    ball->GetComponent<Rigidbody>()->SetVelocity({});
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"floor.CollisionExit:ball", "ball.CollisionExit:floor"}));

    // An ignored pair falls through.
    log.clear();
    // From y 5 it falls nearly 20 units in the 2 s that follow, well below the floor, and the pair
    // must produce no messages on the way.
    Physics::IgnoreCollision(ball->GetComponent<Collider>(), floor->GetComponent<Collider>());
    EXPECT_TRUE(Physics::GetIgnoreCollision(ball->GetComponent<Collider>(), floor->GetComponent<Collider>()));
    Steps(100);
    EXPECT_LT(ball->transform()->position().y, -2.0f);
    EXPECT_TRUE(log.empty());
}

// The floor is on layer 8, the ghost on 9 and the solid on the default layer, so just the ghost
// falls at first. The pair is set as (8, 9) and read as (9, 8), because the order must not matter.
TEST_F(PhysicsTest, LayerCollisionMatrix) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10}, 8);
    GameObject* ghost = Ball("ghost", {0, 1, 0});
    ghost->SetLayer(9);
    GameObject* solid = Ball("solid", {3, 1, 0});
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(100);
    EXPECT_LT(ghost->transform()->position().y, -2.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
    // A layer change takes effect at the next step.
    solid->SetLayer(9);
    Steps(100);
    EXPECT_LT(solid->transform()->position().y, -2.0f);
}

// The pusher covers 50 times 0.05 = 2.5 units, from x -2 to 0.5. Its front face ends at 1.0, so a
// ball of radius 0.5 kept ahead of it has its centre near 1.5 or beyond.
TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndPush) {
    GameObject* pusher = Box("pusher", {-2, 0.5f, 0}, {1, 1, 1});
    auto* kin = pusher->AddComponent<Rigidbody>();
    kin->SetIsKinematic(true);
    GameObject* ball = Ball("ball", {0, 0.5f, 0});
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    for (int i = 0; i < 50; ++i) {
        // The target is built from the current position, so a step has to apply the move before
        // the next one is asked for; two calls without a step would not add up.
        kin->MovePosition(pusher->transform()->position() + Vector3{0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
    EXPECT_GT(ball->transform()->position().x, 1.0f);  // pushed ahead
    // Frozen axes do not move.
    GameObject* frozen = Ball("frozen", {10, 5, 0});
    // Gravity is left on, so the freeze alone holds the ball at its height.
    frozen->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionY);
    Steps(20);
    EXPECT_FLOAT_EQ(frozen->transform()->position().y, 5.0f);
}

TEST_F(PhysicsTest, MeshCollidersAndScale) {
    auto quad = std::make_shared<Mesh>("floor");
    quad->SetVertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
    // Both triangles list their corners so that the cross product of their edges points up,
    // towards the rays cast from above.
    quad->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    GameObject* floor = GameObject::Create("floor");
    floor->AddComponent<MeshCollider>()->SetSharedMesh(quad);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), floor);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    // Scaled twice as big: the edge moves out, once the next step has seen it.
    floor->transform()->SetLocalScale({2, 1, 2});
    EXPECT_FALSE(Physics::Raycast({8, 10, 0}, {0, -1, 0}));
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({8, 10, 0}, {0, -1, 0}));
    const Bounds b = floor->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.min().x, -10, 1e-4f);
    EXPECT_NEAR(b.max().z, 10, 1e-4f);
}

// The three coins sit at x -0.5, 0 and 0.5 with radius 0.2, so all start inside the zone without
// touching each other, and their enter messages can fall in the same step.
TEST_F(PhysicsTest, HandlersMayDestroyWhatTheyTouch) {
    std::vector<std::string> log;
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* rec = zone->AddComponent<Recorder>();
    rec->log = &log;
    rec->destroyOtherOnEnter = true;
    for (int i = 0; i < 3; ++i) {
        GameObject* b = Ball("coin", {static_cast<float>(i) * 0.5f - 0.5f, 0, 0}, 0.2f);
        b->GetComponent<Rigidbody>()->SetUseGravity(false);
        b->AddComponent<Recorder>()->log = &log;
    }
    Steps(3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "zone.TriggerEnter:coin"), 3);
    // A destroyed coin must not be told that it left the zone.
    EXPECT_EQ(std::count(log.begin(), log.end(), "coin.TriggerExit:zone"), 0);
    // The zone alone is left. The sphere check below ignores triggers, so it would find a coin
    // collider that had outlived its object.
    EXPECT_EQ(rt().ObjectCount(), 1u);
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

// --- character controller -------------------------------------------------------

class ControllerTest : public PhysicsTest {
protected:
    // Starts the feet one skin width above the given point, the height at which the controller
    // rests on a surface, so that it does not begin in contact or overlap.
    CharacterController* Hero(Vector3 feet) {
        GameObject* go = GameObject::Create("hero");
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});  // the object's origin at its feet
        go->transform()->SetPosition(feet + Vector3{0, cc->skinWidth(), 0});
        return cc;
    }
    // Walks along +x for `seconds` at `speed`, under gravity.
    void Walk(CharacterController* cc, float seconds, float speed = 2.0f) {
        // At 50 steps to the second, 2.5 s are 125 frames; a fraction of a frame is cut off.
        const int frames = static_cast<int>(seconds * 50);
        for (int i = 0; i < frames; ++i) {
            // Called before the step in each frame. It takes a speed, so at 2 units per second a
            // frame covers 0.04.
            cc->SimpleMove({speed, 0, 0});
            Steps(1);
        }
    }
};

// The step's front is at x 2. Walking 5 units takes a climbing hero to about x 5, on top of the
// step, while a blocked one stops with its centre one radius short of the front.
TEST_F(ControllerTest, WalksUpAStepBelowItsStepOffsetAndNotAboveIt) {
    struct Case {
        float stepHeight;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.2f, true}, {0.45f, false}, {0.8f, false}};
    for (const Case& c : cases) {
        // Gives each height a new world, so that steps and heroes of earlier cases are not in the
        // way.
        Restart();
        Box("ground", {0, -0.5f, 0}, {40, 1, 10});
        Box("step", {6, c.stepHeight / 2, 0}, {8, c.stepHeight, 10});  // from x 2 to x 10
        CharacterController* cc = Hero({0, 0, 0});
        // The table is built around this default: 0.2 is below it and 0.45 above. If the default
        // changes, the cases have to change too.
        ASSERT_EQ(cc->stepOffset(), 0.3f);
        Walk(cc, 2.5f);  // 5 units
        const Vector3 p = cc->transform()->position();
        if (c.climbs) {
            EXPECT_GT(p.x, 4.5f) << c.stepHeight;
            // Standing height is the surface plus the skin width, on the step as on the ground.
            EXPECT_NEAR(p.y, c.stepHeight + cc->skinWidth(), 0.03f) << c.stepHeight;
        } else {
            EXPECT_LT(p.x, 2.0f - cc->radius() + 0.03f) << c.stepHeight;  // against the step, not on it
            EXPECT_NEAR(p.y, cc->skinWidth(), 0.03f) << c.stepHeight;
            EXPECT_TRUE(cc->collisionFlags() & CollisionFlags::Sides) << c.stepHeight;
        }
        EXPECT_TRUE(cc->isGrounded()) << c.stepHeight;
    }
}

TEST_F(ControllerTest, SlopesAndWalls) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    // A 30 degree ramp and a 60 degree one, side by side, rising along +x from x 2.
    auto ramp = [&](const char* name, float degrees, float z) {
        GameObject* go = Box(name, {0, 0, 0}, {6, 0.2f, 3});
        go->transform()->SetRotation(Quaternion::Euler(0, 0, degrees));
        const float rad = degrees * Mathf::Deg2Rad;
        // Places the centre half the length, 3, up the slope from x 2, then lowers it by half the
        // thickness, so that the top face starts close to ground level there. At 30 degrees the
        // centre is near (4.6, 1.4).
        go->transform()->SetPosition({2 + 3 * std::cos(rad), 3 * std::sin(rad) - 0.1f, z});
        return go;
    };
    ramp("gentle", 30, 0);
    // Stands at z 6 with a width of 3, clear of the hero walking at z 0.
    ramp("steep", 60, 6);
    CharacterController* up = Hero({0, 0, 0});
    // In 2 s the hero can cover 4 units: about 2 to reach the ramp and the rest on it.
    Walk(up, 2.0f);
    EXPECT_GT(up->transform()->position().y, 1.0f);  // well up the gentle ramp

    // The hero and the gentle ramp go away with the old runtime. The ramp helper can still be
    // used, since it builds through the fixture and holds no objects.
    Restart();
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    ramp("steep", 60, 0);
    CharacterController* blocked = Hero({0, 0, 0});
    Walk(blocked, 2.0f);
    EXPECT_LT(blocked->transform()->position().y, 0.3f);  // stays at the foot
    EXPECT_LT(blocked->transform()->position().x, 2.5f);

    // A wall at an angle: the controller slides along it.
    Box("wall", {3, 1, 0}, {1, 2, 40});
    // Starts at z -5, clear of the steep ramp and of the blocked hero, which are both around z 0.
    CharacterController* slider = Hero({0, 0, -5});
    for (int i = 0; i < 50; ++i) {
        // Move takes the displacement for this frame, not a speed: 0.05 along the diagonal is
        // about 0.035 in x and in z. The downward part presses the controller to the ground.
        slider->Move(Vector3{1, 0, 1}.normalized() * 0.05f + Vector3{0, -0.1f, 0});
        Steps(1);
    }
    EXPECT_LT(slider->transform()->position().x, 2.0f);
    EXPECT_GT(slider->transform()->position().z, -4.0f);
}

TEST_F(ControllerTest, FallsUntilGroundedAndBlocksBodies) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    CharacterController* cc = Hero({0, 3, 0});
    EXPECT_FALSE(cc->isGrounded());
    // Grounding comes from moving, so the hero is moved with no sideways speed to let gravity act.
    // Falling 3 units takes about 0.8 s; the limit of 100 steps keeps a failure from looping
    // without end.
    for (int i = 0; i < 100 && !cc->isGrounded(); ++i) {
        cc->SimpleMove({});
        Steps(1);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth(), 0.03f);
    // Dynamic bodies collide with it.
    GameObject* ball = Ball("ball", {-3, 1, 0}, 0.3f);
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    Steps(50);
    // Unhindered, the ball would reach x 2 in this second. Held off by the hero at x 0, its centre
    // stays one hero radius plus its own 0.3 away, with 0.05 allowed for overlap.
    EXPECT_LT(ball->transform()->position().x, -cc->radius() - 0.25f);
}

}  // namespace
