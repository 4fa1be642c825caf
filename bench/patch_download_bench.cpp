// Downloading a 64 MiB bundle from the sample patch server (zy-server --patch-dir,
// the same server the client uses): through the patcher's download worker (receive
// buffer, memory pool, temporary file, CRC check, rename, then the CRC table's own
// check of the file) against the curl command line fetching the same URL, in the
// same run. Prints the throughputs and their ratio at the end.
//
//   Worker/frames:0   frames back to back (what the transfer itself allows)
//   Worker/frames:30  a 30 fps frame loop, as the client runs
//   CurlCommandLine   `curl -s -o <file> <url>`
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include "client/boot/HttpDownload.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "native/patch/CrcTable.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

extern char** environ;

namespace {

constexpr size_t kSize = 64u << 20;
const char* kName = "db/data_big";

struct Fixture {
    zytest::TempDir dir;
    std::unique_ptr<zytest::ZyServerProcess> server;
    BundleVersion::BundleCRC entry;
    std::string url;
    Fixture() {
        std::vector<uint8_t> body(kSize);
        uint32_t x = 1;
        for (auto& c : body) {
            x = x * 1103515245u + 12345u;
            c = static_cast<uint8_t>(x >> 24);
        }
        engine::Files::CreateDirectory(dir / "server/Android/db");
        engine::Files::WriteAllBytes(dir / "server/Android/db/data_big", body.data(), body.size());
        entry = {kName, static_cast<uint32_t>(crc32(0L, body.data(), static_cast<uInt>(body.size()))),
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
        auto next = std::chrono::steady_clock::now();
        while (!ended) {
            rt.rt().Tick(1.0f / 30);
            if (fps > 0) {
                next += std::chrono::microseconds(1000000 / fps);
                std::this_thread::sleep_until(next);
            }
        }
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
    auto& f = F();
    const std::string path = f.dir / "curl.bin";
    for (auto _ : state) {
        const char* argv[] = {"curl", "-s", "-o", path.c_str(), f.url.c_str(), nullptr};
        pid_t pid;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("curl could not be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    if (engine::Files::Size(path) != static_cast<int64_t>(kSize)) state.SkipWithError("short file");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_CurlCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Keeps each run's time per download so the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                m_Seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto curl = m_Seconds.find("BM_CurlCommandLine/min_time:2.000/real_time");
        if (curl == m_Seconds.end()) return;
        const double mib = static_cast<double>(kSize) / (1 << 20);
        std::printf("\ncurl command line: %.0f MiB/s\n", mib / curl->second);
        for (auto& [name, s] : m_Seconds) {
            if (name.rfind("BM_Worker", 0) != 0) continue;
            std::printf("%s: %.0f MiB/s, %.2f x curl\n", name.c_str(), mib / s, curl->second / s);
        }
    }

private:
    std::map<std::string, double> m_Seconds;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetConsoleOutput(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
