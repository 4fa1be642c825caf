/*
 * Turns JSON templates into live objects and checks what arrives: field values, references,
 * events, wake order, and the messages for bad input. Template::Parse reads the text and looks up
 * assets through a resolver, Instantiate builds the tree, and the Probe and Target components
 * record what reached them. Component types have to be registered before a template may name them,
 * so the fixture registers them ahead of each test. The first two tests share the large kWindow
 * template, and the others use short inline JSON or the registry alone.
 */
#include <gtest/gtest.h>

#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/template/Template.h"
#include "engine/template/TypeRegistry.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// The values are spelled out because the template stores the mode as a number: 2 has to arrive as
// C.
enum class Mode { A = 0, B = 1, C = 2 };

// Each method logs its name and argument as text, so one comparison checks the order of calls and
// the arguments together: Count(42) leaves "Count:42".
struct Target : Behaviour {
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Say(std::string s) { calls.push_back("Say:" + s); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
};

// The defaults given here differ from what kWindow supplies (false against true, 0 against -7, A
// against 2), so a field that was never written fails its check.
struct Probe : Behaviour {
    bool m_Flag = false;
    int32_t m_Int = 0;
    float m_Float = 0;
    std::string m_Text;
    Vector2 m_V2;
    Vector3 m_V3;
    Vector4 m_V4;
    Color m_Color;
    Rect m_Rect;
    Mode m_Mode = Mode::A;
    std::vector<int32_t> m_Ints;
    std::vector<std::string> m_Names;
    std::vector<bool> m_Bools;
    Ref<GameObject> m_Other;
    Target* m_Target = nullptr;
    Transform* m_Child = nullptr;
    std::shared_ptr<Sprite> m_Sprite;
    std::vector<std::shared_ptr<Sprite>> m_Sprites;
    PersistentEvent<> onClick;
    PersistentEvent<int> onValue;
    std::string m_Set;
    // The prefix shows that the value came in through the setter: a plain write of "x" would not
    // give "set:x".
    void SetThing(std::string s) { m_Set = "set:" + s; }

    // What Awake saw: fields already set, root already named.
    std::string awakeText, awakeRoot;
    bool awakeOtherSet = false;
    // Static, so wake-ups of different objects land in one list and their relative order can be
    // compared. It outlives a single test, so SetUp empties it.
    static inline std::vector<std::string> order;

protected:
    void Awake() override {
        // These copies are taken during Awake because the fields look the same after Instantiate
        // returns, whether they were set before or after waking.
        awakeText = m_Text;
        awakeRoot = transform()->root()->gameObject()->name();
        awakeOtherSet = static_cast<bool>(m_Other);
        order.push_back("Awake:" + gameObject()->name());
    }
    void OnEnable() override { order.push_back("OnEnable:" + gameObject()->name()); }
};

// Adds nothing of its own. Button carries this type while the template's field and calls ask for
// Target, so both lookups have to accept a derived type.
struct DerivedTarget : Target {};

// The strings are the names that templates use. Registering the same type again under its name
// returns the existing entry, as the last test checks.
void RegisterTestTypes() {
    TypeRegistry::Register<Target>("Target")
        .Method("Ping", &Target::Ping)
        .Method("Say", &Target::Say)
        .Method("Count", &Target::Count);
    // The base is given by its registered name. It is what lets a method lookup on DerivedTarget
    // reach Ping, Say and Count.
    TypeRegistry::Register<DerivedTarget>("DerivedTarget").Base("Target");
    // All entries but the last bind a JSON name to a member. "thing" has no member behind it: its
    // value is handed to SetThing.
    TypeRegistry::Register<Probe>("Probe")
        .Field("m_Flag", &Probe::m_Flag)
        .Field("m_Int", &Probe::m_Int)
        .Field("m_Float", &Probe::m_Float)
        .Field("m_Text", &Probe::m_Text)
        .Field("m_V2", &Probe::m_V2)
        .Field("m_V3", &Probe::m_V3)
        .Field("m_V4", &Probe::m_V4)
        .Field("m_Color", &Probe::m_Color)
        .Field("m_Rect", &Probe::m_Rect)
        .Field("m_Mode", &Probe::m_Mode)
        .Field("m_Ints", &Probe::m_Ints)
        .Field("m_Names", &Probe::m_Names)
        .Field("m_Bools", &Probe::m_Bools)
        .Field("m_Other", &Probe::m_Other)
        .Field("m_Target", &Probe::m_Target)
        .Field("m_Child", &Probe::m_Child)
        .Field("m_Sprite", &Probe::m_Sprite)
        .Field("m_Sprites", &Probe::m_Sprites)
        .Field("onClick", &Probe::onClick)
        .Field("onValue", &Probe::onValue)
        .Property("thing", &Probe::SetThing);
}

class TemplateTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
        Probe::order.clear();
        // 4 x 4 pixels at four bytes each make the 64 bytes.
        auto tex = std::make_shared<Texture2D>("sheet", 4, 4, std::vector<uint8_t>(64, 255));
        icon = std::make_shared<Sprite>("icon_a", tex, Rect(0, 0, 2, 2));
        // "sprite:icon_a" reaches this as kind "sprite" and name "icon_a". Null is the answer for
        // an asset that is not found. The lambda reads icon through the fixture, and templates get
        // a pointer to the resolver, so both are members that live as long as the test.
        resolver = [this](std::string_view kind, std::string_view name) -> AssetPtr {
            if (kind == "sprite" && name == "icon_a") return icon;
            return nullptr;
        };
    }
    std::shared_ptr<Sprite> icon;
    AssetResolver resolver;
};

// Paths start below the template's root, so "Panel/Button" leaves out the window's own name. They
// point at children that appear later in the text, so they can only be resolved once the whole
// tree exists. Hidden has a Probe too, which would show up in Probe::order if an inactive object
// woke.
const char* kWindow = R"({
  "name": "window_test",
  "components": [{"type": "Probe", "fields": {
      "m_Flag": true, "m_Int": -7, "m_Float": 2.5, "m_Text": "你好",
      "m_V2": [1, 2], "m_V3": [1, 2, 3], "m_V4": [1, 2, 3, 4],
      "m_Color": "#FF000080", "m_Rect": [1, 2, 30, 40], "m_Mode": 2,
      "m_Ints": [3, 1, 2], "m_Names": ["a", "b"], "m_Bools": [true, false, true],
      "m_Other": "Panel/Button", "m_Target": "Panel/Button", "m_Child": "Panel",
      "m_Sprite": "sprite:icon_a", "m_Sprites": ["sprite:icon_a", "sprite:missing"],
      "thing": "x",
      "onClick": [{"target": "Panel/Button", "type": "Target", "method": "Ping"},
                  {"target": "Panel/Button", "type": "Target", "method": "Say", "arg": "hi"}],
      "onValue": [{"target": "Panel/Button", "type": "Target", "method": "Count", "dynamic": true}]
  }}],
  "children": [{"name": "Panel", "position": [5, 6, 0], "children": [
      {"name": "Button", "components": [{"type": "DerivedTarget"}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}]}]
})";

TEST_F(TemplateTest, InstantiateSetsEveryFieldKindBeforeAwake) {
    std::string error;
    auto tpl = Template::Parse("window_test", kWindow, &resolver, &error);
    ASSERT_TRUE(tpl) << error;
    // The name given here replaces the one in the JSON. The next test leaves it out and gets
    // "window_test".
    GameObject* go = tpl->Instantiate(nullptr, "window_renamed");
    ASSERT_TRUE(go);
    auto* p = go->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(go->name(), "window_renamed");
    EXPECT_EQ(p->awakeRoot, "window_renamed");  // named before components woke
    EXPECT_EQ(p->awakeText, "你好");
    // The reference points at a grandchild, so true here means the children were built and linked
    // before the root woke.
    EXPECT_TRUE(p->awakeOtherSet);
    EXPECT_TRUE(p->m_Flag);
    EXPECT_EQ(p->m_Int, -7);
    EXPECT_FLOAT_EQ(p->m_Float, 2.5f);
    EXPECT_EQ(p->m_V2.y, 2);
    EXPECT_EQ(p->m_V3.z, 3);
    EXPECT_EQ(p->m_V4.w, 4);
    EXPECT_FLOAT_EQ(p->m_Color.r, 1.0f);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(p->m_Color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->m_Rect.height, 40);
    EXPECT_EQ(p->m_Mode, Mode::C);
    EXPECT_EQ(p->m_Ints, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(p->m_Names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p->m_Bools, (std::vector<bool>{true, false, true}));
    GameObject* button = go->FindChild("Panel/Button");
    ASSERT_TRUE(button);
    EXPECT_EQ(p->m_Other.get(), button);
    EXPECT_EQ(p->m_Target, button->GetComponent<Target>());  // a derived component satisfies the field
    EXPECT_EQ(p->m_Child, go->FindChild("Panel")->transform());
    EXPECT_EQ(go->FindChild("Panel")->transform()->localPosition().x, 5);
    EXPECT_EQ(p->m_Sprite, icon);
    ASSERT_EQ(p->m_Sprites.size(), 2u);
    EXPECT_EQ(p->m_Sprites[0], icon);
    // An asset that cannot be found leaves a null in its place, so the list keeps its length and
    // the other entries keep their index.
    EXPECT_EQ(p->m_Sprites[1], nullptr);
    EXPECT_EQ(p->m_Set, "set:x");
    EXPECT_TRUE(m_Log->Contains(LogType::Warning, "sprite:missing"));

    // Pre-order wake; an inactive child does not wake.
    EXPECT_EQ(Probe::order, (std::vector<std::string>{"Awake:window_renamed", "OnEnable:window_renamed"}));

    // Persistent calls first, in order; then runtime listeners; dynamic argument passes through.
    std::vector<std::string> seen;
    p->onClick.AddListener([&] { seen.push_back("runtime"); });
    p->onClick.Invoke();
    p->onValue.Invoke(42);
    auto* target = button->GetComponent<Target>();
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Ping", "Say:hi", "Count:42"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"runtime"}));
    // The index counts from 0, so 1 is the second entry of the list in the template.
    EXPECT_EQ(p->onClick.GetPersistentMethodName(1), "Say");

    // A destroyed target is skipped.
    Destroy(button);
    // The runtime listener still runs, taking seen from 1 to 2, while the target's log stays at
    // its three earlier calls.
    p->onClick.Invoke();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(target->calls.size(), 3u);
}

TEST_F(TemplateTest, EachInstantiateIsAnIndependentCopyUnderItsParent) {
    // The error pointer may be null when the caller does not want the text.
    auto tpl = Template::Parse("window_test", kWindow, &resolver, nullptr);
    ASSERT_TRUE(tpl);
    GameObject* parent = GameObject::Create("Canvas");
    GameObject* a = tpl->Instantiate(parent);
    GameObject* b = tpl->Instantiate(parent);
    EXPECT_EQ(a->name(), "window_test");
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->childCount(), 2u);
    // Both copies hold the same paths under one parent, so each reference has to be resolved from
    // its own root. Otherwise b's field could end up pointing into a.
    EXPECT_EQ(a->GetComponent<Probe>()->m_Other.get(), a->FindChild("Panel/Button"));
    EXPECT_EQ(b->GetComponent<Probe>()->m_Other.get(), b->FindChild("Panel/Button"));
    // FindChild reaches inactive objects as well, or this lookup would have nothing to return.
    EXPECT_FALSE(a->FindChild("Panel/Hidden")->activeSelf());
}

// One bad part anywhere refuses the whole template, even when it sits on a nested child. In that
// case the message also names the object, as in "on x".
TEST_F(TemplateTest, RefusesBadTemplates) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"components": [{"type": "NoSuchWidget"}]})", "unknown component type NoSuchWidget"},
        {R"({"children": [{"name": "x", "components": [{"type": "Nope"}]}]})", "unknown component type Nope on x"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"name": )", "not a JSON object"},
        {R"({"children": [3]})", "not a JSON object"},
        // Fields of the wrong JSON type are refused, not thrown out of the parser.
        {R"({"name": [{"name": "Frame"}]})", "a field has the wrong type"},
        {R"({"children": [{"active": "yes"}]})", "a field has the wrong type"},
        {R"({"components": [{"type": 7}]})", "a field has the wrong type"},
    };
    for (auto& c : cases) {
        // A fresh string for each case, so a message left by an earlier case cannot satisfy the
        // search below. The search accepts the expected text anywhere in the message.
        std::string error;
        EXPECT_FALSE(Template::Parse("bad", c.json, &resolver, &error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

// A bad value is milder than a bad structure: the template still parses and builds, the field
// keeps its default, and the fields after it are still applied. A three-part vector given one
// number is reported as a bad value too.
TEST_F(TemplateTest, BadFieldValuesAndUnknownFieldsAreSkippedWithAWarning) {
    auto tpl = Template::Parse("w", R"({"components": [{"type": "Probe", "enabled": false, "fields": {
        "m_Int": "seven", "m_NoSuch": 1, "m_Text": "ok", "m_V3": [1]}}]})",
                               &resolver, nullptr);
    ASSERT_TRUE(tpl);
    GameObject* go = tpl->Instantiate();
    auto* p = go->GetComponent<Probe>();
    EXPECT_EQ(p->m_Int, 0);
    EXPECT_EQ(p->m_Text, "ok");
    EXPECT_FALSE(p->enabled());
    EXPECT_TRUE(m_Log->Contains(LogType::Warning, "m_NoSuch"));
    EXPECT_TRUE(m_Log->Contains(LogType::Warning, "bad value for field m_Int"));
    EXPECT_TRUE(m_Log->Contains(LogType::Warning, "bad value for field m_V3"));
}

// The fraction is dropped towards zero, so -3.5 becomes -3 and not -4, and no warning is logged. A
// signed 64-bit number ends near 9.22e18 on either side, so -9.3e18 lies just past the limit and
// leaves the default 0.
TEST_F(TemplateTest, AnIntegerFieldTakesAFractionTruncatedAndRefusesANumberBeyondSixtyFourBits) {
    struct Case {
        const char* value;
        int expected;
        bool warned;
    };
    for (const Case& c : {Case{"2.75", 2, false}, Case{"-3.5", -3, false}, Case{"1e300", 0, true},
                          Case{"-9.3e18", 0, true}}) {
        // Without this, the warning logged for 1e300 would still be there and would satisfy the
        // check for -9.3e18.
        m_Log->Clear();
        // The value is pasted in without quotes so that the parser sees a number; in quotes it
        // would be a string, which an integer field refuses for another reason.
        auto tpl = Template::Parse("w", std::string(R"({"components": [{"type": "Probe", "fields": {"m_Int": )") + c.value +
                                            "}}]}",
                                   &resolver, nullptr);
        ASSERT_TRUE(tpl) << c.value;
        GameObject* go = tpl->Instantiate();
        EXPECT_EQ(go->GetComponent<Probe>()->m_Int, c.expected) << c.value;
        EXPECT_EQ(m_Log->Contains(LogType::Warning, "bad value for field m_Int"), c.warned) << c.value;
    }
}

TEST_F(TemplateTest, RegistryFindsTypesFieldsAndBaseMethods) {
    const TypeInfo* d = TypeRegistry::Find("DerivedTarget");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->FindMethod("Ping"));  // from the base
    EXPECT_FALSE(d->FindMethod("Nope"));
    EXPECT_EQ(TypeRegistry::Of<Probe>()->name(), "Probe");
    // Same name, same type: the first entry; another type under a taken name asserts.
    EXPECT_EQ(&TypeRegistry::Register<Probe>("Probe"), TypeRegistry::Of<Probe>());
    TypeRegistry::Register<Target>("Probe");
    EXPECT_TRUE(m_Log->Contains(LogType::Assert, "Probe is registered twice"));
    // The refused registration leaves the first entry in place, so the name still leads to Probe.
    EXPECT_EQ(TypeRegistry::Find("Probe")->type(), std::type_index(typeid(Probe)));
}

}  // namespace
