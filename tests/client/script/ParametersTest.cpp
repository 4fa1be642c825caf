/*
 * Checks how script parameters find, convert, store and share their values. A parameter is either
 * constant, using its own value, or a reference that looks up a name in its machine and, for kinds
 * other than text, then in the shared collection. Most tests put a named parameter in the
 * fixture's machine, build a separate reference to it and compare what is read or written through
 * the two. The shared collection is static state, so a test that needs one installs its own before
 * the first lookup. The remaining tests cover creation by name, lists, cycles, waking components
 * and a collection that cannot be loaded yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/script/EngineTools.h"
#include "client/script/GlobalParameterCollection.h"
#include "client/script/StateMachine.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "tests/support/ScriptTestSupport.h"

namespace sm = StateMachine;
using engine::AssetObject;

namespace {

class ParametersTest : public zytest::ScriptTest {
public:
    void SetUp() override {
        ScriptTest::SetUp();
        // Each test gets an empty machine, so short names such as "m" and "i" can be reused
        // without clashing.
        machine = AssetObject::Create<sm::StateMachine>();
    }
    // Builds a parameter of kind P that reads and writes the machine's parameter called name. It
    // is not added to the machine, so lookups cannot find it, and its own value stays at the
    // default until a test sets it.
    template <class P>
    std::shared_ptr<P> Ref(const std::string& name) {
        auto p = AssetObject::Create<P>();
        // Without this the reference would be ignored: a constant reads and writes itself alone.
        p->isConstant = false;
        p->reference = name;
        // This does not keep the machine alive; the handle turns false once the fixture lets the
        // machine go.
        p->stateMachine = machine.get();
        return p;
    }
    std::shared_ptr<sm::StateMachine> machine;
};

TEST_F(ParametersTest, ReadingThroughAReferenceConvertsToTheReadersKind) {
    struct Row {
        const char* what;
        sm::AnyValue stored;                 // the machine parameter's value (its kind from the value)
        std::function<sm::AnyValue(ParametersTest&)> read;
        sm::AnyValue expected;
    };
    // Each reader makes a fresh reference, so a failed conversion shows the kind's default and not
    // something left from an earlier row.
    auto asInt = [](ParametersTest& t) { return sm::AnyValue(t.Ref<sm::IntParameter>("m")->Value()); };
    auto asFloat = [](ParametersTest& t) { return sm::AnyValue(t.Ref<sm::FloatParameter>("m")->Value()); };
    auto asText = [](ParametersTest& t) { return sm::AnyValue(t.Ref<sm::StringParameter>("m")->Value()); };
    auto asV3 = [](ParametersTest& t) { return sm::AnyValue(t.Ref<sm::Vector3Parameter>("m")->Value()); };
    auto asV2 = [](ParametersTest& t) { return sm::AnyValue(t.Ref<sm::Vector2Parameter>("m")->Value()); };
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, while 2.6 simply rounds to
    // 3. 3e10 lies beyond the 32-bit range and stops at 2147483647. "x1" cannot be parsed, so the
    // reader falls back to its own value, 0. A vector2 read as vector3 gets z 0, and the other way
    // round z is dropped.
    const Row rows[] = {
        {"int from float 2.5: halves to even", sm::AnyValue(2.5f), asInt, sm::AnyValue(2)},
        {"int from float 3.5", sm::AnyValue(3.5f), asInt, sm::AnyValue(4)},
        {"int from float -2.5", sm::AnyValue(-2.5f), asInt, sm::AnyValue(-2)},
        {"int from float 2.6", sm::AnyValue(2.6f), asInt, sm::AnyValue(3)},
        {"int from a huge float: limited", sm::AnyValue(3e10f), asInt, sm::AnyValue(INT32_MAX)},
        {"int from text", sm::AnyValue(std::string("12")), asInt, sm::AnyValue(12)},
        {"int from a text that is no number: own value", sm::AnyValue(std::string("x1")), asInt, sm::AnyValue(0)},
        {"float from int", sm::AnyValue(7), asFloat, sm::AnyValue(7.0f)},
        {"float from text", sm::AnyValue(std::string("2.25")), asFloat, sm::AnyValue(2.25f)},
        {"text from int 12", sm::AnyValue(12), asText, sm::AnyValue(std::string("12"))},
        {"text from float", sm::AnyValue(2.5f), asText, sm::AnyValue(std::string("2.5"))},
        {"vector3 from vector2", sm::AnyValue(engine::Vector2(1, 2)), asV3, sm::AnyValue(engine::Vector3(1, 2, 0))},
        {"vector2 from vector3", sm::AnyValue(engine::Vector3(1, 2, 3)), asV2, sm::AnyValue(engine::Vector2(1, 2))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The kind of "m" comes from the value that creates it, so the previous row's parameter
        // has to go first; otherwise a value of another kind would meet an existing parameter.
        machine->DeleteParameters();
        machine->SetParameter("m", r.stored, true);
        EXPECT_EQ(r.read(*this), r.expected);
    }
}

TEST_F(ParametersTest, IntReadsAFlagParameterAsOneOrZero) {
    // Built by hand because SetParameter would turn a bool into a SystemObjectParameter, and this
    // test needs the real flag kind.
    auto flag = AssetObject::Create<sm::BoolParameter>();
    flag->parameterName = "m";
    flag->value = true;
    machine->parameters.push_back(flag);
    EXPECT_EQ(Ref<sm::IntParameter>("m")->Value(), 1);
}

TEST_F(ParametersTest, WritingStoresTheOwnValueAndWritesThroughConverted) {
    machine->SetParameter("i", sm::AnyValue(0), true);
    machine->SetParameter("f", sm::AnyValue(0.0f), true);
    machine->SetParameter("v3", sm::AnyValue(engine::Vector3()), true);
    // The kinds are crossed on purpose: a float reference writes to the integer "i", and below an
    // integer reference writes to the float "f".
    auto f = Ref<sm::FloatParameter>("i");
    // One write leaves two values behind: 2.5 in the reference itself and the converted 2 in the
    // machine.
    f->SetValue(2.5f);
    EXPECT_EQ(f->value, 2.5f) << "its own value keeps the float";
    EXPECT_EQ(machine->GetPrameter("i")->StoredAny(), sm::AnyValue(2)) << "the machine's integer rounds halves to even";
    auto i = Ref<sm::IntParameter>("f");
    i->SetValue(3);
    EXPECT_EQ(machine->GetPrameter("f")->StoredAny(), sm::AnyValue(3.0f));
    auto v2 = Ref<sm::Vector2Parameter>("v3");
    v2->SetValue(engine::Vector2(4, 5));
    EXPECT_EQ(machine->GetPrameter("v3")->StoredAny(), sm::AnyValue(engine::Vector3(4, 5, 0)));
    // Made without Ref, so isConstant keeps its default. The reference and machine are still
    // filled in, to show that they have no effect on a constant: "i" stays at 2 and does not
    // become 8.
    auto constant = AssetObject::Create<sm::IntParameter>();
    constant->reference = "i";
    constant->stateMachine = machine.get();
    constant->SetValue(8);
    EXPECT_EQ(machine->GetPrameter("i")->StoredAny(), sm::AnyValue(2)) << "a constant writes only itself";
}

TEST_F(ParametersTest, MachineFirstThenSharedAndTextNeverShared) {
    auto shared = AssetObject::Create<sm::GlobalParameterCollection>();
    // "level" exists in the shared collection alone, while "both" is 1 here and 2 in the machine,
    // so the number read tells which place was searched first.
    for (auto [name, v] : {std::pair{"level", 5}, std::pair{"both", 1}}) {
        auto p = AssetObject::Create<sm::IntParameter>();
        p->parameterName = name;
        p->value = v;
        shared->parameters.push_back(p);
    }
    sm::GlobalParameterCollection::SetCollection(shared);
    machine->SetParameter("both", sm::AnyValue(2), true);
    EXPECT_EQ(Ref<sm::IntParameter>("level")->Value(), 5) << "not in the machine: the shared one";
    EXPECT_EQ(Ref<sm::IntParameter>("both")->Value(), 2) << "the machine's first";
    auto text = Ref<sm::StringParameter>("level");
    // The shared "level" holds 5, so a text kind that did look there would read "5" instead of
    // "own".
    text->value = "own";
    EXPECT_EQ(text->Value(), "own") << "the text kind never looks in the shared collection";
    // The machine has no "level", so the write follows the same search as a read and lands in the
    // shared parameter.
    Ref<sm::IntParameter>("level")->SetValue(6);
    EXPECT_EQ(sm::GlobalParameterCollection::GetParameter("level")->StoredAny(), sm::AnyValue(6)) << "written into it";
}

TEST_F(ParametersTest, TheTextKindKeepsItsLastLookupOnceTheMachineIsGone) {
    machine->SetParameter("name", sm::AnyValue(std::string("Ann")), true);
    auto text = Ref<sm::StringParameter>("name");
    // This read has to come before the machine goes away, because it is the lookup whose result
    // the parameter remembers.
    EXPECT_EQ(text->Value(), "Ann");
    // Holds the machine's parameter alive past the machine itself, so the two lifetimes can be
    // ended one after the other.
    auto kept = machine->parameters[0];
    machine.reset();
    EXPECT_FALSE(text->stateMachine);
    EXPECT_EQ(text->Value(), "Ann") << "the kept parameter";
    kept.reset();
    // The reference's own value was never set, so the fallback is the empty default and not the
    // earlier "Ann".
    EXPECT_EQ(text->Value(), "") << "a weak handle: once that is gone too, the own value";
}

TEST_F(ParametersTest, CreateByNamePicksTheKindFromTheValue) {
    struct Row {
        sm::AnyValue value;
        const char* kind;
    };
    // One row for each kind a value can create. A bool gets the any-value kind,
    // SystemObjectParameter, and not a BoolParameter; as the ninth row it is named "p8", which the
    // check after the loop relies on.
    const Row rows[] = {{sm::AnyValue(1.5f), "FloatParameter"},
                        {sm::AnyValue(2), "IntParameter"},
                        {sm::AnyValue(std::string("t")), "StringParameter"},
                        {sm::AnyValue(engine::Vector2()), "Vector2Parameter"},
                        {sm::AnyValue(engine::Vector3()), "Vector3Parameter"},
                        {sm::AnyValue(sm::ObjectValue(engine::GameObject::Create("o"))), "ObjectParameter"},
                        {sm::AnyValue(std::make_shared<sm::AnyList>()), "ListParameter"},
                        {sm::AnyValue(engine::Color::red()), "ColorParameter"},
                        {sm::AnyValue(true), "SystemObjectParameter"}};
    int n = 0;
    for (const Row& r : rows) {
        const std::string name = "p" + std::to_string(n++);
        machine->SetParameter(name, r.value, true);
        sm::NamedParameter* p = machine->GetPrameter(name);
        ASSERT_TRUE(p) << r.kind;
        EXPECT_EQ(p->ClassName(), r.kind);
        EXPECT_EQ(p->StoredAny(), r.value) << r.kind;
        EXPECT_EQ(p->stateMachine.get(), machine.get());
    }
    auto* flag = machine->GetPrameter("p8");
    EXPECT_FALSE(flag->isConstant) << "the any-value kind is never a constant";
}

TEST_F(ParametersTest, TheStoringFormRefusesAValueOfAnotherKind) {
    machine->SetParameter("i", sm::AnyValue(1), true);
    // A whole float such as 2.0 is refused too, although a reference would convert it. This form
    // compares kinds and does not convert, so a caller has to check its result.
    EXPECT_FALSE(machine->SetParameter("i", sm::AnyValue(2.0f)));
    EXPECT_FALSE(machine->SetParameter("i", sm::AnyValue(std::string("3"))));
    EXPECT_TRUE(machine->SetParameter("i", sm::AnyValue(4)));
    EXPECT_EQ(machine->GetPrameter("i")->StoredAny(), sm::AnyValue(4));
    EXPECT_FALSE(machine->SetParameter("missing", sm::AnyValue(1)));
    machine->SetParameter("missing", sm::AnyValue(1), false);
    EXPECT_FALSE(machine->GetPrameter("missing")) << "without create: nothing";
}

TEST_F(ParametersTest, AnEmptyListIsMadeOnceAndReadTwiceAsTheSameList) {
    // The stored list starts as null and the first Value() call creates it. The second call must
    // return that same pointer, or items pushed between two reads would be lost.
    auto list = AssetObject::Create<sm::ListParameter>();
    EXPECT_FALSE(list->value);
    auto first = list->Value();
    EXPECT_EQ(first, list->Value());
    machine->parameters.push_back(AssetObject::Create<sm::ListParameter>());
    machine->parameters.back()->parameterName = "l";
    auto ref = Ref<sm::ListParameter>("l");
    // The reference has no list of its own to offer: the item must end up in the list of "l",
    // which the size check reads directly from the field without going through Value().
    ref->Value()->push_back(sm::AnyValue(1));
    EXPECT_EQ(static_cast<sm::ListParameter*>(machine->parameters.back().get())->value->size(), 1u)
        << "made in and kept by the referenced parameter";
}

// The parameters name each other, a to b and b to a, so following references would not end without
// a limit. Reading a therefore comes back to its own 1, and b's 2 does not show.
TEST_F(ParametersTest, AReferenceCycleEndsAtTheOwnValue) {
    auto a = Ref<sm::IntParameter>("b");
    a->parameterName = "a";
    a->value = 1;
    auto b = Ref<sm::FloatParameter>("a");
    b->parameterName = "b";
    b->value = 2;
    machine->parameters = {a, b};
    EXPECT_EQ(a->Value(), 1);
    // Both ends must hold 5 afterwards, as an integer in a and as 5.0 in b, however many rounds
    // the write makes before it stops.
    a->SetValue(5);  // writes through b into a into b ... until the limit
    EXPECT_EQ(a->value, 5);
    EXPECT_EQ(b->value, 5.0f);
    // The shortest cycle: a text parameter whose reference is its own name.
    auto self = Ref<sm::StringParameter>("s");
    self->parameterName = "s";
    self->value = "me";
    machine->parameters.push_back(self);
    EXPECT_EQ(self->Value(), "me");
}

TEST_F(ParametersTest, AddToParameterCollectionFillsTheSharedObjectParameter) {
    auto shared = AssetObject::Create<sm::GlobalParameterCollection>();
    auto hero = AssetObject::Create<sm::ObjectParameter>();
    hero->parameterName = "MainHero";
    auto level = AssetObject::Create<sm::IntParameter>();
    level->parameterName = "Level";
    shared->parameters = {hero, level};
    sm::GlobalParameterCollection::SetCollection(shared);
    auto* go = engine::GameObject::Create("hero");
    // The object is active, so the component wakes inside AddComponent, before a caller could set
    // its name.
    auto* add = go->AddComponent<sm::AddToParameterCollection>();
    (void)add;
    EXPECT_FALSE(hero->value) << "its name was not set yet when it woke";
    auto* tpl = engine::GameObject::Create("template");
    // An inactive object delays the waking until SetActive(true). That leaves room to set
    // paramterName first, and the hero parameter then receives the object.
    tpl->SetActive(false);
    auto* add2 = tpl->AddComponent<sm::AddToParameterCollection>();
    add2->paramterName = "MainHero";
    tpl->SetActive(true);
    EXPECT_EQ(hero->value.get(), tpl);
    auto* other = engine::GameObject::Create("other");
    other->SetActive(false);
    other->AddComponent<sm::AddToParameterCollection>()->paramterName = "Level";
    other->SetActive(true);
    EXPECT_EQ(level->value, 0) << "not an object parameter: nothing";
    const std::string group = "nope";
    EXPECT_TRUE(sm::GlobalParameterCollection::GetParamterNames(&group, {}).empty());
    // A null group means no group filter, while the class list keeps integer parameters alone, so
    // "MainHero" is left out. The unknown group above gives an empty result.
    EXPECT_EQ(sm::GlobalParameterCollection::GetParamterNames(nullptr, {engine::AssetClasses::Of<sm::IntParameter>()}),
              std::vector<std::string>{"Level"});
}

TEST_F(ParametersTest, AMissingSharedCollectionIsLookedForAgainAtEachLookup) {
    // Both caches have to be dropped: the collection, so that it is looked up again, and the
    // resources it is loaded from, so that the missing folder is noticed.
    sm::GlobalParameterCollection::Forget();
    IResources::Forget();
    auto p = Ref<sm::IntParameter>("anything");
    p->value = 3;
    // With nothing shared to search, the reference falls back to its own 3. The second read
    // repeats the lookup but must not add a second log line.
    EXPECT_EQ(p->Value(), 3);
    EXPECT_EQ(p->Value(), 3);
    EXPECT_EQ(m_Log->Count("InitResourceBundle: ui/data_resources Failed!"), 1u) << "one line while it is missing";
    EXPECT_TRUE(m_Log->errors().empty()) << "a data folder before its first patch is nothing wrong";
    EXPECT_TRUE(sm::GlobalParameterCollection::GetParamters().empty());
    // Once the built-in resources are there, the next lookup finds them.
    const std::string ui = engine::Application::persistentDataPath() + "/Data/ui/";
    std::filesystem::create_directories(ui);
    // Copying just these two files is enough for the lookup to succeed, with no restart or further
    // Forget in between.
    for (const char* file : {"data_ui", "data_resources"})
        std::filesystem::copy_file(zytest::PackedDeviceDir() + "/Data/ui/" + file, ui + file);
    EXPECT_FALSE(sm::GlobalParameterCollection::GetParamters().empty());
    EXPECT_EQ(m_Log->Count("InitResourceBundle"), 1u);
    // The collection, resources and bundles are static and now come from this test's folder, so
    // they are dropped before the next test can pick them up.
    sm::GlobalParameterCollection::Forget();
    IResources::Forget();
    AssetBundleManager::UnloadAll();
}

}  // namespace
