// A script asset of 100,000 states in a chain (each state's one transition goes
// to the next): read from its JSON text as the asset reader reads it, and
// copied into a running copy as a runner copies its source. The reference, in
// the same run: the JSON text parsed alone.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "client/script/ScriptAsset.h"
#include "client/script/ScriptTypes.h"
#include "client/script/StateMachine.h"
#include "engine/core/Log.h"

namespace {

constexpr int kStates = 100000;

const std::string& ChainText() {
    static const std::string text = [] {
        std::string json = R"({"states": [)";
        for (int i = 0; i < kStates; ++i) {
            if (i) json += ",";
            json += R"({"id": "s)" + std::to_string(i) + R"(", "transitions": [{"toState": "s)" +
                    std::to_string((i + 1) % kStates) + R"("}]})";
        }
        return json + "]}";
    }();
    return text;
}

void Setup() {
    static const bool done = [] {
        engine::Debug::SetConsoleOutput(false);
        RegisterScriptTypes();
        return true;
    }();
    (void)done;
}

void BM_Read_100kStateChain(benchmark::State& state) {
    Setup();
    const std::string& text = ChainText();
    for (auto _ : state) {
        auto machine = StateMachine::ReadStateMachine("chain.asset", text);
        if (!machine || machine->states.size() != static_cast<size_t>(kStates)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(machine.get());
    }
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_Read_100kStateChain)->Unit(benchmark::kMillisecond);

void BM_Copy_100kStateChain(benchmark::State& state) {
    Setup();
    auto source = StateMachine::ReadStateMachine("chain.asset", ChainText());
    for (auto _ : state) {
        auto to = engine::AssetObject::Create<StateMachine::StateMachine>();
        StateMachine::StateMachine::Copy(*source, *to, nullptr);
        if (to->states.size() != static_cast<size_t>(kStates) || !to->states.back()->transitions[0]->toState)
            state.SkipWithError("not copied");
        benchmark::DoNotOptimize(to.get());
    }
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_Copy_100kStateChain)->Unit(benchmark::kMillisecond);

void BM_BareParse_100kStateChain(benchmark::State& state) {
    const std::string& text = ChainText();
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j.size());
    }
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_BareParse_100kStateChain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
