// Calls into the scripts: NativeBridge::CallLuaScript with three arguments against a
// bare lua_pcall of the same function, in the same run. The ratio counter of the
// last one is bare time over CallLuaScript time (1.0: as fast as the bare call),
// from blocks of each taken in turn, so that a busy machine slows both alike.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>

#include "client/net/NativeBridge.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace {

lua_State* State() {
    static lua_State* L = [] {
        engine::Debug::SetConsoleOutput(false);
        const std::string script = "Calls = 0 function Bench3(a, b, c) Calls = Calls + 1 end";
        LuaFileDict files;
        files.Set("bench.lua", std::vector<uint8_t>(script.begin(), script.end()));
        NativeBridge::RegisterLuaCallback(files);
        return NativeBridge::luaState;
    }();
    return L;
}

void BM_CallLuaScript(benchmark::State& state) {
    State();
    for (auto _ : state) benchmark::DoNotOptimize(NativeBridge::CallLuaScript("Bench3", {7, 2.5f, "text"}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallLuaScript);

void BM_BarePcall(benchmark::State& state) {
    lua_State* L = State();
    lua_settop(L, 0);
    for (auto _ : state) {
        lua_getglobal(L, "Bench3");
        lua_pushinteger(L, 7);
        lua_pushnumber(L, 2.5f);
        lua_pushstring(L, "text");
        benchmark::DoNotOptimize(lua_pcall(L, 3, 0, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BarePcall);

void BM_CallLuaScriptVsBarePcall(benchmark::State& state) {
    lua_State* L = State();
    lua_settop(L, 0);
    constexpr int kBlock = 2000;
    using Clock = std::chrono::steady_clock;
    double bridge = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) benchmark::DoNotOptimize(NativeBridge::CallLuaScript("Bench3", {7, 2.5f, "text"}));
        auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            lua_getglobal(L, "Bench3");
            lua_pushinteger(L, 7);
            lua_pushnumber(L, 2.5f);
            lua_pushstring(L, "text");
            benchmark::DoNotOptimize(lua_pcall(L, 3, 0, 0));
        }
        auto t2 = Clock::now();
        bridge += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
    }
    const double calls = static_cast<double>(state.iterations()) * kBlock;
    state.counters["bridge_ns"] = bridge * 1e9 / calls;
    state.counters["bare_ns"] = bare * 1e9 / calls;
    state.counters["ratio"] = bare / bridge;
}
BENCHMARK(BM_CallLuaScriptVsBarePcall)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
