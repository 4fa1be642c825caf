/*
 * Plays stock actions for lists, machine control, web addresses, maths and clocks through small
 * scripts, and checks debug lines directly. A script test wraps action JSON in OneState, starts it
 * with Run, advances with Frames and then reads machine parameters through Param, or engine
 * statics such as Time and Application. The first frame after Run enters state S and runs its
 * actions in order; actions that work over time show their first effect one frame later. The clock
 * settings and the line list are static, so tests that touch them have to clear or restore them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/script/stock/StockLists.h"
#include "engine/core/Application.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/client/script/stock/StockTestSupport.h"

namespace sm = StateMachine;
using stocktest::MP;
using stocktest::OneState;
using zytest::Traces;

namespace {

class StockListsTest : public zytest::ScriptTest {
protected:
    // Every bus event after the runner starts, with its frame.
    Traces events;
    // Passed to onReceiveEvent.Add along with the callback. The fixture holds it as a member so
    // that it exists for the whole test.
    std::shared_ptr<int> listener = std::make_shared<int>(0);
    // Call it after Run, as it needs the live runner, and before the frames of interest, since
    // earlier events are not recorded. The callback captures the fixture, so the fixture must
    // outlive the events it listens to.
    void Listen(sm::StateMachineBehaviour* r) {
        r->onReceiveEvent.Add(listener, {}, [this](const std::string& name, const sm::AnyValue&) {
            events.push_back({name, "event", engine::Time::frameCount()});
        });
    }
};

// Entry in f0 + 1 builds the list 5.5, 10, 20. Frames f0 + 2 to f0 + 4 each store one element and
// send Loop, and f0 + 5 finds nothing more and sends Finished.
TEST_F(StockListsTest, GetNextElementGivesOneElementPerFrameThenFinished) {
    auto script = Script(OneState(
        R"({"class": "List.Add", "list": {"reference": "l"}, "type": 0, "addInt": 10},
           {"class": "List.Add", "list": {"reference": "l"}, "type": 0, "addInt": 20},
           {"class": "List.Insert", "list": {"reference": "l"}, "type": 1, "addFloat": 5.5, "index": 0},
           {"class": "List.RemoveAt", "list": {"reference": "l"}, "index": 7},
           {"class": "GetListCount", "list": {"reference": "l"}, "store": {"reference": "count"}},
           {"class": "List.GetNextElement", "list": {"reference": "l"}, "type": 1, "storeFloat": {"reference": "x"},
            "currentIndex": {"reference": "at"}})",
        MP("ListParameter", "l") + "," + MP("IntParameter", "count") + "," + MP("FloatParameter", "x", "-1") + "," +
            MP("IntParameter", "at")));
    auto* r = Run(script);
    Listen(r);
    const uint64_t f0 = engine::Time::frameCount();
    Frames(1);
    // Two adds and one insert make 3: removing at index 7, past the end, takes nothing away. The
    // count is already right in the entry frame because it is listed after the actions that change
    // the list.
    EXPECT_EQ(Param(r, "count"), sm::AnyValue(3));
    auto list = Param(r, "l").As<sm::AnyListPtr>();
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0], sm::AnyValue(5.5f)) << "inserted first";
    EXPECT_EQ(Param(r, "x"), sm::AnyValue(-1.0f)) << "nothing in the frame of entry";
    std::vector<float> seen;
    // Four rounds for three elements: the last one shows that x keeps 20 when the list has run
    // out. The values 10 and 20 were added through addInt, yet storeFloat receives them as floats,
    // so the action converts between number types.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        seen.push_back(Param(r, "x").As<float>());
    }
    EXPECT_EQ(seen, (std::vector<float>{5.5f, 10.0f, 20.0f, 20.0f}));
    EXPECT_EQ(events, (Traces{{"Loop", "event", f0 + 2}, {"Loop", "event", f0 + 3}, {"Loop", "event", f0 + 4},
                              {"Finished", "event", f0 + 5}}));
    // Entered again without reset: it goes on where it stopped, so it is finished at once.
    events.clear();
    // SendEvent runs before the next frame starts, so Again is stamped f0 + 5. State S is entered
    // in f0 + 6, and Finished follows one frame after that.
    r->SendEvent("Again", {});
    Frames(2);
    EXPECT_EQ(events, (Traces{{"Again", "event", f0 + 5}, {"Finished", "event", f0 + 7}}));
    // This is the index of the last element handed out, not the number of elements, so it stays at
    // 2 after the end.
    EXPECT_EQ(Param(r, "at"), sm::AnyValue(2));
}

// Both runners sit on one object and play the same script, so the group is what tells them apart.
// In the controller's first frame SetState moves second to T, then SendEvent posts Again. The
// any-state transition is taken in the following frame, which is why second reads T first and S
// one frame later.
TEST_F(StockListsTest, MachineControlPicksTheRunnerByGroupAndEventsReachEveryRunner) {
    auto target = Script(OneState(R"({"class": "Test.Probe", "name": "target S"})"));
    auto* go = engine::GameObject::Create("two runners");
    auto* first = Run(target, go);
    auto* second = Run(target, go);
    second->group = 1;
    auto control = Script(OneState(
        R"({"class": "SetState", "sceneObject": {"reference": "t"}, "group": 1, "_name": "T"},
           {"class": "SendEvent", "sceneObject": {"reference": "t"}, "_event": "Again"},
           {"class": "SendEvent", "sceneObject": {"reference": "none"}, "_event": "Again"})",
        MP("ObjectParameter", "t") + "," + MP("ObjectParameter", "none")));
    // This must be set before the controller's first frame. An action that finds no object behind
    // its target is switched off, as happens to the third one with the empty parameter.
    static_cast<sm::ObjectParameter*>(control->GetPrameter("t"))->value = sm::ObjectValue(go);
    Frames(1);  // both runners in S
    auto* controller = Run(control);
    Frames(1);
    EXPECT_EQ(Current(first), "S");
    EXPECT_EQ(Current(second), "T") << "group 1";
    EXPECT_FALSE(controller->executingStateMachine->FindStateById("S")->actions[2]->enabled) << "no object: off";
    Frames(1);
    EXPECT_EQ(Current(second), "S") << "the event reached the second runner too";
}

TEST_F(StockListsTest, OpenUrlOpensOnlyWebAddresses) {
    // The raw string needs the delimiter J because the text contains a closing bracket followed by
    // a quote, after alert(1, which would end a plain raw string there.
    auto* r = Run(Script(OneState(R"J({"class": "OpenURL", "url": "https://example.org/news?id=3"},
                                     {"class": "OpenURL", "url": "file:///etc/passwd"},
                                     {"class": "OpenURL", "url": "javascript:alert(1)"},
                                     {"class": "OpenURL", "url": "HTTP://example.org"},
                                     {"class": "OpenURL", "url": ""})J")));
    Frames(1);
    // The scheme is matched without regard to case, and an accepted address is recorded with its
    // spelling unchanged. The list also keeps the order of the actions.
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{"https://example.org/news?id=3", "HTTP://example.org"}));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "OpenURL: refused file:///etc/passwd"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "OpenURL: https://example.org/news?id=3"));
    EXPECT_FALSE(r->executingStateMachine->FindStateById("S")->actions[4]->enabled);
}

// Each row gets a runner of its own and one frame. The store starts at -7, a result that no row
// expects, so an action that writes nothing fails its row.
TEST_F(StockListsTest, MathActionsTable) {
    struct Row {
        const char* action;  // writes into "out"
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // DeltaAngle takes the short way round: 10 - 350 = -340, and a full turn added gives 20. Angle
    // answers in degrees but SignAngle in radians, hence the factor on -90.
    const Row rows[] = {
        {R"("class": "Math.Divide", "first": 1, "second": 0)", inf},
        {R"("class": "Math.Subtract", "first": 1, "second": 3)", -2},
        {R"("class": "Math.DeltaAngle", "current": 350, "target": 10)", 20},
        {R"("class": "Math.DeltaAngle", "current": 10, "target": 350)", -20},
        {R"("class": "Math.Clamp", "value": 5, "min": 0, "max": 2)", 2},
        {R"("class": "Math.Pow", "f": 2, "p": 10)", 1024},
        {R"("class": "Math.Abs", "f": -3)", 3},
        {R"("class": "Math.Sqrt", "f": 9)", 3},
        {R"("class": "Math.Atan2", "y": 1, "x": 0)", 1.5707964f},
        {R"("class": "Math.PI")", 3.1415927f},
        {R"("class": "Math.Rad2Deg")", 57.29578f},
        {R"("class": "Math.NegativeInfinity")", -inf},
        {R"("class": "Magnitude", "vector": [3, 4, 0])", 5},
        {R"("class": "EngineVector3.Angle", "from": [1, 0, 0], "to": [0, 1, 0])", 90},
        {R"("class": "EngineVector3.SignAngle", "from": [1, 0, 0], "to": [0, -1, 0], "up": [0, 0, 1])",
         -90 * 0.017453292f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        // A row holds only the members of the JSON object. The braces and the store member shared
        // by all rows are added here.
        auto* r = Run(Script(OneState(std::string("{") + row.action + R"(, "store": {"reference": "out"}})",
                                      MP("FloatParameter", "out", "-7"))));
        Frames(1);
        const float got = Param(r, "out").As<float>();
        // EXPECT_NEAR cannot check infinities: infinity minus infinity is NaN, which lies within
        // no tolerance. They are compared exactly instead.
        if (std::isinf(row.expected)) {
            EXPECT_EQ(got, row.expected);
        } else {
            EXPECT_NEAR(got, row.expected, 1e-4f);
        }
    }
    struct IntRow {
        const char* action;
        int32_t expected;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. FloorToInt goes down
    // rather than towards zero. For the closest power of two, 5 is nearer to 4 than to 8, the tie
    // at 6 goes up to 8, and 0 stays 0.
    const IntRow ints[] = {
        {R"("class": "Math.RoundToInt", "value": 2.5)", 2},  {R"("class": "Math.RoundToInt", "value": 3.5)", 4},
        {R"("class": "Math.CeilToInt", "f": 1.2)", 2},        {R"("class": "Math.FloorToInt", "f": -1.2)", -2},
        {R"("class": "Math.ClosestPowerOfTwo", "value": 5)", 4}, {R"("class": "Math.ClosestPowerOfTwo", "value": 6)", 8},
        {R"("class": "Math.ClosestPowerOfTwo", "value": 0)", 0},
    };
    for (const IntRow& row : ints) {
        SCOPED_TRACE(row.action);
        auto* r = Run(Script(OneState(std::string("{") + row.action + R"(, "store": {"reference": "out"}})",
                                      MP("IntParameter", "out", "-7"))));
        Frames(1);
        EXPECT_EQ(Param(r, "out"), sm::AnyValue(row.expected));
    }
}

TEST_F(StockListsTest, LerpMovesByTheFramesDeltaAfterEntry) {
    auto* r = Run(Script(OneState(R"({"class": "Math.Lerp", "from": 0, "to": 10, "speed": 3, "store": {"reference": "x"}},
                                     {"class": "Vector3Math.Lerp", "from": [0, 0, 0], "to": [10, 0, 0], "smooth": 300, "store": {"reference": "v"}})",
                                  MP("FloatParameter", "x", "-1") + "," + MP("Vector3Parameter", "v"))));
    Frames(1);
    EXPECT_EQ(Param(r, "x"), sm::AnyValue(-1.0f)) << "not on entry";
    // The step is speed times delta: 3 * 0.1 = 0.3 of the way from 0 to 10 gives 3. For the vector
    // 300 * 0.1 = 30, which is cut to 1, so it lands on the target instead of far beyond it.
    Frames(1, 0.1f);
    EXPECT_NEAR(Param(r, "x").As<float>(), 3.0f, 1e-4f);
    EXPECT_EQ(Param(r, "v"), sm::AnyValue(engine::Vector3(10, 0, 0))) << "limited to the target";
}

// The order of the actions matters: GetTimeInfo reads the scale that SetTimeScale has just set in
// the same frame. The parameter can starts as true, so reading false proves that the action wrote
// its answer.
TEST_F(StockListsTest, ClocksRandomValuesAndDebugging) {
    auto* r = Run(Script(OneState(R"({"class": "SetTimeScale", "timeScale": 0.5},
                                     {"class": "GetTimeInfo", "timeInfo": 5, "store": {"reference": "scale"}},
                                     {"class": "SetCaptureFramerate", "framerate": 10},
                                     {"class": "Range", "min": 2, "max": 3, "store": {"reference": "rnd"}},
                                     {"class": "InsideUnitCircle", "radius": 2, "store": {"reference": "disc"}},
                                     {"class": "GetInRange", "initialPosition": [1, 1, 1], "range": 0.5, "store": {"reference": "near"}},
                                     {"class": "DrawLine", "start": [0, 0, 0], "end": [1, 0, 0]},
                                     {"class": "Break"}, {"class": "Log", "message": "x"}, {"class": "Beep"},
                                     {"class": "RunInBackground", "state": true},
                                     {"class": "CanStreamedLevelBeLoaded", "level": "Nowhere", "store": {"reference": "can"}})",
                                  MP("FloatParameter", "scale") + "," + MP("FloatParameter", "rnd") + "," +
                                      MP("Vector2Parameter", "disc") + "," + MP("Vector3Parameter", "near") + "," +
                                      MP("BoolParameter", "can", "true"))));
    Frames(1);
    EXPECT_EQ(Param(r, "scale"), sm::AnyValue(0.5f));
    EXPECT_EQ(engine::Time::captureFramerate(), 10);
    // A whole second is passed in to show that the frame's length comes from the capture rate and
    // the scale, 0.1 * 0.5 = 0.05 s, and not from the time given here.
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.05f) << "1/10 s a frame whatever the real time, at half speed";
    const float rnd = Param(r, "rnd").As<float>();
    EXPECT_TRUE(rnd >= 2 && rnd <= 3);
    EXPECT_LE(Param(r, "disc").As<engine::Vector2>().magnitude(), 2.0f);
    const engine::Vector3 near = Param(r, "near").As<engine::Vector3>();
    EXPECT_EQ(near.y, 1.0f) << "y stays without setY";
    EXPECT_LE(std::fabs(near.x - 1), 0.5f);
    EXPECT_TRUE(engine::Application::runInBackground());
    EXPECT_TRUE(m_Log->Contains("Script: SetTimeScale 0.5")) << "device-wide actions are logged";
    EXPECT_TRUE(m_Log->Contains("Script: RunInBackground true"));
    EXPECT_EQ(Param(r, "can"), sm::AnyValue(false));
#ifdef NDEBUG
    EXPECT_EQ(engine::DebugDraw::breakRequests(), 0u) << "nothing outside debug builds";
#else
    EXPECT_GE(engine::DebugDraw::breakRequests(), 1u);
#endif
    // Both settings are static. Left as they are, they would go on changing the frame lengths that
    // later code in this process sees.
    engine::Time::SetCaptureFramerate(0);
    engine::Time::SetTimeScale(1);
}

TEST_F(StockListsTest, DebugLinesShowForTheirDuration) {
    // The line list is static too and may still hold lines drawn earlier, which would upset the
    // counts below.
    engine::DebugDraw::ClearLines();
    engine::DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0});
    engine::DebugDraw::DrawRay({0, 0, 0}, {0, 2, 0}, engine::Color::red(), 1.0f);
    EXPECT_EQ(engine::DebugDraw::Lines().size(), 2u);
    EXPECT_EQ(engine::DebugDraw::Lines()[1].end, engine::Vector3(0, 2, 0));
    Frames(1, 0.5f);
    EXPECT_EQ(engine::DebugDraw::Lines().size(), 1u) << "a zero duration shows one frame";
    // The ray was given 1 s. It is still there after the first 0.5 s and gone once these two
    // frames bring the total to 1.5 s.
    Frames(2, 0.5f);
    EXPECT_TRUE(engine::DebugDraw::Lines().empty());
}

}  // namespace
