// Opening a ciphered bundle of 2,000 small assets through its XOR stream and loading
// every one of them: time per asset (open included).
#include <benchmark/benchmark.h>

#include "client/assets/CipherStream.h"
#include "engine/assets/AssetBundle.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes the ciphered bundle file once. `dir` must stay declared before `path`, which is built
// from it.
struct Fixture {
    zytest::TempDir dir;
    std::string path = dir / "data_many";
    Fixture() {
        engine::AssetBundleWriter w("many");
        // Sizes run from 100 to 299 bytes and repeat every 200 assets, 399,000 bytes of text in
        // all.
        for (int i = 0; i < 2000; ++i)
            w.Add("asset_" + std::to_string(i), "TextAsset", std::string(100 + i % 200, char('a' + i % 26)));
        auto bytes = w.Build();
        // The key must be the one BM_OpenAndLoadAll opens with. The stream is a local, so it is
        // gone before the file is read.
        CipherStream::XORStream s(path, engine::FileMode::Create, "many");
        s.Write(bytes.data(), 0, static_cast<int64_t>(bytes.size()));
    }
};

void BM_OpenAndLoadAll(benchmark::State& state) {
    static Fixture f;
    size_t loaded = 0;
    for (auto _ : state) {
        auto stream = CipherStream::CipherHelper::CreateCipherStream(CipherStream::eCM_XOR, f.path, engine::FileMode::Open,
                                                                     "many", nullptr, engine::FileAccess::Read);
        auto b = engine::AssetBundle::LoadFromStream(std::move(stream));
        loaded = b->LoadAllAssets("TextAsset").size();
        // Passing true drops the loaded assets too, so the next pass loads them afresh.
        b->Unload(true);
    }
    // Rate and invert together give elapsed seconds divided by assets loaded: a 10 ms pass yields
    // 0.000005. The 2000 must match the fixture's count.
    state.counters["per_asset_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2000,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["assets"] = static_cast<double>(loaded);
}
BENCHMARK(BM_OpenAndLoadAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
