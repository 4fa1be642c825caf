// A first patch (the sample world's whole tree into an empty data folder) over a link
// with delay: a proxy on 127.0.0.1 holds every byte 30 ms in each direction before it
// passes it on, between the patcher and the sample patch server, and a new connection's
// first bytes wait for the round trip its TCP handshake would take. What the round trips
// cost shows here: a new connection per bundle pays one more round trip (and over https
// a handshake) each. Prints the time of the patch and the connections it opened.
//
//   FirstPatch/delay_ms:30/fps:30   the client's frame rate
//
// ZY_LATENCY_MS and ZY_LATENCY_FPS replace the delay and the frame rate (the suite's
// smoke run takes 1 ms, frames back to back).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/DownloadBench.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/net/SetupText.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/FrameworkTypes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/web/LocalOnly.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/boot/PatchTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// Passes each connection on to 127.0.0.1:backend, every byte `delay` late in each direction.
class DelayProxy {
public:
    DelayProxy(int backend, std::chrono::milliseconds delay) : m_Backend(backend), m_Delay(delay) {
        m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(m_Listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_Listen, 64);
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_Port = ntohs(a.sin_port);
        m_Acceptor = std::thread([this] { Accept(); });
    }
    ~DelayProxy() {
        m_Stop = true;
        m_Acceptor.join();
        while (m_Live.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::close(m_Listen);
    }
    int port() const { return m_Port; }
    int connections() const { return m_Connections.load(); }

private:
    // One direction: a reader stamps what arrives, a writer sends it once it is due.
    struct Pipe {
        std::mutex m;
        std::condition_variable cv;
        std::deque<std::pair<Clock::time_point, std::string>> queue;
        bool closed = false;
    };
    // Both sockets of a connection, closed once its four threads are done with them.
    struct Link {
        int client, server;
        Pipe up, down;
        Clock::time_point opened = Clock::now();
        ~Link() {
            ::close(client);
            ::close(server);
        }
    };
    // A thread of a link; the proxy waits for them all when it ends.
    template <class F>
    void Spawn(F f) {
        ++m_Live;
        std::thread([this, f] {
            f();
            --m_Live;
        }).detach();
    }
    void Accept() {
        while (!m_Stop) {
            pollfd p{m_Listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++m_Connections;
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(m_Backend));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                ::close(client);
                ::close(server);
                continue;
            }
            // The delay is the proxy's own; Nagle's would add to it.
            int one = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            auto link = std::make_shared<Link>();
            link->client = client;
            link->server = server;
            // SYN, SYN-ACK, then the request: three crossings before its first byte arrives.
            Spawn([this, link] { Read(link->client, link->up, link->opened + 3 * m_Delay); });
            Spawn([this, link] { Write(link->server, link->up); });
            Spawn([this, link] { Read(link->server, link->down, link->opened); });
            Spawn([this, link] { Write(link->client, link->down); });
        }
    }
    void Read(int from, Pipe& pipe, Clock::time_point notBefore) {
        char buf[65536];
        while (!m_Stop) {
            pollfd p{from, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(from, buf, sizeof buf, 0);
            std::lock_guard lock(pipe.m);
            if (n <= 0) {
                pipe.closed = true;
                pipe.cv.notify_all();
                return;
            }
            pipe.queue.emplace_back(std::max(Clock::now() + m_Delay, notBefore), std::string(buf, static_cast<size_t>(n)));
            pipe.cv.notify_all();
        }
    }
    void Write(int to, Pipe& pipe) {
        while (true) {
            std::unique_lock lock(pipe.m);
            pipe.cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return !pipe.queue.empty() || pipe.closed; });
            if (m_Stop) break;
            if (pipe.queue.empty()) {
                if (pipe.closed) break;
                continue;
            }
            const auto due = pipe.queue.front().first;
            if (Clock::now() < due) {
                pipe.cv.wait_until(lock, due);
                continue;
            }
            std::string data = std::move(pipe.queue.front().second);
            pipe.queue.pop_front();
            lock.unlock();
            for (size_t sent = 0; sent < data.size();) {
                const ssize_t w = ::send(to, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
                if (w <= 0) break;
                sent += static_cast<size_t>(w);
            }
        }
        ::shutdown(to, SHUT_WR);
    }

    int m_Backend;
    std::chrono::milliseconds m_Delay;
    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Connections{0};
    std::atomic<int> m_Live{0};
    std::thread m_Acceptor;
};

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

engine::Routine Run(engine::Ref<AssetBundlePatch> patcher, bool* done) {
    co_await patcher->FullPatch();
    *done = true;
}

void BM_FirstPatch(benchmark::State& state) {
    const int delayMs = EnvInt("ZY_LATENCY_MS", static_cast<int>(state.range(0)));
    const int fps = EnvInt("ZY_LATENCY_FPS", static_cast<int>(state.range(1)));
    zytest::TempDir dir;
    zytest::ZyServerProcess server("--patch-dir " + zytest::PackedServerDir());
    if (!server.ok()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    int connections = 0, opened = 0;
    int64_t files = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto proxy = std::make_unique<DelayProxy>(server.httpPort(), std::chrono::milliseconds(delayMs));
        zytest::TestRuntime rt(dir / "persistent");
        RegisterFrameworkTypes();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        std::filesystem::remove_all(engine::Application::persistentDataPath() + "/Data");
        engine::PlayerPrefs::SetInt("USE_OBB", 1);
        SetupText::review = 0;
        VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = "http://127.0.0.1:" + std::to_string(proxy->port()) + "/patch/";
        auto* host = engine::GameObject::Create("host")->AddComponent<patchtest::Host>();
        AssetBundlePatch* patcher = patchtest::MakePatchView();
        bool done = false;
        const uint64_t admitted = engine::LocalOnly::Admitted();
        state.ResumeTiming();
        host->StartRoutine(Run(patcher, &done));
        zybench::RunFrames(rt, fps, [&] { return done; });
        state.PauseTiming();
        if (patcher->m_completeCount != patcher->m_allFilesCount || !patcher->m_RetryBundle.empty()) {
            state.SkipWithError("the patch did not fetch every bundle");
            break;
        }
        files = patcher->m_completeCount;
        opened = static_cast<int>(engine::LocalOnly::Admitted() - admitted);
        engine::Destroy(patcher->gameObject());
        rt.Frames(1);
        connections = proxy->connections();
        proxy.reset();
        state.ResumeTiming();
    }
    state.counters["bundles"] = static_cast<double>(files);
    state.counters["delay_ms"] = delayMs;
    state.counters["connections"] = connections;  // that reached the server
    state.counters["sockets"] = opened;           // that the client opened
}

}  // namespace

BENCHMARK(BM_FirstPatch)
    ->ArgNames({"delay_ms", "fps"})
    ->Args({30, 30})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

int main(int argc, char** argv) {
    engine::Debug::SetConsoleOutput(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
