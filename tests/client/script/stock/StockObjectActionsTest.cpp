/*
 * Checks the stock actions that work on scene objects: creating and finding them, adding
 * components, moving and shaking them, casting rays and patrolling a navigation mesh. Tests build
 * the objects first, let a one-state script act on them, and then read the transforms or the
 * object parameters the script has filled. Play covers scripts that need no scene object in their
 * parameters at entry; the others call Run themselves and set those parameters before the first
 * frame. The name Owner in the scripts stands for the object the runner sits on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/script/stock/StockMotion.h"
#include "client/script/WalkingScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "tests/client/script/stock/StockTestSupport.h"

namespace sm = StateMachine;
using engine::GameObject;
using engine::Vector3;
using stocktest::MP;
using stocktest::OneState;

namespace {

class StockObjectActionsTest : public zytest::ScriptTest {
protected:
    // Returns after the entry frame, so actions that act on entry have already written their
    // results. A parameter that must hold a scene object at entry cannot be set through the
    // returned runner in time; use Script and Run directly for that.
    sm::StateMachineBehaviour* Play(const std::string& actions, const std::string& params = "",
                                    GameObject* on = nullptr) {
        auto* r = Run(Script(OneState(actions, params)), on);
        Frames(1);
        return r;
    }
    // The cast is unchecked, so name must belong to a parameter declared with the kind
    // ObjectParameter. It gives access to the running machine's own parameter, not to the one in
    // the script.
    static sm::ObjectParameter* ObjParam(sm::StateMachineBehaviour* r, const char* name) {
        return static_cast<sm::ObjectParameter*>(r->GetParameter(name));
    }
};

TEST_F(StockObjectActionsTest, InstantiatePlacesAtTheTargetOnlyWhenItIsGivenAndLives) {
    GameObject* model = GameObject::Create("crate");
    GameObject* spot = GameObject::Create("spot");
    spot->transform()->SetPosition({5, 0, 0});
    const std::string params = MP("ObjectParameter", "model") + "," + MP("ObjectParameter", "spot") + "," +
                               MP("ObjectParameter", "made");
    // The target is spliced into the script as raw JSON, and x tells where the clone must appear:
    // 5 is the place of spot, 2 is the action's own position.
    struct Case {
        const char* target;
        bool destroySpot;
        float x;
    };
    // A living target wins over the position. Without a target, or with one that has been
    // destroyed, the position in the action is used.
    for (const Case& k : std::vector<Case>{{R"({"reference": "spot"})", false, 5},
                                           {R"({"reference": "None"})", false, 2},
                                           {R"({"reference": "spot"})", true, 2}}) {
        SCOPED_TRACE(k.target);
        auto script = Script(OneState(R"({"class": "Instantiate", "original": {"reference": "model"}, "target": )" +
                                          std::string(k.target) +
                                          R"(, "position": [2, 0, 0], "store": {"reference": "made"}})",
                                      params));
        static_cast<sm::ObjectParameter*>(script->GetPrameter("model"))->value = sm::ObjectValue(model);
        GameObject* gone = GameObject::Create("gone");
        // In the third case the parameter is pointed at gone while that object still exists and
        // the object is destroyed afterwards. Run therefore starts with a reference to a dead
        // object, which is not the same as an empty one.
        static_cast<sm::ObjectParameter*>(script->GetPrameter("spot"))->value =
            sm::ObjectValue(k.destroySpot ? gone : spot);
        engine::DestroyImmediate(gone);
        auto* r = Run(script);
        Frames(1);
        GameObject* made = ObjParam(r, "made")->value.gameObject();
        // The checks below dereference made, so the test has to stop here when nothing was
        // created.
        ASSERT_TRUE(made);
        EXPECT_EQ(made->name(), "crate(Clone)");
        EXPECT_FLOAT_EQ(made->transform()->position().x, k.x);
    }
}

// The tree is root, a, b with b inactive, and both objects called foe carry the same tag as root.
// FindChild also matches the object it starts from, looks deeper than direct children and includes
// inactive objects unless told otherwise.
TEST_F(StockObjectActionsTest, FindingChildrenAndTheClosestOthers) {
    GameObject* root = GameObject::Create("root");
    // With this tag root is itself a candidate at distance 0. The search for the closest Enemy
    // would return it if it did not leave out its own object.
    root->SetTag("Enemy");
    GameObject* a = GameObject::Create("a", root);
    GameObject* hidden = GameObject::Create("b", a);
    hidden->SetActive(false);
    GameObject* near = GameObject::Create("foe");
    near->SetTag("Enemy");
    near->transform()->SetPosition({1, 0, 0});
    GameObject* far = GameObject::Create("foe");
    far->SetTag("Enemy");
    // At 3 units against 1 this one must lose, both by tag and by name.
    far->transform()->SetPosition({3, 0, 0});
    const std::string params = MP("ObjectParameter", "self") + "," + MP("ObjectParameter", "inactive") + "," +
                               MP("ObjectParameter", "active") + "," + MP("ObjectParameter", "closest") + "," +
                               MP("ObjectParameter", "byName");
    auto* r = Play(R"({"class": "FindChild", "sceneObject": {"reference": "Owner"}, "_name": "root", "store": {"reference": "self"}},
                      {"class": "FindChild", "sceneObject": {"reference": "Owner"}, "_name": "b", "store": {"reference": "inactive"}},
                      {"class": "FindChild", "sceneObject": {"reference": "Owner"}, "_name": "b", "includeInactive": false, "store": {"reference": "active"}},
                      {"class": "FindClosest", "sceneObject": {"reference": "Owner"}, "tag": "Enemy", "store": {"reference": "closest"}},
                      {"class": "FindClosestByName", "sceneObject": {"reference": "Owner"}, "_name": "foe", "store": {"reference": "byName"}})",
                   params, root);
    EXPECT_EQ(ObjParam(r, "self")->value.get(), root);
    EXPECT_EQ(ObjParam(r, "inactive")->value.get(), hidden);
    EXPECT_EQ(ObjParam(r, "active")->value.get(), nullptr);
    EXPECT_EQ(ObjParam(r, "closest")->value.get(), near) << "never the searching object itself";
    EXPECT_EQ(ObjParam(r, "byName")->value.get(), near);
}

TEST_F(StockObjectActionsTest, ComponentsByTypeNameOnlyAndTheEmptyClassNameError) {
    GameObject* go = GameObject::Create("actor");
    // The three entries are a registered type, an unknown one, which leaves its store empty, and
    // an empty name, which logs an error and switches the action off.
    auto* r = Play(R"({"class": "AddComponent", "sceneObject": {"reference": "Owner"}, "className": "StateMachineActor", "store": {"reference": "added"}},
                      {"class": "AddComponent", "sceneObject": {"reference": "Owner"}, "className": "NoSuchType", "store": {"reference": "none"}},
                      {"class": "AddComponent", "sceneObject": {"reference": "Owner"}, "className": ""})",
                   MP("ObjectParameter", "added") + "," + MP("ObjectParameter", "none"), go);
    auto* actor = go->GetComponent<sm::StateMachineActor>();
    ASSERT_TRUE(actor);
    // An object parameter can hold a component as well as a game object: here the stored pointer
    // is the new component itself.
    EXPECT_EQ(ObjParam(r, "added")->value.get(), actor);
    EXPECT_EQ(ObjParam(r, "none")->value.get(), nullptr);
    EXPECT_TRUE(m_Log->Contains("Could not execute AddComponent, because the className parameter is empty. Action disabled!"));
    EXPECT_FALSE(r->executingStateMachine->FindStateById("S")->actions[2]->enabled);
    // Again: the existing one is handed out.
    auto* again = Play(R"({"class": "AddComponent", "sceneObject": {"reference": "Owner"}, "className": "StateMachineActor", "store": {"reference": "added"}})",
                       MP("ObjectParameter", "added"), go);
    // Counting the components shows that the second script, played by another runner on the same
    // object, did not add a duplicate.
    std::vector<sm::StateMachineActor*> all;
    go->GetComponents(all);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(ObjParam(again, "added")->value.get(), actor);
}

// With deltaTime off the translation is a step per frame, so 3 frames move the box by 3 whatever
// their length. Shake loses 0.25 of its intensity per frame, so an intensity of 1 lasts 1 / 0.25 =
// 4 frames.
TEST_F(StockObjectActionsTest, TranslateWithoutDeltaTimeMovesTheWholeStepEachFrameAndShakeDecaysPerFrame) {
    GameObject* box = GameObject::Create("box");
    Play(R"({"class": "Translate", "sceneObject": {"reference": "Owner"}, "translation": [1, 0, 0], "space": 0, "deltaTime": false})",
         "", box);
    EXPECT_FLOAT_EQ(box->transform()->position().x, 0) << "not on entry";
    Frames(3);
    EXPECT_FLOAT_EQ(box->transform()->position().x, 3);

    GameObject* cam = GameObject::Create("cam");
    Play(R"({"class": "Shake", "sceneObject": {"reference": "Owner"}, "intensity": 1, "decay": 0.25})", "", cam);
    EXPECT_EQ(cam->transform()->position(), Vector3{}) << "not on entry";
    std::vector<Vector3> seen;
    // Six frames are sampled, two more than the shake lasts, so that the last entries can show the
    // object at rest.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        seen.push_back(cam->transform()->position());
    }
    // Moves in the four frames after entry, then stays where the last one left it.
    EXPECT_NE(seen[2], seen[3]);
    EXPECT_EQ(seen[3], seen[4]);
    EXPECT_EQ(seen[4], seen[5]);
    // The camera is not put back to the origin when the shake ends; it keeps the last offset.
    EXPECT_GT(seen[3].sqrMagnitude(), 0.0f);
}

// The trajectory action writes back into the parameter given as its target, pushing it one unit
// further from the start at each entry: 4 becomes 5, then 6. The ray part shows the opposite
// habit, where a miss leaves the stores untouched.
TEST_F(StockObjectActionsTest, TrajectoryMovesItsTargetOutAtEachEntryAndAMissedRayWritesNothing) {
    auto* r = Play(R"({"class": "PhysicsBody.GetTrajectoryVelocity", "start": [0, 0, 0], "target": {"reference": "t"}, "time": 1, "store": {"reference": "v"}})",
                   MP("Vector3Parameter", "t", "[4, 0, 0]") + "," + MP("Vector3Parameter", "v"));
    EXPECT_EQ(Param(r, "t"), sm::AnyValue(Vector3{5, 0, 0}));
    const Vector3 v = Param(r, "v").As<Vector3>();
    // The velocity is worked out for the moved target: 5 units in 1 s.
    EXPECT_FLOAT_EQ(v.x, 5);
    // Start and target are level, so the upward speed only has to make up for the fall: 0.5 * 9.81
    // * 1 = 4.905.
    EXPECT_NEAR(v.y, 0.5f * 9.81f, 1e-4f);
    r->SendEvent("Again", {});
    Frames(1);
    EXPECT_EQ(Param(r, "t"), sm::AnyValue(Vector3{6, 0, 0}));

    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 0, 5});
    wall->AddComponent<engine::BoxCollider>();
    const std::string ray = R"({"class": "Raycast", "origin": [0, 0, 0], "direction": {"reference": "dir"}, "distance": 100,
        "hitDistance": {"reference": "d"}, "hitSceneObject": {"reference": "hit"}})";
    auto* cast = Play(ray, MP("Vector3Parameter", "dir", "[0, 0, 1]") + "," + MP("FloatParameter", "d", "-1") + "," +
                               MP("ObjectParameter", "hit"));
    // The box is centred at z = 5 and its near face is half a unit closer, so the ray from the
    // origin hits at 4.5.
    EXPECT_FLOAT_EQ(Param(cast, "d").As<float>(), 4.5f);
    EXPECT_EQ(ObjParam(cast, "hit")->value.get(), wall);
    // The ray now points away from the wall. The change goes to the running machine's parameter,
    // which the action reads again when Again enters the state once more.
    static_cast<sm::Vector3Parameter*>(cast->GetParameter("dir"))->value = {0, 0, -1};
    cast->SendEvent("Again", {});
    Frames(1);
    EXPECT_FLOAT_EQ(Param(cast, "d").As<float>(), 4.5f) << "a miss leaves the last hit";
    EXPECT_EQ(ObjParam(cast, "hit")->value.get(), wall);
}

TEST_F(StockObjectActionsTest, PatrolFromTheFirstWaypointHeadsForTheSecond) {
    engine::Time::SetFixedDeltaTime(0.02f);
    GameObject* floor = GameObject::Create("floor");
    // The box is 1 high, so its centre at -0.5 puts the walkable top at y = 0, level with the
    // waypoints and the guard.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({30, 1, 30});
    std::vector<engine::NavMeshBuildSource> sources;
    std::vector<engine::NavMeshLinkData> links;
    // The mask -1 has all bits set, so no layer is left out. The sources must be collected after
    // the collider has its size, because the mesh is built from them.
    engine::NavMeshBuilder::CollectSources(floor, -1, sources, links);
    ASSERT_TRUE(engine::NavMesh::AddNavMeshData(engine::NavMeshBuilder::Build({}, sources, links)));
    GameObject* route = GameObject::Create("route");
    // The order of creation is the order of the route. The guard stands at the origin, on the
    // first waypoint, so the patrol has to pick the second at (6, 0, 0).
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{6, 0, 0}, Vector3{6, 0, 6}})
        GameObject::Create("wp", route)->transform()->SetPosition(p);
    GameObject* guard = GameObject::Create("guard");
    auto* agent = guard->AddComponent<engine::NavMeshAgent>();
    auto* r = Run(Script(OneState(R"({"class": "NavAgent.Patrol", "sceneObject": {"reference": "Owner"}, "waypointRoot": {"reference": "route"}})",
                                  MP("ObjectParameter", "route"))),
                  guard);
    // Run has not entered the state yet, so setting the route on the running copy is still in time
    // for the first frame.
    static_cast<sm::ObjectParameter*>(r->GetParameter("route"))->value = sm::ObjectValue(route);
    Frames(1);
    // The test looks at the destination and not at the position, because one frame is far too
    // short to walk 6 units.
    EXPECT_NEAR(agent->destination().x, 6, 0.1f);
    EXPECT_NEAR(agent->destination().z, 0, 0.1f);
    // The mesh data is registered globally, so it has to be taken out again or it would remain for
    // later users of NavMesh.
    engine::NavMesh::RemoveAllNavMeshData();
}

}  // namespace
