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
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebRequest;

class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    // The body as gathered (the buffer handler); empty for handlers that keep nothing.
    virtual std::span<const uint8_t> data() const { return {}; }
    std::string_view text() const {
        auto d = data();
        return {reinterpret_cast<const char*>(d.data()), d.size()};
    }
    bool isDone() const { return m_Done; }

    // Engine internal: the request's calls, in the order above. EngineData splits the
    // bytes into chunks of at most the handler's chunk size.
    void EngineResponse(const WebRequest& request) { ReceiveResponse(request); }
    bool EngineData(const uint8_t* data, size_t length);
    void EngineComplete();

protected:
    virtual void ReceiveResponse(const WebRequest& /*request*/) {}
    virtual bool ReceiveData(const uint8_t* data, int dataLength) = 0;
    virtual void CompleteContent() {}

private:
    // Where chunks are copied before ReceiveData (null: passed in place) and their largest size.
    virtual uint8_t* ChunkBuffer() { return nullptr; }
    virtual size_t ChunkSize() const { return 64 * 1024; }
    bool m_Done = false;
};

// Gathers the whole body in memory: data(), text().
class DownloadHandlerBuffer final : public DownloadHandler {
public:
    std::span<const uint8_t> data() const override { return m_Data; }
    // Moves the body out (the handler is empty afterwards).
    std::vector<uint8_t> TakeData() { return std::move(m_Data); }

protected:
    bool ReceiveData(const uint8_t* data, int dataLength) override;

private:
    size_t ChunkSize() const override { return SIZE_MAX; }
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
