#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/web/LocalOnly.h"

namespace engine {

namespace {

constexpr size_t kIncomingCap = 32u << 20;  // bytes waiting for the main thread
constexpr long kReceiveBuffer = 512 * 1024;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Empty when the URL may be requested; otherwise why not.
std::string_view CheckUrl(std::string_view url) {
    const size_t sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0) return "Malformed URL";
    const std::string_view scheme = url.substr(0, sep);
    if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https")) return "Unsupported protocol";
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ') return "Malformed URL";
    return {};
}

std::string TransportError(CURLcode code, const char* detail) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host";
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout";
        default:
            return (detail && *detail) ? std::string(detail) : std::string(curl_easy_strerror(code));
    }
}

}  // namespace

// The transfer's thread and what it shares with the main thread.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::thread thread;
    std::atomic<bool> abort{false};
    uint64_t limit = 0;     // the handler's body limit; 0: none
    uint64_t received = 0;  // thread only: body bytes taken

    std::mutex mutex;  // guards everything below
    std::condition_variable space;
    std::vector<uint8_t> incoming;
    bool headReady = false;
    long code = 0;
    int64_t contentLength = -1;
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    bool finished = false;
    bool overLimit = false;  // the answer was larger than the limit (announced or sent)
    CURLcode result = CURLE_OK;
    std::string detail;

    // Thread only: the headers of the response being read (a redirect starts a new set).
    std::string pendingStatus;
    std::vector<std::pair<std::string, std::string>> pendingHeaders;

    ~Transfer() {
        abort = true;
        space.notify_all();
        if (multi) curl_multi_wakeup(multi);
        if (thread.joinable()) thread.join();
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (headers) curl_slist_free_all(headers);
    }

    // Thread: publishes the final response's head, once, before its first byte.
    void PublishHead() {
        if (headReady) return;
        long c = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &c);
        curl_off_t len = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len);
        std::lock_guard lock(mutex);
        code = c;
        contentLength = len;
        statusLine = pendingStatus;
        responseHeaders = pendingHeaders;
        headReady = true;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            t->pendingStatus = std::string(Trim(line));
            t->pendingHeaders.clear();
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            t->pendingHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                           std::string(Trim(line.substr(colon + 1))));
        }
        return n;
    }

    // Thread: every connection of the transfer (redirects and proxies too) opens here.
    static curl_socket_t OnOpenSocket(void*, curlsocktype, curl_sockaddr* a) {
        if (!LocalOnly::Admit(&a->addr, a->addrlen)) return CURL_SOCKET_BAD;  // CURLE_COULDNT_CONNECT
        return ::socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
    }

    // Thread: before each name look-up, so a name outside the local-only range is never
    // sent to a resolver. The URL being fetched is the redirect's target by then.
    static int OnResolverStart(void*, void*, void* user) {
        if (!LocalOnly::Enabled()) return 0;
        auto* t = static_cast<Transfer*>(user);
        const char* url = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url);
        std::string host;
        if (CURLU* u = curl_url()) {
            char* h = nullptr;
            if (url && curl_url_set(u, CURLUPART_URL, url, 0) == CURLUE_OK &&
                curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h)
                host = h;
            curl_free(h);
            curl_url_cleanup(u);
        }
        return LocalOnly::HostAllowed(host.empty() ? std::string_view(url ? url : "") : host) ? 0 : 1;
    }

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        t->PublishHead();
        if (t->limit > 0 && t->received + n > t->limit) {
            std::lock_guard lock(t->mutex);
            t->overLimit = true;
            return 0;  // CURLE_WRITE_ERROR: nothing past the limit is read
        }
        t->received += n;
        std::unique_lock lock(t->mutex);
        // Wait for the main thread to take what is waiting, unless this is all there is.
        t->space.wait(lock, [&] { return t->abort || t->incoming.empty() || t->incoming.size() + n <= kIncomingCap; });
        if (t->abort) return 0;  // CURLE_WRITE_ERROR; the main thread already knows why
        // Room for what a frame may gather, once per buffer (the main thread hands
        // its drained one back): no regrowth and copying while a frame's bytes come.
        if (t->incoming.capacity() == 0) {
            const uint64_t expected = t->contentLength > 0 ? static_cast<uint64_t>(t->contentLength) : 0;
            t->incoming.reserve(static_cast<size_t>(std::max<uint64_t>(n, std::min<uint64_t>(expected, kIncomingCap))));
        }
        t->incoming.insert(t->incoming.end(), data, data + n);
        return n;
    }

    void Run() {
        int running = 1;
        CURLcode done = CURLE_OK;
        while (!abort) {
            const CURLMcode mc = curl_multi_perform(multi, &running);
            if (mc != CURLM_OK) {
                done = CURLE_FAILED_INIT;
                std::snprintf(errorBuffer, sizeof errorBuffer, "%s", curl_multi_strerror(mc));
                break;
            }
            if (running == 0) {
                int left = 0;
                while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                    if (msg->msg == CURLMSG_DONE) done = msg->data.result;
                break;
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // A body of no bytes, or a failure after the status arrived: the head still counts.
        if (!abort) {
            long c = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &c);
            if (done == CURLE_OK || c > 0) PublishHead();
        }
        std::lock_guard lock(mutex);
        result = done;
        detail = errorBuffer;
        if (done == CURLE_FILESIZE_EXCEEDED) overLimit = true;  // announced larger than the limit
        finished = true;
    }
};

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Get(std::move(url), std::make_shared<DownloadHandlerBuffer>());
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, std::shared_ptr<DownloadHandler> handler) {
    return std::make_shared<WebRequest>(Key{}, std::move(url), std::move(handler));
}

WebRequest::WebRequest(Key, std::string url, std::shared_ptr<DownloadHandler> handler)
    : m_Url(std::move(url)), m_Handler(std::move(handler)) {}

namespace {
std::atomic<int> s_InFlight{0};
}  // namespace

// The transfer stops and its thread is joined.
WebRequest::~WebRequest() {
    if (m_Sent && !isDone()) --s_InFlight;
}

int WebRequest::InFlight() { return s_InFlight.load(); }

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    auto bad = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    if (m_Sent) {
        Debug::LogError(Format("WebRequest {0}: headers cannot change once the request is sent", m_Url));
        return false;
    }
    if (name.empty() || bad(name) || bad(value) || name.find(':') != std::string_view::npos) {
        std::string shown(name);
        std::replace_if(shown.begin(), shown.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
        Debug::LogError(Format("WebRequest {0}: refused the header '{1}'", m_Url, shown));
        return false;
    }
    for (auto& [n, v] : m_RequestHeaders) {
        if (EqualsNoCase(n, name)) {
            v = std::string(value);
            return true;
        }
    }
    m_RequestHeaders.emplace_back(std::string(name), std::string(value));
    return true;
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
    for (auto& [n, v] : m_RequestHeaders)
        if (EqualsNoCase(n, name)) return v;
    return {};
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (auto& [n, v] : m_ResponseHeaders)
        if (EqualsNoCase(n, name)) return v;
    return {};
}

float WebRequest::downloadProgress() const {
    if (m_Result == WebRequestResult::Success) return 1.0f;
    if (m_ContentLength > 0)
        return static_cast<float>(std::min(1.0, static_cast<double>(m_Delivered) / static_cast<double>(m_ContentLength)));
    if (m_ContentLength == 0 && m_HeadDelivered && isDone()) return 1.0f;
    return 0.0f;
}

WebRequest& WebRequest::SendWebRequest() {
    if (m_Sent) return *this;
    m_Sent = true;
    ++s_InFlight;
    Schedule();
    if (m_AbortRequested || !CheckUrl(m_Url).empty()) return *this;  // completes in Step

    GlobalInit();
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    t->multi = curl_multi_init();
    if (!t->easy || !t->multi) {
        m_Transfer = std::move(t);
        return *this;  // Step reports the failure
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, m_Url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReceiveBuffer);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    t->limit = m_Handler ? m_Handler->BodyLimit() : 0;
    if (t->limit > 0) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    if (m_Timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(m_Timeout) * 1000L);
    for (auto& [n, v] : m_RequestHeaders) t->headers = curl_slist_append(t->headers, (n + ": " + v).c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &Transfer::OnOpenSocket);
    curl_easy_setopt(e, CURLOPT_RESOLVER_START_FUNCTION, &Transfer::OnResolverStart);
    curl_easy_setopt(e, CURLOPT_RESOLVER_START_DATA, t.get());
    // A proxy from the environment would be one more address to reach.
    if (LocalOnly::Enabled()) curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_multi_add_handle(t->multi, e);
    Transfer* raw = t.get();
    t->thread = std::thread([raw] { raw->Run(); });
    m_Transfer = std::move(t);
    return *this;
}

void WebRequest::Abort() {
    if (isDone()) return;
    m_AbortRequested = true;
    if (m_Transfer) {
        m_Transfer->abort = true;
        m_Transfer->space.notify_all();
        if (m_Transfer->multi) curl_multi_wakeup(m_Transfer->multi);
    }
}

void WebRequest::Dispose() {
    Abort();
    m_Handler.reset();
}

void WebRequest::Complete(WebRequestResult result, std::string error) {
    if (isDone()) return;
    if (m_Sent) --s_InFlight;
    m_Result = result;
    m_Error = std::move(error);
    // Stop and join the transfer now (quick: it is over, or woken by its abort flag),
    // so a completed request holds no thread, connection or buffer.
    m_Transfer.reset();
    std::vector<uint8_t>().swap(m_Draining);
    SetProgress(downloadProgress());
    Finish();
}

// The async phase of a frame: hand over what arrived, then the result.
void WebRequest::Step() {
    if (m_AbortRequested) {
        Complete(WebRequestResult::ConnectionError, "Request aborted");
        return;
    }
    if (!m_Transfer) {
        const std::string_view why = CheckUrl(m_Url);
        Complete(WebRequestResult::ConnectionError, why.empty() ? "Unable to start the request" : std::string(why));
        return;
    }
    Transfer& t = *m_Transfer;
    if (!t.thread.joinable()) {
        Complete(WebRequestResult::ConnectionError, "Unable to start the request");
        return;
    }
    bool finished;
    bool headNow = false;
    {
        std::lock_guard lock(t.mutex);
        if (t.headReady && !m_HeadDelivered) {
            headNow = true;
            m_ResponseCode = t.code;
            m_ContentLength = t.contentLength;
            m_ResponseHeaders = std::move(t.responseHeaders);
        }
        m_Draining.swap(t.incoming);
        finished = t.finished;
    }
    t.space.notify_all();

    auto handler = m_Handler;  // a callback may Dispose the request
    if (headNow) {
        m_HeadDelivered = true;
        if (handler) handler->EngineResponse(*this);
        if (m_AbortRequested) {
            m_Draining.clear();
            Complete(WebRequestResult::ConnectionError, "Request aborted");
            return;
        }
    }
    if (!m_Draining.empty()) {
        const size_t n = m_Draining.size();
        const bool taken = !m_Handler || handler->EngineData(m_Draining.data(), n);
        m_Delivered += n;
        m_Draining.clear();
        if (m_AbortRequested) {
            Complete(WebRequestResult::ConnectionError, "Request aborted");
            return;
        }
        if (!taken) {
            t.abort = true;
            t.space.notify_all();
            curl_multi_wakeup(t.multi);
            Complete(WebRequestResult::DataProcessingError, "The download handler refused the data");
            return;
        }
    }
    SetProgress(downloadProgress());
    if (!finished) return;

    std::string statusLine;
    CURLcode code;
    std::string detail;
    bool overLimit;
    {
        std::lock_guard lock(t.mutex);
        statusLine = t.statusLine;
        code = t.result;
        detail = t.detail;
        overLimit = t.overLimit;
    }
    if (overLimit) {
        Complete(WebRequestResult::DataProcessingError,
                 Format("The answer is larger than the limit of {0} bytes", static_cast<int64_t>(t.limit)));
        return;
    }
    if (code != CURLE_OK) {
        Complete(WebRequestResult::ConnectionError, TransportError(code, detail.c_str()));
        return;
    }
    if (m_Handler) handler->EngineComplete();
    if (m_ResponseCode >= 400) {
        Complete(WebRequestResult::ProtocolError,
                 statusLine.empty() ? Format("HTTP/1.1 {0}", static_cast<int64_t>(m_ResponseCode)) : statusLine);
    } else {
        Complete(WebRequestResult::Success, {});
    }
}

}  // namespace engine
