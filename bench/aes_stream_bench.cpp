// Reading a 64 MiB bundle file through AESStream in 4 KiB reads (and in 1 MiB reads,
// as big payloads are read), against OpenSSL's raw AES-128-CTR over the same bytes
// in one call. The ratio counter is raw time over stream time (1.0: as fast as the
// raw cipher). BM_KeystreamVsRawCtr/route:N applies each keystream route this CPU
// runs (0 OpenSSL's ECB, 1 AES-NI, 2 VAES) to the same bytes in memory.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#include "client/assets/AesCtr.h"
#include "client/assets/CipherStream.h"
#include "engine/core/Files.h"
#include "tests/support/TestSupport.h"

namespace {

// A multiple of 8, so the fill below writes whole words to the end, and small enough to pass as
// the int length EVP_EncryptUpdate takes.
constexpr size_t kSize = 64u << 20;

// The same random bytes in memory, for the ciphers that work on buffers, and on disk, for the
// stream. `path` is built from `dir`, so `dir` has to stay declared before it.
struct Fixture {
    zytest::TempDir dir;
    std::string path = dir / "data_bench";
    std::vector<uint8_t> bytes;
    Fixture() {
        bytes.resize(kSize);
        // A fixed seed gives the same body on every run.
        std::mt19937_64 rng(1);
        for (size_t i = 0; i < kSize; i += 8) {
            uint64_t v = rng();
            std::memcpy(&bytes[i], &v, 8);
        }
        engine::Files::WriteAllBytes(path, bytes.data(), bytes.size());
    }
};
// Built on the first call, which writes the whole file; the benchmarks make that call in a warm-up
// pass whose time is dropped.
Fixture& F() {
    static Fixture f;
    return f;
}

// `out` must hold kSize bytes: CTR adds no padding, so output is as long as input. Deriving the
// key stays outside the time, setting up the context counts.
double RawCtrSeconds(std::vector<uint8_t>& out) {
    auto key = CipherStream::AESStream::DeriveKey("bench");
    unsigned char iv[16] = {1};
    auto t0 = std::chrono::steady_clock::now();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, key.data(), iv);
    int len = 0;
    EVP_EncryptUpdate(ctx, out.data(), &len, F().bytes.data(), static_cast<int>(kSize));
    EVP_CIPHER_CTX_free(ctx);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Opening the stream is not timed. Each read lands at the start of `out`, so the buffer needs only
// `readSize` bytes: 16384 reads at 4 KiB, 64 at 1 MiB.
double StreamSeconds(std::vector<uint8_t>& out, int64_t readSize = 4096) {
    CipherStream::AESStream s(F().path, engine::FileMode::Open, "bench", engine::FileAccess::Read);
    auto t0 = std::chrono::steady_clock::now();
    int64_t pos = 0;
    for (;;) {
        int64_t n = s.Read(out.data(), pos, std::min<int64_t>(readSize, static_cast<int64_t>(kSize) - pos));
        if (n <= 0) break;
        pos += n;
    }
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (pos != static_cast<int64_t>(kSize)) return -1;
    return t;
}

void BM_AESStreamVsRawCtr(benchmark::State& state) {
    const int64_t readSize = state.range(0);
    std::vector<uint8_t> out(kSize);
    RawCtrSeconds(out);
    StreamSeconds(out, readSize);  // warm the page cache and the code
    double raw = 0, stream = 0;
    for (auto _ : state) {
        // The two passes alternate, so a change in clock speed or load during the run falls on
        // both sides.
        raw += RawCtrSeconds(out);
        stream += StreamSeconds(out, readSize);
    }
    // The benchmark's own time column spans both passes, so each side's mean is given as a
    // counter.
    state.counters["raw_ms"] = raw * 1000 / static_cast<double>(state.iterations());
    state.counters["stream_ms"] = stream * 1000 / static_cast<double>(state.iterations());
    // Both sums cover the same iterations, so the count cancels: 200 ms raw against 250 ms
    // streamed gives 0.8.
    state.counters["ratio"] = raw / stream;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_AESStreamVsRawCtr)->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(10);

// One call over the whole body, as on the raw side, with no file or read loop in the time; the
// caller builds `ctr` beforehand.
double KeystreamSeconds(CipherStream::AesCtr& ctr, std::vector<uint8_t>& out) {
    auto t0 = std::chrono::steady_clock::now();
    ctr.Apply(F().bytes.data(), out.data(), static_cast<int64_t>(kSize), 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_KeystreamVsRawCtr(benchmark::State& state) {
    CipherStream::AesCtr ctr(CipherStream::AESStream::DeriveKey("bench"),
                             static_cast<CipherStream::AesRoute>(state.range(0)));
    std::vector<uint8_t> out(kSize);
    RawCtrSeconds(out);
    KeystreamSeconds(ctr, out);
    double raw = 0, keystream = 0;
    for (auto _ : state) {
        raw += RawCtrSeconds(out);
        keystream += KeystreamSeconds(ctr, out);
    }
    state.counters["raw_ms"] = raw * 1000 / static_cast<double>(state.iterations());
    state.counters["route_ms"] = keystream * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = raw / keystream;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
// Only the routes this CPU runs.
const bool g_RoutesRegistered = [] {
    // Runs during static initialization, so the routes are registered before main looks for
    // benchmarks. The route travels as an integer argument and is cast back in
    // BM_KeystreamVsRawCtr.
    for (auto route : CipherStream::AesCtr::Routes())
        benchmark::RegisterBenchmark("BM_KeystreamVsRawCtr", BM_KeystreamVsRawCtr)
            ->ArgName("route")
            ->Arg(static_cast<int64_t>(route))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
