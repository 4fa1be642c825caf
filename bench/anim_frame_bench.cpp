// One frame with 50 animators, 10 skeleton figures and 20 particle systems
// running (args: 1), against the empty frame (args: 0) in the same run.
// The figures build their drawn triangles every frame, as a drawn frame does.
#include <benchmark/benchmark.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/assets/Texture.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/effects/ParticleSystem.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;

// Two states: a looping bob of position, scale and colour-free rotation, and a pop;
// a trigger goes there and back.
std::shared_ptr<AnimatorController> MakeController() {
    auto bob = std::make_shared<AnimationClip>("bob");
    bob->SetWrapMode(WrapMode::Loop);
    bob->SetCurve({"", "Transform", "m_LocalPosition.y"}, AnimationCurve::Linear(0, 0, 1, 10));
    // The path has to match the name BM_AnimFrame gives each animator's child object. Each curve
    // runs from time 0 to 1, so a quarter of the way through the child is turned by 22.5 degrees
    // and its x scale is 1.125.
    bob->SetCurve({"Child", "Transform", "localEulerAnglesRaw.z"}, AnimationCurve::Linear(0, 0, 1, 90));
    bob->SetCurve({"Child", "Transform", "m_LocalScale.x"}, AnimationCurve::Linear(0, 1, 1, 1.5f));
    auto pop = std::make_shared<AnimationClip>("pop");
    pop->SetCurve({"", "Transform", "m_LocalScale.x"}, AnimationCurve::Linear(0, 1, 0.5f, 2));
    auto c = std::make_shared<AnimatorController>("bench");
    c->AddParameter("go", AnimatorControllerParameterType::Trigger);
    c->AddLayer("Base Layer");
    // The order of these calls fixes the indexes the transitions use: bob is state 0 and pop is
    // state 1.
    c->AddState(0, "bob", bob);
    c->AddState(0, "pop", pop);
    // The states are reached after both are added: a second AddState may move the first.
    AnimatorControllerLayer& layer = const_cast<AnimatorControllerLayer&>(c->layers()[0]);
    AnimatorTransition there;
    there.destination = 1;
    there.conditions.push_back({AnimatorConditionMode::If, 0, 0});
    there.duration = 0.1f;
    layer.states[0].transitions.push_back(there);
    // This transition has no condition and leaves pop on exit time alone, so one "go" is enough
    // for the round trip.
    AnimatorTransition back;
    back.destination = 0;
    back.hasExitTime = true;
    back.exitTime = 1;
    back.duration = 0.1f;
    layer.states[1].transitions.push_back(back);
    return c;
}

// The sample figure, read from the content folder.
std::shared_ptr<SkeletonDataAsset> LoadFigure() {
    const std::string dir = zytest::SourceDir() + "/content/spine/";
    std::vector<uint8_t> png;
    std::string sheet, json;
    Files::ReadAllBytes(dir + "figure.png", png);
    Files::ReadAllText(dir + "figure.sheet.json", sheet);
    Files::ReadAllText(dir + "figure_SkeletonData.json", json);
    auto tex = Texture2D::FromPNG("figure", png.data(), png.size());
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    const nlohmann::json parsed = nlohmann::json::parse(sheet);
    for (auto& s : parsed["sprites"]) {
        // The rect must hold four numbers, passed on in the order they are stored. All sprites
        // share the one texture, and a repeated name replaces the earlier sprite.
        auto r = s["rect"].get<std::vector<float>>();
        const std::string n = s["name"].get<std::string>();
        sprites[n] = std::make_shared<Sprite>(n, tex, Rect(r[0], r[1], r[2], r[3]));
    }
    // The lookup goes by name only and gives null for a name the sheet lacks. It holds `sprites`
    // by reference and is itself a local handed over by pointer, so it can be used only until this
    // function returns.
    AssetResolver resolve = [&](std::string_view, std::string_view name) -> AssetPtr {
        auto it = sprites.find(std::string(name));
        return it == sprites.end() ? nullptr : it->second;
    };
    std::string error;
    return SkeletonDataAsset::FromJson("figure_SkeletonData", json, &resolve, &error);
}

void BM_AnimFrame(benchmark::State& state) {
    const bool loaded = state.range(0) != 0;
    zytest::TempDir dir;
    // Declared after `dir` so that it is destroyed first, while its folder still exists.
    zytest::TestRuntime rt(dir.path());
    Debug::SetConsoleOutput(false);
    // Both lists stay empty for argument 0, so the loops over them in the timed part do nothing
    // and only the bare tick is measured.
    std::vector<Animator*> animators;
    std::vector<SkeletonAnimation*> figures;
    if (loaded) {
        auto controller = MakeController();
        // The animators share one controller, but each gets its own object and child to move.
        for (int i = 0; i < 50; ++i) {
            GameObject* go = GameObject::Create("anim");
            GameObject::Create("Child", go);
            auto* a = go->AddComponent<Animator>();
            a->SetRuntimeAnimatorController(controller);
            animators.push_back(a);
        }
        auto figure = LoadFigure();
        for (int i = 0; i < 10; ++i) {
            auto* f = GameObject::Create("figure")->AddComponent<SkeletonAnimation>();
            f->SetSkeletonDataAsset(figure);
            // Odd figures wave and even ones stand, five of each.
            f->SetAnimationName(i % 2 ? "wave01" : "stand01");
            f->SetLoop(true);
            f->Initialize(true);
            figures.push_back(f);
        }
        for (int i = 0; i < 20; ++i) {
            auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
            // With 30 particles a second living 1.0 to 1.4 seconds, each system levels off at
            // about 36 alive, or some 720 over all twenty.
            ps->main().startLifetime = MinMaxCurve(1.0f, 1.4f);
            ps->main().startSpeed = MinMaxCurve(200, 300);
            ps->main().gravityModifier = 30.0f;
            ps->emission().rateOverTime = 30.0f;
            ps->shape().shapeType = ParticleSystemShapeType::Cone;
            ps->colorOverLifetime().enabled = true;
            // Fixed seeds, 1 to 20, give each system its own sequence and keep the load the same
            // from run to run.
            ps->SetRandomSeed(static_cast<uint32_t>(i + 1));
        }
    }
    rt.Frames(60);  // particle counts settle
    size_t triangles = 0;
    int frame = 0;
    for (auto _ : state) {
        // The count is raised before the test, so the trigger first fires on frame 30 and then
        // every 30 frames, once per simulated second at this step.
        if (++frame % 30 == 0)
            for (auto* a : animators) a->SetTrigger("go");
        rt.rt().Tick(1.0f / 30);
        // The mesh is fetched inside the timed loop so that its cost counts as part of the frame.
        // The sum gives the result a use.
        for (auto* f : figures) triangles += f->mesh().triangles.size();
    }
    benchmark::DoNotOptimize(triangles);
}
BENCHMARK(BM_AnimFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
