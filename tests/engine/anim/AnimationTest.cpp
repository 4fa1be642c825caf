/*
 * Steps the legacy Animation component on the test clock and reads back the position it writes and
 * the events it sends, then feeds JSON texts to the clip and controller readers. In the fixture a
 * single clip drives everything: each tick advances its state, the state's time sets the object's
 * x, and passing the event's time calls the probe through the type registry. The reader tests need
 * no runtime and look only at the returned pointer, the parsed fields and the reason text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/template/TypeRegistry.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class LegacyProbe : public Behaviour {
public:
    std::vector<std::string> calls;
    void Tick(std::string s) { calls.push_back(s); }
};

class AnimationTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAnimTypes();
        // The registry outlasts a single test, so the type is registered just once. The method
        // name given here has to equal the event's functionName, or the event would not reach the
        // probe.
        if (!TypeRegistry::Find("LegacyProbe"))
            TypeRegistry::Register<LegacyProbe>("LegacyProbe").Method("Tick", &LegacyProbe::Tick);
        // 1 s, x 0 -> 10, an event at 0.25 s.
        clip = std::make_shared<AnimationClip>("slide");
        clip->SetCurve({"", "Transform", "m_LocalPosition.x"}, AnimationCurve::Linear(0, 0, 1, 10));
        AnimationEvent quarter;
        quarter.time = 0.25f;
        quarter.functionName = "Tick";
        quarter.stringParameter = "quarter";
        clip->AddEvent(quarter);
        go = GameObject::Create("legacy");
        probe = go->AddComponent<LegacyProbe>();
        anim = go->AddComponent<Animation>();
        // With automatic play off, the clip moves only when a test starts it.
        anim->SetPlayAutomatically(false);
        anim->AddClip(clip);
    }
    float X() const { return go->transform()->localPosition().x; }
    std::shared_ptr<AnimationClip> clip;
    GameObject* go = nullptr;
    LegacyProbe* probe = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, WrapModesDecideWhereTheClipEndsUp) {
    struct Row {
        WrapMode mode;
        float seconds;
        float x;
        bool playing;
        size_t events;
    };
    // Worked out from x = 10 * time and the event at 0.25 s. Loop at 1.25 s is 0.25 s into its
    // second pass: x 2.5, event twice. PingPong at 1.25 s is 0.25 s into the way back: x 7.5; by
    // 1.8 s it has crossed the event's mark again, at 1.75 s, so the event counts twice. Once and
    // ClampForever both rest at 10, but only ClampForever still counts as playing.
    const Row rows[] = {
        {WrapMode::Once, 1.5f, 10, false, 1},
        {WrapMode::Loop, 1.25f, 2.5f, true, 2},
        {WrapMode::PingPong, 1.25f, 7.5f, true, 1},
        {WrapMode::PingPong, 1.8f, 2, true, 2},
        {WrapMode::ClampForever, 1.5f, 10, true, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        anim->Stop();
        probe->calls.clear();
        anim->GetState("slide")->SetWrapMode(r.mode);
        ASSERT_TRUE(anim->Play("slide"));
        // The small margin keeps rounding in the summed t from adding one tick too many: 1.25 s
        // has to be 25 ticks of 0.05 s.
        for (float t = 0; t < r.seconds - 1e-4f; t += 0.05f) rt().Tick(0.05f);
        EXPECT_NEAR(X(), r.x, 1e-3f);
        EXPECT_EQ(anim->IsPlaying("slide"), r.playing);
        EXPECT_EQ(probe->calls.size(), r.events);
    }
    EXPECT_EQ(probe->calls.front(), "quarter");
}

TEST_F(AnimationTest, PlayByNameSampleAndUnknownClips) {
    zytest::LogCapture log;
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "missing"));
    EXPECT_FALSE(anim->isPlaying());

    // Sample poses the object from the state's own time, here 0.4 s for x 4, without starting it;
    // the tick below therefore leaves x alone.
    anim->GetState("slide")->SetTime(0.4f);
    anim->Sample();
    EXPECT_NEAR(X(), 4, 1e-4f) << "sampled without playing";
    EXPECT_FALSE(anim->isPlaying());
    rt().Tick(0.1f);
    EXPECT_NEAR(X(), 4, 1e-4f);

    anim->SetClip(clip);
    anim->SetPlayAutomatically(true);
    anim->SetEnabled(false);
    anim->SetEnabled(true);  // plays its default clip on enable
    EXPECT_TRUE(anim->IsPlaying("slide"));
    rt().Tick(0.2f);
    anim->Play("slide");  // already playing: goes on
    rt().Tick(0.2f);
    // The state kept the 0.4 s set earlier, so two ticks of 0.2 s bring it to 0.8 s and x 8. A
    // restart by the second Play would have left x at 2.
    EXPECT_NEAR(X(), 8, 1e-3f);
    anim->Stop("slide");
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace

namespace {

TEST(AnimationClipText, FieldsOfTheWrongTypeRefuseTheClipWithAReason) {
    const char* curve = R"("curves": [{"type": "Transform", "property": "m_LocalPosition.x", "keys": [[0, 0], [1, 2]]}])";
    const std::string good = std::string("{") + curve + R"(, "events": [{"time": 0.5, "functionName": "Tick", "intParameter": 7}]})";
    std::string error;
    auto read = engine::AnimationClip::FromJson("ok", good, nullptr, &error);
    ASSERT_NE(read, nullptr) << error;
    ASSERT_EQ(read->events().size(), 1u);
    EXPECT_EQ(read->events()[0].intParameter, 7);

    struct Case {
        std::string text, reason;
    };
    // The last three are numbers, but outside 32 bits: 4294967296 is 2^32, which would wrap to 0,
    // and 18446744073709551611 is 2^64 - 5, which would turn into -5. They must be refused, not
    // cut down.
    const std::vector<Case> cases = {
        {R"({"loop": "yes"})", "wrong type"},
        {R"({"name": 5})", "wrong type"},
        {R"({"curves": [{"type": 1, "property": "m_LocalPosition.x", "keys": []}]})", "wrong type"},
        {R"({"events": [{"time": 0, "functionName": ["Tick"]}]})", "wrong type"},
        {R"({"events": [{"time": 0, "functionName": "Tick", "intParameter": 1e300}]})", "32-bit integer"},
        {R"({"events": [{"time": 0, "functionName": "Tick", "intParameter": 4294967296}]})", "32-bit integer"},
        {R"({"events": [{"time": 0, "functionName": "Tick", "intParameter": 18446744073709551611}]})", "32-bit integer"},
    };
    for (const Case& c : cases) {
        // Cleared so that a reason left by the case before cannot satisfy this one.
        error.clear();
        EXPECT_EQ(engine::AnimationClip::FromJson("bad", c.text, nullptr, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

TEST(AnimationClipText, ControllersWithFieldsOfTheWrongTypeAreRefusedWithAReason) {
    const std::vector<std::string> cases = {
        R"({"parameters": [{"name": "go", "type": 3}]})",
        R"({"clips": [{"name": "pop", "loop": "yes"}]})",
        R"({"clips": [{"name": 7}]})",
        R"({"layers": [{"name": ["Base"], "states": [{"name": "idle"}]}]})",
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_EQ(engine::AnimatorController::FromJson("bad", text, nullptr, &error), nullptr) << text;
        // For controllers any non-empty reason will do; the wording is not pinned here.
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
