// One fixed step (one frame of the fixed step's length) with 500 rigid bodies
// falling and piling onto a floor and 20 navigation agents walking between
// random points around obstacles, against the same frame of an empty scene.
// Bodies go back to their starting grid every 150 steps (outside the timing),
// so the steps measured stay busy ones rather than a pile asleep.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;

struct Scene {
    std::vector<Rigidbody*> bodies;
    std::vector<Vector3> starts;
    std::vector<NavMeshAgent*> agents;
};

Vector3 RandomPoint() { return {Random::Range(-25.0f, 25.0f), 0, Random::Range(-25.0f, 25.0f)}; }

void Build(Scene& s, int bodies, int agents) {
    GameObject* level = GameObject::Create("level");
    auto box = [&](Vector3 pos, Vector3 size) {
        GameObject* go = GameObject::Create("box", level);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
    };
    box({0, -0.5f, 0}, {60, 1, 60});
    for (int i = 0; i < 6; ++i) box({-20.0f + i * 8.0f, 1, (i % 2 ? 8.0f : -8.0f)}, {2, 2, 12});
    for (int i = 0; i < bodies; ++i) {
        GameObject* go = GameObject::Create("body");
        const Vector3 p{static_cast<float>(i % 10) * 1.5f - 7, 3.0f + static_cast<float>(i / 100) * 1.5f,
                        static_cast<float>((i / 10) % 10) * 1.5f - 7};
        go->transform()->SetPosition(p);
        if (i % 2)
            go->AddComponent<SphereCollider>();
        else
            go->AddComponent<BoxCollider>();
        s.bodies.push_back(go->AddComponent<Rigidbody>());
        s.starts.push_back(p);
    }
    if (agents > 0) {
        std::vector<NavMeshBuildSource> sources;
        std::vector<NavMeshLinkData> links;
        NavMeshBuilder::CollectSources(level, Physics::AllLayers, sources, links);
        NavMesh::AddNavMeshData(NavMeshBuilder::Build({}, sources, links));
    }
    for (int i = 0; i < agents; ++i) {
        GameObject* go = GameObject::Create("agent");
        go->transform()->SetPosition(RandomPoint());
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetDestination(RandomPoint());
        s.agents.push_back(a);
    }
}

void Reset(Scene& s) {
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        s.bodies[i]->transform()->SetPosition(s.starts[i]);
        s.bodies[i]->transform()->SetRotation({});
        s.bodies[i]->SetVelocity({});
        s.bodies[i]->SetAngularVelocity({});
        s.bodies[i]->WakeUp();
    }
}

void BM_FixedStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    const int agents = static_cast<int>(state.range(1));
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    Debug::SetConsoleOutput(false);
    Time::SetFixedDeltaTime(kStep);
    Scene scene;
    Build(scene, bodies, agents);
    rt.Frames(2, kStep);
    int steps = 0;
    for (auto _ : state) {
        rt.rt().Tick(kStep);
        for (NavMeshAgent* a : scene.agents)
            if (a->remainingDistance() < 0.5f) a->SetDestination(RandomPoint());
        if (++steps % 150 == 0) {
            state.PauseTiming();
            Reset(scene);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// {bodies, agents}: the figure, each part alone, and the empty frame.
BENCHMARK(BM_FixedStep)->Args({500, 20})->Args({500, 0})->Args({0, 20})->Args({0, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
