/*
 * Exercises AssetObject's life cycle through two registered test classes: creation, shallow and
 * deep cloning, destruction and reading fields from JSON. Registration lists the fields the engine
 * knows about, and cloning and reading both work from that list. Sample builds a small graph with
 * shared and cross-referenced parts, and the clone tests compare a copy with it pointer by
 * pointer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetObject.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// The gap between the values means that a 3 read from JSON has to be taken as the value and not as
// a position.
enum class Shade { Light = 0, Dark = 3 };

struct Part : AssetObject {
    int32_t n = 7;
    std::string label = "x";
    // A reference that does not own its target: it turns false once the object is destroyed, even
    // while others still hold it.
    Ref<Part> peer;
    // The two counters are not registered either, so a clone starts at 0 and shows only its own
    // calls.
    int awakes = 0;
    int destroys = 0;
    int runtimeOnly = 0;  // not registered: a clone keeps the default

protected:
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

// Owns its parts through shared pointers and merely points at one through favourite. A deep clone
// copies what is owned and redirects what is pointed at.
struct Whole : AssetObject {
    std::vector<std::shared_ptr<Part>> parts;
    std::shared_ptr<Part> main;
    Ref<Part> favourite;
    bool flag = false;
    float f = 0;
    Shade shade = Shade::Light;
    Color tint = Color::white();
    Vector2 v2;
    Vector3 v3;
    Rect rect;
    AnimationCurve curve;
    std::vector<std::string> tags;
};

struct Unregistered : AssetObject {};

class AssetObjectTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SetUp runs for every test, but the static initializer registers the classes only once
        // per process.
        static const bool once = [] {
            AssetClasses::Register<Part>("Test.Part")
                .Field("n", &Part::n)
                .Field("label", &Part::label)
                .Field("peer", &Part::peer);
            AssetClasses::Register<Whole>("Test.Whole")
                .Field("parts", &Whole::parts)
                .Field("main", &Whole::main)
                .Field("favourite", &Whole::favourite)
                .Field("flag", &Whole::flag)
                .Field("f", &Whole::f)
                .Field("shade", &Whole::shade)
                .Field("tint", &Whole::tint)
                .Field("v2", &Whole::v2)
                .Field("v3", &Whole::v3)
                .Field("rect", &Whole::rect)
                .Field("curve", &Whole::curve)
                .Field("tags", &Whole::tags);
            return true;
        }();
        (void)once;
    }
    // Builds the graph the clone tests rely on: part0 refers to part1, main is part1 held a second
    // time, and favourite points at part0.
    std::shared_ptr<Whole> Sample() {
        auto w = AssetObject::Create<Whole>("whole");
        for (int i = 0; i < 2; ++i) {
            auto p = AssetObject::Create<Part>("part" + std::to_string(i));
            p->n = i;
            w->parts.push_back(p);
        }
        w->parts[0]->peer = w->parts[1].get();
        w->main = w->parts[1];
        w->favourite = w->parts[0].get();
        w->f = 1.5f;
        return w;
    }
};

TEST_F(AssetObjectTest, CreateGivesDefaultsAndRunsAwakeOnce) {
    auto p = AssetObject::Create<Part>("p");
    EXPECT_EQ(p->name(), "p");
    EXPECT_EQ(p->n, 7);
    EXPECT_EQ(p->awakes, 1);
    // Create has already run Awake, so a second request does nothing.
    p->EngineAwake();
    EXPECT_EQ(p->awakes, 1) << "once";
    EXPECT_EQ(p->ClassName(), "Test.Part");
    EXPECT_EQ(AssetClasses::Find("Test.Part")->Create()->ClassName(), "Test.Part");
    // A class that was never registered reports the base class's name.
    EXPECT_EQ(AssetObject::Create<Unregistered>()->ClassName(), "AssetObject");
}

TEST_F(AssetObjectTest, AShallowCloneSharesSubObjectsAndOnlyItsRootIsRenamed) {
    auto w = Sample();
    auto c = AssetObject::Instantiate(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "whole(Clone)");
    // The vectors compare shared pointers, so equality here means identical objects, not merely
    // equal ones.
    EXPECT_EQ(c->parts, w->parts) << "the same sub-objects";
    EXPECT_EQ(c->main, w->main);
    EXPECT_EQ(c->favourite.get(), w->parts[0].get());
    EXPECT_EQ(c->f, 1.5f);
    auto pc = AssetObject::Instantiate(w->parts[0]);
    EXPECT_EQ(pc->n, 0);
    // The source's own count was already 1. Had the counter been copied, it would now read 2.
    EXPECT_EQ(pc->awakes, 1) << "Awake after its fields were copied";
    pc->runtimeOnly = 0;
    w->parts[0]->runtimeOnly = 5;
    EXPECT_EQ(AssetObject::Instantiate(w->parts[0])->runtimeOnly, 0) << "unregistered fields keep their defaults";
}

TEST_F(AssetObjectTest, ADeepCloneClonesOwnedSubObjectsAndReAimsReferencesIntoThem) {
    auto w = Sample();
    auto outside = AssetObject::Create<Part>("outside");
    // Aims part1 at an object the graph does not own, to check that a deep clone leaves such
    // references alone.
    w->parts[1]->peer = outside.get();
    auto c = AssetObject::Instantiate(w, true);
    ASSERT_EQ(c->parts.size(), 2u);
    EXPECT_NE(c->parts[0], w->parts[0]);
    EXPECT_EQ(c->parts[0]->name(), "part0") << "sub-objects keep their names";
    EXPECT_EQ(c->parts[0]->n, 0);
    EXPECT_EQ(c->main, c->parts[1]) << "one sub-object held twice is cloned once";
    EXPECT_EQ(c->favourite.get(), c->parts[0].get()) << "a reference into the clone follows it";
    // The link between the two parts is rebuilt between their copies and does not lead back into
    // the original.
    EXPECT_EQ(c->parts[0]->peer.get(), c->parts[1].get());
    EXPECT_EQ(c->parts[1]->peer.get(), outside.get()) << "a reference elsewhere stays";
    EXPECT_EQ(c->parts[0]->awakes, 1);
    c->parts[0]->n = 42;
    EXPECT_EQ(w->parts[0]->n, 0);
}

TEST_F(AssetObjectTest, DestroyImmediateKillsAtOnceAndCannotBeCloned) {
    auto p = AssetObject::Create<Part>("p");
    Ref<Part> handle = p.get();
    AssetObject::DestroyImmediate(p.get());
    // The second call must have no effect, which the count of one OnDestroy confirms.
    AssetObject::DestroyImmediate(p.get());
    EXPECT_FALSE(handle) << "dead while still held";
    EXPECT_EQ(p->destroys, 1) << "idempotent";
    zytest::LogCapture log;
    EXPECT_FALSE(AssetObject::Instantiate(p));
    EXPECT_FALSE(AssetObject::Instantiate(AssetObject::Create<Unregistered>()));
    // One error for cloning a destroyed object and one for a class that was never registered. Both
    // return null.
    EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(AssetObjectTest, PlainFieldsReadFromJsonAndRefuseOtherShapes) {
    auto w = AssetObject::Create<Whole>();
    const AssetClass* c = w->assetClass();
    // Looks a field up by its registered name and hands it the parsed value. The lookup's result
    // is used unchecked, so the name must be registered.
    auto read = [&](const char* field, const char* json) {
        return c->FindField(field)->read(*w, nlohmann::json::parse(json));
    };
    EXPECT_TRUE(read("flag", "true"));
    EXPECT_TRUE(read("f", "2"));
    EXPECT_TRUE(read("shade", "3"));
    EXPECT_TRUE(read("tint", "[0.5, 0.25, 0]"));
    EXPECT_TRUE(read("v2", "[1, 2]"));
    // Two numbers are enough for a Vector3, and z becomes 0. The Vector2 further down refuses a
    // third number.
    EXPECT_TRUE(read("v3", "[1, 2]"));
    EXPECT_TRUE(read("rect", "[1, 2, 3, 4]"));
    EXPECT_TRUE(read("curve", "[[0, 0], [2, 4, 1, 1]]"));
    EXPECT_TRUE(read("tags", R"(["a", "b"])"));
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->f, 2.0f);
    EXPECT_EQ(w->shade, Shade::Dark);
    EXPECT_EQ(w->tint, Color(0.5f, 0.25f, 0, 1)) << "alpha 1 when left out";
    EXPECT_EQ(w->v3, Vector3(1, 2, 0));
    EXPECT_EQ(w->rect, Rect(1, 2, 3, 4));
    EXPECT_EQ(w->curve.length(), 2);
    EXPECT_EQ(w->curve.keys()[1].value, 4.0f);
    EXPECT_EQ(w->tags, (std::vector<std::string>{"a", "b"}));
    // Values are not converted: a number is no bool, a string no float and 2.5 no enum value.
    // 4294967296 is 2^32, which would become 0, a valid Shade, if it were cut to 32 bits.
    for (auto [field, json] : std::initializer_list<std::pair<const char*, const char*>>{
             {"flag", "1"}, {"f", "\"2\""}, {"shade", "2.5"}, {"shade", "4294967296"}, {"tint", "[1]"},
             {"v2", "[1, 2, 3]"}, {"rect", "[1, 2, 3]"}, {"curve", "[[0]]"}, {"tags", "[1]"}})
        EXPECT_FALSE(read(field, json)) << field << " " << json;
    EXPECT_TRUE(w->flag) << "unchanged by a refused value";
    // A field that holds sub-objects is registered, so it can be cloned, but it has no reader.
    EXPECT_FALSE(c->FindField("parts")->read) << "sub-objects are not plain values";
}

}  // namespace
