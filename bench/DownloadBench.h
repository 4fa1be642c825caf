#pragma once
// What the download benchmarks share: the frame loop that drives a download, the curl
// command line fetching the same URL, and a reporter that prints each run's throughput
// against curl's at the end (the medians, with --benchmark_repetitions). The body they
// serve is zytest::NoiseBytes.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace zybench {

// Ticks until `done()`: back to back when `fps` is 0, else paced at `fps` frames a second.
// Done is looked at after each frame, before the wait for the next: a download ends in
// the frame that finished it.
template <class Done>
void RunFrames(zytest::TestRuntime& rt, int fps, Done done) {
    auto next = std::chrono::steady_clock::now();
    while (!done()) {
        rt.rt().Tick(1.0f / 30);
        if (fps > 0 && !done()) {
            next += std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(next);
        }
    }
}

// The body of BM_CurlCommandLine: `curl -s -o <path> <url>` once an iteration.
inline void CurlCommandLine(benchmark::State& state, const std::string& url, const std::string& path,
                            size_t size) {
    for (auto _ : state) {
        const char* argv[] = {"curl", "-s", "-o", path.c_str(), url.c_str(), nullptr};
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
    if (engine::Files::Size(path) != static_cast<int64_t>(size)) state.SkipWithError("short file");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// Keeps each run's time per download so the runs named `prefix`... can be compared
// with BM_CurlCommandLine after the table: with repetitions, the medians of each.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string prefix, size_t size) : m_Prefix(std::move(prefix)), m_Size(size) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                m_Seconds[r.benchmark_name()].push_back(r.GetAdjustedRealTime() / 1000.0);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto curl = m_Seconds.find("BM_CurlCommandLine/min_time:2.000/real_time");
        if (curl == m_Seconds.end()) return;
        const double mib = static_cast<double>(m_Size) / (1 << 20);
        const double curlSeconds = Median(curl->second);
        std::printf("\ncurl command line: %.0f MiB/s (median of %zu)\n", mib / curlSeconds, curl->second.size());
        for (auto& [name, runs] : m_Seconds) {
            if (name.rfind(m_Prefix, 0) != 0) continue;
            const double s = Median(runs);
            std::printf("%s: %.0f MiB/s, %.2f x curl (medians of %zu)\n", name.c_str(), mib / s, curlSeconds / s,
                        runs.size());
        }
    }

private:
    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::string m_Prefix;
    size_t m_Size;
    std::map<std::string, std::vector<double>> m_Seconds;
};

// The program's main: every registered benchmark, then the ratios to curl.
inline int RunAgainstCurl(int argc, char** argv, const char* prefix, size_t size) {
    engine::Debug::SetConsoleOutput(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(prefix, size);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace zybench
