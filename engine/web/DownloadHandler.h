#pragma once
// What a web request does with the body it receives.
//
// Every call runs on the main thread, in the async phase of a frame, in this order:
//   ReceiveResponse   once, when the status and headers of the final response are in
//                     (before any data; the request's responseCode() and
//                     GetResponseHeader() answer from then on)
//   ReceiveData       per chunk, in order; false stops the transfer, and the request
//                     ends with a data-processing error
//   CompleteContent   once, when the whole body has arrived (also for an HTTP error
//                     status, whose body arrives like any other); not after a network
//                     error, an abort or a refused chunk
// The handler belongs to its request; Dispose() on the request drops it, after which
// it gets no further call.
//
// A handler whose TakesBodyOnTransferThread() is true takes the body on the transfer's
// own thread instead, as it arrives, so that it reaches its place (a file) even when
// the frames stall or the process is killed; ReceiveData is then never called, and
// ReceiveResponse and CompleteContent still come on the main thread as above. On the
// transfer thread, in this order:
//   TransferResponse  once, before any data (also for an empty body); false refuses the
//                     answer: nothing of it is read, and the request ends with a
//                     data-processing error
//   TransferData      per piece, in order; false stops the transfer as above. The bytes
//                     gather in the receive buffer (ChunkBuffer, when the handler has
//                     one) and go out once it is full, once its first byte has waited
//                     kGatherMs, and when the body ends or the transfer stops: what
//                     arrived is handed over within one buffer and kGatherMs.
// Both sides may run at once: a handler keeps what the transfer thread writes apart from
// what the main thread reads until the request has completed (its thread has ended by
// then).
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebRequest;

// The final response's head, as the transfer thread sees it.
struct TransferHead {
    long code = 0;
    int64_t contentLength = -1;  // -1 while unknown
    const std::vector<std::pair<std::string, std::string>>* headers = nullptr;
    // Case-insensitive name; empty when absent.
    std::string Header(std::string_view name) const;
};

class DownloadHandler {
public:
    static constexpr int kGatherMs = 100;

    virtual ~DownloadHandler() = default;

    // The body as gathered (the buffer handler); empty for handlers that keep nothing.
    virtual std::span<const uint8_t> data() const { return {}; }
    std::string_view text() const {
        auto d = data();
        return {reinterpret_cast<const char*>(d.data()), d.size()};
    }
    bool isDone() const { return m_Done; }
    // The most body bytes the handler takes; 0: no limit. The request refuses an
    // answer that announces more at once and stops reading one that sends more.
    virtual uint64_t BodyLimit() const { return 0; }

    // Engine internal: the request's calls, in the order above. EngineData splits the
    // bytes into chunks of at most the handler's chunk size.
    void EngineResponse(const WebRequest& request) { ReceiveResponse(request); }
    bool EngineData(const uint8_t* data, size_t length);
    void EngineComplete();

    // Where the body is handed over (above); fixed for the handler's life.
    virtual bool TakesBodyOnTransferThread() const { return false; }
    // Engine internal, transfer thread only: the head, each received piece (gathered as
    // above), and Flush when the transfer loop wakes (`force`: the body ended or the
    // transfer stops). Each is false once the handler refused.
    bool EngineTransferResponse(const TransferHead& head) { return TransferResponse(head); }
    bool EngineTransferData(const uint8_t* data, size_t length);
    bool EngineTransferFlush(bool force);

protected:
    virtual void ReceiveResponse(const WebRequest& /*request*/) {}
    virtual bool ReceiveData(const uint8_t* data, int dataLength) = 0;
    virtual void CompleteContent() {}
    virtual bool TransferResponse(const TransferHead& /*head*/) { return true; }
    virtual bool TransferData(const uint8_t* /*data*/, size_t /*length*/) { return false; }

private:
    // Where chunks are copied before ReceiveData (null: passed in place) and their largest size.
    virtual uint8_t* ChunkBuffer() { return nullptr; }
    virtual size_t ChunkSize() const { return 64 * 1024; }
    bool m_Done = false;
    // Transfer thread: bytes gathered in ChunkBuffer and when the first of them came.
    size_t m_Gathered = 0;
    std::chrono::steady_clock::time_point m_GatheredSince;
};

// Gathers the whole body in memory: data(), text(). A body is held whole, so it has
// a limit: kDefaultLimit unless the maker names another (0: none).
class DownloadHandlerBuffer final : public DownloadHandler {
public:
    static constexpr uint64_t kDefaultLimit = 4u << 20;
    explicit DownloadHandlerBuffer(uint64_t limit = kDefaultLimit) : m_Limit(limit) {}
    std::span<const uint8_t> data() const override { return m_Data; }
    uint64_t BodyLimit() const override { return m_Limit; }
    // Moves the body out (the handler is empty afterwards).
    std::vector<uint8_t> TakeData() { return std::move(m_Data); }

protected:
    bool ReceiveData(const uint8_t* data, int dataLength) override;

private:
    size_t ChunkSize() const override { return SIZE_MAX; }
    uint64_t m_Limit;
    std::vector<uint8_t> m_Data;
};

// A handler written by game code: ReceiveData gets each chunk in a receive buffer
// that the caller allocates once and may reuse across requests (the `data` pointer
// is the buffer's start; `dataLength` at most its size).
class DownloadHandlerScript : public DownloadHandler {
public:
    // Chunks of up to 64 KiB in a buffer of the handler's own.
    DownloadHandlerScript();
    // Chunks of up to the buffer's size, in that buffer. An empty buffer is refused
    // with an error and replaced by one of the default size.
    explicit DownloadHandlerScript(std::shared_ptr<std::vector<uint8_t>> preallocatedBuffer);

private:
    uint8_t* ChunkBuffer() override { return m_Buffer->data(); }
    size_t ChunkSize() const override { return m_Buffer->size(); }
    std::shared_ptr<std::vector<uint8_t>> m_Buffer;
};

}  // namespace engine
