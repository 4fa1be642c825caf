// Every flow of the dispatcher's table and every operation its handler registered
// (FlowHandlerSlot::Operations, read from the handler's enumeration), each sent one
// message of N records through ReceiveData::UpdateData, as the network layer sends
// it, with the sample world up: the packed templates and tables, the stores on them
// with every system open, the real home screen on top. What a handler reads is
// learnt first (bench/SweepMessages.h); then the message is built, and the time is
// the dispatch with every refresh it sends the open screens, and the frame after it
// (a screen may redraw there). Before each message the stores are made anew, the
// windows closed, the notices dropped and the home screen put back on top, the
// script state's garbage collected and the caches emptied of the message (untimed).
//
// Each flow is swept twice: with ids as the tables have them, then with ids no table
// has (a server newer than the client's tables, or a damaged message), whose lookups
// must cost no more than the good ones and log a few lines a message, not one a record.
//
// The reference, for every case in the same run: the same records read with the raw
// Lua API into plain values. At the end a table, slowest first: for each pass and size
// the handler's and the frame's median times, the growth from the first size to the
// last beside the raw read's own growth, the last against its raw read, the missing
// pass against the good one and the error lines of a message in each.
//
//   ZY_SWEEP_RECORDS=10000,100000 (the default) sizes of the message
//   ZY_SWEEP_REPEATS=3            messages timed per case and size
//   ZY_SWEEP_CAP_MS=4000          a case slower than this at one size is not sent a larger
//   ZY_SWEEP_SHOW=1               what each handler was learnt to read, and its errors
//   ZY_SWEEP_EVICT_MB=96          the buffer written before each timed read (0: none)
//   ZY_SWEEP_PERF_CTL=CTL,ACK     a waiting perf record's control fifos (bench/SweepWorld.h)
//   ZY_SWEEP_PERF_CASE=25.5       the one operation profiled (else every one)
//   ZY_SWEEP_CASES=49.3,58.3      the only operations sent (else every one)
// --benchmark_filter picks cases by name ("Flow26/10000", "Flow26/missing/10000").
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/SweepWorld.h"
#include "client/common/CustomEngineLog.h"
#include "client/net/FlowHandlers.h"

namespace {

using namespace zybench;
using Clock = SweepClock;

const std::vector<int>& Sizes() {
    static const std::vector<int> sizes = EnvList("ZY_SWEEP_RECORDS", {10000, 100000});
    return sizes;
}

// The shape of what a handler read: named fields (a value, or a table of its own) and
// the elements of a list. Each field's name is held in the registry as the script
// state's text (`keys`, beside `fields`), so the raw read looks no name up.
struct Shape {
    std::vector<std::pair<std::string, std::unique_ptr<Shape>>> fields;
    std::vector<int> keys;
    std::unique_ptr<Shape> elem;
};

struct World : SweepWorld {
    World() : SweepWorld("sweep") {
        OpenHome();
        CustomEngineLog::StartErrorLogFile();
        CountErrors();
    }

    // The world as before any message: fresh stores, no window or notice, the home screen on top.
    void Fresh() {
        Home(120);
        ClearNotices();
        FreshStores();
        Collect();
    }

    // The garbage of the messages before, collected untimed: else a later message's
    // allocations pay for sweeping an earlier one's records (a 3 ms frame after 100,000).
    // The allocator sorts the blocks freed before (the stores of the fresh start, the
    // message before) on its next request of a size it keeps no list for, and that
    // request may come from the message timed next: 15 ms after 100,000 friends were
    // dropped. A request of such a size here settles it untimed.
    void Collect() {
        lua_gc(L, LUA_GCCOLLECT, 0);
        for (int i = 0; i < 64; ++i) {  // glibc sorts at most 10,000 blocks a request
            void* settle = std::malloc(100 * 1024 + 24);
            benchmark::DoNotOptimize(settle);
            std::free(settle);
        }
    }

    // The learnt shape of every message global, read from the script library.
    std::vector<std::pair<std::string, std::unique_ptr<Shape>>> Shapes() {
        std::vector<std::pair<std::string, std::unique_ptr<Shape>>> out;
        lua_getglobal(L, "Sweep");
        lua_getfield(L, -1, "globalOrder");
        lua_getfield(L, -2, "globals");
        const int n = static_cast<int>(lua_objlen(L, -2));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -2, i);
            std::string name = lua_tostring(L, -1);
            lua_gettable(L, -2);  // the node
            lua_getfield(L, -1, "called");
            const bool called = lua_toboolean(L, -1);
            lua_pop(L, 1);
            if (!called && IsTableNode()) out.emplace_back(std::move(name), ReadShape());
            lua_pop(L, 1);
        }
        lua_settop(L, 0);
        return out;
    }

private:
    // The node at the top: touched, or its elements touched.
    bool IsTableNode() {
        lua_getfield(L, -1, "touched");
        bool t = lua_toboolean(L, -1);
        lua_pop(L, 1);
        return t || IsListNode();
    }
    bool IsListNode() {
        lua_getfield(L, -1, "elem");
        bool t = false;
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, "touched");
            t = lua_toboolean(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return t;
    }
    std::unique_ptr<Shape> ReadShape() {
        auto shape = std::make_unique<Shape>();
        lua_getfield(L, -1, "order");
        lua_getfield(L, -2, "fields");
        const int n = static_cast<int>(lua_objlen(L, -2));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -2, i);
            std::string name = lua_tostring(L, -1);
            lua_pushvalue(L, -1);
            shape->keys.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
            lua_gettable(L, -2);
            shape->fields.emplace_back(std::move(name), IsTableNode() ? ReadShape() : nullptr);
            lua_pop(L, 1);
        }
        lua_pop(L, 2);
        if (IsListNode()) {
            lua_getfield(L, -1, "elem");
            shape->elem = ReadShape();
            lua_pop(L, 1);
        }
        return shape;
    }
};

World& TheWorld() {
    static World w;
    return w;
}

// Every value of the records read with the raw API: numbers and flags as numbers, texts
// copied. Each name is pushed from the registry, not looked up (as the handlers' reads do).
struct BareRead {
    std::vector<double> numbers;
    std::vector<std::string> texts;

    void Read(lua_State* L, const Shape& shape) {
        for (size_t k = 0; k < shape.fields.size(); ++k) {
            const std::unique_ptr<Shape>& sub = shape.fields[k].second;
            lua_rawgeti(L, LUA_REGISTRYINDEX, shape.keys[k]);
            lua_rawget(L, -2);
            if (sub) {
                if (lua_istable(L, -1)) Read(L, *sub);
            } else if (lua_type(L, -1) == LUA_TSTRING) {
                size_t len = 0;
                const char* s = lua_tolstring(L, -1, &len);
                texts.emplace_back(s, len);
            } else {
                numbers.push_back(lua_isboolean(L, -1) ? lua_toboolean(L, -1) : lua_tonumber(L, -1));
            }
            lua_pop(L, 1);
        }
        if (shape.elem) {
            const int n = static_cast<int>(lua_objlen(L, -1));
            for (int i = 1; i <= n; ++i) {
                lua_rawgeti(L, -1, i);
                if (lua_istable(L, -1)) Read(L, *shape.elem);
                lua_pop(L, 1);
            }
        }
    }
};

// The two passes: the records' ids as the tables have them, then ids no table has.
enum Pass { kGood = 0, kMissing = 1, kPasses = 2 };
const char* PassName(int pass) { return pass == kGood ? "good ids" : "missing ids"; }

// One operation of a flow: what it was learnt to read and what it took, by pass and size.
struct OpCase {
    int32_t op = 0;
    std::string reads;
    std::vector<std::pair<std::string, std::unique_ptr<Shape>>> shapes;
    int lists = 0;  // lists of N records in its message
    struct Times {
        std::vector<double> handler, frame, total, raw;
        uint64_t errors = 0;  // error lines, all messages of the size together
        int messages = 0;
    };
    std::map<int, Times> at[kPasses];
    std::set<int> capped[kPasses];
    std::string firstErrors[kPasses];
};

// A flow: its operations are sent in rising order after one fresh start, so each
// finds what the ones before it left (a removal finds the records an update added,
// an opening the definitions sent before it), as a server's messages find them.
struct FlowCase {
    int32_t flow = 0;
    std::string handler;
    std::vector<OpCase> ops;
    bool learnt = false;
};

std::vector<std::unique_ptr<FlowCase>>& Flows() {
    static std::vector<std::unique_ptr<FlowCase>> flows;
    return flows;
}

// Every message is read from memory, as one that came in while a frame drew: without
// this a message small enough to stay in the caches from its building is read warm and
// a large one cold, so the larger one's time grows with the caches' size, not the code's.
// Writing a buffer well over the last-level cache's size leaves none of the message in it.
void EvictCaches() {
    static const size_t bytes = static_cast<size_t>(EnvInt("ZY_SWEEP_EVICT_MB", 96)) << 20;
    static std::vector<uint64_t> buffer(bytes / sizeof(uint64_t), 1);
    if (buffer.empty()) return;
    static uint64_t round = 0;
    ++round;
    for (size_t i = 0; i < buffer.size(); i += 8) buffer[i] += round;  // a write per cache line
    benchmark::DoNotOptimize(buffer.data());
}

// Learns what each operation reads, in the state the operations before it leave
// (they are sent small messages of what they were learnt to read).
void Learn(World& w, FlowCase& f) {
    for (size_t k = 0; k < f.ops.size(); ++k) {
        for (int round = 0; round < 8; ++round) {
            w.Fresh();
            for (size_t j = 0; j < k; ++j) {
                w.Use(f.flow, f.ops[j].op);
                w.Call("Build", {3});
                w.Call("Put");
                w.Dispatch(f.flow, f.ops[j].op);
                w.Call("Clear");
            }
            w.Use(f.flow, f.ops[k].op);
            if (!w.LearnRound(f.flow, f.ops[k].op)) break;
        }
        OpCase& c = f.ops[k];
        c.shapes = w.Shapes();
        c.reads = w.Describe();
        if (std::getenv("ZY_SWEEP_SHOW"))
            std::fprintf(stderr, "flow %d op %d (%s) reads: %s\n", f.flow, c.op, f.handler.c_str(),
                         c.reads.empty() ? "no message" : c.reads.c_str());
    }
    w.Fresh();
    f.learnt = true;
}

bool ProfiledCase(int32_t flow, int32_t op) {
    static const char* only = std::getenv("ZY_SWEEP_PERF_CASE");
    return !only || !*only || Key(flow, op) == only;
}

// The operations sent, when only some are measured.
bool SweptCase(int32_t flow, int32_t op) {
    static const std::set<std::string> only = [] {
        std::set<std::string> keys;
        const char* list = std::getenv("ZY_SWEEP_CASES");
        std::string key;
        for (const char* p = list ? list : ""; ; ++p) {
            if (*p == ',' || !*p) {
                if (!key.empty()) keys.insert(key);
                key.clear();
                if (!*p) break;
            } else {
                key += *p;
            }
        }
        return keys;
    }();
    return only.empty() || only.count(Key(flow, op));
}

void RunFlow(benchmark::State& state, FlowCase* f, int n, int pass) {
    World& w = TheWorld();
    if (!f->learnt) Learn(w, *f);
    // An operation slower than the cap at a smaller size is not sent this one: it would take minutes.
    const double cap = EnvInt("ZY_SWEEP_CAP_MS", 4000);
    for (OpCase& c : f->ops)
        for (const auto& [size, times] : c.at[pass])
            if (size < n && Median(times.total) > cap) c.capped[pass].insert(n);
    uint64_t errors = 0;
    for (auto _ : state) {
        w.Fresh();
        double total = 0;
        for (OpCase& c : f->ops) {
            if (c.capped[pass].count(n) || !SweptCase(f->flow, c.op)) continue;
            w.Use(f->flow, c.op);
            c.lists = static_cast<int>(w.Call("Build", {n, pass == kMissing ? 1 : 0}));
            w.Call("Put");
            w.errorKinds.clear();
            const uint64_t was = w.errors;
            EvictCaches();
            const bool profiled = ProfiledCase(f->flow, c.op);
            if (profiled) PerfControl::Get().Enable();
            const auto t0 = Clock::now();
            w.Dispatch(f->flow, c.op);
            const auto t1 = Clock::now();
            w.rt->Frames(1);
            const auto t2 = Clock::now();
            if (profiled) PerfControl::Get().Disable();
            OpCase::Times& times = c.at[pass][n];
            times.errors += w.errors - was;
            ++times.messages;
            errors += w.errors - was;
            if (c.firstErrors[pass].empty())
                for (auto& e : w.errorKinds) c.firstErrors[pass] += (c.firstErrors[pass].empty() ? "" : " | ") + e;
            total += Ms(t2 - t0);
            times.handler.push_back(Ms(t1 - t0));
            times.frame.push_back(Ms(t2 - t1));
            times.total.push_back(Ms(t2 - t0));
            // The raw read of the same records, right after (the message is put back first).
            w.Call("Put");
            BareRead bare;
            EvictCaches();
            const auto r0 = Clock::now();
            for (const auto& [name, shape] : c.shapes) {
                lua_getglobal(w.L, name.c_str());
                if (lua_istable(w.L, -1)) bare.Read(w.L, *shape);
                lua_settop(w.L, 0);
            }
            const auto r1 = Clock::now();
            benchmark::DoNotOptimize(bare.numbers.data());
            times.raw.push_back(Ms(r1 - r0));
            w.Call("Clear");
            w.Collect();
        }
        state.SetIterationTime(total / 1000);
    }
    w.Fresh();
    state.counters["errors"] = static_cast<double>(errors) / static_cast<double>(state.iterations());
}

void Register() {
    const int repeats = EnvInt("ZY_SWEEP_REPEATS", 3);
    for (int32_t flow = 0; flow < 256; ++flow) {
        FlowHandlerSlot* slot = FlowHandlerOf(flow);
        if (!slot) continue;
        auto f = std::make_unique<FlowCase>();
        f->flow = flow;
        f->handler = slot->name();
        for (int32_t op : slot->Operations()) f->ops.emplace_back().op = op;
        for (int pass = 0; pass < kPasses; ++pass)
            for (int n : Sizes()) {
                const std::string name =
                    "Flow" + std::to_string(flow) + (pass == kMissing ? "/missing/" : "/") + std::to_string(n);
                benchmark::RegisterBenchmark(name.c_str(),
                                             [p = f.get(), n, pass](benchmark::State& s) { RunFlow(s, p, n, pass); })
                    ->UseManualTime()
                    ->Iterations(repeats)
                    ->Unit(benchmark::kMillisecond);
            }
        Flows().push_back(std::move(f));
    }
}

// A column of the table: the median, "capped" or "-".
std::string Cell(const OpCase& c, int pass, int n, std::vector<double> OpCase::Times::*what, int digits = 2) {
    if (c.capped[pass].count(n)) return "capped";
    auto it = c.at[pass].find(n);
    if (it == c.at[pass].end() || (it->second.*what).empty()) return "-";
    return Fixed(Median(it->second.*what), digits);
}
double MedianOf(const OpCase& c, int pass, int n, std::vector<double> OpCase::Times::*what) {
    auto it = c.at[pass].find(n);
    return it == c.at[pass].end() || c.capped[pass].count(n) ? -1 : Median(it->second.*what);
}
std::string RatioCell(double a, double b) { return a >= 0 && b > 0.05 ? Fixed(a / b, 2) : "-"; }

// The table, slowest first at the last size of the good pass: for each pass and size
// the handler's time and the frame's after it; the growth of their sum from the first
// size to the last beside the raw read's own growth (what the memory of a larger message
// costs any reader) and their quotient; the missing pass against the good one; the
// error lines of a message of the last size in each pass.
void Summary() {
    const std::vector<int>& sizes = Sizes();
    const int last = sizes.back(), first = sizes.front();
    struct Row {
        const FlowCase* f;
        const OpCase* c;
    };
    std::vector<Row> rows;
    for (auto& f : Flows())
        for (const OpCase& c : f->ops)
            if (!c.at[kGood].empty() || !c.at[kMissing].empty()) rows.push_back({f.get(), &c});
    auto key = [&](const Row& r) {
        if (r.c->capped[kGood].count(last)) return 1e300;
        return MedianOf(*r.c, kGood, last, &OpCase::Times::total);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return key(a) > key(b); });
    std::printf("\nms, medians; h: the handler with its refreshes, f: the frame after it; growth: %d to %d records\n",
                first, last);
    std::printf("%-5s %-3s %-48s", "flow", "op", "handler");
    for (int pass = 0; pass < kPasses; ++pass)
        for (int n : sizes) {
            const std::string tag = pass == kMissing ? "m" : "";
            std::printf(" %10s %8s", (tag + "h " + std::to_string(n)).c_str(), (tag + "f " + std::to_string(n)).c_str());
        }
    for (int n : sizes) std::printf(" %10s", ("raw " + std::to_string(n)).c_str());
    std::printf(" %6s %6s %6s %6s %6s %7s %7s\n", "growth", "raw gr", "vs raw", "x raw", "m/good", "lines", "m lines");
    double passTotal[kPasses] = {0, 0};
    for (const Row& r : rows) {
        const OpCase& c = *r.c;
        std::printf("%-5d %-3d %-48s", r.f->flow, c.op, r.f->handler.c_str());
        for (int pass = 0; pass < kPasses; ++pass)
            for (int n : sizes)
                std::printf(" %10s %8s", Cell(c, pass, n, &OpCase::Times::handler).c_str(),
                            Cell(c, pass, n, &OpCase::Times::frame).c_str());
        for (int n : sizes) std::printf(" %10s", Cell(c, kGood, n, &OpCase::Times::raw).c_str());
        const double a = MedianOf(c, kGood, first, &OpCase::Times::total);
        const double b = MedianOf(c, kGood, last, &OpCase::Times::total);
        const double rawA = MedianOf(c, kGood, first, &OpCase::Times::raw);
        const double rawB = MedianOf(c, kGood, last, &OpCase::Times::raw);
        const double missing = MedianOf(c, kMissing, last, &OpCase::Times::total);
        const bool grows = sizes.size() > 1 && a > 0.05 && rawA > 0.05 && b >= 0 && rawB >= 0;
        std::printf(" %6s %6s %6s", grows ? Fixed(b / a, 1).c_str() : "-", grows ? Fixed(rawB / rawA, 1).c_str() : "-",
                    grows ? Fixed((b / a) / (rawB / rawA), 2).c_str() : "-");
        std::printf(" %6s %6s", RatioCell(b, rawB).c_str(), RatioCell(missing, b).c_str());
        for (int pass = 0; pass < kPasses; ++pass) {
            auto it = c.at[pass].find(last);
            const bool any = it != c.at[pass].end() && it->second.messages > 0;
            std::printf(" %7s", any ? Fixed(static_cast<double>(it->second.errors) / it->second.messages, 0).c_str() : "-");
        }
        std::printf("\n");
        if (b > 0) passTotal[kGood] += b;
        if (missing > 0) passTotal[kMissing] += missing;
        if (std::getenv("ZY_SWEEP_SHOW"))
            for (int pass = 0; pass < kPasses; ++pass)
                if (!c.firstErrors[pass].empty()) std::printf("      %s: %s\n", PassName(pass), c.firstErrors[pass].c_str());
    }
    std::printf("\nAt %d records, every case's median together: %s ms with good ids, %s ms with missing ids (%s x)\n", last,
                Fixed(passTotal[kGood], 1).c_str(), Fixed(passTotal[kMissing], 1).c_str(),
                RatioCell(passTotal[kMissing], passTotal[kGood]).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    TheWorld();  // the stores register every flow's handler and its operations
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    Summary();
    benchmark::Shutdown();
    return 0;
}
