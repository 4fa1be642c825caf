/*
 * Checks the order and timing of the calls a behaviour receives as objects are created, switched
 * on and off, reparented and destroyed, along with the lookup and transform rules of the object
 * tree. Probe components append each call to the vector behind g_Calls, which the fixture owns; a
 * test changes the scene, runs frames and compares what Take returns. Take empties the record, so
 * a comparison covers only the calls since the Take before it, and removing one changes what the
 * next must expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

std::vector<std::string>* g_Calls = nullptr;

// Records every lifecycle call it receives as "<tag>.<call>".
class Probe : public Behaviour {
public:
    explicit Probe(std::string tag) : m_Tag(std::move(tag)) {}
    // Hooks run inside the call, after it is recorded, so whatever a hook causes is logged behind
    // the call that caused it: a.Update, then n.Awake.
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy, onEnable;

protected:
    void Rec(const char* what) {
        if (g_Calls) g_Calls->push_back(m_Tag + "." + what);
    }
    void Awake() override {
        Rec("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Rec("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        Rec("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Rec("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override {
        Rec("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationPause(bool p) override { Rec(p ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool f) override { Rec(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Rec("Quit"); }

private:
    std::string m_Tag;
};

class LifecycleTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_Calls = &calls;
    }
    void TearDown() override {
        // The pointer outlives the base teardown, so callbacks set off there are still written to
        // a living vector.
        EngineTest::TearDown();
        g_Calls = nullptr;
    }
    std::vector<std::string> Take() {
        auto c = calls;
        calls.clear();
        return c;
    }
    std::vector<std::string> calls;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, AddComponentOnActiveObjectWakesBeforeReturnAndStartsNextFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForFirstActivationAndAwakesOnce) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    Frames(2);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    // Off and on again before any frame has run: Awake is not repeated, and Start is still owed,
    // so the frame below gives it once.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
}

// Calls go down the tree parent first, both waking and sleeping. b was switched off itself, so
// waking root leaves it asleep; a is off only through root, so its activeSelf stays true while
// activeInHierarchy is false.
TEST_F(LifecycleTest, ActivationCascadesPreOrderAndSkipsInactiveChildren) {
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    GameObject* a = GameObject::Create("a", root);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", root);
    b->SetActive(false);
    root->AddComponent<Probe>("root");
    a->AddComponent<Probe>("a");
    a1->AddComponent<Probe>("a1");
    b->AddComponent<Probe>("b");
    EXPECT_FALSE(a1->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(a1->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(Take(), (V{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable"}));
    root->SetActive(false);
    EXPECT_EQ(Take(), (V{"root.OnDisable", "a.OnDisable", "a1.OnDisable"}));
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());
}

TEST_F(LifecycleTest, UpdatesFollowCreationOrderAndDisabledBehavioursSkip) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Probe>("a");
    auto* pb = b->AddComponent<Probe>("b");
    Frames(1);
    Take();
    pb->SetEnabled(false);
    EXPECT_EQ(Take(), (V{"b.OnDisable"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate"}));
    // b.OnEnable is recorded by this call, before the frame, so it leads the list. Start does not
    // come again, and b takes its old place behind a.
    pb->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (V{"b.OnEnable", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* a = GameObject::Create("a");
    auto* pa = a->AddComponent<Probe>("a");
    bool added = false;
    pa->onUpdate = [&](Probe& p) {
        if (!added) {
            added = true;
            p.gameObject()->AddComponent<Probe>("n");
        }
    };
    Frames(1);
    // n wakes in the middle of a's Update but gets neither Start nor LateUpdate in this frame. In
    // the next, n.Start comes before a.Update, as starts run ahead of the update pass.
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"n.Start", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsNullAtOnceAndCallsBackAtFrameEnd) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    auto* pr = root->AddComponent<Probe>("root");
    child->AddComponent<Probe>("child");
    Frames(1);
    Take();
    // Taken while the objects live, because the raw pointers must not be used after the frame.
    // Destroying root has to empty the Refs to its component and its child as well.
    Ref<GameObject> rootRef = root;
    Ref<Probe> probeRef = pr;
    Ref<GameObject> childRef = child;
    GameObject* other = GameObject::Create("other");
    auto* po = other->AddComponent<Probe>("other");
    po->onUpdate = [&](Probe&) { Destroy(root); };
    Frames(1);
    // Destroyed during other's Update: no further calls this frame, callbacks at the end.
    auto c = Take();
    // root and child have had their Update before other destroys root, so only the tail is
    // compared. The size check keeps end() - 4 inside the vector.
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(c.end() - 4, c.end()),
              (V{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("root"), nullptr);
}

TEST_F(LifecycleTest, DestroyLeavesParentAndFindsAtOnce) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    Ref<GameObject> ref = child;
    // No frame has run when the checks below are made: the object is already out of its parent's
    // list, out of Find and null to a Ref.
    Destroy(child);
    EXPECT_FALSE(ref);
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_EQ(root->transform()->Find("child"), nullptr);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateRunsCallbacksInside) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>("a");
    Take();
    DestroyImmediate(a);
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyComponentOnlyAndNeverAwokenGetsNoOnDestroy) {
    GameObject* a = GameObject::Create("a");
    auto* p = a->AddComponent<Probe>("a");
    Take();
    // Lookup stops finding the component at once, while its callbacks wait for the end of the
    // frame. The object itself stays valid.
    Destroy(p);
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(IsValid(a));

    GameObject* sleeping = GameObject::Create("s");
    sleeping->SetActive(false);
    sleeping->AddComponent<Probe>("s");
    // s never woke, so there is no Awake or OnEnable to pair with and it goes without a callback.
    Destroy(sleeping);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DelayedDestroy) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> ref = a;
    Destroy(a, 1.0f);
    // 20 steps of 0.04 s stay short of the 1 s delay; six more make 26 * 0.04 = 1.04 s, just past
    // it, so the test does not rest on rounding at the 25th step.
    Frames(20, 0.04f);  // 0.8 s
    EXPECT_TRUE(ref);
    Frames(6, 0.04f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ApplicationReportsReachActiveObjectsOnly) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Probe>("a");
    b->AddComponent<Probe>("b");
    b->SetActive(false);
    Take();
    rt().ReportPause(true);
    rt().ReportFocus(false);
    EXPECT_EQ(Take(), (V{"a.Pause(true)", "a.Focus(false)"}));
    // Quit goes to active objects alone. b had its OnDisable when it was switched off, so only
    // OnDestroy is left for it; no frame has run, so neither Probe has started.
    rt().Shutdown();
    EXPECT_EQ(Take(), (V{"a.Quit", "a.OnDisable", "a.OnDestroy", "b.OnDestroy"}));  // b woke before it slept
}

TEST_F(LifecycleTest, FindAndTreeOperations) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    GameObject* b2 = GameObject::Create("b", a);
    a->SetActive(false);
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());  // sees inactive, first match
    EXPECT_EQ(root->transform()->Find("a/c"), nullptr);
    EXPECT_EQ(root->transform()->Find("b"), nullptr);  // relative, not recursive
    EXPECT_EQ(b2->transform()->GetSiblingIndex(), 1);
    // Both children are named b, so sibling order decides which one a path finds.
    b2->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->Find("a/b"), b2->transform());
    EXPECT_EQ(GameObject::Find("b"), nullptr);  // global find sees active objects only
    a->SetActive(true);
    EXPECT_EQ(GameObject::Find("root/a"), a);

    // Reparenting to an inactive parent deactivates; back to root reactivates.
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Probe>("c");
    a->SetActive(false);
    c->transform()->SetParent(a->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    c->transform()->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
    // The first pair comes from AddComponent, the OnDisable from moving under the inactive a, the
    // last OnEnable from moving back to the root.
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, WorldPositionFollowsParents) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 1});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* c = GameObject::Create("c", p);
    c->transform()->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns 90 degrees
    // about z to (0, 2, 0) and moves by 10 to (10, 2, 0).
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Passing true keeps the world pose, so the local values take over what the parent gave:
    // position (10, 2) and scale 2.
    c->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform()->localPosition().x, 10, 1e-4);
    EXPECT_NEAR(c->transform()->localPosition().y, 2, 1e-4);
    EXPECT_NEAR(c->transform()->localScale().x, 2, 1e-4);
}

TEST_F(LifecycleTest, TransformSubclassReplacesTransform) {
    struct Rect2 : Transform {};
    GameObject* go = GameObject::Create("r");
    go->transform()->SetLocalPosition({3, 4, 0});
    // An object has one transform: the added subclass takes the place of the first and its local
    // position, so the component count stays 1 and a transform pointer fetched earlier is out of
    // date.
    auto* rt2 = go->AddComponent<Rect2>();
    EXPECT_EQ(go->transform(), rt2);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{3, 4, 0}));
    EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(LifecycleTest, FindObjectOfTypeAndComponentsInChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    auto* p = child->AddComponent<Probe>("x");
    EXPECT_EQ(FindObjectOfType<Probe>(), p);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), p);
    // Both lookups skip inactive objects by default; passing true to GetComponentInChildren
    // includes them.
    child->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
}

}  // namespace
