// Downloading a 64 MiB bundle from the sample patch server (zy-server --patch-dir,
// the same server the client uses): through the patcher's download worker (receive
// buffer, memory pool, temporary file, CRC check, rename, then the CRC table's own
// check of the file) against the curl command line fetching the same URL, in the
// same run. Prints the throughputs and their ratio at the end.
//
//   Worker/frames:0   frames back to back (what the transfer itself allows)
//   Worker/frames:30  a 30 fps frame loop, as the client runs
//   CurlCommandLine   `curl -s -o <file> <url>`
#include <zlib.h>

#include <memory>

#include "bench/DownloadBench.h"
#include "client/boot/HttpDownload.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "native/patch/CrcTable.h"
#include "tests/support/ZyServerProcess.h"

namespace {

constexpr size_t kSize = 64u << 20;
const char* kName = "db/data_big";

struct Fixture {
    zytest::TempDir dir;
    std::unique_ptr<zytest::ZyServerProcess> server;
    BundleVersion::BundleCRC entry;
    std::string url;
    Fixture() {
        const std::string body = zytest::NoiseBytes(kSize);
        engine::Files::CreateDirectory(dir / "server/Android/db");
        engine::Files::WriteAllBytes(dir / "server/Android/db/data_big", body.data(), body.size());
        const auto* bytes = reinterpret_cast<const Bytef*>(body.data());
        entry = {kName, static_cast<uint32_t>(crc32(0L, bytes, static_cast<uInt>(body.size()))),
                 static_cast<int64_t>(kSize)};
        server = std::make_unique<zytest::ZyServerProcess>("--patch-dir " + (dir / "server"));
        url = server->HttpUrl(std::string("/patch/Android/") + kName);
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

struct Host : engine::Behaviour {};

engine::Routine Download(HttpDownload& w, std::string url, std::string folder, BundleVersion::BundleCRC e, bool* ok,
                         bool* ended) {
    co_await w.Start(std::move(url), std::move(folder), e, [ok](const BundleVersion::BundleCRC& done) {
        *ok = UpdateCheckFileCRC(done.bundleName.c_str(), done.CRC, done.fileSize) != 0;
    });
    *ended = true;
}

void BM_Worker(benchmark::State& state) {
    auto& f = F();
    if (!f.server->ok()) {
        state.SkipWithError(f.server->error().c_str());
        return;
    }
    const int fps = static_cast<int>(state.range(0));
    zytest::TestRuntime rt(f.dir / "persistent");
    const std::string data = engine::Application::persistentDataPath() + "/Data/";
    engine::Files::CreateDirectory(data);
    InitCRCTable(data.c_str(), "version.dat");
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    HttpDownload worker;
    HttpDownload::ErrorDelegate = [&](const BundleVersion::BundleCRC&, HttpDownload& w) {
        state.SkipWithError(w.Error().c_str());
        w.Abort();
    };
    for (auto _ : state) {
        engine::Files::Delete(data + kName);
        bool ok = false, ended = false;
        host->StartRoutine(Download(worker, f.url, data, f.entry, &ok, &ended));
        zybench::RunFrames(rt, fps, [&] { return ended; });
        if (!ok) {
            state.SkipWithError("the downloaded bundle failed its check");
            break;
        }
    }
    HttpDownload::ErrorDelegate = nullptr;
    FreeCRCTable();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_Worker)->ArgName("frames")->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_CurlCommandLine(benchmark::State& state) {
    zybench::CurlCommandLine(state, F().url, F().dir / "curl.bin", kSize);
}
BENCHMARK(BM_CurlCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return zybench::RunAgainstCurl(argc, argv, "BM_Worker", kSize); }
