// Messages through the native network core to the sample server (zy-server, a real
// process on 127.0.0.1) and back: each iteration sends `window` echo requests and
// pumps until all answers have reached the scripts.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <string>

#include "native/netcore/NetCore.h"
#include "tests/support/ZyServerProcess.h"

namespace {

// L stays null when the server did not start, and the benchmark checks that before it touches the
// script state.
struct Fixture {
    zytest::ZyServerProcess server;
    lua_State* L = nullptr;
    Fixture() {
        if (!server.ok()) return;
        L = luaL_newstate();
        luaL_openlibs(L);
        CsInitNetworkCore(L, "/tmp/");
        luaL_dostring(L, R"(
            Received, Connected = 0, false
            function OnNetEvent(kind, event) 
                if event == "connected" then Connected = true elseif event == "message" then Received = Received + 1 end
            end
            local msg = { card = 1001, count = 3, note = "echo" }
            function Fire(n) for i = 1, n do netcore.send(2, 199, msg) end end
        )");
        const std::string connect = "netcore.connect(2, '127.0.0.1', " + std::to_string(server.worldPort()) + ")";
        luaL_dostring(L, connect.c_str());
        // Connected changes only when a script callback runs, so the queue is pumped here, for
        // five seconds at most.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!Global("Connected") && std::chrono::steady_clock::now() < end) CsUpdateEventQueue(0);
    }
    ~Fixture() {
        // The body runs before the members are destroyed, so the script state closes while the
        // server object still exists.
        if (L) lua_close(L);
    }
    // Flags need their own branch because lua_tonumber gives 0 for a boolean; an unset global also
    // reads as 0.
    double Global(const char* name) {
        lua_getglobal(L, name);
        const double v = lua_isboolean(L, -1) ? lua_toboolean(L, -1) : lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    }
};

void BM_EchoRoundTrips(benchmark::State& state) {
    // Built on the first run and kept, so both window sizes share one connection and a Received
    // count that is never reset.
    static Fixture f;
    if (!f.L || !f.Global("Connected")) {
        state.SkipWithError("zy-server not reachable");
        return;
    }
    const int window = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The goal is relative to that running count: with 10 received and a window of 64, the
        // loop pumps until 74.
        const double target = f.Global("Received") + window;
        lua_getglobal(f.L, "Fire");
        lua_pushinteger(f.L, window);
        lua_pcall(f.L, 1, 0, 0);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (f.Global("Received") < target) {
            CsUpdateEventQueue(0);
            if (std::chrono::steady_clock::now() > end) {
                state.SkipWithError("echo answers missing");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * window);
}
// Wall time is used because part of each round trip is spent in the server's process.
BENCHMARK(BM_EchoRoundTrips)->Arg(1)->Arg(64)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
