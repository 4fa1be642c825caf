/*
 * Runs stock actions from small JSON scripts and checks what they leave behind in the engine: GUI
 * commands, materials, animator values, render settings, script parameters and an action's enabled
 * flag. A test builds the script text, starts a runner, steps frames by hand and then reads the
 * engine or the runner's parameters. The first frame after the start enters the default state, so
 * expected times count from that frame. Where an action needs a scene object, the runner is placed
 * on it and the JSON names it "Owner".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/script/stock/StockComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ImmediateGUI.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Input.h"
#include "tests/client/script/stock/StockTestSupport.h"

namespace sm = StateMachine;
using engine::Color;
using engine::GameObject;
using stocktest::MP;
using stocktest::OneState;

namespace {

class StockComponentActionsTest : public zytest::ScriptTest {
protected:
    // Wraps a comma-separated list of action objects into a one-state script, starts it and steps
    // one frame, so the state has been entered by the time this returns. The params text takes
    // parameter entries joined the same way, as MP builds them. A test that needs later frames has
    // to step them itself.
    sm::StateMachineBehaviour* Play(const std::string& actions, const std::string& params = "",
                                    GameObject* on = nullptr) {
        auto* r = Run(Script(OneState(actions, params)), on);
        Frames(1);
        return r;
    }
    // The tint of the last full-screen GUI command, or none.
    static float CoverAlpha() {
        // -1 lies outside the range of an alpha, so a caller can tell "nothing drawn" from a cover
        // that is drawn but fully clear at 0. Only the last command is looked at, so the fade
        // under test must be the last thing drawn.
        const auto& cmds = engine::GUI::commands();
        return cmds.empty() ? -1.0f : cmds.back().color.a;
    }
};

// Counts the finish events the fade raises.
std::string FadeScript(const char* cls, float time, float delay) {
    // The transition on "Faded" is muted: if it were taken, S would be entered anew and the fade
    // would start over. "Leave" works from AnyState and ends in T, which has no actions. The class
    // name is turned into a std::string first because a literal and a const char* can't be joined
    // with +.
    return R"({"states": [{"class": "AnyState", "id": "any", "transitions": [
        {"toState": "T", "conditions": [{"class": "UEvent.OnCustomEvent", "_event": "Leave"}]}]},
      {"id": "S", "isDefaultState": true, "actions": [{"class": ")" + std::string(cls) +
           R"(", "color": [0, 0, 0, 1], "time": )" + std::to_string(time) + R"(, "delay": )" + std::to_string(delay) +
           R"(, "finishEvent": "Faded"}],
       "transitions": [{"toState": "S", "mute": true, "conditions": [{"class": "UEvent.OnCustomEvent", "_event": "Faded"}]}]},
      {"id": "T"}]})";
}

// With time 2 and delay 1 the expected alpha at t seconds after entry is (t - 1) / 2, held at 0
// before 1 s and at 1 from 3 s on. At 2 s that gives 0.5.
TEST_F(StockComponentActionsTest, FadeOutStaysClearForItsDelayReachesItsColourAndThenRaisesItsEventEachFrame) {
    auto* r = Run(Script(FadeScript("EngineCamera.FadeOut", 2, 1)));
    int finished = 0;
    struct Counter {
        int* n;
        // The comparison adds 1 for "Faded" and 0 for other events, so unrelated events don't
        // disturb the count.
        void On(const std::string& name, const sm::AnyValue&) { *n += name == "Faded"; }
    };
    auto counter = std::make_shared<Counter>(Counter{&finished});
    r->onReceiveEvent.Add(counter, &Counter::On);
    std::vector<float> alpha;
    // Index 0 is the entry frame and index 15 lies at 3.75 s. Indices 13, 14 and 15 are past 3 s
    // and give the three events expected below; index 12, at exactly 3 s, shows the full colour
    // but raises none.
    for (int i = 0; i < 16; ++i) {
        Frames(1, 0.25f);
        alpha.push_back(CoverAlpha());
    }
    // Entered in frame 0; frame k is k x 0.25 s after the entry.
    EXPECT_FLOAT_EQ(alpha[4], 0) << "clear during the first second";
    EXPECT_NEAR(alpha[8], 0.5f, 1e-4f) << "half way at 2 s";
    EXPECT_FLOAT_EQ(alpha[12], 1) << "the colour at 3 s";
    EXPECT_EQ(finished, 3) << "one event in each frame past 3 s";
    EXPECT_FLOAT_EQ(alpha.back(), 1) << "keeps covering the screen";
    // The event gets a frame to take effect before the GUI commands are read again.
    r->SendEvent("Leave", {});
    Frames(1, 0.25f);
    EXPECT_EQ(CoverAlpha(), -1.0f) << "no drawing once its state is left";
}

// With time 0 there is no span to divide the elapsed time by, so the fade must land on its end
// value at once: 0 for FadeIn, 1 for FadeOut. FadeIn still has to draw its clear cover, since no
// command at all would read as -1.
TEST_F(StockComponentActionsTest, AFadeOfNoLengthIsAnImmediateFullFade) {
    for (const char* cls : {"EngineCamera.FadeIn", "EngineCamera.FadeOut"}) {
        SCOPED_TRACE(cls);
        auto* r = Run(Script(FadeScript(cls, 0, 0)));
        Frames(2);
        EXPECT_FLOAT_EQ(CoverAlpha(), std::string(cls) == "EngineCamera.FadeIn" ? 0.0f : 1.0f);
        // Ends this runner's drawing before the next class starts; CoverAlpha reads just the last
        // command and couldn't tell two active fades apart.
        r->SendEvent("Leave", {});
        Frames(1);
    }
}

TEST_F(StockComponentActionsTest, MaterialSlotsAndTheirDefaultPropertyNames) {
    GameObject* go = GameObject::Create("wall");
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>("stone");
    renderer->SetSharedMaterial(shared);
    // No action names a shader property, so the defaults are under test: SetColor has to reach the
    // material's main colour and SetFloat "_Shininess". The third action aims at a second slot
    // that the renderer doesn't have.
    Play(R"({"class": "EngineMaterial.SetColor", "sceneObject": {"reference": "Owner"}, "index": 0, "color": [1, 0, 0, 1]},
            {"class": "EngineMaterial.SetFloat", "sceneObject": {"reference": "Owner"}, "index": 0, "value": 0.7},
            {"class": "EngineMaterial.SetColor", "sceneObject": {"reference": "Owner"}, "index": 1, "color": [0, 1, 0, 1]})",
         "", go);
    EXPECT_EQ(shared->color(), Color::white()) << "index 0 changes the renderer's own instance";
    // Everything below reads the instance that took the place of the shared material. Both actions
    // on index 0 must have changed that same instance, as it carries the red and the 0.7 together;
    // green would mean that index 1 had fallen back to slot 0.
    ASSERT_NE(renderer->sharedMaterial(), shared);
    EXPECT_EQ(renderer->sharedMaterial()->color(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Shininess"), 0.7f);
    EXPECT_EQ(renderer->sharedMaterials().size(), 1u) << "index 1 past the list does nothing";
}

TEST_F(StockComponentActionsTest, AnimatorFloatWithoutDampingIsSetInOneStep) {
    GameObject* go = GameObject::Create("dancer");
    std::string error;
    auto c = engine::AnimatorController::FromJson(
        "c", R"({"parameters": [{"name": "speed", "type": "Float"}], "layers": [{"name": "Base", "defaultState": "A", "states": [{"name": "A"}]}]})",
        nullptr, &error);
    ASSERT_TRUE(c) << error;
    auto* a = go->AddComponent<engine::Animator>();
    a->SetRuntimeAnimatorController(c);
    Play(R"({"class": "EngineAnimator.SetFloat", "sceneObject": {"reference": "Owner"}, "parameter": "speed", "dampTime": 0, "value": 4})",
         "", go);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 4);
    // Starts from the 4 reached above and heads for 0 with a damp time of 1, so after one frame
    // the value must still be above 0. An undamped write would already read 0.
    Play(R"({"class": "EngineAnimator.SetFloat", "sceneObject": {"reference": "Owner"}, "parameter": "speed", "dampTime": 1, "value": 0})",
         "", go);
    EXPECT_GT(a->GetFloat("speed"), 0) << "damped: on its way";
}

TEST_F(StockComponentActionsTest, MouseActionsStartTheFrameAfterEntryAndEmptySpaceLeavesTheWorldFields) {
    GameObject* cam = GameObject::Create("cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::Input::QueuePress({100, 100});
    // The start values -1 and -7 are markers: neither is a coordinate the test expects, so a
    // parameter that still holds its marker was not written.
    auto* r = Play(R"({"class": "GetMouseButtonDown", "button": 0, "store": {"reference": "down"}},
                      {"class": "GetMousePosition", "screenX": {"reference": "x"}, "worldX": {"reference": "wx"}})",
                   MP("BoolParameter", "down") + "," + MP("FloatParameter", "x", "-1") + "," + MP("FloatParameter", "wx", "-7"));
    EXPECT_EQ(Param(r, "down"), sm::AnyValue(false)) << "not written in the entry frame";
    EXPECT_FLOAT_EQ(Param(r, "x").As<float>(), -1);
    // The button is still held from the first press, so it has to go up before a second press can
    // count as a new "down". The new position gives x = 120, while the scene has no collider to
    // hit, which leaves wx at -7.
    engine::Input::QueueRelease({100, 100});
    engine::Input::QueuePress({120, 80});
    Frames(1);
    EXPECT_EQ(Param(r, "down"), sm::AnyValue(true));
    EXPECT_FLOAT_EQ(Param(r, "x").As<float>(), 120);
    EXPECT_FLOAT_EQ(Param(r, "wx").As<float>(), -7) << "nothing hit: world fields stay";
}

// The settings are static and are read after a single frame, so all four actions must have done
// their work in the entry frame. Mode 1 in the JSON has to arrive as FogMode::Linear.
TEST_F(StockComponentActionsTest, RenderSettingsAreKeptPerRun) {
    Play(R"({"class": "EnableFog", "value": true}, {"class": "SetFogDensity", "density": 0.2},
            {"class": "SetFogMode", "mode": 1}, {"class": "SetAmbientLight", "color": [0.1, 0.2, 0.3, 1]})");
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), 0.2f);
    EXPECT_EQ(engine::RenderSettings::fogMode(), engine::FogMode::Linear);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), (Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(StockComponentActionsTest, IKGoalsAreSetInTheAnimatorsPassAndMatchingBringsTheObjectToItsTarget) {
    GameObject* go = GameObject::Create("climber");
    std::string error;
    auto c = engine::AnimatorController::FromJson(
        "c", R"({"layers": [{"name": "Base", "defaultState": "A", "states": [{"name": "A"}]}]})", nullptr, &error);
    ASSERT_TRUE(c) << error;
    auto* a = go->AddComponent<engine::Animator>();
    a->SetRuntimeAnimatorController(c);
    // The runner on the animator's object takes part in its passes.
    auto* r = Play(R"({"class": "EngineAnimator.SetIKPosition", "sceneObject": {"reference": "Owner"}, "goal": 2, "position": [1, 2, 3]},
                      {"class": "EngineAnimator.SetLookAtWeight", "sceneObject": {"reference": "Owner"}, "weight": 0.5},
                      {"class": "EngineAnimator.StartRecording", "sceneObject": {"reference": "Owner"}, "frameCount": 0})",
                   "", go);
    Frames(1);
    EXPECT_EQ(a->GetIKPosition(engine::AvatarIKGoal::LeftHand), (engine::Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(a->lookAtWeights().weight, 0.5f);
    EXPECT_EQ(a->recorderMode(), engine::AnimatorRecorderMode::Record);
    (void)r;
    // Both times start at -5, so the strict "less than" fails if neither is written, and the check
    // against 0 fails if the start time is left alone.
    auto* stop = Play(R"({"class": "EngineAnimator.StopRecording", "sceneObject": {"reference": "Owner"}, "recorderStartTime": {"reference": "s"}, "recorderStopTime": {"reference": "e"}},
                         {"class": "EngineAnimator.InterruptMatchTarget", "sceneObject": {"reference": "Owner"}, "completeMatch": true})",
                      MP("FloatParameter", "s", "-5") + "," + MP("FloatParameter", "e", "-5"), go);
    EXPECT_LT(Param(stop, "s").As<float>(), Param(stop, "e").As<float>());
    EXPECT_GE(Param(stop, "s").As<float>(), 0);
    // These calls go straight to the animator with no frame stepped in between, so the move to x =
    // 4 must come from the calls themselves and not from playback.
    a->MatchTarget({4, 0, 0}, engine::Quaternion::identity(), engine::AvatarTarget::Root, {1, 0, 1}, 0, 0, 1);
    a->InterruptMatchTarget(true);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 4) << "a completed match jumps to the target";
    EXPECT_FALSE(a->isMatchingTarget());
}

// The five actions share one object that has none of the components they need. Each must clear its
// own enabled flag in the entry frame instead of failing again on later entries.
TEST_F(StockComponentActionsTest, AnObjectWithoutTheComponentSwitchesTheActionOffOnce) {
    GameObject* bare = GameObject::Create("bare");
    for (const char* action : {R"({"class": "NavAgent.SetSpeed", "sceneObject": {"reference": "Owner"}, "speed": 2})",
                               R"({"class": "SetVolume", "sceneObject": {"reference": "Owner"}, "value": 0.5})",
                               R"({"class": "EngineCamera.SetFieldOfView", "sceneObject": {"reference": "Owner"}, "fieldOfView": 30})",
                               R"({"class": "PhysicsBody.AddForce", "sceneObject": {"reference": "Owner"}, "force": [0, 1, 0]})",
                               R"({"class": "EngineMaterial.SetColor", "sceneObject": {"reference": "Owner"}, "color": [1, 0, 0, 1]})"}) {
        SCOPED_TRACE(action);
        auto* r = Play(action, "", bare);
        // Taken from the state machine that is executing, since that is where the flag changes.
        // The reference is used again after the state has been re-entered.
        auto& a = r->executingStateMachine->FindStateById("S")->actions[0];
        EXPECT_FALSE(a->enabled);
        // Leaving and returning get a frame each, so they are handled as two separate steps.
        r->SendEvent("Leave", {});
        Frames(1);
        r->SendEvent("Again", {});
        Frames(1);
        EXPECT_FALSE(a->enabled) << "stays off for the rest of the copy";
    }
}

}  // namespace
