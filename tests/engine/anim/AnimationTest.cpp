#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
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
    EXPECT_NEAR(X(), 8, 1e-3f);
    anim->Stop("slide");
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
