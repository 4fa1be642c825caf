/*
 * Runs a particle system through cases that can be worked out by hand and compares counts,
 * positions, colours and drawn vertices with those values. Settings go in first, through Make or a
 * parsed template; then Simulate advances the system in one call, or Play and Frames advance it
 * through the engine's loop. Bursts and rates are constants, so counts follow from elapsed time,
 * while the seed decides whatever is random. The time scale is shared engine-wide, so the test
 * that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/effects/EffectTypes.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/VertexHelper.h"
#include "engine/template/Clone.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class ParticleSystemTest : public zytest::EngineTest {
protected:
    // 12.5 particles a second plus a burst of 3 at the start, from a point along +z
    // at 5 units a second, living 2 s, no gravity.
    ParticleSystem* Make(uint32_t seed = 7) {
        GameObject* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        // Nothing starts by itself, so a test can change the settings first and then choose the
        // moment of Play or Simulate.
        ps->main().playOnAwake = false;
        ps->main().startLifetime = 2.0f;
        ps->main().startSpeed = 5.0f;
        ps->emission().rateOverTime = 12.5f;
        ps->emission().bursts.push_back({.time = 0, .count = 3.0f});
        // Without a shape there is no random start point or direction, so a particle's z is simply
        // 5 times its age and x stays 0.
        ps->shape().enabled = false;
        ps->SetRandomSeed(seed);
        return ps;
    }
};

TEST_F(ParticleSystemTest, SimulateOneSecondGivesTheCountAndPositionsWorkedOut) {
    ParticleSystem* ps = Make();
    // The rate yields a particle every 0.08 s: the 12th at 0.96 s falls inside the second, the
    // 13th at 1.04 s does not.
    ps->Simulate(1.0f);
    EXPECT_TRUE(ps->isPaused());
    ASSERT_EQ(ps->particleCount(), 15);  // the burst and floor(12.5)
    const auto& p = ps->particles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[static_cast<size_t>(i)].position.z, 5, 1e-4f) << "burst at 0: 1 s old";
    for (int k = 1; k <= 12; ++k) {
        // The k-th of the rate comes at k / 12.5 s and has flown the rest of the second.
        const float age = 1.0f - 0.08f * static_cast<float>(k);
        // The burst holds indices 0 to 2, so the rate's particles run from 3 to 14, within the 15
        // asserted above. For k = 1 the age is 0.92 s, giving z 4.6 and 1.08 s left; for k = 12 it
        // is 0.04 s, giving z 0.2.
        const Particle& q = p[static_cast<size_t>(2 + k)];
        EXPECT_NEAR(q.position.z, 5 * age, 1e-4f) << k;
        EXPECT_NEAR(q.remainingLifetime, 2 - age, 1e-4f) << k;
        EXPECT_FLOAT_EQ(q.position.x, 0);
    }
    // Paused after a simulation: frames move nothing.
    Frames(10);
    EXPECT_NEAR(ps->particles()[0].position.z, 5, 1e-4f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticlesWhateverTheSteps) {
    auto setup = [&](uint32_t seed) {
        ParticleSystem* ps = Make(seed);
        ps->main().startSpeed = MinMaxCurve(2, 8);
        ps->main().startSize = MinMaxCurve(0.5f, 1.5f);
        // Gravity bends the paths, so one long step and many short ones agree only if the movement
        // does not depend on the step length.
        ps->main().gravityModifier = 0.5f;
        ps->shape().enabled = true;
        ps->shape().shapeType = ParticleSystemShapeType::Cone;
        ps->shape().angle = 30;
        ps->shape().radius = 2;
        return ps;
    };
    ParticleSystem* a = setup(42);
    ParticleSystem* b = setup(42);
    ParticleSystem* c = setup(43);
    a->Simulate(1.0f);                      // fixed steps
    b->Simulate(1.0f, true, true, false);   // one step
    c->Simulate(1.0f);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    bool differs = false;
    // c is read with a's indices. That holds because burst and rate are constants and the 2 s
    // lifetime outlasts the run: seed 43 gives 15 particles too, only in other places.
    for (size_t i = 0; i < a->particles().size(); ++i) {
        const Particle& x = a->particles()[i];
        const Particle& y = b->particles()[i];
        EXPECT_NEAR(x.position.x, y.position.x, 1e-3f);
        EXPECT_NEAR(x.position.y, y.position.y, 1e-3f);
        EXPECT_NEAR(x.position.z, y.position.z, 1e-3f);
        EXPECT_FLOAT_EQ(x.startSize, y.startSize);
        if (!(x.position == c->particles()[i].position)) differs = true;
    }
    EXPECT_TRUE(differs) << "another seed, other particles";
    // A restart replays the same particles.
    const Vector3 first = a->particles()[5].position;
    // The position was copied out beforehand because this call makes the particles anew. Equal
    // seed and equal steps repeat the same arithmetic, hence the exact comparison.
    a->Simulate(1.0f);
    EXPECT_EQ(a->particles()[5].position, first);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesTheParticles) {
    ParticleSystem* ps = Make();
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Frames(15, 0.04f);  // 0.6 s: 3 + 7
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isStopped());
    // The last particle is the newest. Five frames of 0.04 s at 5 units a second carry it 1 unit
    // further, and the oldest is only 0.8 s old by then, so none of the 10 dies.
    const float z = ps->particles().back().position.z;
    Frames(5, 0.04f);
    EXPECT_EQ(ps->particleCount(), 10) << "no new ones";
    EXPECT_NEAR(ps->particles().back().position.z, z + 1, 1e-3f) << "the live ones fly on";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(5, 0.04f);
    EXPECT_EQ(ps->particleCount(), 0);

    // Play after a stop begins again at time 0, where the burst is due, yet Pause comes before any
    // frame has run, so nothing is born.
    ps->Play();
    ps->Pause();
    Frames(5, 0.04f);
    EXPECT_EQ(ps->particleCount(), 0) << "paused before the first frame";
    ps->Play();
    Frames(1, 0.04f);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, LifetimeModulesAndNonLoopingEnd) {
    ParticleSystem* ps = Make();
    ps->emission().rateOverTime = 0.0f;
    ps->main().duration = 1;
    ps->main().loop = false;
    ps->colorOverLifetime().enabled = true;
    // At 0.6 of the life, green and blue have fallen from 1 to 0.4, and so has alpha: 0.4 * 255 =
    // 102. Red is 1 at both ends and stays 255.
    ps->colorOverLifetime().color = Gradient({{Color::white(), 0}, {Color::red(), 1}}, {{1, 0}, {0, 1}});
    ps->sizeOverLifetime().enabled = true;
    ps->sizeOverLifetime().size = MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 3));
    ps->textureSheetAnimation().enabled = true;
    ps->textureSheetAnimation().numTilesX = 2;
    ps->textureSheetAnimation().numTilesY = 2;
    ps->Play();
    Frames(12, 0.1f);  // 0.6 of their life
    ASSERT_EQ(ps->particleCount(), 3);
    const Particle& p = ps->particles()[0];
    const Color32 c = ps->GetCurrentColor(p);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 102, 1);
    EXPECT_NEAR(c.b, 102, 1);
    EXPECT_NEAR(c.a, 102, 1);
    EXPECT_NEAR(ps->GetCurrentSize(p), 2.2f, 1e-4f);
    EXPECT_EQ(ps->GetCurrentFrame(p), 2) << "0.6 of the way through four frames";
    EXPECT_FALSE(ps->isEmitting()) << "the duration is over";
    EXPECT_TRUE(ps->isPlaying());
    // Eight frames would land right on the 2 s lifetime, where rounding decides; the ninth takes
    // the age to 2.1 s.
    Frames(9, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped()) << "ends with its last particle";
}

TEST_F(ParticleSystemTest, UnscaledTimeAndWorldSpace) {
    ParticleSystem* ps = Make();
    ps->main().useUnscaledTime = true;
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps->transform()->SetPosition({100, 0, 0});
    Time::SetTimeScale(0);
    ps->Play();
    Frames(5, 0.1f);
    // Restored before the checks, because a failing ASSERT leaves the test at once and would skip
    // it.
    Time::SetTimeScale(1);
    ASSERT_EQ(ps->particleCount(), 9);  // 3 + floor(6.25)
    EXPECT_NEAR(ps->particles()[0].position.x, 100, 1e-4f) << "born where the system was";
    ps->transform()->SetPosition({0, 0, 0});
    Frames(1, 0.1f);
    EXPECT_NEAR(ps->particles()[0].position.x, 100, 1e-4f) << "world particles stay behind";
}

// Numbers from a file past what an int holds (a burst of 1e30 particles repeated 1e30
// times, a rate of 1e38, a sheet of 2^31 by 2^31 tiles): the system holds its most and
// every conversion stays defined, as the sanitizer build checks.
TEST_F(ParticleSystemTest, NumbersBeyondTheIntRangeAreHeldToTheSystemsMost) {
    RegisterUITypes();
    RegisterEffectTypes();
    std::string error;
    auto tpl = Template::Parse("fx", R"({"name": "fx", "components": [{"type": "ParticleSystem", "fields": {
        "duration": 2, "looping": true, "maxParticles": 40, "autoRandomSeed": false, "randomSeed": 3,
        "emission.rateOverTime": [1e38, 1e38], "emission.bursts": [[0, 1e30, 1e30, 0.01], [0.5, -1e30, -1e30, 0]],
        "textureSheetAnimation.enabled": true, "textureSheetAnimation.numTilesX": 2147483647,
        "textureSheetAnimation.numTilesY": 2147483647, "textureSheetAnimation.startFrame": [1e30, 1e30],
        "textureSheetAnimation.frameOverTime": [[0, 1e30, 0, 0], [1, -1e30, 0, 0]]}}]})",
                               nullptr, &error);
    ASSERT_TRUE(tpl) << error;
    auto* ps = tpl->Instantiate()->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    ASSERT_EQ(ps->emission().bursts.size(), 2u);
    // 1e30 and -1e30 do not fit an int, so the repeat count is held at the nearest end of its
    // range: INT32_MAX and 0.
    EXPECT_EQ(ps->emission().bursts[0].cycleCount, INT32_MAX);
    EXPECT_EQ(ps->emission().bursts[1].cycleCount, 0);
    for (int i = 0; i < 3; ++i) {
        // The last argument turns the restart off, so the calls add up to 0.7, 1.4 and 2.1 s and
        // run past the 2 s duration into the next loop.
        ps->Simulate(0.7f, true, false);
        EXPECT_EQ(ps->particleCount(), 40);
        for (const Particle& p : ps->particles()) {
            // The sheet's tile count overflows an int and the frame curve runs from 1e30 down to
            // -1e30, so the frame index has to be held at both ends.
            const int frame = ps->GetCurrentFrame(p);
            EXPECT_GE(frame, 0);
            EXPECT_LT(frame, INT32_MAX);
        }
    }
}

TEST_F(ParticleSystemTest, TemplateFieldsSetAndCopyTheSettings) {
    RegisterUITypes();
    RegisterEffectTypes();
    std::string error;
    auto tpl = Template::Parse("fx", R"({"name": "fx", "components": [{"type": "ParticleSystem", "fields": {
        "duration": 2, "looping": false, "startLifetime": [0.5, 1.5], "startSpeed": [3, 3], "startColor": [1, 0, 0, 1],
        "maxParticles": 50, "autoRandomSeed": false, "randomSeed": 9, "playOnAwake": true,
        "emission.rateOverTime": [20, 20], "emission.bursts": [[0.5, 4, 1, 0.1]],
        "shape.shapeType": 10, "shape.radius": 30,
        "colorOverLifetime.enabled": true, "colorOverLifetime.alphaKeys": [[0, 1], [1, 0]],
        "textureSheetAnimation.enabled": true, "textureSheetAnimation.numTilesX": 4,
        "textureSheetAnimation.frameOverTime": [[0, 0, 1, 1], [1, 1, 1, 1]]}}]})",
                               nullptr, &error);
    ASSERT_TRUE(tpl) << error;
    GameObject* go = tpl->Instantiate();
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_FLOAT_EQ(ps->main().duration, 2);
    EXPECT_FALSE(ps->main().loop);
    // A pair of unequal numbers such as [0.5, 1.5] becomes a range; equal ones, [3, 3], collapse
    // to a constant.
    EXPECT_EQ(ps->main().startLifetime.mode, ParticleSystemCurveMode::TwoConstants);
    EXPECT_EQ(ps->main().startSpeed.mode, ParticleSystemCurveMode::Constant);
    EXPECT_EQ(ps->shape().shapeType, ParticleSystemShapeType::Circle);
    EXPECT_EQ(ps->emission().bursts.size(), 1u);
    EXPECT_EQ(ps->randomSeed(), 9u);
    EXPECT_FALSE(ps->useAutoRandomSeed());
    EXPECT_FALSE(ps->isPlaying()) << "plays from its first frame";
    Frames(1);
    EXPECT_TRUE(ps->isPlaying());

    GameObject* copy = Instantiate(go);
    auto* cp = copy->GetComponent<ParticleSystem>();
    ASSERT_TRUE(cp);
    EXPECT_EQ(cp->main().maxParticles, 50);
    EXPECT_EQ(cp->emission().bursts.size(), 1u);
    EXPECT_EQ(cp->textureSheetAnimation().numTilesX, 4);
    EXPECT_EQ(cp->colorOverLifetime().color.gradientMax.alphaKeys().size(), 2u);
    EXPECT_FLOAT_EQ(ps->RangeOf(cp->main().startLifetime).y, 1.5f);
    // Simulate starts over from time 0, so the frame the original has already played makes no
    // difference to the comparison.
    ps->Simulate(1.0f);
    cp->Simulate(1.0f);
    ASSERT_EQ(ps->particleCount(), cp->particleCount());
    EXPECT_EQ(ps->particles().back().position, cp->particles().back().position) << "the copy keeps the seed";
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, TheRendererDrawsAQuadPerParticleUnlessHidden) {
    ParticleSystem* ps = Make();
    ps->main().startSize = 4.0f;
    ps->textureSheetAnimation().enabled = true;
    ps->textureSheetAnimation().numTilesX = 2;
    ps->textureSheetAnimation().numTilesY = 2;
    Particle p;
    p.position = {10, 0, 0};
    p.startSize = 4;
    p.startLifetime = 2;
    p.remainingLifetime = 0.8f;  // 0.6 of its life: frame 2, the second row's first
    ps->SetParticles({p});
    auto* r = ps->gameObject()->AddComponent<ParticleSystemRenderer>();
    VertexHelper vh;
    std::shared_ptr<Texture2D> tex;
    ASSERT_TRUE(r->BuildGeometry(vh, tex));
    ASSERT_EQ(vh.currentVertCount(), 4);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    const Vector3 corners[4] = {{8, -2, 0}, {8, 2, 0}, {12, 2, 0}, {12, -2, 0}};
    // Frame 2 of a 2 by 2 sheet is column 0, row 1. Rows count from the top while v grows upward,
    // so the second row covers v 0 to 0.5.
    const Vector2 uv[4] = {{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vh.vertices()[static_cast<size_t>(i)].position, corners[i]) << i;
        EXPECT_EQ(vh.vertices()[static_cast<size_t>(i)].uv0, uv[i]) << i;
    }
    r->SetSharedMaterial(std::make_shared<Material>("hidden", ParticleSystemRenderer::kHiddenShader));
    // The helper still holds four vertices from the first call, so 0 afterwards shows that this
    // call empties it, though it returns true.
    ASSERT_TRUE(r->BuildGeometry(vh, tex));
    EXPECT_EQ(vh.currentVertCount(), 0) << "drawn by a canvas instead";
}

}  // namespace
