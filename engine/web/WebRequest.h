#pragma once
// HTTP requests on libcurl, as engine operations that complete in a later frame.
//
//   auto req = engine::WebRequest::Get(url);               // body gathered in memory
//   req->SetTimeout(5);
//   co_await req->SendWebRequest();                        // inside a routine
//   if (req->result() == engine::WebRequestResult::Success) Use(req->downloadHandler()->text());
//   else engine::Debug::LogError(req->error());
//
//   auto file = engine::WebRequest::Get(url, std::make_shared<MyFileHandler>(buffer));
//   file->SetRequestHeader("Range", "bytes=3000000-5000000");
//   file->SendWebRequest();   // MyFileHandler::ReceiveData runs chunk by chunk, frame by frame
//
// The transfer runs on a thread of its own, so a large body arrives at full speed;
// everything game code sees (the handler's calls, progress, the result, `completed`)
// happens on the main thread in the async phase of a frame, never in the frame that
// sent the request. Received bytes wait for the main thread in a bounded buffer
// (32 MiB), so a request whose frames stall slows its transfer instead of growing;
// a handler that takes its body on the transfer's thread (DownloadHandler.h) gets
// the bytes there as they arrive instead.
//
// Only http and https are spoken, on the first request and on redirects (followed,
// at most 32); https checks the server's certificate. A header whose name or value
// carries a line break is refused.
//
// Results: Success (a 1xx-3xx status), ProtocolError (the server answered with a
// status of 400 or more: error() is "HTTP/1.1 404 Not Found"), ConnectionError (no
// answer: "Cannot resolve destination host", "Cannot connect to destination host",
// "Request timeout", "Request aborted", "The answer is not HTTP" (bytes without a
// status line), or the transport's own text, such as a refused certificate's),
// DataProcessingError (the handler refused a chunk, or the answer is larger than the
// handler's BodyLimit: "The answer is larger than the limit of N bytes").
//
// Connections stay open after a request and the next request to the same scheme, host
// and port takes one that is free: requests made one after another (a download
// worker's) go over one connection and one TLS handshake. Certificates are checked
// against the system's and, besides them, those of the PEM file that the device
// setting "web.ca_file" names.
//
// The runtime keeps a sent request until it completes; dropping every handle does
// not stop it. Abort() stops it; Dispose() stops it at once and drops its handler.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/web/DownloadHandler.h"

namespace engine {

enum class WebRequestResult { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3, DataProcessingError = 4 };

class WebRequest final : public AsyncOperation {
    struct Key {};

public:
    // A GET whose body is gathered by a DownloadHandlerBuffer of the default limit.
    static std::shared_ptr<WebRequest> Get(std::string url);
    // A GET whose body goes to `handler`.
    static std::shared_ptr<WebRequest> Get(std::string url, std::shared_ptr<DownloadHandler> handler);

    WebRequest(Key, std::string url, std::shared_ptr<DownloadHandler> handler);
    ~WebRequest() override;

    const std::string& url() const { return m_Url; }
    const std::string& method() const { return m_Method; }

    // Before sending only. False, with an error logged, for a name or value with a
    // line break or an empty name. A second value for a name replaces the first.
    bool SetRequestHeader(std::string_view name, std::string_view value);
    std::string GetRequestHeader(std::string_view name) const;
    // Seconds for the whole request; 0 (the default): none.
    int timeout() const { return m_Timeout; }
    void SetTimeout(int seconds) { m_Timeout = seconds < 0 ? 0 : seconds; }
    // With a time-out: once it has passed, the request still goes on while bytes keep
    // coming, until none came for this many seconds (a slow line that delivers is not
    // cut off). 0 (the default): the time-out is firm.
    void SetTimeoutGrace(int seconds) { m_TimeoutGrace = seconds < 0 ? 0 : seconds; }

    // Starts the transfer (once; later calls do nothing) and returns the request,
    // which routines await: co_await req->SendWebRequest();
    WebRequest& SendWebRequest();
    // Requests sent and not yet completed, over the whole process (for the frame-time
    // figures of downloads).
    static int InFlight();
    // Closes the connections that no request uses now (those in use stay).
    static void CloseIdleConnections();
    // Stops the transfer. The request completes with ConnectionError "Request aborted"
    // in the next async phase, unless it had already completed.
    void Abort();
    // Abort, and the handler is dropped: no further call reaches it.
    void Dispose();

    WebRequestResult result() const { return m_Result; }
    bool isNetworkError() const { return m_Result == WebRequestResult::ConnectionError; }
    bool isHttpError() const { return m_Result == WebRequestResult::ProtocolError; }
    // Empty while in progress and on success.
    const std::string& error() const { return m_Error; }
    // The request ran out of its time-out (error() is kTimeoutError).
    bool isTimeout() const { return m_TimedOut; }
    static constexpr const char* kTimeoutError = "Request timeout";
    static constexpr const char* kNotHttpError = "The answer is not HTTP";
    // The device setting naming a PEM file of certificates trusted besides the system's.
    static constexpr const char* kCaFileSetting = "web.ca_file";
    // The status of the last response received (after redirects); 0 before one arrives.
    long responseCode() const { return m_ResponseCode; }
    // Case-insensitive name; empty when absent. Of the final response (after redirects).
    std::string GetResponseHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& GetResponseHeaders() const { return m_ResponseHeaders; }
    // Bytes handed to the handler / the body's announced length (0 while unknown);
    // 1 on success.
    float downloadProgress() const;
    uint64_t downloadedBytes() const { return m_Delivered; }
    // -1 while unknown.
    int64_t contentLength() const { return m_ContentLength; }

    DownloadHandler* downloadHandler() const { return m_Handler.get(); }

protected:
    void Step() override;

private:
    struct Transfer;
    void Complete(WebRequestResult result, std::string error);

    std::string m_Url;
    std::string m_Method = "GET";
    std::vector<std::pair<std::string, std::string>> m_RequestHeaders;
    int m_Timeout = 0;
    int m_TimeoutGrace = 0;
    std::shared_ptr<DownloadHandler> m_Handler;

    bool m_Sent = false;
    bool m_AbortRequested = false;
    bool m_HeadDelivered = false;
    bool m_TimedOut = false;
    WebRequestResult m_Result = WebRequestResult::InProgress;
    std::string m_Error;
    long m_ResponseCode = 0;
    std::vector<std::pair<std::string, std::string>> m_ResponseHeaders;
    int64_t m_ContentLength = -1;
    uint64_t m_Delivered = 0;
    std::vector<uint8_t> m_Draining;  // swapped with the transfer's incoming bytes
    std::unique_ptr<Transfer> m_Transfer;
};

}  // namespace engine
