/*
 * Checks stock conditions in two ways. Simple ones are created directly, given constant parameters
 * and asked through Validate; the others sit on a transition from S to T in a JSON script, where
 * the current state after a frame tells whether the condition held. Tables of cases drive most
 * tests, with a trace naming the failing row. The clock, time scale and network reachability are
 * static engine state, so tests that depend on them measure from a start time or set the value
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/script/stock/StockConditions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/web/Network.h"
#include "tests/client/script/stock/StockTestSupport.h"

namespace sm = StateMachine;
namespace cond = StateMachine::Condition;
using cond::FloatComparer;
using stocktest::MP;

namespace {

// Makes a parameter asset that holds a fixed value, for conditions built without a script. P has
// to be named by the caller, while V is deduced and converted on assignment to P's value type.
template <class P, class V>
std::shared_ptr<P> Const(V v) {
    auto p = engine::AssetObject::Create<P>();
    p->value = v;
    return p;
}

class StockConditionsTest : public zytest::ScriptTest {};

TEST_F(StockConditionsTest, EachComparisonOfTheIntAndFloatConditions) {
    struct Case {
        FloatComparer c;
        float a, b;
        bool holds;
    };
    // Each comparer has one row that holds and one that doesn't. The numbers are whole, so the
    // casts to int lose nothing and the int and float conditions can share the expected result.
    // They are also positive, which lets the distance check use them as lengths.
    const std::vector<Case> cases = {
        {FloatComparer::Less, 1, 2, true},          {FloatComparer::Less, 2, 2, false},
        {FloatComparer::Greater, 3, 2, true},       {FloatComparer::Greater, 2, 2, false},
        {FloatComparer::Equal, 2, 2, true},         {FloatComparer::Equal, 1, 2, false},
        {FloatComparer::NotEqual, 1, 2, true},      {FloatComparer::NotEqual, 1, 1, false},
        {FloatComparer::LessOrEqual, 2, 2, true},   {FloatComparer::LessOrEqual, 3, 2, false},
        {FloatComparer::GreaterOrEqual, 2, 2, true}, {FloatComparer::GreaterOrEqual, 1, 2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(k.c)) + ": " + std::to_string(k.a) + " vs " + std::to_string(k.b));
        auto i = engine::AssetObject::Create<cond::GetInt>();
        i->parameter = Const<sm::IntParameter>(static_cast<int32_t>(k.a));
        i->value = Const<sm::IntParameter>(static_cast<int32_t>(k.b));
        i->comparer = k.c;
        EXPECT_EQ(i->Validate(), k.holds) << "int";
        auto f = engine::AssetObject::Create<cond::CompareFloat>();
        f->parameter = Const<sm::FloatParameter>(k.a);
        f->value = Const<sm::FloatParameter>(k.b);
        f->comparer = k.c;
        EXPECT_EQ(f->Validate(), k.holds) << "float";
        // The threshold conditions know only Less and Greater.
        auto d = engine::AssetObject::Create<cond::Distance>();
        engine::GameObject* a = engine::GameObject::Create("a");
        // With the object at (a, 0, 0) and the second point at the origin, the distance is a
        // itself. The row "Less, 1, 2" thus compares a distance of 1 with a limit of 2.
        a->transform()->SetPosition({k.a, 0, 0});
        d->first = Const<sm::ObjectParameter>(sm::ObjectValue(a));
        d->secondPosition = Const<sm::Vector3Parameter>(engine::Vector3{});
        d->value = Const<sm::FloatParameter>(k.b);
        d->comparer = k.c;
        // For the other four comparers Distance must give false whatever the numbers: "Equal, 2,
        // 2" holds for int and float but not here.
        const bool lessGreater = k.c == FloatComparer::Less || k.c == FloatComparer::Greater;
        EXPECT_EQ(d->Validate(), lessGreater && k.holds) << "distance";
    }
    // Float equality is approximate.
    auto f = engine::AssetObject::Create<cond::CompareFloat>();
    f->parameter = Const<sm::FloatParameter>(0.1f + 0.2f);
    f->value = Const<sm::FloatParameter>(0.3f);
    f->comparer = FloatComparer::Equal;
    EXPECT_TRUE(f->Validate());
}

// Each row runs twice, with equals true and false, and T is expected when the plain result matches
// the flag. "abc" against "ABC" is not equal, so it stays in S for true and moves to T for false.
TEST_F(StockConditionsTest, TextConditionsAndTheEndWithPrefixTestAsWritten) {
    struct Case {
        const char* cls;
        const char* a;
        const char* b;
        bool holds;
    };
    // The IsStringEndWith rows pin a test on the beginning of the target: "abcdef" holds with
    // "abc" and not with "def", the same outcome as IsStringStartWith.
    const std::vector<Case> cases = {
        {"IsStringEqual", "abc", "abc", true},     {"IsStringEqual", "abc", "ABC", false},
        {"ContainsString", "abcdef", "cde", true}, {"ContainsString", "abcdef", "x", false},
        {"IsStringStartWith", "abcdef", "abc", true}, {"IsStringStartWith", "abcdef", "def", false},
        {"IsStringEndWith", "abcdef", "abc", true},   {"IsStringEndWith", "abcdef", "def", false},
    };
    for (const Case& k : cases) {
        for (bool equals : {true, false}) {
            SCOPED_TRACE(std::string(k.cls) + " " + k.a + " " + k.b + (equals ? " true" : " false"));
            const std::string cls = k.cls;
            const bool firstSecond = cls == "IsStringEqual" || cls == "ContainsString";
            // The conditions name their text fields differently: first and second, target and
            // startWith, or target and endsWith. The JSON has to use the matching pair for each
            // class.
            const std::string fields = firstSecond ? R"("first": ")" + std::string(k.a) + R"(", "second": ")" + k.b + "\""
                                       : cls == "IsStringStartWith"
                                           ? R"("target": ")" + std::string(k.a) + R"(", "startWith": ")" + k.b + "\""
                                           : R"("target": ")" + std::string(k.a) + R"(", "endsWith": ")" + k.b + "\"";
            auto script = Script(R"({"states": [{"class": "AnyState", "id": "any"},
                {"id": "S", "isDefaultState": true, "transitions": [{"toState": "T", "conditions": [
                    {"class": ")" + cls + R"(", )" + fields + R"(, "equals": )" + (equals ? "true" : "false") + R"(}]}]},
                {"id": "T"}]})");
            auto* run = Run(script);
            Frames(1);
            // One frame is enough because the default state is entered and its transition tested
            // in that same frame.
            EXPECT_EQ(Current(run), (k.holds == equals) ? "T" : "S");
        }
    }
}

// A is entered, left for B after about a second and entered again, all before its 5 s are up. If
// the condition remembers, the deadline set by the first entry still counts; otherwise the second
// entry starts a new wait.
TEST_F(StockConditionsTest, ExitTimeUsesTheScaledClockAndRemembersItsFirstDeadline) {
    const std::string json = R"({"parameters": [)" + MP("BoolParameter", "remember", "true") + R"(],
        "states": [{"class": "AnyState", "id": "any", "transitions": [
            {"toState": "A", "conditions": [{"class": "UEvent.OnCustomEvent", "_event": "A"}]},
            {"toState": "B", "conditions": [{"class": "UEvent.OnCustomEvent", "_event": "B"}]}]},
          {"id": "A", "isDefaultState": true, "transitions": [{"toState": "Done", "conditions": [
            {"class": "ExitTime", "time": 5, "remember": {"reference": "remember"}}]}]},
          {"id": "B"}, {"id": "Done"}]})";
    for (bool remember : {true, false}) {
        SCOPED_TRACE(remember);
        auto script = Script(json);
        // Written before Run, so the condition already finds the value when A is first entered.
        static_cast<sm::BoolParameter*>(script->GetPrameter("remember"))->value = remember;
        // The engine clock runs on from one pass of the loop to the next, so each pass measures
        // from its own start.
        const float start = engine::Time::time();
        auto* r = Run(script);
        Frames(1, 0.25f);  // entered A
        Frames(4, 0.25f);  // t = 1
        r->SendEvent("B", {});
        Frames(1, 0.25f);
        Frames(3, 0.25f);  // t = 2
        r->SendEvent("A", {});
        Frames(1, 0.25f);
        ASSERT_EQ(Current(r), "A");
        while (engine::Time::time() - start < 5.4f) Frames(1, 0.25f);
        // A is first entered within the first 0.25 s, which puts the remembered deadline at 5.25 s
        // at the latest. The second entry comes in the tenth frame, at 2.25 to 2.5 s, so a fresh
        // wait ends between 7.25 and 7.5 s. The loops stop at 5.5 and 7.75 s, after the one
        // deadline and then after both.
        EXPECT_EQ(Current(r), remember ? "Done" : "A") << "after 5 s";
        while (engine::Time::time() - start < 7.6f) Frames(1, 0.25f);
        EXPECT_EQ(Current(r), "Done");
    }
    engine::Time::SetTimeScale(0);
    auto* frozen = Run(Script(json));
    // 400 frames of 0.1 s make 40 s of unscaled time, far more than the 5 s wait, so only the time
    // scale can be holding the state.
    Frames(400, 0.1f);
    EXPECT_EQ(Current(frozen), "A") << "no game time passes at time scale 0";
    // The time scale is static, so it is put back for whatever runs next in this process.
    engine::Time::SetTimeScale(1);
}

// The parameter "gone" holds no object at first. The condition under test shares its transition
// with one on the event "Go", which keeps the runner in S for as long as the flag is being
// examined and then shows whether the disabled condition still has a say.
TEST_F(StockConditionsTest, AMissingObjectSwitchesTheConditionOffOnceAndNoLongerBlocks) {
    for (const char* cls : {"IsActive", "IsTag", "EngineAnimator.GetBool", "HasPath", "HasComponent", "LineOfSight"}) {
        SCOPED_TRACE(cls);
        // The missing object has to go into the field that the class actually reads, and the
        // classes are split between "sceneObject" and "target".
        const std::string field = std::string(cls) == "HasPath" || std::string(cls) == "HasComponent" ||
                                          std::string(cls) == "LineOfSight"
                                      ? "sceneObject"
                                      : "target";
        auto* r = Run(Script(R"({"parameters": [)" + MP("ObjectParameter", "gone") + R"(], "states": [
            {"class": "AnyState", "id": "any", "transitions": [
                {"toState": "S", "conditions": [{"class": "UEvent.OnCustomEvent", "_event": "Again"}]}]},
            {"id": "S", "isDefaultState": true, "transitions": [{"toState": "T", "conditions": [
                {"class": ")" + cls + R"(", ")" + field + R"(": {"reference": "gone"}, "equals": true},
                {"class": "UEvent.OnCustomEvent", "_event": "Go"}]}]},
            {"id": "T"}]})"));
        Frames(1);
        auto& c = r->executingStateMachine->FindStateById("S")->transitions[0]->conditions[0];
        EXPECT_FALSE(c->enabled);
        // The object is there now: still off for this copy.
        static_cast<sm::ObjectParameter*>(r->GetParameter("gone"))->value = sm::ObjectValue(r->gameObject());
        // AnyState leads back to S even while S is current, so the condition gets a new entry with
        // its object present. It must not switch itself on again.
        r->SendEvent("Again", {});
        Frames(1);
        EXPECT_FALSE(c->enabled);
        r->SendEvent("Go", {});
        Frames(1);
        EXPECT_EQ(Current(r), "T") << "decided by the other condition alone";
    }
}

// Two boxes on their own layers in a row along +z from the origin.
class PhysicsConditionsTest : public zytest::ScriptTest {
protected:
    // Layers 8 and 9 correspond to the mask bits 256 (1 << 8) and 512 (1 << 9) used in the cases
    // below. Moving a box to another layer means changing those masks too.
    void SetUp() override {
        ScriptTest::SetUp();
        near = Box("near", {0, 0, 5}, 8);
        far = Box("far", {0, 0, 10}, 9);
    }
    engine::GameObject* Box(const char* name, engine::Vector3 at, int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<engine::BoxCollider>();
        return go;
    }
    engine::GameObject* near = nullptr;
    engine::GameObject* far = nullptr;
};

TEST_F(PhysicsConditionsTest, RaysLinesAndSpheresSeeOnlyTheLayersOfTheirMask) {
    struct Case {
        const char* json;
        bool holds;
    };
    // The second row shows that a collider outside the mask doesn't block: the ray passes the near
    // box on layer 8 and finds the far one. Mask -1 has all bits set, so the ray of length 4 fails
    // by its reach alone, and the line to z = 7 stops between the boxes. The sphere at z = 9 with
    // radius 1 spans z = 8 to 10, which touches the far box but not the near one at 5.
    const std::vector<Case> cases = {
        {R"("class": "Raycast", "origin": [0, 0, 0], "direction": [0, 0, 1], "distance": 100, "layerMask": 256)", true},
        {R"("class": "Raycast", "origin": [0, 0, 0], "direction": [0, 0, 1], "distance": 100, "layerMask": 512)", true},
        {R"("class": "Raycast", "origin": [0, 0, 0], "direction": [0, 0, 1], "distance": 100, "layerMask": 1)", false},
        {R"("class": "Raycast", "origin": [0, 0, 0], "direction": [0, 0, 1], "distance": 4, "layerMask": -1)", false},
        {R"("class": "Linecast", "start": [0, 0, 0], "end": [0, 0, 7], "layerMask": 512)", false},
        {R"("class": "Linecast", "start": [0, 0, 0], "end": [0, 0, 12], "layerMask": 512)", true},
        {R"("class": "CheckSphere", "position": [0, 0, 9], "radius": 1, "layerMask": 512)", true},
        {R"("class": "CheckSphere", "position": [0, 0, 9], "radius": 1, "layerMask": 256)", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        auto* r = Run(Script(R"({"states": [{"class": "AnyState", "id": "any"},
            {"id": "S", "isDefaultState": true, "transitions": [{"toState": "T", "conditions": [{)" +
                             std::string(k.json) + R"(, "equals": true}]}]}, {"id": "T"}]})"));
        Frames(1);
        EXPECT_EQ(Current(r), k.holds ? "T" : "S");
    }
}

TEST_F(PhysicsConditionsTest, LineOfSightNeedsTheConeAndTheTargetAsTheFirstHit) {
    engine::GameObject* eye = engine::GameObject::Create("eye");
    struct Case {
        engine::GameObject* target;
        float yaw;
        bool holds;
    };
    // The angle of 90 is the full cone, 45 degrees to either side of the eye's forward direction.
    // The near box lies along +z, so a yaw of 40 keeps it inside and 50 leaves it out. The far box
    // is straight ahead at yaw 0 but fails, as the near box is hit first. The eye has no collider
    // of its own that could get in the way.
    const std::vector<Case> cases = {{near, 0, true}, {far, 0, false}, {near, 50, false}, {near, 40, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.target->name() + " yaw " + std::to_string(k.yaw));
        eye->transform()->SetRotation(engine::Quaternion::Euler(0, k.yaw, 0));
        auto c = engine::AssetObject::Create<cond::LineOfSight>();
        c->sceneObject = Const<sm::ObjectParameter>(sm::ObjectValue(eye));
        c->target = Const<sm::ObjectParameter>(sm::ObjectValue(k.target));
        c->angle = Const<sm::FloatParameter>(90.0f);
        c->equals = Const<sm::BoolParameter>(true);
        // No state machine runs here, so the entry call has to be made by hand before Validate.
        c->OnEnter();
        EXPECT_EQ(c->Validate(), k.holds);
    }
}

TEST_F(StockConditionsTest, ConnectedMeansALocalNetworkAndTheWebPlayerNever) {
    using engine::NetworkReachability;
    // Only the local network counts as connected; a carrier data link gives the same answer as no
    // network at all. Reachability is static and is left at NotReachable once the loop ends.
    for (auto [reach, connected] : {std::pair{NetworkReachability::ReachableViaLocalAreaNetwork, true},
                                    std::pair{NetworkReachability::ReachableViaCarrierDataNetwork, false},
                                    std::pair{NetworkReachability::NotReachable, false}}) {
        engine::Network::SetInternetReachability(reach);
        auto c = engine::AssetObject::Create<cond::IsConnectedToInternet>();
        c->equals = Const<sm::BoolParameter>(true);
        EXPECT_EQ(c->Validate(), connected);
    }
    for (bool equals : {true, false}) {
        auto w = engine::AssetObject::Create<cond::IsWebPlayer>();
        w->equals = Const<sm::BoolParameter>(equals);
        // IsWebPlayer gives false for both values of equals, so a transition can't use it to ask
        // for "not a web player". IsEditor does honour the flag: it counts as not being in the
        // editor, so equals false makes it hold.
        EXPECT_FALSE(w->Validate());
        auto e = engine::AssetObject::Create<cond::IsEditor>();
        e->equals = Const<sm::BoolParameter>(equals);
        EXPECT_EQ(e->Validate(), !equals);
    }
}

}  // namespace
