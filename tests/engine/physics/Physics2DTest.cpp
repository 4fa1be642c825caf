/*
 * Checks 2D physics: resting contacts, trigger messages, overlap queries and collider bounds. The
 * fixture builds boxes without a body and discs with one, then advances the world in frames of
 * 0.02 s. Recorders on the objects append their messages to a log owned by the test, which
 * compares it with the expected order. The query and bounds tests run no step, so they cover what
 * colliders answer right after being created or moved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Turns 2D physics messages into strings of the form "<object>.<message>:<other>", so that a test
// can compare both their order and their number.
class Recorder2D : public Behaviour, public ITrigger2DHandler, public ICollision2DHandler {
public:
    std::vector<std::string>* log = nullptr;
    // Normal of the first contact in the latest collision enter that had contacts; an enter
    // without contacts leaves the older value.
    Vector2 lastNormal;
    // With no log set the message is dropped, so a recorder can be used for its normal alone.
    void Rec(const char* what, const Collider2D& o) {
        if (log) log->push_back(gameObject()->name() + "." + what + ":" + o.gameObject()->name());
    }
    void OnTriggerEnter2D(Collider2D& o) override { Rec("TriggerEnter", o); }
    void OnTriggerExit2D(Collider2D& o) override { Rec("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Rec("CollisionEnter", *c.collider);
        if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
    }
    void OnCollisionExit2D(const Collision2D& c) override { Rec("CollisionExit", *c.collider); }
};

class Physics2DTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        zytest::EngineTest::SetUp();
        // Equals the frame length passed by Steps, so that one frame stands for one physics step
        // and step counts convert to time.
        Time::SetFixedDeltaTime(0.02f);
    }
    // Gets no body, so it stays where it is put, and the size is the full extent, not the half.
    GameObject* Box(const char* name, Vector2 pos, Vector2 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(layer);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return go;
    }
    // Has a dynamic body with default gravity; tests that need it to float or stay put change the
    // body afterwards.
    GameObject* Disc(const char* name, Vector2 pos, float r = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<CircleCollider2D>()->SetRadius(r);
        go->AddComponent<Rigidbody2D>();
        return go;
    }
    void Steps(int n) { Frames(n, 0.02f); }
};

// The ground's top is at -0.5 + 0.5 = 0, so a disc of radius 0.5 rests with its centre at 0.5. The
// 150 steps give it 3 s to fall and settle.
TEST_F(Physics2DTest, DiscRestsOnTheGroundAndReportsContacts) {
    std::vector<std::string> log;
    GameObject* ground = Box("ground", {0, -0.5f}, {20, 1});
    ground->AddComponent<Recorder2D>()->log = &log;
    GameObject* disc = Disc("disc", {0, 3});
    auto* rec = disc->AddComponent<Recorder2D>();
    rec->log = &log;
    Steps(150);
    EXPECT_NEAR(disc->transform()->position().y, 0.5f, 0.02f);
    // Must stop the test when it fails, because the next lines index the first two entries. More
    // entries are allowed, and the ground's message has to come before the disc's.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "ground.CollisionEnter:disc");
    EXPECT_EQ(log[1], "disc.CollisionEnter:ground");
    EXPECT_NEAR(rec->lastNormal.y, 1.0f, 1e-3f);
    // A kinematic body keeps its place; a gravity scale of 0 floats.
    GameObject* kin = Disc("kin", {5, 3});
    // Both new discs hang above the ground, which spans x -10 to 10, so either would drop visibly
    // if gravity still acted on it.
    kin->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* floating = Disc("floating", {8, 3});
    floating->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Steps(20);
    EXPECT_FLOAT_EQ(kin->transform()->position().y, 3.0f);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 3.0f);
    // Impulses change velocity by impulse over mass.
    auto* rb = floating->GetComponent<Rigidbody2D>();
    // The floating disc is still at rest here, so an impulse of 4 on mass 2 gives 4 / 2 = 2. The
    // velocity is read after a step has applied it.
    rb->SetMass(2);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3f);
}

TEST_F(Physics2DTest, TriggersEnterAndExitOnce) {
    std::vector<std::string> log;
    // Spans x 4.5 to 5.5. The disc of radius 0.25 moves 0.1 per step, so it touches the zone from
    // about x 4.25 to 5.75 and is well past it at x 10 after 100 steps.
    GameObject* zone = Box("zone", {5, 0}, {1, 4});
    zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    zone->AddComponent<Recorder2D>()->log = &log;
    GameObject* disc = Disc("disc", {0, 0}, 0.25f);
    auto* rb = disc->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({5, 0});
    Steps(100);
    // Just the zone carries a recorder, so two entries are the full exchange; a repeated enter
    // while the disc is inside would show up here.
    EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerEnter:disc", "zone.TriggerExit:disc"}));
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-3f);
}

TEST_F(Physics2DTest, OverlapQueriesWithMasksAndShapes) {
    Box("a", {0, 0}, {2, 2}, 8);
    GameObject* ring = GameObject::Create("ring");
    ring->transform()->SetPosition({5, 0, 0});
    ring->SetLayer(9);
    ring->AddComponent<CircleCollider2D>()->SetRadius(1);
    // An L shape: concave, split into pieces.
    GameObject* ell = GameObject::Create("ell");
    ell->transform()->SetPosition({10, 0, 0});
    // Points are local to the object at x 10: the foot covers x 10 to 13 up to y 1, the upright x
    // 10 to 11 up to y 3.
    ell->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    struct Case {
        Vector2 point;
        int32_t mask;
        const char* expected;
    } cases[] = {
        {{0.5f, 0.5f}, Physics2D::AllLayers, "a"},
        {{0.5f, 0.5f}, 1 << 9, nullptr},
        {{5.7f, 0.5f}, 1 << 9, "ring"},
        {{5.9f, 0.9f}, Physics2D::AllLayers, nullptr},  // inside the box around the circle, outside it
        {{10.5f, 2.5f}, Physics2D::AllLayers, "ell"},
        {{12.0f, 2.0f}, Physics2D::AllLayers, nullptr},  // in the notch of the L
        {{12.5f, 0.5f}, Physics2D::AllLayers, "ell"},
    };
    for (const Case& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.point, c.mask);
        if (!c.expected) {
            EXPECT_EQ(hit, nullptr) << c.point.x << "," << c.point.y;
        } else {
            // Ends the test before the pointer is used on the next line.
            ASSERT_NE(hit, nullptr) << c.point.x << "," << c.point.y;
            EXPECT_EQ(hit->gameObject()->name(), c.expected);
        }
    }
    // The circle spans x 0.9 to 4.1, reaching 0.1 past the box's edge at 1 and the ring's edge at
    // 4.
    EXPECT_EQ(Physics2D::OverlapCircleAll({2.5f, 0}, 1.6f).size(), 2u);  // touches a and ring
    EXPECT_EQ(Physics2D::OverlapAreaAll({-5, -5}, {20, 5}).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapBox({12, 2}, {0.5f, 0.5f}, 0), nullptr);
    // Half the length is 1.5, so at 45 degrees the lower end drops by about 1.06 to y 0.94, under
    // the foot's top at 1.
    EXPECT_NE(Physics2D::OverlapBox({12, 2}, {0.5f, 3}, 45), nullptr);  // the turned box reaches the L
}

TEST_F(Physics2DTest, BoundsFollowTheTransformWithoutAStep) {
    GameObject* note = Box("note", {0, 0}, {40, 40});
    GameObject* target = Box("target", {100, 0}, {20, 60});
    auto* n = note->GetComponent<Collider2D>();
    auto* t = target->GetComponent<Collider2D>();
    EXPECT_FALSE(n->bounds().Intersects(t->bounds()));
    note->transform()->SetPosition({75, 10, 0});  // right edge 95 meets the target's left 90
    EXPECT_TRUE(n->bounds().Intersects(t->bounds()));
    EXPECT_TRUE(n->Overlaps(*t));
    EXPECT_NEAR(n->bounds().min().x, 55, 1e-4f);
    // Scaled parents scale the bounds.
    GameObject* parent = GameObject::Create("canvas");
    parent->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // With false the local position of 75 is kept and then halved by the parent: the note is
    // centred at 37.5 with width 20, so its right edge of 47.5 is far from the target's 90.
    note->SetParent(parent, false);
    EXPECT_NEAR(n->bounds().size().x, 20, 1e-4f);
    EXPECT_FALSE(n->bounds().Intersects(t->bounds()));
}

}  // namespace
