// Downloading a 64 MiB file from a local HTTP server into a file: through the
// engine's web requests (a scripted handler with a 1,048,586-byte receive buffer,
// as the download worker uses) against the curl command line, in the same run and
// from the same server. Prints the ratio of the two throughputs at the end.
//
//   EngineWeb/frames:0   frames back to back (what the transfer itself allows)
//   EngineWeb/frames:30  a 30 fps frame loop: the main thread takes the bytes once a frame
//   EngineWebOnTransfer  the handler takes the bytes on the transfer's thread as they
//                        arrive (as the download worker does): the frames only see the end
//   CurlCommandLine      `curl -s -o <file> <url>`
#include <httplib.h>

#include <cstdio>
#include <thread>

#include "bench/DownloadBench.h"
#include "engine/web/WebRequest.h"

namespace {

constexpr size_t kSize = 64u << 20;

struct Fixture {
    zytest::TempDir dir;
    std::string body;
    httplib::Server server;
    std::thread thread;
    std::string url;
    Fixture() : body(zytest::NoiseBytes(kSize)) {
        server.Get("/data_big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                         sink.write(body.data() + offset, std::min<size_t>(length, 4u << 20));
                                         return true;
                                     });
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        url = "http://127.0.0.1:" + std::to_string(port) + "/data_big";
    }
    ~Fixture() {
        engine::WebRequest::CloseIdleConnections();  // else the server waits out their keep-alive
        server.stop();
        thread.join();
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

class FileWriter : public engine::DownloadHandlerScript {
public:
    FileWriter(std::shared_ptr<std::vector<uint8_t>> buffer, const std::string& path)
        : DownloadHandlerScript(std::move(buffer)), m_File(std::fopen(path.c_str(), "wb")) {}
    ~FileWriter() override {
        if (m_File) std::fclose(m_File);
    }

protected:
    bool ReceiveData(const uint8_t* data, int n) override {
        return std::fwrite(data, 1, static_cast<size_t>(n), m_File) == static_cast<size_t>(n);
    }
    void CompleteContent() override { std::fflush(m_File); }

private:
    std::FILE* m_File;
};

// The same writer on the transfer's thread.
class TransferFileWriter : public FileWriter {
public:
    using FileWriter::FileWriter;
    bool TakesBodyOnTransferThread() const override { return true; }

protected:
    bool TransferData(const uint8_t* data, size_t n) override { return ReceiveData(data, static_cast<int>(n)); }
};

template <class Writer>
void EngineWeb(benchmark::State& state) {
    auto& f = F();
    const int fps = static_cast<int>(state.range(0));
    zytest::TestRuntime rt(f.dir / "persistent");
    auto buffer = std::make_shared<std::vector<uint8_t>>(1048586);
    const std::string path = f.dir / "engine.bin";
    for (auto _ : state) {
        auto req = engine::WebRequest::Get(f.url, std::make_shared<Writer>(buffer, path));
        req->SetTimeout(120);
        req->SendWebRequest();
        zybench::RunFrames(rt, fps, [&] { return req->isDone(); });
        if (req->result() != engine::WebRequestResult::Success || req->downloadedBytes() != kSize) {
            state.SkipWithError(req->error().c_str());
            break;
        }
    }
    if (engine::Files::Size(path) != static_cast<int64_t>(kSize)) state.SkipWithError("short file");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
void BM_EngineWeb(benchmark::State& state) { EngineWeb<FileWriter>(state); }
void BM_EngineWebOnTransfer(benchmark::State& state) { EngineWeb<TransferFileWriter>(state); }
BENCHMARK(BM_EngineWeb)->ArgName("frames")->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_EngineWebOnTransfer)->ArgName("frames")->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_CurlCommandLine(benchmark::State& state) {
    zybench::CurlCommandLine(state, F().url, F().dir / "curl.bin", kSize);
}
BENCHMARK(BM_CurlCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return zybench::RunAgainstCurl(argc, argv, "BM_EngineWeb", kSize); }
