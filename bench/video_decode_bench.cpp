// Decoding the sample world's 360x640 clip at its frame rate: the worker's decoding
// time per picture against the clip's frame interval ("ratio": 0.1 is a tenth of a
// frame), and the main thread's cost per engine frame, measured in one run of the
// whole clip on the test clock (pictures are not converted, as in a headless run).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;

void BM_DecodeClipAtItsFrameRate(benchmark::State& state) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    GameObject* go = GameObject::Create("Video_Player");
    auto* vp = go->AddComponent<VideoPlayer>();
    vp->SetPlayOnAwake(false);
    vp->SetSource(VideoSource::Url);
    vp->SetUrl(zytest::PackedDeviceDir() + "/Data/video/testcard.mp4");
    vp->SetRenderMode(VideoRenderMode::APIOnly);
    bool ended = false;
    auto c = vp->loopPointReached.Add([&](VideoPlayer*) { ended = true; });
    for (auto _ : state) {
        vp->Play();
        if (!rt.Until([&] { return vp->isPlaying(); }, 10.0)) {
            state.SkipWithError("the clip did not start");
            return;
        }
        const float dt = 1.0f / vp->frameRate();
        int frames = 0;
        const auto t0 = std::chrono::steady_clock::now();
        while (!ended) {
            rt.Frames(1, dt);
            // Wait for each picture, as a drawn frame does: the decoding is all counted.
            benchmark::DoNotOptimize(vp->texture());
            ++frames;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["pictures"] = static_cast<double>(vp->frameCount());
        state.counters["decode_ms_per_picture"] = vp->decodeSecondsPerPicture() * 1000.0;
        state.counters["ratio"] = vp->decodeSecondsPerPicture() / dt;
        state.counters["frame_ms_with_read"] = wall * 1000.0 / frames;
        vp->Stop();
    }
}
BENCHMARK(BM_DecodeClipAtItsFrameRate)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
