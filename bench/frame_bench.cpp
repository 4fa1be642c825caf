// One frame of the engine core with 10,000 behaviours and 1,000 running routines.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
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

void BM_Frame(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    engine::Debug::SetConsoleOutput(false);
    std::vector<Worker*> workers;
    // A tree of 100 roots with 100 children each, like stacked screens.
    for (int r = 0; r < behaviours / 100; ++r) {
        auto* root = engine::GameObject::Create("root");
        for (int c = 0; c < 100; ++c) workers.push_back(engine::GameObject::Create("w", root)->AddComponent<Worker>());
    }
    int counter = 0;
    for (int i = 0; i < routines; ++i) workers[static_cast<size_t>(i) % workers.size()]->StartRoutine(Loop(counter));
    rt.Frames(2);
    for (auto _ : state) rt.rt().Tick(1.0f / 30);
    state.SetItemsProcessed(state.iterations() * (behaviours + routines));
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Frame)->Args({10000, 1000})->Args({0, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
