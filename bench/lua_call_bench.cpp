// Calls into the scripts: NativeBridge::CallLuaScript with three arguments against a
// bare lua_pcall of the same function, in the same run.
#include <benchmark/benchmark.h>

#include <lua.hpp>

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

}  // namespace

BENCHMARK_MAIN();
