// One frame of the engine core: behaviours in a tree of stacked screens, a tenth of
// them running a routine; the empty frame; tearing down a tree whose behaviours all
// run routines. BM_BareLoop is the reference: the same number of virtual calls over
// objects on the heap, without an engine, so figures read as ratios on a shared machine.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/detail/NavSystem.h"
#include "engine/physics/detail/World2D.h"
#include "engine/physics/detail/World3D.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestSupport.h"

namespace {

class Worker : public engine::Behaviour {
public:
    int n = 0;

protected:
    void Update() override { ++n; }
};

engine::Routine Loop(int& counter) {
    while (true) {
        ++counter;
        co_await engine::NextFrame{};
    }
}

// A tree of roots with 100 children each, like stacked screens.
std::vector<Worker*> MakeWorkers(int behaviours, engine::GameObject* under = nullptr) {
    std::vector<Worker*> workers;
    for (int r = 0; r < behaviours / 100; ++r) {
        auto* root = engine::GameObject::Create("root", under);
        for (int c = 0; c < 100; ++c) workers.push_back(engine::GameObject::Create("w", root)->AddComponent<Worker>());
    }
    return workers;
}

void BM_Frame(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    engine::Debug::SetConsoleOutput(false);
    std::vector<Worker*> workers = MakeWorkers(behaviours);
    int counter = 0;
    for (int i = 0; i < routines; ++i) workers[static_cast<size_t>(i) % workers.size()]->StartRoutine(Loop(counter));
    rt.Frames(2);
    for (auto _ : state) rt.rt().Tick(1.0f / 30);
    state.SetItemsProcessed(state.iterations() * (behaviours + routines));
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Frame)
    ->Args({1000, 100})
    ->Args({10000, 1000})
    ->Args({100000, 10000})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

// The empty frame once the engine's systems exist (interface, input axes, audio, both
// physics worlds, navigation) with nothing to do: each should cost next to nothing.
void BM_FrameIdleSystems(benchmark::State& state) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    engine::Debug::SetConsoleOutput(false);
    engine::UISystem::Get();
    engine::Input::GetAxis("Horizontal");
    engine::detail::AudioSystem::Current();
    engine::detail::World2D::Get();
    engine::detail::World3D::Get();
    engine::detail::NavSystem::Get();
    rt.Frames(2);
    for (auto _ : state) rt.rt().Tick(1.0f / 30);
}
BENCHMARK(BM_FrameIdleSystems)->Unit(benchmark::kMicrosecond);

// The reference: one virtual call per object, objects made one after another.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() = 0;
};
struct PlainWorker : Plain {
    int n = 0;
    void Update() override { ++n; }
};

void BM_BareLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<PlainWorker>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BareLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Destroying a tree of `count` behaviours that run two routines each.
void BM_TeardownWithRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    engine::Debug::SetConsoleOutput(false);
    int counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* top = engine::GameObject::Create("top");
        for (Worker* w : MakeWorkers(count, top)) {
            w->StartRoutine(Loop(counter));
            w->StartRoutine(Loop(counter));
        }
        state.ResumeTiming();
        engine::DestroyImmediate(top);
        rt.rt().Tick(1.0f / 30);
    }
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_TeardownWithRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
