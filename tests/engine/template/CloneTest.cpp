/*
 * Checks that Instantiate copies a GameObject with its whole subtree, and that the copy stands on
 * its own. The component types declared here are registered with TypeRegistry, which decides what
 * a copy carries over: registered fields, properties with a getter and persistent listeners.
 * MakePanel builds the original most tests copy, with references that point both into the panel
 * and out of it, so that remapping can be told from plain copying. Lifecycle calls go into a
 * static list shared by all holders, which has to be cleared right before the step under test.
 */
#include <gtest/gtest.h>

#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/template/Template.h"
#include "engine/template/TypeRegistry.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Target for listeners and references. Each call is noted with its argument, so a test can tell
// which leaf was reached and with what; calls is not registered, so a copy starts with an empty
// list.
struct CloneLeaf : Behaviour {
    int32_t m_Id = 0;
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
};

// Deliberately kept out of RegisterCloneTypes, to show what a copy does with a component the
// registry does not know.
struct Unregistered : Component {};

struct CloneHolder : Behaviour {
    int32_t m_Count = 0;
    std::string m_Label;
    std::vector<int32_t> m_Numbers;
    std::shared_ptr<Sprite> m_Icon;
    // MakePanel points m_Inner into the panel and m_Outer out of it; m_Gone is for an object
    // destroyed before the copy is made.
    Ref<GameObject> m_Inner, m_Outer, m_Gone;
    CloneLeaf* m_Leaf = nullptr;
    Transform* m_Child = nullptr;
    // The field is registered although the type it points to is not, so the copy has to decide
    // what to do with a pointer to a component it leaves out.
    Unregistered* m_Plain = nullptr;
    std::vector<Ref<CloneLeaf>> m_Leaves;
    std::vector<GameObject*> m_Objects;
    PersistentEvent<> onPing;
    PersistentEvent<int> onValue;

    // A property with a getter is copied; one without keeps its default.
    void SetTitle(std::string t) { m_Title = "[" + t + "]"; }
    // Takes off the brackets SetTitle adds: "[title]" has 7 characters, and substr(1, 5) gives
    // "title". Getter and setter therefore undo each other, and a value copied through both keeps
    // a single pair of brackets. m_Title must hold at least "[]", or size() - 2 would wrap around.
    std::string title() const { return m_Title.substr(1, m_Title.size() - 2); }
    void SetHint(std::string h) { m_Hint = std::move(h); }
    std::string m_Title = "[]", m_Hint = "default";

    int runtimeOnly = 0;  // not registered: never copied

    // What the lifecycle calls saw.
    static inline std::vector<std::string> order;
    std::string awakeLabel, awakeRoot;
    bool awakeInnerSet = false;

protected:
    // Takes a snapshot of the fields and the root's name at this moment. A field filled in only
    // after waking would look right later but would be missing here.
    void Awake() override {
        awakeLabel = m_Label;
        awakeRoot = transform()->root()->gameObject()->name();
        awakeInnerSet = static_cast<bool>(m_Inner);
        order.push_back("Awake:" + gameObject()->name());
    }
    void OnEnable() override { order.push_back("OnEnable:" + gameObject()->name()); }
};

void RegisterCloneTypes() {
    // SetUp calls this before each test while the registry lives as long as the process, so only
    // the first call registers.
    if (TypeRegistry::Of<CloneHolder>()) return;
    TypeRegistry::Register<CloneLeaf>("CloneLeaf")
        .Field("m_Id", &CloneLeaf::m_Id)
        .Method("Ping", &CloneLeaf::Ping)
        .Method("Count", &CloneLeaf::Count);
    // runtimeOnly and the awake snapshots are left out on purpose. m_Hint gets a setter but no
    // getter, so its value cannot be read from an original.
    TypeRegistry::Register<CloneHolder>("CloneHolder")
        .Field("m_Count", &CloneHolder::m_Count)
        .Field("m_Label", &CloneHolder::m_Label)
        .Field("m_Numbers", &CloneHolder::m_Numbers)
        .Field("m_Icon", &CloneHolder::m_Icon)
        .Field("m_Inner", &CloneHolder::m_Inner)
        .Field("m_Outer", &CloneHolder::m_Outer)
        .Field("m_Gone", &CloneHolder::m_Gone)
        .Field("m_Leaf", &CloneHolder::m_Leaf)
        .Field("m_Child", &CloneHolder::m_Child)
        .Field("m_Plain", &CloneHolder::m_Plain)
        .Field("m_Leaves", &CloneHolder::m_Leaves)
        .Field("m_Objects", &CloneHolder::m_Objects)
        .Field("onPing", &CloneHolder::onPing)
        .Field("onValue", &CloneHolder::onValue)
        .Property("m_Title", &CloneHolder::SetTitle, &CloneHolder::title)
        .Property("m_Hint", &CloneHolder::SetHint);
}

class CloneTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterCloneTypes();
        // Drops what the holders of an earlier test in the same process left in the static list.
        CloneHolder::order.clear();
    }

    // panel
    //   holder (CloneHolder)
    //   list (inactive)
    //     leaf_a (CloneLeaf 1)
    //     leaf_b (CloneLeaf 2, disabled)
    // plus "outside" with a CloneLeaf, not part of the panel.
    GameObject* MakePanel() {
        // A root of its own, so references to it lead out of the tree being copied.
        outside = GameObject::Create("outside");
        outsideLeaf = outside->AddComponent<CloneLeaf>();
        panel = GameObject::Create("panel");
        // Comes before the holder is added, so that building the panel runs no Awake and leaves
        // the order list empty.
        panel->SetActive(false);  // built quietly, as a hidden element template
        panel->SetTag("Row");
        panel->SetLayer(5);
        panel->transform()->SetLocalPosition({1, 2, 3});
        panel->transform()->SetLocalEulerAngles({0, 0, 90});
        panel->transform()->SetLocalScale({2, 2, 1});
        GameObject* holderGo = GameObject::Create("holder", panel);
        holder = holderGo->AddComponent<CloneHolder>();
        GameObject* list = GameObject::Create("list", panel);
        list->SetActive(false);
        list->transform()->SetLocalPosition({0, -10, 0});
        leafA = GameObject::Create("leaf_a", list)->AddComponent<CloneLeaf>();
        leafA->m_Id = 1;
        leafB = GameObject::Create("leaf_b", list)->AddComponent<CloneLeaf>();
        leafB->m_Id = 2;
        leafB->SetEnabled(false);

        holder->m_Count = 7;
        holder->m_Label = "名字";
        holder->m_Numbers = {3, 1, 2};
        // 4 x 4 pixels of 4 bytes each make the 64 bytes.
        auto tex = std::make_shared<Texture2D>("sheet", 4, 4, std::vector<uint8_t>(64, 255));
        holder->m_Icon = std::make_shared<Sprite>("icon", tex, Rect(0, 0, 2, 2));
        holder->m_Inner = list;
        holder->m_Outer = outside;
        holder->m_Leaf = leafA;
        holder->m_Child = list->transform();
        // Inside, outside, inside: a copy that treated the list as a whole, or changed its order,
        // would show up.
        holder->m_Leaves = {Ref<CloneLeaf>(leafA), Ref<CloneLeaf>(outsideLeaf), Ref<CloneLeaf>(leafB)};
        // Holds the panel itself, which must become the copy's root, and an empty entry, which
        // must keep its place.
        holder->m_Objects = {panel, outside, nullptr, leafB->gameObject()};
        holder->SetTitle("title");
        holder->SetHint("hint");
        holder->runtimeOnly = 9;
        return panel;
    }

    GameObject* panel = nullptr;
    GameObject* outside = nullptr;
    CloneHolder* holder = nullptr;
    CloneLeaf *leafA = nullptr, *leafB = nullptr, *outsideLeaf = nullptr;
};

TEST_F(CloneTest, CopiesTheWholeSubtreeWithInactiveChildren) {
    MakePanel();
    GameObject* parent = GameObject::Create("parent");
    GameObject* copy = Instantiate(panel, parent);
    ASSERT_TRUE(copy);
    // Without a name given, the copy is called after the original with "(Clone)" added; children
    // keep their plain names, as the lookups below rely on.
    EXPECT_EQ(copy->name(), "panel(Clone)");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_FALSE(copy->activeSelf());  // as the original
    EXPECT_EQ(copy->tag(), "Row");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(copy->transform()->localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 1));

    ASSERT_EQ(copy->childCount(), 2u);
    GameObject* list = copy->FindChild("list");
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->activeSelf());
    // The list was never given a tag, so the panel's "Row" must not spread to its children.
    EXPECT_EQ(list->tag(), "Untagged");
    EXPECT_EQ(list->transform()->localPosition(), Vector3(0, -10, 0));
    ASSERT_EQ(list->childCount(), 2u);
    auto* a = list->FindChild("leaf_a")->GetComponent<CloneLeaf>();
    auto* b = list->FindChild("leaf_b")->GetComponent<CloneLeaf>();
    ASSERT_TRUE(a && b);
    // A component of the copy's own, though its values match the original's.
    EXPECT_NE(a, leafA);
    EXPECT_EQ(a->m_Id, 1);
    EXPECT_EQ(b->m_Id, 2);
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(b->enabled());

    // Values copied, runtime state not; a property without a getter keeps its default.
    auto* h = copy->FindChild("holder")->GetComponent<CloneHolder>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->m_Count, 7);
    EXPECT_EQ(h->m_Label, "名字");
    EXPECT_EQ(h->m_Numbers, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(h->m_Icon, holder->m_Icon);  // assets are shared
    EXPECT_EQ(h->title(), "title");
    // The original was given "hint", but with no getter registered there is nothing to read it
    // with.
    EXPECT_EQ(h->m_Hint, "default");
    EXPECT_EQ(h->runtimeOnly, 0);

    // The original is untouched; a given name names the root.
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(panel->childCount(), 2u);
    EXPECT_EQ(Instantiate(panel, parent, "row 2")->name(), "row 2");
    // Both copies made so far, the unnamed one and "row 2".
    EXPECT_EQ(parent->childCount(), 2u);
}

TEST_F(CloneTest, InnerReferencesPointAtTheCopyOuterOnesStay) {
    MakePanel();
    GameObject* gone = GameObject::Create("gone");
    holder->m_Gone = gone;
    // Destroyed at once and not at the end of the frame, so m_Gone already refers to a dead object
    // when the copy is made; the copy's reference comes out empty.
    DestroyImmediate(gone);
    GameObject* copy = Instantiate(panel);
    auto* h = copy->FindChild("holder")->GetComponent<CloneHolder>();
    GameObject* list = copy->FindChild("list");
    auto* a = copy->FindChild("list/leaf_a")->GetComponent<CloneLeaf>();
    auto* b = copy->FindChild("list/leaf_b")->GetComponent<CloneLeaf>();

    // References into the panel lead to the matching object of the copy, those out of it to the
    // same object as before. The two kinds sit side by side in one holder, so neither rule can
    // pass by applying to everything.
    EXPECT_EQ(h->m_Inner.get(), list);
    EXPECT_EQ(h->m_Outer.get(), outside);
    EXPECT_EQ(h->m_Gone.get(), nullptr);
    EXPECT_EQ(h->m_Leaf, a);
    EXPECT_EQ(h->m_Child, list->transform());
    // Lists: each entry on its own, order and empty entries kept.
    ASSERT_EQ(h->m_Leaves.size(), 3u);
    EXPECT_EQ(h->m_Leaves[0].get(), a);
    EXPECT_EQ(h->m_Leaves[1].get(), outsideLeaf);
    EXPECT_EQ(h->m_Leaves[2].get(), b);
    // The panel maps to the copy's root and leaf_b's object to its counterpart, while outside and
    // the null entry stay as they are.
    EXPECT_EQ(h->m_Objects, (std::vector<GameObject*>{copy, outside, nullptr, b->gameObject()}));
    // The original's references are its own.
    EXPECT_EQ(holder->m_Leaf, leafA);
    EXPECT_EQ(holder->m_Objects[0], panel);
}

TEST_F(CloneTest, PersistentListenersAreRemappedRuntimeOnesAreNot) {
    MakePanel();
    const TypeInfo* leafType = TypeRegistry::Of<CloneLeaf>();
    holder->onPing.AddPersistentCall({Ref<Component>(leafA), leafType->FindMethod("Ping"), {}, false});
    holder->onPing.AddPersistentCall({Ref<Component>(outsideLeaf), leafType->FindMethod("Ping"), {}, false});
    // With the last value true, the listener receives the argument of Invoke: Invoke(42) below is
    // noted as "Count:42".
    holder->onValue.AddPersistentCall({Ref<Component>(leafB), leafType->FindMethod("Count"), {}, true});
    int runtimeCalls = 0;
    // Added in code and not as a persistent call, so it belongs to the original's event alone.
    holder->onPing.AddListener([&] { ++runtimeCalls; });

    GameObject* copy = Instantiate(panel);
    auto* h = copy->FindChild("holder")->GetComponent<CloneHolder>();
    auto* a = copy->FindChild("list/leaf_a")->GetComponent<CloneLeaf>();
    auto* b = copy->FindChild("list/leaf_b")->GetComponent<CloneLeaf>();
    ASSERT_EQ(h->onPing.GetPersistentEventCount(), 2u);
    EXPECT_EQ(h->onPing.GetPersistentTarget(0), a);
    EXPECT_EQ(h->onPing.GetPersistentTarget(1), outsideLeaf);
    EXPECT_EQ(h->onPing.GetPersistentMethodName(0), "Ping");

    h->onPing.Invoke();
    h->onValue.Invoke(42);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(outsideLeaf->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(b->calls, (std::vector<std::string>{"Count:42"}));
    // The copy's events must not reach the original's leaves. Only outsideLeaf is shared, as a
    // target of both.
    EXPECT_TRUE(leafA->calls.empty());
    EXPECT_TRUE(leafB->calls.empty());
    EXPECT_EQ(runtimeCalls, 0);
    // The original still has its own listeners: the runtime one now runs for the first time, and
    // so does the call to leafA.
    holder->onPing.Invoke();
    EXPECT_EQ(runtimeCalls, 1);
    EXPECT_EQ(leafA->calls.size(), 1u);
}

TEST_F(CloneTest, UnregisteredComponentIsLeftOutWithOneWarning) {
    MakePanel();
    // One of these on each leaf: two components are left out, yet the type is warned about once
    // per copy.
    holder->m_Plain = leafA->gameObject()->AddComponent<Unregistered>();
    leafB->gameObject()->AddComponent<Unregistered>();
    GameObject* copy = Instantiate(panel);
    EXPECT_EQ(copy->FindChild("list/leaf_a")->GetComponent<Unregistered>(), nullptr);
    EXPECT_EQ(copy->FindChild("list/leaf_b")->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(copy->FindChild("list/leaf_a")->GetComponent<CloneLeaf>());  // the rest is there
    EXPECT_EQ(m_Log->Count("Unregistered"), 1u);
    EXPECT_TRUE(m_Log->Contains(LogType::Warning, "is not a registered type"));
    // The copy never points back into its original.
    EXPECT_EQ(copy->FindChild("holder")->GetComponent<CloneHolder>()->m_Plain, nullptr);

    // One outside the copied tree stays.
    m_Log->Clear();
    // Outside the panel the component is not copied at all, so the copy can share the pointer. The
    // leaves still carry theirs, which is why the warning appears again after the log was cleared.
    auto* outer = outside->AddComponent<Unregistered>();
    holder->m_Plain = outer;
    copy = Instantiate(panel);
    EXPECT_EQ(copy->FindChild("holder")->GetComponent<CloneHolder>()->m_Plain, outer);
    EXPECT_EQ(m_Log->Count("Unregistered"), 1u);  // again once for this copy
}

TEST_F(CloneTest, WakesPreOrderWithFieldsSetAndTheRootNamed) {
    MakePanel();
    // A second holder deeper down, and one on an inactive child that must not wake.
    GameObject* deep = GameObject::Create("deep", panel->FindChild("holder"));
    deep->AddComponent<CloneHolder>()->m_Label = "deep";
    panel->FindChild("list/leaf_a")->AddComponent<CloneHolder>();
    // Wakes the original's own holders, whose entries are cleared next, so that the list then
    // shows the copy alone.
    panel->SetActive(true);
    CloneHolder::order.clear();

    GameObject* parent = GameObject::Create("parent");
    GameObject* copy = Instantiate(panel, parent, "row");
    // A parent comes before its child, and each object finishes Awake and OnEnable before the next
    // begins. The holder on leaf_a is missing because the list above it is inactive.
    EXPECT_EQ(CloneHolder::order,
              (std::vector<std::string>{"Awake:holder", "OnEnable:holder", "Awake:deep", "OnEnable:deep"}));
    auto* h = copy->FindChild("holder")->GetComponent<CloneHolder>();
    EXPECT_EQ(h->awakeLabel, "名字");
    EXPECT_EQ(h->awakeRoot, "parent");  // placed under its parent before waking
    EXPECT_TRUE(h->awakeInnerSet);
    EXPECT_EQ(copy->FindChild("holder/deep")->GetComponent<CloneHolder>()->awakeLabel, "deep");

    // Under a parent of its own the root is named before anything wakes.
    CloneHolder::order.clear();
    // The panel is active by now, so this holder wakes as it is added, before its label is set.
    // Those entries are cleared, and the "root" label seen below can only come from the copy's
    // fields being set ahead of its Awake.
    auto* rootHolder = panel->AddComponent<CloneHolder>();
    rootHolder->m_Label = "root";
    CloneHolder::order.clear();
    GameObject* loose = Instantiate(panel, nullptr, "loose");
    ASSERT_FALSE(CloneHolder::order.empty());
    EXPECT_EQ(CloneHolder::order.front(), "Awake:loose");
    EXPECT_EQ(loose->GetComponent<CloneHolder>()->awakeRoot, "loose");
    EXPECT_EQ(loose->GetComponent<CloneHolder>()->awakeLabel, "root");
}

TEST_F(CloneTest, AnInactiveOriginalGivesAnInactiveCopyThatWakesOnActivation) {
    MakePanel();
    GameObject* parent = GameObject::Create("parent");
    GameObject* copy = Instantiate(panel, parent);
    // The parent is active, so only the copied inactive flag keeps the holder asleep.
    EXPECT_TRUE(CloneHolder::order.empty());
    copy->SetActive(true);
    EXPECT_EQ(CloneHolder::order, (std::vector<std::string>{"Awake:holder", "OnEnable:holder"}));
    EXPECT_EQ(copy->FindChild("holder")->GetComponent<CloneHolder>()->awakeLabel, "名字");

    // Active itself under an inactive parent: the copy under an active parent wakes.
    CloneHolder::order.clear();
    // Here the item's own flag is on and only its parent hides it. The copy takes over the item's
    // flag and not the parent's state, so it wakes as soon as it sits under an active parent.
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* item = GameObject::Create("item", hidden);
    item->AddComponent<CloneHolder>();
    EXPECT_TRUE(CloneHolder::order.empty());
    GameObject* shown = Instantiate(item, parent);
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_EQ(CloneHolder::order, (std::vector<std::string>{"Awake:item(Clone)", "OnEnable:item(Clone)"}));
    EXPECT_FALSE(item->activeInHierarchy());
}

TEST_F(CloneTest, LocalOrWorldPlacement) {
    GameObject* from = GameObject::Create("from");
    from->transform()->SetLocalPosition({10, 0, 0});
    from->transform()->SetLocalScale({2, 2, 2});
    GameObject* item = GameObject::Create("item", from);
    item->transform()->SetLocalPosition({1, 1, 0});
    GameObject* to = GameObject::Create("to");
    to->transform()->SetLocalPosition({-5, 0, 0});

    GameObject* local = Instantiate(item, to);
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 1, 0));
    // The local position is kept and the new parent's added: -5 + 1 = -4, and 0 + 1 = 1.
    EXPECT_EQ(local->transform()->position(), Vector3(-4, 1, 0));

    // With the last argument true the world placement is kept instead. The item's comes from a
    // parent at x 10 with scale 2: 10 + 2 * 1 = 12 and 2 * 1 = 2. The scale stays 2 although the
    // new parent has scale 1.
    GameObject* world = Instantiate(item, to, {}, true);
    EXPECT_EQ(world->transform()->position(), item->transform()->position());
    EXPECT_EQ(world->transform()->position(), Vector3(12, 2, 0));
    EXPECT_EQ(world->transform()->lossyScale(), Vector3(2, 2, 2));

    // Into the original's own subtree: the copy is made first, then placed.
    GameObject* nested = Instantiate(from, item);
    EXPECT_EQ(nested->parent(), item);
    // Had the copy been placed before its children were gathered, it would contain itself; an item
    // without children shows it does not.
    EXPECT_EQ(nested->FindChild("item")->childCount(), 0u);
}

TEST_F(CloneTest, NothingToCopyOrNowhereToPutIt) {
    EXPECT_EQ(Instantiate(nullptr), nullptr);
    GameObject* go = GameObject::Create("go");
    GameObject* parent = GameObject::Create("parent");
    Destroy(parent);  // dead at once, gone at the end of the frame
    EXPECT_EQ(Instantiate(go, parent), nullptr);
    Destroy(go);
    EXPECT_EQ(Instantiate(go), nullptr);
    // Each of the three refused copies logs one error: a null original, a destroyed parent and a
    // destroyed original.
    EXPECT_EQ(m_Log->errors().size(), 3u);
}

TEST_F(CloneTest, ACopyOfATemplateInstanceMatchesASecondInstance) {
    // Templates stay as they were; a copy of their instance holds what they set.
    auto tpl = Template::Parse("row", R"({"name": "row", "active": false,
        "components": [{"type": "CloneHolder", "fields": {"m_Label": "x", "m_Inner": "list/leaf",
            "m_Title": "t", "onPing": [{"target": "list/leaf", "type": "CloneLeaf", "method": "Ping"}]}}],
        "children": [{"name": "list", "children": [{"name": "leaf", "components": [{"type": "CloneLeaf"}]}]}]})",
                               nullptr, nullptr);
    ASSERT_TRUE(tpl);
    // The root is inactive in the template, so neither the instance nor its copy wakes here.
    GameObject* instance = tpl->Instantiate();
    GameObject* copy = Instantiate(instance, nullptr, "row 2");
    auto* h = copy->GetComponent<CloneHolder>();
    EXPECT_EQ(h->m_Label, "x");
    // The template's "t" is stored as "[t]" by the setter and must not gain a second pair of
    // brackets in the copy.
    EXPECT_EQ(h->title(), "t");
    EXPECT_EQ(h->m_Inner.get(), copy->FindChild("list/leaf"));
    // The template named the target by path. In the copy the call has to reach the copy's leaf,
    // and the instance's leaf must stay uncalled.
    h->onPing.Invoke();
    EXPECT_EQ(copy->FindChild("list/leaf")->GetComponent<CloneLeaf>()->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_TRUE(instance->FindChild("list/leaf")->GetComponent<CloneLeaf>()->calls.empty());
}

}  // namespace
