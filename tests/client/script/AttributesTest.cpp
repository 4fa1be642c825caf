/*
 * Exercises the attributes attached to script classes and fields, and the reflection helpers that
 * look up types and members by name. The fixture registers an action class with attributes on its
 * fields and a component with a field, a property and two methods, then each test queries them
 * through CustomAttributeUtility, ReflectionUtility or EngineTools. The registration has to come
 * before any lookup, and it is shared by all the tests of the process, while cls is looked up
 * again for each one.
 */
#include <gtest/gtest.h>

#include "client/script/Attributes.h"
#include "client/script/NodeRegistry.h"
#include "engine/core/GameObject.h"
#include "tests/support/ScriptTestSupport.h"

namespace sm = StateMachine;
using sm::CustomAttributeUtility;
using sm::EngineTools;

namespace {

// The action the attributes are hung on. Its field names are chosen for the label rules: camel
// case, an underscore, and a digit followed by capitals. The three strings hold names that
// reflection attributes refer to.
class Authored : public sm::StateAction {
public:
    std::shared_ptr<sm::FloatParameter> moveSpeed, delayTime, max_Value, Char1ID;
    std::string component, member, field;
};

// The component looked up by reflection: turns is registered as a field, angle only through its
// accessors, and the two methods differ in taking an argument or not.
struct Dial : engine::Behaviour {
    int32_t turns = 0;
    float angle = 0;
    void SetAngle(float a) { angle = a; }
    float Angle() const { return angle; }
    void Spin() { ++turns; }
    void SpinBy(int32_t n) { turns += n; }
};

class AttributesTest : public zytest::ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        // SetUp runs for every test, but the class, its attributes and the type go into registries
        // that outlive the fixture. The static initialiser registers them once, on the first
        // SetUp, instead of adding them again each time.
        static const bool once = [] {
            auto& c = ZY_SCRIPT_ACTION(Authored, "Test.Authored", moveSpeed, delayTime, max_Value, Char1ID, component,
                                       member, field);
            using namespace sm;
            Attributes::OnClass(c, std::make_shared<InfoAttribute>("Test", "An authored action", "https://example.org"));
            Attributes::OnClass(c, std::make_shared<TooltipAttribute>("class tip"));
            // An empty label on purpose: the label must then fall back to the field's name.
            Attributes::OnField(c, "moveSpeed", std::make_shared<InspectorLabelAttribute>(""));
            Attributes::OnField(c, "moveSpeed", std::make_shared<TooltipAttribute>("how fast"));
            Attributes::OnField(c, "delayTime", std::make_shared<RequiredFieldAttribute>(DefaultReference::Owner, false));
            Attributes::OnField(c, "delayTime", std::make_shared<GroupAttribute>("timing"));
            Attributes::OnField(c, "max_Value", std::make_shared<DefaultValueAttribute>(3.5f));
            Attributes::OnField(c, "max_Value", std::make_shared<HideInInspectorAttribute>());
            Attributes::OnField(c, "component", std::make_shared<ComponentInfoAttribute>());
            // The string is the name of a sibling field, not of a type: the type's name is read
            // from the node's component field at lookup time.
            Attributes::OnField(c, "member", std::make_shared<ReflectionInfoAttribute>("component", ReflectionType::Methods));
            Attributes::OnField(c, "field", std::make_shared<ReflectionReturnInfoAttribute>("component", "member"));
            engine::TypeRegistry::Register<Dial>("Test.Dial")
                .Field("turns", &Dial::turns)
                .Property("angle", &Dial::SetAngle, &Dial::Angle)
                .Method("Spin", &Dial::Spin)
                .Method("SpinBy", &Dial::SpinBy);
            return true;
        }();
        (void)once;
        cls = sm::Nodes::FindAction("Test.Authored");
    }
    const engine::AssetField* F(const char* name) { return cls->FindField(name); }
    const engine::AssetClass* cls = nullptr;
};

TEST_F(AttributesTest, LabelsComeFromTheAttributeOrTheFieldName) {
    EXPECT_EQ(CustomAttributeUtility::GetInspectorLabel(F("moveSpeed")), "Move Speed") << "an empty label attribute";
    EXPECT_EQ(CustomAttributeUtility::GetInspectorLabel(F("delayTime")), "Delay Time");
    // The underscore and the capital after it give one space together, not two.
    EXPECT_EQ(CustomAttributeUtility::GetInspectorLabel(F("max_Value")), "Max Value");
    EXPECT_EQ(CustomAttributeUtility::GetInspectorLabel(F("Char1ID")), "Char1 I D");
    EXPECT_EQ(CustomAttributeUtility::GetInspectorGUIContent(F("moveSpeed")),
              (std::pair<std::string, std::string>{"Move Speed", "how fast"}));
    EXPECT_EQ(CustomAttributeUtility::GetTooltip(F("delayTime")), "");
    EXPECT_EQ(CustomAttributeUtility::GetTooltip(cls), "class tip");
    EXPECT_EQ(EngineTools::UppercaseFirst("abc"), "Abc");
    EXPECT_EQ(EngineTools::UppercaseFirst(""), "");
}

TEST_F(AttributesTest, FieldRulesAndTheirNeutralValues) {
    using sm::DefaultReference;
    EXPECT_EQ(CustomAttributeUtility::GetDefaultReference(F("delayTime")), DefaultReference::Owner);
    // The false given to RequiredFieldAttribute forbids a plain constant only; a bound constant
    // stays allowed, as the next check shows.
    EXPECT_FALSE(CustomAttributeUtility::IsConstantValueAllowed(F("delayTime")));
    EXPECT_TRUE(CustomAttributeUtility::IsBindedConstantValueAllowed(F("delayTime")));
    EXPECT_EQ(CustomAttributeUtility::GetDefaultReference(F("moveSpeed")), DefaultReference::Required)
        << "no rule: the field counts as required";
    EXPECT_TRUE(CustomAttributeUtility::IsFieldRequired(F("moveSpeed")));
    EXPECT_TRUE(CustomAttributeUtility::IsConstantValueAllowed(F("moveSpeed")));
    EXPECT_EQ(*CustomAttributeUtility::GetGroup(F("delayTime")), "timing");
    // A field without a group gives an empty result, so the result may be dereferenced only where
    // a group is known to exist, as above.
    EXPECT_FALSE(CustomAttributeUtility::GetGroup(F("moveSpeed")));
    EXPECT_EQ(*CustomAttributeUtility::GetDefaultValue(F("max_Value")), sm::AnyValue(3.5f));
    EXPECT_TRUE(CustomAttributeUtility::HideFieldInInspector(F("max_Value")));
    EXPECT_FALSE(CustomAttributeUtility::HideFieldInInspector(F("moveSpeed")));
    EXPECT_TRUE(CustomAttributeUtility::IsComponentInfo(F("component")));
    EXPECT_EQ(CustomAttributeUtility::GetReflectionType(F("member")), sm::ReflectionType::Methods);
    EXPECT_TRUE(CustomAttributeUtility::RequiresWrite(F("member")));
    // Fields is the answer for a field with no reflection attribute at all.
    EXPECT_EQ(CustomAttributeUtility::GetReflectionType(F("moveSpeed")), sm::ReflectionType::Fields);
    EXPECT_FALSE(CustomAttributeUtility::GetObjectType(F("moveSpeed")));
    EXPECT_EQ(CustomAttributeUtility::GetCategory(cls), "Test");
    EXPECT_EQ(CustomAttributeUtility::GetDescription(cls), "An authored action");
    EXPECT_EQ(CustomAttributeUtility::GetInfoUrl(cls), "https://example.org");
    EXPECT_EQ(CustomAttributeUtility::GetCategory(sm::Nodes::FindAction("SetInt")), "");
    EXPECT_EQ(CustomAttributeUtility::GetCategory(sm::Nodes::FindCondition("UEvent.OnCustomEvent")), "Event");
    // Naming a field the class does not have is reported through an assert log entry and does not
    // stop the run.
    sm::Attributes::OnField(*cls, "missing", std::make_shared<sm::TooltipAttribute>("dropped"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Assert, "Test.Authored has no field missing"));
}

TEST_F(AttributesTest, ReflectionFieldsNameTypesAndMembersThroughTheRegistries) {
    auto node = std::static_pointer_cast<Authored>(cls->Create());
    node->component = "Dial";
    // The type is registered as "Test.Dial", so the short name finds nothing and the result is
    // empty.
    EXPECT_FALSE(CustomAttributeUtility::GetReflectionReferenceFieldType(F("member"), *node)) << "no such type";
    node->component = "Test.Dial";
    EXPECT_EQ(CustomAttributeUtility::GetReflectionReferenceFieldType(F("member"), *node).name(), "Test.Dial");
    node->member = "angle";
    // Resolves in two steps through the node's own strings: component gives the type Test.Dial,
    // then member gives its angle, a float reached as a property.
    const engine::FieldInfo* m = CustomAttributeUtility::GetReferenceReturnFieldType(F("field"), *node);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind, engine::FieldKind::Float);
    EXPECT_TRUE(m->property);
    // Without a reflection attribute there is no sibling field to read a type name from, so the
    // result is empty.
    EXPECT_FALSE(CustomAttributeUtility::GetReflectionReferenceFieldType(F("moveSpeed"), *node));

    const EngineTools::Type dial = EngineTools::GetType("Test.Dial");
    EXPECT_EQ(sm::ReflectionUtility::GetFieldNames(dial), std::vector<std::string>{"turns"});
    const auto fields = sm::ReflectionUtility::GetFields(dial);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0], sm::ReflectionUtility::GetField(dial, "turns"));
    EXPECT_FALSE(sm::ReflectionUtility::GetField(dial, "angle")) << "a property is not a field";
    EXPECT_EQ(sm::ReflectionUtility::GetPropertyNames(dial), std::vector<std::string>{"angle"});
    EXPECT_EQ(sm::ReflectionUtility::GetPropertyAndFieldNames(dial), (std::vector<std::string>{"angle", "turns"}));
    // SpinBy is left out because it takes an argument.
    EXPECT_EQ(sm::ReflectionUtility::GetMethodNames(dial), std::vector<std::string>{"Spin"}) << "no argument only";
    auto names = sm::ReflectionUtility::GetAllComponentNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "StateMachineBehaviour"), names.end());
    EXPECT_TRUE(sm::ReflectionUtility::IsSubclassOf(EngineTools::GetType("IntParameter"),
                                                    EngineTools::GetType("StateMachine.NamedParameter")));
    EXPECT_EQ(EngineTools::GetType("engine.Test.Dial"), dial) << "the engine's prefix is dropped when needed";
    EXPECT_FALSE(EngineTools::GetType(""));
}

TEST_F(AttributesTest, FindAllSendMonoMessageAndCurves) {
    auto* a = engine::GameObject::Create("a")->AddComponent<Dial>();
    auto* b = engine::GameObject::Create("b")->AddComponent<Dial>();
    // Deactivated before the lookups and messages, so that b shows how inactive objects are
    // treated.
    b->gameObject()->SetActive(false);
    const EngineTools::Type dial = EngineTools::GetType("Test.Dial");
    // With false only the active a is found; with true the inactive b counts as well.
    EXPECT_EQ(EngineTools::FindAll(dial, false), std::vector<engine::Component*>{a});
    EXPECT_EQ(EngineTools::FindAll(dial, true).size(), 2u);
    EngineTools::SendMonoMessage("Spin", {});
    EngineTools::SendMonoMessage("SpinBy", {sm::AnyValue(5)});
    EngineTools::SendMonoMessage("Nobody", {});
    // Spin adds 1 and SpinBy adds 5, which makes 6. The message no component answers changes
    // nothing.
    EXPECT_EQ(a->turns, 6);
    EXPECT_EQ(b->turns, 0) << "inactive objects get no message";

    std::vector<engine::Vector3> out;
    // One point is too few even with true as the last argument, and three are too few with false.
    // Both refusals leave out empty, while two points are enough with true.
    EXPECT_FALSE(EngineTools::CatmullRom({{0, 0, 0}}, out, 4, true));
    EXPECT_FALSE(EngineTools::CatmullRom({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, out, 4, false));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(EngineTools::CatmullRom({{0, 0, 0}, {3, 0, 0}}, out, 3, true));
    ASSERT_EQ(out.size(), 4u) << "one segment of 3 samples and the last point";
    EXPECT_EQ(out.front(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(out.back(), engine::Vector3(3, 0, 0));
    // The curve runs between the second and third points, so halfway through evenly spaced points
    // on a line lies 1.5, midway between 1 and 2.
    EXPECT_EQ(EngineTools::PointOnCurve({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.5f), engine::Vector3(1.5f, 0, 0));
    std::vector<int> list{1, 2, 3};
    EngineTools::InvertList(list);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

}  // namespace
