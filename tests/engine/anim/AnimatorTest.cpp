/*
 * Drives an Animator through a small JSON state machine on the test clock and checks the state,
 * the normalized time, the posed values and the events that come out. A tick advances the current
 * state, fires the events it passes, takes transitions whose conditions or exit time are met, and
 * writes the blended curves to the root and its Icon child. Most expected numbers follow from the
 * clips in the JSON below, so changing a key, length or duration there changes them too. The last
 * test gives the reader broken controllers and looks for the reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/template/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Records the animation events it receives, by function name.
class EventProbe : public Behaviour {
public:
    std::vector<std::string> calls;
    // The argument becomes part of the recorded text, so comparing the list checks the call and
    // its parameter together: OnHit(1) is kept as "OnHit1".
    void OnHit(int n) { calls.push_back("OnHit" + std::to_string(n)); }
    void OnLoop() { calls.push_back("OnLoop"); }
    void Late() { calls.push_back("Late"); }
};

// A: 1 s, x 0 -> 10, event OnHit(1) at 0.5 s, then B at its end.
// B: 2 s looping, x 100 -> 300, event OnLoop at 0; "go" fades to C over 0.5 s.
// C: no clip. Any state -> A when "mode" is 3 (not from A itself).
const char* kController = R"({
  "parameters": [{"name": "go", "type": "Trigger"}, {"name": "mode", "type": "Int"},
                 {"name": "rate", "type": "Float", "default": 1}, {"name": "flag", "type": "Bool"}],
  "clips": [
    {"name": "a", "curves": [{"path": "", "type": "Transform", "property": "m_LocalPosition.x", "keys": [[0, 0], [1, 10]]}],
     "events": [{"time": 0.5, "functionName": "OnHit", "intParameter": 1}]},
    {"name": "b", "loop": true,
     "curves": [{"path": "", "type": "Transform", "property": "m_LocalPosition.x", "keys": [[0, 100], [2, 300]]},
                {"path": "Icon", "type": "Image", "property": "m_Color.a", "keys": [[0, 1], [2, 0]]}],
     "events": [{"time": 0, "functionName": "OnLoop"}]}],
  "layers": [{"name": "Base Layer", "defaultState": "A",
    "states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b", "speedParameter": "rate"}, {"name": "C"}],
    "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 1, "duration": 0, "fixedDuration": true},
                    {"from": "B", "to": "C", "conditions": [{"parameter": "go", "mode": "If"}],
                     "duration": 0.5, "fixedDuration": true}],
    "anyStateTransitions": [{"to": "A", "conditions": [{"parameter": "mode", "mode": "Equals", "threshold": 3}],
                             "duration": 0, "canTransitionToSelf": false}]}]})";

class AnimatorTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterUITypes();
        RegisterAnimTypes();
        if (!TypeRegistry::Find("AnimEventProbe"))
            TypeRegistry::Register<EventProbe>("AnimEventProbe")
                .Method("OnHit", &EventProbe::OnHit)
                .Method("OnLoop", &EventProbe::OnLoop)
                .Method("Late", &EventProbe::Late);
        std::string error;
        // Parsed anew for each test, so an event that one test adds to a clip does not turn up in
        // the next.
        controller = AnimatorController::FromJson("ctrl", kController, nullptr, &error);
        ASSERT_TRUE(controller) << error;
        root = GameObject::Create("root");
        // The child's name must stay "Icon": the curves find their target by that path below the
        // animator's object.
        icon = GameObject::Create("Icon", root)->AddComponent<Image>();
        probe = root->AddComponent<EventProbe>();
        animator = root->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    float X() const { return root->transform()->localPosition().x; }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
    // The value is not wrapped at 1: in a looping state the whole part counts finished passes, so
    // 2.25 is a quarter into the third.
    float Norm() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    std::shared_ptr<AnimatorController> controller;
    GameObject* root = nullptr;
    Image* icon = nullptr;
    EventProbe* probe = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StateTimeAndEventsFollowTheFrameTimeHoweverItIsCut) {
    struct Row {
        const char* what;
        std::vector<float> frames;
        const char* state;
        float normalized;
        float x;
        std::vector<std::string> events;
    };
    // A lasts 1 s, and what is left of the frame's time goes on into B. For 5.5 s that leaves 4.5
    // s of B's 2 s loop: 4.5 / 2 = 2.25, x = 100 + 200 * 0.25 = 150, and OnLoop comes on entry and
    // again at 2 s and 4 s. The 2 s rows must agree whether the time comes as one frame or as
    // twenty.
    const std::vector<Row> rows = {
        {"a quarter of A", {0.25f}, "A", 0.25f, 2.5f, {}},
        {"the event at 0.5 s in its frame", {0.25f, 0.25f}, "A", 0.5f, 5, {"OnHit1"}},
        {"one 2 s frame: A's event once, on into B", {2.0f}, "B", 0.5f, 200, {"OnHit1", "OnLoop"}},
        {"the same 2 s in tenths", std::vector<float>(20, 0.1f), "B", 0.5f, 200, {"OnHit1", "OnLoop"}},
        {"B loops: its event once a pass", {5.5f}, "B", 2.25f, 150, {"OnHit1", "OnLoop", "OnLoop", "OnLoop"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The explicit time 0 rewinds to the start of A, whichever state the row before ended in.
        animator->Play("A", 0, 0);
        probe->calls.clear();
        for (float dt : r.frames) rt().Tick(dt);
        EXPECT_TRUE(In(r.state));
        EXPECT_NEAR(Norm(), r.normalized, 1e-4f);
        EXPECT_NEAR(X(), r.x, 1e-3f);
        EXPECT_EQ(probe->calls, r.events);
    }
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreUsedUp) {
    animator->Play("B", 0, 0);
    rt().Tick(0.5f);
    animator->SetTrigger("go");
    // A trigger reads as a bool: true from SetTrigger until a transition takes it.
    EXPECT_TRUE(animator->GetBool("go"));
    rt().Tick(0.25f);  // half way into the fade to C
    EXPECT_FALSE(animator->GetBool("go")) << "the transition used the trigger";
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(In("B"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("C"));
    // The fade has a fixed length of 0.5 s, so one tick of 0.25 s is half of it.
    EXPECT_NEAR(animator->GetTransitionProgress(0), 0.5f, 1e-5f);
    // B at 0.75 s (x 175) weighs half; C animates nothing, so the other half is the bound default (0).
    EXPECT_NEAR(X(), 87.5f, 1e-3f);
    rt().Tick(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("C"));
    // C has no clip, yet x does not stay at B's last value: the animator writes the default it
    // bound, 0.
    EXPECT_NEAR(X(), 0, 1e-5f);

    // The any-state transition on an int; it does not restart A while in A.
    animator->SetInteger("mode", 3);
    // The transition has no duration, and this tick's 0.1 s already counts in A. With the next 0.3
    // s that makes 0.4. The parameter stays at 3 throughout, so it is canTransitionToSelf being
    // false that stops A from starting over; a restart in the second tick would read 0.3.
    rt().Tick(0.1f);
    EXPECT_TRUE(In("A"));
    rt().Tick(0.3f);
    EXPECT_NEAR(Norm(), 0.4f, 1e-4f) << "not re-entered every frame";

    // A speed parameter scales the state's time.
    animator->SetInteger("mode", 0);
    // The parameter had to leave 3 first, or the any-state transition would take B straight back
    // to A. At rate 2, a tick of 0.5 s is 1 s of B's 2 s, so the normalized time is 0.5.
    animator->Play("B", 0, 0);
    animator->SetFloat("rate", 2);
    rt().Tick(0.5f);
    EXPECT_NEAR(Norm(), 0.5f, 1e-4f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 2, 1e-6f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsPoseTimeAndParameters) {
    // No Play is needed: the controller's default state, A, runs from the first tick.
    rt().Tick(0.3f);
    animator->SetInteger("mode", 7);
    animator->SetEnabled(false);
    // These 3 s would take an enabled animator past A's event and on into B, so the unchanged
    // state and the empty call list show that the time was held and not merely hidden.
    for (int i = 0; i < 30; ++i) rt().Tick(0.1f);
    EXPECT_TRUE(In("A"));
    EXPECT_NEAR(Norm(), 0.3f, 1e-5f);
    EXPECT_NEAR(X(), 3, 1e-4f);
    EXPECT_EQ(animator->GetInteger("mode"), 7);
    EXPECT_TRUE(probe->calls.empty());
    animator->SetEnabled(true);
    rt().Tick(0.3f);
    EXPECT_NEAR(Norm(), 0.6f, 1e-5f) << "goes on from where it was";
    // 0.3 s before the pause and 0.3 s after it cross the event at 0.5 s once; the disabled time
    // adds no call.
    EXPECT_EQ(probe->calls, std::vector<std::string>{"OnHit1"});
}

TEST_F(AnimatorTest, PlayAndCrossFadePoseAtOnce) {
    // The last argument is a normalized time, not seconds: 0.5 is 1 s into B, where x is 200 and
    // the icon's alpha has gone half way from 1 to 0.
    animator->Play("B", 0, 0.5f);
    EXPECT_TRUE(In("B"));
    EXPECT_NEAR(X(), 200, 1e-3f) << "posed without waiting for a frame";
    EXPECT_NEAR(icon->color().a, 0.5f, 1e-5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).loop);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2);
    // Without a time, Play leaves a state that is already current alone; an explicit 0 would
    // rewind it.
    animator->Play("B");  // already playing: keeps its time
    EXPECT_NEAR(Norm(), 0.5f, 1e-6f);
    // The full path is the layer's name, a dot and the state's name. IsName below accepts both
    // this and the short name.
    animator->Play(Animator::StringToHash("Base Layer.A"), 0, 0);  // by full-path hash
    EXPECT_TRUE(In("A"));
    EXPECT_TRUE(In("Base Layer.A"));

    // The fade's length is a share of the current state's length, so 0.5 of A's 1 s is 0.5 s and
    // the 0.25 s tick below stands at its middle.
    animator->CrossFade("B", 0.5f, 0, 0);  // half of A's second
    EXPECT_TRUE(animator->IsInTransition(0));
    rt().Tick(0.25f);
    // A at 0.25 (x 2.5) and B at 0.25 (x 125), half each.
    EXPECT_NEAR(X(), 63.75f, 1e-3f);
    rt().Tick(0.25f);
    EXPECT_TRUE(In("B"));
    // B's time runs from the start of the fade, not from its end: 0.5 s of its 2 s is 0.25.
    EXPECT_NEAR(Norm(), 0.25f, 1e-4f);

    zytest::LogCapture log;
    animator->Play("Nowhere", 0, 0);
    // An unknown state changes nothing but the log; likewise a set of the wrong type below warns
    // and leaves the int at 0.
    EXPECT_TRUE(In("B"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Nowhere"));
    animator->SetFloat("mode", 1);  // an int
    EXPECT_TRUE(log.Contains(LogType::Warning, "mode is a Int"));
    EXPECT_EQ(animator->GetInteger("mode"), 0);
}

TEST_F(AnimatorTest, ClipEventsAddedAtRunTimeAndLayersByWeight) {
    // Added to the shared clip: every animator playing it calls it.
    AnimationEvent late;
    late.time = 0.75f;
    late.functionName = "Late";
    // Index 0 is clip "a", the first in the JSON. The 0.8 s tick then passes both 0.5 s and 0.75
    // s, and the calls come in time order.
    controller->animationClips()[0]->AddEvent(late);
    animator->Play("A", 0, 0);
    rt().Tick(0.8f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"OnHit1", "Late"}));

    auto c = std::make_shared<AnimatorController>("layers");
    auto base = std::make_shared<AnimationClip>("base");
    base->SetCurve({"", "Transform", "m_LocalScale.x"}, AnimationCurve::Linear(0, 1, 1, 3));
    auto over = std::make_shared<AnimationClip>("over");
    // A constant curve gives 10 at any time, so the result depends only on the base clip's time
    // and the layer's weight.
    over->SetCurve({"", "Transform", "m_LocalScale.x"}, AnimationCurve::Constant(0, 1, 10));
    c->AddLayer("Base");
    c->AddState(0, "s", base);
    // The weight blends from the layer below towards this one: at 0.5 s the base gives 2, and 2 +
    // (10 - 2) * 0.25 = 4. At weight 1 the top layer's 10 replaces it.
    c->AddLayer("Top").defaultWeight = 0.25f;
    c->AddState(1, "t", over);
    GameObject* go = GameObject::Create("layered");
    auto* a = go->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(c);
    rt().Tick(0.5f);
    // Base 2, the top layer's 10 over it by a quarter.
    EXPECT_NEAR(go->transform()->localScale().x, 4, 1e-4f);
    a->SetLayerWeight(1, 1);
    // A tick of zero length poses again with the new weight without moving any state's time.
    rt().Tick(0);
    EXPECT_NEAR(go->transform()->localScale().x, 10, 1e-4f);
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Top"), 1);
}

TEST_F(AnimatorTest, DampedFloatAndStepProperties) {
    // The arguments are the target, the damping time and the time step. The parameter starts from
    // its default of 1, so reading 0 shows that the whole way was made at once.
    animator->SetFloat("rate", 0, 0, 0.1f);
    EXPECT_FLOAT_EQ(animator->GetFloat("rate"), 0) << "no damping time: set in one step";
    // With damping, one call goes only part of the way, so a caller has to repeat it every frame
    // to arrive. The hundred calls below cover 10 s, many times the damping time of 0.3 s.
    animator->SetFloat("rate", 1, 0.3f, 0.1f);
    const float first = animator->GetFloat("rate");
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1);
    for (int i = 0; i < 100; ++i) animator->SetFloat("rate", 1, 0.3f, 0.1f);
    EXPECT_NEAR(animator->GetFloat("rate"), 1, 1e-3f);

    // Active flags step at their keys.
    auto clip = std::make_shared<AnimationClip>("blink");
    // Each key begins with its time and value. A key's value holds until the next key: at 0.4 s
    // the first still keeps the icon active, at 0.6 s the second has switched it off.
    clip->SetCurve({"Icon", "GameObject", "m_IsActive"}, AnimationCurve({{0, 1, 0, 0}, {0.5f, 0, 0, 0}, {1, 1, 0, 0}}));
    auto c = std::make_shared<AnimatorController>("blink");
    c->AddLayer("Base");
    c->AddState(0, "blink", clip);
    // Replaces the fixture's controller; the new one starts its own state at time 0 without a
    // Play.
    animator->SetRuntimeAnimatorController(c);
    rt().Tick(0.4f);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    rt().Tick(0.2f);
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_GE(animator->boundChannelCount(), 1u);
}

TEST(AnimatorControllerJson, RefusesBrokenControllersWithTheReason) {
    struct Row {
        const char* json;
        const char* reason;
    };
    // Each text is paired with a piece of the reason it must give. In the last row the keys stand
    // at times 1 and then 0, which is refused, not sorted.
    const Row rows[] = {
        {"[]", "not a JSON object"},
        {R"({"layers": []})", "has layers"},
        {R"({"layers": [{"states": [{"name": "s", "clip": "missing"}]}]})", "clip missing not found"},
        {R"({"layers": [{"states": [{"name": "s"}, {"name": "s"}]}]})", "named twice"},
        {R"({"layers": [{"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "s"}]}]})",
         "needs an exit time or a condition"},
        {R"({"layers": [{"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "t", "hasExitTime": true}]}]})",
         "goes to a state"},
        {R"({"parameters": [{"name": "p", "type": "Colour"}], "layers": [{"states": [{"name": "s"}]}]})",
         "unknown parameter type"},
        {R"({"clips": [{"name": "c", "curves": [{"type": "Transform", "property": "m_LocalScale.x", "keys": [[1, 0], [0, 1]]}]}],
            "layers": [{"states": [{"name": "s", "clip": "c"}]}]})", "time order"},
    };
    for (const Row& r : rows) {
        // A fresh string for each row, so the reason found below belongs to this text.
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson("bad", r.json, nullptr, &error)) << r.json;
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
    }
}

}  // namespace
