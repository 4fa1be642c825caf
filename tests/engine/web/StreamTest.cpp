/*
 * Drives large downloads over real HTTP connections and checks how the body reaches a handler:
 * resumed by range, paused when too much waits, aborted, refused, cut off, or ended with the
 * runtime. FileHandler writes the chunks to a file and notes what it was told at the head, per
 * chunk and at the end; the tests read those notes between frames. The server's routes set the
 * pace and the point of failure. CompleteContent is expected once after the successful file
 * download and not at all after the failed ones, which is how a whole file is told from a partial
 * one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Files.h"
#include "engine/web/WebRequest.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

constexpr size_t kBuffer = 1048586;  // the client's receive buffer
// Larger than the receive buffer, so a bundle needs several chunks; even the 2,000,000 bytes of
// the resumed part need at least two.
constexpr size_t kBundle = 3000000;

// A file writer built on the scripted handler, as a download worker writes bundles.
class FileHandler : public DownloadHandlerScript {
public:
    // Bases are initialised before members, so the base takes its copy of the pointer before the
    // move empties the parameter. Both then share one vector, which the in-place check in
    // ReceiveData relies on.
    FileHandler(std::shared_ptr<std::vector<uint8_t>> buffer, const std::string& path, bool append)
        : DownloadHandlerScript(buffer), m_Buffer(std::move(buffer)) {
        // Append mode keeps the bytes already on disk and adds after them, as a resume needs; "wb"
        // would truncate the partial file.
        m_File = std::fopen(path.c_str(), append ? "ab" : "wb");
    }
    ~FileHandler() override {
        if (m_File) std::fclose(m_File);
    }
    long codeAtHead = -1;
    std::string contentRange;
    // Stays -1 if no head arrived; 0 means the head came before the first chunk.
    int chunksBeforeHead = -1;
    int chunks = 0;
    size_t bytes = 0;
    size_t largest = 0;
    bool inBuffer = true;
    int completes = 0;
    // The default of -1 matches no chunk count, so nothing is refused.
    int refuseAt = -1;  // chunk index to refuse

protected:
    void ReceiveResponse(const WebRequest& r) override {
        codeAtHead = r.responseCode();
        contentRange = r.GetResponseHeader("Content-Range");
        chunksBeforeHead = chunks;
    }
    bool ReceiveData(const uint8_t* data, int n) override {
        // The refusal comes before the counting and writing, so a refused chunk shows up neither
        // in the counters nor in the file.
        if (chunks == refuseAt) return false;
        ++chunks;
        bytes += static_cast<size_t>(n);
        largest = std::max(largest, static_cast<size_t>(n));
        // Each chunk must begin at the start of the shared buffer, which shows it was handed over
        // in place. One miss keeps the flag false for good.
        inBuffer = inBuffer && data == m_Buffer->data();
        std::fwrite(data, 1, static_cast<size_t>(n), m_File);
        return true;
    }
    void CompleteContent() override {
        ++completes;
        // Pushes out what stdio still holds; the file stays open until the handler is destroyed.
        std::fflush(m_File);
    }

private:
    std::shared_ptr<std::vector<uint8_t>> m_Buffer;
    std::FILE* m_File = nullptr;
};

class StreamTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bundle = zytest::NoiseBytes(kBundle, 12345);
        server.http().Get("/bundle", [this](const httplib::Request&, httplib::Response& res) {
            // The library applies a Range header to this content itself and answers 206, so the
            // route serves resumed downloads without code of its own.
            res.set_content(bundle, "application/octet-stream");
        });
        // 8 MiB in 64 KiB pieces at a walking pace.
        server.http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(8u << 20, "application/octet-stream",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         static const std::string piece(64 * 1024, 'z');
                                         // 8 MiB in 64 KiB pieces makes 128 calls, so the body
                                         // takes at least about a quarter of a second and a test
                                         // can step in midway.
                                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                         sink.write(piece.data(), std::min(length, piece.size()));
                                         (void)offset;
                                         return true;
                                     });
        });
        // Announces 1,000,000 bytes and breaks the connection after 300,000.
        server.http().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Offsets 0, 100,000 and 200,000 each send a piece; at
                                         // 300,000 the false return makes the library drop the
                                         // connection with 700,000 bytes still owed.
                                         if (offset >= 300000) return false;
                                         static const std::string piece(100000, 'b');
                                         sink.write(piece.data(), piece.size());
                                         return true;
                                     });
        });
        server.Start();
        // Sized, not merely reserved, because the transfer writes straight into these elements.
        buffer = std::make_shared<std::vector<uint8_t>>(kBuffer);
    }
    zytest::LocalHttpServer server;
    std::string bundle;
    std::shared_ptr<std::vector<uint8_t>> buffer;
};

TEST_F(StreamTest, RangeResumesAPartialFileThroughThePreallocatedBuffer) {
    const std::string path = m_Dir / "data_ui";
    ASSERT_TRUE(Files::WriteAllText(path, std::string_view(bundle).substr(0, 1000000)));
    auto handler = std::make_shared<FileHandler>(buffer, path, true);
    auto req = WebRequest::Get(server.Url("/bundle"), handler);
    // Both ends of a range are inclusive: 1000000 to 2999999 is 2,000,000 bytes, starting right
    // after the part on disk and ending at the bundle's last byte.
    ASSERT_TRUE(req->SetRequestHeader("Range", "bytes=1000000-2999999"));
    req->SetTimeout(60);
    req->SendWebRequest();
    std::vector<float> progress;
    ASSERT_TRUE(m_Rt->Until([&] {
        // Sampled at each poll, so that the sort check below can show progress did not step back.
        progress.push_back(req->downloadProgress());
        return req->isDone();
    }));
    EXPECT_EQ(req->result(), WebRequestResult::Success) << req->error();
    EXPECT_EQ(server.HeaderOf(0, "Range"), "bytes=1000000-2999999");
    EXPECT_EQ(handler->codeAtHead, 206);
    EXPECT_EQ(handler->chunksBeforeHead, 0);
    EXPECT_EQ(handler->contentRange, "bytes 1000000-2999999/3000000");
    // Length, byte count and progress refer to the requested part, not to the 3,000,000 bytes of
    // the whole file.
    EXPECT_EQ(req->contentLength(), 2000000);
    EXPECT_EQ(req->downloadedBytes(), 2000000u);
    EXPECT_EQ(handler->bytes, 2000000u);
    EXPECT_LE(handler->largest, kBuffer);
    EXPECT_TRUE(handler->inBuffer);
    EXPECT_EQ(handler->completes, 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(req->downloadProgress(), 1.0f);
    // The request shares the handler, so both references have to go before its destructor runs.
    handler.reset();
    req.reset();  // closes the file
    std::string written;
    ASSERT_TRUE(Files::ReadAllText(path, written));
    EXPECT_TRUE(written == bundle);
}

TEST_F(StreamTest, ABodyLargerThanTheWaitingRoomArrivesWholeInMemory) {
    // More than the 32 MiB that may wait for the main thread: the transfer pauses and resumes.
    const std::string big = zytest::NoiseBytes(40u << 20, 12345);
    // The route holds a reference to the local string, which therefore has to outlive the request.
    server.http().Get("/large", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "application/octet-stream");
    });
    // A buffer without a limit (the default one stops at a few MiB).
    auto req = WebRequest::Get(server.Url("/large"), std::make_shared<DownloadHandlerBuffer>(0));
    req->SendWebRequest();
    ASSERT_TRUE(m_Rt->Until([&] { return req->isDone(); }, 60.0));
    ASSERT_EQ(req->result(), WebRequestResult::Success) << req->error();
    auto* body = static_cast<DownloadHandlerBuffer*>(req->downloadHandler());
    // The text is compared first, because TakeData moves the content out and leaves the handler
    // empty.
    EXPECT_TRUE(body->text() == big);
    EXPECT_EQ(body->TakeData().size(), big.size());
    EXPECT_TRUE(body->data().empty());
}

TEST_F(StreamTest, AbortAndDisposeStopDeliveryAndCompleteInTheNextFrame) {
    for (bool dispose : {false, true}) {
        SCOPED_TRACE(dispose ? "Dispose" : "Abort");
        auto handler = std::make_shared<FileHandler>(buffer, m_Dir / "big", false);
        auto req = WebRequest::Get(server.Url("/big"), handler);
        req->SendWebRequest();
        // Waits for a first chunk, so that the stop hits a transfer with its body under way.
        ASSERT_TRUE(m_Rt->Until([&] { return handler->chunks > 0; }));
        const int chunks = handler->chunks;
        dispose ? req->Dispose() : req->Abort();
        // Stopping does not complete the request on the spot; the next frame does, with the same
        // result and error for both calls.
        EXPECT_FALSE(req->isDone());
        Frames(1);
        EXPECT_TRUE(req->isDone());
        EXPECT_EQ(req->result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(req->error(), "Request aborted");
        // Dispose also detaches the handler from the request, while Abort leaves it there. The
        // test's own pointer keeps it alive for the checks below.
        EXPECT_EQ(req->downloadHandler() == nullptr, dispose);
        Frames(5);
        EXPECT_EQ(handler->chunks, chunks);
        EXPECT_EQ(handler->completes, 0);
        EXPECT_LT(req->downloadProgress(), 1.0f);
        req->Abort();  // idempotent once done
        EXPECT_EQ(req->error(), "Request aborted");
    }
}

TEST_F(StreamTest, AHandlerThatRefusesAChunkStopsTheTransfer) {
    auto handler = std::make_shared<FileHandler>(buffer, m_Dir / "refused", false);
    handler->refuseAt = 0;
    auto req = WebRequest::Get(server.Url("/big"), handler);
    req->SendWebRequest();
    ASSERT_TRUE(m_Rt->Until([&] { return req->isDone(); }));
    // A refusal by the handler is reported apart from network trouble, although the connection
    // itself was working.
    EXPECT_EQ(req->result(), WebRequestResult::DataProcessingError);
    EXPECT_FALSE(req->error().empty());
    EXPECT_EQ(handler->chunks, 0);
    EXPECT_EQ(handler->completes, 0);
}

TEST_F(StreamTest, ABrokenConnectionIsANetworkErrorAfterTheBytesThatArrived) {
    auto handler = std::make_shared<FileHandler>(buffer, m_Dir / "broken", false);
    auto req = WebRequest::Get(server.Url("/broken"), handler);
    req->SendWebRequest();
    ASSERT_TRUE(m_Rt->Until([&] { return req->isDone(); }));
    EXPECT_EQ(req->result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(req->isNetworkError());
    EXPECT_NE(req->error().find("700000"), std::string::npos) << req->error();  // bytes left to read
    // The three pieces sent before the break are still delivered, and progress stands at 300,000
    // of 1,000,000.
    EXPECT_EQ(handler->bytes, 300000u);
    EXPECT_FLOAT_EQ(req->downloadProgress(), 0.3f);
    EXPECT_EQ(handler->completes, 0);
    // The head had arrived with a 200, so the status code alone does not tell that a download
    // succeeded.
    EXPECT_EQ(handler->codeAtHead, 200);
}

TEST_F(StreamTest, ARuntimeEndingMidTransferStopsItPromptly) {
    auto handler = std::make_shared<FileHandler>(buffer, m_Dir / "teardown", false);
    {
        auto req = WebRequest::Get(server.Url("/big"), handler);
        req->SendWebRequest();
        // A chunk has to arrive first, so that the runtime ends with the transfer running and not
        // before it began.
        ASSERT_TRUE(m_Rt->Until([&] { return handler->chunks > 0; }));
    }  // only the runtime holds it now
    const auto t0 = std::chrono::steady_clock::now();
    m_Rt.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    // Ending the runtime must not look like a finished download, or a partial file would pass for
    // a whole one.
    EXPECT_EQ(handler->completes, 0);
}

}  // namespace
