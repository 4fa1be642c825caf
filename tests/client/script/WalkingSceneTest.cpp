/*
 * Drives script nodes against real engine objects: tapping a floor to walk an actor, trigger
 * events, buttons, and nodes that read or change the player store. Most tests build a two-state
 * machine S and T with TwoStates, put the node under test in it, and look at the current state or
 * at the node's enabled and finished flags. WalkingSceneTest supplies floor, camera and actor,
 * EngineEventTest and SampleWalkSceneTest extend it, and GameNodeTest stands apart with a reset
 * store. Runners act during frames, so an event or a click shows its effect after the next Steps
 * or Frames call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/script/EngineEvents.h"
#include "client/script/WalkingScene.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/core/ValueChangeData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlayerServices.h"
#include "client/tables/TableEnums.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "client/assets/ResourceLoader.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "engine/template/Template.h"
#include "tests/support/LoaderTestSupport.h"
#include "tests/support/ScriptTestSupport.h"

namespace sm = StateMachine;
using namespace engine;

namespace {

const char* kActorController = R"({
  "parameters": [{"name": "ActionID", "type": "Int", "default": 1}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Walk"}]}]})";

// A one-state script: `actions` in "S", `transition` conditions from "S" to "T",
// and "T" back to "S" on `back` conditions (when given).
std::string TwoStates(const std::string& actions, const std::string& toT, const std::string& toS = "",
                      const std::string& parameters = "") {
    // The text stays open inside state T until the last line, so that T's transitions can be added
    // or left out; without toS nothing leads out of T. Tests that pass an empty toT look S up by
    // id or check its effects, and do not depend on which state is current.
    std::string s = R"({"parameters": [)" + parameters + R"(], "states": [
        {"class": "AnyState", "id": "any"},
        {"name": "S", "id": "S", "isDefaultState": true, "actions": [)" + actions + R"(],
         "transitions": [{"toState": "T", "conditions": [)" + toT + R"(]}]},
        {"name": "T", "id": "T")";
    if (!toS.empty()) s += R"(, "transitions": [{"toState": "S", "conditions": [)" + toS + "]}]";
    return s + "}]}";
}

class WalkingSceneTest : public zytest::ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        Time::SetFixedDeltaTime(0.02f);
    }
    void TearDown() override {
        // The nav mesh is registered through static calls, not owned by the fixture, and would
        // otherwise still be there for the next test.
        NavMesh::RemoveAllNavMeshData();
        ScriptTest::TearDown();
    }
    void Steps(int n) { Frames(n, 0.02f); }

    // A flat floor of w x d centred at the origin with its nav mesh, a camera
    // looking down at it from (0, 10, -10), and an actor standing at `feet`.
    void BuildScene(float w, float d, Vector3 feet) {
        auto mesh = std::make_shared<Mesh>("floor");
        // The floor spans -w/2 to w/2 in x and -d/2 to d/2 in z: 60 by 20 gives x from -30 to 30
        // and z from -10 to 10. Both triangles are wound so that the cross product of their edges
        // points up, towards the camera.
        mesh->SetVertices({{-w / 2, 0, -d / 2}, {w / 2, 0, -d / 2}, {w / 2, 0, d / 2}, {-w / 2, 0, d / 2}});
        mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
        floor = GameObject::Create("floor");
        floor->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        floor->AddComponent<MeshRenderer>();
        std::vector<NavMeshBuildSource> sources{NavMeshBuildSource::FromMesh(*mesh, floor->transform()->localToWorldMatrix())};
        auto data = NavMeshBuilder::Build({}, sources, {});
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(NavMesh::AddNavMeshData(data));
        GameObject* camGo = GameObject::Create("camera");
        camGo->transform()->SetPosition({0, 10, -10});
        camGo->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
        cam = camGo->AddComponent<Camera>();
        hero = GameObject::Create("hero");
        // The nav mesh is registered and the actor placed before the agent is added, so the agent
        // finds a mesh under its feet when it starts.
        hero->transform()->SetPosition(feet);
        agent = hero->AddComponent<NavMeshAgent>();
        std::string error;
        auto controller = AnimatorController::FromJson("actor", kActorController, nullptr, &error);
        ASSERT_TRUE(controller) << error;
        animator = hero->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    void Click(Vector3 world) {
        // Input works in screen pixels, so the world point is projected first. A point outside the
        // view could not be tapped, and the check reports that instead of leaving a walk that
        // silently never starts. The step lets the queued click be handled.
        const Vector3 s = cam->WorldToScreenPoint(world);
        EXPECT_TRUE(s.x >= 0 && s.x < cam->pixelWidth() && s.y >= 0 && s.y < cam->pixelHeight()) << s.x << "," << s.y;
        Input::QueueClick({s.x, s.y});
        Steps(1);
    }
    int ActionID() const { return animator->GetInteger("ActionID"); }

    GameObject* floor = nullptr;
    GameObject* hero = nullptr;
    Camera* cam = nullptr;
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;
};

// Owner stands for the object the runner sits on, which is why these tests pass hero to Run; the
// camera and the floor are found by their scene names.
const std::string kBind =
    R"({"class": "BindMainHero", "sceneObject": {"reference": "Owner"}, "sceneCamera": "camera", "sceneFloor": "floor"})";

TEST_F(WalkingSceneTest, TappingTheFloorWalksTheActorThereAndTheCameraFollowsSideways) {
    BuildScene(60, 20, {0, 0, 0});
    auto* r = Run(Script(TwoStates(kBind, "")), hero);
    Steps(1);
    ASSERT_TRUE(cam->GetComponent<PhysicsRaycaster>());
    ASSERT_TRUE(floor->GetComponent<sm::ClickFloor>());
    ASSERT_TRUE(floor->GetComponent<MeshCollider>());
    auto* follow = cam->GetComponent<sm::SceneCameraFollow>();
    ASSERT_TRUE(follow);
    EXPECT_LT(follow->MaxLeft, follow->MaxRight);
    EXPECT_EQ(ActionID(), 1);
    (void)r;

    const Vector3 target{2, 0, 3};
    Click(target);
    auto* actor = hero->GetComponent<sm::StateMachineActor>();
    ASSERT_TRUE(actor) << "the floor adds the actor component on first use";
    EXPECT_EQ(ActionID(), sm::StateMachineActor::kWalk);
    EXPECT_FALSE(agent->updateRotation);
    EXPECT_NEAR(agent->destination().x, target.x, 0.1f);
    EXPECT_NEAR(agent->destination().z, target.z, 0.1f);
    // Facing the target, turned about the vertical axis only.
    const Quaternion q = hero->transform()->rotation();
    EXPECT_FLOAT_EQ(q.x, 0);
    EXPECT_FLOAT_EQ(q.z, 0);

    int steps = 0;
    // The cap of 500 steps, 10 seconds at 0.02 each, turns an actor that never arrives into a
    // failed check instead of an endless loop.
    while (ActionID() == sm::StateMachineActor::kWalk && steps < 500) {
        Steps(1);
        ++steps;
    }
    EXPECT_EQ(ActionID(), sm::StateMachineActor::kIdle) << "arrived after " << steps << " steps";
    const Vector3 at = hero->transform()->position();
    EXPECT_NEAR(at.x, target.x, 0.2f);
    EXPECT_NEAR(at.z, target.z, 0.2f);
    Steps(1);
    // Only x follows.
    const Vector3 c = cam->transform()->position();
    // This clamp is right because MaxLeft is below MaxRight here. With crossed limits it would
    // yield MaxRight, whereas the follow component settles at MaxLeft, as the next test shows.
    EXPECT_NEAR(c.x, std::fmin(std::fmax(at.x, follow->MaxLeft), follow->MaxRight), 1e-4f);
    EXPECT_FLOAT_EQ(c.y, 10);
    EXPECT_FLOAT_EQ(c.z, -10);
}

TEST_F(WalkingSceneTest, MovingToItsOwnPositionWalksForOneStepAndAFloorNarrowerThanTheViewHoldsTheCameraLeft) {
    BuildScene(4, 20, {0, 0, 0});
    Run(Script(TwoStates(kBind, "")), hero);
    Steps(1);
    auto* follow = cam->GetComponent<sm::SceneCameraFollow>();
    ASSERT_TRUE(follow);
    EXPECT_GT(follow->MaxLeft, follow->MaxRight);
    auto* actor = hero->AddComponent<sm::StateMachineActor>();
    // A target at distance zero is not treated as already reached: the call sets the walk value,
    // and arrival is noticed in the following step.
    actor->MoveToTarget(hero->transform()->position(), 0);
    EXPECT_EQ(ActionID(), sm::StateMachineActor::kWalk);
    Steps(1);
    EXPECT_EQ(ActionID(), sm::StateMachineActor::kIdle);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, follow->MaxLeft);
}

TEST_F(WalkingSceneTest, BindMainHeroWithoutItsCameraOrFloorSwitchesItselfOff) {
    BuildScene(60, 20, {0, 0, 0});
    for (const char* missing : {"sceneCamera", "sceneFloor"}) {
        SCOPED_TRACE(missing);
        std::string action = kBind;
        const std::string key = std::string("\"") + missing + "\": \"";
        // Inserts no_ right behind the opening quote of the value, turning "camera" into
        // "no_camera", a name no object has. The key text has to match kBind to the space for find
        // to succeed.
        action.replace(action.find(key) + key.size(), 0, "no_");
        auto* r = Run(Script(TwoStates(action, "")), hero);
        Steps(1);
        auto& a = r->executingStateMachine->FindStateById("S")->actions[0];
        EXPECT_FALSE(a->enabled);
        EXPECT_FALSE(a->finished);
        EXPECT_FALSE(floor->GetComponent<sm::ClickFloor>());
    }
}

// A trigger zone and a kinematic ball that passes through it.
class EngineEventTest : public WalkingSceneTest {
protected:
    void SetUp() override {
        WalkingSceneTest::SetUp();
        // The box is 2 wide and covers x from -1 to 1. The ball has radius 0.5, so it is clear of
        // the zone at -5 and 5 and inside it at 0.
        zone = GameObject::Create("zone");
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        ball = GameObject::Create("ball");
        ball->transform()->SetPosition({-5, 0, 0});
        ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
        ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    // The ball jumps to x instead of sweeping there. Two steps leave time for physics to notice
    // the overlap and for the runner to check its transitions afterwards.
    void MoveBall(float x) {
        ball->transform()->SetPosition({x, 0, 0});
        Steps(2);
    }
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(EngineEventTest, OnEngineEventFollowsTriggerEnterAndExitWithANewTriggerAtEachEntry) {
    const std::string enter =
        R"({"class": "UEvent.OnEngineEvent", "sceneObject": {"reference": "Owner"}, "type": 0, "store": {"reference": "who"}})";
    const std::string exit = R"({"class": "UEvent.OnEngineEvent", "sceneObject": {"reference": "Owner"}, "type": 1})";
    // The runner sits on zone, so Owner is the zone. S waits for type 0 and T for type 1, so ball
    // positions 0 and 5 move the machine to T and back to S.
    auto* r = Run(Script(TwoStates("", enter, exit, R"({"kind": "ObjectParameter", "parameterName": "who"})")), zone);
    Steps(1);
    std::vector<std::string> trace{Current(r)};
    for (float x : {0.0f, 5.0f, 0.0f, 5.0f}) {
        MoveBall(x);
        trace.push_back(Current(r));
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"S", "T", "S", "T", "S"}));
    EXPECT_EQ(Param(r, "who").As<sm::ObjectValue>().get(), ball);
    // S entered three times, T twice: five triggers, only the current entry's listening.
    std::vector<sm::EngineEventTrigger*> triggers;
    zone->GetComponents(triggers);
    ASSERT_EQ(triggers.size(), 5u);
    size_t listening = 0;
    // The older triggers stay on the object with no listener, so the sum over all five is 1, and
    // it belongs to the newest, created at the last entry of S.
    for (auto* t : triggers) listening += t->onTrigger.Count();
    EXPECT_EQ(listening, 1u);
    EXPECT_EQ(triggers.back()->type, sm::EventType::OverlapEnter);
    EXPECT_EQ(triggers.back()->onTrigger.Count(), 1u);
}

TEST_F(EngineEventTest, OverlapConditionsLatchWhatCameBeforeTheCheckAndStoreTheOtherObject) {
    const std::string enter =
        R"({"class": "UEvent.OnOverlapEnter", "sceneObject": {"reference": "Owner"}, "other": {"reference": "who"}})";
    const std::string exit = R"({"class": "UEvent.OnOverlapExit2D", "sceneObject": {"reference": "Owner"}})";
    auto* r = Run(Script(TwoStates("", enter, exit, R"({"kind": "ObjectParameter", "parameterName": "who"})")), zone);
    Steps(1);
    ASSERT_TRUE(zone->GetComponent<sm::EngineEventHandler>());
    MoveBall(0);
    EXPECT_EQ(Current(r), "T");
    EXPECT_EQ(Param(r, "who").As<sm::ObjectValue>().get(), ball);
    MoveBall(5);
    EXPECT_EQ(Current(r), "S") << "the 2D exit hears the 3D list";
    std::vector<sm::EngineEventHandler*> handlers;
    zone->GetComponents(handlers);
    EXPECT_EQ(handlers.size(), 1u) << "one handler, shared by every entry";
}

TEST_F(EngineEventTest, AConditionWithoutItsObjectNoLongerHoldsItsTransitionBack) {
    const std::string missing = R"({"class": "UEvent.OnEngineEvent", "sceneObject": {"reference": "nobody"}, "type": 0})";
    // The parameter is declared but never given a value, so the condition finds no object and goes
    // off. As a transition whose only condition is off counts as valid, the machine moves to T
    // without any overlap.
    auto* r = Run(Script(TwoStates("", missing, "", R"({"kind": "ObjectParameter", "parameterName": "nobody"})")), zone);
    Steps(2);
    EXPECT_EQ(Current(r), "T");
    EXPECT_FALSE(zone->GetComponent<sm::EngineEventTrigger>());
}

// --- the value, button and stage nodes -------------------------------------

class GameNodeTest : public zytest::ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        DB::instance()->ReSet();
    }
    void TearDown() override {
        // These hooks are static, and one test fills them with a lambda that captures a local by
        // reference. Cleared here, it cannot be called after that local is gone.
        LineSystemService::IsRunning.Clear();
        LineSystemService::UpdateValueChangeData.Clear();
        ScriptTest::TearDown();
    }
};

TEST_F(GameNodeTest, ZyCheckValueIsAskedOnlyOnEventsAndComparesByItsType) {
    DB::Char()->UpdateRelation(static_cast<ECharType>(1), 2, 3, 50);
    DB::Char()->AddSelectData(7, 2);
    struct Case {
        std::string fields;
        bool holds;
    };
    // The rows rest on the two values stored above: 50 for the pair 1 and 2, and choice 2 under 7.
    // An unstored pair reads as 0, so the fifth row holds; an unstored choice does not match 0, so
    // the tenth fails. CheckValueType 3 and ValueType 5 make the condition fail as well.
    const std::vector<Case> cases = {
        {R"("ValueType": 0, "Value1": 1, "Value2": 2, "CheckValueType": 0, "CheckValue": 50)", true},
        {R"("ValueType": 0, "Value1": 1, "Value2": 2, "CheckValueType": 0, "CheckValue": 51)", false},
        {R"("ValueType": 0, "Value1": 1, "Value2": 2, "CheckValueType": 1, "CheckValue": 50)", true},
        {R"("ValueType": 0, "Value1": 1, "Value2": 2, "CheckValueType": 2, "CheckValue": 49)", false},
        {R"("ValueType": 0, "Value1": 1, "Value2": 9, "CheckValueType": 0, "CheckValue": 0)", true},
        {R"("ValueType": 0, "Value1": 1, "Value2": 2, "CheckValueType": 3, "CheckValue": 0)", false},
        {R"("ValueType": 1, "Value1": 1, "CheckValueType": 2, "CheckValue": 0)", true},
        {R"("ValueType": 2, "Value1": 7, "Value2": 2)", true},
        {R"("ValueType": 2, "Value1": 7, "Value2": 1)", false},
        {R"("ValueType": 2, "Value1": 8, "Value2": 0)", false},
        {R"("ValueType": 5, "CheckValueType": 0, "CheckValue": 0)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto* r = Run(Script(TwoStates("", R"({"class": "ZyCheckValue", )" + c.fields + "}")));
        Frames(3);
        EXPECT_EQ(Current(r), "S") << "no event, no check";
        r->SendEvent("anything", {});
        Frames(1);
        EXPECT_EQ(Current(r), c.holds ? "T" : "S");
    }
}

// The dialogue script's tutorial gate holds at its entry by the player's lock data
// (no event needed), and asks again at every event of any name until it holds.
TEST_F(GameNodeTest, TheTutorialGateHoldsByTheLockDataAtEntryAndAsksAgainOnEveryEvent) {
    struct Case {
        bool locked, executed, pass, holds;
    };
    // With IsPass true the gate holds when the entry is neither locked nor executed; with false it
    // holds in the opposite case, when at least one flag is set. A locked, unexecuted entry thus
    // holds for false and not for true.
    const Case cases[] = {
        {false, false, true, true},  {true, false, true, false}, {false, true, true, false},
        {false, false, false, false}, {true, false, false, true}, {false, true, false, true},
    };
    SystemLockData& locks = DB::Char()->GetSystemLockData();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.locked) + std::to_string(c.executed) + std::to_string(c.pass));
        locks.Update(true, 77, c.locked, c.executed);
        auto* r = Run(Script(TwoStates("", std::string(R"({"class": "DialogSystemCheckNovice", "NoviceID": 77, "IsPass": )") +
                                               (c.pass ? "true" : "false") + "}")));
        Frames(1);
        EXPECT_EQ(Current(r), c.holds ? "T" : "S");
    }
    // Locked at entry; opened later, it holds at the next event, whatever its name.
    locks.Update(true, 77, true, false);
    auto* r = Run(Script(TwoStates("", R"({"class": "DialogSystemCheckNovice", "NoviceID": 77, "IsPass": true})")));
    Frames(1);
    locks.Update(true, 77, false, false);
    Frames(2);
    EXPECT_EQ(Current(r), "S") << "not asked without an event";
    EXPECT_TRUE(r->SendEvent("anything", {}));
    Frames(1);
    EXPECT_EQ(Current(r), "T");
}

TEST_F(GameNodeTest, ZySetValueInTheChatSceneChangesThePlayerStoreAndElsewhereNothing) {
    DB::Char()->UpdateRelation(static_cast<ECharType>(1), 2, 3, 50);
    const std::string set = R"({"class": "ZySetValue", "ValueType": 0, "Value1": 1, "Value2": 2, "Value3": 5})";
    Run(Script(TwoStates(set, "")));
    Frames(1);
    EXPECT_EQ(DB::Char()->GetRelationValueByTypeID(static_cast<ECharType>(1), 2), 50) << "no scene";
    std::vector<int32_t> handed;
    // The second half plays the running chat scene: IsRunning answers true, and the filled handler
    // both records the data it is handed and applies it to the store.
    LineSystemService::IsRunning.Fill([] { return true; });
    LineSystemService::UpdateValueChangeData.Fill([&](const ValueChangeData& d) {
        handed = {d.m_valueType, d.m_value1, d.m_value2, d.m_value3, d.m_value4};
        DB::Char()->UpdateRelationEndWay(d);
    });
    Run(Script(TwoStates(set, "")));
    Frames(1);
    // The script gives no Value4, yet the handler receives 1 there. Value3 is an amount to add: 50
    // plus 5 gives 55.
    EXPECT_EQ(handed, (std::vector<int32_t>{0, 1, 2, 5, 1}));
    EXPECT_EQ(DB::Char()->GetRelationValueByTypeID(static_cast<ECharType>(1), 2), 55);
    EXPECT_EQ(DB::Char()->GetRelationLvByTypeID(static_cast<ECharType>(1), 2), 1);
}

TEST_F(GameNodeTest, OnButtonClickHearsOneClickPerEntryAndAMissingObjectStopsCounting) {
    GameObject* panel = GameObject::Create("panel");
    // An inactive button comes first among the children, so the condition must not settle on it
    // and miss the active one beside it.
    GameObject* hidden = GameObject::Create("hidden", panel);
    hidden->AddComponent<Button>();
    hidden->SetActive(false);
    Button* button = GameObject::Create("ok", panel)->AddComponent<Button>();
    const std::string click = R"({"class": "OnButtonClick", "sceneObject": {"reference": "Owner"}})";
    auto* r = Run(Script(TwoStates("", click, R"({"class": "UEvent.OnCustomEvent", "_event": "Back"})")), panel);
    Frames(1);
    EXPECT_EQ(Current(r), "S");
    button->Press();
    Frames(1);
    EXPECT_EQ(Current(r), "T");
    button->Press();  // not listening in T
    r->SendEvent("Back", {});
    Frames(1);
    EXPECT_EQ(Current(r), "S");
    Frames(2);
    EXPECT_EQ(Current(r), "S") << "the click in T was not heard";

    // An object without a button and an object that is missing are told apart: the first condition
    // stays on and keeps blocking, the second goes off and lets its transition pass.
    GameObject* empty = GameObject::Create("empty");
    auto* r2 = Run(Script(TwoStates("", click)), empty);
    Frames(3);
    EXPECT_EQ(Current(r2), "S") << "no button: never holds";
    auto* r3 = Run(Script(TwoStates("", R"({"class": "OnButtonClick", "sceneObject": {"reference": "x"}})", "",
                                    R"({"kind": "ObjectParameter", "parameterName": "x"})")));
    Frames(2);
    EXPECT_EQ(Current(r3), "T") << "missing object: switched off";
}

TEST_F(GameNodeTest, ScreenAndBattleConditionsHearOnlyTheirEvents) {
    auto* r = Run(Script(TwoStates("", R"({"class": "OnUIClose", "UI": "ui_map"})")));
    Frames(1);
    // Each of these two events is half right: the first has the name with the wrong text, the
    // second the text with the wrong name. Both parts have to match.
    r->SendEvent("ui_map", sm::AnyValue(std::string("open")));
    r->SendEvent("ui_menu", sm::AnyValue(std::string("close")));
    Frames(1);
    EXPECT_EQ(Current(r), "S");
    r->SendEvent("ui_map", sm::AnyValue(std::string("close")));
    Frames(1);
    EXPECT_EQ(Current(r), "T");

    auto* b = Run(Script(TwoStates(R"({"class": "EnterBattle", "BattleIndex": 3})",
                                   R"({"class": "OnBattleEnd", "BattleIndex": 3})")));
    Frames(1);
    EXPECT_TRUE(b->executingStateMachine->FindStateById("S")->actions[0]->finished);
    // The index must match and an integer is not accepted for it: 2.0f has the wrong number, the
    // integer 3 has the wrong type, and 3.0 passes.
    b->SendEvent("BattleEnd", sm::AnyValue(2.0f));
    b->SendEvent("BattleEnd", sm::AnyValue(int32_t{3}));
    Frames(1);
    EXPECT_EQ(Current(b), "S");
    b->SendEvent("BattleEnd", sm::AnyValue(3.0));
    Frames(1);
    EXPECT_EQ(Current(b), "T");
}

TEST_F(GameNodeTest, AttachHIDButtonWithoutItsAttachPointStaysUnfinished) {
    GameObject* npc = GameObject::Create("npc");
    const std::string attach = R"({"class": "AttachHIDButton", "sceneObject": {"reference": "Owner"}, "ButtonName": "talk"})";
    auto* r = Run(Script(TwoStates(attach, "")), npc);
    Frames(1);
    auto& a = r->executingStateMachine->FindStateById("S")->actions[0];
    // Staying enabled but unfinished means that the object was found and the attach point was not;
    // the second half shows that a missing object switches the action off instead.
    EXPECT_TRUE(a->enabled);
    EXPECT_FALSE(a->finished);
    EXPECT_FALSE(a->stateMachine.get() == nullptr);
    auto* r2 = Run(Script(TwoStates(R"({"class": "AttachHIDButton", "sceneObject": {"reference": "x"}})", "", "",
                                    R"({"kind": "ObjectParameter", "parameterName": "x"})")));
    Frames(1);
    EXPECT_FALSE(r2->executingStateMachine->FindStateById("S")->actions[0]->enabled);
}


// --- the sample world's walking scene ------------------------------------------

class SampleWalkSceneTest : public WalkingSceneTest {
protected:
    void SetUp() override {
        WalkingSceneTest::SetUp();
        // The packed files and the framework types are put in place before the loader starts,
        // since a requested template can need both.
        zytest::CopyPackedDevice();
        RegisterFrameworkTypes();
        host = GameObject::Create("host")->AddComponent<HostBehaviour>();
        zytest::StartLoader(host);
    }
    void TearDown() override {
        zytest::EndLoader();
        WalkingSceneTest::TearDown();
    }
    struct HostBehaviour : Behaviour {};
    HostBehaviour* host = nullptr;
};

TEST_F(SampleWalkSceneTest, ThePackedWalkingSceneWalksToTheGoalByTapsAndTheButtonStartsAgain) {
    GameObject* scene = nullptr;
    // The callback fills scene through a reference, possibly frames later, so the wait below must
    // succeed before the test goes on; it gives up after 10 seconds.
    ResourceLoader::Adapter()->RequestUI("walkscene", [&](std::shared_ptr<Template> tpl) {
        ASSERT_TRUE(tpl);
        scene = tpl->Instantiate(nullptr, "walkscene");
    });
    ASSERT_TRUE(m_Rt->Until([&] { return scene != nullptr; }, 10.0, 0.02f));
    hero = GameObject::Find("walk_hero");
    ASSERT_TRUE(hero);
    cam = GameObject::Find("walk_camera")->GetComponent<Camera>();
    animator = hero->GetComponent<Animator>();
    agent = hero->GetComponent<NavMeshAgent>();
    auto* runner = hero->GetComponent<sm::StateMachineBehaviour>();
    ASSERT_TRUE(runner && animator && agent && cam);
    Steps(2);
    ASSERT_EQ(Current(runner), "walk");
    ASSERT_TRUE(cam->GetComponent<PhysicsRaycaster>()) << "bound by the script";
    const float startX = cam->transform()->position().x;
    // The goal the title points to is in view from the first frame, flag and stand alike.
    GameObject* goal = GameObject::Find("walk_goal");
    ASSERT_TRUE(goal);
    // Viewport coordinates run from 0 to 1 over the screen, and a positive z lies in front of the
    // camera. The offsets test both sides of the goal and a point 2.2 above it.
    for (const Vector3 off : {Vector3{-0.9f, 0, 0}, Vector3{0.9f, 0, 0}, Vector3{0, 2.2f, 0}}) {
        const Vector3 v = cam->WorldToViewportPoint(goal->transform()->position() + off);
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0) << v.x << ", " << v.y;
    }

    // Tap ahead of the actor until it reaches the goal on the right.
    int taps = 0;
    while (Current(runner) == "walk" && taps < 12) {
        const Vector3 at = hero->transform()->position();
        // Taps land 4 units ahead but not past x = 15: from 9 the target is 13, from 12 it is 15.
        // Short hops help to keep the point inside the view that Click insists on.
        Click({std::fmin(at.x + 4.0f, 15.0f), 0, 0});
        ++taps;
        EXPECT_EQ(ActionID(), sm::StateMachineActor::kWalk);
        int steps = 0;
        while (ActionID() == sm::StateMachineActor::kWalk && Current(runner) == "walk" && steps < 300) {
            Steps(1);
            ++steps;
        }
    }
    EXPECT_EQ(Current(runner), "arrived") << taps << " taps";
    EXPECT_GT(cam->transform()->position().x, startX) << "the camera followed";
    int steps = 0;
    // Reaching the goal changes the state but need not stop the actor, so the remaining walk is
    // run out before idle is expected.
    while (ActionID() == sm::StateMachineActor::kWalk && steps < 300) {
        Steps(1);
        ++steps;
    }
    EXPECT_EQ(ActionID(), sm::StateMachineActor::kIdle);
    GameObject::Find("btn_again")->GetComponent<Button>()->Press();
    Steps(1);
    EXPECT_EQ(Current(runner), "walk");
}

}  // namespace
